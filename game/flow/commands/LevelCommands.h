/*
 * Declares the commands that take a level from its start to a result window, and from there home
 * or into another level. A command gets its collaborators as shared pointers through its
 * constructor, does its work in Execute, and passes control on by a window or a signal rather than
 * by calling another command of this group. The completing and completed commands are two halves
 * of one flow, with the player's choice between them. Failing has a common base, whose ending part
 * Alpha reuses under its own Execute.
 */
#pragma once
#include <memory>

#include "framework/executable/Executable.h"
#include "framework/utils/Provider.h"
#include "game/flow/commands/LevelFlowPorts.h"
#include "game/flow/ending/LevelSteps.h"
#include "game/flow/levels/LevelBasedSettings.h"
#include "platform/di/Container.h"
#include "platform/tasks/Cancellation.h"

namespace Engine {
// Forward declarations are enough here, because these types are held through shared_ptr; code that
// calls them needs their full headers.
class SignalBus;
}
namespace Orvane::Input {
class IInputProvider;
}
namespace Veltro::Granulo {
class ISplash;
}
namespace Veltro::Modes {
class GameModesController;
}

namespace Veltro::LevelBased {

class ILevelSwitcher;
using SplashProvider = Orvane::Utils::IProvider<Granulo::ISplash>;

// Back to the Alpha mode when another is current, the splash removed, the home window open.
class SwitchingToHomeCommand final : public Orvane::Executable::Command {
public:
    using Inject = Engine::Di::Deps<Modes::GameModesController, SplashProvider, IHomeWindowOpener>;
    // The parameters repeat the types of Inject in the same order, so a new dependency has to go
    // into both lists.
    SwitchingToHomeCommand(std::shared_ptr<Modes::GameModesController> gameModes, std::shared_ptr<SplashProvider> splash,
                           std::shared_ptr<IHomeWindowOpener> homeWindow);
    // Finishes once the window has been opened; the splash removal may still be running at that
    // point.
    Engine::Task<void> Execute() override;

private:
    std::shared_ptr<Modes::GameModesController> gameModes_;
    // Holds the provider, not the splash, so the splash is looked up at the moment of use and may
    // be absent.
    std::shared_ptr<SplashProvider> splash_;
    std::shared_ptr<IHomeWindowOpener> homeWindow_;
    // Source of the token that Execute checks after its wait. Being declared last, it is destroyed
    // first, while the dependencies above are still held.
    Engine::CancellationSource life_;
};

// Prepares the current level, then fires LevelStarted.
class SkippingHomeCommand final : public Orvane::Executable::Command {
public:
    using Inject = Engine::Di::Deps<IPrepareCurrentLevelCommand, Engine::SignalBus>;
    SkippingHomeCommand(std::shared_ptr<IPrepareCurrentLevelCommand> prepare, std::shared_ptr<Engine::SignalBus> bus);
    // Handlers of LevelStarted can count on the preparation having finished.
    Engine::Task<void> Execute() override;

private:
    std::shared_ptr<IPrepareCurrentLevelCommand> prepare_;
    // The injected bus, used directly instead of asking the controller for the current mode's bus.
    std::shared_ptr<Engine::SignalBus> bus_;
    Engine::CancellationSource life_;
};

// Input off, the pending level advanced, the ending step, a delay, the completing window.
class LevelCompletingCommand final : public Orvane::Executable::Command {
public:
    using Inject = Engine::Di::Deps<Orvane::Input::IInputProvider, ILevelResultWindows, ILevelSwitcher,
                                    LevelBasedSettings<>, ILevelEndingCommand>;
    LevelCompletingCommand(std::shared_ptr<Orvane::Input::IInputProvider> input,
                           std::shared_ptr<ILevelResultWindows> windows, std::shared_ptr<ILevelSwitcher> levelSwitcher,
                           std::shared_ptr<LevelBasedSettings<>> settings, std::shared_ptr<ILevelEndingCommand> ending);
    // Ends when the window opens, not when the player answers it; LevelCompletedCommand takes up
    // the flow from there.
    Engine::Task<void> Execute() override;

private:
    std::shared_ptr<Orvane::Input::IInputProvider> input_;
    std::shared_ptr<ILevelResultWindows> windows_;
    std::shared_ptr<ILevelSwitcher> levelSwitcher_;
    // The completing delay is read from here after the ending step, right before the wait.
    std::shared_ptr<LevelBasedSettings<>> settings_;
    std::shared_ptr<ILevelEndingCommand> ending_;
    Engine::CancellationSource life_;
};

// The ended step, then the next level or home as the result control chose.
class LevelCompletedCommand final : public Orvane::Executable::Command {
public:
    using Inject = Engine::Di::Deps<ILevelEndedCommand, LevelCompleteButtonPressedCheck, Modes::GameModesController>;
    LevelCompletedCommand(std::shared_ptr<ILevelEndedCommand> ended,
                          std::shared_ptr<LevelCompleteButtonPressedCheck> buttonPressed,
                          std::shared_ptr<Modes::GameModesController> gameModes);
    // Fires one signal per run, SkippingHome or SwitchingToHome, and not before the ended step is
    // done.
    Engine::Task<void> Execute() override;

private:
    std::shared_ptr<ILevelEndedCommand> ended_;
    // Has to be the same object the result controls write to. It starts as NextLevel, so without
    // any call to SetButtonPressed the command fires SkippingHome; after Homepage was set it fires
    // SwitchingToHome. The command does not reset it.
    std::shared_ptr<LevelCompleteButtonPressedCheck> buttonPressed_;
    // Needed for the bus: the signal is sent to whichever mode is current after the ended step.
    std::shared_ptr<Modes::GameModesController> gameModes_;
    Engine::CancellationSource life_;
};

// The level number advanced anyway, the ending step, a delay, the failing window.
class LevelFailingCommandGranulo : public Orvane::Executable::Command {
public:
    using Inject = Engine::Di::Deps<ILevelResultWindows, ILevelSwitcher, LevelBasedSettings<>, ILevelEndingCommand>;
    LevelFailingCommandGranulo(std::shared_ptr<ILevelResultWindows> windows,
                               std::shared_ptr<ILevelSwitcher> levelSwitcher,
                               std::shared_ptr<LevelBasedSettings<>> settings,
                               std::shared_ptr<ILevelEndingCommand> ending);
    // Virtual through the command base, so Alpha can put a revive attempt in front and drop the
    // level advance.
    Engine::Task<void> Execute() override;

protected:
    // The ending step, the failing delay and the failing window.
    Engine::Task<void> EndAndShowFailure();

    // Protected together with the members below, so that a derived command can build its own
    // Execute around EndAndShowFailure.
    std::shared_ptr<ILevelResultWindows> windows_;
    // Used by this class's own Execute. Alpha passes it up to the constructor, but its failing
    // path does not touch it.
    std::shared_ptr<ILevelSwitcher> levelSwitcher_;
    std::shared_ptr<LevelBasedSettings<>> settings_;
    std::shared_ptr<ILevelEndingCommand> ending_;
    Engine::CancellationSource life_;
};

// Changes no behaviour: constructors, Inject and Execute are the base's. Being a type of its own,
// it can be bound separately from the base.
class LevelFailingCommandBeta final : public LevelFailingCommandGranulo {
public:
    using LevelFailingCommandGranulo::LevelFailingCommandGranulo;
};
// Same arrangement as for Beta: a separate type with the base's behaviour.
class LevelFailingCommandGamma final : public LevelFailingCommandGranulo {
public:
    using LevelFailingCommandGranulo::LevelFailingCommandGranulo;
};

// A revive attempt; without a revive the level-lost report. When no revive window could be
// offered, the level ends as in the other modes, on the same level number.
class LevelFailingCommandAlpha final : public LevelFailingCommandGranulo {
public:
    using Inject = Engine::Di::Deps<ITryReviveCommand, IReviveOffer, ILevelLostReport, ILevelResultWindows,
                                    ILevelSwitcher, LevelBasedSettings<>, ILevelEndingCommand>;
    LevelFailingCommandAlpha(std::shared_ptr<ITryReviveCommand> tryRevive, std::shared_ptr<IReviveOffer> reviveOffer,
                             std::shared_ptr<ILevelLostReport> lostReport, std::shared_ptr<ILevelResultWindows> windows,
                             std::shared_ptr<ILevelSwitcher> levelSwitcher,
                             std::shared_ptr<LevelBasedSettings<>> settings,
                             std::shared_ptr<ILevelEndingCommand> ending);
    // Finishes without opening the failing window when the player revives or when a revive window
    // could be offered.
    Engine::Task<void> Execute() override;

private:
    std::shared_ptr<ITryReviveCommand> tryRevive_;
    // Asked before tryRevive_ runs, and the answer is kept for the decision after it.
    std::shared_ptr<IReviveOffer> reviveOffer_;
    // Called on both paths without a revive, ahead of the ending step.
    std::shared_ptr<ILevelLostReport> lostReport_;
};

// The ended step, then home.
class LevelFailedCommand final : public Orvane::Executable::Command {
public:
    using Inject = Engine::Di::Deps<ILevelEndedCommand, Engine::SignalBus>;
    LevelFailedCommand(std::shared_ptr<ILevelEndedCommand> ended, std::shared_ptr<Engine::SignalBus> bus);
    // Sends SwitchingToHome after the ended step; if that step throws, no signal is sent.
    Engine::Task<void> Execute() override;

private:
    std::shared_ptr<ILevelEndedCommand> ended_;
    std::shared_ptr<Engine::SignalBus> bus_;
    Engine::CancellationSource life_;
};

// Splash, a frame, the ending and ended steps, then the same level again.
class LevelRestartingCommand final : public Orvane::Executable::Command {
public:
    using Inject = Engine::Di::Deps<ILevelEndingCommand, ILevelEndedCommand, Modes::GameModesController, SplashProvider>;
    LevelRestartingCommand(std::shared_ptr<ILevelEndingCommand> ending, std::shared_ptr<ILevelEndedCommand> ended,
                           std::shared_ptr<Modes::GameModesController> gameModes,
                           std::shared_ptr<SplashProvider> splash);
    // To restart on another level, move the switcher before this runs, as the debug jump does.
    Engine::Task<void> Execute() override;

private:
    // Runs to its end before ended_ starts; the two must not be swapped or run together.
    std::shared_ptr<ILevelEndingCommand> ending_;
    std::shared_ptr<ILevelEndedCommand> ended_;
    std::shared_ptr<Modes::GameModesController> gameModes_;
    // Used to show the splash; removing it is left to later steps of the flow.
    std::shared_ptr<SplashProvider> splash_;
    Engine::CancellationSource life_;
};

}  // namespace Veltro::LevelBased
