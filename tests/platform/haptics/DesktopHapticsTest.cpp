/*
 * Checks that desktop haptics log the presets they play and pass each one's pattern to a rumble
 * device, here a fake that stores patterns in the test's own vector. It also covers the log limit,
 * the preset numbers and names, and controller rumble with nothing plugged in.
 */
#include "platform/haptics/DesktopHaptics.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Engine::DesktopHaptics;
using Engine::HapticPreset;
using Engine::RumblePattern;

struct FakeRumble : Engine::IRumble {
    // Points to the test's vector because the haptics object takes ownership of the fake, which
    // leaves the test no other way to see the patterns.
    std::vector<RumblePattern>* seen;
    explicit FakeRumble(std::vector<RumblePattern>* s) : seen(s) {}
    bool Rumble(const RumblePattern& p) override {
        seen->push_back(p);
        return true;
    }
};

TEST(DesktopHaptics, RecordsPlayedPresetsAndRumbles) {
    std::vector<RumblePattern> rumbles;
    DesktopHaptics haptics(std::make_unique<FakeRumble>(&rumbles));
    haptics.Play(HapticPreset::Selection);
    // Neither logged nor rumbled, so three calls leave two entries.
    haptics.Play(HapticPreset::None);
    haptics.Play(HapticPreset::HeavyImpact);
    EXPECT_EQ(haptics.Played(), (std::vector{HapticPreset::Selection, HapticPreset::HeavyImpact}));
    EXPECT_EQ(haptics.PlayedCount(), 2u);
    ASSERT_EQ(rumbles.size(), 2u);
    EXPECT_EQ(rumbles[1], Engine::RumbleFor(HapticPreset::HeavyImpact));
    haptics.Clear();
    EXPECT_TRUE(haptics.Played().empty());
}

TEST(DesktopHaptics, WorksWithoutRumbleAndKeepsTheLatestEntries) {
    DesktopHaptics haptics;
    // Three plays more than the log holds: the oldest three drop out, while PlayedCount keeps the
    // full total.
    for (std::size_t i = 0; i < DesktopHaptics::LogCapacity + 3; ++i)
        haptics.Play(i % 2 ? HapticPreset::Success : HapticPreset::Failure);
    EXPECT_EQ(haptics.Played().size(), DesktopHaptics::LogCapacity);
    EXPECT_EQ(haptics.PlayedCount(), DesktopHaptics::LogCapacity + 3);
    EXPECT_EQ(haptics.Played().back(), HapticPreset::Failure);  // the last index was even
}

TEST(HapticPreset, NumbersNamesAndPatterns) {
    struct Case {
        int number;
        const char* name;
    };
    // The first and last rows lie outside the presets and must read as None.
    const Case cases[] = {{-1, "None"},         {0, "Selection"},    {1, "Success"},
                          {2, "Warning"},       {3, "Failure"},      {4, "LightImpact"},
                          {5, "MediumImpact"},  {6, "HeavyImpact"},  {7, "RigidImpact"},
                          {8, "SoftImpact"},    {42, "None"}};
    for (const Case& c : cases) {
        const auto preset = static_cast<HapticPreset>(c.number);
        EXPECT_EQ(Engine::ToString(preset), c.name);
        // Every real preset rumbles; None does not.
        EXPECT_EQ(Engine::RumbleFor(preset).milliseconds > 0, std::string_view(c.name) != "None") << c.name;
    }
}

TEST(ControllerRumble, WithoutAControllerReportsNothingToRumble) {
    Engine::ControllerRumble rumble;
    // Depends on the machine, so the test is skipped when a controller is present.
    if (rumble.HasController()) GTEST_SKIP() << "a game controller is plugged in";
    EXPECT_FALSE(rumble.Rumble(Engine::RumbleFor(HapticPreset::Success)));
}

}  // namespace
