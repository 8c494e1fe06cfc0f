/*
 * Runs a real-money purchase from button to credit. Start either hides the button or registers
 * this object with the store, and everything later arrives as store callbacks. A successful
 * initialisation connects the clicks; a click sets purchasing_ and asks the store to buy, and
 * EndPurchase clears the flag and closes the loading window once the store answers. CurrencyIAP
 * adds the price display, the credit to the wallet and the test against paying a transaction
 * twice. Construct must run before Start, since the members it fills are used unchecked.
 */
#include "game/meta/coinpacks/InAppPurchase.h"

#include "framework/currencies/Money.h"
#include "framework/ui/WindowCreator.h"
#include "framework/wallet/IWallet.h"
#include "game/meta/coinpacks/PurchaseWindows.h"
#include "game/meta/config/RemoteConfigs.h"
#include "platform/core/Log.h"
#include "platform/di/Container.h"
#include "platform/ui/Text.h"

namespace Veltro::Granulo {

void InAppPurchase::Construct(std::shared_ptr<IPurchaseWindows> windowCreator,
                              std::shared_ptr<Engine::Sdk::IInAppPurchase> store,
                              std::shared_ptr<Engine::Sdk::ZelvoSettings> zelvoSettings) {
    windowCreator_ = std::move(windowCreator);
    store_ = std::move(store);
    zelvoSettings_ = std::move(zelvoSettings);
}

void InAppPurchase::Start() {
    // Config is null until the remote items are loaded, and null counts as off. The test is made
    // once, so the items must be loaded before Start.
    const bool useBrakka = BrakkaConfig::Config && BrakkaConfig::Config->useBrakka;
    if (!zelvoSettings_->AndroidIAPEnabled || !useBrakka) {
        button->SetShown(false);
        return;
    }
    button->SetState(false, "...");
    // Tells OnDestroy that there is a registration to undo. The store is handed a reference to
    // this object, so it has to be removed before the object goes.
    registered_ = true;
    store_->AddIapPurchaseDelegate(*this);
}

void InAppPurchase::OnDestroy() {
    if (registered_) store_->RemoveIapPurchaseDelegate(*this);
    registered_ = false;
}

void InAppPurchase::Initialize() {
    activeClick_ = button->OnActiveClick().Subscribe([this] { PurchaseBundle(); });
    inactiveClick_ = button->OnInactiveClick().Subscribe([this] { InactiveFeedback(); });
}

void InAppPurchase::OnInitializeSuccess() {
    // A repeated report must not connect the clicks a second time.
    if (initialized_) return;
    Initialize();
    initialized_ = true;
}

void InAppPurchase::OnInitializeFailure(Engine::Sdk::InitializationFailureReason) {
    Engine::Log::Error("ERROR WHILE INITIALIZING STORE");
    initialized_ = true;
    button->SetShown(false);
}

void InAppPurchase::PurchaseBundle() {
    // Set before the call because the store may answer inside it. A cancellation arriving there
    // runs EndPurchase, the flag is false on return, and no loading window opens that nothing
    // would close.
    purchasing_ = true;
    store_->BuyIAPProduct(iapBundleID, *this);
    // The store may have answered at once.
    if (!purchasing_) return;
    button->SetState(false, "Processing...");
    loadingWindow_ = windowCreator_->OpenLoading();
}

void InAppPurchase::CloseLoadingWindow() {
    // Moving the pointer out leaves the member empty, so a second call, even one made during
    // Close, does nothing.
    if (auto window = std::move(loadingWindow_)) window->Close();
}

void InAppPurchase::EndPurchase() {
    purchasing_ = false;
    CloseLoadingWindow();
}

// By the contract of SetState, an empty price text makes the button active but leaves the labels
// as they were.
void InAppPurchase::ShowBuyable() { button->SetState(true, store_->GetLocalizedProductPrice(iapBundleID)); }

void InAppPurchase::OnPurchaseComplete(const Engine::Sdk::ProductInfo& productInfo, const Engine::Sdk::PurchaseReceipt&) {
    // Pays nothing and raises no event; CurrencyIAP replaces this method entirely rather than
    // extending it.
    if (productInfo.ProductId == iapBundleID) EndPurchase();
}

void InAppPurchase::OnPurchaseFailure(Engine::Sdk::ZelvoPurchaseFailureReason reason,
                                      const Engine::Sdk::ProductInfo* productInfo) {
    // A failure that names another product matches neither branch and is ignored.
    if (productInfo && productInfo->ProductId == iapBundleID) {
        EndPurchase();
        windowCreator_->OpenFailed(reason == Engine::Sdk::ZelvoPurchaseFailureReason::UserCancelled ? CancelledText
                                                                                                    : FailedText);
        ShowBuyable();
        // Raised last, so a listener finds IsPurchasing false and the button buyable again.
        OnPurchaseFailed.Invoke();
    } else if (!productInfo && purchasing_) {
        // The store could not tell the product: the running purchase is over, without a
        // failure window that could name the wrong pack.
        EndPurchase();
        ShowBuyable();
    }
}

void CurrencyIAP::Construct(std::shared_ptr<IPurchaseWindows> windowCreator,
                            std::shared_ptr<Engine::Sdk::IInAppPurchase> store,
                            std::shared_ptr<Engine::Sdk::ZelvoSettings> zelvoSettings,
                            std::shared_ptr<Orvane::Wallet::IWallet> wallet,
                            std::shared_ptr<CompletedPurchases> completed) {
    InAppPurchase::Construct(std::move(windowCreator), std::move(store), std::move(zelvoSettings));
    wallet_ = std::move(wallet);
    // From here on completed_ is not null, which OnPurchaseComplete relies on. A record of its own
    // knows only the transactions of this pack.
    completed_ = completed ? std::move(completed) : std::make_shared<CompletedPurchases>();
}

void CurrencyIAP::InjectFrom(Engine::Di::Container& container) {
    auto zelvo = container.TryResolve<Engine::Sdk::ZelvoSettings>();
    if (!zelvo) zelvo = std::make_shared<Engine::Sdk::ZelvoSettings>(Engine::Sdk::ZelvoSettings::Load());
    Construct(std::make_shared<PurchaseWindows>(container.Resolve<Orvane::Ui::WindowCreator>()),
              container.Resolve<Engine::Sdk::IInAppPurchase>(), std::move(zelvo),
              container.Resolve<Orvane::Wallet::IWallet>(), container.TryResolve<CompletedPurchases>());
}

void CurrencyIAP::Start() {
    InAppPurchase::Start();
    // Runs even when the base Start has hidden the button.
    for (auto& label : amountTexts)
        if (auto* text = label.Get()) text->SetText(std::to_string(rewardData.amount));
}

void CurrencyIAP::OnInitializeSuccess() {
    InAppPurchase::OnInitializeSuccess();
    ShowBuyable();
}

void CurrencyIAP::OnPurchaseComplete(const Engine::Sdk::ProductInfo& productInfo,
                                     const Engine::Sdk::PurchaseReceipt& receipt) {
    // Must come before Record. With a shared record, a pack that recorded another pack's
    // transaction would make the rightful one see a repeat and credit nothing.
    if (productInfo.ProductId != iapBundleID) return;
    // A transaction is paid for once; without an id, only the purchase running here is.
    const bool fresh = receipt.TransactionId.empty() ? IsPurchasing() : completed_->Record(receipt.TransactionId);
    // Must follow the line above, because it clears the flag that IsPurchasing reads. Without an
    // id, the first report of a running purchase is fresh and a second one is not.
    EndPurchase();
    if (!fresh) {
        Engine::Log::Message("Store completion of " + iapBundleID + " reported again; nothing more is credited");
        return;
    }
    Windows().OpenComplete();
    ShowBuyable();
    // A reward of 500 "Coin" is booked with the text "Purchased: Coin_500".
    wallet_->Add(Orvane::Currencies::Money(rewardData.currency, rewardData.amount),
                 "Purchased: " + rewardData.currency + "_" + std::to_string(rewardData.amount));
    OnPurchaseSucceded.Invoke();
}

}  // namespace Veltro::Granulo
