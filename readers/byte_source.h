// Where the bytes of a table file come from: an open file, read as the
// queries read it on every call, or bytes already in memory (the checks of
// querytol verify, tests, fuzzing). The readers and the checks take either,
// so that all of them read a file the same way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace querytol {

class ByteSource {
 public:
  // Copies up to `count` bytes from the current position and moves past
  // them. Returns how many; 0 at the end of the bytes or after a read error.
  virtual std::size_t Read(char* bytes, std::size_t count) = 0;
  // Moves to byte `offset` from the start; false for a negative offset or one
  // the source cannot reach. Reading at or beyond the end gives 0 bytes.
  virtual bool Seek(std::int64_t offset) = 0;
  // The number of bytes; false when it cannot be told.
  virtual bool Size(std::int64_t* size) = 0;
  // Whether a read failed, as opposed to reaching the end.
  virtual bool failed() const = 0;

 protected:
  ~ByteSource() = default;
};

// An open C stream that stands at its start, read through a window of its
// bytes: moving about inside the window costs no call to the stream, so a
// small file is read from it once, however often a reader seeks in it.
// `size`, when known (the opener tells it), saves asking the stream. The
// stream is not closed here.
class FileBytes final : public ByteSource {
 public:
  explicit FileBytes(std::FILE* file, std::int64_t size = -1) : file_(file), size_(size) {}
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;

  std::size_t Read(char* bytes, std::size_t count) override;
  bool Seek(std::int64_t offset) override;
  bool Size(std::int64_t* size) override;
  bool failed() const override { return failed_; }

 private:
  static constexpr std::size_t kWindow = 16384;

  // Reads the window that starts at `position_`; false when nothing is there.
  bool Fill();

  std::FILE* file_;
  std::int64_t position_ = 0;      // where the next Read starts
  std::int64_t window_start_ = 0;  // the file offset of window_[0]
  std::size_t window_size_ = 0;    // bytes in the window
  std::int64_t stream_at_ = 0;     // where the stream stands, -1 when unknown
  std::int64_t size_;              // the file's size once told, else -1
  bool failed_ = false;
  char window_[kWindow];
};

// Sets a stream just opened, before any other operation on it, to be read
// through a FileBytes window alone: unbuffered, so that a window is filled by
// one read of the file, where a buffered stream reads it in pieces of its own
// buffer and looks the file up again to size that buffer.
inline void ReadThroughWindowOnly(std::FILE* file) { std::setvbuf(file, nullptr, _IONBF, 0); }

// Bytes in memory; they must outlive the source.
class MemoryBytes final : public ByteSource {
 public:
  explicit MemoryBytes(std::string_view bytes) : bytes_(bytes) {}
  std::size_t Read(char* bytes, std::size_t count) override;
  bool Seek(std::int64_t offset) override;
  bool Size(std::int64_t* size) override;
  bool failed() const override { return false; }

 private:
  std::string_view bytes_;
  std::uint64_t position_ = 0;
};

}  // namespace querytol
