#include "tables/zone_grid.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "service/status.h"
#include "service/zone_rules.h"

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

Limits ZoneGrid::Answered(const Answer& answer) {
  if (IsRefusal(answer)) return {static_cast<int>(answer.lower), 0.0, 0.0};
  return {kStatusOk, answer.upper, answer.lower};
}

int ZoneGrid::Decode(const Answer& answer, double* upper, double* lower) {
  if (std::isnan(answer.upper)) return static_cast<int>(answer.lower);
  *upper = answer.upper;
  *lower = answer.lower;
  return kStatusOk;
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
        continue;
      }
      std::size_t at = 0;
      while (at < keys.size() && !(keys[at] == key)) ++at;
      if (at == keys.size()) {
        keys.push_back(key);
        known.push_back(letters);
      }
      letters_[first][second] = static_cast<std::uint32_t>(at * kCells * kGrades);
    }
  }
  cells_[0] = 0;  // size 0: never looked up
  for (int index = 1; index < kSizeIndexes; ++index) {
    // A whole number of millimetres, or one just above it.
    const double size = index / 2 + (index % 2 == 0 ? 0.0 : 0.5);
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

namespace {

bool IsDigit(wchar_t ch) { return ch >= L'0' && ch <= L'9'; }

// A zone of the plain shape: its letters as slots of the rule index, its
// grade index (the grade + 2).
struct PlainZone {
  int first = 0;
  int second = 0;  // 0: a single letter
  int grade_index = 0;
};

// One or two ASCII letters and one or two digits from `*at`, which moves past
// them; false when the text there has another shape.
inline bool ReadPlainZone(const wchar_t*& at, const wchar_t* end, PlainZone* zone) {
  if (at == end || (zone->first = ZoneGrid::LetterSlot(*at)) < 0) return false;
  ++at;
  if (at != end) {
    const int second = ZoneGrid::LetterSlot(*at);
    if (second >= 0) {
      zone->second = second + 1;
      ++at;
    }
  }
  if (at == end || !IsDigit(*at)) return false;
  int grade = *at++ - L'0';
  if (at != end && IsDigit(*at)) grade = grade * 10 + (*at++ - L'0');
  if (at != end && IsDigit(*at)) return false;
  zone->grade_index = grade + 2;
  return true;
}

constexpr int kShaftS = 's' - 'a' + 26 + 1;  // second-letter slots of js and JS
constexpr int kHoleS = 'S' - 'A' + 1;

}  // namespace

bool ZoneGrid::Designation(std::wstring_view text, double size, Limits* answer) const {
  // EvaluateDesignation's reading of these shapes, step by step: the length
  // (2 to 7 characters), the size (0 to 3150 mm), then the zone or the fit.
  if (text.size() < 2 || text.size() > 7) return false;
  const wchar_t* at = text.data();
  const wchar_t* const end = at + text.size();
  PlainZone hole;
  if (!ReadPlainZone(at, end, &hole)) return false;
  const bool fit = at != end;
  PlainZone shaft;
  if (fit && (*at++ != L'/' || !ReadPlainZone(at, end, &shaft) || at != end)) return false;
  // Sizes outside the table are refused before the zone is looked at; 0 and
  // NaN (no size range) only after it.
  const bool in_table = size > 0.0 && size <= kLargestSize;
  if (!in_table && (size > kLargestSize || size < 0.0)) {
    *answer = {kStatusNotDefined, 0.0, 0.0};
    return true;
  }
  if (!fit) {
    // A zone's letters are one letter, or a letter and the s of js and JS.
    if (hole.second != 0 && hole.second != kShaftS && hole.second != kHoleS) return false;
    if (hole.grade_index < 3 || hole.grade_index > 20) return false;  // grades 1 to 18
  }
  if (!in_table) {
    *answer = {kStatusNotDefined, 0.0, 0.0};
    return true;
  }
  // Where the size's cell starts in each letters' answers, then the letters'
  // own: no section to choose, no product to form.
  const Answer* const cell = answers_.data() + cells_[SizeIndex(size)];
  const auto find = [&](const PlainZone& zone) -> const Answer* {
    const std::uint32_t letters = letters_[zone.first][zone.second];
    if (letters == kNoLetters || zone.grade_index > kLastGradeIndex) return nullptr;
    return cell + letters + (zone.grade_index - 1);
  };
  const Answer* hole_answer = find(hole);
  if (hole_answer == nullptr) return false;
  if (!fit || IsRefusal(*hole_answer)) {
    *answer = Answered(*hole_answer);
    return true;
  }
  const Answer* shaft_answer = find(shaft);
  if (shaft_answer == nullptr) return false;
  *answer = IsRefusal(*shaft_answer) ? Answered(*shaft_answer)
                                     : Limits{kStatusOk, hole_answer->upper - shaft_answer->lower,
                                              hole_answer->lower - shaft_answer->upper};
  return true;
}

}  // namespace querytol
