// Explanations of strictly read designations: the answer of the strict
// evaluation, and for each zone the working the zone rules recorded on the
// way to it, written out in the terms of ISO 286-1.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "domain/designation_rules.h"
#include "domain/iso_designation.h"
#include "domain/zone_rules.h"
#include "querytol/explanation.h"

namespace querytol {

// Where a zone's working comes from: the zone rules over the rows of the
// size (SmallSizeWorking up to 500 mm, LargeSizeWorking above), with their
// status.
class WorkingSource {
 public:
  virtual int UpTo500(int gradeIndex, const wchar_t* letters, double size,
                      ZoneWorking* working) = 0;
  virtual int Above500(int gradeIndex, const wchar_t* letters, double size,
                       ZoneWorking* working) = 0;

 protected:
  ~WorkingSource() = default;
};

// One zone answered with `working`.
ZoneExplanation ExplainZone(const iso::Zone& zone, const ZoneWorking& working);

// `text` read strictly and answered over `zones` exactly as the strict
// evaluation answers it, with the working of each zone from `workings` (the
// same rules over the same table) on status 0. Should the two ever disagree,
// the answer is refused with -3 rather than explained by other numbers.
Explanation Explain(ZoneLookup& zones, WorkingSource& workings, std::string_view text, double size);

// The ISO usage notes of `text` at `size` (see usage_notes.h); none unless
// the strict evaluation answers it.
std::vector<std::string> NotesOf(ZoneLookup& zones, WorkingSource& workings, std::string_view text,
                                 double size);

}  // namespace querytol
