// ISO 286 designations read strictly: what an engineer writes on a drawing
// ("h7", "JS6", "ZC9", "H01", "H7/g6") and nothing else.
//
//   designation = zone | fit
//   zone        = letters grade
//   letters     = one of the 28 fundamental deviations of ISO 286-1, written in
//                 lower case for a shaft (a ... zc, js) and in capitals for a
//                 hole (A ... ZC, JS); mixed case (jS, Js, Za) is no zone
//   grade       = "01" | "0" | "1" ... "18"   (no sign, no other leading zero)
//   fit         = hole zone "/" shaft zone      (capitals first: H7/g6)
//
// Blanks before and after the designation are ignored; anything else (a blank
// inside, a second zone without "/", text after the grade, a shaft before the
// hole) is refused with where and why. The exported host functions keep their
// own, lenient reading (designation.h); this grammar is for the surfaces an
// engineer types into: the command line, the in-memory tables, Python.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace querytol::iso {

// The fundamental deviations of ISO 286-1 in the order of its Tables 2 and 3,
// spelt as shafts; a hole's letters are the same in capitals.
inline constexpr std::array<std::string_view, 28> kFundamentalDeviations = {
    "a", "b", "c", "cd", "d", "e", "ef", "f", "fg", "g", "h", "js", "j",  "k",
    "m", "n", "p", "r",  "s", "t", "u",  "v", "x",  "y", "z", "za", "zb", "zc"};

// The grades of ISO 286-1 as written, in the order of their grade index
// from 1: "01" is index 1, "0" index 2, "n" index n + 2.
inline constexpr std::array<std::string_view, 20> kGrades = {
    "01", "0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",
    "9",  "10", "11", "12", "13", "14", "15", "16", "17", "18"};

enum class Side { kHole, kShaft };

// Every zone of `side` in ISO 286-1 order, the letters first, then the grades
// from grade index `finest` to `coarsest`: "H6", "H7" ... "js6"; with
// `only_letters` (spelt as a shaft's: "h") only the zones of those letters.
std::vector<std::string> ZoneTexts(Side side, int finest, int coarsest,
                                   std::string_view only_letters = {});

struct Zone {
  std::string letters;  // as written: "H", "js", "ZC"
  std::string grade;    // as written: "01", "0", "7" ... "18"
  int grade_index = 0;  // column of the standard-tolerance row: IT01 1, IT0 2, ITn n + 2
  Side side = Side::kShaft;

  std::string Text() const { return letters + grade; }
};

struct Designation {
  Zone zone;                  // the zone, or the hole of a fit
  std::optional<Zone> shaft;  // the shaft, for a fit

  bool IsFit() const { return shaft.has_value(); }
  std::string Text() const { return IsFit() ? zone.Text() + "/" + shaft->Text() : zone.Text(); }
};

struct ParseError {
  std::size_t position = 0;  // characters before the fault, counted in the text as given
  std::string message;       // one line: what is wrong and, where it can, how to write it
};

// Either a designation or the error.
struct ParseResult {
  std::optional<Designation> designation;
  ParseError error;  // meaningful only without a designation
};

// Reads UTF-8 text (a wide text converted by the caller).
ParseResult Parse(std::string_view text);

// A zone as Parse reads it, without copies: views into the text read.
struct ZoneView {
  std::string_view letters;
  std::string_view grade;
  int grade_index = 0;
  Side side = Side::kShaft;
};

// The refusal as one line for an engineer: the text as given, the character
// the error points at (counted from 1) and the reason:
//   'H7g6' at character 3: unexpected 'g6' after the grade; a fit is written H7/g6
std::string Describe(std::string_view text, const ParseError& error);

}  // namespace querytol::iso
