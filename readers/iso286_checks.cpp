#include "readers/iso286_checks.h"

#include <cmath>
#include <string>

#include "domain/zone_catalogue.h"
#include "platform/core/number_text.h"

namespace querytol {
namespace {

// Multipliers k of the tolerance unit: IT5 to IT18, and IT1 to IT4 above 500 mm.
constexpr double kMultipliers[] = {7,   10,  16,  25,  40,   64,   100,
                                   160, 250, 400, 640, 1000, 1600, 2500};
constexpr double kLargeMultipliers[] = {2, 2.7, 3.7, 5};

constexpr double kTabulatedUpTo = 3.0;  // the first step is tabulated, not calculated

enum class Sign { kAbove, kZero, kNotAbove, kBelow };

struct SignRule {
  int first_column;
  int last_column;
  Sign sign;
  const char* why;
};

constexpr SignRule kDeviationSigns[] = {
    {DeviationColumn("A"), DeviationColumn("G"), Sign::kAbove,
     "EI of A to G, the negated es of a to g, lies above the zero line"},
    {DeviationColumn("H"), DeviationColumn("H"), Sign::kZero, "H and h lie on the zero line"},
    {DeviationColumn("K"), DeviationColumn("K"), Sign::kNotAbove,
     "ES of K is the negated ei of k, which is 0 or above"},
    {DeviationColumn("M"), DeviationColumn("ZC"), Sign::kBelow,
     "ES of M to ZC is the negated ei of m to zc, which lies above 0"},
};

constexpr SignRule kLargeSizeSigns[] = {
    {LargeSizeColumn("D"), LargeSizeColumn("G"), Sign::kAbove,
     "EI of D to G, the negated es of d to g, lies above the zero line"},
    {LargeSizeColumn("M"), LargeSizeColumn("U"), Sign::kBelow,
     "ES of M to U is the negated ei of m to u, which lies above 0"},
};

bool Holds(Sign sign, double value) {
  switch (sign) {
    case Sign::kAbove:
      return value > 0;
    case Sign::kZero:
      return value == 0;
    case Sign::kNotAbove:
      return value <= 0;
    case Sign::kBelow:
      return value < 0;
  }
  return false;
}

const char* Expected(Sign sign) {
  switch (sign) {
    case Sign::kAbove:
      return "above 0";
    case Sign::kZero:
      return "0";
    case Sign::kNotAbove:
      return "0 or below";
    case Sign::kBelow:
      return "below 0";
  }
  return "";
}

// The J and j columns and the grade whose tolerance each must stay below.
struct StraddlingColumn {
  int column;
  int grade;
};
constexpr StraddlingColumn kStraddling[] = {
    {DeviationColumn("j5/j6"), 5}, {DeviationColumn("J6"), 6}, {DeviationColumn("j7"), 7},
    {DeviationColumn("J7"), 7},    {DeviationColumn("j8"), 8}, {DeviationColumn("J8"), 8}};

constexpr int kFirstDeltaGrade = 3;
constexpr int kLastDeltaGrade = 8;
constexpr int kFirstDeltaColumn = DeviationColumn("delta IT3");
constexpr int kKColumn = DeviationColumn("K");
constexpr int kMColumn = DeviationColumn("M");
constexpr int kNColumn = DeviationColumn("N");

std::string Number(double value) { return platform::FormatGeneral(value, 6); }

bool Same(double a, double b) {
  return std::fabs(a - b) <= 1e-9 * std::fmax(1.0, std::fmax(std::fabs(a), std::fabs(b)));
}

std::string Grade(int grade) { return grade == -1 ? "IT01" : "IT" + std::to_string(grade); }

class Checker {
 public:
  Checker(const PlacedLimitTable& table, std::vector<TableFinding>* findings)
      : table_(table), findings_(findings) {}

  void Run() {
    for (std::size_t row = 0; row < kToleranceStepBounds.size(); ++row) ToleranceRow(row);
    for (std::size_t row = 0; row < kDeviationStepBounds.size(); ++row) DeviationRow(row);
    for (std::size_t row = 0; row < kLargeSizeStepBounds.size(); ++row) {
      Signs(kLargeSizeSigns, table_.large[row], kLargeSizeColumnNames);
    }
  }

 private:
  // Standard tolerance of grade -1 (IT01) to 18 in µm; NaN when there is none.
  double It(std::size_t row, int grade) const {
    const int column = GradeIndex(grade);
    const double value = table_.tolerances[row][column].value;
    return column >= kFirstMillimetreColumn ? value * 1000.0 : value;
  }
  const PlacedNumber& ItCell(std::size_t row, int grade) const {
    return table_.tolerances[row][GradeIndex(grade)];
  }

  // Geometric mean of the bounds of standard-tolerance step `row`.
  static double MeanSize(std::size_t row) {
    return std::sqrt(kToleranceStepBounds[row - 1] * kToleranceStepBounds[row]);
  }

  void Report(const PlacedNumber& cell, std::string message) {
    findings_->push_back({cell.line, cell.token, std::string(cell.text), -1, std::move(message)});
  }

  void Near(std::size_t row, int grade, double formula, double allowed, const std::string& name) {
    const double value = It(row, grade);
    if (std::isnan(value) || std::fabs(value - formula) <= allowed * formula) return;
    Report(ItCell(row, grade), Grade(grade) + " = " + Number(value) + " µm lies " +
                                   Number(std::round(std::fabs(value - formula) / formula * 100)) +
                                   " % from the ISO 286-1 value " + name + " = " + Number(formula) +
                                   " µm (at most " + Number(allowed * 100) + " %)");
  }

  void ToleranceRow(std::size_t row) {
    const double bound = kToleranceStepBounds[row];
    int finer = -2;  // the last grade with a value in this row
    for (int grade = -1; grade <= 18; ++grade) {
      const double value = It(row, grade);
      if (std::isnan(value)) continue;
      if (!(value > 0)) {
        Report(ItCell(row, grade), Grade(grade) + " = " + Number(value) +
                                       " µm must be above 0: a standard tolerance is the width of "
                                       "a zone, and the queries refuse a zone without width");
        continue;
      }
      if (finer >= -1 && !(value > It(row, finer))) {
        Report(ItCell(row, grade), Grade(grade) + " = " + Number(value) + " µm is not above " +
                                       Grade(finer) + " = " + Number(It(row, finer)) +
                                       " µm: the tolerances grow with the grade");
      }
      if (row > 0 && value < It(row - 1, grade)) {
        Report(ItCell(row, grade),
               Grade(grade) + " = " + Number(value) + " µm is below the step before (" +
                   Number(It(row - 1, grade)) + " µm): no tolerance shrinks with the size");
      }
      finer = grade;
    }
    for (int grade = 6; grade <= 13; ++grade) {
      if (grade == 6 && bound == 6) continue;  // IT11 over 3 up to 6 mm is 75 by the standard
      const double fine = It(row, grade);
      const double coarse = It(row, grade + 5);
      if (std::isnan(fine) || std::isnan(coarse) || Same(coarse, 10 * fine)) continue;
      Report(ItCell(row, grade + 5), Grade(grade + 5) + " = " + Number(coarse) +
                                         " µm must be ten times " + Grade(grade) + " = " +
                                         Number(fine) + " µm");
    }
    if (bound <= kTabulatedUpTo) return;
    const double mean = MeanSize(row);
    if (bound <= kSmallSizesUpTo) {
      const double unit = 0.45 * std::cbrt(mean) + 0.001 * mean;
      for (int grade = 5; grade <= 18; ++grade) {
        const double k = kMultipliers[grade - 5];
        Near(row, grade, k * unit, 0.10, Number(k) + " i");
      }
      Near(row, -1, 0.3 + 0.008 * mean, 0.30, "0.3 + 0.008 D");
      Near(row, 0, 0.5 + 0.012 * mean, 0.30, "0.5 + 0.012 D");
      Near(row, 1, 0.8 + 0.020 * mean, 0.30, "0.8 + 0.020 D");
    } else {
      const double unit = 0.004 * mean + 2.1;
      for (int grade = 1; grade <= 18; ++grade) {
        const double k = grade <= 4 ? kLargeMultipliers[grade - 1] : kMultipliers[grade - 5];
        Near(row, grade, k * unit, 0.07, Number(k) + " I");
      }
    }
  }

  template <std::size_t Columns, std::size_t Rules>
  void Signs(const SignRule (&rules)[Rules], const std::array<PlacedNumber, Columns>& cells,
             const char* const* names) {
    for (const SignRule& rule : rules) {
      for (int column = rule.first_column; column <= rule.last_column; ++column) {
        const double value = cells[column].value;
        if (std::isnan(value) || Holds(rule.sign, value)) continue;
        Report(cells[column], std::string(names[column]) + " = " + Number(value) + " µm must be " +
                                  Expected(rule.sign) + ": " + rule.why +
                                  " (the file holds deviations in the hole sense)");
      }
    }
  }

  void Expect(const PlacedNumber& cell, const char* name, double expected, const std::string& why) {
    // A relation with a cell that holds no number cannot be checked.
    if (std::isnan(cell.value) || std::isnan(expected) || Same(cell.value, expected)) return;
    Report(cell, std::string(name) + " = " + Number(cell.value) + " µm must be " +
                     Number(expected + 0.0) + " µm: " + why);
  }

  void DeviationRow(std::size_t row) {
    const std::array<PlacedNumber, kDeviationColumns>& cells = table_.deviations[row];
    const double bound = kDeviationStepBounds[row];
    std::size_t step = 0;  // the standard-tolerance step this row lies in
    while (kToleranceStepBounds[step] < bound) ++step;
    Signs(kDeviationSigns, cells, kDeviationColumnNames);
    for (const StraddlingColumn& straddling : kStraddling) {
      const PlacedNumber& cell = cells[straddling.column];
      const double it = It(step, straddling.grade);
      if (std::isnan(cell.value) || std::isnan(it) || (cell.value > 0 && cell.value < it)) continue;
      Report(cell, std::string(kDeviationColumnNames[straddling.column]) + " = " +
                       Number(cell.value) + " µm must lie above 0 and below " +
                       Grade(straddling.grade) + " = " + Number(it) +
                       " µm: J and j zones lie on both sides of the zero line");
    }
    const bool tabulated = bound <= kTabulatedUpTo;
    for (int grade = kFirstDeltaGrade; grade <= kLastDeltaGrade; ++grade) {
      const int column = kFirstDeltaColumn + grade - kFirstDeltaGrade;
      const double expected = tabulated ? 0.0 : It(step, grade) - It(step, grade - 1);
      Expect(cells[column], kDeviationColumnNames[column], expected,
             tabulated ? "no delta up to 3 mm"
                       : "delta is " + Grade(grade) + " - " + Grade(grade - 1));
    }
    if (tabulated) {
      Expect(cells[kKColumn], "K", 0.0, "k is 0 up to 3 mm");
      return;
    }
    Expect(cells[kMColumn], "M", -(It(step, 7) - It(step, 6)), "m is IT7 - IT6 above 3 mm");
    const double mean = MeanSize(step);
    const double k = std::round(0.6 * std::cbrt(mean));
    Expect(cells[kKColumn], "K", -k, "k is 0.6 D^(1/3) rounded to the µm, D = " + Number(mean));
    const double n = 5 * std::pow(mean, 0.34);
    const PlacedNumber& n_cell = cells[kNColumn];
    if (!std::isnan(n_cell.value) && std::fabs(n_cell.value + n) > 1.0) {
      Report(n_cell, "N = " + Number(n_cell.value) + " µm must lie within 1 µm of -n = " +
                         Number(-n) + " µm: n is 5 D^0.34, D = " + Number(mean));
    }
  }

  const PlacedLimitTable& table_;
  std::vector<TableFinding>* findings_;
};

}  // namespace

void CheckIso286Rules(const PlacedLimitTable& table, std::vector<TableFinding>* findings) {
  Checker(table, findings).Run();
}

}  // namespace querytol
