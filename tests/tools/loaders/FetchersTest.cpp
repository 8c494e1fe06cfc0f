/*
 * Checks the config and table fetchers against real files. Each test writes its files below a
 * private assets root, then builds a fetcher for one folder under Configs or Tables and asks for
 * entries by file name without extension. Configs are read into a record or joined into one JSON
 * array; tables come back as optional CSV records. The assets root is global state, so the fixture
 * swaps it in and puts the old one back.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/settings/Settings.h"
#include "tools/loaders/ConfigFetcher.h"
#include "tools/loaders/ResourceKey.h"
#include "tools/loaders/TablesFetcher.h"

namespace LoadersTest {

enum class Rarity { Common, Rare };

}  // namespace LoadersTest

// A specialization has to stand in a namespace that encloses the template and be declared before
// its first use. That is why LoadersTest is closed after the enum and reopened below.
template <>
struct Engine::EnumNames<LoadersTest::Rarity> {
    static constexpr std::array<std::pair<LoadersTest::Rarity, std::string_view>, 2> values{
        {{LoadersTest::Rarity::Common, "Common"}, {LoadersTest::Rarity::Rare, "Rare"}}};
};

namespace LoadersTest {
namespace {

using Veltro::Tools::ConfigFetcher;
using Veltro::Tools::TablesFetcher;
using Rows = std::vector<std::vector<std::string>>;

// The defaults differ from empty and 0, so a test can tell a member that was left alone from one
// that was read as nothing.
struct Reward {
    std::string id = "none";
    int coins = 5;
    Rarity rarity = Rarity::Common;
    std::vector<int> levels;
    template <class V>
    void Visit(V& v) {
        v("id", id);
        v("coins", coins);
        v("rarity", rarity);
        v("levels", levels);
    }
};

// An assets root of its own in the temporary folder.
class LoadersTest : public ::testing::Test {
protected:
    LoadersTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite and test name make the folder distinct for each test, so tests run side by side do
        // not clear each other's files. Leftovers of an earlier run are removed first.
        root = std::filesystem::temp_directory_path() /
               (std::string("granulo_loaders_") + info->test_suite_name() + "_" + info->name());
        std::filesystem::remove_all(root);
        previousRoot = Engine::Assets::Root();
        Engine::Assets::SetRoot(root.string());
    }
    ~LoadersTest() override {
        Engine::Assets::SetRoot(previousRoot);
        std::filesystem::remove_all(root);
    }
    void Write(const std::string& relative, const std::string& text) {
        const auto file = root / relative;
        std::filesystem::create_directories(file.parent_path());
        // Binary mode keeps line ends as given, which the CSV texts with CR LF rely on. The
        // temporary stream closes at the end of the statement, so a fetcher built next sees the
        // whole text.
        std::ofstream(file, std::ios::binary) << text;
    }

    std::filesystem::path root;
    std::string previousRoot;
};

TEST_F(LoadersTest, ConfigIsReadOverTheRecordDefaults) {
    Write("Configs/Shop/reward.json", R"({"id": "gift", "rarity": "Rare", "coins": null, "levels": [1, null, 3]})");
    Write("Configs/Shop/Nested/bonus.txt", R"({"coins": 40})");
    Write("Configs/Shop/notes.md", "not a config");
    ConfigFetcher fetcher("Shop");

    const Reward reward = fetcher.GetConfigOf<Reward>("reward");
    EXPECT_EQ(reward.id, "gift");
    EXPECT_EQ(reward.coins, 5) << "a null member leaves the default";
    EXPECT_EQ(reward.rarity, Rarity::Rare) << "enums by name";
    // A null inside a list is dropped rather than turned into a 0.
    EXPECT_EQ(reward.levels, (std::vector<int>{1, 3}));
    EXPECT_EQ(fetcher.GetConfigOf<Reward>("bonus").coins, 40) << "subfolders are fetched too";
    // The .json and .txt files count; notes.md is passed over.
    EXPECT_EQ(fetcher.Configs().size(), 2u);
}

TEST_F(LoadersTest, ConfigNamesMatchWhateverTheirCase) {
    Write("Configs/Shop/DailyReward.json", R"({"id": "daily"})");
    ConfigFetcher fetcher("Shop");
    EXPECT_EQ(fetcher.GetConfigOf<Reward>("DailyReward").id, "daily");
    EXPECT_EQ(fetcher.GetConfigOf<Reward>("dailyreward").id, "daily");
}

TEST_F(LoadersTest, ConfigFailures) {
    // This text is valid JSON with a value of the wrong type, the next one is cut off. Building
    // the fetcher succeeds with both present: the error comes only when the entry is asked for.
    Write("Configs/Shop/broken.json", R"({"coins": "many"})");
    Write("Configs/Shop/garbled.json", R"({"coins": )");
    ConfigFetcher fetcher("Shop");
    EXPECT_THROW(fetcher.GetConfigOf<Reward>("missing"), std::out_of_range);
    EXPECT_THROW(fetcher.GetConfigOf<Reward>("broken"), Engine::SettingsError);
    EXPECT_THROW(fetcher.GetConfigOf<Reward>("garbled"), Engine::SettingsError);
    // A folder that does not exist gives an empty set, not an exception.
    EXPECT_TRUE(ConfigFetcher("Absent").Configs().empty());
}

TEST_F(LoadersTest, MultiConfigJoinsTheMatchingTextsInNameOrder) {
    // The second level is written first, so the order of the result cannot come from the order of
    // writing.
    Write("Configs/Levels/level_2.json", R"({"id": "b"})");
    Write("Configs/Levels/level_1.json", R"({"id": "a"})");
    // A text of white space alone has to be skipped: joined in, it would leave a comma with no
    // element after it and break the array.
    Write("Configs/Levels/level_3.json", " \n\t");
    Write("Configs/Levels/other.json", R"({"id": "x"})");
    ConfigFetcher fetcher("Levels");

    EXPECT_EQ(fetcher.JoinedArray("level_"), R"([{"id": "a"},{"id": "b"}])");
    EXPECT_EQ(fetcher.JoinedArray("nothing"), "[]");
    // The name part is matched without regard to case, and no match at all reads as an empty list.
    const auto rewards = fetcher.GetMultiConfigOf<std::vector<Reward>>("LEVEL_");
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[0].id, "a");
    EXPECT_EQ(rewards[1].id, "b");
    EXPECT_TRUE(fetcher.GetMultiConfigOf<std::vector<Reward>>("nothing").empty());
}

TEST_F(LoadersTest, TableIsReadFromItsFolder) {
    // The quoted commas stay inside their cells, and the two empty cells after "small,2" are
    // dropped.
    Write("Tables/Economy/prices.csv", "name,price\r\n\"Pack, big\",\"1,5\"\r\nsmall,2,,\r\n");
    Write("Tables/Economy/plain.txt", "a\nb");
    TablesFetcher fetcher("Economy");

    auto prices = fetcher.GetTable("prices");
    ASSERT_TRUE(prices.has_value());
    EXPECT_EQ(prices->ToVector(), (Rows{{"name", "price"}, {"Pack, big", "1,5"}, {"small", "2"}}));
    auto plain = fetcher.GetTable("plain");
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(plain->ToVector(), (Rows{{"a"}, {"b"}}));
    EXPECT_FALSE(fetcher.GetTable("missing").has_value()) << "no sequence rather than an empty one";
}

TEST_F(LoadersTest, KeysThatLeaveTheFolderAreRejected) {
    // From Tables/Economy two steps up lead to this file, so the first key below names something
    // that exists. The exception therefore comes from the key itself, not from a missing file.
    Write("secret.csv", "x");
    Write("Tables/Economy/ok.csv", "y");
    TablesFetcher fetcher("Economy");
    // Parent steps, absolute paths, backslashes and drive prefixes throw, unlike a well-formed key
    // without a file, which gives an empty optional.
    for (const char* key : {"../../secret", "/etc/passwd", "sub/../../x", "..", "a\\b", "C:/x"})
        EXPECT_THROW(fetcher.GetTable(key), std::invalid_argument) << key;
    // Folder names follow the same rule, checked as soon as the fetcher is built.
    EXPECT_THROW(TablesFetcher("../Other"), std::invalid_argument);
    EXPECT_THROW(ConfigFetcher("Shop/../.."), std::invalid_argument);
    EXPECT_THROW(ConfigFetcher("/tmp"), std::invalid_argument);
    EXPECT_TRUE(fetcher.GetTable("ok").has_value());
    // Two dots within a longer name are allowed; it is ".." as a whole path part that is refused.
    EXPECT_TRUE(Veltro::Tools::ResourceKey::IsSafe("a/b..c/d"));
}

}  // namespace
}  // namespace LoadersTest
