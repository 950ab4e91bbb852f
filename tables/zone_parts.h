// A designation's zones, each with its deviations in nanometres, as the
// strict look-up answers them: what drawing text and diagrams are made of.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "querytol/tables.h"

namespace querytol {

struct ZonePart {
  std::string text;  // "H7", "g6"
  long long upper = 0;
  long long lower = 0;
};

struct ZoneParts {
  Status status = kAnswered;  // as Tables::StrictQuery for the whole designation
  std::string message;
  std::string designation;      // as read
  long long size = 0;           // nm
  std::vector<ZonePart> parts;  // a zone, or a fit's hole then shaft
};

// One zone at `size` mm: its status, and its deviations when that is 0.
Status LookUpZone(const Tables& tables, const std::string& text, double size, ZonePart* part,
                  std::string* message);

// The whole designation first, so that a refusal names it as given; then
// each of its zones.
ZoneParts LookUpParts(const Tables& tables, std::string_view designation, double size);

}  // namespace querytol
