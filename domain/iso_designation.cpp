#include "domain/iso_designation.h"

#include <algorithm>
#include <utility>

#include "domain/zone_catalogue.h"

namespace querytol::iso {
namespace {

constexpr std::size_t kLongestPiece = 16;  // characters of a piece of the text a message shows
constexpr std::size_t kLongestText = 40;   // characters of the whole text a message shows

bool IsBlank(char ch) {
  return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\v' || ch == '\f';
}
bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }
bool IsLower(char ch) { return ch >= 'a' && ch <= 'z'; }
bool IsUpper(char ch) { return ch >= 'A' && ch <= 'Z'; }
bool IsLetter(char ch) { return IsLower(ch) || IsUpper(ch); }
char ToLower(char ch) { return IsUpper(ch) ? static_cast<char>(ch - 'A' + 'a') : ch; }
char ToUpper(char ch) { return IsLower(ch) ? static_cast<char>(ch - 'a' + 'A') : ch; }

std::string Lowered(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), ToLower);
  return out;
}
std::string Raised(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), ToUpper);
  return out;
}

// Which pairs of lower-case letters spell a fundamental deviation: the row is
// the first letter, the column 0 for a single letter, else 1 + the second.
constexpr auto kDeviationSpellings = [] {
  std::array<std::array<bool, 27>, 26> spelt{};
  for (const std::string_view letters : kFundamentalDeviations) {
    spelt[letters[0] - 'a'][letters.size() == 2 ? letters[1] - 'a' + 1 : 0] = true;
  }
  return spelt;
}();

// Whether `letters` (ASCII letters only), lowered, spell a fundamental deviation.
bool IsDeviation(std::string_view letters) {
  if (letters.empty() || letters.size() > 2) return false;
  const int first = ToLower(letters[0]) - 'a';
  const int second = letters.size() == 2 ? ToLower(letters[1]) - 'a' + 1 : 0;
  return kDeviationSpellings[first][second];
}

template <typename Test>
bool AllOf(std::string_view text, Test test) {
  return std::all_of(text.begin(), text.end(), test);
}

// The grade index of a grade as written (01 is 1, 0 is 2, n is n + 2), or 0
// for no grade of ISO 286-1 ("00", "07", "19").
int GradeIndexOf(std::string_view grade) {
  if (grade == "01") return kGradeIndexIT01;
  if (grade.empty() || grade.size() > 2 || (grade.size() == 2 && grade[0] == '0')) return 0;
  const int number = grade.size() == 1 ? grade[0] - '0' : (grade[0] - '0') * 10 + grade[1] - '0';
  return number <= 18 ? GradeIndex(number) : 0;
}

// Bytes that continue a UTF-8 sequence are no characters of their own.
bool StartsCharacter(char ch) { return (static_cast<unsigned char>(ch) & 0xC0) != 0x80; }

std::size_t CharactersBefore(std::string_view text, std::size_t byte) {
  return static_cast<std::size_t>(std::count_if(
      text.begin(), text.begin() + static_cast<std::ptrdiff_t>(byte), StartsCharacter));
}

// A piece of the input as a message shows it: quoted, shortened, control
// characters written out so that they cannot disturb a terminal or a log.
std::string Quote(std::string_view piece, std::size_t longest = kLongestPiece) {
  std::string out = "'";
  std::size_t characters = 0;
  for (std::size_t i = 0; i < piece.size(); ++i) {
    const unsigned char ch = static_cast<unsigned char>(piece[i]);
    if (StartsCharacter(piece[i]) && ++characters > longest) {
      out += "...";
      break;
    }
    if (ch < 0x20 || ch == 0x7F) {
      static constexpr char kHex[] = "0123456789ABCDEF";
      out += "\\x";
      out += kHex[ch >> 4];
      out += kHex[ch & 0xF];
    } else {
      out += piece[i];
    }
  }
  return out + "'";
}

const std::string kZoneList =
    "the ISO 286-1 zones are a, b, c, cd, d, e, ef, f, fg, g, h, js, j, k, m, n, p, r, s, t, u, "
    "v, x, y, z, za, zb, zc for shafts and the same in capitals for holes";

// Where and why a zone could not be read.
struct ZoneFault {
  std::size_t error_at = 0;  // byte of the fault
  std::string message;
};

bool Fault(ZoneFault* fault, std::size_t at, std::string message) {
  *fault = {at, std::move(message)};
  return false;
}

std::string GradeHint(std::string_view letters) {
  return "write a grade after the letters, e.g. " + std::string(letters) +
         "7 (grades 01, 0 and 1 to 18)";
}

// Reads a zone from byte `at` into `zone`; on success `*end` is the byte after
// its grade, else `fault` says where and why.
bool ReadZone(std::string_view body, std::size_t at, std::size_t* end, Zone* zone,
              ZoneFault* fault) {
  std::size_t pos = at;
  while (pos < body.size() && IsLetter(body[pos])) ++pos;
  const std::string_view letters = body.substr(at, pos - at);
  if (letters.empty()) {
    if (at < body.size() && IsDigit(body[at])) {
      return Fault(fault, at, "a zone starts with its letters, then the grade: h7, H7, js6");
    }
    return Fault(fault, at,
                 "unexpected " + Quote(body.substr(at)) +
                     ": a zone is written as letters and a grade (h7, H7, js6)");
  }
  const bool shaft = AllOf(letters, IsLower);
  const bool hole = AllOf(letters, IsUpper);
  if (!IsDeviation(letters))
    return Fault(fault, at, Quote(letters) + " is not a zone: " + kZoneList);
  if (!shaft && !hole) {
    return Fault(fault, at,
                 Quote(letters) + " is not a zone: write " + Lowered(letters) + " (shaft) or " +
                     Raised(letters) + " (hole)");
  }

  std::size_t digits_end = pos;
  while (digits_end < body.size() && IsDigit(body[digits_end])) ++digits_end;
  const std::string_view grade = body.substr(pos, digits_end - pos);
  if (grade.empty()) {
    if (pos == body.size())
      return Fault(fault, pos, Quote(letters) + " has no grade: " + GradeHint(letters));
    if (body[pos] == '+' || body[pos] == '-') {
      return Fault(fault, pos, "a grade has no sign: " + GradeHint(letters));
    }
    if (IsBlank(body[pos])) {
      return Fault(fault, pos,
                   "unexpected blank between the letters and the grade: " + GradeHint(letters));
    }
    return Fault(fault, pos,
                 "unexpected " + Quote(body.substr(pos)) + " after " + Quote(letters) + ": " +
                     GradeHint(letters));
  }
  const int grade_index = GradeIndexOf(grade);
  if (grade_index == 0) {
    std::string_view unpadded = grade;
    while (unpadded.size() > 1 && unpadded.front() == '0') unpadded.remove_prefix(1);
    const bool padded =
        unpadded != grade && std::find(kGrades.begin(), kGrades.end(), unpadded) != kGrades.end();
    return Fault(
        fault, pos,
        padded ? "the grade is written without leading zeros: " + std::string(letters) +
                     std::string(unpadded)
               : "there is no grade " + Quote(grade) + ": ISO 286-1 grades are 01, 0 and 1 to 18");
  }
  *end = digits_end;
  zone->letters = letters;
  zone->grade = grade;
  zone->grade_index = grade_index;
  zone->side = shaft ? Side::kShaft : Side::kHole;
  return true;
}

bool ParseBody(std::string_view body, Designation* designation, std::size_t* error_at,
               std::string* message);

// Whether `candidate` reads as a designation: then it is what the engineer meant.
std::optional<std::string> Suggestion(const std::string& candidate) {
  std::size_t at = 0;
  std::string ignored;
  Designation read;
  if (ParseBody(candidate, &read, &at, &ignored)) return read.Text();
  return std::nullopt;
}

std::string WithoutBlanks(std::string_view text, const char* instead) {
  std::string out;
  bool in_blank = false;
  for (const char ch : text) {
    if (IsBlank(ch)) {
      if (!in_blank) out += instead;
      in_blank = true;
    } else {
      out += ch;
      in_blank = false;
    }
  }
  return out;
}

// Why the text after a complete zone (`zone`, ending at byte `at`) is refused.
std::string AfterZone(std::string_view body, std::size_t at, const Zone& zone, bool in_fit) {
  const std::string_view rest = body.substr(at);
  if (IsBlank(rest.front())) {
    std::optional<std::string> meant = Suggestion(WithoutBlanks(body, ""));
    if (!meant && !in_fit) meant = Suggestion(WithoutBlanks(body, "/"));
    return "unexpected blank after " + Quote(zone.Text()) +
           (meant ? "; write " + *meant : "; a designation has no blanks inside");
  }
  if (rest.front() == '/') {
    return "unexpected " + Quote(rest) + ": a fit has one '/', between hole and shaft (H7/g6)";
  }
  std::string message = "unexpected " + Quote(rest) + " after the grade";
  if (!in_fit && IsLetter(rest.front())) {
    if (const std::optional<std::string> meant =
            Suggestion(std::string(body.substr(0, at)) + "/" + std::string(rest))) {
      return message + "; a fit is written " + *meant;
    }
  }
  return message;
}

std::string Swapped(const Zone& zone) {
  return (zone.side == Side::kHole ? Lowered(zone.letters) : Raised(zone.letters)) + zone.grade;
}

// Reads the whole body into `designation` (the shaft too, for a fit); false,
// with where and why, when it is no designation.
bool ParseBody(std::string_view body, Designation* designation, std::size_t* error_at,
               std::string* message) {
  const auto fail = [&](std::size_t at, std::string why) {
    *error_at = at;
    *message = std::move(why);
    return false;
  };
  std::size_t end = 0;
  ZoneFault fault;
  Zone& hole = designation->zone;
  if (!ReadZone(body, 0, &end, &hole, &fault)) return fail(fault.error_at, fault.message);
  designation->shaft.reset();
  if (end == body.size()) return true;
  if (body[end] != '/') return fail(end, AfterZone(body, end, hole, false));
  const std::size_t shaft_at = end + 1;
  if (shaft_at == body.size()) {
    return fail(shaft_at, "a fit needs a shaft zone after the '/' (H7/g6)");
  }
  if (IsBlank(body[shaft_at])) {
    const std::optional<std::string> meant = Suggestion(WithoutBlanks(body, ""));
    return fail(shaft_at, "unexpected blank after the '/'" +
                              (meant ? "; write " + *meant
                                     : std::string("; a designation has no blanks inside")));
  }
  Zone shaft;
  if (!ReadZone(body, shaft_at, &end, &shaft, &fault)) return fail(fault.error_at, fault.message);
  if (end != body.size()) return fail(end, AfterZone(body, end, shaft, true));
  if (hole.side == Side::kShaft && shaft.side == Side::kHole) {
    return fail(0, "a fit is written hole/shaft (capital letters first): " + shaft.Text() + "/" +
                       hole.Text());
  }
  if (hole.side == Side::kShaft) {
    return fail(0,
                "the hole of a fit is written in capitals: " + Swapped(hole) + "/" + shaft.Text());
  }
  if (shaft.side == Side::kHole) {
    return fail(shaft_at, "the shaft of a fit is written in lower case: " + hole.Text() + "/" +
                              Swapped(shaft));
  }
  designation->shaft = std::move(shaft);
  return true;
}

}  // namespace

ParseResult Parse(std::string_view text) {
  std::size_t first = 0;
  while (first < text.size() && IsBlank(text[first])) ++first;
  std::size_t last = text.size();
  while (last > first && IsBlank(text[last - 1])) --last;
  const std::string_view body = text.substr(first, last - first);

  ParseResult result;
  if (body.empty()) {
    result.error = {0, "no designation: write a zone such as H7 or g6, or a fit such as H7/g6"};
    return result;
  }
  std::size_t error_at = 0;
  if (!ParseBody(body, &result.designation.emplace(), &error_at, &result.error.message)) {
    result.designation.reset();
    result.error.position = CharactersBefore(text, first + error_at);
  }
  return result;
}

std::string Describe(std::string_view text, const ParseError& error) {
  std::size_t first = 0;
  while (first < text.size() && IsBlank(text[first])) ++first;
  if (first == text.size()) return error.message;  // nothing to point at
  return Quote(text, kLongestText) + " at character " + std::to_string(error.position + 1) + ": " +
         error.message;
}

std::vector<std::string> ZoneTexts(Side side, int finest, int coarsest,
                                   std::string_view only_letters) {
  std::vector<std::string> texts;
  for (const std::string_view letters : kFundamentalDeviations) {
    if (!only_letters.empty() && letters != only_letters) continue;
    const std::string spelt = side == Side::kHole ? Raised(letters) : std::string(letters);
    for (int index = std::max(finest, 1); index <= coarsest && index <= 20; ++index) {
      texts.push_back(spelt + std::string(kGrades[index - 1]));
    }
  }
  return texts;
}

}  // namespace querytol::iso
