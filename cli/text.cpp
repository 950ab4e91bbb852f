#include "cli/text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>

#include "platform/core/number_text.h"

namespace cli {
namespace {

// The well-formed UTF-8 byte sequences (Unicode, Table 3-7): by lead byte,
// the range of the second byte (the third and fourth are 80..BF) and the
// length. These exclude overlong forms, surrogates and code points above
// U+10FFFF.
struct SequenceForm {
  unsigned char lead_low, lead_high;
  unsigned char second_low, second_high;
  std::size_t length;
};

constexpr SequenceForm kSequenceForms[] = {
    {0xC2, 0xDF, 0x80, 0xBF, 2}, {0xE0, 0xE0, 0xA0, 0xBF, 3}, {0xE1, 0xEC, 0x80, 0xBF, 3},
    {0xED, 0xED, 0x80, 0x9F, 3}, {0xEE, 0xEF, 0x80, 0xBF, 3}, {0xF0, 0xF0, 0x90, 0xBF, 4},
    {0xF1, 0xF3, 0x80, 0xBF, 4}, {0xF4, 0xF4, 0x80, 0x8F, 4},
};

// Characters never written as they are: the C0 and C1 control characters and
// DEL (they steer terminals), the line and paragraph separators, and the
// bidirectional controls (they reorder what a reader sees).
struct CodePointRange {
  char32_t first, last;
};

constexpr CodePointRange kEscapedCharacters[] = {
    {0x00, 0x1F}, {0x7F, 0x9F}, {0x200E, 0x200F}, {0x2028, 0x202E}, {0x2066, 0x2069},
};

constexpr char32_t kReplacementCharacter = 0xFFFD;

// The character at the start of `text` (not empty), or, when `valid` is
// false, the length of the maximal ill-formed subpart there (at least 1).
struct Decoded {
  bool valid;
  char32_t code_point;
  std::size_t length;
};

Decoded DecodeOne(std::string_view text) {
  const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {true, lead, 1};
  for (const SequenceForm& form : kSequenceForms) {
    if (lead < form.lead_low || lead > form.lead_high) continue;
    char32_t code_point = lead & (0x7F >> form.length);
    for (std::size_t at = 1; at < form.length; ++at) {
      const unsigned char low = at == 1 ? form.second_low : 0x80;
      const unsigned char high = at == 1 ? form.second_high : 0xBF;
      if (at >= text.size() || byte(at) < low || byte(at) > high) return {false, 0, at};
      code_point = (code_point << 6) | (byte(at) & 0x3F);
    }
    return {true, code_point, form.length};
  }
  return {false, 0, 1};
}

bool IsEscaped(char32_t code_point) {
  for (const CodePointRange& range : kEscapedCharacters) {
    if (code_point >= range.first && code_point <= range.last) return true;
  }
  return false;
}

void AppendUtf8(std::string& out, char32_t code_point) {
  if (code_point < 0x80) {
    out += static_cast<char>(code_point);
  } else if (code_point < 0x800) {
    out += static_cast<char>(0xC0 | (code_point >> 6));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  } else if (code_point < 0x10000) {
    out += static_cast<char>(0xE0 | (code_point >> 12));
    out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code_point >> 18));
    out += static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  }
}

// `prefix` followed by `value` in `digits` lower-case hexadecimal digits.
void AppendHex(std::string& out, const char* prefix, unsigned value, int digits) {
  out += prefix;
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) {
    out += "0123456789abcdef"[(value >> shift) & 0xF];
  }
}

// Calls `character(code_point)` for every character of `text` and
// `ill_formed(bytes)` for every maximal ill-formed subpart.
template <typename Character, typename IllFormed>
void ForEachCharacter(std::string_view text, Character character, IllFormed ill_formed) {
  while (!text.empty()) {
    const Decoded decoded = DecodeOne(text);
    if (decoded.valid) {
      character(decoded.code_point);
    } else {
      ill_formed(text.substr(0, decoded.length));
    }
    text.remove_prefix(decoded.length);
  }
}

// The escapes both notations share.
const char* ShortEscape(char32_t code_point) {
  switch (code_point) {
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    case '\t':
      return "\\t";
    default:
      return nullptr;
  }
}

// Bytes written as they are: printable ASCII but for the characters that a
// JSON string escapes or a CSV field quotes.
using PlainBytes = std::array<bool, 256>;
constexpr PlainBytes PlainBytesBut(std::string_view special) {
  PlainBytes plain{};
  for (int byte = 0x20; byte < 0x7F; ++byte) {
    plain[byte] = special.find(static_cast<char>(byte)) == std::string_view::npos;
  }
  return plain;
}
constexpr PlainBytes kPlainInJson = PlainBytesBut("\"\\");
constexpr PlainBytes kPlainInCsv = PlainBytesBut(",\"");

bool AllPlain(std::string_view text, const PlainBytes& plain) {
  return std::all_of(text.begin(), text.end(),
                     [&](char ch) { return plain[static_cast<unsigned char>(ch)]; });
}

std::string ValidUtf8(std::string_view text) {
  std::string out;
  ForEachCharacter(
      text, [&](char32_t code_point) { AppendUtf8(out, code_point); },
      [&](std::string_view) { AppendUtf8(out, kReplacementCharacter); });
  return out;
}

}  // namespace

namespace {

// Exact powers of ten a double holds without rounding.
constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// A plain decimal ("30", "-12.5", ".5", "5.") of at most 15 digits: they form
// an exact integer, and one correctly rounded division by an exact power of
// ten gives the value from_chars gives. Anything else is left to from_chars.
std::optional<double> PlainDecimal(std::string_view text) {
  const bool negative = text.front() == '-';
  std::uint64_t digits = 0;
  int count = 0;
  int fraction = -1;  // digits after the full stop, -1 without one
  for (std::size_t at = negative ? 1 : 0; at < text.size(); ++at) {
    const unsigned digit = static_cast<unsigned char>(text[at]) - static_cast<unsigned>('0');
    if (digit < 10) {
      digits = digits * 10 + digit;
      ++count;
      if (fraction >= 0) ++fraction;
    } else if (text[at] == '.' && fraction < 0) {
      fraction = 0;
    } else {
      return std::nullopt;
    }
  }
  if (count == 0 || count > 15) return std::nullopt;
  const double magnitude = fraction > 0 ? static_cast<double>(digits) / kPowersOfTen[fraction]
                                        : static_cast<double>(digits);
  return negative ? -magnitude : magnitude;
}

}  // namespace

std::optional<double> ParseNumber(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  if (const std::optional<double> plain = PlainDecimal(text)) return plain;
  double value = 0.0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;  // NaN and infinities are numbers too; the library decides on them
}

std::string HumanMillimetres(double value) {
  char text[400];  // room for the largest double in fixed notation
  const auto [end, error] =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
  std::string out(text, error == std::errc() ? end : text);
  if (out.front() != '-') out.insert(out.begin(), '+');
  if (out.find('.') != std::string::npos) {
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
  }
  if (out == "+0" || out == "-0") return "0";
  return out;
}

char* WriteMachineNumber(char* out, double value) {
  return platform::WriteGeneral(out, value + 0.0, 15);  // -0 is written 0
}

std::string MachineNumber(double value) {
  char text[kMachineNumberSpace];
  return std::string(text, WriteMachineNumber(text, value));
}

void AppendMachineNumber(std::string& out, double value) {
  char text[kMachineNumberSpace];
  out.append(text, WriteMachineNumber(text, value));
}

void AppendMachineNumber(TextBlock& out, double value) {
  out.Advance(WriteMachineNumber(out.Room(kMachineNumberSpace), value));
}

void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  // Printable ASCII without a quote or a backslash (nearly every string) is
  // the text as it is.
  if (AllPlain(text, kPlainInJson)) {
    out.append(text).append(1, '"');
    return;
  }
  ForEachCharacter(
      text,
      [&](char32_t code_point) {
        if (code_point == '"' || code_point == '\\') {
          out += '\\';
          out += static_cast<char>(code_point);
        } else if (const char* escape = ShortEscape(code_point)) {
          out += escape;
        } else if (IsEscaped(code_point)) {
          AppendHex(out, "\\u", code_point, 4);
        } else {
          AppendUtf8(out, code_point);
        }
      },
      [&](std::string_view) { AppendUtf8(out, kReplacementCharacter); });
  out += '"';
}

std::string JsonString(std::string_view text) {
  std::string out;
  AppendJsonString(out, text);
  return out;
}

void AppendCsvField(std::string& out, std::string_view text) {
  // Printable ASCII without a comma or a quote (nearly every field) is the
  // field as it is.
  if (AllPlain(text, kPlainInCsv)) {
    out += text;
    return;
  }
  const std::string valid = ValidUtf8(text);
  if (valid.find_first_of(",\"\n\r") == std::string::npos) {
    out += valid;
    return;
  }
  out += '"';
  for (const char ch : valid) {
    if (ch == '"') out += '"';
    out += ch;
  }
  out += '"';
}

void AppendCsvField(TextBlock& out, std::string_view text) {
  if (AllPlain(text, kPlainInCsv)) {
    out.Append(text);
    return;
  }
  std::string field;
  AppendCsvField(field, text);
  out.Append(field);
}

void AppendCsvSizeAndStatus(TextBlock& out, const std::optional<double>& size,
                            std::string_view size_text, int status) {
  if (size) {
    AppendMachineNumber(out, *size);  // a number needs no quoting
  } else {
    AppendCsvField(out, size_text);
  }
  out.Append(',');
  constexpr std::size_t kStatusSpace = 12;  // "-2147483648"
  char* const at = out.Room(kStatusSpace);
  out.Advance(std::to_chars(at, at + kStatusSpace, status).ptr);
}

std::string CsvField(std::string_view text) {
  std::string out;
  AppendCsvField(out, text);
  return out;
}

std::string Printable(std::string_view text) {
  std::string out;
  ForEachCharacter(
      text,
      [&](char32_t code_point) {
        if (const char* escape = ShortEscape(code_point)) {
          out += escape;
        } else if (!IsEscaped(code_point)) {
          AppendUtf8(out, code_point);
        } else if (code_point < 0x80) {
          AppendHex(out, "\\x", code_point, 2);
        } else {
          AppendHex(out, "\\u", code_point, 4);
        }
      },
      [&](std::string_view bytes) {
        for (const char ch : bytes) AppendHex(out, "\\x", static_cast<unsigned char>(ch), 2);
      });
  return out;
}

std::string_view TrimView(std::string_view text) {
  const auto blank = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; };
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && blank(text[first])) ++first;
  while (last > first && blank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

std::string Trim(std::string_view text) { return std::string(TrimView(text)); }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    auto lower = [](char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch + 32) : ch; };
    if (lower(text[i]) != lower(prefix[i])) return false;
  }
  return true;
}

}  // namespace cli
