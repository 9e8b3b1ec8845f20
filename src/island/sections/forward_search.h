// A tag search with a fixed limit from start positions that only move forward.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "island/buffer.h"
#include "island/numbers.h"

namespace isd {

// Values are searched up to a section's end, so a tag that many items lack would be looked
// for across the rest of the section once per item. The last hit answers every later search
// that starts at or after the last start and no later than that hit: the same first match.
class ForwardSearch {
 public:
  ForwardSearch(const InputBuffer& in, std::string_view tag, int32_t limit)
      : in_(in), tag_(tag), limit_(limit) {}

  // BufMoveTo(limit, start, tag).
  int32_t find(int32_t start) {
    if (start < 0) start = 0;
    const int32_t len = static_cast<int32_t>(tag_.size());
    const bool reusable = searched_ && start >= from_ && (hit_ < 0 || start <= hit_ - len);
    if (!reusable) {
      from_ = start;
      hit_ = in_.BufMoveTo(limit_, start, tag_);
      searched_ = true;
    }
    return hit_;
  }

  // GetStringNumFromBuffer(limit, start, tag).
  int32_t number(int32_t start) {
    const int32_t p = find(start);
    if (p < 0 || p >= limit_) return -1;
    const std::string text = in_.textAt(p);
    if (text.empty()) return -2;
    return parseInt32(text).value_or(-1);
  }

  // GetStringInBuffer(limit, start, tag).
  std::string text(int32_t start) {
    const int32_t p = find(start);
    return p < 0 ? std::string() : in_.textAt(p);
  }

 private:
  const InputBuffer& in_;
  std::string_view tag_;
  int32_t limit_;
  bool searched_ = false;
  int32_t from_ = 0;
  int32_t hit_ = -1;
};

}  // namespace isd
