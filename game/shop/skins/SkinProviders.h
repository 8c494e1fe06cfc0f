/*
 * Binds the shared skin logic to the sand, field and background skins, adding a save id and a
 * default id to each. Equipping goes through ChangeCurrent, which ends in OnCurrentChanged. The
 * field and background providers raise their event there; the sand provider keeps the empty hook,
 * so its users have to read the equipped set when they need it.
 */
#pragma once
#include <memory>
#include <string>
#include <tuple>

#include "game/field/effects/GradientBackground.h"
#include "game/field/spawners/SpawnerSources.h"
#include "game/field/view/SandColoringProvider.h"
#include "game/shop/skins/SkinProvider.h"
#include "game/shop/skins/SkinSaves.h"
#include "game/shop/skins/SkinSettings.h"
#include "platform/core/Event.h"
#include "platform/di/Container.h"

namespace Veltro::Granulo {

// The sand colour sets; the field painter and spawners read the equipped one.
class SandSkinProvider final : public SkinProvider<CellColoringSet, SandSkinSettings, SandSkinSaveData>,
                               public ISandColoringProvider,
                               public IEquippedSandSkin {
public:
    // Differs from the class name. SaveId hands this text to the save framework, so keep it as it
    // is when renaming the class.
    static constexpr const char* Id = "CrystalModelProvider";
    using Contracts =
        std::tuple<IItemProvider<CellColoringSet>, IUnlockedItemProvider, ISandColoringProvider, IEquippedSandSkin>;
    using Inject = Engine::Di::Deps<SandSkinSettings, ShopsConfigs>;
    using SkinProvider::SkinProvider;

    std::string SaveId() const override { return Id; }
    std::string DefaultId() const override;
    // Looked up on each call, so a reference taken before an equip still shows the old set. It
    // needs an equipped id with a skin, and that id is empty until a record is loaded.
    const CellColoringSet& CurrentColoringSet() const override { return CurrentItem(); }
    // Counts the sets inside the one equipped skin, not the skins owned.
    int EquippedColorSetCount() const override { return static_cast<int>(CurrentItem().sets.size()); }
};

// Field skins; the first-run skin is always "default".
class FieldSkinProvider final : public SkinProvider<FieldSkin, FieldSkinSettings, FieldSkinSaveData> {
public:
    static constexpr const char* Id = "FieldSkinProvider";
    using Contracts = std::tuple<IItemProvider<FieldSkin>, IUnlockedItemProvider>;
    using Inject = Engine::Di::Deps<FieldSkinSettings, ShopsConfigs>;
    using SkinProvider::SkinProvider;

    std::string SaveId() const override { return Id; }
    // Deserialize falls back to this id without checking it, so the field settings must contain a
    // skin named "default".
    std::string DefaultId() const override { return "default"; }
    // Raised after every equip, also of the equipped id.
    Engine::Event<>& CurrentItemWasChanged() { return changed_; }

protected:
    // Handlers that read CurrentItem see the new skin, because the id is already stored. Loading a
    // save doesn't raise the event.
    void OnCurrentChanged() override { changed_.Raise(); }

private:
    Engine::Event<> changed_;
};

// Background gradients; the gradient background follows the equipped one.
class BackSkinProvider final : public SkinProvider<BackSkin, BackSkinSettings, BackSkinSaveData>,
                               public IBackSkinColors {
public:
    static constexpr const char* Id = "BackSkinProvider";
    using Contracts = std::tuple<IItemProvider<BackSkin>, IUnlockedItemProvider, IBackSkinColors>;
    using Inject = Engine::Di::Deps<BackSkinSettings, ShopsConfigs>;
    using SkinProvider::SkinProvider;

    std::string SaveId() const override { return Id; }
    std::string DefaultId() const override;
    // Returns copies of the colours, so a holder must ask again after CurrentItemWasChanged.
    GradientBackColors CurrentColors() const override;
    // Raised after every equip, also of the equipped id.
    Engine::Event<>& CurrentItemWasChanged() override { return changed_; }

protected:
    void OnCurrentChanged() override { changed_.Raise(); }

private:
    Engine::Event<> changed_;
};

}  // namespace Veltro::Granulo
