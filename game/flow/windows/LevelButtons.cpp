/*
 * Connects the in-level buttons to leaving, restarting or starting a level, and picks the HUD
 * cards a mode shows. A press for home either opens the quit warning, whose OnQuit leads on, or
 * goes straight on; both ways meet in SwitchToHome. That marks the button as leaving, records the
 * choice, shows the splash and hands over to Leave, which awaits the ending and ended commands
 * before firing SwitchingToHome. The buttons must be injected before the first press.
 */
#include "game/flow/windows/LevelButtons.h"

#include "game/flow/modes/GameModesController.h"
#include "game/flow/signals/LevelSignals.h"
#include "game/flow/startup/Splash.h"
#include "framework/ui/WindowCreator.h"
#include "game/flow/ending/LevelSteps.h"
#include "game/flow/commands/LevelFlowPorts.h"
#include "game/meta/stores/StoreWindows.h"
#include "game/meta/config/RemoteConfigs.h"
#include "game/modes/goals/GoalController.h"
#include "platform/engine/GameObject.h"
#include "platform/signals/SignalBus.h"
#include "platform/tasks/Awaiters.h"
#include "platform/ui/Selectable.h"

namespace Veltro::Granulo {

void SwitchToHomeButton::Construct(std::shared_ptr<LevelBased::ILevelEndedCommand> levelEndedCommand,
                                   std::shared_ptr<LevelBased::ILevelEndingCommand> levelEndingCommand,
                                   std::shared_ptr<Orvane::Utils::IProvider<ISplash>> splashProvider,
                                   std::shared_ptr<Modes::GameModesController> gameModesController,
                                   std::shared_ptr<Orvane::Ui::WindowCreator> windowCreator,
                                   std::shared_ptr<LevelBased::LevelCompleteButtonPressedCheck> buttonPressedCheck) {
    levelEndedCommand_ = std::move(levelEndedCommand);
    levelEndingCommand_ = std::move(levelEndingCommand);
    splashProvider_ = std::move(splashProvider);
    gameModesController_ = std::move(gameModesController);
    windowCreator_ = std::move(windowCreator);
    buttonPressedCheck_ = std::move(buttonPressedCheck);
}

namespace {

// Subscribes a member function through an object handle, so a click that arrives after the owner
// is destroyed does nothing. An unset button gives an empty subscription.
template <class T>
Engine::EventSubscription OnClick(const Engine::ObjectRef<Engine::Ui::Button>& button, T* owner, void (T::*method)()) {
    Engine::Ui::Button* target = button.Get();
    if (!target) return {};
    return target->onClick.Subscribe([self = Engine::ObjectRef<T>(owner), method] {
        if (T* alive = self.Get()) (alive->*method)();
    });
}

}  // namespace

void SwitchToHomeButton::Start() { click_ = OnClick(button, this, &SwitchToHomeButton::ButtonPressed); }

void SwitchToHomeButton::ButtonPressed() {
    if (leaving_) return;
    // A missing lives config counts as lives off, so the press leaves without the warning.
    const bool livesOn = LivesConfig::Config && LivesConfig::Config->hasLives;
    if (removeLife && livesOn) {
        if (LoseProgressWarningWindow* open = warning_.Get(); open && !open->IsClosing()) return;
        auto& warning = windowCreator_->CreateWindow<LoseProgressWarningWindow>();
        warning.OnQuit = [self = Engine::ObjectRef<SwitchToHomeButton>(this)] {
            if (SwitchToHomeButton* button = self.Get()) button->SwitchToHome().Forget();
        };
        warning_ = &warning;
        return;
    }
    // SwitchToHome calls out to the splash before it returns, so the handle is tested before the
    // member windowToClose is touched.
    Engine::ObjectRef<SwitchToHomeButton> self(this);
    SwitchToHome().Forget();
    if (!self) return;
    if (Orvane::Ui::Window* window = windowToClose.Get()) window->Close();
}

Engine::Task<void> SwitchToHomeButton::SwitchToHome() {
    if (leaving_) return Engine::CompletedTask();
    // Set before the splash and the first await, so a second call during the way home gets a
    // completed task at once.
    leaving_ = true;
    buttonPressedCheck_->SetButtonPressed(LevelBased::LevelCompleteButtonPressedCheck::ButtonPressed::Homepage);
    if (ISplash* splash = splashProvider_ ? splashProvider_->Instance() : nullptr) splash->Show().Forget();
    // Leave takes its own copies of the shared pointers, which keep the commands and the
    // controller alive if this button is destroyed while the steps run.
    return Leave(Engine::ObjectRef<SwitchToHomeButton>(this), levelEndingCommand_, levelEndedCommand_,
                 gameModesController_);
}

Engine::Task<void> SwitchToHomeButton::Leave(Engine::ObjectRef<SwitchToHomeButton> self,
                                             std::shared_ptr<LevelBased::ILevelEndingCommand> ending,
                                             std::shared_ptr<LevelBased::ILevelEndedCommand> ended,
                                             std::shared_ptr<Modes::GameModesController> controller) {
    // The ending steps close the level's windows, this button's among them: the way home
    // must go on without it.
    co_await Engine::NextFrame();
    co_await ending->Execute();
    co_await ended->Execute();
    // The mode is asked for only after both steps, so the signal goes to the bus of whichever mode
    // is current by then.
    controller->CurrentMode()->SignalBus()->Fire<SwitchingToHome>();
    if (SwitchToHomeButton* button = self.Get()) button->leaving_ = false;
}

void RestartButton::Start() { click_ = OnClick(button, this, &RestartButton::Restart); }

void StartLevelButton::Start() { click_ = OnClick(button, this, &StartLevelButton::StartLevel); }

void RestartButton::Restart() { signalBus_->Fire<LevelRestarting>(); }

void StartLevelButton::StartLevel() { signalBus_->Fire<LevelStarted>(); }

void GameWindow::Show() {
    // Moved before the base class shows the window, so it is already beneath its siblings when it
    // appears.
    transform().SetAsFirstSibling();
    Window::Show();
}

// Goals take precedence over the best score. With bestInEndlessOnly set, Beta without goals shows
// the best card, Beta with goals only the goal card, and another mode without goals neither. No
// mode type in the container counts as not endless.
void ModeHud::InjectFrom(Engine::Di::Container& container) {
    const bool goals = container.TryResolve<GoalController>() != nullptr;
    const auto mode = container.TryResolve<Modes::GameModeType>();
    if (Engine::GameObject* card = goalCard.Get()) card->SetActive(goals);
    const bool endless = mode && *mode == Modes::GameModeType::Beta;
    if (Engine::GameObject* card = bestCard.Get()) card->SetActive(!goals && (endless || !bestInEndlessOnly));
}

void SwitchToHomeButton::InjectFrom(Engine::Di::Container& container) {
    // Only where a level can be left: a window opened outside a mode shows no way home.
    if (!container.TryResolve<LevelBased::ILevelEndingCommand>()) {
        // Injection is skipped on this path, so the commands stay null.
        gameObject().SetActive(false);
        return;
    }
    container.Inject(*this);
}

void RestartButton::InjectFrom(Engine::Di::Container& container) { container.Inject(*this); }

void StartLevelButton::InjectFrom(Engine::Di::Container& container) { container.Inject(*this); }

}  // namespace Veltro::Granulo
