/*
 * Checks loading typed settings from JSON files. A settings type names its file through TypeName
 * and lists its members in Visit; the loader starts from the defaults in the code and overwrites
 * the members found in the file. FieldSettings covers the supported member kinds, including enums,
 * colours, vectors, arrays and nested types. The fixture points the asset root at a temporary
 * folder, where each test writes the files it needs. Malformed files must raise SettingsError with
 * a message that leads to the exact member.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/Assets.h"
#include "platform/settings/Settings.h"

namespace {

// Mode gets names below and can be read by name; Plain has none, so it is read from integers
// alone.
enum class Mode { Alpha, Beta, Gamma };
enum class Plain { Zero, One };

}  // namespace

// A specialisation must be declared in a namespace enclosing the template, so the unnamed
// namespace is closed here and reopened after it. It must also come before the first use of the
// names for Mode.
template <>
struct Engine::EnumNames<Mode> {
    static constexpr std::array<std::pair<Mode, std::string_view>, 3> values{
        {{Mode::Alpha, "Alpha"}, {Mode::Beta, "Beta"}, {Mode::Gamma, "Gamma"}}};
};

namespace {

using Engine::Color;

// Used only inside other settings, so it needs Visit but no TypeName.
struct Range {
    int min = 1;
    int max = 3;
    // Members are passed by reference, so a reading visitor can write straight into them; the
    // string is the key expected in the JSON.
    template <class V>
    void Visit(V& v) {
        v("min", min);
        v("max", max);
    }
};

struct FieldSettings {
    // Forms the file name: this type is read from FieldSettings.json in the given folder.
    static constexpr const char* TypeName = "FieldSettings";
    int widthX = 80;
    float sandStep = 0.1f;
    double ratio = 0.5;
    bool slowDown = false;
    std::string title = "Field";
    Mode mode = Mode::Alpha;
    Plain plain = Plain::Zero;
    Color tint{1, 1, 1, 1};
    Engine::Vector2 offset{1, 2};
    Engine::Vector3 scale{1, 1, 1};
    Engine::Vector2Int cells{8, 8};
    std::vector<int> levels{1, 2};
    std::vector<Color> palette;
    Range range;
    std::vector<Range> ranges;

    template <class V>
    void Visit(V& v) {
        v("widthX", widthX);
        v("sandStep", sandStep);
        v("ratio", ratio);
        v("slowDown", slowDown);
        v("title", title);
        v("mode", mode);
        v("plain", plain);
        v("tint", tint);
        v("offset", offset);
        v("scale", scale);
        v("cells", cells);
        v("levels", levels);
        v("palette", palette);
        v("range", range);
        v("ranges", ranges);
    }
};

class SettingsTest : public ::testing::Test {
protected:
    // The test name is part of the path, so tests of this fixture do not share a folder. The asset
    // root is global state, so the old one is remembered for the destructor.
    SettingsTest() {
        root = std::filesystem::temp_directory_path() /
               ("granulo_settings_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root / "Settings" / "Granulo");
        previousRoot = Engine::Assets::Root();
        Engine::Assets::SetRoot(root.string());
    }
    ~SettingsTest() override {
        // The root is put back before the folder it pointed to disappears.
        Engine::Assets::SetRoot(previousRoot);
        std::filesystem::remove_all(root);
    }
    // Replaces an existing file. The parent folder must already exist, because a stream that fails
    // to open raises no error here.
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(root / relative) << text;
    }

    std::filesystem::path root;
    std::string previousRoot;
};

TEST_F(SettingsTest, MissingFileGivesDefaults) {
    const auto s = Engine::LoadSettings<FieldSettings>("Settings/Granulo");
    EXPECT_EQ(s.widthX, 80);
    EXPECT_EQ(s.title, "Field");
    EXPECT_EQ(s.levels, (std::vector<int>{1, 2}));
}

TEST_F(SettingsTest, FileOverridesOnlyTheMembersItNames) {
    Write("Settings/Granulo/FieldSettings.json", R"({
        "widthX": 120, "sandStep": 0.05, "slowDown": true, "mode": "Gamma", "plain": 1,
        "tint": "#FF000080", "offset": {"y": 5}, "cells": {"x": 4, "y": 6},
        "levels": [3, 4, 5], "palette": ["#00FF00", {"r": 0.5, "b": 1}],
        "range": {"max": 9}, "ranges": [{"min": 2}, {}], "unknown": "ignored"
    })");
    const auto s = Engine::LoadSettings<FieldSettings>("Settings/Granulo");
    EXPECT_EQ(s.widthX, 120);
    EXPECT_FLOAT_EQ(s.sandStep, 0.05f);
    EXPECT_DOUBLE_EQ(s.ratio, 0.5);
    EXPECT_TRUE(s.slowDown);
    EXPECT_EQ(s.title, "Field");
    EXPECT_EQ(s.mode, Mode::Gamma);
    EXPECT_EQ(s.plain, Plain::One);
    EXPECT_FLOAT_EQ(s.tint.r, 1.0f);
    EXPECT_FLOAT_EQ(s.tint.g, 0.0f);
    EXPECT_NEAR(s.tint.a, 128 / 255.0f, 1e-6f);
    // Objects merge member by member: the file gives only y, so x keeps its default 1.
    EXPECT_EQ(s.offset, (Engine::Vector2{1, 5}));
    EXPECT_EQ(s.cells, (Engine::Vector2Int{4, 6}));
    // Arrays are replaced as a whole, not merged with the default {1, 2}.
    EXPECT_EQ(s.levels, (std::vector<int>{3, 4, 5}));
    ASSERT_EQ(s.palette.size(), 2u);
    EXPECT_EQ(s.palette[0], (Color{0, 1, 0, 1}));
    // A new array element starts from its type's own defaults: here green stays 0 and alpha 1,
    // though the file names only r and b.
    EXPECT_EQ(s.palette[1], (Color{0.5f, 0, 1, 1}));
    EXPECT_EQ(s.range.min, 1);
    EXPECT_EQ(s.range.max, 9);
    ASSERT_EQ(s.ranges.size(), 2u);
    EXPECT_EQ(s.ranges[0].min, 2);
    // The empty object still makes an element, with the default maximum 3.
    EXPECT_EQ(s.ranges[1].max, 3);
}

TEST_F(SettingsTest, DefaultFolderIsSettings) {
    Write("Settings/FieldSettings.json", R"({"widthX": 40})");
    EXPECT_EQ(Engine::LoadSettings<FieldSettings>().widthX, 40);
}

TEST_F(SettingsTest, MalformedFilesNameTheFileTheMemberAndTheExpectation) {
    // Messages name the path below assets/, not the temporary folder that is the real root.
    const std::string file = "assets/Settings/Granulo/FieldSettings.json";
    // Nested members are written with dots and array elements with an index from zero, as in
    // ranges[1].max. The value 9999999999 is a whole number but exceeds the int maximum
    // 2147483647, so it is refused rather than cut down.
    const struct {
        const char* json;
        std::string message;
    } cases[] = {
        {R"({"widthX": "wide"})", file + ": member \"widthX\": expected an integer"},
        {R"({"widthX": 1.5})", file + ": member \"widthX\": expected an integer"},
        {R"({"widthX": 9999999999})", file + ": member \"widthX\": expected an integer"},
        {R"({"sandStep": true})", file + ": member \"sandStep\": expected a number"},
        {R"({"slowDown": 1})", file + ": member \"slowDown\": expected true or false"},
        {R"({"title": 3})", file + ": member \"title\": expected a string"},
        {R"({"mode": "Delta"})", file + ": member \"mode\": expected one of Alpha, Beta, Gamma or an integer"},
        {R"({"plain": "One"})", file + ": member \"plain\": expected an integer"},
        {R"({"tint": "#12345"})", file + ": member \"tint\": expected a colour \"#RRGGBB\" or \"#RRGGBBAA\""},
        {R"({"tint": {"r": "red"}})", file + ": member \"tint.r\": expected a number"},
        {R"({"offset": [1, 2]})", file + ": member \"offset\": expected an object {x, y}"},
        {R"({"cells": {"x": 0.5}})", file + ": member \"cells.x\": expected an integer"},
        {R"({"levels": 3})", file + ": member \"levels\": expected an array"},
        {R"({"levels": [1, "two"]})", file + ": member \"levels[1]\": expected an integer"},
        {R"({"range": 5})", file + ": member \"range\": expected an object"},
        {R"({"ranges": [{}, {"max": null}]})", file + ": member \"ranges[1].max\": expected an integer"},
        {R"([1, 2])", file + ": expected an object at the top"},
    };
    for (const auto& c : cases) {
        Write("Settings/Granulo/FieldSettings.json", c.json);
        try {
            (void)Engine::LoadSettings<FieldSettings>("Settings/Granulo");
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const Engine::SettingsError& e) {
            EXPECT_EQ(e.what(), c.message) << c.json;
        }
    }
}

TEST_F(SettingsTest, InvalidJsonNamesTheFile) {
    Write("Settings/Granulo/FieldSettings.json", R"({"widthX": 1,)");
    try {
        (void)Engine::LoadSettings<FieldSettings>("Settings/Granulo");
        FAIL() << "no error";
    } catch (const Engine::SettingsError& e) {
        // rfind with position 0 tests for a prefix; the rest of the message comes from the JSON
        // parser and is left open.
        EXPECT_EQ(std::string(e.what()).rfind("assets/Settings/Granulo/FieldSettings.json: invalid JSON: ", 0), 0u)
            << e.what();
    }
}

TEST_F(SettingsTest, TextAssetsLoadByPathWithOrWithoutExtension) {
    std::filesystem::create_directories(root / "Levels");
    Write("Levels/Alpha1.json", R"({"widthX": 7})");
    EXPECT_TRUE(Engine::Resources::Exists("Levels/Alpha1"));
    EXPECT_EQ(Engine::Resources::LoadText("Levels/Alpha1.json"), R"({"widthX": 7})");
    FieldSettings s;
    // Fills an existing object from text, so members the text does not name keep their values.
    Engine::ReadSettingsText(Engine::Resources::LoadText("Levels/Alpha1"), "Levels/Alpha1", s);
    EXPECT_EQ(s.widthX, 7);
    EXPECT_THROW(Engine::Resources::LoadText("Levels/None"), std::runtime_error);
}

}  // namespace
