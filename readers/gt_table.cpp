#include "readers/gt_table.h"

#include <bit>
#include <cmath>
#include <limits>

namespace querytol {
namespace {

static_assert(std::numeric_limits<double>::is_iec559, "the file holds IEEE 754 doubles");

std::uint64_t LittleEndian(const unsigned char* bytes, int count) {
  std::uint64_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[i];
  return value;
}

bool ReadExactly(ByteSource& file, unsigned char* bytes, std::size_t count) {
  return file.Read(reinterpret_cast<char*>(bytes), count) == count;
}

// A bound above the previous one and positive values, all finite.
bool IsSound(const GeometricRecord& record, double previous_bound) {
  const double bound = record.elements[0];
  if (!std::isfinite(bound) || !(bound > previous_bound)) return false;
  for (int i = 1; i < record.count; ++i) {
    if (!std::isfinite(record.elements[i]) || !(record.elements[i] > 0.0)) return false;
  }
  return true;
}

// How a scan of a category's records ended.
enum class ScanEnd {
  kStopped,     // the caller stopped it at a record
  kUnsound,     // at a record that no sound table holds
  kUnreadable,  // a read failed
  kEndsWhole,   // at the end of the records, whole, at or above the last bound
  kRunsOut,     // at the end of the records, cut inside one or below the last bound
};

// Reads the records of `records` in order, checking each, and hands each to
// `stop`, which ends the scan by returning true.
template <class Stop>
ScanEnd ScanRecords(ByteSource& file, const CategoryRecords& records, Stop stop) {
  const GeometricLayout& layout = kGeometricLayouts[records.category];
  const std::int64_t record_bytes = RecordBytes(records.category);
  if (!file.Seek(records.begin)) return ScanEnd::kUnreadable;
  GeometricRecord current{};
  current.count = layout.values + 1;
  double previous_bound = 0.0;
  std::int64_t at = records.begin;
  for (; at + record_bytes <= records.end; at += record_bytes) {
    unsigned char bytes[8 * kMaxRecordElements];
    if (!ReadExactly(file, bytes, static_cast<std::size_t>(record_bytes))) {
      return ScanEnd::kUnreadable;
    }
    for (int i = 0; i < current.count; ++i) {
      current.elements[i] = std::bit_cast<double>(LittleEndian(bytes + 8 * i, 8));
    }
    if (!IsSound(current, previous_bound)) return ScanEnd::kUnsound;
    if (stop(current)) return ScanEnd::kStopped;
    previous_bound = current.elements[0];
  }
  const bool ends_whole = at == records.end;
  return ends_whole && previous_bound >= layout.last_bound ? ScanEnd::kEndsWhole
                                                           : ScanEnd::kRunsOut;
}

// Whether the bounds of the records of `category` from `begin` reach the last
// bound of a sound table before `end`, where another category begins. Bounds
// that stop being finite and ascending on the way are the damage of this
// category, which its queries meet where they read them: no sign of another
// category inside its records.
bool ReachesItsLastBoundBefore(ByteSource& file, int category, std::int64_t begin,
                               std::int64_t end) {
  const std::int64_t record_bytes = RecordBytes(category);
  double previous = 0.0;
  for (std::int64_t at = begin; at + record_bytes <= end; at += record_bytes) {
    unsigned char bytes[8];
    if (!file.Seek(at) || !ReadExactly(file, bytes, sizeof bytes)) return false;
    const double bound = std::bit_cast<double>(LittleEndian(bytes, 8));
    if (!std::isfinite(bound) || !(bound > previous)) return true;
    if (bound >= kGeometricLayouts[category].last_bound) return true;
    previous = bound;
  }
  return false;
}

// No two categories share an offset, and no category starts inside the
// records of another. Categories whose offset starts no records take no part.
bool HeaderIsConsistent(ByteSource& file, const GeometricOffsets& offsets, std::int64_t length) {
  for (int category = 0; category < kGeometricCategoryCount; ++category) {
    const std::int64_t begin = offsets[category];
    if (!IsRecordOffset(begin, length)) continue;
    for (int other = category + 1; other < kGeometricCategoryCount; ++other) {
      if (offsets[other] == begin) return false;
    }
    const std::int64_t end = RecordsEnd(offsets, category, length);
    if (end == length) continue;  // nothing starts after these records
    if (!ReachesItsLastBoundBefore(file, category, begin, end)) return false;
  }
  return true;
}

}  // namespace

int ValueElement(int category, int grade) {
  if (category < 0 || category >= kGeometricCategoryCount) return 0;
  const GeometricLayout& layout = kGeometricLayouts[category];
  const int element = grade - layout.first_grade + 1;
  return element >= 1 && element <= layout.values ? element : 0;
}

GeometricRead FindCategoryRecords(ByteSource& file, int category, CategoryRecords* records) {
  if (category < 0 || category >= kGeometricCategoryCount) return GeometricRead::kDamaged;
  unsigned char header[kGeometricHeaderBytes];
  std::int64_t length = 0;
  if (!file.Seek(0) || !ReadExactly(file, header, sizeof header) || !file.Size(&length)) {
    return GeometricRead::kDamaged;
  }
  GeometricOffsets offsets{};
  for (int i = 0; i < kGeometricCategoryCount; ++i) {
    offsets[i] =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(LittleEndian(header + 4 * i, 4)));
  }
  const std::int64_t begin = offsets[category];
  const std::int64_t end = RecordsEnd(offsets, category, length);
  if (!HeaderIsConsistent(file, offsets, length)) return GeometricRead::kInconsistentHeader;
  if (begin < kGeometricHeaderBytes || begin + RecordBytes(category) > end) {
    return GeometricRead::kDamaged;
  }
  *records = {category, begin, end};
  return GeometricRead::kOk;
}

GeometricRead ReadRecordFor(ByteSource& file, const CategoryRecords& records, double size,
                            GeometricRecord* record, double* previous_bound) {
  double before = 0.0;
  const ScanEnd scan = ScanRecords(file, records, [&](const GeometricRecord& current) {
    if (!(current.elements[0] >= size)) {
      before = current.elements[0];
      return false;
    }
    *record = current;
    *previous_bound = before;
    return true;
  });
  if (scan == ScanEnd::kStopped) return GeometricRead::kOk;
  return scan == ScanEnd::kEndsWhole ? GeometricRead::kBeyondTable : GeometricRead::kDamaged;
}

GeometricRead ReadAllRecords(ByteSource& file, const CategoryRecords& records,
                             std::vector<GeometricRecord>* all) {
  all->clear();
  const ScanEnd scan = ScanRecords(file, records, [&](const GeometricRecord& current) {
    all->push_back(current);
    return false;
  });
  // Reading every record ends beyond the table: that is the sound end.
  return scan == ScanEnd::kEndsWhole ? GeometricRead::kOk : GeometricRead::kDamaged;
}

}  // namespace querytol
