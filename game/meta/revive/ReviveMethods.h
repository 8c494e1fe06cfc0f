/*
 * Declares the panels of the revive window: a base with the shared wiring, warning and video
 * handling, and one variant for each way to go on. ReviveWindow chooses a panel, listens to its
 * OnActionEndedSuccessful and activates it. A revive travels back through that event, while a
 * restart calls the window directly. InjectFrom must supply the services before the panel starts.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Injection.h"
#include "framework/utils/Provider.h"
#include "game/flow/core/GameModeType.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/engine/Component.h"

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
class LivesStoreWindow;
class ReviveWindow;

// One panel of the revive window. Starting it costs a life when lives are on.
class ReviveMethod : public Engine::Component, public Orvane::Core::IInjectable {
public:
    void Construct(std::shared_ptr<Orvane::Wallet::IWallet> wallet,
                   std::shared_ptr<Orvane::Ui::WindowCreator> windowCreator,
                   std::shared_ptr<Modes::GameModeType> gameModeType,
                   std::shared_ptr<Modes::GameModesController> gameModesController,
                   std::shared_ptr<Orvane::Utils::IProvider<BrakkaProvider>> brakka,
                   std::shared_ptr<Engine::Sdk::IBrakkaEvents> brakkaEvents);
    void InjectFrom(Engine::Di::Container& container) override;

    Engine::ObjectRef<Engine::Ui::Text> titleText;
    Engine::ObjectRef<Engine::Ui::Button> actionButton;
    Engine::ObjectRef<Engine::Ui::Button> retryButton;
    // Leads back to the owning window for restarts and the fail reason; while it is empty, Restart
    // does nothing.
    Engine::ObjectRef<ReviveWindow> reviveWindow;
    // Hidden when loseLifeWarningParent is shown; ShowWarning swaps the two and nothing swaps them
    // back.
    Engine::ObjectRef<Engine::GameObject> defaultParent;
    Engine::ObjectRef<Engine::GameObject> loseLifeWarningParent;

    // true: the revive was earned.
    Engine::Event<bool> OnActionEndedSuccessful;

    // Null when the panel has no title, so callers must check.
    Engine::Ui::Text* GetTitleText() const { return titleText.Get(); }
    bool WarningShown() const { return warningShown_; }

    // Run by a click on actionButton, if the panel's OnPanelStart wires it.
    virtual void Action() = 0;
    virtual void Retry();

protected:
    void Start() override;
    // Runs before the life is taken. An override must call this one or wire the buttons it needs
    // itself.
    virtual void OnPanelStart();
    void ShowWarning();
    void Restart();
    void OpenOutOfLives();
    bool CanSpendLife() const;
    // The bridge's video, or a refusal at once without a bridge.
    void ShowRewardedVideo(void (ReviveMethod::*onResult)(bool));
    // Keep the result, normally in subscriptions_, for as long as the click should be heard.
    Engine::EventSubscription OnClick(const Engine::ObjectRef<Engine::Ui::Button>& button, void (ReviveMethod::*action)());

    std::shared_ptr<Orvane::Wallet::IWallet> wallet_;
    std::shared_ptr<Orvane::Ui::WindowCreator> windowCreator_;
    std::shared_ptr<Modes::GameModeType> gameModeType_;
    std::shared_ptr<Modes::GameModesController> gameModesController_;
    std::shared_ptr<Orvane::Utils::IProvider<BrakkaProvider>> brakka_;
    std::shared_ptr<Engine::Sdk::IBrakkaEvents> brakkaEvents_;
    std::vector<Engine::EventSubscription> subscriptions_;
    // Tells the first press of retry from the later ones.
    bool warningShown_ = false;
};

// Pay coins for the revive.
class Coins_ReviveMethod : public ReviveMethod {
public:
    // Swapped for openStoreLook when the first retry press finds no life to spend.
    Engine::ObjectRef<Engine::GameObject> retryNormalLook;
    Engine::ObjectRef<Engine::GameObject> openStoreLook;
    Engine::ObjectRef<Engine::Ui::Text> popupText;
    // Chosen over withoutLivesText by whether a life can be spent at the first retry press.
    std::string withLivesText;
    std::string withoutLivesText;
    Engine::ObjectRef<GameMoneyPurchase> currencyPurchaseScript;

    LivesStoreWindow* LivesStore() const { return livesStore_.Get(); }

    // Empty because the purchase script has its own button and reports the payment itself.
    void Action() override {}
    void Retry() override;

protected:
    void OnPanelStart() override;

private:
    void PurchaseResult(bool result);
    void LivesBought(bool result);

    Engine::ObjectRef<LivesStoreWindow> livesStore_;
    // Listens to the store opened last, until a purchase there succeeds.
    Engine::EventSubscription livesStoreResult_;
};

// Watch a video for the revive; the life spent on opening comes back.
class RV_ReviveMethod : public ReviveMethod {
public:
    void Action() override;

private:
    void OnVideo(bool watched);
};

// Watch a video for the revive, lives off.
class NoLives_ReviveMethod : public ReviveMethod {
public:
    void Action() override;
    // Needs neither a warning nor a check, since no life is at stake.
    void Retry() override { Restart(); }

private:
    void OnVideo(bool watched);
};

// Without the publisher services: only a restart.
class NoBrakka_ReviveMethod : public ReviveMethod {
public:
    Engine::ObjectRef<Engine::Ui::Text> displayText;
    // The start of the sentence in displayText; the fail reason supplies its last word.
    std::string initialText;

    // Does not raise OnActionEndedSuccessful, so with this panel the window never counts as
    // revived.
    void Action() override { Restart(); }
    void Retry() override {}

protected:
    void OnPanelStart() override;
};

}  // namespace Veltro::Granulo
