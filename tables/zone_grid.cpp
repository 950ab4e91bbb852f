#include "tables/zone_grid.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "domain/zone_rules.h"
#include "querytol/status.h"

namespace querytol {
namespace {

// The step of every whole number of millimetres up to `Largest`: the first
// step whose bound reaches it. A size's step is that of the next whole number
// at or above it, as every bound is a whole number.
template <std::size_t Steps, int Largest>
constexpr std::array<std::uint8_t, Largest + 1> StepsOfWholeSizes(
    const std::array<double, Steps>& bounds) {
  std::array<std::uint8_t, Largest + 1> steps{};
  std::size_t step = 0;
  for (int whole = 0; whole <= Largest; ++whole) {
    while (step + 1 < Steps && bounds[step] < whole) ++step;
    steps[whole] = static_cast<std::uint8_t>(step);
  }
  return steps;
}

constexpr auto kSmallSteps =
    StepsOfWholeSizes<kDeviationStepBounds.size(), static_cast<int>(kSmallSizesUpTo)>(
        kDeviationStepBounds);
constexpr auto kLargeSteps =
    StepsOfWholeSizes<kLargeSizeStepBounds.size(), static_cast<int>(kLargestSize)>(
        kLargeSizeStepBounds);

// The next whole number at or above a size in (0, 3150].
int WholeAtOrAbove(double size) {
  const int whole = static_cast<int>(size);
  return whole < size ? whole + 1 : whole;
}

bool IsGradeIndex(int gradeIndex) {
  return gradeIndex >= kFirstGradeIndex && gradeIndex <= kLastGradeIndex;
}

}  // namespace

int ZoneGrid::SmallCell(double size) {
  return size < 1.0 ? 0 : 1 + kSmallSteps[WholeAtOrAbove(size)];
}
int ZoneGrid::LargeCell(double size) { return kLargeSteps[WholeAtOrAbove(size)]; }

double ZoneGrid::SmallCellSize(int cell) {
  return cell == 0 ? 0.5 : kDeviationStepBounds[cell - 1];
}
double ZoneGrid::LargeCellSize(int cell) { return kLargeSizeStepBounds[cell]; }

std::uint32_t ZoneGrid::LettersOffset(const wchar_t* letters) const {
  if (letters == nullptr || letters[0] == 0) return kNoLetters;
  const int first = LetterSlot(letters[0]);
  if (first < 0) return kNoLetters;
  const int second = letters[1] == 0 ? 0 : LetterSlot(letters[1]) + 1;
  return letters_[first][second];
}

ZoneGrid::Answer ZoneGrid::Encode(int status, const Deviations& limits) {
  Answer answer{std::numeric_limits<double>::quiet_NaN(), static_cast<double>(status)};
  DeliverMillimetres(status, limits, &answer.upper, &answer.lower);
  return answer;
}

int ZoneGrid::Decode(const Answer& answer, double* upper, double* lower) {
  if (std::isnan(answer.upper)) return static_cast<int>(answer.lower);
  *upper = answer.upper;
  *lower = answer.lower;
  return kAnswered;
}

ZoneGrid::ZoneGrid(const LimitTables& tables) {
  // The rules read letters only through their rule in each section and,
  // where the large sizes have none, whether they start with j: so pairs of
  // letters alike in these share their answers ("hx" those of "h").
  struct Key {
    int small = -1;
    int large = -1;
    bool j = false;
    bool operator==(const Key&) const = default;
  };
  std::vector<Key> keys;
  std::vector<std::array<wchar_t, 3>> known;  // the first letters of each key
  for (int first = 0; first < kLetterSlots; ++first) {
    for (int second = 0; second <= kLetterSlots; ++second) {
      const std::array<wchar_t, 3> letters = {
          LetterOfSlot(first), second == 0 ? L'\0' : LetterOfSlot(second - 1), L'\0'};
      const Key key{SmallSizeRuleOf(letters.data()), LargeSizeRuleOf(letters.data()),
                    letters[0] == L'j' || letters[0] == L'J'};
      if (key.small < 0 && key.large < 0) {
        letters_[first][second] = kNoLetters;
        zone_letters_[first][second] = kNoLetters;
        continue;
      }
      std::size_t at = 0;
      while (at < keys.size() && !(keys[at] == key)) ++at;
      if (at == keys.size()) {
        keys.push_back(key);
        known.push_back(letters);
      }
      letters_[first][second] = static_cast<std::uint32_t>(at * kCells * kGrades);
      // A zone's letters are one letter, or a letter and the s of js and JS.
      const bool zone = second == 0 || letters[1] == L's' || letters[1] == L'S';
      zone_letters_[first][second] = zone ? letters_[first][second] : kNoLetters;
    }
  }
  cells_[0] = 0;  // size 0: never looked up
  for (int index = 1; index < kSizeIndexes; ++index) {
    // A whole number of millimetres, or one just above it.
    const int whole = index / 2;
    const double size = static_cast<double>(whole) + (index % 2 == 0 ? 0.0 : 0.5);
    cells_[index] = static_cast<std::uint16_t>(CellOf(size) * kGrades);
  }
  // The rows once for each cell, then every pair of letters and grade over
  // them, each cell asking the rules of its section.
  answers_.resize(known.size() * kCells * kGrades);
  for (int cell = 0; cell < kCells; ++cell) {
    const bool small = cell < kSmallCells;
    const double size = small ? SmallCellSize(cell) : LargeCellSize(cell - kSmallCells);
    const SmallSizeRows small_rows = small ? SmallRowsFor(tables, size) : SmallSizeRows{};
    LargeSizeRows large_rows{};
    if (!small) LargeRowsFor(tables, size, &large_rows);
    for (std::size_t pair = 0; pair < known.size(); ++pair) {
      const wchar_t* letters = known[pair].data();
      for (int grade = kFirstGradeIndex; grade <= kLastGradeIndex; ++grade) {
        Deviations limits{};
        const int status = small ? SmallSizeZone(grade, letters, size, small_rows, &limits)
                                 : LargeSizeZone(grade, letters, size, large_rows, &limits);
        answers_[(pair * kCells + static_cast<std::size_t>(cell)) * kGrades +
                 static_cast<std::size_t>(grade - 1)] = Encode(status, limits);
      }
    }
  }
}

bool ZoneGrid::SectionAnswer(bool has_rule, int gradeIndex, const wchar_t* letters, double size,
                             int* status, double* upper, double* lower) const {
  if (!has_rule || !IsGradeIndex(gradeIndex)) return false;
  const Answer& answer =
      answers_[static_cast<std::size_t>(LettersOffset(letters)) + cells_[SizeIndex(size)] +
               static_cast<std::size_t>(gradeIndex - 1)];
  *status = Decode(answer, upper, lower);
  return true;
}

bool ZoneGrid::UpTo500(int gradeIndex, const wchar_t* letters, double size, int* status,
                       double* upper, double* lower) const {
  return size > 0.0 && size <= kSmallSizesUpTo &&
         SectionAnswer(SmallSizeRuleOf(letters) >= 0, gradeIndex, letters, size, status, upper,
                       lower);
}

bool ZoneGrid::Above500(int gradeIndex, const wchar_t* letters, double size, int* status,
                        double* upper, double* lower) const {
  return size > kSmallSizesUpTo && size <= kLargestSize &&
         SectionAnswer(LargeSizeRuleOf(letters) >= 0, gradeIndex, letters, size, status, upper,
                       lower);
}

bool ZoneGrid::Designation(std::wstring_view text, double size, Limits* answer) const {
  switch (Zone(text, size, answer)) {
    case Read::kAnswered:
      return true;
    case Read::kFit:
      return Fit(text, size, answer);
    case Read::kOther:
      break;
  }
  return false;
}

bool ZoneGrid::Fit(std::wstring_view text, double size, Limits* answer) const {
  if (text.size() < 2 || text.size() > 7) return false;
  const wchar_t* at = text.data();
  const wchar_t* const end = at + text.size();
  PlainZone hole, shaft;
  if (!ReadPlainZone(at, end, &hole) || at == end) return false;
  if (*at++ != L'/' || !ReadPlainZone(at, end, &shaft) || at != end) return false;
  // As for a zone alone: sizes outside the table first; 0 and NaN after the
  // letters and grades.
  const bool in_table = size > 0.0 && size <= kLargestSize;
  if (!in_table && (size > kLargestSize || size < 0.0)) {
    *answer = {kOutOfRange, 0.0, 0.0};
    return true;
  }
  const std::uint32_t hole_letters = letters_[hole.first][hole.second];
  const std::uint32_t shaft_letters = letters_[shaft.first][shaft.second];
  if (hole_letters == kNoLetters || hole.grade_index > kLastGradeIndex) return false;
  if (!in_table) {
    *answer = {kOutOfRange, 0.0, 0.0};
    return true;
  }
  const Answer* const cell = answers_.data() + cells_[SizeIndex(size)];
  const Answer& hole_answer = cell[hole_letters + static_cast<unsigned>(hole.grade_index - 1)];
  if (IsRefusal(hole_answer)) {
    *answer = Answered(hole_answer);
    return true;
  }
  if (shaft_letters == kNoLetters || shaft.grade_index > kLastGradeIndex) return false;
  const Answer& shaft_answer = cell[shaft_letters + static_cast<unsigned>(shaft.grade_index - 1)];
  *answer = IsRefusal(shaft_answer) ? Answered(shaft_answer)
                                    : Limits{kAnswered, hole_answer.upper - shaft_answer.lower,
                                             hole_answer.lower - shaft_answer.upper};
  return true;
}

}  // namespace querytol
