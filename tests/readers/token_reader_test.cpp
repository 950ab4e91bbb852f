// Number tokens: the quick path for plain decimals must agree with a full
// conversion bit for bit, and every foreign notation must be refused.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "readers/byte_source.h"
#include "readers/token_reader.h"

namespace {

using querytol::NumberKind;
using querytol::ParseNumber;

double FullConversion(const std::string& text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

TEST(ParseNumber, PlainDecimalsMatchAFullConversion) {
  std::mt19937_64 random(20261222);
  for (int i = 0; i < 200000; ++i) {
    const int integer_digits = static_cast<int>(random() % 8);
    const int fraction_digits = static_cast<int>(random() % 9);
    std::string text = (random() % 2) ? "-" : "";
    for (int d = 0; d < integer_digits; ++d) text += static_cast<char>('0' + random() % 10);
    if (integer_digits == 0) text += '0';
    if (fraction_digits > 0 || random() % 4 == 0) text += '.';
    for (int d = 0; d < fraction_digits; ++d) text += static_cast<char>('0' + random() % 10);
    const querytol::Number number = ParseNumber(text);
    ASSERT_EQ(number.kind, NumberKind::kValue) << text;
    const std::string unsigned_text = text[0] == '-' ? text.substr(1) : text;
    const double expected = (text[0] == '-' ? -1 : 1) * FullConversion(unsigned_text);
    ASSERT_EQ(number.value, expected) << text;
  }
}

TEST(ParseNumber, CLocaleNotationsAreAccepted) {
  const struct {
    const char* text;
    double value;
  } cases[] = {{"21", 21},
               {"+21", 21},
               {"-0.5", -0.5},
               {"2.1e1", 21},
               {"21E-3", 0.021},
               {".5", 0.5},
               {"5.", 5},
               {"0.0000000000000001", 1e-16},
               {"1234567890123456789", 1234567890123456789.0}};
  for (const auto& c : cases) {
    const querytol::Number number = ParseNumber(c.text);
    EXPECT_EQ(number.kind, NumberKind::kValue) << c.text;
    EXPECT_EQ(number.value, c.value) << c.text;
  }
  EXPECT_EQ(ParseNumber("nan").kind, NumberKind::kUndefined);
  EXPECT_EQ(ParseNumber("NaN").kind, NumberKind::kUndefined);
}

TEST(ParseNumber, ForeignNotationsAreRefused) {
  for (const char* text : {"",       "-",    "+",     ".",    "0,5", "1.2.3", "--1",
                           "+-1",    "1e",   "1e+",   "0x10", "inf", "-inf",  "infinity",
                           "nan(1)", "-nan", "1e999", "12a",  "a12", "1 2",   "\xef\xbc\x91"}) {
    EXPECT_EQ(ParseNumber(text).kind, NumberKind::kInvalid) << text;
  }
}

TEST(TokenReader, TokensAcrossBlockBoundariesAndTheEndOfTheFile) {
  // Tokens straddle the reader's 8 KiB blocks; the last one runs into the end.
  std::string text;
  for (int i = 0; text.size() < 3 * 8192; ++i)
    text += std::to_string(i * 7919 % 100003) + " \n"[i % 2];
  text += "999";
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  std::fwrite(text.data(), 1, text.size(), file);
  std::rewind(file);
  querytol::FileBytes bytes(file);
  querytol::TokenReader reader(bytes);
  std::string_view token;
  int count = 0;
  for (int i = 0; reader.Next(&token); ++i, ++count) {
    ASSERT_EQ(token, std::to_string(i * 7919 % 100003)) << i;
  }
  // All complete tokens; the "999" that ends the file may be cut short, and is
  // refused where the caller does not let the file end.
  EXPECT_GT(count, 3000);
  ASSERT_TRUE(bytes.Seek(0));
  querytol::TokenReader again(bytes);
  for (int i = 0; i < count; ++i) ASSERT_TRUE(again.Next(&token));
  EXPECT_TRUE(again.Next(&token, true));
  EXPECT_EQ(token, "999");
  EXPECT_FALSE(again.Next(&token, true));
  std::fclose(file);
}

// SkipNumbers takes a number with a quick check of its characters and leaves
// every other token to NextNumber: both must take and refuse the same tokens,
// short or long, near numbers or not, and stop at the same place.
TEST(TokenReader, SkipNumbersTakesWhatNextNumberTakes) {
  const char* const tokens[] = {"0",
                                "-0",
                                "7",
                                "-270",
                                "0.25",
                                "-0.5",
                                ".5",
                                "-.5",
                                "5.",
                                "-5.",
                                "nan",
                                "NaN",
                                "nAN",
                                "-",
                                ".",
                                "-.",
                                "..",
                                "--1",
                                "5-",
                                "1-2",
                                "1.2.3",
                                "1..2",
                                "-nan",
                                "nana",
                                "na",
                                "nan.",
                                "nna",
                                "ann",
                                "a",
                                "n",
                                "+5",
                                "1e3",
                                "1E-3",
                                "0x10",
                                "inf",
                                "12a",
                                "5,5",
                                "\x80",
                                "1\x01",
                                "123456789012345",
                                "1234567890123456",
                                "-12345678901234.5",
                                "0.000000000000001",
                                "1234567.89012345",
                                "-"};
  for (const char* token : tokens) {
    const std::string text = std::string("1 ") + token + " 2\n3";
    querytol::MemoryBytes skipped_bytes(text);
    querytol::TokenReader skipped(skipped_bytes);
    querytol::MemoryBytes read_bytes(text);
    querytol::TokenReader read(read_bytes);
    double value = 0.0;
    const bool taken =
        read.NextNumber(&value) && read.NextNumber(&value) && read.NextNumber(&value);
    EXPECT_EQ(skipped.SkipNumbers(3), taken) << token;
    if (!taken) continue;
    EXPECT_EQ(skipped.token(), read.token()) << token;
    ASSERT_TRUE(skipped.NextNumber(&value, true)) << token;
    EXPECT_EQ(value, 3.0) << token;
  }
}

// Why a read failed and the token it failed at, which the table walks put in
// their messages: the text as read (an overlong token's first 63 characters),
// and for the end of the file the line of the last token, not of the line
// ends after it.
TEST(TokenReader, AFailedReadTellsWhyAndWhere) {
  using Fault = querytol::TokenReader::Fault;
  const std::string overlong(70, '7');
  const struct {
    const char* name;
    std::string text;
    Fault fault;
    std::string shown;
    std::int64_t line;  // of the token, or of the last token for the end
  } cases[] = {
      {"not a number", "1 2\n1x0 4\n", Fault::kNotNumber, "1x0", 2},
      {"hexadecimal", "0x15 ", Fault::kNotNumber, "0x15", 1},
      {"overlong", "1\n" + overlong + " ", Fault::kOverlong, overlong.substr(0, 63), 2},
      {"cut short by the end", "1\n\n25", Fault::kCutShort, "25", 3},
      {"the end after line ends", "1\n2\n\n\n", Fault::kEnd, "2", 2},
      {"no token at all", "\n\n", Fault::kEnd, "", 1},
  };
  for (const auto& c : cases) {
    querytol::MemoryBytes bytes(c.text);
    querytol::TokenReader in(bytes);
    double value = 0;
    while (in.NextNumber(&value)) {
    }
    EXPECT_EQ(in.fault(), c.fault) << c.name;
    EXPECT_EQ(in.last_text(), c.shown) << c.name;
    EXPECT_EQ(c.fault == Fault::kEnd ? in.end_line() : in.line(), c.line) << c.name;
  }
}

}  // namespace
