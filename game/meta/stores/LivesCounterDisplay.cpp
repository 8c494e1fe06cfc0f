/*
 * Turns the wallet's Life balance into hearts. Start subscribes to completed transactions and
 * draws once; later Life transactions call Refresh, which reads the balance anew and picks the
 * view. For five lives or fewer it sends three bools to each heart, and HeartLook maps its stored
 * bools to one colour. Construct has to run before Start, or the first draw shows zero lives.
 */
#include "game/meta/stores/LivesCounterDisplay.h"

#include "framework/currencies/Money.h"
#include "framework/wallet/IWallet.h"
#include "framework/wallet/WalletTypes.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace Veltro::Granulo {

// --- HeartLook

void HeartLook::SetBool(const std::string& parameter, bool value) {
    parameters_[parameter] = value;
    Apply();
}

bool HeartLook::GetBool(const std::string& parameter) const {
    auto it = parameters_.find(parameter);
    return it != parameters_.end() && it->second;
}

// Full wins over lost, and anything else gets the empty colour, so emptyParameter is not read
// here.
void HeartLook::Apply() {
    auto* target = image.Get();
    if (!target) return;
    if (GetBool(fullParameter)) target->SetColor(fullColor);
    else if (GetBool(loseParameter)) target->SetColor(lostColor);
    else target->SetColor(emptyColor);
}

// --- LivesCouterDisplayController

void LivesCouterDisplayController::Construct(std::shared_ptr<Orvane::Wallet::IWallet> wallet,
                                             Engine::Di::Optional<Engine::SignalBus> signalBus) {
    wallet_ = std::move(wallet);
    signalBus_ = std::move(signalBus);
}

void LivesCouterDisplayController::InjectFrom(Engine::Di::Container& container) { container.Inject(*this); }

void LivesCouterDisplayController::Start() {
    if (signalBus_ && signalBus_->IsDeclared<Orvane::Wallet::TransactionCompleted>()) {
        // The handler checks this reference before use, as the signal may come after the
        // controller is gone.
        Engine::ObjectRef<LivesCouterDisplayController> self(this);
        transactions_ = signalBus_->Subscribe<Orvane::Wallet::TransactionCompleted>(
            [self](const Orvane::Wallet::TransactionCompleted& t) {
                if (t.Currency != Orvane::Currencies::Currencies::Life) return;
                if (auto* c = self.Get()) c->Refresh();
            });
    }
    Refresh();
}

// A missing wallet or a negative balance counts as zero.
int LivesCouterDisplayController::Lives() const {
    if (!wallet_) return 0;
    return std::max(0, Orvane::Currencies::ToInt(wallet_->GetAmountOf(Orvane::Currencies::Currencies::Life)));
}

void LivesCouterDisplayController::Refresh() {
    const bool many = Lives() > 5;
    if (auto* go = sixOrMoreLives.Get()) go->SetActive(many);
    if (auto* text = sixOrMoreAmount.Get(); text && many && wallet_)
        text->SetText(wallet_->GetAmountOf(Orvane::Currencies::Currencies::Life).ToString());
    if (auto* go = fiveOrLessLives.Get()) go->SetActive(!many);
    if (!many) LivesCounterAnimations();
}

void LivesCouterDisplayController::LivesCounterAnimations() {
    const int lives = Lives();
    for (std::size_t i = 0; i < animatorsList.size(); ++i) {
        auto* heart = animatorsList[i].Get();
        if (!heart) continue;
        // With 3 lives, hearts 1 to 3 are full, 4 is lost and 5 is empty. With 0 the first is
        // lost; with 5 none is.
        const int position = static_cast<int>(i) + 1;
        // Exactly one parameter on, so a heart can go back to full after a refill.
        heart->SetBool(fullBool, position <= lives);
        heart->SetBool(loseBool, position == lives + 1);
        heart->SetBool(emptyBool, position > lives + 1);
    }
}

}  // namespace Veltro::Granulo
