// A byte source of many line ends and then some text, made as it is read,
// for inputs longer than any file a test should write.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "readers/byte_source.h"

namespace testing_support {

// `count` line ends, then `tail`, made as they are read: no such file needs
// to exist.
class LineEndsThen final : public querytol::ByteSource {
 public:
  LineEndsThen(std::int64_t count, std::string tail) : count_(count), tail_(std::move(tail)) {}
  std::size_t Read(char* bytes, std::size_t count) override {
    std::size_t done = 0;
    while (done < count && at_ < Total()) {
      if (at_ < count_) {
        const auto run = static_cast<std::size_t>(
            std::min<std::int64_t>(count_ - at_, static_cast<std::int64_t>(count - done)));
        std::memset(bytes + done, '\n', run);
        done += run;
        at_ += static_cast<std::int64_t>(run);
      } else {
        bytes[done++] = tail_[static_cast<std::size_t>(at_++ - count_)];
      }
    }
    return done;
  }
  bool Seek(std::int64_t offset) override {
    if (offset < 0) return false;
    at_ = offset;
    return true;
  }
  bool Size(std::int64_t* size) override {
    *size = Total();
    return true;
  }
  bool failed() const override { return false; }

 private:
  std::int64_t Total() const { return count_ + static_cast<std::int64_t>(tail_.size()); }

  std::int64_t count_;
  std::string tail_;
  std::int64_t at_ = 0;
};

}  // namespace testing_support
