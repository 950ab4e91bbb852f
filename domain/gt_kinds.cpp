#include "domain/gt_kinds.h"

#include <limits>

#include "readers/gt_table.h"

namespace querytol {
namespace {

struct KindCode {
  int code;
  int category;
};

// The accepted codes of `tol` and their categories; every other code is
// refused.
constexpr KindCode kTolKinds[] = {{0, 0}, {1, 0}, {2, 1},  {3, 1},  {6, 2}, {7, 2},
                                  {8, 2}, {9, 3}, {10, 3}, {12, 3}, {13, 3}};

// The accepted codes of VelSpTolQuery, their categories and the names of their
// characteristics; every other code is refused.
constexpr VelSpKind kVelSpKinds[] = {
    {1, 0, "straightness"},     {2, 0, "flatness"},      {3, 1, "roundness"},
    {4, 1, "cylindricity"},     {7, 2, "parallelism"},   {8, 2, "perpendicularity"},
    {9, 2, "angularity"},       {11, 3, "coaxiality"},   {13, 3, "symmetry"},
    {14, 3, "circular-runout"}, {15, 3, "total-runout"},
};

}  // namespace

const char* CategoryCharacteristics(int category) {
  return category >= 0 && category < kGeometricCategoryCount ? kCategoryCharacteristics[category]
                                                             : "";
}

int CategoryOfTolType(int type) {
  for (const KindCode& kind : kTolKinds) {
    if (kind.code == type) return kind.category;
  }
  return kNoCategory;
}

int CategoryOfVelSpType(int type) {
  for (const VelSpKind& kind : kVelSpKinds) {
    if (kind.code == type) return kind.category;
  }
  return kNoCategory;
}

std::span<const VelSpKind> VelSpKinds() { return kVelSpKinds; }

float SinglePrecision(double size) {
  constexpr double kLargest = std::numeric_limits<float>::max();
  if (size > kLargest) return std::numeric_limits<float>::infinity();
  if (size < -kLargest) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(size);
}

bool IsGeometricGrade(int grade) { return grade >= 0 && grade <= kHighestGeometricGrade; }

double LimitedSize(float size, int category) {
  const float largest = static_cast<float>(kGeometricLayouts[category].last_bound);
  return static_cast<double>(size > largest ? largest : size);
}

}  // namespace querytol
