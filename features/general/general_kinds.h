// The kinds of general tolerance as data: each kind's name, the table it is
// read from and how its value is written on a drawing.
#pragma once

#include <array>
#include <string_view>

#include "features/general/general_layout.h"
#include "querytol/general.h"

namespace querytol::general {

enum class ValueForm {
  kPlusMinusMillimetres,  // "±0.3 mm"
  kPlusMinusAngle,        // "±0°30'": the table holds arcminutes
  kMillimetres,           // "0.2 mm"
};

struct KindInfo {
  GeneralKind kind;
  std::string_view name;
  TableId table;  // the ISO 2768 table
  ValueForm form;
  std::string_view size_meaning;  // what the size is, for messages
};

inline constexpr std::array<KindInfo, 8> kKinds = {{
    {GeneralKind::kLinear, "linear", TableId::kLinear, ValueForm::kPlusMinusMillimetres,
     "nominal size"},
    {GeneralKind::kBrokenEdge, "broken-edge", TableId::kBrokenEdge,
     ValueForm::kPlusMinusMillimetres, "nominal size"},
    {GeneralKind::kAngular, "angular", TableId::kAngular, ValueForm::kPlusMinusAngle,
     "length of the shorter side"},
    {GeneralKind::kStraightness, "straightness", TableId::kStraightnessFlatness,
     ValueForm::kMillimetres, "nominal length"},
    {GeneralKind::kFlatness, "flatness", TableId::kStraightnessFlatness, ValueForm::kMillimetres,
     "nominal length"},
    {GeneralKind::kPerpendicularity, "perpendicularity", TableId::kPerpendicularity,
     ValueForm::kMillimetres, "length of the shorter side"},
    {GeneralKind::kSymmetry, "symmetry", TableId::kSymmetry, ValueForm::kMillimetres,
     "nominal length"},
    {GeneralKind::kCircularRunout, "circular-runout", TableId::kCircularRunout,
     ValueForm::kMillimetres, "size"},
}};

constexpr const KindInfo& InfoOf(GeneralKind kind) { return kKinds[static_cast<int>(kind)]; }

// Whether a kind belongs to ISO 2768-1 (classes f, m, c, v) rather than
// ISO 2768-2 (classes H, K, L).
constexpr bool IsLinearKind(GeneralKind kind) {
  return LayoutOf(InfoOf(kind).table).classes == kLinearClasses;
}

}  // namespace querytol::general
