#include "cli/zone_command.h"

#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/batch_input.h"
#include "cli/batch_output.h"
#include "cli/message.h"
#include "cli/standard_text.h"
#include "cli/text.h"
#include "cli/zone_output.h"
#include "domain/designation_rules.h"
#include "domain/iso_evaluation.h"
#include "host/vel_host.h"
#include "querytol/querytol.h"
#include "querytol/tables.h"

namespace cli {
namespace {

// The dialog's designations are always zones or hole/shaft fits.
bool IsFit(std::string_view designation) {
  const std::size_t slash = designation.find('/');
  return slash != std::string::npos && slash >= 1;
}

// The limit queries of the exported service, as the strict evaluation asks them.
class ServiceZones final : public querytol::ZoneLookup {
 public:
  explicit ServiceZones(CTolQueryService& service) : service_(service) {}
  int UpTo500(int gradeIndex, wchar_t* letters, double size, double* upper,
              double* lower) override {
    return service_.Query0_500Tol(gradeIndex, letters, size, upper, lower);
  }
  int Above500(int gradeIndex, wchar_t* letters, double size, double* upper,
               double* lower) override {
    return service_.Query500_3150Tol(gradeIndex, letters, size, upper, lower);
  }

 private:
  CTolQueryService& service_;
};

std::string LimitTableMessage(const std::string& standard) {
  return UnusableTableMessage(
      TableFile::kLimits,
      CTolQueryService::Instance(CString())->GetDimTolQuerylib(querytol::CStringFromUtf8(standard)),
      standard);
}

// The ISO usage notes of an answered designation, from the current
// standard's limit table read once (none when it cannot be).
std::vector<std::string> UsageNotes(std::string_view designation, double size) {
  const CString path = CTolQueryService::Instance(CString())->GetDimTolQuerylib(CString());
  const auto tables = querytol::Tables::LoadFiles(querytol::Utf8FromWide(path.str()), "");
  return tables ? tables->Notes(designation, size) : std::vector<std::string>();
}

// The record of a strictly read query: the designation as read (or as given,
// when it is none), its kind, the values or the refusal.
ZoneRecord Record(std::string_view designation, bool read, bool fit,
                  const std::optional<double>& size, std::string_view size_text,
                  const std::string& standard, int status, double upper, double lower,
                  const std::string& message) {
  ZoneRecord record{designation, fit, size, size_text, standard, status, upper, lower, ""};
  record.read = read;
  if (status == -3) {
    record.message = LimitTableMessage(standard);
  } else if (status != 0) {
    record.message = message;
  }
  return record;
}

// A single answer: JSON, or text on standard output and a refusal on standard error.
int Print(const ZoneRecord& record, const ZoneOptions& options) {
  if (options.json) {
    std::cout << ZoneJson(record).Text() << '\n';
  } else if (record.status == 0) {
    PrintZone(record);
  } else {
    PrintMessage(record.message);
  }
  return record.status == 0 ? 0 : 1;
}

}  // namespace

int RunZoneQuery(const std::string& designation, const std::string& size_text,
                 const ZoneOptions& options) {
  const std::optional<double> size = ParseNumber(size_text);
  if (!size) {
    PrintMessage("the size '" + size_text + "' is not a number (mm, e.g. 30 or 12.5)");
    return 2;
  }
  // ISO 286 notation read strictly, answered by the exported service's limit
  // queries for the standard asked for.
  CTolQueryService* service =
      CTolQueryService::Instance(querytol::CStringFromUtf8(options.standard));
  ServiceZones zones(*service);
  const querytol::iso::Answer answer = querytol::iso::Evaluate(zones, designation, *size);
  const bool read = answer.designation.has_value();
  const std::string read_text = read ? answer.designation->Text() : designation;
  ZoneRecord record =
      Record(read_text, read, read && answer.designation->IsFit(), size, size_text,
             options.standard, answer.status, answer.first, answer.second, answer.message);
  if (record.status == 0) record.notes = UsageNotes(record.designation, *size);
  return Print(record, options);
}

int PrintAcceptedDesignation(const std::string& designation, double size,
                             const std::string& size_text, double upper, double lower,
                             const ZoneOptions& options) {
  ZoneRecord record{
      designation, IsFit(designation), size, size_text, options.standard, 0, upper, lower, ""};
  if (designation.empty()) {
    record.status = querytol::kOutOfRange;
    record.message =
        "the dialog was closed with OK but shows no designation: the zone or fit is not "
        "defined at " +
        size_text + " mm";
  } else {
    record.notes = UsageNotes(designation, size);
  }
  return Print(record, options);
}

int RunZoneBatch(const std::string& path, const ZoneOptions& options) {
  BatchInput input(path);
  if (!input.ok()) {
    PrintMessage(input.error());
    return 2;
  }
  // Many rows: the standard's tables are read once and asked in memory, read
  // as strictly as the single query.
  querytol::LoadStatus loaded;
  const auto tables = querytol::Tables::Load(querytol::WideFromUtf8(options.standard), &loaded);
  if (loaded.limits.status != 0) PrintMessage(loaded.limits.message);
  BatchOutput output(options.json ? BatchFormat::kJsonLines : BatchFormat::kCsv,
                     options.notes ? kZoneCsvNotesHeader : kZoneCsvHeader);
  bool all_ok = true;
  // One record and one object, written again for every row: their strings
  // keep their room.
  ZoneRecord record;
  record.standard = options.standard;
  JsonObject object;
  const auto row = [&](std::string_view text, std::int64_t number) {
    const std::size_t comma = text.find(',');
    const std::string_view designation = TrimView(text.substr(0, comma));
    const std::string_view size_text =
        comma == std::string_view::npos ? std::string_view() : TrimView(text.substr(comma + 1));
    const std::optional<double> parsed = ParseNumber(size_text);
    const bool well_formed = comma != std::string_view::npos && !designation.empty() && parsed;
    // The record views the answer's designation: it lives as long as the row.
    const querytol::StrictLimits answer = well_formed && tables
                                              ? tables->StrictQuery(designation, *parsed)
                                              : querytol::StrictLimits{};
    record.designation = designation;  // as given, unless it was read
    record.read = true;
    record.size = parsed;
    record.size_text = size_text;
    record.upper = record.lower = 0.0;
    record.message.clear();
    record.notes.clear();
    if (!well_formed || !tables) record.fit = IsFit(designation);
    if (!well_formed) {
      record.status = querytol::kBadDesignation;
      record.message.append("expected DESIGNATION,SIZE, got '").append(text).append("'");
      PrintMessage("line " + std::to_string(number) + ": " + record.message);
    } else if (!tables) {
      record.status = querytol::kTableUnusable;
      record.message = loaded.message;
    } else {
      record.read = answer.kind != querytol::DesignationKind::kUnread;
      if (record.read) record.designation = answer.designation;
      record.fit = answer.kind == querytol::DesignationKind::kFit;
      record.status = answer.status;
      if (answer.status == 0) {
        record.upper = answer.upper;
        record.lower = answer.lower;
      } else {
        record.message = answer.status == -3 ? LimitTableMessage(options.standard) : answer.message;
        // CSV has no place for the reason; JSON Lines carry it in the row.
        if (!options.json) PrintMessage("line " + std::to_string(number) + ": " + record.message);
      }
      if (record.status == 0 && options.notes) record.notes = tables->Notes(designation, *parsed);
    }
    all_ok = all_ok && record.status == 0;
    if (output.json()) {
      object.Clear();
      ZoneJson(record, &object);
      output.JsonRow(number, object);
    } else {
      output.CsvRowWith([&](TextBlock& row) { AppendZoneCsvRow(row, record, options.notes); });
    }
  };
  if (!input.ForEachRow("designation", row, [&] { output.Flush(); })) {
    output.Flush();
    PrintMessage(input.error());
    return 2;
  }
  return all_ok ? 0 : 1;
}

}  // namespace cli
