// The strict ISO 286 grammar and its evaluation over any text and any size,
// against the bundled limit-and-fit table.
//
// Input: 8 bytes, the size as a double in the machine's byte order (NaN,
// infinities, negative and huge values included), then the text, any bytes
// (NUL, invalid UTF-8 and control characters included).
//
// Checked on every input:
//   - a text that is read is the designation it reads as, blanks around it
//     aside; that designation reads back as itself; its grades name a column
//     (1 to 20); a fit is a hole and then a shaft;
//   - a text that is refused gets a position inside it and a message of one
//     line, and its description writes no control character;
//   - the evaluation answers a read designation with 0 or -2 (the table is
//     sound, so never -3, and nothing the grammar accepts is unknown), a
//     refused text with -1; on success the size lies in 0 < size <= 3150,
//     both values are finite and the first lies above the second.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "domain/iso_evaluation.h"
#include "domain/zone_explanation.h"
#include "domain/zone_rules.h"
#include "fuzz/fuzz_contract.h"
#include "querytol/querytol.h"
#include "readers/limit_table.h"

namespace {

using fuzzing::Require;
namespace iso = querytol::iso;

querytol::LimitTables g_tables;

class BundledZones final : public querytol::ZoneLookup {
 public:
  int UpTo500(int gradeIndex, wchar_t* letters, double size, double* upper,
              double* lower) override {
    querytol::Deviations limits{};
    const int status = querytol::SmallSizeZone(gradeIndex, letters, size,
                                               querytol::SmallRowsFor(g_tables, size), &limits);
    return querytol::DeliverMillimetres(status, limits, upper, lower);
  }
  int Above500(int gradeIndex, wchar_t* letters, double size, double* upper,
               double* lower) override {
    querytol::LargeSizeRows rows{};
    querytol::LargeRowsFor(g_tables, size, &rows);
    querytol::Deviations limits{};
    const int status = querytol::LargeSizeZone(gradeIndex, letters, size, rows, &limits);
    return querytol::DeliverMillimetres(status, limits, upper, lower);
  }
};

class BundledWorkings final : public querytol::WorkingSource {
 public:
  int UpTo500(int gradeIndex, const wchar_t* letters, double size,
              querytol::ZoneWorking* working) override {
    return querytol::SmallSizeWorking(gradeIndex, letters, size,
                                      querytol::SmallRowsFor(g_tables, size), working);
  }
  int Above500(int gradeIndex, const wchar_t* letters, double size,
               querytol::ZoneWorking* working) override {
    querytol::LargeSizeRows rows{};
    querytol::LargeRowsFor(g_tables, size, &rows);
    return querytol::LargeSizeWorking(gradeIndex, letters, size, rows, working);
  }
};

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool IsBlank(char ch) { return std::string_view(" \t\r\n\v\f").find(ch) != std::string_view::npos; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::size_t Characters(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char ch) {
    return (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
  }));
}

void CheckZone(const iso::Zone& zone, iso::Side side) {
  Require(zone.grade_index >= 1 && zone.grade_index <= 20, "a grade names a column");
  Require(zone.side == side, "a fit is a hole and then a shaft");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const CString path = CTolQueryService::Instance(CString())->GetDimTolQuerylib(CString());
  Require(querytol::LoadLimitTables(path, &g_tables, nullptr) == querytol::TableRead::kOk,
          "the bundled limit-and-fit table can be read");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::InputFields input(data, size);
  const double nominal = input.Take<double>();
  const std::string text = input.Rest();

  const iso::ParseResult read = iso::Parse(text);
  if (read.designation) {
    const std::string written = read.designation->Text();
    Require(written == Trimmed(text), "a text is read as itself, blanks around it aside");
    const iso::ParseResult again = iso::Parse(written);
    Require(again.designation && again.designation->Text() == written,
            "a designation reads back as itself");
    if (read.designation->IsFit()) {
      CheckZone(read.designation->zone, iso::Side::kHole);
      CheckZone(*read.designation->shaft, iso::Side::kShaft);
    } else {
      CheckZone(read.designation->zone, read.designation->zone.side);
    }
  } else {
    Require(read.error.position <= Characters(text), "a refusal points inside the text");
    Require(!read.error.message.empty() && read.error.message.find('\n') == std::string::npos,
            "a refusal says why in one line");
    const std::string described = iso::Describe(text, read.error);
    Require(std::none_of(described.begin(), described.end(),
                         [](char ch) { return static_cast<unsigned char>(ch) < 0x20; }),
            "a description writes no control character");
  }

  BundledZones zones;
  const iso::Answer answer = iso::Evaluate(zones, text, nominal);
  BundledWorkings workings;
  const querytol::Explanation explanation = querytol::Explain(zones, workings, text, nominal);
  Require(explanation.status == answer.status && explanation.message == answer.message,
          "an explanation answers as the evaluation");
  if (answer.status == 0) {
    Require(explanation.upper == answer.first && explanation.lower == answer.second,
            "an explanation holds the answer's values");
    Require(explanation.zones.size() == (read.designation->IsFit() ? 2u : 1u),
            "an explanation works out every zone");
    for (const querytol::ZoneExplanation& zone : explanation.zones) {
      Require(zone.working.size() == 2 && zone.upper_um > zone.lower_um,
              "a zone's working gives both deviations");
      for (const std::string& equation : zone.working) {
        Require(EndsWith(equation, " µm"), "an equation ends with its value in µm");
      }
    }
  }
  if (!read.designation) {
    Require(answer.status == -1, "a refused text answers -1");
    return 0;
  }
  Require(answer.status == 0 || answer.status == -2, "a read designation answers 0 or -2");
  if (answer.status != 0) {
    Require(!answer.message.empty(), "a refusal says why");
    return 0;
  }
  Require(nominal > 0.0 && nominal <= 3150.0, "success only for 0 < size <= 3150");
  Require(std::isfinite(answer.first) && std::isfinite(answer.second), "values finite");
  Require(answer.first > answer.second, "the first value lies above the second");
  return 0;
}
