#include "chart_drawing.h"

#include <string>

#include "canvas.h"
#include "chart_style.h"

namespace chartgen {
namespace {

using chart::kFitCellHeight;
using chart::kFitCellWidth;
using chart::kFitOriginX;
using chart::kFitOriginY;
using chart::kZoneCell;

// The size range a picture belongs to: "≤500" or ">500" (mm).
const wchar_t* SizeRangeSymbol(bool above_500) { return above_500 ? L">" : L"\u2264"; }
constexpr const wchar_t* kSizeRangeLimit = L"500";
static_assert(chart::kSmallSizeLimit == 500.0, "the pictures' label is the size range limit");

// A cell with its grid line on the left and top edge.
void Cell(Canvas& canvas, const Rect& cell, std::uint32_t fill) {
  canvas.Fill(cell, fill);
  canvas.HorizontalLine(cell.x, cell.y, cell.width, chart::kGridLine);
  canvas.VerticalLine(cell.x, cell.y, cell.height, chart::kGridLine);
}

// `text` centred in the cell's interior (right of and below its grid lines);
// the font's descenders are left out of the vertical centring.
void CentredText(Canvas& canvas, const Rect& cell, std::wstring_view text, const Font& font,
                 std::uint32_t colour) {
  const int left = cell.x + 1 + (cell.width - 1 - TextWidth(font, text)) / 2;
  const int top = cell.y + 1 + (cell.height - 1 - font.height) / 2;
  canvas.Text(left, top, text, font, colour);
}

// Closes the grid on its right and bottom edge.
void Outline(Canvas& canvas, const Rect& grid) {
  canvas.HorizontalLine(grid.x, grid.y + grid.height, grid.width + 1, chart::kGridLine);
  canvas.VerticalLine(grid.x + grid.width, grid.y, grid.height + 1, chart::kGridLine);
}

// The cell is too small for the whole mark in one font: the symbol goes above
// the limit, which is written in the small digits.
void SizeRangeCorner(Canvas& canvas, const Rect& cell, bool above_500) {
  constexpr int kGap = 1;
  const int height = kTextFont.height + kGap + kSmallFont.height;
  const int top = cell.y + 1 + (cell.height - 1 - height) / 2;
  const auto centred = [&](std::wstring_view text, const Font& font) {
    return cell.x + 1 + (cell.width - 1 - TextWidth(font, text)) / 2;
  };
  const wchar_t* symbol = SizeRangeSymbol(above_500);
  canvas.Text(centred(symbol, kTextFont), top, symbol, kTextFont, chart::kHeadingText);
  canvas.Text(centred(kSizeRangeLimit, kSmallFont), top + kTextFont.height + kGap, kSizeRangeLimit,
              kSmallFont, chart::kHeadingText);
}

Rect ZoneCell(int column, int row) {
  return {column * kZoneCell, row * kZoneCell, kZoneCell, kZoneCell};
}

// Columns of deviation letters, rows of grades. The grid fills the picture,
// so its closing lines fall on the last pixel column and row.
platform::Image DrawZoneChart(bool hole, bool above_500) {
  Canvas canvas(chart::kZoneChartWidth, chart::kZoneChartHeight, chart::kBackground);
  Cell(canvas, ZoneCell(0, 0), chart::kHeadingFill);
  SizeRangeCorner(canvas, ZoneCell(0, 0), above_500);
  for (int grade = chart::kZoneFirstGrade; grade <= chart::kZoneLastGrade; ++grade) {
    Cell(canvas, ZoneCell(0, grade), chart::kHeadingFill);
    CentredText(canvas, ZoneCell(0, grade), std::to_wstring(grade), kTextFont, chart::kHeadingText);
  }
  for (int column = 1; column <= chart::kZoneColumnCount; ++column) {
    const chart::ZoneColumn& zone = chart::ZoneColumnAt(column);
    Cell(canvas, ZoneCell(column, 0), chart::kHeadingFill);
    CentredText(canvas, ZoneCell(column, 0), chart::ZoneLetters(zone, hole), kTextFont,
                chart::kHeadingText);
    const chart::GradeRange offered = chart::OfferedGrades(zone, hole, above_500);
    for (int grade = chart::kZoneFirstGrade; grade <= chart::kZoneLastGrade; ++grade) {
      Cell(canvas, ZoneCell(column, grade),
           offered.Contains(grade) ? chart::kOfferedFill : chart::kNotOfferedFill);
    }
  }
  Outline(canvas, {0, 0, chart::kZoneChartWidth - 1, chart::kZoneChartHeight - 1});
  return canvas.image();
}

// Column -1 and row -1 are the heading band left of and above the grid.
Rect FitCell(int column, int row) {
  return {kFitOriginX + column * kFitCellWidth, kFitOriginY + row * kFitCellHeight, kFitCellWidth,
          kFitCellHeight};
}

// The zone written in an offered cell, and the heading of a row: the hole-basis
// chart pairs "H" grades with shaft zones, the shaft-basis chart "h" grades
// with hole zones.
std::wstring CellZone(bool hole_basis, const chart::FitColumn& column, int row) {
  const chart::FitRow& grades = chart::kFitRows[row];
  return column.letters + std::to_wstring(hole_basis ? grades.shaft_grade : grades.hole_grade);
}

std::wstring RowHeading(bool hole_basis, int row) {
  const chart::FitRow& grades = chart::kFitRows[row];
  return hole_basis ? chart::kBasicHoleLetters + std::to_wstring(grades.hole_grade)
                    : chart::kBasicShaftLetters + std::to_wstring(grades.shaft_grade);
}

platform::Image DrawFitChart(int tab, bool above_500) {
  const bool hole_basis = tab == chart::kHoleBasisTab;
  const auto columns = chart::FitColumns(tab);
  const int column_count = static_cast<int>(columns.size());
  Canvas canvas(chart::kFitChartWidth, chart::kFitChartHeight, chart::kBackground);
  const Rect corner = FitCell(-1, -1);
  canvas.Text(corner.x, corner.y - 2 * kTextFont.height,
              std::wstring(SizeRangeSymbol(above_500)) + kSizeRangeLimit + L" mm", kTextFont,
              chart::kHeadingText);
  Cell(canvas, corner, chart::kHeadingFill);
  for (int row = 0; row < chart::kFitRowCount; ++row) {
    Cell(canvas, FitCell(-1, row), chart::kHeadingFill);
    CentredText(canvas, FitCell(-1, row), RowHeading(hole_basis, row), kTextFont,
                chart::kHeadingText);
  }
  for (int index = 0; index < column_count; ++index) {
    const chart::FitColumn& column = columns[static_cast<std::size_t>(index)];
    Cell(canvas, FitCell(index, -1), chart::kHeadingFill);
    CentredText(canvas, FitCell(index, -1), column.letters, kTextFont, chart::kHeadingText);
    for (int row = 0; row < chart::kFitRowCount; ++row) {
      const Rect cell = FitCell(index, row);
      if (!column.Offers(row)) {
        Cell(canvas, cell, chart::kNotOfferedFill);
        continue;
      }
      Cell(canvas, cell, chart::kOfferedFill);
      const std::wstring zone = CellZone(hole_basis, column, row);
      canvas.Text(cell.x + 1 + (cell.width - 1 - TextWidth(kTextFont, zone)) / 2,
                  cell.y + chart::kFitLabelTop, zone, kTextFont, chart::kCellText);
    }
  }
  Outline(canvas, {corner.x, corner.y, (column_count + 1) * kFitCellWidth,
                   (chart::kFitRowCount + 1) * kFitCellHeight});
  return canvas.image();
}

}  // namespace

platform::Image DrawChart(const chart::ChartPicture& picture) {
  if (chart::IsZoneTab(picture.tab)) {
    return DrawZoneChart(picture.tab == chart::kHoleZoneTab, picture.above_500);
  }
  return DrawFitChart(picture.tab, picture.above_500);
}

}  // namespace chartgen
