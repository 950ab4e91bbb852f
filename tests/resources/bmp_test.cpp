// BMP file images: what the encoder writes, and that the decoder reads it back
// and refuses everything else without reading past the data; and the
// little-endian numbers it, and the geometric table readers, decode.
#include "platform/core/bmp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/core/little_endian.h"

namespace {

using platform::DecodeBmp;
using platform::EncodeBmp;
using platform::Image;

// Deterministic pixel values: a linear congruential sequence.
Image PatternImage(int width, int height, std::uint32_t seed) {
  Image image;
  image.width = width;
  image.height = height;
  std::uint32_t state = seed;
  for (int i = 0; i < width * height; ++i) {
    state = state * 1664525u + 1013904223u;
    image.pixels.push_back(state >> 8);
  }
  return image;
}

std::uint32_t ReadLittle(const std::vector<unsigned char>& bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[at + i];
  return value;
}

void WriteLittle(std::vector<unsigned char>& bytes, std::size_t at, int count,
                 std::uint32_t value) {
  for (int i = 0; i < count; ++i) bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

bool Decodes(const std::vector<unsigned char>& bytes, Image* image) {
  return DecodeBmp(bytes.data(), bytes.size(), image);
}

// Header fields by byte offset in the file.
constexpr std::size_t kFileSizeField = 2;
constexpr std::size_t kPixelOffsetField = 10;
constexpr std::size_t kInfoSizeField = 14;
constexpr std::size_t kWidthField = 18;
constexpr std::size_t kHeightField = 22;
constexpr std::size_t kPlanesField = 26;
constexpr std::size_t kBitsField = 28;
constexpr std::size_t kCompressionField = 30;
constexpr std::size_t kImageSizeField = 34;
constexpr std::size_t kPixelsStart = 54;

TEST(BmpEncoding, HeadersAndPaddedBottomUpRows) {
  // Width 3: nine bytes of pixels, three of padding per row.
  Image image;
  image.width = 3;
  image.height = 2;
  image.pixels = {0x010203, 0x040506, 0x070809, 0x0A0B0C, 0x0D0E0F, 0x101112};
  const std::vector<unsigned char> bytes = EncodeBmp(image);
  ASSERT_EQ(bytes.size(), 54u + 2 * 12);
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[1], 'M');
  EXPECT_EQ(ReadLittle(bytes, kFileSizeField, 4), bytes.size());
  EXPECT_EQ(ReadLittle(bytes, 6, 4), 0u);
  EXPECT_EQ(ReadLittle(bytes, kPixelOffsetField, 4), kPixelsStart);
  EXPECT_EQ(ReadLittle(bytes, kInfoSizeField, 4), 40u);
  EXPECT_EQ(ReadLittle(bytes, kWidthField, 4), 3u);
  EXPECT_EQ(ReadLittle(bytes, kHeightField, 4), 2u);
  EXPECT_EQ(ReadLittle(bytes, kPlanesField, 2), 1u);
  EXPECT_EQ(ReadLittle(bytes, kBitsField, 2), 24u);
  EXPECT_EQ(ReadLittle(bytes, kCompressionField, 4), 0u);
  EXPECT_EQ(ReadLittle(bytes, kImageSizeField, 4), 24u);
  // The bottom row comes first, each pixel as blue, green, red.
  const std::vector<unsigned char> bottom_row = {0x0C, 0x0B, 0x0A, 0x0F, 0x0E, 0x0D,
                                                 0x12, 0x11, 0x10, 0,    0,    0};
  const std::vector<unsigned char> top_row = {0x03, 0x02, 0x01, 0x06, 0x05, 0x04,
                                              0x09, 0x08, 0x07, 0,    0,    0};
  EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + 54, bytes.begin() + 66), bottom_row);
  EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + 66, bytes.end()), top_row);
}

TEST(BmpEncoding, RefusesInconsistentImages) {
  Image short_of_pixels = PatternImage(4, 4, 1);
  short_of_pixels.pixels.pop_back();
  Image no_width = PatternImage(0, 3, 1);
  Image too_wide = PatternImage(platform::kMaxBmpDimension + 1, 1, 1);
  for (const Image* image : {&short_of_pixels, &no_width, &too_wide}) {
    EXPECT_TRUE(EncodeBmp(*image).empty()) << image->width << "x" << image->height;
  }
}

TEST(BmpRoundTrip, EveryRowPaddingAndShape) {
  struct Shape {
    int width;
    int height;
  };
  for (const Shape shape : {Shape{1, 1}, Shape{2, 3}, Shape{3, 2}, Shape{4, 1}, Shape{5, 7},
                            Shape{13, 4}, Shape{1, 9}, Shape{64, 2}}) {
    const Image image = PatternImage(shape.width, shape.height, 7u + shape.width);
    Image decoded;
    ASSERT_TRUE(Decodes(EncodeBmp(image), &decoded)) << shape.width << "x" << shape.height;
    EXPECT_EQ(decoded.width, image.width);
    EXPECT_EQ(decoded.height, image.height);
    EXPECT_EQ(decoded.pixels, image.pixels);
  }
}

TEST(BmpDecoding, TopDownRowsWithNegativeHeight) {
  const Image image = PatternImage(5, 3, 11);
  std::vector<unsigned char> bytes = EncodeBmp(image);
  const std::size_t row_bytes = 16;
  std::vector<unsigned char> flipped(bytes.begin(), bytes.begin() + kPixelsStart);
  for (int row = image.height - 1; row >= 0; --row) {
    const auto start = bytes.begin() + static_cast<std::ptrdiff_t>(kPixelsStart + row * row_bytes);
    flipped.insert(flipped.end(), start, start + row_bytes);
  }
  WriteLittle(flipped, kHeightField, 4, static_cast<std::uint32_t>(-image.height));
  Image decoded;
  ASSERT_TRUE(Decodes(flipped, &decoded));
  EXPECT_EQ(decoded.height, image.height);
  EXPECT_EQ(decoded.pixels, image.pixels);
}

TEST(BmpDecoding, AcceptsWhatTheFormatLeavesOpen) {
  const Image image = PatternImage(3, 3, 5);
  // An image size of 0 is allowed for uncompressed rows.
  std::vector<unsigned char> no_image_size = EncodeBmp(image);
  WriteLittle(no_image_size, kImageSizeField, 4, 0);
  // A gap between the headers and the rows (where a colour table may sit).
  std::vector<unsigned char> gap = EncodeBmp(image);
  gap.insert(gap.begin() + kPixelsStart, 8, 0xEE);
  WriteLittle(gap, kPixelOffsetField, 4, kPixelsStart + 8);
  WriteLittle(gap, kFileSizeField, 4, static_cast<std::uint32_t>(gap.size()));
  // Bytes after the end of the file, as a buffer larger than the file holds.
  std::vector<unsigned char> trailing = EncodeBmp(image);
  trailing.insert(trailing.end(), 5, 0xAB);
  for (const auto* bytes : {&no_image_size, &gap, &trailing}) {
    Image decoded;
    ASSERT_TRUE(Decodes(*bytes, &decoded));
    EXPECT_EQ(decoded.pixels, image.pixels);
  }
}

TEST(BmpDecoding, EveryTruncationIsRefused) {
  const std::vector<unsigned char> bytes = EncodeBmp(PatternImage(5, 3, 3));
  const Image untouched = PatternImage(2, 2, 9);
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    // A copy of exactly `length` bytes, so reading further is caught by tools
    // that check heap bounds.
    const std::vector<unsigned char> prefix(bytes.begin(),
                                            bytes.begin() + static_cast<std::ptrdiff_t>(length));
    Image image = untouched;
    EXPECT_FALSE(DecodeBmp(prefix.data(), prefix.size(), &image)) << "length " << length;
    EXPECT_EQ(image.pixels, untouched.pixels);
  }
  Image image;
  EXPECT_FALSE(DecodeBmp(nullptr, 0, &image));
}

TEST(BmpDecoding, MalformedHeadersAreRefused) {
  struct Corruption {
    const char* what;
    std::size_t at;
    int count;
    std::uint32_t value;
  };
  const std::vector<unsigned char> valid = EncodeBmp(PatternImage(6, 4, 2));
  const auto size = static_cast<std::uint32_t>(valid.size());
  const auto max = static_cast<std::uint32_t>(platform::kMaxBmpDimension);
  const Corruption corruptions[] = {
      {"magic", 0, 2, 'M' | ('B' << 8)},
      {"core header size", kInfoSizeField, 4, 12},
      {"larger info header", kInfoSizeField, 4, 108},
      {"width 0", kWidthField, 4, 0},
      {"negative width", kWidthField, 4, static_cast<std::uint32_t>(-6)},
      {"width above the limit", kWidthField, 4, max + 1},
      {"width near 2^31", kWidthField, 4, 0x7FFFFFFF},
      {"height 0", kHeightField, 4, 0},
      {"height above the limit", kHeightField, 4, max + 1},
      {"top-down height above the limit", kHeightField, 4, static_cast<std::uint32_t>(-(max + 1))},
      {"most negative height", kHeightField, 4, 0x80000000u},
      {"width too large for the data", kWidthField, 4, max},
      {"two planes", kPlanesField, 2, 2},
      {"8 bits per pixel", kBitsField, 2, 8},
      {"32 bits per pixel", kBitsField, 2, 32},
      {"run-length compression", kCompressionField, 4, 1},
      {"bit-field compression", kCompressionField, 4, 3},
      {"image size short of the rows", kImageSizeField, 4, 4},
      {"rows start inside the headers", kPixelOffsetField, 4, 53},
      {"rows start at the end", kPixelOffsetField, 4, size},
      {"rows start far beyond", kPixelOffsetField, 4, 0xFFFFFFF0u},
      {"file size beyond the data", kFileSizeField, 4, size + 1},
      {"file size short of the rows", kFileSizeField, 4, size - 1},
  };
  for (const Corruption& corruption : corruptions) {
    std::vector<unsigned char> bytes = valid;
    WriteLittle(bytes, corruption.at, corruption.count, corruption.value);
    Image image;
    EXPECT_FALSE(Decodes(bytes, &image)) << corruption.what;
  }
}

TEST(BmpDecoding, ScrambledHeadersNeverYieldAnInconsistentImage) {
  const std::vector<unsigned char> valid = EncodeBmp(PatternImage(7, 5, 4));
  std::uint32_t state = 12345;
  const auto next = [&state] { return state = state * 1103515245u + 12345u; };
  int accepted = 0;
  for (int trial = 0; trial < 4000; ++trial) {
    std::vector<unsigned char> bytes = valid;
    const int changes = 1 + static_cast<int>((next() >> 16) % 4);
    for (int i = 0; i < changes; ++i) {
      bytes[(next() >> 16) % kPixelsStart] = static_cast<unsigned char>(next() >> 24);
    }
    bytes.resize(bytes.size() - (next() >> 16) % 3);
    Image image;
    if (!Decodes(bytes, &image)) continue;
    ++accepted;
    ASSERT_GE(image.width, 1);
    ASSERT_GE(image.height, 1);
    ASSERT_LE(image.width, platform::kMaxBmpDimension);
    ASSERT_LE(image.height, platform::kMaxBmpDimension);
    ASSERT_EQ(image.pixels.size(), static_cast<std::size_t>(image.width) * image.height);
  }
  // Changes to fields the decoder ignores (reserved words, resolution) keep
  // the file readable, so some trials must have passed.
  EXPECT_GT(accepted, 0);
}

// The decoder reads the least significant byte first whatever the host's
// order: every byte lands in its place, high bits included, and a signed int32
// and a double are their two's complement and IEEE 754 forms. Checked while
// compiling too, since the readers rely on it being constexpr.
TEST(LittleEndian, EveryByteInItsPlace) {
  using platform::LittleEndian;
  static constexpr unsigned char kBytes[8] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
  static_assert(LittleEndian(kBytes, 2) == 0x2301);
  struct Case {
    int count;
    std::uint64_t value;
  };
  const Case cases[] = {{1, 0x01},       {2, 0x2301},       {3, 0x452301},
                        {4, 0x67452301}, {5, 0x8967452301}, {8, 0xEFCDAB8967452301}};
  for (const Case& c : cases) EXPECT_EQ(LittleEndian(kBytes, c.count), c.value) << c.count;
  EXPECT_EQ(platform::LittleEndianU32(kBytes + 4), 0xEFCDAB89u);
}

TEST(LittleEndian, SignedAndFloatingPointForms) {
  struct Case {
    unsigned char bytes[4];
    std::int32_t value;
  };
  const Case ints[] = {{{0x10, 0x00, 0x00, 0x00}, 16},
                       {{0xFF, 0xFF, 0xFF, 0x7F}, std::numeric_limits<std::int32_t>::max()},
                       {{0x00, 0x00, 0x00, 0x80}, std::numeric_limits<std::int32_t>::min()},
                       {{0xFF, 0xFF, 0xFF, 0xFF}, -1},
                       {{0xF0, 0xFF, 0xFF, 0xFF}, -16}};
  for (const Case& c : ints) EXPECT_EQ(platform::LittleEndianI32(c.bytes), c.value) << c.value;

  static constexpr unsigned char kTenThousand[8] = {0, 0, 0, 0, 0, 0x88, 0xC3, 0x40};
  static_assert(platform::LittleEndianDouble(kTenThousand) == 10000.0);
  const unsigned char minus_half[8] = {0, 0, 0, 0, 0, 0, 0xE0, 0xBF};
  EXPECT_EQ(platform::LittleEndianDouble(minus_half), -0.5);
  const unsigned char nan[8] = {0, 0, 0, 0, 0, 0, 0xF8, 0x7F};
  EXPECT_TRUE(std::isnan(platform::LittleEndianDouble(nan)));
}

}  // namespace
