// Strictly read designations answered: the limit deviations of a zone or the
// clearances of a fit, or a refusal that says why.
//
// The numbers come from the same rules as the host's queries (a ZoneLookup
// over the limit table). What differs is what is answered: every zone the
// grammar accepts (cd, ef, fg, za, zb, zc and IT01, IT0 included), and nothing
// where ISO 286-1 defines no zone: every gap of the zone catalogue
// (domain/zone_catalogue.h), those the rules apply and those the host's
// queries do not see (IT01 and IT0 above 500 mm, j and J at other grades, ef
// above 500 mm, which the large-size query reads as e).
//
// Values are held in whole nanometres between the table and the result (the
// tables' finest values are tenths of a micrometre, halved for js) and turned
// into mm once, so that a fit's clearance is the decimal the table gives:
// H7/s6 at 30 mm is -0.014, not -0.014000000000000002.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "domain/designation_rules.h"
#include "domain/iso_designation.h"
#include "querytol/status.h"

namespace querytol::iso {

struct Answer {
  Status status = kAnswered;
  double first = 0.0;   // mm: a zone's upper deviation, a fit's maximum clearance
  double second = 0.0;  // mm: a zone's lower deviation, a fit's minimum clearance
  std::string message;  // on a refusal: one line naming the designation and the reason
  std::optional<Designation> designation;  // what was answered; none when the grammar refused
};

// Why ISO 286-1 defines no `zone` at `size` mm (empty when it does). The size
// is one the limit queries take: above 0 and at most 3150 mm.
std::string UndefinedReason(const Zone& zone, double size);

// A parsed designation at `size` mm. Both values are 0 unless status is 0.
Answer Evaluate(ZoneLookup& zones, const Designation& designation, double size);

// The text read by the grammar, then evaluated; a text the grammar refuses
// answers -1 with the grammar's message and the character it points at.
Answer Evaluate(ZoneLookup& zones, std::string_view text, double size);

// A zone's deviations in whole nanometres where Evaluate answers it with
// status 0, alone or as a part of a fit: its values are Millimetres of them
// (or of a fit's differences). Not answered: Evaluate refuses it, and says why.
struct ZoneNanometres {
  bool answered = false;
  long long upper = 0;
  long long lower = 0;
};

// A zone (a view into the text that names it) at each of `count` sizes (mm),
// into `answers[0]` to `answers[count - 1]`.
void EvaluateZone(ZoneLookup& zones, const ZoneView& zone, const double* sizes, std::size_t count,
                  ZoneNanometres* answers);

// Whole nanometres in mm, as Evaluate turns them into its values.
inline double Millimetres(long long nanometres) { return static_cast<double>(nanometres) / 1e6; }

}  // namespace querytol::iso
