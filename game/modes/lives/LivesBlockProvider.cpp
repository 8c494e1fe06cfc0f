/*
 * Reports the life currency as blocked when the remote config is absent or has lives turned off.
 */
#include "game/modes/lives/LivesBlockProvider.h"

#include "framework/currencies/Money.h"
#include "game/meta/config/RemoteConfigs.h"

namespace Veltro::Granulo {

std::string LivesBlockProvider::Currency() const { return Orvane::Currencies::Currencies::Life; }

bool LivesBlockProvider::IsBlocked() const {
    const auto config = LivesConfig::Config;
    return !(config && config->hasLives);
}

}  // namespace Veltro::Granulo
