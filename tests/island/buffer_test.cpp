/*
 * Checks the byte buffers a file is read from and written to. An InputBuffer receives a file
 * through assign. BufMoveTo then answers the position just past a tag found from a start below a
 * limit, or -1. firstInFileOfEach and firstInFile answer the same from the file's start, and
 * firstInFile also answers remembered results until the next assign. The Get readers decode
 * little-endian numbers and tagged text. An OutputBuffer is reset, then its Add calls append at
 * BufWritePos into OutBuf, which grows when full.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "island/buffer.h"
#include "support/island_bytes.h"

using isdtest::Bytes;

namespace {

isd::InputBuffer bufferOf(const Bytes& b) {
  isd::InputBuffer in;
  in.assign(b.bytes());
  return in;
}

// The tag starts at 9, below the limit 10, and the answer 13 is its end; starting at 10 it is
// missed, while limit 11 finds it and answers 14.
TEST(BufMoveTo, OnlyTheFirstByteMustLieBeforeTheLimit) {
  Bytes b;
  b.fill('.', 9).s("<ab>").fill('.', 5);
  EXPECT_EQ(bufferOf(b).BufMoveTo(10, 0, "<ab>"), 13);
  Bytes c;
  c.fill('.', 10).s("<ab>");
  EXPECT_EQ(bufferOf(c).BufMoveTo(10, 0, "<ab>"), -1);
  EXPECT_EQ(bufferOf(c).BufMoveTo(11, 0, "<ab>"), 14);
}

TEST(BufMoveTo, NegativeStartCountsAsZeroAndTheEndNeverMatches) {
  isd::InputBuffer in = bufferOf(Bytes("<a><b"));
  // Start -5 acts as 0, so "<a>" at 0 is found and 3 lies just past it.
  EXPECT_EQ(in.BufMoveTo(100, -5, "<a>"), 3);
  EXPECT_EQ(in.BufMoveTo(100, 0, "<b>"), -1);  // would need a byte past the end
  EXPECT_EQ(in.BufMoveTo(100, 4, "<a>"), -1);
}

TEST(BufMoveTo, BytesBeyondTheLoadedFileAreNeverFound) {
  isd::InputBuffer in = bufferOf(Bytes("<Width>12</Width>"));
  in.assign(Bytes("<x>").bytes());  // a second, smaller file
  // Only the current file's 3 bytes are searched, whatever the earlier, larger file left behind
  // them.
  EXPECT_EQ(in.BufMoveTo(1000, 0, "<Width>"), -1);
  EXPECT_EQ(in.GetStringNumFromBuffer(1000, 0, "<Width>"), -1);
}

// The search against the plain definition, over files dense with near misses: tags that share
// their first bytes or their ends, at every distance, start and limit.
TEST(BufMoveTo, FindsWhatAPlainSearchFinds) {
  // Pieces share first bytes or endings with the tags, and one is a NUL byte, so a search that
  // compares only partly, or skips too far after a near miss, gives a wrong answer.
  const std::string pieces[] = {
      "<m_ID>",   "<m_IE>", "<m_",    "ID>",          "<k>",          "<",
      ">",        "x",      "CDATA[", "<m_PlayerID>", "<m_PlayerIE>", std::string(1, '\0'),
      "</Object>"};
  const std::string tags[] = {"<m_ID>",    "<k>", "<m_PlayerID>", "CDATA[",
                              "</Object>", "<",   "D>",           "<m_ID><m_ID>"};
  uint32_t seed = 12345;
  // A fixed linear congruential generator: every run builds the same files, so a failure
  // reproduces from its file number.
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
  for (int file = 0; file < 40; ++file) {
    std::string text;
    const size_t length = 1 + next() % 700;
    while (text.size() < length) text += pieces[next() % std::size(pieces)];
    const isd::InputBuffer in = bufferOf(Bytes(text));
    const auto size = static_cast<int32_t>(text.size());
    for (const std::string& tag : tags) {
      for (int32_t start = -1; start <= size; start += 1 + static_cast<int32_t>(next() % 7)) {
        // Limits: the whole file, a random distance, and start + 3, which falls inside most tags.
        for (int32_t limit : {size, start + 1 + static_cast<int32_t>(next() % 300), start + 3}) {
          int32_t expected = -1;
          // The plain definition: the first position from max(start, 0) and below the limit where
          // the whole tag still fits in the file, answered as the position past it.
          for (int64_t j = std::max(start, 0);
               j < limit && j + static_cast<int64_t>(tag.size()) <= size; ++j)
            if (text.compare(static_cast<size_t>(j), tag.size(), tag) == 0) {
              expected = static_cast<int32_t>(j + static_cast<int64_t>(tag.size()));
              break;
            }
          ASSERT_EQ(in.BufMoveTo(limit, start, tag), expected)
              << "file " << file << " tag " << tag << " start " << start << " limit " << limit;
        }
      }
    }
  }
}

// The one-pass search against a search for each tag alone, over files dense with the tags, their
// near misses and their bytes inside binary data: at the start, within and at the very end of
// the file, repeated, and tags that begin another tag or share its first and last bytes.
TEST(FirstInFileOfEach, FindsWhatASearchForEachTagFinds) {
  const std::string tags[] = {"<Handle><Objects>", "<Nature><Objects>", "<Grass><Objects>",
                              "<SnapPartner>",     "<ObjectNames>",     "<ObjectGroups>",
                              "</m_GOPManager>",   "<Object",           "<Ob"};
  const std::string pieces[] = {"<Handle>",
                                "<Objects>",
                                "<Nature>",
                                "<Grass>",
                                "<SnapPartner",
                                "SnapPartner>",
                                "<ObjectNames>",
                                "<ObjectGroups>",
                                "</m_GOP",
                                "Manager>",
                                "<Object>",
                                "<",
                                ">",
                                "x",
                                "CDATA[",
                                std::string(1, '\0'),
                                "<Nature><Objects>",
                                "<Grass><Objects>",
                                "<Handle><Objects>",
                                "</m_GOPManager>",
                                "<SnapPartner>",
                                std::string(40, '.')};
  uint32_t seed = 4711;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
  auto check = [](const std::string& text, std::span<const std::string_view> wanted) {
    isd::InputBuffer in = bufferOf(Bytes(text));
    // Prefilled with -7, which no search answers, so an entry firstInFileOfEach leaves unwritten
    // fails the comparison.
    std::vector<int32_t> found(wanted.size(), -7);
    in.firstInFileOfEach(wanted, found);
    for (size_t k = 0; k < wanted.size(); ++k)
      ASSERT_EQ(found[k], in.BufMoveTo(in.IISize, 0, wanted[k]))
          << "tag " << wanted[k] << " file " << text.size() << " bytes";
  };
  std::vector<std::string_view> all(std::begin(tags), std::end(tags));
  for (int file = 0; file < 300; ++file) {
    std::string text;
    const size_t length = next() % 900;
    while (text.size() < length) text += pieces[next() % std::size(pieces)];
    // Each tag set from the file's start, and the file's last bytes searched alone.
    check(text, all);
    check(text, std::span(all).subspan(next() % all.size()));
    // The second half may begin inside a tag, and it keeps the tags at the very end of the file.
    check(text.substr(text.size() / 2), all);
  }
  // Tags with different first bytes, one byte or none are searched each alone.
  const std::string_view mixed[] = {"<Grass><Objects>", "CDATA[", "x", ""};
  check(std::string(70, '.') + "CDATA[<Grass><Objects>x", mixed);
  check("", all);
}

TEST(FirstInFile, SearchedAheadUntilTheNextFileElseSearchedNow) {
  isd::InputBuffer in = bufferOf(Bytes("..<a>..<a>"));
  EXPECT_EQ(in.firstInFile("<a>"), 5);
  in.rememberFirstInFile("<a>", 10);  // only what was remembered is answered from memory
  // 10 comes from memory: a search would give 5.
  EXPECT_EQ(in.firstInFile("<a>"), 10);
  EXPECT_EQ(in.firstInFile("..<"), 3);
  in.assign(Bytes("<a>").bytes());
  EXPECT_EQ(in.firstInFile("<a>"), 3);
  // A copy (a helper island's) shares the bytes and what was remembered.
  in.rememberFirstInFile("<b>", -1);
  const isd::InputBuffer copy = in;
  EXPECT_EQ(copy.ABuf.data(), in.ABuf.data());
  EXPECT_EQ(copy.firstInFile("<b>"), -1);
}

TEST(GetNumberFromBuffer, SizesAndSigns) {
  isd::InputBuffer in = bufferOf(Bytes().u8(48).u8(0).u8(0).u8(0).u32(0xFFFFFFFF));
  EXPECT_EQ(in.GetNumberFromBuffer(0, 1), 48);
  // Two bytes read as unsigned, 0xFFFF being 65535, while four read as signed, 0xFFFFFFFF being
  // -1.
  EXPECT_EQ(in.GetNumberFromBuffer(4, 2), 65535);
  EXPECT_EQ(in.GetNumberFromBuffer(4, 4), -1);
  EXPECT_EQ(in.GetNumberFromBuffer(6, 4), 65535);  // the bytes past the end read as 0
}

TEST(FixedSizeValues, LittleEndianAndZeroPastTheEnd) {
  isd::InputBuffer in = bufferOf(Bytes().i64(-123456789012345).f32(0.25f).i16(-2));
  EXPECT_EQ(in.GetLongFromBuffer(0), -123456789012345);
  EXPECT_FLOAT_EQ(in.GetSingleFromBuffer(8), 0.25f);
  EXPECT_EQ(in.GetSmallFromBuffer(12), -2);
  // The 16-bit read at 13 takes 0xFF as its low byte and a 0 from past the end as its high byte:
  // 255.
  EXPECT_EQ(in.GetSmallFromBuffer(13), 0xFF);
  EXPECT_EQ(in.GetLongFromBuffer(-8), 0);
  EXPECT_EQ(in.GetLongFromBuffer(1000), 0);
}

TEST(GetStringFromBuffer, FortyCharactersAndNoMore) {
  std::string forty(40, 'n');
  // Layout: 40 n's, "<" at 40, 40 n's from 41, "x" at 81, "<" at 82, "tail" from 83.
  isd::InputBuffer in = bufferOf(Bytes(forty + "<" + forty + "x<" + "tail"));
  EXPECT_EQ(in.GetStringFromBuffer(40, 0), forty);
  // From 41, 41 characters lie before the next "<", one more than allowed, and the answer is empty
  // rather than cut.
  EXPECT_EQ(in.GetStringFromBuffer(40, 41), "");
  EXPECT_EQ(in.GetStringFromBuffer(40, 83), "tail");  // ends at the end of the file
  EXPECT_EQ(in.GetStringFromBuffer(40, -1), "");
}

TEST(GetStringNumFromBuffer, SentinelsAndLimit) {
  struct Case {
    std::string file;
    int32_t expected;
  } cases[] = {
      {"<Width>128</Width>", 128}, {"<Width>-7</Width>", -7},  {"<Width></Width>", -2},
      {"<Width>abc</Width>", -1},  {"<Width>1.5</Width>", -1}, {"<Width>+5</Width>", -1},
      {"<Width> 5</Width>", -1},   {"<Height>5</Height>", -1}, {"<Width>99999999999</Width>", -1},
      {"<Width>42", 42},
  };
  // Empty text gives -2. A missing tag gives -1, and so does text that is not a bare decimal
  // integer within 32 bits, such as "+5", " 5", "1.5" or 99999999999. Without a closing tag the
  // digits are still read.
  for (const auto& c : cases)
    EXPECT_EQ(bufferOf(Bytes(c.file)).GetStringNumFromBuffer(1000, 0, "<Width>"), c.expected)
        << c.file;
}

TEST(GetStringNumFromBuffer, TagMustEndBelowTheLimit) {
  Bytes late;
  late.fill(' ', 995).s("<Width>5</Width>");  // the value starts at 1002
  // Unlike BufMoveTo, a tag starting at 995, below the limit, is refused since it ends at 1002;
  // ending at 999 it is read.
  EXPECT_EQ(bufferOf(late).GetStringNumFromBuffer(1000, 0, "<Width>"), -1);
  Bytes early;
  early.fill(' ', 992).s("<Width>5</Width>");  // the value starts at 999
  EXPECT_EQ(bufferOf(early).GetStringNumFromBuffer(1000, 0, "<Width>"), 5);
}

TEST(GetStringInBuffer, TextIsNotLimited) {
  std::string longText(300, 'q');
  isd::InputBuffer in = bufferOf(Bytes("<Name>" + longText + "</Name>"));
  // The limit bounds only the tag's search: all 300 characters after it come back, with no
  // 40-character cap.
  EXPECT_EQ(in.GetStringInBuffer(100, 0, "<Name>"), longText);
  EXPECT_EQ(in.GetStringInBuffer(100, 0, "<Other>"), "");
}

TEST(OutputBuffer, PrimitivesAppendLittleEndian) {
  isd::OutputBuffer o;
  o.reset();
  // With true, AddString appends "\r\n". AddAsInt writes decimal text, while AddInt, AddLong,
  // AddSmall, AddSingle and AddByte write 4, 8, 2, 4 and 1 little-endian bytes, and AddChar
  // repeats a byte.
  o.AddString("<a>", false);
  o.AddAsInt(-12);
  o.AddString("</a>", true);
  o.AddInt(1);
  o.AddLong(-2);
  o.AddSmall(3);
  o.AddSingle(1.0f);
  o.AddByte(7);
  o.AddChar('x', 3);
  Bytes expected;
  expected.s("<a>-12</a>\r\n").i32(1).i64(-2).i16(3).f32(1.0f).u8(7).s("xxx");
  EXPECT_EQ(std::string(o.written()), expected.str());
}

TEST(OutputBuffer, GrowsInStepsOf4999) {
  isd::OutputBuffer o;
  o.reset();
  EXPECT_EQ(o.OutBuf.size(), 20000u);
  std::vector<size_t> sizes{o.OutBuf.size()};
  std::string chunk(1000, 'z');
  for (int k = 0; k < 300; ++k) {
    o.AddString(chunk, false);
    if (o.OutBuf.size() != sizes.back()) sizes.push_back(o.OutBuf.size());
    ASSERT_LE(static_cast<size_t>(o.BufWritePos), o.OutBuf.size());
  }
  // 300 appends of 1000 bytes each cross several growth steps, each exactly 4999 bytes.
  for (size_t k = 1; k < sizes.size(); ++k) EXPECT_EQ(sizes[k] - sizes[k - 1], 4999u);
  EXPECT_EQ(o.BufWritePos, 300000);
  // One append larger than the room grows as often as needed.
  o.AddString(std::string(20000, 'y'), false);
  EXPECT_EQ(o.BufWritePos, 320000);
  // A 20000-byte append needs several steps, so the size stays 20000 plus a whole number of 4999s.
  EXPECT_EQ((o.OutBuf.size() - 20000) % 4999, 0u);
  // A new file starts at 0 and keeps the grown buffer.
  size_t grown = o.OutBuf.size();
  o.reset();
  // reset rewinds the write position to 0 but keeps the grown buffer.
  EXPECT_EQ(o.BufWritePos, 0);
  EXPECT_EQ(o.OutBuf.size(), grown);
}

}  // namespace
