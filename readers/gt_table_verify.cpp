#include "readers/gt_table_verify.h"

#include <cmath>

#include "readers/gt_table_walk.h"

namespace querytol {
namespace {

// Every finding of the walk, and the check of the values the walk delivers:
// no grade's value below the finer grade's before it in the record.
class Checker {
 public:
  explicit Checker(std::size_t keep) : findings_(keep) {}

  template <class Message>
  void Report(std::int64_t offset, Message&& message) {
    findings_.Add([&] { return TableFinding{0, 0, "", offset, message()}; });
  }

  void Record(int category, std::int64_t index, std::int64_t at, const GeometricRecord& record) {
    double finer = 0.0;
    for (int i = 1; i < record.count; ++i) {
      const double value = record.elements[i];
      if (!std::isfinite(value) || !(value > 0.0)) continue;  // the walk reported it
      if (value < finer) {
        Report(at + 8 * i, [&] { return FinerGradeMessage(category, index, i, value, finer); });
      }
      finer = value;
    }
  }

  TableFindings Take() { return findings_.Take(); }

 private:
  FindingCollector findings_;
};

}  // namespace

TableFindings VerifyGeometricTable(ByteSource& file, std::size_t keep) {
  Checker checker(keep);
  GeometricWalk<VerifyWalk, Checker>(file, checker).All();
  return checker.Take();
}

TableFindings VerifyGeometricTable(std::string_view bytes, std::size_t keep) {
  MemoryBytes file(bytes);
  return VerifyGeometricTable(file, keep);
}

}  // namespace querytol
