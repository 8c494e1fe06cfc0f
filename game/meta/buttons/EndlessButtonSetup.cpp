/*
 * Chooses which price the endless button shows. A price of 0 hides both icons; otherwise a ticket
 * in the wallet takes precedence over the coin price. Nothing is spent here, and the display
 * changes only when Refresh runs.
 */
#include "game/meta/buttons/EndlessButtonSetup.h"

#include <string>

#include "framework/currencies/Money.h"
#include "framework/wallet/IWallet.h"
#include "game/meta/config/RemoteConfigs.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace Veltro::Granulo {

namespace {

void SetShown(const Engine::ObjectRef<Engine::GameObject>& object, bool shown) {
    if (auto* go = object.Get()) go->SetActive(shown);
}

}  // namespace

void EndlessButtonSetup::Construct(std::shared_ptr<Orvane::Wallet::IWallet> wallet) { wallet_ = std::move(wallet); }

void EndlessButtonSetup::InjectFrom(Engine::Di::Container& container) { container.Inject(*this); }

// A missing config gives 0, so the button then looks the same as one priced at 0.
int EndlessButtonSetup::SurvivalPrice() { return EconomyConfig::Config ? EconomyConfig::Config->survivalPrice : 0; }

void EndlessButtonSetup::Refresh() {
    using Orvane::Currencies::Currencies;
    const int price = SurvivalPrice();
    if (price == 0) {
        SetShown(controlButton, true);
        SetShown(freeIcon, false);
        SetShown(paidIcon, false);
        return;
    }
    // Checks for one ticket without spending it. Having no wallet counts as having no ticket, so
    // the coin price is shown.
    const bool hasTicket = wallet_ && wallet_->CanSpend(Orvane::Currencies::Money(Currencies::Survival, 1));
    SetShown(freeIcon, hasTicket);
    SetShown(paidIcon, !hasTicket);
    if (hasTicket) {
        // hasTicket is true only with a wallet, so the pointer needs no second check here.
        if (auto* text = freeAmount.Get()) text->SetText(wallet_->GetAmountOf(Currencies::Survival).ToString());
    } else if (auto* text = paidAmount.Get()) {
        text->SetText(std::to_string(price));
    }
}

}  // namespace Veltro::Granulo
