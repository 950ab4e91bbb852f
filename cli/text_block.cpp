#include "cli/text_block.h"

#include <algorithm>
#include <utility>

namespace cli {

void TextBlock::Grow(std::size_t more) {
  const std::size_t size = Size();
  const std::size_t capacity = static_cast<std::size_t>(limit_ - start_.get());
  const std::size_t wanted = std::max(size + more, 2 * capacity);
  std::unique_ptr<char[]> grown(new char[wanted]);
  if (size > 0) std::memcpy(grown.get(), start_.get(), size);
  start_ = std::move(grown);
  end_ = start_.get() + size;
  limit_ = start_.get() + wanted;
}

}  // namespace cli
