#pragma once
#include <memory>

#include "framework/core/Injection.h"
#include "framework/ui/Window.h"
#include "framework/utils/Provider.h"
#include "game/flow/core/GameModeType.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/engine/Component.h"
#include "platform/tasks/Task.h"

namespace Engine {
class GameObject;
namespace Sdk {
class IBrakkaEvents;
}
namespace Ui {
class Button;
class Text;
}  // namespace Ui
}  // namespace Engine

namespace Orvane::Wallet {
class IWallet;
class CurrencyIndicatorAnimated;
}  // namespace Orvane::Wallet

namespace Orvane::Ui {
class WindowCreator;
}

namespace Veltro::Modes {
class GameModesController;
}

namespace Veltro::Granulo {

class CheckConnectionPopup;
class ConnectionChecker;
class EndlessButtonSetup;
class ISplash;
class LifeChecker;
class LifeTimerView;

// Shows the splash, closes the home window, switches to the mode when needed and fires
// SkippingHome on it. Starts one level at most.
class SwitchAndStartModeButton : public Engine::Component, public Orvane::Core::IInjectable {
public:
    void InjectFrom(Engine::Di::Container& container) override;
    void Construct(std::shared_ptr<Modes::GameModesController> gameModesController,
                   std::shared_ptr<Orvane::Utils::IProvider<ISplash>> splashProvider);

    Engine::ObjectRef<Orvane::Ui::Window> homeWindow;

    Engine::Task<void> StartLevelMode(Modes::GameModeType type);
    bool Started() const { return started_; }

private:
    std::shared_ptr<Modes::GameModesController> gameModesController_;
    std::shared_ptr<Orvane::Utils::IProvider<ISplash>> splashProvider_;
    bool started_ = false;
};

// The first screen: play starts Alpha, the endless button Beta and the shapes button Gamma,
// after the connection, lives and entry price checks.
class HomeWindow : public Orvane::Ui::Window, public Orvane::Core::IInjectable {
public:
    void Construct(std::shared_ptr<Orvane::Wallet::IWallet> wallet, std::shared_ptr<ConnectionChecker> connectionChecker,
                   std::shared_ptr<Orvane::Ui::WindowCreator> windowCreator, std::shared_ptr<LifeChecker> lifeSpender,
                   std::shared_ptr<Orvane::Utils::IProvider<CheckConnectionPopup>> checkConnectionPopupProvider,
                   std::shared_ptr<Modes::GameModesController> gameModesController,
                   std::shared_ptr<Engine::Sdk::IBrakkaEvents> brakkaEvents);
    // Itself, then its currency displays.
    void InjectFrom(Engine::Di::Container& container) override;

    Engine::ObjectRef<SwitchAndStartModeButton> switchAndStartModeButton;
    Engine::ObjectRef<Engine::Ui::Button> playButton;
    Engine::ObjectRef<Engine::Ui::Button> playEndlessButton;
    // The shaped-field mode's entry.
    Engine::ObjectRef<Engine::Ui::Button> playShapesButton;
    Engine::ObjectRef<LifeTimerView> lifeTimerView;
    Engine::ObjectRef<EndlessButtonSetup> endlessButtonSetup;
    Engine::ObjectRef<Orvane::Wallet::CurrencyIndicatorAnimated> livesDisplay;
    Engine::ObjectRef<Orvane::Wallet::CurrencyIndicatorAnimated> coinsDisplay;
    Engine::ObjectRef<Engine::Ui::Text> levelLabel;

    // Presses while a check runs or after a level was started are ignored.
    Engine::Task<void> TryToPlay(Modes::GameModeType type);
    void OpenLivesStore();
    void OpenCoinsStore();

protected:
    void Start() override;

private:
    static Engine::Task<void> Play(Engine::ObjectRef<HomeWindow> self, std::shared_ptr<ConnectionChecker> checker,
                                   Modes::GameModeType type);
    // The checks after the connection; false when something stopped the start.
    bool PassChecks(bool connected, Modes::GameModeType type);
    bool PayEntry(Modes::GameModeType type);

    std::shared_ptr<Orvane::Wallet::IWallet> wallet_;
    std::shared_ptr<ConnectionChecker> connectionChecker_;
    std::shared_ptr<Orvane::Ui::WindowCreator> windowCreator_;
    std::shared_ptr<LifeChecker> lifeSpender_;
    std::shared_ptr<Orvane::Utils::IProvider<CheckConnectionPopup>> checkConnectionPopupProvider_;
    std::shared_ptr<Modes::GameModesController> gameModesController_;
    std::shared_ptr<Engine::Sdk::IBrakkaEvents> brakkaEvents_;
    Engine::EventSubscription playClick_;
    Engine::EventSubscription endlessClick_;
    Engine::EventSubscription shapesClick_;
    Engine::EventSubscription livesStoreClick_;
    Engine::EventSubscription coinsStoreClick_;
    bool checking_ = false;
};

}  // namespace Veltro::Granulo
