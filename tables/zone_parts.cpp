#include "tables/zone_parts.h"

#include <optional>

#include "domain/iso_designation.h"
#include "querytol/status.h"
#include "tables/millimetres.h"

namespace querytol {

Status LookUpZone(const Tables& tables, const std::string& text, double size, ZonePart* part,
                  std::string* message) {
  const StrictLimits limits = tables.StrictQuery(text, size);
  const std::optional<long long> upper = ToNanometres(limits.upper);
  const std::optional<long long> lower = ToNanometres(limits.lower);
  if (limits.status != kAnswered) {
    *message = limits.message;
    return limits.status;
  }
  if (!upper || !lower) {
    *message = "the limit table gives no usable value for " + text;
    return kTableUnusable;
  }
  *part = {text, *upper, *lower};
  return kAnswered;
}

ZoneParts LookUpParts(const Tables& tables, std::string_view designation, double size) {
  ZoneParts result;
  const StrictLimits whole = tables.StrictQuery(designation, size);
  result.status = whole.status;
  result.message = whole.message;
  result.designation = whole.designation;
  if (whole.status != kAnswered) return result;
  const iso::ParseResult read = iso::Parse(designation);
  const std::optional<long long> size_nanometres = ToNanometres(size);
  if (!read.designation || !size_nanometres) {  // the look-up read it: never
    result.status = kBadDesignation;
    result.message = "'" + std::string(designation) + "' is not ISO 286 notation";
    return result;
  }
  result.size = *size_nanometres;
  std::vector<iso::Zone> zones{read.designation->zone};
  if (read.designation->shaft) zones.push_back(*read.designation->shaft);
  for (const iso::Zone& zone : zones) {
    ZonePart part;
    result.status = LookUpZone(tables, zone.Text(), size, &part, &result.message);
    if (result.status != kAnswered) {
      result.parts.clear();
      return result;
    }
    result.parts.push_back(part);
  }
  return result;
}

}  // namespace querytol
