#include "readers/gt_table.h"

#include "readers/gt_table_walk.h"
#include "readers/table_finding.h"

namespace querytol {
namespace {

// The loader's sink: the first finding and every record.
class FirstFinding {
 public:
  FirstFinding(AllGeometricRecords* all, TableFinding* problem) : all_(all), problem_(problem) {}

  template <class Message>
  void Report(std::int64_t offset, Message&& message) {
    if (problem_ != nullptr) *problem_ = {0, 0, "", offset, message()};
  }
  void Record(int category, std::int64_t, std::int64_t, const GeometricRecord& record) {
    (*all_)[category].push_back(record);
  }

 private:
  AllGeometricRecords* all_;
  TableFinding* problem_;
};

}  // namespace

int ValueElement(int category, int grade) {
  if (category < 0 || category >= kGeometricCategoryCount) return 0;
  const GeometricLayout& layout = kGeometricLayouts[category];
  const int element = grade - layout.first_grade + 1;
  return element >= 1 && element <= layout.values ? element : 0;
}

GeometricRead FindCategoryRecords(ByteSource& file, int category, CategoryRecords* records) {
  if (category < 0 || category >= kGeometricCategoryCount) return GeometricRead::kDamaged;
  NoFindings sink;
  GeometricWalk<PerCallWalk, NoFindings> walk(file, sink);
  const GeometricRead header = walk.Header(category);
  if (header != GeometricRead::kOk) return header;
  return walk.RecordsOf(category, records) ? GeometricRead::kOk : GeometricRead::kDamaged;
}

GeometricRead ReadRecordFor(ByteSource& file, const CategoryRecords& records, double size,
                            GeometricRecord* record, double* previous_bound) {
  NoFindings sink;
  return GeometricWalk<PerCallWalk, NoFindings>(file, sink)
      .Records(records, size, record, previous_bound);
}

GeometricRead LoadGeometricRecords(ByteSource& file, AllGeometricRecords* all,
                                   TableFinding* problem) {
  for (std::vector<GeometricRecord>& records : *all) records.clear();
  FirstFinding sink(all, problem);
  return GeometricWalk<LoaderWalk, FirstFinding>(file, sink).All();
}

}  // namespace querytol
