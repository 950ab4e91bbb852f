// Every value of a loaded geometric tolerance table as the exported query
// writes it, worked out once when the table is loaded: a question asked many
// times (a batch) then copies the text instead of formatting it anew.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "domain/gt_answer.h"
#include "readers/gt_table.h"

namespace querytol {

using GeometricRecords = std::array<std::vector<GeometricRecord>, kGeometricCategoryCount>;

class GeometricTexts {
 public:
  // The texts of every value element of every record, made by the same
  // TextOfWorking that answers a question.
  explicit GeometricTexts(const GeometricRecords& records);

  // The text of `element` (1 to the record's last value) of the `record`th
  // record of `category`, ASCII; empty where TextOfWorking refuses the value
  // (a text that would not fit: status -3).
  std::string_view Text(int category, std::size_t record, int element) const {
    const Value& value = texts_[category][record][element];
    return {value.chars.data(), value.length};
  }

 private:
  struct Value {
    std::array<char, kLongestToleranceText> chars{};
    std::uint8_t length = 0;
  };
  std::array<std::vector<std::array<Value, kMaxRecordElements>>, kGeometricCategoryCount> texts_;
};

// The index of the record that serves `size`, the first whose bound is at or
// above it, as the exported query finds it; records.size() when the size lies
// beyond them all.
std::size_t RecordIndexFor(const std::vector<GeometricRecord>& records, double size);

}  // namespace querytol
