#include "platform/core/bmp.h"

#include <utility>

#include "platform/core/little_endian.h"

namespace platform {
namespace {

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::size_t kInfoHeaderBytes = 40;
constexpr std::size_t kHeaderBytes = kFileHeaderBytes + kInfoHeaderBytes;
constexpr std::uint16_t kPlanes = 1;
constexpr std::uint16_t kBitsPerPixel = 24;
constexpr std::uint32_t kUncompressed = 0;
constexpr std::int32_t kPixelsPerMetre = 2835;  // 72 dpi

// Bytes of one stored row: three per pixel, padded to a multiple of four.
std::size_t RowBytes(int width) {
  return (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
}

bool ValidDimension(std::int64_t value) { return value >= 1 && value <= kMaxBmpDimension; }

class Writer {
 public:
  explicit Writer(std::vector<unsigned char>* bytes) : bytes_(bytes) {}
  void Put(std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes_->push_back(static_cast<unsigned char>(value >> (8 * i)));
  }

 private:
  std::vector<unsigned char>* bytes_;
};

}  // namespace

std::vector<unsigned char> EncodeBmp(const Image& image) {
  if (!ValidDimension(image.width) || !ValidDimension(image.height) ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) {
    return {};
  }
  const std::size_t row_bytes = RowBytes(image.width);
  const std::size_t pixel_bytes = row_bytes * static_cast<std::size_t>(image.height);
  std::vector<unsigned char> bytes;
  bytes.reserve(kHeaderBytes + pixel_bytes);
  Writer out(&bytes);
  out.Put('B', 1);
  out.Put('M', 1);
  out.Put(static_cast<std::uint32_t>(kHeaderBytes + pixel_bytes), 4);
  out.Put(0, 4);  // two reserved words
  out.Put(kHeaderBytes, 4);
  out.Put(kInfoHeaderBytes, 4);
  out.Put(static_cast<std::uint32_t>(image.width), 4);
  out.Put(static_cast<std::uint32_t>(image.height), 4);  // positive: bottom row first
  out.Put(kPlanes, 2);
  out.Put(kBitsPerPixel, 2);
  out.Put(kUncompressed, 4);
  out.Put(static_cast<std::uint32_t>(pixel_bytes), 4);
  out.Put(kPixelsPerMetre, 4);
  out.Put(kPixelsPerMetre, 4);
  out.Put(0, 4);  // colours used
  out.Put(0, 4);  // important colours
  for (int y = image.height - 1; y >= 0; --y) {
    for (int x = 0; x < image.width; ++x) out.Put(image.At(x, y), 3);  // blue, green, red
    for (std::size_t pad = static_cast<std::size_t>(image.width) * 3; pad < row_bytes; ++pad) {
      out.Put(0, 1);
    }
  }
  return bytes;
}

bool DecodeBmp(const void* data, std::size_t size, Image* out) {
  if (data == nullptr || size < kHeaderBytes) return false;
  const auto* bytes = static_cast<const unsigned char*>(data);
  if (bytes[0] != 'B' || bytes[1] != 'M') return false;
  const std::uint32_t file_bytes = LittleEndianU32(bytes + 2);
  const std::uint32_t pixel_offset = LittleEndianU32(bytes + 10);
  const unsigned char* info = bytes + kFileHeaderBytes;
  if (LittleEndianU32(info) != kInfoHeaderBytes) return false;
  const std::int64_t width = LittleEndianI32(info + 4);
  const std::int64_t stored_height = LittleEndianI32(info + 8);
  const bool top_down = stored_height < 0;
  const std::int64_t height = top_down ? -stored_height : stored_height;
  if (!ValidDimension(width) || !ValidDimension(height)) return false;
  if (LittleEndian(info + 12, 2) != kPlanes || LittleEndian(info + 14, 2) != kBitsPerPixel ||
      LittleEndianU32(info + 16) != kUncompressed) {
    return false;
  }
  // Dimensions are at most 8192, so these products stay far below 2^40.
  const std::uint64_t row_bytes = RowBytes(static_cast<int>(width));
  const std::uint64_t pixel_bytes = row_bytes * static_cast<std::uint64_t>(height);
  const std::uint32_t image_bytes = LittleEndianU32(info + 20);
  if (image_bytes != 0 && image_bytes < pixel_bytes) return false;
  if (pixel_offset < kHeaderBytes) return false;
  const std::uint64_t end = std::uint64_t{pixel_offset} + pixel_bytes;
  if (file_bytes < end || file_bytes > size) return false;

  Image image;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.pixels.resize(static_cast<std::size_t>(width * height));
  for (std::int64_t stored_row = 0; stored_row < height; ++stored_row) {
    const unsigned char* row = bytes + pixel_offset + stored_row * row_bytes;
    const std::int64_t y = top_down ? stored_row : height - 1 - stored_row;
    std::uint32_t* target = image.pixels.data() + y * width;
    for (std::int64_t x = 0; x < width; ++x)
      target[x] = static_cast<std::uint32_t>(LittleEndian(row + 3 * x, 3));
  }
  *out = std::move(image);
  return true;
}

}  // namespace platform
