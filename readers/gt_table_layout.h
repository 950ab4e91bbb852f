// The layout of the geometric tolerance table file, described once: the
// per-call reader, the loader of the in-memory tables, the checks of querytol
// verify and the generator (tools/gtgen) all follow this description, and
// docs/table_formats.md writes it out for people.
//
// The file is binary and little-endian: four int32 byte offsets, one per
// category, then the records of each category, one after another in ascending
// order of their size bound. A record is the bound in mm followed by the
// tolerance values in µm of the category's grades, each a float64. The file
// does not say how many records a category has: its records end where the
// nearest category that starts beyond them begins, or at the end of the file.
#pragma once

namespace querytol {

inline constexpr int kGeometricCategoryCount = 4;
inline constexpr int kGeometricHeaderBytes = 4 * kGeometricCategoryCount;
inline constexpr int kMaxRecordElements = 14;

struct GeometricLayout {
  int values;         // tolerance values per record, after the bound
  int first_grade;    // grade of the first value
  double last_bound;  // the last record's bound is at least this, in mm
};

// The characteristics whose values each category holds, as messages name them.
inline constexpr const char* kCategoryCharacteristics[kGeometricCategoryCount] = {
    "straightness, flatness",
    "roundness, cylindricity",
    "parallelism, perpendicularity, angularity",
    "coaxiality, symmetry, circular runout, total runout",
};

inline constexpr GeometricLayout kGeometricLayouts[kGeometricCategoryCount] = {
    {12, 1, 10000.0},  // straightness, flatness
    {13, 0, 500.0},    // roundness, cylindricity
    {12, 1, 10000.0},  // parallelism, perpendicularity, angularity
    {12, 1, 10000.0},  // coaxiality, symmetry, circular and total runout
};

// Bytes of one record of `category`.
constexpr int RecordBytes(int category) { return 8 * (1 + kGeometricLayouts[category].values); }

}  // namespace querytol
