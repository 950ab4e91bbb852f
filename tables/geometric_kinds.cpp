// The names of the geometric characteristics and the single-precision size,
// for every surface that asks the geometric queries.
#include <cstddef>
#include <limits>
#include <string_view>
#include <vector>

#include "querytol/tables.h"

namespace querytol {
namespace {

bool SameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char ch) {
      return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch + 32) : ch;
    };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The names with their lengths, compared without measuring them again.
struct NamedKind {
  std::string_view name;
  int code;
};
constexpr NamedKind kKinds[] = {
    {"straightness", 1}, {"flatness", 2},         {"roundness", 3},     {"cylindricity", 4},
    {"parallelism", 7},  {"perpendicularity", 8}, {"angularity", 9},    {"coaxiality", 11},
    {"symmetry", 13},    {"circular-runout", 14}, {"total-runout", 15},
};

}  // namespace

const std::vector<GeometricKind>& GeometricKinds() {
  static const std::vector<GeometricKind> kinds = [] {
    std::vector<GeometricKind> named;
    for (const NamedKind& kind : kKinds) named.push_back({kind.name.data(), kind.code});
    return named;
  }();
  return kinds;
}

int GeometricKindCode(std::string_view name) {
  for (const NamedKind& kind : kKinds) {
    if (name == kind.name) return kind.code;  // as the names are written, nearly always
  }
  for (const NamedKind& kind : kKinds) {
    if (SameNoCase(name, kind.name)) return kind.code;
  }
  return 0;
}

const char* GeometricKindName(int code) {
  for (const NamedKind& kind : kKinds) {
    if (kind.code == code) return kind.name.data();  // a literal: NUL-terminated
  }
  return nullptr;
}

float SinglePrecisionSize(double size) {
  constexpr double kLargest = std::numeric_limits<float>::max();
  if (size > kLargest) return std::numeric_limits<float>::infinity();
  if (size < -kLargest) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(size);
}

}  // namespace querytol
