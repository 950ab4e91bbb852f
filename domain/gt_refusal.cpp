#include "domain/gt_refusal.h"

#include "domain/status.h"

namespace querytol {
namespace {

constexpr int kHighestGrade = 12;  // grades 1 to 12, and 0 for roundness and cylindricity

}  // namespace

GeometricRefusal GeometricRefusalOf(int status, bool empty_text, int type, int grade, double size) {
  switch (status) {
    case kStatusOk:
      if (!empty_text) return {};
      if (!(size > 0.0)) return {kStatusNotDefined, "the size must be above 0"};
      return {kStatusRefused, "grade 0 exists only for roundness and cylindricity"};
    case kStatusRefused:
      if (grade < 0 || grade > kHighestGrade) {
        return {status, "grade " + std::to_string(grade) +
                            " was refused: grades go from 1 to 12, and from 0 for roundness and "
                            "cylindricity"};
      }
      return {status, "kind code " + std::to_string(type) +
                          " was refused: the codes are 1-4, 7-9, 11 and 13-15"};
    case kStatusNotDefined:
      return {status, "no value at this size: it lies beyond the table"};
    case kStatusTableUnusable:
      return {status, "the geometric tolerance table cannot be used"};
    default:
      return {status, "unexpected status " + std::to_string(status)};
  }
}

}  // namespace querytol
