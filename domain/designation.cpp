#include "domain/designation.h"

namespace querytol {
namespace {

constexpr int kGradeCeiling = 32767;

bool IsDigit(wchar_t ch) { return ch >= L'0' && ch <= L'9'; }

}  // namespace

ZoneText SplitZone(std::wstring_view text) {
  std::size_t digit = 0;
  while (digit < text.size() && !IsDigit(text[digit])) ++digit;
  ZoneText zone{std::wstring(text.substr(0, digit)), 0};
  for (std::size_t i = digit; i < text.size() && IsDigit(text[i]); ++i) {
    zone.grade = zone.grade * 10 + (text[i] - L'0');
    if (zone.grade > kGradeCeiling) zone.grade = kGradeCeiling;
  }
  return zone;
}

std::size_t DesignationLength(const wchar_t* code) {
  if (code == nullptr) return 0;
  std::size_t length = 0;
  while (length <= kMaxDesignationLength && code[length] != 0) ++length;
  return length;
}

}  // namespace querytol
