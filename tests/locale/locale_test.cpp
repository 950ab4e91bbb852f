// What the library reads and writes does not depend on the locale the host
// has set: a host with a decimal comma (a Qt application takes its locale
// from the environment) gets the numbers it would get in the C locale.
#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cstdio>
#include <functional>
#include <locale>
#include <string>
#include <vector>

#include "querytol/tables.h"
#include "readers/limit_table_verify.h"
#include "support/test_support.h"

namespace {

// Exact text of a double, the same in every locale.
std::string Exact(double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

struct Output {
  int status;
  std::string text;
};

Output DimensionQuery(const wchar_t* designation, double size) {
  CString code = designation;
  double upper = 0, lower = 0;
  const int status = VelDimTolQuery(code, size, upper, lower, CString(L"ISO"));
  return {status, Exact(upper) + " " + Exact(lower)};
}

Output GeometricQuery(float size, short grade, short type) {
  wchar_t text[16] = {};
  const int status = VelSpTolQuery(size, grade, type, text, CString(L"ISO"));
  return {status, querytol::Utf8FromWide(text)};
}

Output ServiceTol(double size, short grade, short type) {
  wchar_t text[16] = {};
  CTolQueryService service;
  service.setCurStdName(L"ISO");
  const int status = service.tol(size, grade, type, text);
  return {status, querytol::Utf8FromWide(text)};
}

// The tables are read inside the locale too.
Output InMemory(const wchar_t* designation, double size) {
  const auto tables = querytol::Tables::Load(L"ISO");
  if (!tables) return {-3, ""};
  const querytol::Limits limits = tables->Query(designation, size);
  const querytol::GeometricText flatness = tables->Geometric(2, 6, size);
  return {limits.status, Exact(limits.upper) + " " + Exact(limits.lower) + " " +
                             querytol::Utf8FromWide(flatness.text)};
}

// The table checks on a table whose IT6 at 18 to 30 mm is 12.5 instead of
// 13: its messages quote decimals (the ISO 286-1 value, the expected m).
Output VerifyDamagedTable() {
  std::string bytes = testing_support::ReadFile(testing_support::BundledLimitTable());
  const std::string row = "\n30 0.6 1 1.5 2.5 4 6 9 13 ";
  const std::size_t at = bytes.find(row);
  if (at == std::string::npos) return {-1, "the row to damage is missing"};
  bytes.replace(at, row.size(), "\n30 0.6 1 1.5 2.5 4 6 9 12.5 ");
  std::string text;
  for (const querytol::TableFinding& finding : querytol::VerifyLimitTable(bytes).first) {
    text += std::to_string(finding.line) + ":" + finding.message + "\n";
  }
  return {text.find("12.5") != std::string::npos ? 0 : -1, text};
}

struct Case {
  const char* name;
  std::function<Output()> call;
};

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"fit H7/g6 at 30", [] { return DimensionQuery(L"H7/g6", 30); }},
      {"zone js6 at 20", [] { return DimensionQuery(L"js6", 20); }},
      {"zone M6 at 24.5", [] { return DimensionQuery(L"M6", 24.5); }},
      {"zone h7 at 600", [] { return DimensionQuery(L"h7", 600); }},
      {"flatness grade 6 at 120", [] { return GeometricQuery(120.0f, 6, 2); }},
      {"roundness grade 0 at 3", [] { return GeometricQuery(3.0f, 0, 3); }},
      {"total runout grade 1 at 0.5", [] { return GeometricQuery(0.5f, 1, 15); }},
      {"tol straightness grade 5 at 2.5", [] { return ServiceTol(2.5, 5, 0); }},
      {"in memory g6 at 30.5", [] { return InMemory(L"g6", 30.5); }},
      {"table checks", [] { return VerifyDamagedTable(); }},
  };
  return cases;
}

// A locale with a decimal comma, installed on this machine, or null.
const char* CommaLocale() {
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"}) {
    if (std::setlocale(LC_ALL, name) != nullptr) {
      std::setlocale(LC_ALL, "C");
      return name;
    }
  }
  return nullptr;
}

// The C and the C++ global locale of the process for the life of the object.
class ProcessLocale {
 public:
  explicit ProcessLocale(const char* name) {
    std::setlocale(LC_ALL, name);
    std::locale::global(std::locale(name));
  }
  ~ProcessLocale() {
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());
  }
  ProcessLocale(const ProcessLocale&) = delete;
  ProcessLocale& operator=(const ProcessLocale&) = delete;
};

class WithADecimalComma : public testing::Test {
 protected:
  void TearDown() override { CTolQueryService::Release(); }
};

TEST_F(WithADecimalComma, EveryOutputIsTheOneOfTheCLocale) {
  const char* comma = CommaLocale();
  if (comma == nullptr) GTEST_SKIP() << "no locale with a decimal comma installed";
  for (const Case& one : Cases()) {
    const Output in_c = one.call();
    ASSERT_EQ(in_c.status, 0) << one.name << ": " << in_c.text;
    Output in_comma{};
    {
      const ProcessLocale locale(comma);
      char printed[16];
      std::snprintf(printed, sizeof printed, "%g", 0.5);
      ASSERT_STREQ(printed, "0,5") << comma << " has no decimal comma";
      in_comma = one.call();
    }
    EXPECT_EQ(in_comma.status, in_c.status) << one.name;
    EXPECT_EQ(in_comma.text, in_c.text) << one.name;
  }
}

}  // namespace
