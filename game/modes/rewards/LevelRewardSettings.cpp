/*
 * Draws a coin amount between the two settings, 10 to 20 by default.
 */
#include "game/modes/rewards/LevelRewardSettings.h"

#include "platform/core/Random.h"

namespace Veltro::Granulo {

int LevelRewardSettings::GetCoinsAmount() const { return Engine::Random::Range(coinsMinAmount, coinsMaxAmount); }

}  // namespace Veltro::Granulo
