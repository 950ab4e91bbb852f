// The host stand-in: standard names, data roots and where the data directory comes from.
#include <gtest/gtest.h>

#include <cstdlib>

#include "domain/standard_name.h"
#include "platform/core/process.h"
#include "support/test_support.h"

namespace {

// The library checks a name itself before the host sees it; both rules must
// agree, or a name would pass one side and be refused by the other.
TEST(StandardNames, OnlyPlainNamesAreAcceptedByTheLibraryAndTheHost) {
  const std::wstring longest(querytol::kMaxStandardNameLength, L'a');
  const std::wstring too_long(querytol::kMaxStandardNameLength + 1, L'a');
  for (const std::wstring& name :
       {std::wstring(L"ISO"), std::wstring(L"GB-T_1800"), std::wstring(L"din.7168"),
        std::wstring(L"a"), std::wstring(L"X1"), std::wstring(L"ISO."), longest}) {
    EXPECT_TRUE(querytol::IsPlainStandardName(name)) << querytol::Utf8FromWide(name);
    EXPECT_TRUE(velhost::IsPlainStandardName(CString(name))) << querytol::Utf8FromWide(name);
  }
  for (const std::wstring& name :
       {std::wstring(), std::wstring(L"."), std::wstring(L".."), std::wstring(L".ISO"),
        std::wstring(L"../ISO"), std::wstring(L"ISO/../x"), std::wstring(L"a/b"),
        std::wstring(L"a\\b"), std::wstring(L"C:"), std::wstring(L"a b"), std::wstring(L"ISO\t"),
        std::wstring(L"\x01"), std::wstring(L"\xe9"), std::wstring(L"IS\0O", 4), too_long}) {
    EXPECT_FALSE(querytol::IsPlainStandardName(name)) << querytol::Utf8FromWide(name);
    EXPECT_FALSE(velhost::IsPlainStandardName(CString(name))) << querytol::Utf8FromWide(name);
  }
}

TEST(DataCore, RootIsTheStandardFolderBelowTheDataDirectory) {
  testing_support::ScratchDataDirectory data;
  const std::wstring root = querytol::WideFromUtf8(data.path().string());
  InitVelDataCoreInstance(L"GB");
  EXPECT_EQ(GetVelDataCoreInstance()->GetDataRootPath().str(),
            root + velhost::kPathSeparator + L"GB");
  InitVelDataCoreInstance(CString());
  EXPECT_EQ(GetVelDataCoreInstance()->GetDataRootPath().str(),
            root + velhost::kPathSeparator + L"ISO");
  EXPECT_FALSE(InitVelDataCoreInstance(L"../GB"));
  EXPECT_TRUE(GetVelDataCoreInstance()->GetDataRootPath().IsEmpty());
}

TEST(PathService, EmptyRootNamesNoFile) {
  VelFilePathService paths{CString()};
  EXPECT_TRUE(paths.GetDimTolQuerylib().IsEmpty());
  EXPECT_TRUE(paths.GetFCFTolQuerylib().IsEmpty());
  EXPECT_TRUE(paths.GetDimDimwzSld().IsEmpty());
}

TEST(DataDirectory, SettingThenEnvironmentThenBundledData) {
  const CString bundled = velhost::DataDirectory();
  EXPECT_EQ(querytol::Utf8FromWide(bundled.str()),
            std::filesystem::weakly_canonical(testing_support::BundledDataDirectory()).string());

  ASSERT_TRUE(platform::SetEnvironmentVariable("VEL_HOST_DATA_DIR", "/from/environment"));
  EXPECT_EQ(velhost::DataDirectory().str(), L"/from/environment");
  velhost::SetDataDirectory(L"/from/setting");
  EXPECT_EQ(velhost::DataDirectory().str(), L"/from/setting");
  velhost::SetDataDirectory(CString());
  ASSERT_TRUE(platform::UnsetEnvironmentVariable("VEL_HOST_DATA_DIR"));
  EXPECT_EQ(velhost::DataDirectory(), bundled);
}

// The host's setting may name a folder in any script: it reaches the data
// directory whole, not through a code page that lacks its characters.
TEST(DataDirectory, TheEnvironmentCarriesAnyCharacter) {
  const std::string directory =
      "/donn\xC3\xA9"
      "es/\xE6\x95\xB0\xE6\x8D\xAE/\xF0\xA0\xAE\xB7";
  ASSERT_TRUE(platform::SetEnvironmentVariable("VEL_HOST_DATA_DIR", directory.c_str()));
  EXPECT_EQ(platform::EnvironmentVariable("VEL_HOST_DATA_DIR"), directory);
  EXPECT_EQ(velhost::DataDirectory().str(), querytol::WideFromUtf8(directory));
  ASSERT_TRUE(platform::UnsetEnvironmentVariable("VEL_HOST_DATA_DIR"));
  EXPECT_EQ(platform::EnvironmentVariable("VEL_HOST_DATA_DIR"), "");
}

}  // namespace
