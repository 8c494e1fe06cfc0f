#include "game/shop/views/PreviewSandSkin.h"

#include "game/shop/skins/SkinProvider.h"

namespace Veltro::Granulo {

const CellColoringSet& PreviewedSandSkin(const IItemProvider<CellColoringSet>& skins) {
    if (!skins.SelectedId().empty()) {
        try {
            return skins.SelectedInShopItem();
        } catch (const std::out_of_range&) {
        }
    }
    return skins.CurrentItem();
}

int PreviewedSandSkinColorCount::EquippedColorSetCount() const {
    return static_cast<int>(PreviewedSandSkin(*skins_).sets.size());
}

}  // namespace Veltro::Granulo
