// The forward search answers every search exactly as the plain tag search would, whatever the
// starts and limits: it only spares the repeated work.
#include "island/sections/forward_search.h"

#include <gtest/gtest.h>

#include <random>

#include "support/island_bytes.h"

namespace {

using isdtest::Bytes;

TEST(ForwardSearch, AnswersAsThePlainSearch) {
  Bytes file;
  for (int k = 0; k < 40; ++k) {
    file.s("<i><a>" + std::to_string(k) + "</a>");
    if (k % 7 == 0) file.s("<b></b>");
    if (k % 11 == 3) file.s("<b>x" + std::to_string(k) + "</b>");
  }
  isd::Island isl;
  isdtest::setBytes(isl, file);
  const isd::InputBuffer& in = isl.in;
  const int32_t end = in.IISize - 20;
  std::mt19937 random(7);
  for (const char* tag : {"<a>", "<b>", "<c>"}) {
    isd::ForwardSearch search(in, tag, end);
    isd::SectionScanner scanner(in, end);
    int32_t start = -3;
    for (int step = 0; step < 400; ++step) {
      // Starts mostly move forward, now and then back; limits anywhere up to past the end.
      start += static_cast<int32_t>(random() % 23) - (step % 50 == 0 ? 200 : 2);
      if (start > in.IISize) start = 0;
      const int32_t limit = static_cast<int32_t>(random() % static_cast<uint32_t>(in.IISize + 10));
      ASSERT_EQ(search.find(start, limit), in.BufMoveTo(limit, start, tag)) << tag << " " << start;
      ASSERT_EQ(search.number(start, limit), in.GetStringNumFromBuffer(limit, start, tag));
      ASSERT_EQ(search.text(start, limit), in.GetStringInBuffer(limit, start, tag));
      ASSERT_EQ(scanner.number(tag, start, limit), in.GetStringNumFromBuffer(limit, start, tag));
    }
  }
}

}  // namespace
