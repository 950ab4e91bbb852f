// Messages of querytol on standard error, one line each, with control
// characters and bytes that are not UTF-8 shown as escapes (cli/text.h).
#pragma once

#include <string>
#include <string_view>

namespace cli {

// "querytol: MESSAGE".
void PrintMessage(std::string_view message);

// "querytol: MESSAGE (see querytol [COMMAND] --help)" and exit status 2, for
// a command line that cannot be run. `command` is empty for the main help.
int UsageError(std::string_view message, std::string_view command);

// The mistakes of a command line that every command words alike.
// "unexpected argument 'TEXT'".
std::string UnexpectedArgument(std::string_view argument);
// "unknown option --x".
std::string UnknownOption(std::string_view option);
// "OPTION needs a WHAT": "--standard needs a name", "--type needs a value".
std::string MissingValue(std::string_view option, std::string_view what);

// What a refusal of a size that is not a number adds after the text: each
// command keeps the wording it has always printed.
enum class SizeHint {
  kNone,         // a batch row's reason
  kMillimetres,  // " (mm)"
  kExample,      // " (mm, e.g. 30 or 12.5)"
};

// "the size 'TEXT' is not a number" and the hint.
std::string SizeNotANumber(std::string_view text, SizeHint hint);

// "the grade 'TEXT' is not a whole number".
std::string GradeNotAWholeNumber(std::string_view text);

}  // namespace cli
