#include "dialog/chart_marks.h"

#include "domain/zone_catalogue.h"
#include "domain/zone_rules.h"

namespace chart {
namespace {

// The hit test's own limit: on zone charts the grades of the column for the
// size range (none above 3150 mm); fit charts offer their cells at every size.
bool HitTestOffers(const ChartPicture& picture, const ChartCell& cell, double size) {
  if (!IsZoneTab(picture.tab)) return true;
  if (!(size <= kLargeSizeLimit)) return false;
  return OfferedGrades(ZoneColumnAt(cell.column), picture.tab == kHoleZoneTab,
                       !(size <= kSmallSizeLimit))
      .Contains(cell.row);
}

}  // namespace

bool CellAnswerable(const ChartPicture& picture, const ChartCell& cell, double size) {
  if (!HitTestOffers(picture, cell, size)) return false;
  // A fit is computed for sizes above 0 only.
  if (IsFitTab(picture.tab) && !(size > 0.0)) return false;
  for (const CellZone& zone : cell.zones) {
    if (querytol::ZoneLimitAt(querytol::GradeIndex(zone.grade), zone.letters.c_str(), size).kind !=
        querytol::ZoneLimitKind::kNone) {
      return false;
    }
  }
  return true;
}

std::vector<ui::PictureMark> ChartMarks(const ChartPicture& picture, double size,
                                        const std::wstring& selected) {
  std::vector<ui::PictureMark> marks;
  const ChartCell* frame = nullptr;
  const std::vector<ChartCell> cells = OfferedCells(picture);
  for (const ChartCell& cell : cells) {
    if (!CellAnswerable(picture, cell, size)) marks.push_back({ui::MarkKind::kDim, cell.rect});
    if (!selected.empty() && cell.designation == selected) frame = &cell;
  }
  if (frame != nullptr) marks.push_back({ui::MarkKind::kFrame, frame->rect});
  return marks;
}

}  // namespace chart
