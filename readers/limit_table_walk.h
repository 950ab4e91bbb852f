// The one walk of the limit-and-fit table file, laid out as
// readers/limit_table_layout.h describes it. The per-call read, the loader of
// the in-memory tables and querytol verify take it under their policy
// (readers/table_walk.h); each fault it finds has one message
// (readers/limit_table_findings.h), whoever reports it.
//
// The policy decides, when compiling, how far the walk reads and what it
// does with a cell:
//   - kForOneSize reads the sections as far as one size's rows (SizeRows) and
//     converts only those; every other row is checked by counting its tokens'
//     characters (TokenReader::SkipNumbers), its bound alone converted;
//   - kWholeFile converts every row, and with kCollectEvery hands every cell
//     with its place to the sink, goes on past a cell that is no number, and
//     reads what follows the last section;
//   - kAtFirstFinding stops at the first fault. kCollectEvery stops only
//     where the rest cannot be placed: the file ends, or a row's bound is
//     wrong and the next row does not start where it should either (a number
//     missing or extra).
//
// A sink provides
//   void Report(const LimitFinding& finding);   // its text lives during the call
//   double* Row(LimitSection section, std::size_t step);  // where a row read goes
// and, with kCollectEvery,
//   void Cell(LimitSection section, std::size_t row, std::size_t column,
//             double value, bool converted, const TokenReader& in);
// (value NaN where no number converted; `in` tells the token's place and text).
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "readers/limit_table_findings.h"
#include "readers/limit_table_layout.h"
#include "readers/table_walk.h"
#include "readers/token_reader.h"

namespace querytol {

// The rows one size needs: the step wanted in each section (kNoStep: none),
// and the section after whose wanted row (after whose heading, without one)
// the walk stops.
struct SizeRows {
  static constexpr std::size_t kNoStep = std::numeric_limits<std::size_t>::max();
  std::array<std::size_t, kLimitTableLayout.size()> wanted;
  LimitSection last;
};

// The step of `size` in `section`: the first whose bound reaches it, else the
// last (a size of 0 or below, or NaN beyond, as the readers take them).
inline std::size_t StepOf(LimitSection section, double size) {
  const LimitSectionLayout& layout = LayoutOf(section);
  for (std::size_t step = 0; step + 1 < layout.bounds.size(); ++step) {
    if (layout.bounds[step] >= size) return step;
  }
  return layout.bounds.size() - 1;
}

template <class Policy, class Sink>
class LimitWalk {
 public:
  LimitWalk(TokenReader& in, Sink& sink) : in_(in), sink_(sink) {}

  // Every section. True when every row is in its place: with kAtFirstFinding
  // the file is sound as far as the layout goes; with kCollectEvery the
  // findings so far are those of single cells.
  bool Whole() {
    static_assert(Policy::kWhole);
    for (const LimitSectionLayout& section : kLimitTableLayout) {
      if (!Heading(section)) return false;
      for (std::size_t step = 0; step < section.bounds.size(); ++step) {
        if (!Row(section, step, sink_.Row(section.section, step))) return false;
      }
    }
    if constexpr (Policy::kCollect) return End();
    return true;
  }

  // The sections as far as `rows` goes.
  bool ForSize(const SizeRows& rows) {
    static_assert(!Policy::kWhole && !Policy::kCollect);
    for (const LimitSectionLayout& section : kLimitTableLayout) {
      if (!Heading(section)) return false;
      const std::size_t wanted = rows.wanted[static_cast<std::size_t>(section.section)];
      const bool last = section.section == rows.last;
      const std::size_t end = !last                         ? section.bounds.size()
                              : wanted == SizeRows::kNoStep ? 0
                                                            : wanted + 1;
      for (std::size_t step = 0; step < end; ++step) {
        if (!Row(section, step, step == wanted ? sink_.Row(section.section, step) : nullptr)) {
          return false;
        }
      }
      if (last) break;
    }
    return true;
  }

 private:
  // Whether the file may end after row `step` of `section`: only after the
  // last row of the last section.
  static bool MayEndAfter(const LimitSectionLayout& section, std::size_t step) {
    return section.section == kLimitTableLayout.back().section && step + 1 == section.bounds.size();
  }

  bool Heading(const LimitSectionLayout& section) {
    TokenReader::Token token{};
    if (!in_.Read(&token)) {
      if (!Placed(true)) return false;
      Report(LimitFault::kNoHeading, section, 0, 0, AtEnd());
      return false;
    }
    if constexpr (Policy::kCollect) {
      if (!Placed(StartsNoRow(token))) return false;
    }
    if (token.overlong) {
      Report(LimitFault::kLongHeading, section, 0, 0,
             {in_.line(), in_.token_on_line(), token.text, true});
      if constexpr (!Policy::kCollect) return false;
    }
    // A heading cut short by the end: the rows are missing. (Collecting, the
    // first of them finds it.)
    if (token.ends_file && !Policy::kCollect) {
      Report(LimitFault::kEndsEarly, section, 0, 0, {token.line, 0, {}, false});
      return false;
    }
    return true;
  }

  // Whether a token after the last row of a section can be what follows it
  // (a heading, or text after the file): no number.
  static bool StartsNoRow(const TokenReader::Token& token) {
    return token.overlong || ParseNumber(token.text).kind == NumberKind::kInvalid;
  }

  // kCollectEvery: whether the row before, whose bound was wrong, is in its
  // place, now that what follows it is known; reports that bound. False when
  // the rest cannot be placed.
  bool Placed(bool next_in_place) {
    if constexpr (Policy::kCollect) {
      if (!pending_) return true;
      pending_ = false;
      pending_finding_.text = pending_text_;
      if (!next_in_place) {
        pending_finding_.fault = LimitFault::kUnplaced;
        sink_.Report(pending_finding_);
        return false;
      }
      // A bound that is no number has been reported as such.
      if (pending_number_) sink_.Report(pending_finding_);
    }
    return true;
  }

  // Reads row `step` of `section` into `row`, or checks it without its values
  // where `row` is null (kForOneSize only).
  bool Row(const LimitSectionLayout& section, std::size_t step, double* row) {
    const bool may_end_file = MayEndAfter(section, step);
    if constexpr (Policy::kCollect) {
      return CollectRow(section, step, row, may_end_file);
    } else {
      double bound = 0.0;
      double* const first = row == nullptr ? &bound : row;
      if (!in_.NextNumber(first, may_end_file && section.columns == 1)) {
        return CellFault(section, step, 0);
      }
      if (*first != section.bounds[step]) {
        Report(LimitFault::kWrongBound, section, step, 0, AtToken(false));
        return false;
      }
      if (row == nullptr) {
        const std::int64_t before = in_.token();
        if (in_.SkipNumbers(section.columns - 1, may_end_file)) return true;
        return CellFault(section, step, static_cast<std::size_t>(in_.token() - before));
      }
      for (std::size_t column = 1; column < section.columns; ++column) {
        if (!in_.NextNumber(&row[column], may_end_file && column + 1 == section.columns)) {
          return CellFault(section, step, column);
        }
      }
      return true;
    }
  }

  // kCollectEvery: every cell to the sink, a cell that is no number reported
  // and passed; a wrong bound is judged when the next row begins.
  bool CollectRow(const LimitSectionLayout& section, std::size_t step, double* row,
                  bool may_end_file) {
    for (std::size_t column = 0; column < section.columns; ++column) {
      double value = std::numeric_limits<double>::quiet_NaN();
      const bool converted = in_.NextNumber(&value, may_end_file && column + 1 == section.columns);
      const bool right_bound = column == 0 && converted && value == section.bounds[step];
      if (column == 0 && !Placed(right_bound)) return false;
      if (!converted) {
        const TokenReader::Fault fault = in_.fault();
        if (fault == TokenReader::Fault::kEnd || fault == TokenReader::Fault::kCutShort) {
          // The file ends inside the row: its wrong bound, if any, is still wrong.
          if (column > 0) Placed(true);
          return CellFault(section, step, column);
        }
        CellFault(section, step, column);
        value = std::numeric_limits<double>::quiet_NaN();
      }
      // A bound of "nan" is the checks' to report, as a cell that may not be empty.
      if (column == 0 && !right_bound) Pend(section, step, converted, !std::isnan(value));
      sink_.Cell(section.section, step, column, value, converted, in_);
      row[column] = value;
    }
    return true;
  }

  // Keeps the place of a wrong bound until the next row tells whether the
  // rest is in place.
  void Pend(const LimitSectionLayout& section, std::size_t step, bool converted, bool is_number) {
    pending_ = true;
    pending_number_ = converted && is_number;
    pending_text_.assign(in_.last_text());
    pending_finding_ = {LimitFault::kWrongBound,
                        section.section,
                        step,
                        0,
                        in_.line(),
                        in_.token_on_line(),
                        {},
                        !converted && in_.fault() == TokenReader::Fault::kOverlong};
  }

  // Nothing may follow the last section (kCollectEvery).
  bool End() {
    TokenReader::Token token{};
    const bool more = in_.Read(&token);
    if (!Placed(!more || StartsNoRow(token))) return false;
    if (more) {
      const LimitSectionLayout& last = kLimitTableLayout.back();
      Report(LimitFault::kTextAfter, last, last.bounds.size() - 1, 0,
             {in_.line(), in_.token_on_line(), token.text, token.overlong});
    }
    return true;
  }

  struct Place {
    std::int64_t line;
    std::int64_t token;
    std::string_view text;
    bool overlong;
  };

  Place AtToken(bool overlong) const {
    return {in_.line(), in_.token_on_line(), in_.last_text(), overlong};
  }
  Place AtEnd() const { return {in_.end_line(), 0, {}, false}; }

  // The fault of the cell NextNumber or SkipNumbers refused.
  bool CellFault(const LimitSectionLayout& section, std::size_t step, std::size_t column) {
    switch (in_.fault()) {
      case TokenReader::Fault::kEnd:
        Report(LimitFault::kEndsEarly, section, step, column, AtEnd());
        break;
      case TokenReader::Fault::kCutShort:
        Report(LimitFault::kEndsEarly, section, step, column, {in_.line(), 0, {}, false});
        break;
      case TokenReader::Fault::kOverlong:
        Report(LimitFault::kLongToken, section, step, column, AtToken(true));
        break;
      case TokenReader::Fault::kNotNumber:
        Report(LimitFault::kNotNumber, section, step, column, AtToken(false));
        break;
    }
    return false;
  }

  void Report(LimitFault fault, const LimitSectionLayout& section, std::size_t row,
              std::size_t column, const Place& at) {
    sink_.Report({fault, section.section, row, column, at.line, at.token, at.text, at.overlong});
  }

  TokenReader& in_;
  Sink& sink_;
  // kCollectEvery: a wrong bound waiting for the next row.
  bool pending_ = false;
  bool pending_number_ = false;  // the bound converted (else it has been reported)
  LimitFinding pending_finding_{};
  std::string pending_text_;
};

}  // namespace querytol
