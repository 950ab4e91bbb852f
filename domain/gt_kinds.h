// Kind codes and grades of the two geometric tolerance queries.
//
// `tol` and `VelSpTolQuery` each map their kind code to a category of the
// geometric tolerance table file by a table of their own; the two tables
// differ. A code missing from a table is refused.
#pragma once

#include <span>

namespace querytol {

inline constexpr int kNoCategory = -1;
inline constexpr int kRoundnessCategory = 1;  // the one category with a grade 0

// The characteristics whose values the table of `category` (0 to 3) holds:
// "straightness, flatness"; empty for any other number.
const char* CategoryCharacteristics(int category);

// Category of a kind code of `tol`, or kNoCategory.
int CategoryOfTolType(int type);

// Category of a kind code of `VelSpTolQuery`, or kNoCategory.
int CategoryOfVelSpType(int type);

// A kind code of `VelSpTolQuery` with its category and the name every surface
// that takes characteristics by name reads and writes ("flatness").
struct VelSpKind {
  int code;
  int category;
  const char* name;
};

// Every kind code of `VelSpTolQuery`, in ascending order of the codes.
std::span<const VelSpKind> VelSpKinds();

// Grades 0 to 12. Grade 0 has a value in category 1 only; elsewhere it gives
// the empty text. Every other grade is refused.
inline constexpr int kHighestGeometricGrade = 12;
bool IsGeometricGrade(int grade);

// The size a VelSpTolQuery-style query reads for `category`: sizes above the
// bound every sound table reaches are read as that bound, compared in single
// precision; NaN stays NaN.
double LimitedSize(float size, int category);

// The single-precision size `VelSpTolQuery` takes, from a size in double:
// the nearest float, infinite beyond the float range (a plain conversion
// would be undefined there); NaN stays NaN.
float SinglePrecision(double size);

}  // namespace querytol
