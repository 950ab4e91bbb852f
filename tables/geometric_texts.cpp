#include "tables/geometric_texts.h"

#include <algorithm>

#include "querytol/status.h"

namespace querytol {

GeometricTexts::GeometricTexts(const GeometricRecords& records) {
  for (int category = 0; category < kGeometricCategoryCount; ++category) {
    for (const GeometricRecord& record : records[category]) {
      std::array<Value, kMaxRecordElements>& values = texts_[category].emplace_back();
      for (int element = 1; element < record.count && element < kMaxRecordElements; ++element) {
        GeometricWorking working;
        working.element = element;
        working.record = record;
        wchar_t text[kLongestToleranceText + 1] = {};
        if (TextOfWorking(working, text) != kAnswered) continue;
        Value& value = values[element];
        for (; text[value.length] != L'\0'; ++value.length) {
          value.chars[value.length] = static_cast<char>(text[value.length]);  // ASCII
        }
      }
    }
  }
}

std::size_t RecordIndexFor(const std::vector<GeometricRecord>& records, double size) {
  // The bounds rise from record to record (the table is refused otherwise),
  // so those below the size come first; NaN is below none and serves none.
  const auto found = std::partition_point(
      records.begin(), records.end(),
      [size](const GeometricRecord& record) { return !(record.elements[0] >= size); });
  return static_cast<std::size_t>(found - records.begin());
}

}  // namespace querytol
