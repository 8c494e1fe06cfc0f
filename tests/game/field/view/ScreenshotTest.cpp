/*
 * Paints one busy field with the authored colours and animations and compares the rendered result
 * with a stored picture. The field is painted into memory first, then uploaded as a texture, drawn
 * by a headless renderer and read back, so the test covers the painter as well as the drawing of
 * its picture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "game/field/view/BottomUpPicture.h"
#include "game/field/view/FieldViewRenderer.h"
#include "platform/render/RenderBackend.h"
#include "tests/game/field/view/PaintFixture.h"
#include "tests/support/screenshot/ReferenceImage.h"

namespace {

using namespace PaintTesting;

// Dunes of the four sand colours with shade noise, a clearing band and a falling block.
void PaintFixtureField(PaintedField& f) {
    // The fixed seed repeats the same dunes in each run. An extra draw would shift all the later
    // ones and change the picture.
    std::mt19937 rng(7);
    for (int x = 0; x < f.field->widthX; ++x) {
        const float t = static_cast<float>(x) / 79.0f;
        // The waves add at most 28, so the surface stays between rows 42 and 98 and the clearing
        // band at 112..119 is full of sand in each column. At x = 0 the top is 70 + 8 = 78.
        const int top = 70 + static_cast<int>(18.0f * std::sin(t * 6.0f) + 10.0f * std::sin(t * 13.0f + 1.0f));
        for (int y = top; y < f.field->heightY; ++y) {
            const int band = ((y - top) / 9 + x / 27) % 4;
            Cell& c = f.Grain(x, y, band + 1, static_cast<int>(rng() % 5));
            if (y >= 112 && y < 120) {
                c.colorId = 2;
                // Grain set the view id for the dune's colour, so it is refreshed after the change
                // to colour 2.
                c.UpdateColorViewId();
                c.isCompleted = true;
                c.lineColoringAnimationValue = 0.45f;
                c.lineBeforeDisappearingAnimationValue = c.lineDisappearingAnimationValue = 1.0f;
                c.disappearingAnimationOffset = static_cast<float>(rng() % 100) / 100.0f * 0.35f;
            }
        }
    }
    for (int i = 0; i < 40; ++i) f.Grain(static_cast<int>(rng() % 80), 40 + static_cast<int>(rng() % 20), 4, static_cast<int>(rng() % 5));
    auto block = f.NewBlock(BlockFormType::T, 3, {28, 12});
    f.field->SetNewBlock(block);
    f.Frame(0.0f);
}

TEST(FieldScreenshotTest, PaintedFieldMatchesTheReference) {
    const DefaultSandColoringProvider skins("Settings/Granulo");
    PaintedField f(80, 140, 4, skins.CurrentColoringSet(), LoadCellAnimationSettings("Settings/Granulo"));
    PaintFixtureField(f);

    auto renderer = Engine::RenderBackend::CreateHeadlessRenderer(640, 1120);
    auto texture = renderer->CreateStreamingTexture(640, 1120, Engine::TextureFilter::Nearest);
    texture->Update(f.pixels.data());
    renderer->BeginFrame(Engine::Color(0.055f, 0.045f, 0.085f, 1.0f));
    // The pixels start with the bottom row, and this quad draws them upright.
    BottomUpQuad({0, 0, 640, 1120}).Draw(*renderer, *texture);
    renderer->Present();
    Granulo::Testing::ExpectMatchesReference(
        renderer->ReadPixels(),
        std::string(GRANULO_SOURCE_DIR) + "/tests/game/field/view/reference/painted_field.png",
        Granulo::Testing::ImageTolerance{}.MaxMeanChannel(0.5));
}

}  // namespace
