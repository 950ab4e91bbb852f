// The working behind an answer: which table rows and cells the rules read,
// which rule of ISO 286-1 they applied and the arithmetic that gives the
// values, as Tables::Explain and Tables::ExplainGeometric return it.
//
// The explanation is the answer's own computation, recorded by the rule
// functions that give the answer, so the two cannot disagree: every value in
// it is the one StrictQuery (or StrictGeometric) answers. Equations are one
// line each, "NAME = SYMBOLS = NUMBERS = VALUE µm", and their numbers are
// exact decimals of the table's values: they add up as printed.
//
// Text is UTF-8 (µm, Δ, ±).
#pragma once

#include <string>
#include <vector>

#include "querytol/status.h"

namespace querytol {

// A size step of a table: the sizes above `over` up to and including `up_to`,
// in mm (`over` is 0 for the first step).
struct SizeStep {
  double over = 0.0;
  double up_to = 0.0;
};

// How one zone's limit deviations follow from the limit-and-fit table.
// Values in µm, as the table holds them.
struct ZoneExplanation {
  std::string zone;           // "H7"
  std::string letters;        // its fundamental deviation's letters: "H", "js", "ZC"
  std::string side;           // "hole" or "shaft"
  std::string size_range;     // the table of fundamental deviations read: "up to 500 mm" or
                              // "above 500 mm"
  SizeStep tolerance_step;    // the row of standard tolerances read
  SizeStep deviation_step;    // the row of fundamental deviations read
  std::string grade;          // "IT7"
  double tolerance_um = 0.0;  // the standard tolerance of the grade in that step

  // The fundamental deviation: the deviation nearest the zero line, which the
  // letters fix. None for js and JS, whose zone lies symmetrically about it.
  bool has_fundamental = false;
  std::string fixes;            // "es", "EI", "ei" or "ES" (empty for js, JS)
  double fundamental_um = 0.0;  // its value
  std::string column;           // the column of the row it comes from ("G", "j7", "K"), empty
                                // when the rule sets the value without one (M6 over 250 up
                                // to 315 mm, K and N at IT9 and coarser, H and K above
                                // 500 mm ...)
  double column_um = 0.0;       // that cell, in the hole sense the table holds (a shaft's
                                // deviation is its negation)
  std::string delta_grades;     // the grades the letters add Δ for ("IT3 to IT8"); empty when
                                // they never do (shafts, A to J, every zone above 500 mm)
  bool delta_added = false;     // Δ of the zone's grade was added to the column
  double delta_um = 0.0;        // that Δ (0 when none was added)

  // The arithmetic, one equation a line: the fundamental deviation, then the
  // other deviation ("ES = EI + IT7 = 0 + 21 = +21 µm"); for js and JS the two
  // halves of the standard tolerance.
  std::vector<std::string> working;
  // The rules of ISO 286-1 beyond the general one that gave a value here (js
  // rounding, M6 over 250 up to 315 mm, N and K at IT9 and coarser, j8, the
  // table above 500 mm ...), one sentence each.
  std::vector<std::string> special_rules;
  double upper_um = 0.0;  // es or ES
  double lower_um = 0.0;  // ei or EI
};

// A designation's answer and its working. `status`, `designation`, `upper`,
// `lower` and `message` are those of Tables::StrictQuery for the same
// question; the rest is filled on status 0 only.
struct Explanation {
  Status status = kAnswered;
  std::string kind;  // "zone" or "fit"; empty when the text is no designation
  std::string designation;
  double size = 0.0;     // mm, as asked
  double upper = 0.0;    // mm: a zone's upper deviation, a fit's maximum clearance
  double lower = 0.0;    // mm: a zone's lower deviation, a fit's minimum clearance
  std::string message;   // on a refusal, one line naming the designation and the reason
  std::string fit_type;  // a fit's: "clearance", "transition" or "interference"
  std::vector<ZoneExplanation> zones;  // the zone, or the hole and then the shaft of a fit
  // A fit's maximum and minimum clearance, one equation each:
  // "maximum clearance = ES - ei = +21 - (-20) = +41 µm".
  std::vector<std::string> clearances;
  // ISO usage notes: where ISO 286-1 says not to use, or to round, what was
  // answered. One line each; they change no value.
  std::vector<std::string> notes;
};

// How a geometric tolerance value follows from its table.
struct GeometricExplanation {
  Status status = kAnswered;  // as Tables::StrictGeometric
  std::string message;        // on a refusal, one line
  int type = 0;               // the kind code asked
  int grade = 0;
  double size = 0.0;            // mm, as asked
  int category = 0;             // the table of the file (0 to 3) the kind code selects
  std::string characteristics;  // that table's characteristics: "straightness, flatness"
  double size_read = 0.0;       // mm: the size the table is read at (the size asked, limited
                                // to the table's largest bound)
  SizeStep step;                // the record of the table that holds the size read
  int column = 0;               // the element of the record that holds the grade (1 onward)
  double value_um = 0.0;
  std::string text;                  // the value in mm, as the query writes it ("0.012")
  std::vector<std::string> working;  // how the record and the value were chosen, one line each
};

}  // namespace querytol
