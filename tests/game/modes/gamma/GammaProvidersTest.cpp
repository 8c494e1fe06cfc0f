/*
 * Checks that the gamma colour provider reads its settings live and that the authored level
 * pictures are playable. Each configured picture is loaded, sampled over the default field size
 * and searched for walls, and a load that fails must tell which file was asked for.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/modes/gamma/GammaProviders.h"
#include "platform/settings/Settings.h"

namespace Veltro::Granulo {
namespace {

TEST(GammaProvidersTest, GravityIsAlwaysOneAndColoursComeFromTheSettings) {
    auto settings = std::make_shared<GammaLevelBasedSettings>(Engine::LoadSettings<GammaLevelBasedSettings>("Settings/Gamma"));
    EXPECT_EQ(GravitySpeedCoefProviderGamma().GravitySpeedCoef(), 1.0f);
    ColorsAmountProviderGamma colors(settings);
    EXPECT_EQ(colors.ColorsAmount(), settings->colorsAmount);
    // The provider shares this settings object, so a change made after construction must show in
    // the next call. A value copied in the constructor would fail here.
    settings->colorsAmount = 5;
    EXPECT_EQ(colors.ColorsAmount(), 5);
}

TEST(GammaAuthoredLevels, EveryPictureLoadsWithOpenSpaceAtTheTop) {
    const auto settings = Engine::LoadSettings<GammaLevelBasedSettings>("Settings/Gamma");
    ASSERT_FALSE(settings.levelConfigs.empty());
    const FieldParameters field;
    for (const auto& config : settings.levelConfigs) {
        SCOPED_TRACE(config.levelId);
        const WallPictureAlpha alpha = LoadLevelPicture(config.levelData.modeData);
        int walls = 0;
        for (int x = 0; x < field.widthX; ++x) {
            // Alpha above 0.5 counts as a wall and exactly 0.5 as open, the same threshold the top
            // row check uses.
            for (int j = 0; j < field.heightY; ++j) walls += alpha(x, j) > 0.5f ? 1 : 0;
            EXPECT_LE(alpha(x, field.heightY - 1), 0.5f) << "top row open at column " << x;
        }
        EXPECT_GT(walls, 0);
    }
}

TEST(GammaAuthoredLevels, MissingPictureNamesTheFile) {
    GammaModeData data;
    data.tex = "Levels/Gamma/none.png";
    try {
        LoadLevelPicture(data);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("none.png"), std::string::npos);
    }
}

}  // namespace
}  // namespace Veltro::Granulo
