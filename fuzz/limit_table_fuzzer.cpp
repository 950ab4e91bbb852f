// Both reading procedures of the limit-and-fit table file over any bytes, and
// the zone rules over the rows they return.
//
// Input: 8 bytes, the size as a double in the machine's byte order; 4 bytes,
// the grade index as an int32; two wide characters (sizeof(wchar_t) bytes
// each), the zone letters; then the file, every byte of it.
//
// The readers, driven from memory, are checked against a plain model of the
// file format written here from its description (split at white space,
// convert whole tokens; a token that runs into the end of the file counts as
// cut short unless it is the last number of the large-size section):
//   - the same result (read, damaged, no row) and, when read, bit for bit the
//     same rows: no cell left unconverted, no other conversion than the
//     token's own;
// the loader of the in-memory tables, which walks the file as they do:
//   - it takes the file exactly when the large-size reading of 3150 mm (which
//     reads every row) does, and then holds the rows both readers return;
// the table checks of querytol verify:
//   - a file they pass is one both readers take, at every size;
//   - where the loader refuses a file, they name the same place and token,
//     in the same words (or, for a "nan" there, by their own rule on empty
//     cells);
// and the zone rules over what was read:
//   - status 0 to -3 (-3: the table gives the zone no width); on failure the
//     output is not written;
//   - on success both deviations finite, the upper above the lower, and the
//     size in the rules' range;
//   - with no large-size row read, no zone above 500 mm succeeds.
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "domain/zone_rules.h"
#include "fuzz/fuzz_contract.h"
#include "readers/byte_source.h"
#include "readers/limit_table.h"
#include "readers/limit_table_verify.h"
#include "readers/table_finding.h"

namespace {

using fuzzing::Require;
using querytol::TableRead;

constexpr std::size_t kLongestToken = 63;

// Blank, tab, line feed, vertical tab, form feed, carriage return.
QUERYTOL_FUZZ_MODEL bool IsSpace(char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); }

// The file as the format describes it: white-space separated tokens.
class ModelReader {
 public:
  QUERYTOL_FUZZ_MODEL explicit ModelReader(std::string_view bytes) {
    std::size_t at = 0;
    for (;;) {
      while (at < bytes.size() && IsSpace(bytes[at])) ++at;
      if (at == bytes.size()) break;
      std::size_t end = at;
      while (end < bytes.size() && !IsSpace(bytes[end])) ++end;
      tokens_.push_back({bytes.substr(at, end - at), end == bytes.size()});
      at = end;
    }
  }

  // Reads the file again from its first token.
  void Restart() { next_ = 0; }

  QUERYTOL_FUZZ_MODEL bool Heading() {
    std::string_view token;
    return Next(&token, false);
  }

  // A C-locale decimal converted whole, or "nan" in any case for an empty cell.
  QUERYTOL_FUZZ_MODEL bool Number(double* value, bool may_end_file) {
    std::string_view token;
    if (!Next(&token, may_end_file)) return false;
    if (token.size() == 3 && (token[0] | 0x20) == 'n' && (token[1] | 0x20) == 'a' &&
        (token[2] | 0x20) == 'n') {
      *value = std::numeric_limits<double>::quiet_NaN();
      return true;
    }
    if (!token.empty() && token[0] == '+') {
      token.remove_prefix(1);
      if (!token.empty() && (token[0] == '+' || token[0] == '-')) return false;
    }
    if (token.empty()) return false;
    const char* end = token.data() + token.size();
    const auto [stop, error] = std::from_chars(token.data(), end, *value);
    return error == std::errc() && stop == end && std::isfinite(*value);
  }

  // `last_of_file`: the last row of the layout, whose last number may end the file.
  template <std::size_t N>
  QUERYTOL_FUZZ_MODEL bool Row(double bound, std::array<double, N>* row,
                               bool last_of_file = false) {
    for (std::size_t i = 0; i < N; ++i) {
      if (!Number(&(*row)[i], last_of_file && i + 1 == N)) return false;
    }
    return (*row)[0] == bound;
  }

 private:
  struct Token {
    std::string_view text;
    bool cut_short;
  };

  QUERYTOL_FUZZ_MODEL bool Next(std::string_view* token, bool may_end_file) {
    if (next_ == tokens_.size()) return false;
    const Token& found = tokens_[next_++];
    *token = found.text;
    return (may_end_file || !found.cut_short) && found.text.size() <= kLongestToken;
  }

  std::vector<Token> tokens_;
  std::size_t next_ = 0;
};

QUERYTOL_FUZZ_MODEL bool ModelTolerances(ModelReader& in, double size,
                                         querytol::ToleranceRow* chosen) {
  if (!in.Heading()) return false;
  querytol::ToleranceRow row;
  bool found = false;
  for (std::size_t step = 0; step < querytol::kToleranceStepBounds.size(); ++step) {
    if (!in.Row(querytol::kToleranceStepBounds[step], &row)) return false;
    if (!found && (row[0] >= size || step + 1 == querytol::kToleranceStepBounds.size())) {
      *chosen = row;
      found = true;
    }
  }
  for (int column = querytol::kFirstMillimetreColumn; column < querytol::kToleranceColumns;
       ++column) {
    (*chosen)[column] *= 1000.0;
  }
  return in.Heading();
}

QUERYTOL_FUZZ_MODEL TableRead ModelSmall(ModelReader& in, double size,
                                         querytol::SmallSizeRows* rows) {
  in.Restart();
  if (!ModelTolerances(in, size, &rows->tolerances)) return TableRead::kDamaged;
  for (const double bound : querytol::kDeviationStepBounds) {
    if (!in.Row(bound, &rows->deviations)) return TableRead::kDamaged;
    if (rows->deviations[0] >= size) break;
  }
  return TableRead::kOk;
}

QUERYTOL_FUZZ_MODEL TableRead ModelLarge(ModelReader& in, double size,
                                         querytol::LargeSizeRows* rows) {
  in.Restart();
  if (!ModelTolerances(in, size, &rows->tolerances)) return TableRead::kDamaged;
  querytol::DeviationRow skipped;
  for (const double bound : querytol::kDeviationStepBounds) {
    if (!in.Row(bound, &skipped)) return TableRead::kDamaged;
  }
  if (!in.Heading()) return TableRead::kDamaged;
  if (!(size > 500.0 && size <= 3150.0)) return TableRead::kNoRow;
  const auto& bounds = querytol::kLargeSizeStepBounds;
  for (std::size_t step = 0; step < bounds.size(); ++step) {
    if (!in.Row(bounds[step], &rows->deviations, step + 1 == bounds.size())) {
      return TableRead::kDamaged;
    }
    if (rows->deviations[0] >= size) return TableRead::kOk;
  }
  return TableRead::kDamaged;
}

template <std::size_t N>
QUERYTOL_FUZZ_MODEL bool SameRow(const std::array<double, N>& a, const std::array<double, N>& b) {
  for (std::size_t i = 0; i < N; ++i) {
    if (!fuzzing::SameBits(a[i], b[i])) return false;
  }
  return true;
}

template <std::size_t N>
QUERYTOL_FUZZ_MODEL void FillUntouched(std::array<double, N>* row) {
  row->fill(fuzzing::Untouched());
}

// Reads `bytes` with a reading procedure, from memory.
template <class Rows>
TableRead ReadFromMemory(const std::string& bytes, double size, Rows* rows,
                         TableRead (*read)(querytol::ByteSource&, double, Rows*)) {
  querytol::MemoryBytes file(bytes);
  return read(file, size, rows);
}

void CheckZone(int status, const querytol::Deviations& out) {
  Require(status <= 0 && status >= -3, "zone rules answer 0 to -3");
  if (status != 0) {
    Require(fuzzing::IsUntouched(out.upper) && fuzzing::IsUntouched(out.lower),
            "zone output untouched on failure");
    return;
  }
  Require(std::isfinite(out.upper) && std::isfinite(out.lower), "zone deviations finite");
  Require(out.upper > out.lower, "the upper deviation lies above the lower");
}

// The loader against the readers and the checks.
void CheckLoader(const std::string& bytes, const querytol::TableFindings& findings, double nominal,
                 TableRead small_read, const querytol::SmallSizeRows& small, TableRead large_read,
                 const querytol::LargeSizeRows& large) {
  querytol::MemoryBytes file(bytes);
  static querytol::LimitTables tables;  // 120 KB: not on the stack
  querytol::TableFinding problem;
  const bool loads = querytol::LoadLimitTables(file, &tables, &problem) == TableRead::kOk;
  querytol::LargeSizeRows whole{};
  Require(loads == (ReadFromMemory(bytes, querytol::kLargestSize, &whole,
                                   &querytol::ReadLargeSizeRows) == TableRead::kOk),
          "the loader takes the files the reading of every row takes");
  if (loads) {
    if (small_read == TableRead::kOk) {
      const querytol::SmallSizeRows loaded = querytol::SmallRowsFor(tables, nominal);
      Require(SameRow(loaded.tolerances, small.tolerances) &&
                  SameRow(loaded.deviations, small.deviations),
              "the loader holds the small-size rows the reader returns");
    }
    if (large_read == TableRead::kOk) {
      querytol::LargeSizeRows loaded{};
      Require(querytol::LargeRowsFor(tables, nominal, &loaded) == TableRead::kOk &&
                  SameRow(loaded.tolerances, large.tolerances) &&
                  SameRow(loaded.deviations, large.deviations),
              "the loader holds the large-size rows the reader returns");
    }
    return;
  }
  bool named = false;
  for (const querytol::TableFinding& finding : findings.first) {
    if (finding.line != problem.line || finding.token != problem.token ||
        finding.text != problem.text) {
      continue;
    }
    named = named || finding.message.rfind(problem.message, 0) == 0 ||
            finding.message.find("\"nan\" where") != std::string::npos;
  }
  Require(named, "the checks name the loader's fault at its place, in its words");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::InputFields input(data, size);
  const double nominal = input.Take<double>();
  const auto grade_index = input.Take<std::int32_t>();
  wchar_t letters[3] = {input.Take<wchar_t>(), input.Take<wchar_t>(), L'\0'};
  const std::string bytes = input.Rest();

  querytol::SmallSizeRows small{}, small_model{};
  FillUntouched(&small.tolerances);
  FillUntouched(&small.deviations);
  const querytol::TableFindings findings = querytol::VerifyLimitTable(bytes);
  const bool sound = findings.sound();
  const TableRead small_read = ReadFromMemory(bytes, nominal, &small, &querytol::ReadSmallSizeRows);
  ModelReader model(bytes);
  Require(small_read == ModelSmall(model, nominal, &small_model),
          "small-size reading agrees with the model");
  if (small_read == TableRead::kOk) {
    Require(SameRow(small.tolerances, small_model.tolerances) &&
                SameRow(small.deviations, small_model.deviations),
            "small-size rows are the model's, bit for bit");
    querytol::Deviations out{fuzzing::Untouched(), fuzzing::Untouched()};
    const int status = querytol::SmallSizeZone(grade_index, letters, nominal, small, &out);
    CheckZone(status, out);
    if (status == 0) Require(nominal <= 500.0, "small-size zones only up to 500 mm");
  }

  querytol::LargeSizeRows large{}, large_model{};
  FillUntouched(&large.tolerances);
  FillUntouched(&large.deviations);
  const TableRead large_read = ReadFromMemory(bytes, nominal, &large, &querytol::ReadLargeSizeRows);
  Require(large_read == ModelLarge(model, nominal, &large_model),
          "large-size reading agrees with the model");
  if (large_read == TableRead::kOk) {
    Require(SameRow(large.tolerances, large_model.tolerances) &&
                SameRow(large.deviations, large_model.deviations),
            "large-size rows are the model's, bit for bit");
  }
  if (sound) {
    Require(small_read == TableRead::kOk &&
                (large_read == TableRead::kOk || large_read == TableRead::kNoRow),
            "a file the table checks pass is read at every size");
  }
  CheckLoader(bytes, findings, nominal, small_read, small, large_read, large);
  if (large_read == TableRead::kOk || large_read == TableRead::kNoRow) {
    querytol::Deviations out{fuzzing::Untouched(), fuzzing::Untouched()};
    const int status = querytol::LargeSizeZone(grade_index, letters, nominal, large, &out);
    CheckZone(status, out);
    if (status == 0) {
      Require(large_read == TableRead::kOk, "no large-size zone without its row");
      Require(nominal > 500.0 && nominal <= 3150.0, "large-size zones only above 500 mm");
    }
  }
  return 0;
}
