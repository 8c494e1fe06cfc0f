/*
 * Exercises a typed value kept as text in the preferences: its storage, its change callback and
 * its fallback when the text does not convert. The fixture keeps one in-memory file system and
 * builds the preferences over it, so replacing the preferences object while keeping the files
 * stands in for a restart. Tests either write through the value and inspect the raw string under
 * the "local:" key, or plant a raw string and read it through the value.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/utils/PlayerPrefsStoredValue.h"
#include "platform/core/Log.h"
#include "platform/storage/MemoryFileSystem.h"
#include "platform/storage/Preferences.h"

namespace {

enum class Tab { Sand, Field, Background };

}  // namespace

// These names are the stored text, so renaming an entry would orphan values already saved. The
// specialisation has to precede the first use of EnumNames<Tab>.
template <>
struct Engine::EnumNames<Tab> {
    static constexpr std::array<std::pair<Tab, std::string_view>, 3> values{
        {{Tab::Sand, "Sand"}, {Tab::Field, "Field"}, {Tab::Background, "Background"}}};
};

namespace {

using Orvane::Utils::PlayerPrefsStoredValue;
using ::testing::ElementsAre;

class StoredValueTest : public ::testing::Test {
protected:
    // Drops the fixture's reference before building the replacement. A shared pointer held
    // elsewhere would keep the old preferences alive beside the new ones.
    std::shared_ptr<Engine::IPreferences> Reopen() {
        prefs.reset();
        prefs = std::make_shared<Engine::FilePreferences>(files, "data");
        return prefs;
    }

    // Declared before prefs, whose initialiser uses it and which must be destroyed first.
    Engine::MemoryFileSystem files;
    std::shared_ptr<Engine::IPreferences> prefs = std::make_shared<Engine::FilePreferences>(files, "data");
};

TEST_F(StoredValueTest, WritesTheDefaultWhenNothingIsStoredAndReportsItOnce) {
    std::vector<Tab> seen;
    // No Value() or SetValue() call precedes the checks: the default reaches both the preferences
    // and the callback without either.
    PlayerPrefsStoredValue<Tab> tab(prefs, "shop_tab", [&](const Tab& t) { seen.push_back(t); }, Tab::Sand);
    EXPECT_EQ(tab.FullKey(), "local:shop_tab");
    EXPECT_EQ(prefs->GetString("local:shop_tab"), "Sand") << "an enum is stored by name";
    EXPECT_THAT(seen, ElementsAre(Tab::Sand)) << "the default is reported although nothing changed";

    tab.SetValue(Tab::Background);
    tab.SetValue(Tab::Background);
    EXPECT_THAT(seen, ElementsAre(Tab::Sand, Tab::Background, Tab::Background))
        << "every write reports, also of an unchanged value";
    EXPECT_EQ(prefs->GetString("local:shop_tab"), "Background");
}

TEST_F(StoredValueTest, RoundTripsAcrossARestart) {
    {
        PlayerPrefsStoredValue<Tab> tab(prefs, "shop_tab", Tab::Sand);
        PlayerPrefsStoredValue<int> count(prefs, "count", 0);
        PlayerPrefsStoredValue<float> volume(prefs, "volume", 1.0f);
        PlayerPrefsStoredValue<bool> muted(prefs, "muted", false);
        PlayerPrefsStoredValue<std::string> name(prefs, "name", "");
        tab.SetValue(Tab::Field);
        count.SetValue(-42);
        volume.SetValue(0.3f);
        muted.SetValue(true);
        name.SetValue("grain 7");
        prefs->Save();
    }
    auto restarted = Reopen();
    // Each default differs from the value written above, so a silent fallback would fail here. The
    // float is compared exactly, so its text must keep enough digits to restore 0.3f.
    EXPECT_EQ(PlayerPrefsStoredValue<Tab>(restarted, "shop_tab", Tab::Sand).Value(), Tab::Field);
    EXPECT_EQ(PlayerPrefsStoredValue<int>(restarted, "count", 0).Value(), -42);
    EXPECT_EQ(PlayerPrefsStoredValue<float>(restarted, "volume", 1.0f).Value(), 0.3f);
    EXPECT_TRUE(PlayerPrefsStoredValue<bool>(restarted, "muted", false).Value());
    EXPECT_EQ(PlayerPrefsStoredValue<std::string>(restarted, "name", "").Value(), "grain 7");
    EXPECT_EQ(restarted->GetString("local:muted"), "True");
}

TEST_F(StoredValueTest, AStoredNumberStillReadsAsAnEnum) {
    // Sand is 0 and Field 1, so "2" selects Background.
    prefs->SetString("local:shop_tab", "2");
    EXPECT_EQ(PlayerPrefsStoredValue<Tab>(prefs, "shop_tab", Tab::Sand).Value(), Tab::Background);
}

TEST_F(StoredValueTest, ADamagedValueFallsBackToTheDefaultUntilTheNextWrite) {
    std::vector<std::pair<Engine::LogLevel, std::string>> logs;
    auto listen = Engine::Log::Listen([&](Engine::LogLevel level, std::string_view text) { logs.emplace_back(level, text); });
    const std::vector<std::pair<std::string, std::string>> damaged = {
        {"shop_tab", "Ocean"}, {"count", "12abc"}, {"muted", "maybe"}, {"volume", ""}};
    for (const auto& [key, text] : damaged) prefs->SetString("local:" + key, text);

    std::vector<Tab> seen;
    // The default is Field rather than the zero enumerator Sand, which tells a real fallback from
    // a zeroed result. This value is also built first, so logs[0] belongs to it.
    PlayerPrefsStoredValue<Tab> tab(prefs, "shop_tab", [&](const Tab& t) { seen.push_back(t); }, Tab::Field);
    EXPECT_EQ(tab.Value(), Tab::Field);
    EXPECT_THAT(seen, ElementsAre(Tab::Field));
    EXPECT_EQ(PlayerPrefsStoredValue<int>(prefs, "count", 5).Value(), 5);
    EXPECT_FALSE(PlayerPrefsStoredValue<bool>(prefs, "muted", false).Value());
    EXPECT_EQ(PlayerPrefsStoredValue<float>(prefs, "volume", 0.5f).Value(), 0.5f);

    ASSERT_FALSE(logs.empty());
    EXPECT_EQ(logs[0].first, Engine::LogLevel::Error);
    EXPECT_NE(logs[0].second.find("Failed to convert type"), std::string::npos);
    EXPECT_NE(logs[0].second.find("Tab to string"), std::string::npos);
    EXPECT_EQ(logs.back().first, Engine::LogLevel::Warning);

    // Falling back leaves the unreadable text in place; only SetValue replaces it.
    EXPECT_EQ(prefs->GetString("local:shop_tab"), "Ocean") << "kept until written";
    tab.SetValue(Tab::Sand);
    EXPECT_EQ(prefs->GetString("local:shop_tab"), "Sand");
}

}  // namespace
