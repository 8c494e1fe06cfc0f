/*
 * Names the mode objects and level providers that the mode containers bind. One template makes all
 * three mode classes, which differ only in the type they report, so their behaviour stays in the
 * base GameMode. The Inject list is what the container hands to the inherited constructor, so each
 * mode container must be able to resolve every service in it.
 */
#pragma once
#include <memory>

#include "game/flow/levels/LevelProvider.h"
#include "game/flow/modes/GameMode.h"
#include "game/modes/alpha/AlphaLevelData.h"
#include "game/modes/beta/BetaLevelData.h"
#include "game/modes/gamma/GammaLevelData.h"
#include "platform/di/Container.h"

namespace Veltro::Granulo {

using IBetaLevelProvider = LevelBased::IModeLevelProvider<BetaLevelData>;
using IGammaLevelProvider = LevelBased::IModeLevelProvider<GammaLevelData>;

// A mode object of fixed type over the mode container's services.
template <Modes::GameModeType TType>
class FixedGameMode final : public Modes::GameMode {
public:
    using Inject = Engine::Di::Deps<Engine::SignalBus, Modes::IModeSceneLoader, Modes::IExitModeCommand,
                                    Modes::IEnterModeCommand, LevelBased::ILevelProvider, LevelBased::ILevelSwitcher,
                                    Orvane::Ui::WindowCreator>;
    using GameMode::GameMode;
    // Comes from the template argument, so it is fixed at compile time and cannot change during a
    // mode's life.
    Modes::GameModeType Type() const override { return TType; }
};

using AlphaGameMode = FixedGameMode<Modes::GameModeType::Alpha>;
using BetaGameMode = FixedGameMode<Modes::GameModeType::Beta>;
using GammaGameMode = FixedGameMode<Modes::GameModeType::Gamma>;

using AlphaLevelProvider = LevelBased::LevelProvider<AlphaLevelData>;
using BetaLevelProvider = LevelBased::LevelProvider<BetaLevelData>;
using GammaLevelProvider = LevelBased::LevelProvider<GammaLevelData>;

}  // namespace Veltro::Granulo
