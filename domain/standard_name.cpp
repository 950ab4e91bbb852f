#include "domain/standard_name.h"

#include <algorithm>

namespace querytol {
namespace {

bool IsNameCharacter(wchar_t ch) {
  return (ch >= L'A' && ch <= L'Z') || (ch >= L'a' && ch <= L'z') || (ch >= L'0' && ch <= L'9') ||
         ch == L'-' || ch == L'_' || ch == L'.';
}

}  // namespace

bool IsPlainStandardName(std::wstring_view name) {
  if (name.empty() || name.size() > kMaxStandardNameLength || name.front() == L'.') return false;
  return std::all_of(name.begin(), name.end(), IsNameCharacter);
}

}  // namespace querytol
