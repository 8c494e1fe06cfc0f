/*
 * Runs the start of a level as one coroutine: open the window, set up the field, drop the splash,
 * wait for the reading steps, then start play. The modes vary it through two virtual hooks, one
 * for the first block and one for the explanation, while the beta command wraps the whole sequence
 * with a step before and after. Each wait is followed by a cancellation check, so a cancelled
 * start throws before it touches the field again.
 */
#include "game/modes/start/LevelStartedCommands.h"

#include <utility>

#include "framework/input/IInputProvider.h"
#include "game/flow/startup/Splash.h"

namespace Veltro::Granulo {

LevelStartedCommandGranulo::LevelStartedCommandGranulo(std::shared_ptr<LevelBased::IGameWindowControl> gameWindow,
                                                       std::shared_ptr<Orvane::Input::IInputProvider> input,
                                                       std::shared_ptr<ILevelStartField> field,
                                                       std::shared_ptr<Orvane::Utils::IProvider<ISplash>> splash,
                                                       std::shared_ptr<ILevelStartScreens> screens)
    : screens_(std::move(screens)),
      gameWindow_(std::move(gameWindow)),
      input_(std::move(input)),
      field_(std::move(field)),
      splash_(std::move(splash)) {}

Engine::Task<void> LevelStartedCommandGranulo::Execute() { return Run(); }

// The default shows nothing and lets the start go on; a mode with an explanation overrides it.
Engine::Task<bool> LevelStartedCommandGranulo::ShowExplanation() { co_return true; }

Engine::Task<void> LevelStartedCommandGranulo::Run() {
    // A local token lives in the coroutine's frame, so the checks after each wait do not have to
    // read life_ through this.
    const Engine::CancellationToken life = life_.Token();
    gameWindow_->Open();
    input_->Enable();
    // Done before the view is set up, so a mode without a first block takes no block input during
    // the steps that follow.
    if (!WithFirstBlock()) field_->SetBlockInputEnabled(false);
    field_->SetupView();
    if (WithFirstBlock()) field_->SpawnFirstBlock();
    // Removal is started and not awaited, so the reading steps begin while it may still be
    // running. The provider may have no splash, in which case this is skipped.
    if (ISplash* splash = splash_->Instance()) splash->Remove().Forget();
    if (WithFirstBlock()) {
        const bool goOn = co_await ShowExplanation();
        life.ThrowIfCancellationRequested();
        // Choosing home ends the task normally, not with an exception: no countdown follows and
        // StartPlay is not reached. A caller that awaits Run cannot tell this from a finished
        // start.
        if (!goOn) co_return;
    }
    co_await screens_->ShowInstructionsAtFirstLevel();
    life.ThrowIfCancellationRequested();
    co_await screens_->CountDown();
    life.ThrowIfCancellationRequested();
    // Called in every mode, though only those without a first block turned the input off above.
    field_->SetBlockInputEnabled(true);
    field_->StartPlay();
}

Engine::Task<bool> LevelStartedCommandAlpha::ShowExplanation() { return screens_->ShowExplanation(); }

LevelStartedCommandBeta::LevelStartedCommandBeta(std::shared_ptr<LevelBased::IGameWindowControl> gameWindow,
                                                 std::shared_ptr<Orvane::Input::IInputProvider> input,
                                                 std::shared_ptr<ILevelStartField> field,
                                                 std::shared_ptr<Orvane::Utils::IProvider<ISplash>> splash,
                                                 std::shared_ptr<ILevelStartScreens> screens,
                                                 std::shared_ptr<IGravityRamp> gravityRamp)
    : LevelStartedCommandGranulo(std::move(gameWindow), std::move(input), std::move(field), std::move(splash),
                                 std::move(screens)),
      gravityRamp_(std::move(gravityRamp)) {}

Engine::Task<void> LevelStartedCommandBeta::Execute() {
    const Engine::CancellationToken life = life_.Token();
    co_await screens_->TryShowInterstitial();
    life.ThrowIfCancellationRequested();
    // The ramp must wait for Run to end, or gravity would begin to rise during the countdown. This
    // command keeps the default explanation, so Run does not stop early at home here.
    co_await Run();
    life.ThrowIfCancellationRequested();
    gravityRamp_->Start();
}

}  // namespace Veltro::Granulo
