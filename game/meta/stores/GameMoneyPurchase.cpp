/*
 * Sells an item for wallet currency through a button with an active and an inactive face.
 * TwoImageButton turns clicks on its two buttons into two events; GameMoneyPurchase answers the
 * active one by spending and the inactive one by reporting failure and perhaps opening the coins
 * store. Completed transactions in the same currency refresh the face, so it follows the wallet
 * even when coins change elsewhere. The result of either click goes out through
 * OnPurchaseSucceded.
 */
#include "game/meta/stores/GameMoneyPurchase.h"

#include "framework/currencies/Money.h"
#include "platform/di/Container.h"
#include "framework/ui/WindowCreator.h"
#include "framework/wallet/CurrencyIndicators.h"
#include "framework/wallet/IWallet.h"
#include "framework/wallet/WalletTypes.h"
#include "game/meta/config/RemoteConfigs.h"
#include "game/meta/stores/StoreWindows.h"
#include "platform/art/SpriteRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace Veltro::Granulo {

// --- TwoImageButton

void TwoImageButton::Start() {
    // The click handlers hold an ObjectRef, so a click that arrives after this component is
    // destroyed does nothing.
    Engine::ObjectRef<TwoImageButton> self(this);
    if (auto* b = activeButton.Get())
        activeClick_ = b->onClick.Subscribe([self] {
            if (auto* t = self.Get()) t->OnClickActive();
        });
    if (auto* b = inactiveButton.Get())
        inactiveClick_ = b->onClick.Subscribe([self] {
            if (auto* t = self.Get()) t->OnClickInactive();
        });
}

void TwoImageButton::OnClickActive() {
    if (active_hasAnimations)
        if (auto* anim = active_anim.Get()) anim->SetTrigger(clickedString);
    onActiveClick.Raise();
}

void TwoImageButton::OnClickInactive() {
    if (inactive_hasAnimations)
        if (auto* anim = inactive_anim.Get()) anim->SetTrigger(clickedString);
    onInactiveClick.Raise();
}

// Shows one face and hides the other. The text goes to both labels, so the hidden face is already
// right when it is shown; an empty string keeps the present text.
void TwoImageButton::SetState(bool state, const std::string& display) {
    if (auto* b = activeButton.Get()) b->gameObject().SetActive(state);
    if (auto* b = inactiveButton.Get()) b->gameObject().SetActive(!state);
    if (!display.empty()) {
        if (auto* t = activeButtonDisplay.Get()) t->SetText(display);
        if (auto* t = inactiveButtonDisplay.Get()) t->SetText(display);
    }
    buttonState_ = state;
}

// Applied to both faces, so the setting survives a later switch between them.
void TwoImageButton::SetInteractable(bool interactable) {
    if (auto* b = activeButton.Get()) b->SetInteractable(interactable);
    if (auto* b = inactiveButton.Get()) b->SetInteractable(interactable);
}

// --- GameMoneyPurchase

void GameMoneyPurchase::Construct(std::shared_ptr<Orvane::Wallet::IWallet> wallet,
                                  std::shared_ptr<Engine::SignalBus> signalBus,
                                  std::shared_ptr<Orvane::Ui::WindowCreator> windowCreator,
                                  Engine::Di::Optional<Engine::SpriteRegistry> sprites) {
    wallet_ = std::move(wallet);
    signalBus_ = std::move(signalBus);
    windowCreator_ = std::move(windowCreator);
    sprites_ = std::move(sprites);
}

void GameMoneyPurchase::Start() {
    Engine::ObjectRef<GameMoneyPurchase> self(this);
    // The signal bus may be absent, in which case only the component's own calls refresh the
    // button. The wallet is required: it is used below without a check.
    if (signalBus_)
        transactions_ = signalBus_->Subscribe<Orvane::Wallet::TransactionCompleted>(
            [self](const Orvane::Wallet::TransactionCompleted& t) {
                if (auto* p = self.Get()) p->OnTransaction(t);
            });
    if (auto* b = button.Get()) {
        activeClick_ = b->onActiveClick.Subscribe([self] {
            if (auto* p = self.Get()) p->PurchaseItem();
        });
        inactiveClick_ = b->onInactiveClick.Subscribe([self] {
            if (auto* p = self.Get()) p->InactiveFeedback();
        });
    }
    // The price must be settled before Refresh, which puts it on the label and depends on it for
    // affordability.
    OverridePriceByRemoteConfig();
    SetupRewardData();
    Refresh(wallet_->CanSpend(Orvane::Currencies::Money(currency, price)));
}

void GameMoneyPurchase::OnDestroy() {
    transactions_.Reset();
    activeClick_.Reset();
    inactiveClick_.Reset();
}

void GameMoneyPurchase::OverridePriceByRemoteConfig() {
    const auto& economy = EconomyConfig::Config;
    if (!economy) return;
    // The ids are matched exactly, and any other id keeps the price set on the component. For
    // example, "threeLives" takes threeLivesPrice.
    if (id == "oneLive") price = economy->oneLivePrice;
    else if (id == "threeLives") price = economy->threeLivesPrice;
    else if (id == "fiveLives") price = economy->fiveLivesPrice;
    else if (id == "revive") price = economy->revivePrice;
}

void GameMoneyPurchase::SetupRewardData() {
    if (!rewardData) return;
    // Without a sprite registry the images are given an empty sprite, while the amounts are still
    // written.
    auto sprite = sprites_ ? sprites_->Find(rewardData->sprite) : nullptr;
    for (auto& image : coinImages)
        if (auto* i = image.Get()) i->SetSprite(sprite);
    for (auto& label : amountTexts)
        if (auto* t = label.Get()) t->SetText(std::to_string(rewardData->amount));
}

void GameMoneyPurchase::Refresh(bool affordable) {
    // The price text is never empty, so SetState rewrites the labels on each refresh.
    if (auto* b = button.Get()) b->SetState(affordable, std::to_string(price));
}

void GameMoneyPurchase::OnTransaction(const Orvane::Wallet::TransactionCompleted& transaction) {
    // Movements in other currencies say nothing about this price. Otherwise Value is taken as the
    // balance: at a price of 100, 99 shows the inactive face and 100 the active one.
    if (transaction.Currency != currency) return;
    Refresh(transaction.Value >= Orvane::Currencies::Amount(price));
}

void GameMoneyPurchase::PurchaseItem() {
    const std::string rewardName = rewardData ? rewardData->name : std::string();
    // TrySpend has the final word, since the visible face may be older than the balance.
    const bool paid = wallet_->TrySpend(Orvane::Currencies::Money(currency, price), "Bought " + rewardName);
    // Runs before the early return, so a failed payment also brings the face back in line with the
    // wallet.
    Refresh(wallet_->CanSpend(Orvane::Currencies::Money(currency, price)));
    if (!paid) return;
    // With giveReward off the wallet gets nothing here, and handing out the item is up to the
    // listeners of OnPurchaseSucceded.
    if (giveReward && rewardData) {
        // The reason text joins currency, amount and id: currency "Revive", amount 1 and id
        // "revive" give "Purchased: Revive_1_revive".
        wallet_->Add(Orvane::Currencies::Money(rewardData->currency, rewardData->amount),
                     "Purchased: " + rewardData->currency + "_" + std::to_string(rewardData->amount) + "_" + id);
    }
    // Raised last, so listeners see the wallet with the price taken and any reward added.
    OnPurchaseSucceded.Raise(true);
}

void GameMoneyPurchase::InactiveFeedback() {
    // A listener may destroy this component, for instance by closing its window, so what is needed
    // after the event is copied to locals first.
    auto creator = windowCreator_;
    const bool coins = currency == "Coin";
    OnPurchaseSucceded.Raise(false);
    // Only a price in "Coin" leads to the coins store; for other currencies the failure event is
    // the whole response.
    if (coins && creator) creator->CreateWindow<CoinsStoreWindow>();
}

void GameMoneyPurchase::InjectFrom(Engine::Di::Container& container) { container.Inject(*this); }

}  // namespace Veltro::Granulo
