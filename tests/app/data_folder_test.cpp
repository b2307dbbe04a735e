#include "app/install/data_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/temp_data_folder.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using game::testing::TempDataFolder;

// An installed tree: prefix/bin/vevo beside prefix/share/vevo.
class InstalledTree : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(bin());
        fs::create_directories(data());
    }
    fs::path bin() const { return mTree.path() / "prefix" / "bin"; }
    fs::path data() const { return mTree.path() / "prefix" / "share" / "vevo"; }
    TempDataFolder mTree;
};

TEST_F(InstalledTree, FindsTheDataBesideTheProgram) {
    DataFolderSearch search = FindDataFolder(nullptr, bin());
    ASSERT_TRUE(search.found);
    EXPECT_TRUE(fs::equivalent(*search.found, data()));
    // The same from a games folder, and with an empty variable.
    fs::create_directories(mTree.path() / "prefix" / "games");
    search = FindDataFolder("", mTree.path() / "prefix" / "games");
    ASSERT_TRUE(search.found);
    EXPECT_TRUE(fs::equivalent(*search.found, data()));
}

TEST_F(InstalledTree, TheVariableWinsAndIsTheOnlyPlaceLookedAtWhenSet) {
    fs::path other = mTree.path() / "other";
    fs::create_directories(other);
    DataFolderSearch search = FindDataFolder(other.c_str(), bin());
    ASSERT_TRUE(search.found);
    EXPECT_EQ(*search.found, other);
    // A wrong folder there is an error, not a quiet fall back to the install.
    fs::path typo = mTree.path() / "othr";
    search = FindDataFolder(typo.c_str(), bin());
    EXPECT_FALSE(search.found);
    ASSERT_EQ(search.tried.size(), 1u);
    EXPECT_EQ(search.tried[0], typo);
}

TEST_F(InstalledTree, AMissingFolderIsOneMessageNamingWhereItLooked) {
    fs::remove_all(data());
    DataFolderSearch search = FindDataFolder(nullptr, bin());
    EXPECT_FALSE(search.found);
    std::string message = DataFolderMissing(search);
    EXPECT_NE(message.find(data().lexically_normal().string()), std::string::npos) << message;
    EXPECT_NE(message.find("VEVO_DATA_DIR"), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos);
    // Nowhere to look at all still says so.
    EXPECT_NE(DataFolderMissing(FindDataFolder(nullptr, {})).find("unknown"), std::string::npos);
}

}  // namespace
}  // namespace app
