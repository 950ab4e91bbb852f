#include "tables/strict_grid.h"

#include <string>

#include "domain/iso_designation.h"
#include "domain/iso_evaluation.h"
#include "domain/zone_catalogue.h"

namespace querytol {
namespace {

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

int SlotOf(char ch) { return ZoneGrid::LetterSlot(static_cast<unsigned char>(ch)); }

// The grade index of the digits from `*at` (which moves past them), as the
// grammar reads a grade: 01, 0, 1 ... 18 (no other leading zero, at most two
// digits); 0 for anything else.
int ReadGrade(const char*& at, const char* end) {
  if (at == end || !IsDigit(*at)) return 0;
  const int first = *at++ - '0';
  if (at == end || !IsDigit(*at)) return GradeIndex(first);
  const int second = *at++ - '0';
  if (at != end && IsDigit(*at)) return 0;
  if (first == 0) return second == 1 ? kGradeIndexIT01 : 0;
  const int grade = first * 10 + second;
  return grade <= 18 ? GradeIndex(grade) : 0;
}

// The letters (one or two, a deviation's spelling in one case, as
// StrictGrid's zone letters) and the grade from `*at`, which moves past them.
inline bool ReadZone(const StrictGrid::LetterIndex& index, const char*& at, const char* end,
                     int* letters, int* grade_index) {
  if (at == end) return false;
  const int first = SlotOf(*at++);
  if (first < 0) return false;
  const int second = at == end ? -1 : SlotOf(*at);
  if (second >= 0) ++at;
  const std::uint8_t found = index[first][second + 1];
  if (found == StrictGrid::kNoLetters) return false;
  *letters = found;
  *grade_index = ReadGrade(at, end);
  return *grade_index != 0;
}

constexpr long long kLargest = std::numeric_limits<std::int32_t>::max();

bool FitsIn32Bits(long long nanometres) {
  return nanometres >= -kLargest && nanometres <= kLargest;
}

}  // namespace

StrictGrid::StrictGrid(ZoneLookup& zones)
    : deviations_(static_cast<std::size_t>(kZoneLetters) * kGrades * kCells) {
  std::array<double, kCells> sizes{};  // a size in each cell
  for (int cell = 0; cell < kCells; ++cell) {
    sizes[cell] = cell < ZoneGrid::kSmallCells
                      ? ZoneGrid::SmallCellSize(cell)
                      : ZoneGrid::LargeCellSize(cell - ZoneGrid::kSmallCells);
  }
  for (auto& row : letters_) row.fill(kNoLetters);
  for (int letters = 0; letters < kZoneLetters; ++letters) {
    const bool hole = letters < kDeviations;
    std::string spelt(iso::kFundamentalDeviations[letters % kDeviations]);
    if (hole) {
      for (char& ch : spelt) ch = static_cast<char>(ch - 'a' + 'A');
    }
    letters_[SlotOf(spelt[0])][spelt.size() == 2 ? SlotOf(spelt[1]) + 1 : 0] =
        static_cast<std::uint8_t>(letters);
    for (int grade_index = 1; grade_index <= kGrades; ++grade_index) {
      const iso::ZoneView zone{spelt, iso::kGrades[grade_index - 1], grade_index,
                               hole ? iso::Side::kHole : iso::Side::kShaft};
      std::array<iso::ZoneNanometres, kCells> answers;
      iso::EvaluateZone(zones, zone, sizes.data(), sizes.size(), answers.data());
      for (int cell = 0; cell < kCells; ++cell) {
        const iso::ZoneNanometres& answer = answers[cell];
        deviations_[Place(letters, grade_index, cell)] =
            answer.answered && FitsIn32Bits(answer.upper) && FitsIn32Bits(answer.lower)
                ? Nanometres{static_cast<std::int32_t>(answer.upper),
                             static_cast<std::int32_t>(answer.lower)}
                : Nanometres{kNotAnswered, 0};
      }
    }
  }
}

bool StrictGrid::Answer(std::string_view text, double size, bool* fit, double* first,
                        double* second) const {
  if (!(size > 0.0 && size <= kLargestSize)) return false;
  const int cell = size <= kSmallSizesUpTo ? ZoneGrid::SmallCell(size)
                                           : ZoneGrid::kSmallCells + ZoneGrid::LargeCell(size);
  const char* at = text.data();
  const char* const end = at + text.size();
  int letters = 0, grade_index = 0;
  if (!ReadZone(letters_, at, end, &letters, &grade_index)) return false;
  const Nanometres zone = deviations_[Place(letters, grade_index, cell)];
  if (zone.upper == kNotAnswered) return false;
  if (at == end) {
    *fit = false;
    *first = iso::Millimetres(zone.upper);
    *second = iso::Millimetres(zone.lower);
    return true;
  }
  // A fit: a hole, '/', a shaft and nothing after it.
  if (letters >= kDeviations || *at++ != '/' ||
      !ReadZone(letters_, at, end, &letters, &grade_index) || at != end || letters < kDeviations) {
    return false;
  }
  const Nanometres shaft = deviations_[Place(letters, grade_index, cell)];
  if (shaft.upper == kNotAnswered) return false;
  *fit = true;
  // Maximum clearance: largest hole less smallest shaft; minimum: the reverse.
  *first = iso::Millimetres(static_cast<long long>(zone.upper) - shaft.lower);
  *second = iso::Millimetres(static_cast<long long>(zone.lower) - shaft.upper);
  return true;
}

}  // namespace querytol
