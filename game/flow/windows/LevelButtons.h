#pragma once
#include <memory>

#include "framework/core/Injection.h"
#include "framework/ui/Window.h"
#include "framework/utils/Provider.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/engine/Component.h"
#include "platform/tasks/Task.h"

namespace Engine {
class GameObject;
class SignalBus;
namespace Ui {
class Button;
}
}  // namespace Engine
namespace Orvane::Ui {
class WindowCreator;
}
namespace Veltro::Modes {
class GameModesController;
}
namespace Veltro::LevelBased {
class ILevelEndingCommand;
class ILevelEndedCommand;
class LevelCompleteButtonPressedCheck;
}

namespace Veltro::Granulo {

class ISplash;
class LoseProgressWarningWindow;

// Leaves a level for home: ending and ended steps, then SwitchingToHome on the current mode.
class SwitchToHomeButton : public Engine::Component, public Orvane::Core::IInjectable {
public:
    void InjectFrom(Engine::Di::Container& container) override;
    void Construct(std::shared_ptr<LevelBased::ILevelEndedCommand> levelEndedCommand,
                   std::shared_ptr<LevelBased::ILevelEndingCommand> levelEndingCommand,
                   std::shared_ptr<Orvane::Utils::IProvider<ISplash>> splashProvider,
                   std::shared_ptr<Modes::GameModesController> gameModesController,
                   std::shared_ptr<Orvane::Ui::WindowCreator> windowCreator,
                   std::shared_ptr<LevelBased::LevelCompleteButtonPressedCheck> buttonPressedCheck);

    // Closed when leaving without the warning.
    Engine::ObjectRef<Orvane::Ui::Window> windowToClose;
    // With lives on, leaving asks first and costs a life.
    bool removeLife = false;
    // The control that runs ButtonPressed.
    Engine::ObjectRef<Engine::Ui::Button> button;

    void ButtonPressed();
    // Leaves once; a second call while leaving does nothing.
    Engine::Task<void> SwitchToHome();
    bool IsLeaving() const { return leaving_; }

protected:
    void Start() override;

private:
    static Engine::Task<void> Leave(Engine::ObjectRef<SwitchToHomeButton> self,
                                    std::shared_ptr<LevelBased::ILevelEndingCommand> ending,
                                    std::shared_ptr<LevelBased::ILevelEndedCommand> ended,
                                    std::shared_ptr<Modes::GameModesController> controller);

    std::shared_ptr<LevelBased::ILevelEndedCommand> levelEndedCommand_;
    std::shared_ptr<LevelBased::ILevelEndingCommand> levelEndingCommand_;
    std::shared_ptr<Orvane::Utils::IProvider<ISplash>> splashProvider_;
    std::shared_ptr<Modes::GameModesController> gameModesController_;
    std::shared_ptr<Orvane::Ui::WindowCreator> windowCreator_;
    std::shared_ptr<LevelBased::LevelCompleteButtonPressedCheck> buttonPressedCheck_;
    // The open warning: a second press does not open another one (nor spend a second life).
    Engine::ObjectRef<LoseProgressWarningWindow> warning_;
    Engine::EventSubscription click_;
    bool leaving_ = false;
};

// Template controls firing LevelRestarting and LevelStarted on the mode's bus.
class RestartButton : public Engine::Component, public Orvane::Core::IInjectable {
public:
    void InjectFrom(Engine::Di::Container& container) override;
    void Construct(std::shared_ptr<Engine::SignalBus> signalBus) { signalBus_ = std::move(signalBus); }
    void Restart();

    Engine::ObjectRef<Engine::Ui::Button> button;

protected:
    void Start() override;

private:
    std::shared_ptr<Engine::SignalBus> signalBus_;
    Engine::EventSubscription click_;
};

class StartLevelButton : public Engine::Component, public Orvane::Core::IInjectable {
public:
    void InjectFrom(Engine::Di::Container& container) override;
    void Construct(std::shared_ptr<Engine::SignalBus> signalBus) { signalBus_ = std::move(signalBus); }
    void StartLevel();

    Engine::ObjectRef<Engine::Ui::Button> button;

protected:
    void Start() override;

private:
    std::shared_ptr<Engine::SignalBus> signalBus_;
    Engine::EventSubscription click_;
};

// The in-level window; opened by the level start and closed by the level-ended step. It goes
// under the other windows, so the next level's opens beneath a result window still closing.
class GameWindow : public Orvane::Ui::Window {
public:
    void Show() override;
};

// Which card of the game window's HUD a mode shows: the goal and moves where the level has
// goals, the best score in the endless mode, none otherwise.
class ModeHud : public Engine::Component, public Orvane::Core::IInjectable {
public:
    void InjectFrom(Engine::Di::Container& container) override;

    Engine::ObjectRef<Engine::GameObject> goalCard;
    Engine::ObjectRef<Engine::GameObject> bestCard;
    // Else the best card shows in every mode without goals.
    bool bestInEndlessOnly = true;
};

}  // namespace Veltro::Granulo
