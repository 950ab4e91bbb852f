// The strict ISO 286 grammar: what it accepts, with which parts, and where and
// why it refuses the rest.
#include "domain/iso_designation.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using querytol::iso::Parse;
using querytol::iso::ParseResult;
using querytol::iso::Side;

struct Accepted {
  std::string text;
  const char* read;  // the designation as it is then written
  const char* letters;
  int grade_index;
  Side side;
  const char* shaft_letters;  // nullptr for a zone
  int shaft_grade_index;
};

void PrintTo(const Accepted& c, std::ostream* os) { *os << "'" << c.text << "'"; }

class AcceptedDesignations : public testing::TestWithParam<Accepted> {};

TEST_P(AcceptedDesignations, GiveTheirParts) {
  const Accepted& c = GetParam();
  const ParseResult result = Parse(c.text);
  ASSERT_TRUE(result.designation) << result.error.message;
  const auto& designation = *result.designation;
  EXPECT_EQ(designation.Text(), c.read);
  EXPECT_EQ(designation.zone.letters, c.letters);
  EXPECT_EQ(designation.zone.grade_index, c.grade_index);
  EXPECT_EQ(designation.zone.side, c.side);
  ASSERT_EQ(designation.IsFit(), c.shaft_letters != nullptr);
  if (c.shaft_letters != nullptr) {
    EXPECT_EQ(designation.shaft->letters, c.shaft_letters);
    EXPECT_EQ(designation.shaft->grade_index, c.shaft_grade_index);
    EXPECT_EQ(designation.shaft->side, Side::kShaft);
  }
}

constexpr Side kHole = Side::kHole;
constexpr Side kShaft = Side::kShaft;

INSTANTIATE_TEST_SUITE_P(
    Iso286, AcceptedDesignations,
    testing::Values(Accepted{"h7", "h7", "h", 9, kShaft, nullptr, 0},
                    Accepted{"H7", "H7", "H", 9, kHole, nullptr, 0},
                    Accepted{"js6", "js6", "js", 8, kShaft, nullptr, 0},
                    Accepted{"JS6", "JS6", "JS", 8, kHole, nullptr, 0},
                    // IT01 and IT0 are grade indexes 1 and 2; IT18 is 20.
                    Accepted{"H01", "H01", "H", 1, kHole, nullptr, 0},
                    Accepted{"h01", "h01", "h", 1, kShaft, nullptr, 0},
                    Accepted{"h0", "h0", "h", 2, kShaft, nullptr, 0},
                    Accepted{"H1", "H1", "H", 3, kHole, nullptr, 0},
                    Accepted{"h18", "h18", "h", 20, kShaft, nullptr, 0},
                    // Every two-letter zone, both sides.
                    Accepted{"cd7", "cd7", "cd", 9, kShaft, nullptr, 0},
                    Accepted{"EF8", "EF8", "EF", 10, kHole, nullptr, 0},
                    Accepted{"fg6", "fg6", "fg", 8, kShaft, nullptr, 0},
                    Accepted{"ZA9", "ZA9", "ZA", 11, kHole, nullptr, 0},
                    Accepted{"zb10", "zb10", "zb", 12, kShaft, nullptr, 0},
                    Accepted{"zc9", "zc9", "zc", 11, kShaft, nullptr, 0},
                    Accepted{"CD7", "CD7", "CD", 9, kHole, nullptr, 0},
                    // Fits: hole first, in capitals.
                    Accepted{"H7/g6", "H7/g6", "H", 9, kHole, "g", 8},
                    Accepted{"ZA9/h9", "ZA9/h9", "ZA", 11, kHole, "h", 11},
                    Accepted{"H01/js0", "H01/js0", "H", 1, kHole, "js", 2},
                    Accepted{"JS10/h10", "JS10/h10", "JS", 12, kHole, "h", 12},
                    // Blanks before and after are ignored, the same on both sides.
                    Accepted{" H7", "H7", "H", 9, kHole, nullptr, 0},
                    Accepted{"h7 ", "h7", "h", 9, kShaft, nullptr, 0},
                    Accepted{"\tH7/g6 \r\n", "H7/g6", "H", 9, kHole, "g", 8}));

TEST(IsoGrammar, ReadsEveryFundamentalDeviationAtEveryGrade) {
  const char* const grades[] = {"01", "0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",
                                "9",  "10", "11", "12", "13", "14", "15", "16", "17", "18"};
  for (const std::string_view shaft : querytol::iso::kFundamentalDeviations) {
    std::string hole(shaft);
    for (char& ch : hole) ch = static_cast<char>(ch - 'a' + 'A');
    for (int index = 1; index <= 20; ++index) {
      for (const std::string& letters : {std::string(shaft), hole}) {
        const std::string text = letters + grades[index - 1];
        const ParseResult result = Parse(text);
        ASSERT_TRUE(result.designation) << text << ": " << result.error.message;
        EXPECT_EQ(result.designation->zone.grade_index, index) << text;
        EXPECT_EQ(result.designation->zone.side, letters == hole ? kHole : kShaft) << text;
      }
    }
  }
}

struct Refused {
  std::string text;
  std::size_t position;  // characters before the fault
  std::string message;   // the whole message
};

void PrintTo(const Refused& c, std::ostream* os) { *os << "'" << c.text << "'"; }

class RefusedDesignations : public testing::TestWithParam<Refused> {};

TEST_P(RefusedDesignations, SayWhereAndWhy) {
  const Refused& c = GetParam();
  const ParseResult result = Parse(c.text);
  ASSERT_FALSE(result.designation) << "read as " << result.designation->Text();
  EXPECT_EQ(result.error.message, c.message);
  EXPECT_EQ(result.error.position, c.position);
  EXPECT_EQ(result.error.message.find('\n'), std::string::npos);
}

const char kZones[] =
    "the ISO 286-1 zones are a, b, c, cd, d, e, ef, f, fg, g, h, js, j, k, m, n, p, r, s, t, u, "
    "v, x, y, z, za, zb, zc for shafts and the same in capitals for holes";

INSTANTIATE_TEST_SUITE_P(
    TextAfterTheGrade, RefusedDesignations,
    testing::Values(Refused{"H7g6", 2, "unexpected 'g6' after the grade; a fit is written H7/g6"},
                    Refused{"H7.5", 2, "unexpected '.5' after the grade"},
                    Refused{"h7x", 2, "unexpected 'x' after the grade"},
                    Refused{"H7/g6x", 5, "unexpected 'x' after the grade"},
                    Refused{"h7 g6", 2,
                            "unexpected blank after 'h7'; a designation has no blanks inside"},
                    Refused{"H7 g6", 2, "unexpected blank after 'H7'; write H7/g6"},
                    Refused{"H7 / g6", 2, "unexpected blank after 'H7'; write H7/g6"},
                    Refused{"H7/ g6", 3, "unexpected blank after the '/'; write H7/g6"},
                    Refused{" H7x", 3, "unexpected 'x' after the grade"},
                    Refused{"H7/g6/h5", 5,
                            "unexpected '/h5': a fit has one '/', between hole and shaft (H7/g6)"},
                    Refused{"h7\x01", 2, "unexpected '\\x01' after the grade"},
                    Refused{"H7abcdefghijklmnopqrstuvwxyz", 2,
                            "unexpected 'abcdefghijklmnop...' after the grade"}));

INSTANTIATE_TEST_SUITE_P(
    Letters, RefusedDesignations,
    testing::Values(Refused{"jS7", 0, "'jS' is not a zone: write js (shaft) or JS (hole)"},
                    Refused{"Js6", 0, "'Js' is not a zone: write js (shaft) or JS (hole)"},
                    Refused{"Za9", 0, "'Za' is not a zone: write za (shaft) or ZA (hole)"},
                    Refused{"hs6", 0, std::string("'hs' is not a zone: ") + kZones},
                    Refused{"W7", 0, std::string("'W' is not a zone: ") + kZones},
                    Refused{"i7", 0, std::string("'i' is not a zone: ") + kZones},
                    Refused{"IT7", 0, std::string("'IT' is not a zone: ") + kZones},
                    Refused{"7", 0, "a zone starts with its letters, then the grade: h7, H7, js6"},
                    Refused{"/h7", 0,
                            "unexpected '/h7': a zone is written as letters and a grade (h7, H7, "
                            "js6)"},
                    Refused{"\xC3\xA9"
                            "7",
                            0,
                            "unexpected '\xC3\xA9"
                            "7': a zone is written as letters and a grade "
                            "(h7, H7, js6)"},
                    Refused{"H7/\xC3\xA9", 3,
                            "unexpected '\xC3\xA9': a zone is written as letters and a grade (h7, "
                            "H7, js6)"},
                    Refused{"\xC3\xA9/h7x", 0,
                            "unexpected '\xC3\xA9/h7x': a zone is written as letters and a grade "
                            "(h7, H7, js6)"}));

INSTANTIATE_TEST_SUITE_P(
    Grades, RefusedDesignations,
    testing::Values(
        Refused{"h", 1,
                "'h' has no grade: write a grade after the letters, e.g. h7 (grades 01, "
                "0 and 1 to 18)"},
        Refused{"H+7", 1,
                "a grade has no sign: write a grade after the letters, e.g. H7 (grades "
                "01, 0 and 1 to 18)"},
        Refused{"h-7", 1,
                "a grade has no sign: write a grade after the letters, e.g. h7 (grades "
                "01, 0 and 1 to 18)"},
        Refused{"H 7", 1,
                "unexpected blank between the letters and the grade: write a grade "
                "after the letters, e.g. H7 (grades 01, 0 and 1 to 18)"},
        Refused{"h007", 1, "the grade is written without leading zeros: h7"},
        Refused{"h00", 1, "the grade is written without leading zeros: h0"},
        Refused{"h19", 1, "there is no grade '19': ISO 286-1 grades are 01, 0 and 1 to 18"},
        Refused{"h65541", 1, "there is no grade '65541': ISO 286-1 grades are 01, 0 and 1 to 18"},
        Refused{"H7/g19", 4, "there is no grade '19': ISO 286-1 grades are 01, 0 and 1 to 18"},
        Refused{"h_7", 1,
                "unexpected '_7' after 'h': write a grade after the letters, e.g. h7 "
                "(grades 01, 0 and 1 to 18)"}));

INSTANTIATE_TEST_SUITE_P(
    Fits, RefusedDesignations,
    testing::Values(
        Refused{"g6/H7", 0, "a fit is written hole/shaft (capital letters first): H7/g6"},
        Refused{"H7/G6", 3, "the shaft of a fit is written in lower case: H7/g6"},
        Refused{"h7/g6", 0, "the hole of a fit is written in capitals: H7/g6"},
        Refused{"js6/JS7", 0, "a fit is written hole/shaft (capital letters first): JS7/js6"},
        Refused{"H7/", 3, "a fit needs a shaft zone after the '/' (H7/g6)"},
        Refused{"", 0, "no designation: write a zone such as H7 or g6, or a fit such as H7/g6"},
        Refused{"   ", 0,
                "no designation: write a zone such as H7 or g6, or a fit such as H7/g6"}));

// Positions count characters, not bytes, so that a caret can be put under them.
TEST(IsoGrammar, CountsPositionsInCharacters) {
  const ParseResult result = Parse("\xC3\xA9\xC3\xA9 h7");
  ASSERT_FALSE(result.designation);
  EXPECT_EQ(result.error.position, 0u);
  const ParseResult after = Parse("H7\xC3\xA9");
  ASSERT_FALSE(after.designation);
  EXPECT_EQ(after.error.position, 2u);
  EXPECT_EQ(after.error.message, "unexpected '\xC3\xA9' after the grade");
}

}  // namespace
