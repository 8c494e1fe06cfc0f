/*
 * Finds a group's configuration by scanning the list in order, so with duplicates the first one
 * wins.
 */
#include "game/shop/configs/ShopsConfigs.h"

#include <stdexcept>

namespace Veltro::Granulo {

const ShopGroupConfig& ShopConfig::GetBy(ShopGroup group) const {
    for (const auto& config : groups)
        if (config.shopGroup == group) return config;
    // The message carries the enum's number, such as 2 for Background.
    throw std::out_of_range("No shop group configuration for group " + std::to_string(static_cast<int>(group)));
}

}  // namespace Veltro::Granulo
