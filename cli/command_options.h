// The options of a command line after the command's name: flags, options
// with a value ("--limit 5" or "--limit=5") and the positional arguments.
#pragma once

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

class CommandOptions {
 public:
  // Reads argv[first] onwards. Options are the names listed (such as "-o")
  // and anything else starting with "--". `flags` take no value, `valued`
  // take the next argument (whatever it starts with, so that "--clearance
  // -0.02:-0.01" works) or the text after "=". An unknown option, a missing
  // value or an option given twice is an error.
  CommandOptions(int argc, char** argv, int first, std::initializer_list<std::string_view> flags,
                 std::initializer_list<std::string_view> valued);

  bool Has(std::string_view name) const { return given_.count(std::string(name)) != 0; }
  // The value of a valued option, if it was given.
  std::optional<std::string> Value(std::string_view name) const;
  const std::vector<std::string>& positional() const { return positional_; }
  // Empty unless the command line cannot be read: "unknown option --x".
  const std::string& error() const { return error_; }

 private:
  std::map<std::string, std::string> given_;
  std::vector<std::string> positional_;
  std::string error_;
};

// The two positional arguments of the commands that draw a designation.
struct DesignationAndSize {
  std::string designation;
  double size = 0.0;
};

// DESIGNATION and SIZE from the positional arguments into `read`, or the usage
// error (empty when they were read).
std::string ReadDesignationAndSize(const CommandOptions& options, DesignationAndSize* read);

}  // namespace cli
