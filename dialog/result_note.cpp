#include "dialog/result_note.h"

#include <string_view>
#include <vector>

#include "dialog/dialog_ids.h"
#include "domain/designation.h"
#include "domain/zone_catalogue.h"
#include "domain/zone_rules.h"
#include "platform/core/number_text.h"
#include "platform/core/resources.h"
#include "querytol/status.h"
#include "readers/limit_table_layout.h"

namespace {

struct NoteString {
  int id;
  std::wstring NoteTexts::*text;
  const wchar_t* fallback;
};

// The built-in texts are those of the default language, as the tab labels' are.
const NoteString kNoteStrings[] = {
    {dialog_ids::kNoteOnlyUpTo, &NoteTexts::only_up_to, L"%1 仅定义到 %2 mm"},
    {dialog_ids::kNoteOnlyFrom, &NoteTexts::only_from, L"%1 自 %2 mm 起才有定义"},
    {dialog_ids::kNoteOnlyAbove, &NoteTexts::only_above, L"%1 仅在 %2 mm 以上有定义"},
    {dialog_ids::kNoteNotAbove, &NoteTexts::not_above, L"%1 在 %2 mm 以上没有定义"},
    {dialog_ids::kNoteNotAt, &NoteTexts::not_at, L"%1 在 %2 mm 没有定义"},
    {dialog_ids::kNoteUnreadable, &NoteTexts::unreadable, L"无法识别公差代号 %1"},
    {dialog_ids::kNoteNoTab, &NoteTexts::no_tab, L"%1 不是公差带，也不是基孔制或基轴制配合"},
    {dialog_ids::kNoteNoTables, &NoteTexts::no_tables, L"标准 %1 没有公差表"},
    {dialog_ids::kNoteNoTablesHere, &NoteTexts::no_tables_here, L"当前标准没有公差表"},
    {dialog_ids::kNoteFor, &NoteTexts::note_for, L"%1：%2"},
};

// `text` with %1 and %2 replaced, each in one pass (an argument holding "%2"
// stays as it is).
std::wstring Format(const std::wstring& text, std::wstring_view first,
                    std::wstring_view second = {}) {
  std::wstring out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'%' && i + 1 < text.size() && (text[i + 1] == L'1' || text[i + 1] == L'2')) {
      out += text[i + 1] == L'1' ? first : second;
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::wstring Millimetres(double size) {
  return querytol::WideFromUtf8(platform::FormatGeneral(size, 15));
}

// The zones of a designation as the host reads them: a fit when a "/" follows
// at least one character, else one zone.
std::vector<std::wstring_view> ZonesOf(std::wstring_view asked, bool* fit) {
  const std::size_t slash = asked.find(L'/');
  *fit = slash != std::wstring_view::npos && slash >= 1;
  if (!*fit) return {asked};
  return {asked.substr(0, slash), asked.substr(slash + 1)};
}

// The wording of each limit of the zone rules.
struct LimitText {
  querytol::ZoneLimitKind kind;
  std::wstring NoteTexts::*text;
};
constexpr LimitText kLimitTexts[] = {
    {querytol::ZoneLimitKind::kUpTo, &NoteTexts::only_up_to},
    {querytol::ZoneLimitKind::kFrom, &NoteTexts::only_from},
    {querytol::ZoneLimitKind::kAbove, &NoteTexts::only_above},
    {querytol::ZoneLimitKind::kNotAbove, &NoteTexts::not_above},
};

struct RuleNote {
  std::wstring subject;  // the letters, or the zone when the limit holds for its grade only
  std::wstring text;     // empty: no rule leaves the zone out
};

// What a rule of ISO 286-1 says about the zone at the size, if it leaves it out.
RuleNote RuleNoteOf(const NoteTexts& texts, std::wstring_view zone_text, double size) {
  const querytol::ZoneText zone = querytol::SplitZone(zone_text);
  const querytol::ZoneLimit limit =
      querytol::ZoneLimitAt(querytol::GradeIndex(zone.grade), zone.letters.c_str(), size);
  RuleNote note{limit.grade_only ? std::wstring(zone_text) : zone.letters, {}};
  for (const LimitText& wording : kLimitTexts) {
    if (wording.kind == limit.kind) {
      note.text = Format(texts.*wording.text, note.subject, Millimetres(limit.bound));
    }
  }
  return note;
}

}  // namespace

NoteTexts LoadNoteTexts() {
  NoteTexts texts;
  for (const NoteString& string : kNoteStrings) {
    CString loaded;
    texts.*string.text =
        platform::LoadStringResource(string.id, &loaded) ? loaded.str() : string.fallback;
  }
  return texts;
}

std::wstring ResultNote(const NoteTexts& texts, const std::wstring& asked, double size, int status,
                        const CString& standard) {
  if (status == querytol::kAnswered) return {};
  if (status == querytol::kTableUnusable) {
    return standard.IsEmpty() ? texts.no_tables_here : Format(texts.no_tables, standard.str());
  }
  bool fit = false;
  const std::vector<std::wstring_view> zones = ZonesOf(asked, &fit);
  // Sizes no zone has: the tables end at 3150 mm, and a fit needs a size above 0.
  if (!(size <= querytol::kLargestSize)) {
    return Format(texts.not_above, asked, Millimetres(querytol::kLargestSize));
  }
  if (fit && !(size > 0.0)) return Format(texts.not_at, asked, Millimetres(size));
  for (const std::wstring_view zone : zones) {
    const RuleNote note = RuleNoteOf(texts, zone, size);
    if (note.text.empty()) continue;
    // A note about less than the whole designation says which designation it is for.
    return note.subject == asked ? note.text : Format(texts.note_for, asked, note.text);
  }
  if (status == querytol::kBadDesignation) return Format(texts.unreadable, asked);
  return Format(texts.not_at, asked, Millimetres(size));
}

std::wstring NoTabNote(const NoteTexts& texts, const std::wstring& asked) {
  return Format(texts.no_tab, asked);
}
