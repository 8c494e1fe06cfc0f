#include "game/meta/coinpacks/InAppPurchase.h"

#include "framework/currencies/Money.h"
#include "framework/wallet/IWallet.h"
#include "game/meta/coinpacks/PurchaseWindows.h"
#include "game/meta/config/RemoteConfigs.h"
#include "platform/core/Log.h"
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
    const bool useBrakka = BrakkaConfig::Config && BrakkaConfig::Config->useBrakka;
    if (!zelvoSettings_->AndroidIAPEnabled || !useBrakka) {
        button->SetShown(false);
        return;
    }
    button->SetState(false, "...");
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
    store_->BuyIAPProduct(iapBundleID, *this);
    button->SetState(false, "Processing...");
    loadingWindow_ = windowCreator_->OpenLoading();
}

void InAppPurchase::CloseLoadingWindow() {
    if (auto window = std::move(loadingWindow_)) window->Close();
}

void InAppPurchase::ShowBuyable() { button->SetState(true, store_->GetLocalizedProductPrice(iapBundleID)); }

void InAppPurchase::OnPurchaseComplete(const Engine::Sdk::ProductInfo&, const Engine::Sdk::PurchaseReceipt&) {
    CloseLoadingWindow();
}

void InAppPurchase::OnPurchaseFailure(Engine::Sdk::ZelvoPurchaseFailureReason reason,
                                      const Engine::Sdk::ProductInfo* productInfo) {
    if (productInfo && productInfo->ProductId == iapBundleID) {
        windowCreator_->OpenFailed(reason == Engine::Sdk::ZelvoPurchaseFailureReason::UserCancelled ? CancelledText
                                                                                                    : FailedText);
        ShowBuyable();
        OnPurchaseFailed.Invoke();
    }
    CloseLoadingWindow();
}

void CurrencyIAP::Construct(std::shared_ptr<IPurchaseWindows> windowCreator,
                            std::shared_ptr<Engine::Sdk::IInAppPurchase> store,
                            std::shared_ptr<Engine::Sdk::ZelvoSettings> zelvoSettings,
                            std::shared_ptr<Orvane::Wallet::IWallet> wallet) {
    InAppPurchase::Construct(std::move(windowCreator), std::move(store), std::move(zelvoSettings));
    wallet_ = std::move(wallet);
}

void CurrencyIAP::Start() {
    InAppPurchase::Start();
    for (auto& label : amountTexts)
        if (auto* text = label.Get()) text->SetText(std::to_string(rewardData.amount));
}

void CurrencyIAP::OnInitializeSuccess() {
    InAppPurchase::OnInitializeSuccess();
    ShowBuyable();
}

void CurrencyIAP::OnPurchaseComplete(const Engine::Sdk::ProductInfo& productInfo, const Engine::Sdk::PurchaseReceipt&) {
    CloseLoadingWindow();
    if (productInfo.ProductId != iapBundleID) return;
    Windows().OpenComplete();
    ShowBuyable();
    wallet_->Add(Orvane::Currencies::Money(rewardData.currency, rewardData.amount),
                 "Purchased: " + rewardData.currency + "_" + std::to_string(rewardData.amount));
    OnPurchaseSucceded.Invoke();
}

}  // namespace Veltro::Granulo
