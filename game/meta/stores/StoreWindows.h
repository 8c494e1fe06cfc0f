#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "framework/core/Injection.h"
#include "framework/ui/Window.h"
#include "framework/utils/Provider.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Engine {
class GameObject;
namespace Ui {
class Button;
}
}  // namespace Engine
namespace Orvane::Ui {
class WindowCreator;
}
namespace Orvane::Wallet {
class IWallet;
}
namespace Veltro::Modes {
class GameModesController;
}

namespace Veltro::Granulo {

class BrakkaProvider;
class GameMoneyPurchase;
class LifeTimerView;

// The countdown to the next life in a window: injected only where the lives timer is bound
// (the modes' containers); elsewhere it stays empty.
void InjectLifeTimer(Engine::Di::Container& container, const Engine::ObjectRef<LifeTimerView>& view);

// The coin packs are template content.
class CoinsStoreWindow : public Orvane::Ui::Window {};

// Life packs bought with coins; relays each pack's result.
class LivesStoreWindow : public Orvane::Ui::Window, public Orvane::Core::IInjectable {
public:
    void Construct(std::shared_ptr<Orvane::Ui::WindowCreator> windowCreator,
                   std::shared_ptr<Modes::GameModesController> gameModesController);
    void InjectFrom(Engine::Di::Container& container) override;

    Engine::ObjectRef<Engine::GameObject> homeButton;
    Engine::ObjectRef<Engine::Ui::Button> closeButton;
    Engine::ObjectRef<LifeTimerView> lifeTimerView;
    std::vector<Engine::ObjectRef<GameMoneyPurchase>> purchasesButtons;
    Engine::Event<bool> OnPurchaseResult;

    void HomeButtonState(bool shown);
    // Closes every window and leaves for home.
    void GoToHome();

protected:
    void Start() override;

private:
    std::shared_ptr<Orvane::Ui::WindowCreator> windowCreator_;
    std::shared_ptr<Modes::GameModesController> gameModesController_;
    std::vector<Engine::EventSubscription> subscriptions_;
};

// A life for a rewarded video, shown from the home screen.
class OutOfLivesHomepageWindow : public Orvane::Ui::Window,
                                 public Orvane::Core::IInjectable {
public:
    void Construct(std::shared_ptr<Orvane::Wallet::IWallet> wallet,
                   std::shared_ptr<Orvane::Utils::IProvider<BrakkaProvider>> brakka);
    void InjectFrom(Engine::Di::Container& container) override;

    Engine::ObjectRef<Engine::Ui::Button> rvButton;
    Engine::ObjectRef<Engine::Ui::Button> closeButton;
    Engine::ObjectRef<LifeTimerView> lifeTimerView;

    void TryToGetLife();

protected:
    void Start() override;

private:
    void OnVideo(bool watched);

    std::shared_ptr<Orvane::Wallet::IWallet> wallet_;
    std::shared_ptr<Orvane::Utils::IProvider<BrakkaProvider>> brakka_;
    std::vector<Engine::EventSubscription> subscriptions_;
};

// A life for a rewarded video during a level, or the way home.
class OutOfLivesWindow : public Orvane::Ui::Window, public Orvane::Core::IInjectable {
public:
    void Construct(std::shared_ptr<Orvane::Utils::IProvider<BrakkaProvider>> brakka,
                   std::shared_ptr<Orvane::Wallet::IWallet> wallet,
                   std::shared_ptr<Modes::GameModesController> gameModesController);
    void InjectFrom(Engine::Di::Container& container) override;

    Engine::ObjectRef<Engine::Ui::Button> rvButton;
    Engine::ObjectRef<Engine::Ui::Button> homepageButton;
    Engine::ObjectRef<LifeTimerView> lifeTimerView;

    void TryRToGetLife();
    void GoToHomepage();

protected:
    void Start() override;

private:
    void OnVideo(bool watched);
    void ButtonsInteractable(bool on);

    std::shared_ptr<Orvane::Utils::IProvider<BrakkaProvider>> brakka_;
    std::shared_ptr<Orvane::Wallet::IWallet> wallet_;
    std::shared_ptr<Modes::GameModesController> gameModesController_;
    std::vector<Engine::EventSubscription> subscriptions_;
};

// Asks before leaving a level that costs a life.
class LoseProgressWarningWindow : public Orvane::Ui::Window,
                                  public Orvane::Core::IInjectable {
public:
    void Construct(std::shared_ptr<Orvane::Wallet::IWallet> wallet,
                   std::shared_ptr<Orvane::Ui::WindowCreator> windowCreator);
    void InjectFrom(Engine::Di::Container& container) override;

    Engine::ObjectRef<Engine::Ui::Button> continueButton;
    Engine::ObjectRef<Engine::Ui::Button> quitButton;
    std::function<void()> OnQuit;

    // Back to the level: closes an open settings window and this one.
    void Continue();
    // Spends a life ("Start Level"), closes as Continue does, then calls OnQuit.
    void Quit();

protected:
    void Start() override;

private:
    void CloseWithSettings();

    std::shared_ptr<Orvane::Wallet::IWallet> wallet_;
    std::shared_ptr<Orvane::Ui::WindowCreator> windowCreator_;
    std::vector<Engine::EventSubscription> subscriptions_;
};

// Every listed button closes the window.
class WindowsCloser : public Engine::Component {
public:
    Engine::ObjectRef<Orvane::Ui::Window> closingWindow;
    std::vector<Engine::ObjectRef<Engine::Ui::Button>> closingButtons;

protected:
    void Start() override;

private:
    std::vector<Engine::EventSubscription> subscriptions_;
};

}  // namespace Veltro::Granulo
