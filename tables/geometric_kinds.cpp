// The names of the geometric characteristics and the single-precision size,
// for every surface that asks the geometric queries: the service's, through
// the tables' interface.
#include <cstddef>
#include <string_view>
#include <vector>

#include "domain/gt_kinds.h"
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

}  // namespace

const std::vector<GeometricKind>& GeometricKinds() {
  static const std::vector<GeometricKind> kinds = [] {
    std::vector<GeometricKind> named;
    for (const VelSpKind& kind : VelSpKinds()) named.push_back({kind.name, kind.code});
    return named;
  }();
  return kinds;
}

int GeometricKindCode(std::string_view name) {
  // The names with their lengths, measured once rather than on every row.
  struct NamedKind {
    std::string_view name;
    int code;
  };
  static const std::vector<NamedKind> kinds = [] {
    std::vector<NamedKind> named;
    for (const VelSpKind& kind : VelSpKinds()) named.push_back({kind.name, kind.code});
    return named;
  }();
  for (const NamedKind& kind : kinds) {
    if (name == kind.name) return kind.code;  // as the names are written, nearly always
  }
  for (const NamedKind& kind : kinds) {
    if (SameNoCase(name, kind.name)) return kind.code;
  }
  return 0;
}

const char* GeometricKindName(int code) {
  for (const GeometricKind& kind : GeometricKinds()) {
    if (kind.code == code) return kind.name;
  }
  return nullptr;
}

float SinglePrecisionSize(double size) { return SinglePrecision(size); }

}  // namespace querytol
