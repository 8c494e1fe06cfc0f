/*
 * Checks the two adapters that let block-spawning code ask about colours without knowing the skin
 * or the renderer. The first pair of tests puts a hand-built colouring set behind a provider whose
 * pointer can be swapped, then queries counts, shades and designs through the adapter, including
 * indices just outside the valid ranges. The last test goes through a real headless renderer,
 * which has to be initialized with a field before the painter is asked to colour a block.
 */
#include <gtest/gtest.h>

#include <optional>

#include "game/field/model/CellPool.h"
#include "game/field/model/Field.h"
#include "game/field/spawners/ViewColoringAdapters.h"
#include "game/field/view/CellAnimationSettings.h"
#include "game/field/view/FieldViewRenderer.h"
#include "game/field/view/SandColoringProvider.h"
#include "platform/render/RenderBackend.h"

namespace Veltro::Granulo {
namespace {

class SwitchableSkin final : public ISandColoringProvider {
public:
    const CellColoringSet& CurrentColoringSet() const override { return *current; }
    const CellColoringSet* current = nullptr;
};

CellColoringSet Skin(int sets, int shades) {
    CellColoringSet skin;
    for (int i = 0; i < sets; ++i) {
        CellColorsSet set;
        set.colors.assign(static_cast<std::size_t>(shades + i), Engine::Color32{200, 100, 50, 255});
        skin.sets.push_back(set);
    }
    BlockFormDesignsRuntime t;
    t.blockFormType = BlockFormType::T;
    t.designs.push_back({{{{1, 2, 3}}, {{4, 5}}}});
    skin.blockFormDesigns.push_back(t);
    BlockFormDesignsRuntime emptyI;
    emptyI.blockFormType = BlockFormType::I;
    skin.blockFormDesigns.push_back(emptyI);
    return skin;
}

TEST(SandSkinBlockColoring, ReadsSetsShadesAndTheFirstDesign) {
    const CellColoringSet skin = Skin(5, 3);
    SwitchableSkin skins;
    skins.current = &skin;
    SandSkinBlockColoring coloring(skins);
    EXPECT_EQ(coloring.ColorSetCount(), 5);

    const struct {
        int colorId;
        int shades;
    } shadeCases[] = {{0, 3}, {4, 7}, {-1, 0}, {5, 0}};
    for (const auto& c : shadeCases) EXPECT_EQ(coloring.ShadeCount(c.colorId), c.shades) << "colour " << c.colorId;

    const struct {
        BlockFormType form;
        int row, column;
        std::optional<int> shade;
    } designCases[] = {
        {BlockFormType::T, 0, 2, 3}, {BlockFormType::T, 1, 1, 5},
        {BlockFormType::T, 1, 2, std::nullopt},  // short row
        {BlockFormType::T, 2, 0, std::nullopt},  // past the last row
        {BlockFormType::T, -1, 0, std::nullopt}, {BlockFormType::I, 0, 0, std::nullopt},  // no designs
        {BlockFormType::O, 0, 0, std::nullopt},                                            // form not listed
    };
    for (const auto& c : designCases) {
        EXPECT_EQ(coloring.DesignShade(c.form, c.row, c.column), c.shade)
            << static_cast<int>(c.form) << " " << c.row << "," << c.column;
    }
}

TEST(SandSkinBlockColoring, FollowsASkinChange) {
    const CellColoringSet small = Skin(3, 2), large = Skin(6, 9);
    SwitchableSkin skins;
    skins.current = &small;
    SandSkinBlockColoring coloring(skins);
    EXPECT_EQ(coloring.ColorSetCount(), 3);
    // The adapter is not rebuilt here, so it must ask the provider on each call and keep nothing
    // from the small skin.
    skins.current = &large;
    EXPECT_EQ(coloring.ColorSetCount(), 6);
    EXPECT_EQ(coloring.ShadeCount(1), 10);
}

TEST(FieldRendererBlockCellPainter, ColoursEveryCellOfANewBlock) {
    auto output = Engine::RenderBackend::CreateHeadlessRenderer(64, 64);
    DefaultSandColoringProvider skins("Settings/Granulo");
    FieldViewRenderer renderer(*output, skins, LoadCellAnimationSettings("Settings/Granulo"), 1);
    CellPool pool(2048);
    FieldParameters p;
    p.widthX = 16;
    p.heightY = 24;
    p.blockSize = 2;
    Field field(p, pool);
    renderer.Initialize(field);
    Cell outside;
    outside.MakeSharedEmpty();
    Block block(BlockFormType::T, 2, 1, pool, outside);
    // Alpha starts at zero, so any alpha found above zero later was written by the painter.
    for (Cell* cell : block.Cells) cell->color = Engine::Color32{0, 0, 0, 0};

    FieldRendererBlockCellPainter painter(renderer);
    painter.CalculateCellBlockColor(block);
    int coloured = 0, sand = 0;
    for (const Cell* cell : block.Cells) {
        if (cell->isEmpty) continue;
        ++sand;
        if (cell->color.a > 0) ++coloured;
    }
    // Without a sand cell in the block the next comparison would pass as 0 == 0.
    EXPECT_GT(sand, 0);
    EXPECT_EQ(coloured, sand);
    renderer.Release();
}

}  // namespace
}  // namespace Veltro::Granulo
