// Checks the general-tolerance tables and puts them into the build's data.
//
//   generalgen --source DIR --out DIR
//
// Every table file of features/general/general_layout.h is read from the source folder
// with the reader the library loads them with, so a file the build accepts is
// one the library accepts. The files are then written unchanged into the
// output folder. Any problem stops the build with the file and line at fault,
// before anything is written.
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "common/atomic_file.h"
#include "common/options.h"
#include "features/general/general_table.h"

namespace {

namespace general = querytol::general;

struct Failure {
  std::string message;
};

std::map<std::string, std::string> ParseArguments(int argc, char** argv) {
  std::map<std::string, std::string> options;
  std::string missing;
  if (!tools::ParseOptions(argc, argv, {"--source", "--out"}, &options, &missing)) {
    throw Failure{"missing option " + missing};
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const auto options = ParseArguments(argc, argv);
    std::vector<std::string> contents;
    for (const general::TableLayout& layout : general::kTableLayouts) {
      const std::string path = options.at("--source") + "/" + std::string(layout.file);
      const std::optional<std::string> text = general::ReadWholeFile(path);
      if (!text) throw Failure{path + ": cannot be read"};
      general::Table table;
      std::string error;
      if (!general::ParseTable(layout, *text, path, &table, &error)) throw Failure{error};
      contents.push_back(*text);
    }
    for (std::size_t i = 0; i < contents.size(); ++i) {
      const std::string path =
          options.at("--out") + "/" + std::string(general::kTableLayouts[i].file);
      std::string error;
      if (!tools::WriteFileAtomically(
              path, [&](std::ostream& out) { out << contents[i]; }, &error)) {
        throw Failure{error};
      }
    }
    return 0;
  } catch (const Failure& failure) {
    std::cerr << "generalgen: " << failure.message << '\n';
    return 1;
  }
}
