#include "readers/gt_table_verify.h"

#include <bit>
#include <cmath>
#include <string>

#include "platform/core/number_text.h"
#include "readers/gt_table.h"

namespace querytol {
namespace {

std::uint64_t LittleEndian(const unsigned char* bytes, int count) {
  std::uint64_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[i];
  return value;
}

std::string Number(double value) { return platform::FormatGeneral(value, 6); }

std::string Name(int category) {
  return "category " + std::to_string(category) + " (" + kCategoryCharacteristics[category] + ")";
}

class Checker {
 public:
  Checker(ByteSource& file, std::size_t keep) : file_(file), findings_(keep) {}

  TableFindings Run() {
    unsigned char header[kGeometricHeaderBytes];
    if (!file_.Size(&length_) || !file_.Seek(0)) {
      Report(0, [] { return std::string("the file cannot be read"); });
      return findings_.Take();
    }
    const std::size_t read = file_.Read(reinterpret_cast<char*>(header), sizeof header);
    if (read < sizeof header) {
      Report(0, [&] {
        return "the file has " + std::to_string(length_) +
               " bytes, fewer than the 16 of its header (four int32 offsets)";
      });
      return findings_.Take();
    }
    for (int category = 0; category < kGeometricCategoryCount; ++category) {
      offsets_[category] = static_cast<std::int32_t>(
          static_cast<std::uint32_t>(LittleEndian(header + 4 * category, 4)));
    }
    // The header first: offsets that start no records, or the same records twice.
    for (int category = 0; category < kGeometricCategoryCount; ++category) Offset(category);
    for (int category = 0; category < kGeometricCategoryCount; ++category) {
      if (IsRecordOffset(offsets_[category], length_) && SharesWithEarlier(category) < 0) {
        Category(category);
      }
    }
    return findings_.Take();
  }

 private:
  template <class Message>
  void Report(std::int64_t offset, Message&& message) {
    findings_.Add([&] { return TableFinding{0, 0, "", offset, message()}; });
  }

  // The category whose offset is `offset`, other than `category`, or -1.
  int StartingAt(std::int64_t offset, int category) const {
    for (int other = 0; other < kGeometricCategoryCount; ++other) {
      if (other != category && offsets_[other] == offset) return other;
    }
    return -1;
  }

  // An earlier category with the same offset as `category`, or -1.
  int SharesWithEarlier(int category) const {
    for (int earlier = 0; earlier < category; ++earlier) {
      if (offsets_[earlier] == offsets_[category]) return earlier;
    }
    return -1;
  }

  void Offset(int category) {
    const std::int64_t begin = offsets_[category];
    if (!IsRecordOffset(begin, length_)) {
      Report(4 * category, [&] {
        return Name(category) + ": its offset " + std::to_string(begin) +
               (begin < kGeometricHeaderBytes
                    ? " lies inside the header"
                    : " lies beyond the end of the file (" + std::to_string(length_) + " bytes)");
      });
      return;
    }
    // Their records are checked once, for the first of them.
    if (const int earlier = SharesWithEarlier(category); earlier >= 0) {
      Report(4 * category, [&] {
        return Name(category) + " and " + Name(earlier) + " share the offset " +
               std::to_string(begin) + ": both would read the same records";
      });
    }
  }

  void Category(int category) {
    const std::int64_t begin = offsets_[category];
    const std::int64_t end = RecordsEnd(offsets_, category, length_);
    const int next = end == length_ ? -1 : StartingAt(end, category);
    const std::string before = next < 0
                                   ? "the end of the file"
                                   : Name(next) + ", which starts at byte " + std::to_string(end);
    const std::int64_t record_bytes = RecordBytes(category);
    const std::int64_t whole = (end - begin) / record_bytes;
    if (whole == 0) {
      Report(begin, [&] {
        return Name(category) + ": no whole record of " + std::to_string(record_bytes) +
               " bytes before " + before;
      });
      return;
    }
    if (const std::int64_t rest = (end - begin) % record_bytes; rest != 0) {
      Report(begin + whole * record_bytes, [&] {
        return Name(category) + ": " + std::to_string(rest) +
               " bytes after the last whole record, before " + before + " (records are " +
               std::to_string(record_bytes) + " bytes" +
               (next < 0 ? ")" : "): the two categories overlap");
      });
    }
    if (!file_.Seek(begin)) {
      Report(begin, [&] { return Name(category) + ": its records cannot be read"; });
      return;
    }
    double previous = 0.0;
    for (std::int64_t record = 0; record < whole; ++record) {
      unsigned char bytes[8 * kMaxRecordElements];
      if (file_.Read(reinterpret_cast<char*>(bytes), static_cast<std::size_t>(record_bytes)) !=
          static_cast<std::size_t>(record_bytes)) {
        Report(begin + record * record_bytes,
               [&] { return Name(category) + ": its records cannot be read"; });
        return;
      }
      previous = Record(category, record, begin + record * record_bytes, bytes, previous);
    }
    const double needed = kGeometricLayouts[category].last_bound;
    if (!(previous >= needed)) {
      Report(begin + (whole - 1) * record_bytes, [&] {
        return Name(category) + ": the last record's bound " + Number(previous) + " mm is below " +
               Number(needed) + " mm, the largest size the queries ask for" +
               (next < 0 ? "" : "; " + Name(next) + " starts inside its records");
      });
    }
  }

  // Checks one record and returns its bound (or the previous one, if it is unusable).
  double Record(int category, std::int64_t record, std::int64_t at, const unsigned char* bytes,
                double previous) {
    const GeometricLayout& layout = kGeometricLayouts[category];
    const auto where = [&] { return Name(category) + ", record " + std::to_string(record + 1); };
    const double bound = std::bit_cast<double>(LittleEndian(bytes, 8));
    if (!std::isfinite(bound) || !(bound > previous)) {
      Report(at, [&] {
        return where() + ": the size bound " + Number(bound) + " mm must be finite and above " +
               (record == 0 ? "0" : "the bound before it (" + Number(previous) + " mm)");
      });
    }
    double finer = 0.0;
    for (int i = 1; i <= layout.values; ++i) {
      const std::int64_t value_at = at + 8 * i;
      const double value = std::bit_cast<double>(LittleEndian(bytes + 8 * i, 8));
      const auto grade = [&] { return "grade " + std::to_string(layout.first_grade + i - 1); };
      if (!std::isfinite(value) || !(value > 0.0)) {
        Report(value_at, [&] {
          return where() + ", " + grade() + ": the value " + Number(value) +
                 " µm must be finite and above 0";
        });
        continue;
      }
      if (value < finer) {
        Report(value_at, [&] {
          return where() + ", " + grade() + ": the value " + Number(value) +
                 " µm is below the finer grade's " + Number(finer) + " µm";
        });
      }
      finer = value;
    }
    return std::isfinite(bound) && bound > previous ? bound : previous;
  }

  ByteSource& file_;
  std::int64_t length_ = 0;
  GeometricOffsets offsets_{};
  FindingCollector findings_;
};

}  // namespace

TableFindings VerifyGeometricTable(ByteSource& file, std::size_t keep) {
  return Checker(file, keep).Run();
}

TableFindings VerifyGeometricTable(std::string_view bytes, std::size_t keep) {
  MemoryBytes file(bytes);
  return VerifyGeometricTable(file, keep);
}

}  // namespace querytol
