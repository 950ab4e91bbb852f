#include "readers/limit_table_findings.h"

#include "platform/core/number_text.h"

namespace querytol {
namespace {

std::string Decimal(double value) { return platform::FormatGeneral(value, 6); }

}  // namespace

std::string CellName(LimitSection section, std::size_t row, std::size_t column) {
  const LimitSectionLayout& layout = LayoutOf(section);
  return std::string(layout.name) + ", step up to " + Decimal(layout.bounds[row]) + " mm, " +
         layout.column_names[column];
}

std::string MessageOf(const LimitFinding& finding) {
  const LimitSectionLayout& layout = LayoutOf(finding.section);
  const std::string row = std::to_string(finding.row + 1);
  switch (finding.fault) {
    case LimitFault::kNoHeading:
      return std::string("the file ends before the heading of the ") + layout.name;
    case LimitFault::kLongHeading:
      return std::string("the heading before the ") + layout.name +
             " is longer than 63 characters, which the readers refuse";
    case LimitFault::kEndsEarly:
      return std::string("the file ends in the ") + layout.name + ", row " + row + " of " +
             std::to_string(layout.bounds.size()) + " (" + std::to_string(layout.columns) +
             " numbers a row)";
    case LimitFault::kLongToken:
      return CellName(finding.section, finding.row, finding.column) +
             ": longer than 63 characters, which the readers refuse";
    case LimitFault::kNotNumber:
      return CellName(finding.section, finding.row, finding.column) +
             ": not a number (C-locale decimals; \"nan\" marks an empty cell)";
    case LimitFault::kWrongBound:
    case LimitFault::kUnplaced:
      return std::string(layout.name) + ": the size bound of row " + row +
             " must be the ISO 286-1 step up to " + Decimal(layout.bounds[finding.row]) + " mm" +
             (finding.fault == LimitFault::kWrongBound
                  ? ""
                  : "; a number is missing or extra here or before, so the rest cannot be placed "
                    "and the checks stop");
    case LimitFault::kTextAfter:
      return "text after the " + std::to_string(layout.bounds.size()) + " rows of the " +
             layout.name;
  }
  return {};
}

TableFinding TableFindingOf(const LimitFinding& finding) {
  std::string text(finding.text);
  if (finding.overlong) text += "...";
  return {finding.line, finding.token, std::move(text), -1, MessageOf(finding)};
}

}  // namespace querytol
