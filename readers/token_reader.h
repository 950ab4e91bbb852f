// White-space separated tokens of a text file, read in blocks from any byte
// source.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "readers/byte_source.h"

namespace querytol {

enum class NumberKind { kValue, kUndefined, kInvalid };

struct Number {
  NumberKind kind;
  double value;  // the value; NaN for kUndefined
};

// Converts a whole token written in C-locale notation (optional sign, full stop,
// optional exponent). The token "nan" (any case) is the mark of an empty cell.
// Infinities, hexadecimal forms, trailing characters and values out of range
// are invalid.
Number ParseNumber(std::string_view token);

class TokenReader {
 public:
  // Longest token the readers accept.
  static constexpr std::size_t kMaxToken = 63;

  explicit TokenReader(ByteSource& source) : source_(source) {}
  TokenReader(const TokenReader&) = delete;
  TokenReader& operator=(const TokenReader&) = delete;

  struct Token {
    std::string_view text;  // at most kMaxToken characters: an overlong token's first ones
    std::int64_t line;      // the line it stands on, from 1
    bool overlong;          // longer than kMaxToken
    bool ends_file;         // the last bytes of the file, with no white space after them
  };

  // The next token, whatever it is. False at the end of the file and after a
  // read error. The text lives until the next call.
  bool Read(Token* token);

  // The next token as the table readers take it: false where Read is, and
  // for an overlong token. A token that ends the file may be cut short; it is
  // taken only with `may_end_file`, where the layout lets the file end.
  bool Next(std::string_view* token, bool may_end_file = false);

  // The next token as a number, by the same rules; false when it does not
  // convert.
  bool NextNumber(double* value, bool may_end_file = false);

  // The same check of the next `count` tokens without their values, for
  // numbers a reader passes over: quicker for the plain decimals tables
  // hold. `may_end_file` is for the last of them.
  bool SkipNumbers(std::size_t count, bool may_end_file = false);

  // Why the last Next or NextNumber that failed did: the end of the file (or
  // a read error), a token cut short by the end where more must follow, an
  // overlong token, or one that is no number. Set on failure only.
  enum class Fault { kEnd, kCutShort, kOverlong, kNotNumber };
  Fault fault() const { return fault_; }
  // The text of the last token Next or NextNumber read (its first kMaxToken
  // characters when overlong), whether it converted or not; until the next
  // read.
  std::string_view last_text() const { return last_text_; }
  // The line of the last token before the end of the file (1 for a file
  // without tokens), once Read, Next or NextNumber has met the end. (After
  // SkipNumbers it may count line ends after that token: the per-call read,
  // its one user, keeps no place.)
  std::int64_t end_line() const { return end_line_; }

  // Where the last token started (or, after a failure, where reading stopped):
  // its line (from 1) and its number in the file (from 1). Both count as far
  // as the input goes.
  std::int64_t line() const { return line_; }
  std::int64_t token() const { return tokens_; }
  // The same token's number on its line (from 1), as querytol verify counts.
  std::int64_t token_on_line() const { return tokens_ - tokens_before_line_; }

 private:
  bool Refill();
  bool SkipSpace();  // false at the end of the file

  static constexpr std::size_t kBlock = 8192;

  ByteSource& source_;
  char block_[kBlock + 1];  // the bytes read, then a blank
  std::size_t position_ = 0;
  std::size_t filled_ = 0;
  bool at_end_ = false;
  bool failed_ = false;
  std::int64_t line_ = 1;
  std::int64_t tokens_ = 0;
  std::int64_t tokens_before_line_ = 0;  // the tokens of the lines before line_
  char token_[kMaxToken];
  Fault fault_ = Fault::kEnd;
  std::string_view last_text_;
  std::int64_t end_line_ = 1;
};

}  // namespace querytol
