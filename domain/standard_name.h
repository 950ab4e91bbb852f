// Which drafting standard names the library passes on to the host: plain
// names only, so that a caller's name can never select a folder outside the
// host's data directory. The host validates names as well; the library does
// not rely on it.
#pragma once

#include <cstddef>
#include <string_view>

namespace querytol {

inline constexpr std::size_t kMaxStandardNameLength = 64;

// Whether `name` is 1 to kMaxStandardNameLength of A-Z a-z 0-9 - _ . and does
// not start with a full stop.
bool IsPlainStandardName(std::wstring_view name);

}  // namespace querytol
