#include "cli/command_options.h"

#include <algorithm>

#include "cli/message.h"
#include "cli/text.h"

namespace cli {

CommandOptions::CommandOptions(int argc, char** argv, int first,
                               std::initializer_list<std::string_view> flags,
                               std::initializer_list<std::string_view> valued) {
  const auto listed = [](std::initializer_list<std::string_view> names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  for (int i = first; i < argc && error_.empty(); ++i) {
    const std::string_view arg = argv[i];
    const std::size_t equals = arg.find('=');
    const std::string name(arg.substr(0, equals));
    const bool long_option = arg.size() > 2 && arg.substr(0, 2) == "--";
    if (!long_option && !listed(flags, name) && !listed(valued, name)) {
      positional_.emplace_back(arg);  // also a negative number such as -0.02
      continue;
    }
    std::string value;
    if (listed(valued, name)) {
      if (equals != std::string_view::npos) {
        value = std::string(arg.substr(equals + 1));
      } else if (i + 1 < argc) {
        value = argv[++i];
      } else {
        error_ = MissingValue(name, "value");
      }
    } else if (!listed(flags, name) || equals != std::string_view::npos) {
      error_ = listed(flags, name) ? name + " takes no value" : UnknownOption(name);
    }
    if (error_.empty() && !given_.emplace(name, value).second) error_ = name + " given twice";
  }
}

std::optional<std::string> CommandOptions::Value(std::string_view name) const {
  const auto found = given_.find(std::string(name));
  if (found == given_.end()) return std::nullopt;
  return found->second;
}

std::string ReadDesignationAndSize(const CommandOptions& options, DesignationAndSize* read) {
  const std::vector<std::string>& words = options.positional();
  if (words.size() < 2) return "expected DESIGNATION and SIZE";
  if (words.size() > 2) return UnexpectedArgument(words[2]);
  const std::optional<double> size = ParseNumber(words[1]);
  if (!size) return SizeNotANumber(words[1], SizeHint::kMillimetres);
  read->designation = words[0];
  read->size = *size;
  return {};
}

}  // namespace cli
