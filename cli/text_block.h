// A block of output text that grows as it is written, for the batch rows:
// each piece is copied where the block ends after one comparison, where a
// std::string append goes through a call that checks and copies in general.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace cli {

class TextBlock {
 public:
  explicit TextBlock(std::size_t capacity = 256) { Grow(capacity); }

  void Append(std::string_view text) {
    if (text.empty()) return;  // an empty view may have no bytes to copy from
    std::memcpy(Room(text.size()), text.data(), text.size());
    end_ += text.size();
  }
  void Append(char ch) {
    *Room(1) = ch;
    ++end_;
  }
  // Room for `most` more characters at the end: write them there, then hand
  // Advance the end of what was written.
  char* Room(std::size_t most) {
    if (static_cast<std::size_t>(limit_ - end_) < most) Grow(most);
    return end_;
  }
  void Advance(char* end) { end_ = end; }

  std::string_view View() const { return {start_.get(), Size()}; }
  std::size_t Size() const { return static_cast<std::size_t>(end_ - start_.get()); }
  void Clear() { end_ = start_.get(); }

 private:
  void Grow(std::size_t more);

  std::unique_ptr<char[]> start_;
  char* end_ = nullptr;
  char* limit_ = nullptr;
};

}  // namespace cli
