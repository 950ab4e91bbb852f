// The general-tolerance generator: the bundled sources go into the build
// unchanged, and a bad source stops the build before anything is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>

#include "features/general/general_layout.h"
#include "support/test_support.h"

namespace {

namespace general = querytol::general;

class Generalgen : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(source());
    std::filesystem::create_directory(output());
    for (const general::TableLayout& layout : general::kTableLayouts) {
      std::filesystem::copy_file(
          std::filesystem::path(QUERYTOL_DATA_SOURCE_DIR) / "ISO" / layout.file,
          source() / layout.file);
    }
  }

  std::filesystem::path source() const { return scratch_.path() / "source"; }
  std::filesystem::path output() const { return scratch_.path() / "out"; }

  // Runs the generator; its exit status and what it said.
  testing_support::CommandRun Run() const {
    return testing_support::RunCommand(std::string("'") + QUERYTOL_GENERALGEN_FILE +
                                       "' --source '" + source().string() + "' --out '" +
                                       output().string() + "'");
  }

  testing_support::ScratchDirectory scratch_;
};

TEST_F(Generalgen, TheBundledSourcesGoIntoTheBuildUnchanged) {
  const testing_support::CommandRun run = Run();
  ASSERT_EQ(run.exit_status, 0) << run.out;
  int files = 0;
  for (const general::TableLayout& layout : general::kTableLayouts) {
    EXPECT_EQ(testing_support::ReadFile(output() / layout.file),
              testing_support::ReadFile(source() / layout.file))
        << layout.file;
    ++files;
  }
  EXPECT_EQ(files, 8);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(output()),
                          std::filesystem::directory_iterator()),
            8);
}

TEST_F(Generalgen, ABadCellStopsTheBuildBeforeAnythingIsWritten) {
  const std::filesystem::path file = source() / "general_symmetry.csv";
  std::string text = testing_support::ReadFile(file);
  text.replace(text.find("0.8"), 3, "0,8");
  testing_support::WriteFile(file, text);
  const testing_support::CommandRun run = Run();
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_NE(run.out.find("general_symmetry.csv:4: 6 cells, expected 5"), std::string::npos)
      << run.out;
  EXPECT_TRUE(std::filesystem::is_empty(output()));
}

TEST_F(Generalgen, AMissingSourceOrOptionStopsTheBuild) {
  std::filesystem::remove(source() / "general_circular_runout.csv");
  const testing_support::CommandRun run = Run();
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_NE(run.out.find("general_circular_runout.csv: cannot be read"), std::string::npos)
      << run.out;
  EXPECT_TRUE(std::filesystem::is_empty(output()));
  const testing_support::CommandRun no_out = testing_support::RunCommand(
      std::string("'") + QUERYTOL_GENERALGEN_FILE + "' --source '" + source().string() + "'");
  EXPECT_EQ(no_out.exit_status, 1);
  EXPECT_NE(no_out.out.find("missing option --out"), std::string::npos) << no_out.out;
}

}  // namespace
