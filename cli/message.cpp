#include "cli/message.h"

#include <iostream>
#include <string>

#include "cli/text.h"

namespace cli {

void PrintMessage(std::string_view message) {
  std::cerr << "querytol: " << Printable(message) << '\n';
}

int UsageError(std::string_view message, std::string_view command) {
  std::cerr << "querytol: " << Printable(message) << " (see querytol "
            << (command.empty() ? "" : std::string(command) + " ") << "--help)\n";
  return 2;
}

std::string UnexpectedArgument(std::string_view argument) {
  return std::string("unexpected argument '").append(argument).append("'");
}

std::string UnknownOption(std::string_view option) {
  return std::string("unknown option ").append(option);
}

std::string MissingValue(std::string_view option, std::string_view what) {
  return std::string(option).append(" needs a ").append(what);
}

std::string SizeNotANumber(std::string_view text, SizeHint hint) {
  static constexpr const char* kHints[] = {"", " (mm)", " (mm, e.g. 30 or 12.5)"};
  return std::string("the size '").append(text).append("' is not a number") +
         kHints[static_cast<int>(hint)];
}

std::string GradeNotAWholeNumber(std::string_view text) {
  return std::string("the grade '").append(text).append("' is not a whole number");
}

}  // namespace cli
