#include "domain/designation_rules.h"

#include <limits>
#include <string_view>

#include "domain/designation.h"
#include "domain/zone_catalogue.h"
#include "querytol/status.h"
#include "readers/limit_table_layout.h"

namespace querytol {
namespace {

enum class SizeRange { kNone, kUpTo500, kAbove500 };

// 500 mm itself belongs to the small range; 0, negative, NaN and sizes above
// 3150 mm to neither.
SizeRange RangeOf(double size) {
  if (size > 0.0 && size <= kSmallSizesUpTo) return SizeRange::kUpTo500;
  if (size > kSmallSizesUpTo && size <= kLargestSize) return SizeRange::kAbove500;
  return SizeRange::kNone;
}

// Grade index of a grade, without overflow for absurd grades (they become an
// index that names no column and is refused).
int GradeIndexOf(int grade) {
  if (grade > std::numeric_limits<int>::max() - GradeIndex(0)) {
    return std::numeric_limits<int>::min();
  }
  return GradeIndex(grade);
}

bool IsSymmetricMark(wchar_t ch) { return ch == L's' || ch == L'S'; }

int QueryZone(ZoneLookup& zones, SizeRange range, int grade, wchar_t* letters, double size,
              double* upper, double* lower) {
  return range == SizeRange::kUpTo500
             ? zones.UpTo500(GradeIndexOf(grade), letters, size, upper, lower)
             : zones.Above500(GradeIndexOf(grade), letters, size, upper, lower);
}

}  // namespace

int EvaluateFit(ZoneLookup& zones, int holeGrade, int shaftGrade, wchar_t* holeLetters,
                wchar_t* shaftLetters, double size, double* maxClearance, double* minClearance) {
  const SizeRange range = RangeOf(size);
  if (range == SizeRange::kNone) return kOutOfRange;
  double holeUpper = 0.0, holeLower = 0.0, shaftUpper = 0.0, shaftLower = 0.0;
  if (const int status =
          QueryZone(zones, range, holeGrade, holeLetters, size, &holeUpper, &holeLower);
      status != kAnswered) {
    return status;
  }
  if (const int status =
          QueryZone(zones, range, shaftGrade, shaftLetters, size, &shaftUpper, &shaftLower);
      status != kAnswered) {
    return status;
  }
  if (maxClearance == nullptr || minClearance == nullptr) return kBadDesignation;
  *maxClearance = holeUpper - shaftLower;
  *minClearance = holeLower - shaftUpper;
  return kAnswered;
}

int EvaluateDesignation(ZoneLookup& zones, const wchar_t* code, double size, double* first,
                        double* second) {
  const std::size_t length = DesignationLength(code);
  if (length < 2 || length > kMaxDesignationLength) return kBadDesignation;
  if (size > kLargestSize || size < 0.0) return kOutOfRange;

  const std::wstring_view text(code, length);
  const std::size_t slash = text.find(L'/');
  if (slash != std::wstring_view::npos && slash >= 1) {
    ZoneText hole = SplitZone(text.substr(0, slash));
    ZoneText shaft = SplitZone(text.substr(slash + 1));
    return EvaluateFit(zones, hole.grade, shaft.grade, hole.letters.data(), shaft.letters.data(),
                       size, first, second);
  }

  ZoneText zone = SplitZone(text);
  if (zone.letters.size() > 2) return kBadDesignation;
  if (zone.letters.size() == 2 && !IsSymmetricMark(zone.letters[1])) return kBadDesignation;
  if (zone.grade < 1 || zone.grade > 18) return kBadDesignation;
  const SizeRange range = RangeOf(size);
  if (range == SizeRange::kNone) return kOutOfRange;
  return QueryZone(zones, range, zone.grade, zone.letters.data(), size, first, second);
}

}  // namespace querytol
