#include "readers/byte_source.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace querytol {

std::size_t FileBytes::Read(char* bytes, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    const bool inside = position_ >= window_start_ &&
                        position_ < window_start_ + static_cast<std::int64_t>(window_size_);
    if (!inside && !Fill()) break;
    const auto from = static_cast<std::size_t>(position_ - window_start_);
    const std::size_t copied = std::min(count - done, window_size_ - from);
    std::memcpy(bytes + done, window_ + from, copied);
    done += copied;
    position_ += static_cast<std::int64_t>(copied);
  }
  return done;
}

bool FileBytes::Fill() {
  window_size_ = 0;
  window_start_ = position_;
  if (failed_) return false;
  if (stream_at_ != position_) {
    if (position_ > std::numeric_limits<long>::max() ||
        std::fseek(file_, static_cast<long>(position_), SEEK_SET) != 0) {
      stream_at_ = -1;
      return false;
    }
  }
  // No more than the file holds, when its size is known: a read that would
  // only find the end costs a call.
  std::size_t wanted = kWindow;
  if (size_ >= 0) {
    if (position_ >= size_) return false;
    wanted = static_cast<std::size_t>(std::min<std::int64_t>(size_ - position_, kWindow));
  }
  window_size_ = std::fread(window_, 1, wanted, file_);
  if (std::ferror(file_) != 0) {
    failed_ = true;
    window_size_ = 0;
  }
  stream_at_ = position_ + static_cast<std::int64_t>(window_size_);
  return window_size_ > 0;
}

bool FileBytes::Seek(std::int64_t offset) {
  if (offset < 0 || offset > std::numeric_limits<long>::max()) return false;
  position_ = offset;
  return true;
}

bool FileBytes::Size(std::int64_t* size) {
  if (size_ < 0) {
    if (std::fseek(file_, 0, SEEK_END) != 0) return false;
    const long end = std::ftell(file_);
    stream_at_ = end;
    if (end < 0) return false;
    size_ = end;
  }
  *size = size_;
  return true;
}

std::size_t MemoryBytes::Read(char* bytes, std::size_t count) {
  if (position_ >= bytes_.size()) return 0;
  const std::size_t available = bytes_.size() - static_cast<std::size_t>(position_);
  const std::size_t copied = std::min(count, available);
  std::memcpy(bytes, bytes_.data() + position_, copied);
  position_ += copied;
  return copied;
}

bool MemoryBytes::Seek(std::int64_t offset) {
  if (offset < 0) return false;
  position_ = static_cast<std::uint64_t>(offset);
  return true;
}

bool MemoryBytes::Size(std::int64_t* size) {
  *size = static_cast<std::int64_t>(bytes_.size());
  return true;
}

}  // namespace querytol
