// The type of a fit from its two clearances, and the type's name: one rule
// for the explanations, the fit selection, the diagrams, querytol and Python.
#pragma once

namespace querytol {

// ISO 286-1: a clearance fit never interferes, an interference fit never
// clears; a transition fit may do either. In the order of querytol::FitType.
enum class FitKind { kClearance, kTransition, kInterference };

// From the maximum and the minimum clearance (mm, negative: interference).
constexpr FitKind FitKindOf(double max_clearance, double min_clearance) {
  if (min_clearance >= 0.0) return FitKind::kClearance;
  if (max_clearance <= 0.0) return FitKind::kInterference;
  return FitKind::kTransition;
}

// "clearance", "transition", "interference".
constexpr const char* FitKindName(FitKind kind) {
  switch (kind) {
    case FitKind::kClearance:
      return "clearance";
    case FitKind::kTransition:
      return "transition";
    case FitKind::kInterference:
      return "interference";
  }
  return "clearance";
}

}  // namespace querytol
