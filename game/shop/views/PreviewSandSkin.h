#pragma once
#include <memory>
#include <optional>

#include "game/field/spawners/SpawnerSources.h"
#include "game/field/spawners/ViewColoringAdapters.h"
#include "game/field/view/SandColoringProvider.h"

namespace Veltro::Granulo {

template <class T>
class IItemProvider;

// A copy of one sand skin, for a painter or spawner that must not follow the equipped skin.
class PreviewSandSkin final : public ISandColoringProvider, public IBlockColoring {
public:
    PreviewSandSkin() = default;
    explicit PreviewSandSkin(const CellColoringSet& set) : set_(set) {}
    PreviewSandSkin(const PreviewSandSkin&) = delete;
    PreviewSandSkin& operator=(const PreviewSandSkin&) = delete;

    void Set(const CellColoringSet& set) { set_ = set; }
    const CellColoringSet& CurrentColoringSet() const override { return set_; }

    int ColorSetCount() const override { return block_.ColorSetCount(); }
    int ShadeCount(int colorId) const override { return block_.ShadeCount(colorId); }
    std::optional<int> DesignShade(BlockFormType form, int row, int column) const override {
        return block_.DesignShade(form, row, column);
    }

private:
    CellColoringSet set_;
    SandSkinBlockColoring block_{*this};
};

// The colour set count of the skin being previewed (the equipped one before any selection),
// so the shop spawner never picks a colour the previewed skin lacks.
class PreviewedSandSkinColorCount final : public IEquippedSandSkin {
public:
    explicit PreviewedSandSkinColorCount(std::shared_ptr<const IItemProvider<CellColoringSet>> skins)
        : skins_(std::move(skins)) {}
    int EquippedColorSetCount() const override;

private:
    std::shared_ptr<const IItemProvider<CellColoringSet>> skins_;
};

// The previewed sand skin: the selected one, or the equipped one when nothing
// (or an unknown id) is selected.

}  // namespace Veltro::Granulo
