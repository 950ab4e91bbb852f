// The geometric tolerance answer of tol and VelSpTolQuery over any table
// file, with any size, grade and kind code, driven from memory: the same
// reader the queries use on the file they open on every call.
//
// Input: 8 bytes, the size as a double in the machine's byte order; 2 bytes,
// the grade, and 2 bytes, the kind code, as int16; 4 bytes, one a category,
// that rewrite the header (below); then the file, every byte of it.
//
// Header rewriting, so that shared and overlapping offsets come often: byte c
// keeps the offset of category c when its low two bits are 0; otherwise it
// takes the offset of category s = bits 2-3 as the file has it, plus n = bits
// 4-7 times: 0 (1: the two share their records), the records of s (2: c
// starts at a record of s), or 8 bytes (3: c may start inside a record).
//
// Checked for both queries, against the file format as described (four int32
// offsets, then records of a bound and 12 values, 13 for category 1):
//   - the kind codes map to the categories the library documents;
//   - status 0, -1, -2 or -3; -1 only for a grade outside 0 to 12; tol
//     answers -2 for roundness above 500 mm before any file is read (that
//     is tol's own step, not the reader's), VelSpTolQuery never;
//   - on failure the text buffer is exactly as before;
//   - on success the text ends within 14 characters and nothing after its
//     NUL changed; it is empty when the size is not above 0 or the category
//     has no value for the grade; otherwise it is "%G" of the value / 1000
//     of the grade in the first record whose bound reaches the size;
//   - a header whose categories share an offset, or where one starts inside
//     the records of another before they reach their last bound, is refused
//     (-3) whatever is asked;
//   - a file the table checks of querytol verify pass is never refused as
//     unusable (-3);
//   - the loader of the in-memory tables, which walks the file as the query
//     and the checks do, takes a file exactly when the checks find nothing
//     but their own rule (no value below the finer grade's), and where it
//     refuses one, its fault is the checks' first other finding, at the same
//     byte in the same words.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "domain/gt_answer.h"
#include "domain/gt_kinds.h"
#include "fuzz/fuzz_contract.h"
#include "readers/byte_source.h"
#include "readers/gt_table.h"
#include "readers/gt_table_verify.h"
#include "readers/table_finding.h"

namespace {

using fuzzing::Require;

constexpr int kNoCategory = -1;
constexpr int kCategories = 4;
constexpr std::size_t kHeaderBytes = 16;

struct Kind {
  int code;
  int category;
};

// The kind codes of each query, as the library documents them.
constexpr Kind kTolKinds[] = {{0, 0}, {1, 0}, {2, 1},  {3, 1},  {6, 2}, {7, 2},
                              {8, 2}, {9, 3}, {10, 3}, {12, 3}, {13, 3}};
constexpr Kind kVelSpKinds[] = {{1, 0}, {2, 0},  {3, 1},  {4, 1},  {7, 2}, {8, 2},
                                {9, 2}, {11, 3}, {13, 3}, {14, 3}, {15, 3}};

template <std::size_t N>
int CategoryOf(const Kind (&kinds)[N], int code) {
  for (const Kind& kind : kinds) {
    if (kind.code == code) return kind.category;
  }
  return kNoCategory;
}

// The layout as described: record sizes, and the bound every sound table's
// last record reaches.
std::size_t RecordBytes(int category) { return std::size_t{8} * (category == 1 ? 14 : 13); }
double LastBound(int category) { return category == 1 ? 500.0 : 10000.0; }

// Little-endian numbers at byte `at` of the file, if the file has them.
bool Int32At(const std::string& file, std::size_t at, std::int32_t* value) {
  if (at + 4 > file.size()) return false;
  std::uint32_t bits = 0;
  for (int i = 3; i >= 0; --i) bits = bits << 8 | static_cast<unsigned char>(file[at + i]);
  *value = static_cast<std::int32_t>(bits);
  return true;
}

void PutInt32(std::string& file, std::size_t at, std::int64_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) file[at + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

bool DoubleAt(const std::string& file, std::size_t at, double* value) {
  if (at > file.size() || file.size() - at < 8) return false;
  std::uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = bits << 8 | static_cast<unsigned char>(file[at + i]);
  std::memcpy(value, &bits, sizeof *value);
  return true;
}

void RewriteHeader(std::string& file, const std::uint8_t (&recipe)[kCategories]) {
  if (file.size() < kHeaderBytes) return;
  std::int32_t original[kCategories];
  for (int c = 0; c < kCategories; ++c)
    Int32At(file, 4 * static_cast<std::size_t>(c), &original[c]);
  for (int c = 0; c < kCategories; ++c) {
    const int how = recipe[c] & 3;
    if (how == 0) continue;
    const int from = (recipe[c] >> 2) & 3;
    const std::int64_t count = recipe[c] >> 4;
    const std::int64_t step = how == 1   ? 0
                              : how == 2 ? static_cast<std::int64_t>(RecordBytes(from))
                                         : 8;
    PutInt32(file, 4 * static_cast<std::size_t>(c), original[from] + count * step);
  }
}

// Whether the header contradicts itself: two categories with records share
// an offset, or one starts inside the records of another before their bounds
// reach the last bound (while the bounds are finite and ascending: bounds that
// are not are damage of their own category).
bool HeaderContradicts(const std::string& file) {
  std::int64_t offsets[kCategories];
  bool starts[kCategories];
  for (int c = 0; c < kCategories; ++c) {
    std::int32_t offset = 0;
    Int32At(file, 4 * static_cast<std::size_t>(c), &offset);
    offsets[c] = offset;
    starts[c] = offset >= 16 && static_cast<std::uint64_t>(offset) < file.size();
  }
  for (int a = 0; a < kCategories; ++a) {
    if (!starts[a]) continue;
    for (int b = 0; b < kCategories; ++b) {
      if (b != a && starts[b] && offsets[b] == offsets[a]) return true;
    }
    const auto record = static_cast<std::int64_t>(RecordBytes(a));
    double previous = 0.0;
    for (std::int64_t at = offsets[a];; at += record) {
      for (int b = 0; b < kCategories; ++b) {
        if (starts[b] && offsets[b] > offsets[a] && offsets[b] < at + record) return true;
      }
      if (static_cast<std::uint64_t>(at + record) > file.size()) break;  // the file ends
      double bound = 0.0;
      DoubleAt(file, static_cast<std::size_t>(at), &bound);
      if (!std::isfinite(bound) || !(bound > previous) || bound >= LastBound(a)) break;
      previous = bound;
    }
  }
  return false;
}

// The text a successful query must write: empty, or the value of `grade` in
// the first record from the category's offset whose bound reaches `size`.
// False when the file has no such record at all (then success is wrong).
bool ExpectedText(const std::string& file, int category, double size, int grade,
                  std::wstring* text) {
  text->clear();
  const bool roundness = category == 1;
  if (!(size > 0.0) || (grade == 0 && !roundness)) return true;
  std::int32_t offset = 0;
  if (!Int32At(file, 4 * static_cast<std::size_t>(category), &offset) || offset < 0) return false;
  const std::size_t record_bytes = RecordBytes(category);
  const auto element = static_cast<std::size_t>(roundness ? grade + 1 : grade);
  double bound = 0.0;
  for (std::size_t at = static_cast<std::size_t>(offset); DoubleAt(file, at, &bound);
       at += record_bytes) {
    if (!(bound >= size)) continue;
    double value = 0.0;
    if (!DoubleAt(file, at + 8 * element, &value)) return false;
    char printed[64];
    std::snprintf(printed, sizeof printed, "%G", value / 1000.0);
    text->assign(printed, printed + std::strlen(printed));
    return true;
  }
  return false;
}

constexpr std::size_t kBuffer = 32;
constexpr std::size_t kLongestText = 13;

struct Facts {
  bool sound;        // the table checks pass the file
  bool contradicts;  // the header contradicts itself
};

// One query: its category (or none), the size it reads, and the answer of
// the reader for that category; `early` is a status the query gives before it
// reads anything (0: none).
void CheckQuery(const std::string& file, const Facts& facts, int category, double size_read,
                short grade, int early) {
  wchar_t buffer[kBuffer];
  std::fill(buffer, buffer + kBuffer, L'#');
  int status = early;
  if (category == kNoCategory) {
    status = -1;
  } else if (status == 0) {
    querytol::MemoryBytes bytes(file);
    status = querytol::AnswerGeometricQuery(bytes, category, size_read, grade, buffer);
  }
  Require(status == 0 || status == -1 || status == -2 || status == -3, "status among 0 to -3");
  if (status == -1) {
    Require(category == kNoCategory || grade < 0 || grade > 12,
            "-1 only for a refused code or grade");
  }
  if (facts.sound) Require(status != -3, "a table the checks pass is usable");
  if (facts.contradicts && category != kNoCategory && early == 0) {
    Require(status == -3, "a header that contradicts itself is refused");
  }
  if (status != 0) {
    Require(std::all_of(buffer, buffer + kBuffer, [](wchar_t ch) { return ch == L'#'; }),
            "text untouched on failure");
    return;
  }
  wchar_t* end = std::find(buffer, buffer + kLongestText + 1, L'\0');
  Require(end != buffer + kLongestText + 1, "text ends within 14 characters");
  Require(std::all_of(end + 1, buffer + kBuffer, [](wchar_t ch) { return ch == L'#'; }),
          "nothing after the text changed");
  std::wstring expected;
  Require(ExpectedText(file, category, size_read, grade, &expected),
          "success only with a record for the size");
  Require(std::wstring(buffer, end) == expected, "the text is the grade's value in that record");
}

// The float a caller hands over for a double: beyond its range, infinite.
float ToFloat(double size) {
  if (std::isfinite(size) && std::fabs(size) > FLT_MAX) {
    const float infinity = std::numeric_limits<float>::infinity();
    return size > 0 ? infinity : -infinity;
  }
  return static_cast<float>(size);
}

void CheckLoader(const std::string& bytes, const querytol::TableFindings& findings) {
  querytol::MemoryBytes file(bytes);
  querytol::AllGeometricRecords records;
  querytol::TableFinding problem;
  const bool loads =
      querytol::LoadGeometricRecords(file, &records, &problem) == querytol::GeometricRead::kOk;
  // The checks list their findings in the order of the walk, so the loader's
  // is the first that is not of their own rule; the first few (kept by the
  // caller) are enough to judge most inputs, and keep junk inputs quick.
  const auto first_layout_fault = std::find_if(
      findings.first.begin(), findings.first.end(), [](const querytol::TableFinding& finding) {
        return finding.message.find("below the finer grade's") == std::string::npos;
      });
  if (first_layout_fault == findings.first.end()) {
    const bool all_kept = findings.count == static_cast<std::int64_t>(findings.first.size());
    Require(loads || !all_kept,
            "the loader takes the files the checks pass but for their own rule");
    return;
  }
  Require(!loads, "the loader refuses the files whose layout the checks find at fault");
  Require(first_layout_fault->offset == problem.offset &&
              first_layout_fault->message == problem.message,
          "the loader's fault is the checks' first, at its byte, in its words");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::InputFields input(data, size);
  const double nominal = input.Take<double>();
  const auto grade = input.Take<std::int16_t>();
  const auto type = input.Take<std::int16_t>();
  std::uint8_t recipe[kCategories];
  for (std::uint8_t& step : recipe) step = input.Take<std::uint8_t>();
  std::string file = input.Rest();
  RewriteHeader(file, recipe);

  const int tol_category = CategoryOf(kTolKinds, type);
  const int velsp_category = CategoryOf(kVelSpKinds, type);
  Require(querytol::CategoryOfTolType(type) == tol_category, "tol's kind codes as documented");
  Require(querytol::CategoryOfVelSpType(type) == velsp_category,
          "VelSpTolQuery's kind codes as documented");

  const querytol::TableFindings findings = querytol::VerifyGeometricTable(file, 4);
  const Facts facts{findings.sound(), HeaderContradicts(file)};
  CheckLoader(file, findings);
  // tol: no limit on the size; roundness above 500 mm is refused first.
  CheckQuery(file, facts, tol_category, nominal, grade,
             tol_category == 1 && nominal > 500.0 ? -2 : 0);
  // VelSpTolQuery: the size in single precision, read as at most the last bound.
  if (velsp_category != kNoCategory) {
    const float size_given = ToFloat(nominal);
    const float largest = velsp_category == 1 ? 500.0f : 10000.0f;
    const double size_read = static_cast<double>(size_given > largest ? largest : size_given);
    Require(fuzzing::SameBits(querytol::LimitedSize(size_given, velsp_category), size_read) ||
                (std::isnan(size_read) &&
                 std::isnan(querytol::LimitedSize(size_given, velsp_category))),
            "VelSpTolQuery's size limit as documented");
    CheckQuery(file, facts, velsp_category, size_read, grade, 0);
  } else {
    CheckQuery(file, facts, kNoCategory, 0.0, grade, 0);
  }
  return 0;
}
