#include "island/buffer.h"

#include <string.h>  // memmem
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define ISD_HUNT_AVX2 1
#endif

#include "island/memory.h"
#include "island/numbers.h"

namespace isd {

FileBytes::FileBytes(std::vector<uint8_t> bytes) {
  bytes.push_back(0);
  auto shared = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
  data_ = shared->data();
  size_ = shared->size();
  owner_ = std::shared_ptr<const uint8_t>(shared, data_);
}

FileBytes FileBytes::forReading(size_t capacity) {
  const size_t bytes = capacity + 1;
  char* block = allocateBlock(bytes);
  FileBytes b;
  b.owner_ = std::shared_ptr<const uint8_t>(
      reinterpret_cast<const uint8_t*>(block), [bytes](const uint8_t* p) {
        freeBlock(reinterpret_cast<char*>(const_cast<uint8_t*>(p)), bytes);
      });
  b.writable_ = reinterpret_cast<uint8_t*>(block);
  b.data_ = b.writable_;
  b.capacity_ = capacity;
  b.setLength(capacity);
  return b;
}

FileBytes FileBytes::mapped(int fd, size_t size) {
  FileBytes b;
#if defined(__linux__)
  const auto page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
  // The file's pages, then a page of zeros: the zero byte after the file, and room for the
  // searches that read a few bytes ahead near the end, whatever the file's size.
  const size_t total = (size + page - 1) / page * page + page;
  void* area = ::mmap(nullptr, total, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (area == MAP_FAILED) return b;
  if (size > 0 && ::mmap(area, size, PROT_READ, MAP_PRIVATE | MAP_FIXED, fd, 0) == MAP_FAILED) {
    ::munmap(area, total);
    return b;
  }
  b.owner_ = std::shared_ptr<const uint8_t>(
      static_cast<const uint8_t*>(area),
      [total](const uint8_t* p) { ::munmap(const_cast<uint8_t*>(p), total); });
  b.data_ = static_cast<const uint8_t*>(area);
  b.size_ = size + 1;
  b.mapped_ = true;
#else
  (void)fd;
  (void)size;
#endif
  return b;
}

void FileBytes::letGoOf(size_t from, size_t to) const {
  if (!mapped_) return;
  to = std::min(to, size_ - 1);
  if (from >= to) return;
  // data_ starts a page, so releasePages keeps the partial pages at both ends.
  releasePages(const_cast<uint8_t*>(data_) + from, to - from);
}

void FileBytes::setLength(size_t length) {
  if (!writable_ || length > capacity_) return;
  writable_[length] = 0;
  size_ = length + 1;
}

void InputBuffer::assign(std::vector<uint8_t> bytes) {
  const auto size = static_cast<int32_t>(bytes.size());
  assign(FileBytes(std::move(bytes)), size);
}

void InputBuffer::assign(FileBytes bytes, int32_t size) {
  ABuf = std::move(bytes);
  IISize = size;
  IBufPtr = 0;
  firstInFile_.clear();
}

namespace {

#ifdef ISD_HUNT_AVX2
// Whether the processor has the wide comparisons, asked once.
bool hasAvx2() {
  static const bool available = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return available;
}
#endif

// The tags a one-pass search still looks for, and where it found the others.
struct TagHunt {
  std::span<const std::string_view> tags;
  std::span<int32_t> found;
  std::vector<size_t> open;  // the tags not found yet
  const InputBuffer& in;
  int32_t letGoBefore = 0;  // of the bytes the pass has gone past, those before this go
  int32_t letGoFrom = 0;    // the bytes before have been let go of

  // The pass has checked every start before `at`.
  void passed(int32_t at) {
    const int32_t to = std::min(at, letGoBefore);
    if (to <= letGoFrom) return;
    in.letGoOf(letGoFrom, to);
    letGoFrom = to;
  }

  // Checks the tags not found yet at `at`; the longest tag's bytes from there lie in the file.
  void tryAt(const uint8_t* base, int32_t at) {
    for (size_t k = 0; k < open.size();) {
      const std::string_view tag = tags[open[k]];
      if (std::memcmp(base + at, tag.data(), tag.size()) == 0) {
        found[open[k]] = at + static_cast<int32_t>(tag.size());
        open.erase(open.begin() + static_cast<std::ptrdiff_t>(k));
      } else {
        ++k;
      }
    }
  }
};

#ifdef ISD_HUNT_AVX2
// Checks every start from 0 on, 32 at a time, as long as the longest tag fits after all of
// them, and returns the first start not checked. A start is tried only when its byte is the
// tags' common first byte and, for some tag, the next byte and the byte at the tag's last
// place are that tag's: few starts pass, and the full comparison settles those.
__attribute__((target("avx2"))) int32_t huntWithAvx2(const uint8_t* base, int32_t size,
                                                     size_t longest, TagHunt& hunt) {
  constexpr int32_t kWidth = 32;
  const __m256i first = _mm256_set1_epi8(static_cast<char>(hunt.tags[0][0]));
  const int64_t lastBlock = int64_t{size} - kWidth - static_cast<int64_t>(longest) + 1;
  constexpr int32_t kPassedEvery = int32_t{1} << 20;
  int32_t i = 0;
  for (; !hunt.open.empty() && i <= lastBlock; i += kWidth) {
    if (i % kPassedEvery == 0) hunt.passed(i);
    const uint8_t* p = base + i;
    const __m256i atFirst =
        _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)), first);
    if (_mm256_movemask_epi8(atFirst) == 0) continue;
    const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 1));
    __m256i any = _mm256_setzero_si256();
    for (size_t k : hunt.open) {
      const std::string_view tag = hunt.tags[k];
      const __m256i atEnd =
          _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + tag.size() - 1));
      any = _mm256_or_si256(
          any, _mm256_and_si256(_mm256_cmpeq_epi8(next, _mm256_set1_epi8(tag[1])),
                                _mm256_cmpeq_epi8(atEnd, _mm256_set1_epi8(tag.back()))));
    }
    auto candidates = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_and_si256(any, atFirst)));
    for (; candidates != 0; candidates &= candidates - 1)
      hunt.tryAt(base, i + __builtin_ctz(candidates));
  }
  return i;
}
#endif

}  // namespace

void InputBuffer::firstInFileOfEach(std::span<const std::string_view> tags,
                                    std::span<int32_t> found, int32_t letGoBefore) const {
  TagHunt hunt{tags, found, {}, *this, letGoBefore};
  size_t longest = 0;
  bool passable = !tags.empty();
  for (size_t k = 0; k < tags.size(); ++k) {
    found[k] = -1;
    hunt.open.push_back(k);
    longest = std::max(longest, tags[k].size());
    passable = passable && tags[k].size() >= 2 && tags[k][0] == tags[0][0];
  }
  int32_t checked = 0;  // no tag starts before this position
#ifdef ISD_HUNT_AVX2
  if (passable && hasAvx2()) checked = huntWithAvx2(ABuf.data(), IISize, longest, hunt);
#endif
  // The starts the pass did not reach (or all, without one): searched for each tag alone.
  for (size_t k : hunt.open) found[k] = BufMoveTo(IISize, checked, tags[k]);
}

int32_t InputBuffer::firstInFile(std::string_view tag) const {
  for (const auto& [known, result] : firstInFile_)
    if (known == tag) return result;
  return BufMoveTo(IISize, 0, tag);
}

void InputBuffer::rememberFirstInFile(std::string_view tag, int32_t result) {
  firstInFile_.emplace_back(tag, result);
}

namespace {

#ifdef ISD_HUNT_AVX2
// Looks for s (two bytes at least) at the starts from p on, 32 at a time, while all 32 lie at
// or before `last`; the bytes read then lie within s's length of `last`. A start is compared
// whole only where its first two bytes and its last byte are s's. Returns the first start
// where s is, or null with p at the first start not looked at.
__attribute__((target("avx2"))) const uint8_t* findWithAvx2(const uint8_t*& p, const uint8_t* last,
                                                            std::string_view s) {
  const size_t n = s.size();
  const __m256i first = _mm256_set1_epi8(s[0]);
  const __m256i second = _mm256_set1_epi8(s[1]);
  const __m256i end = _mm256_set1_epi8(s[n - 1]);
  for (; last - p >= 31; p += 32) {
    const __m256i a =
        _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)), first);
    const __m256i b =
        _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 1)), second);
    const __m256i c =
        _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + n - 1)), end);
    auto candidates =
        static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_and_si256(_mm256_and_si256(a, b), c)));
    for (; candidates != 0; candidates &= candidates - 1) {
      const uint8_t* at = p + __builtin_ctz(candidates);
      if (std::memcmp(at + 2, s.data() + 2, n - 2) == 0) return at;
    }
  }
  return nullptr;
}
#endif

}  // namespace

int32_t InputBuffer::BufMoveTo(int32_t MaxAdr, int32_t IStart, std::string_view S) const {
  if (IStart < 0) IStart = 0;
  if (S.empty()) return -1;
  int64_t lastStart = static_cast<int64_t>(IISize) - static_cast<int64_t>(S.size());
  int64_t limit = std::min<int64_t>(MaxAdr - 1, lastStart);  // highest allowed start
  if (limit < IStart) return -1;
  const uint8_t* base = ABuf.data();
  const uint8_t first = static_cast<uint8_t>(S[0]);
  const uint8_t* p = base + IStart;
  const uint8_t* const lastP = base + limit;
#ifdef ISD_HUNT_AVX2
  // Tags all begin with "<" and end with ">", and many begin with "<m_" or "</": the first
  // two bytes and the last one together let few starts through, 32 starts at a time.
  if (S.size() >= 2 && hasAvx2()) {
    if (const uint8_t* at = findWithAvx2(p, lastP, S))
      return static_cast<int32_t>(at - base) + static_cast<int32_t>(S.size());
  }
#endif
  // The rest (or all, without the wide comparisons). Most searches find their tag within a few
  // bytes: there, finding the first byte and comparing the rest is cheapest. Farther on, a
  // substring search pays for its set-up.
  const uint8_t* const nearEnd = std::min(lastP, p + 256);
  // Tags all begin with "<", and many with "<m_", so the first byte alone finds many
  // candidates: a candidate's first four bytes are compared at once before the rest.
  if (S.size() >= 4) {
    uint32_t head;
    std::memcpy(&head, S.data(), 4);
    while (p <= nearEnd) {
      p = static_cast<const uint8_t*>(std::memchr(p, first, static_cast<size_t>(nearEnd - p) + 1));
      if (!p) break;
      // p + S.size() lies within the file, so its first four bytes can be read.
      uint32_t here;
      std::memcpy(&here, p, 4);
      if (here == head && std::memcmp(p + 4, S.data() + 4, S.size() - 4) == 0)
        return static_cast<int32_t>(p - base) + static_cast<int32_t>(S.size());
      ++p;
    }
  } else {
    const uint8_t second = S.size() > 1 ? static_cast<uint8_t>(S[1]) : 0;
    while (p <= nearEnd) {
      p = static_cast<const uint8_t*>(std::memchr(p, first, static_cast<size_t>(nearEnd - p) + 1));
      if (!p) break;
      if (S.size() == 1 || (p[1] == second && std::memcmp(p + 2, S.data() + 2, S.size() - 2) == 0))
        return static_cast<int32_t>(p - base) + static_cast<int32_t>(S.size());
      ++p;
    }
  }
  if (nearEnd == lastP) return -1;
  const uint8_t* from = nearEnd + 1;
  const void* hit = memmem(from, static_cast<size_t>(lastP - from) + S.size(), S.data(), S.size());
  if (!hit) return -1;
  return static_cast<int32_t>(static_cast<const uint8_t*>(hit) - base) +
         static_cast<int32_t>(S.size());
}

template <typename T>
T InputBuffer::readLE(int32_t IPos) const {
  T value;
  if (contains(IPos, sizeof(T))) {
    // The file is little-endian, like the machine.
    std::memcpy(&value, ABuf.data() + IPos, sizeof(T));
    return value;
  }
  // Partly or wholly outside the file: the bytes there read as 0.
  uint8_t bytes[sizeof(T)];
  for (size_t k = 0; k < sizeof(T); ++k) bytes[k] = byteAt(IPos + static_cast<int32_t>(k));
  std::memcpy(&value, bytes, sizeof(T));
  return value;
}

int64_t InputBuffer::GetLongFromBuffer(int32_t IPos) const {
  return readLE<int64_t>(IPos);
}
float InputBuffer::GetSingleFromBuffer(int32_t IPos) const {
  return readLE<float>(IPos);
}
int16_t InputBuffer::GetSmallFromBuffer(int32_t IPos) const {
  return readLE<int16_t>(IPos);
}

int32_t InputBuffer::GetNumberFromBuffer(int32_t IPos, int32_t ISize) const {
  if (ISize < 1) return 0;
  if (ISize > 4) ISize = 4;
  uint32_t v = 0;
  for (int32_t k = 0; k < ISize; ++k) v |= static_cast<uint32_t>(byteAt(IPos + k)) << (8 * k);
  return static_cast<int32_t>(v);
}

std::string InputBuffer::textAt(int32_t IPos) const {
  if (IPos < 0 || IPos >= IISize) return {};
  const char* begin = reinterpret_cast<const char*>(ABuf.data()) + IPos;
  const void* lt = std::memchr(begin, '<', static_cast<size_t>(IISize - IPos));
  size_t len = lt ? static_cast<size_t>(static_cast<const char*>(lt) - begin)
                  : static_cast<size_t>(IISize - IPos);
  return std::string(begin, len);
}

std::string InputBuffer::GetStringFromBuffer(int32_t IMax, int32_t IPos) const {
  if (IPos < 0 || IPos >= IISize) return {};
  const char* begin = reinterpret_cast<const char*>(ABuf.data()) + IPos;
  size_t room = static_cast<size_t>(IISize - IPos);
  size_t look = IMax < 0 ? 0 : std::min(room, static_cast<size_t>(IMax) + 1);
  const void* lt = std::memchr(begin, '<', look);
  size_t len = lt ? static_cast<size_t>(static_cast<const char*>(lt) - begin) : look;
  if (len > static_cast<size_t>(std::max(IMax, 0))) return {};
  return std::string(begin, len);
}

int32_t InputBuffer::GetStringNumFromBuffer(int32_t IMax, int32_t I, std::string_view AStr) const {
  int32_t p = BufMoveTo(IMax, I, AStr);
  if (p < 0 || p >= IMax) return -1;
  std::string text = textAt(p);
  if (text.empty()) return -2;
  return parseInt32(text).value_or(-1);
}

std::string InputBuffer::GetStringInBuffer(int32_t IMax, int32_t I, std::string_view AStr) const {
  int32_t p = BufMoveTo(IMax, I, AStr);
  if (p < 0) return {};
  return textAt(p);
}

void OutputBuffer::reset(size_t expectedSize) {
  BufWritePos = 0;
  handedOn_ = 0;
  // While streaming, OutBuf holds no more than a piece.
  if (sink_) expectedSize = std::min(expectedSize, piece_ + 65536);
  if (expectedSize > OutBuf.capacity()) {
    // A fresh block, advised as huge pages before anything touches it.
    decltype(OutBuf) fresh;
    fresh.reserve(expectedSize);
    adviseHugePages(fresh.data(), fresh.capacity());
    fresh.resize(OutBuf.size());
    OutBuf.swap(fresh);
  }
  if (OutBuf.size() < 20000) OutBuf.resize(20000);
}

void OutputBuffer::streamTo(ByteSink sink, size_t piece) {
  sink_ = std::move(sink);
  piece_ = piece;
}

void OutputBuffer::handOn() {
  if (!sink_ || held() == 0) return;
  sink_(written());
  handedOn_ = BufWritePos;
}

void OutputBuffer::AddPiece(std::string_view bytes) {
  if (!sink_ || bytes.empty()) {
    AddBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return;
  }
  handOn();
  sink_(bytes);
  BufWritePos += static_cast<int32_t>(bytes.size());
  handedOn_ = BufWritePos;
}

void OutputBuffer::finishStream() {
  handOn();
  sink_ = nullptr;
}

void OutputBuffer::lengthen() {
  if (OutBuf.capacity() < OutBuf.size() + 5000) {
    decltype(OutBuf) bigger;
    bigger.reserve(OutBuf.capacity() * 2 + 5000);
    adviseHugePages(bigger.data(), bigger.capacity());
    bigger.assign(OutBuf.begin(), OutBuf.begin() + static_cast<std::ptrdiff_t>(held()));
    bigger.resize(OutBuf.size());
    OutBuf.swap(bigger);
  }
  OutBuf.resize(OutBuf.size() + 4999);
}

void OutputBuffer::EnlargeBuffer() {
  // The highest index minus 100 below the write position: up to highest index + 5000.
  if (static_cast<int64_t>(OutBuf.size()) - 1 - 100 < static_cast<int64_t>(held())) lengthen();
}

void OutputBuffer::ensureRoom(size_t n) {
  if (sink_ && held() >= piece_) handOn();
  EnlargeBuffer();
  while (held() + n > OutBuf.size()) lengthen();
}

void OutputBuffer::AddString(std::string_view S, bool CRLF) {
  AddBytes(reinterpret_cast<const uint8_t*>(S.data()), S.size());
  if (CRLF) {
    AddChar('\r', 1);
    AddChar('\n', 1);
  }
}

void OutputBuffer::AddAsInt(int32_t I) {
  char text[12];
  const char* end = std::to_chars(text, text + sizeof text, I).ptr;
  AddBytes(reinterpret_cast<const uint8_t*>(text), static_cast<size_t>(end - text));
}

namespace {
template <typename T>
void appendLE(OutputBuffer& out, T v) {
  uint8_t bytes[sizeof(T)];
  std::memcpy(bytes, &v, sizeof(T));
  out.AddBytes(bytes, sizeof(T));
}
}  // namespace

void OutputBuffer::AddInt(int32_t I) {
  appendLE(*this, I);
}
void OutputBuffer::AddLong(int64_t I) {
  appendLE(*this, I);
}
void OutputBuffer::AddSmall(int16_t I) {
  appendLE(*this, I);
}
void OutputBuffer::AddSingle(float S) {
  appendLE(*this, S);
}
void OutputBuffer::AddChar(char Ch, int XTimes) {
  for (int k = 0; k < XTimes; ++k) AddChar(Ch);
}

}  // namespace isd
