#pragma once
#include <optional>

#include "game/field/spawners/SpawnerSources.h"

namespace Veltro::Granulo {

class ISandColoringProvider;
class FieldViewRenderer;

// The spawners' view of the equipped sand skin, read afresh on every call so a
// skin change is followed.
class SandSkinBlockColoring final : public IBlockColoring {
public:
    explicit SandSkinBlockColoring(const ISandColoringProvider& skins) : skins_(skins) {}
    int ColorSetCount() const override;
    int ShadeCount(int colorId) const override;
    std::optional<int> DesignShade(BlockFormType form, int row, int column) const override;

private:
    const ISandColoringProvider& skins_;
};

// New blocks take their cell colours from the field painter.
class FieldRendererBlockCellPainter final : public IBlockCellPainter {
public:
    explicit FieldRendererBlockCellPainter(FieldViewRenderer& renderer) : renderer_(renderer) {}
    void CalculateCellBlockColor(Block& block) const override;

private:
    FieldViewRenderer& renderer_;
};

}  // namespace Veltro::Granulo
