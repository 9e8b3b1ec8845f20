// Tag searches inside one section, from start positions that only move forward.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "island/buffer.h"
#include "island/numbers.h"

namespace isd {

// The readers search each value up to a section's end, so a tag that many items lack would be
// looked for across the rest of the section once per item. A search remembers the first
// occurrence of its tag at or after its last start (up to the section end) and answers every
// later search that starts no later than that occurrence from it: a value missing from the rest
// of the section is found missing once, and reading stays linear in the size of the section.
class ForwardSearch {
 public:
  ForwardSearch(const InputBuffer& in, std::string_view tag, int32_t sectionEnd)
      : in_(in), tag_(tag), end_(sectionEnd) {}

  // BufMoveTo(limit, start, tag): the position after the first occurrence that starts in
  // [start, limit), or -1. A limit beyond the section end is searched afresh.
  int32_t find(int32_t start, int32_t limit) {
    if (limit > end_) return in_.BufMoveTo(limit, start, tag_);
    if (start < 0) start = 0;
    if (!searched_ || start < from_ || (tagStart_ >= 0 && tagStart_ < start)) {
      const int32_t after = in_.BufMoveTo(end_, start, tag_);
      from_ = start;
      tagStart_ = after < 0 ? -1 : after - length();
      searched_ = true;
    }
    if (tagStart_ < 0 || tagStart_ >= limit) return -1;
    return tagStart_ + length();
  }
  int32_t find(int32_t start) { return find(start, end_); }

  // GetStringNumFromBuffer(limit, start, tag): -1 when absent or not an integer, -2 when empty.
  int32_t number(int32_t start, int32_t limit) {
    const int32_t p = find(start, limit);
    if (p < 0 || p >= limit) return -1;
    const std::string& t = textAt(p);
    if (t.empty()) return -2;
    return parseInt32(t).value_or(-1);
  }
  int32_t number(int32_t start) { return number(start, end_); }

  // GetStringInBuffer(limit, start, tag): the text after the tag up to the next "<", or empty.
  std::string text(int32_t start, int32_t limit) {
    const int32_t p = find(start, limit);
    return p < 0 ? std::string() : textAt(p);
  }
  std::string text(int32_t start) { return text(start, end_); }

 private:
  int32_t length() const { return static_cast<int32_t>(tag_.size()); }

  // The text at p, remembered: items that lack a value take the same later value.
  const std::string& textAt(int32_t p) {
    if (textPos_ != p) {
      text_ = in_.textAt(p);
      textPos_ = p;
    }
    return text_;
  }

  const InputBuffer& in_;
  std::string_view tag_;
  int32_t end_;
  bool searched_ = false;
  int32_t from_ = 0;       // the start of the search that found tagStart_
  int32_t tagStart_ = -1;  // where the tag begins, or -1: not in [from_, end_)
  int32_t textPos_ = -1;   // the position whose text is in text_
  std::string text_;
};

// One ForwardSearch per tag, all within the same section.
class SectionScanner {
 public:
  SectionScanner(const InputBuffer& in, int32_t sectionEnd) : in_(in), end_(sectionEnd) {}

  int32_t find(std::string_view tag, int32_t from, int32_t limit) {
    return searchFor(tag).find(from, limit);
  }
  int32_t number(std::string_view tag, int32_t from, int32_t limit) {
    return searchFor(tag).number(from, limit);
  }
  std::string text(std::string_view tag, int32_t from, int32_t limit) {
    return searchFor(tag).text(from, limit);
  }

 private:
  // The tags are string literals, asked for in the same order for every item: the search is
  // found by the tag's address, the one after the last found first. (Two searches for the
  // same text at different addresses answer alike, each remembering its own.)
  ForwardSearch& searchFor(std::string_view tag) {
    const size_t n = searches_.size();
    for (size_t k = 0, at = next_; k < n; ++k, at = at + 1 == n ? 0 : at + 1) {
      const std::string_view known = searches_[at].first;
      if (known.data() == tag.data() && known.size() == tag.size()) {
        next_ = at + 1 == n ? 0 : at + 1;
        return searches_[at].second;
      }
    }
    searches_.emplace_back(tag, ForwardSearch(in_, tag, end_));
    next_ = 0;
    return searches_.back().second;
  }

  const InputBuffer& in_;
  int32_t end_;
  std::vector<std::pair<std::string_view, ForwardSearch>> searches_;
  size_t next_ = 0;  // where the next tag is looked for first
};

}  // namespace isd
