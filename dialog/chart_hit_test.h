// From a point on a chart picture to the cell under it, without the dialog:
// a zone chart's zone, or a fit chart's fit with the grades and letters the
// fit query takes. The dialog's HitTestChart asks these and shows the result.
#pragma once

#include <optional>
#include <string>

#include "dialog/dlg_interaction.h"

namespace chart_hit {

// A zone chart at `size`: true with the zone of the offered cell under the
// point. False off the grid, above 3150 mm, or on a column whose grade is
// not offered there (the column's letters are then copied into `zone`).
bool HitZoneChart(bool holes, int x, int y, double size, TolZoneCode& zone);

// The fit of a fit chart's cell, as the fit query takes it.
struct FitHit {
  std::wstring code;  // "H7/g6"
  int hole_grade;
  int shaft_grade;
  std::wstring hole_letters;
  std::wstring shaft_letters;
};

// A fit chart (hole-basis or shaft-basis): the fit of the offered cell under
// the point, or none.
std::optional<FitHit> HitFitChart(bool hole_basis, int x, int y);

}  // namespace chart_hit
