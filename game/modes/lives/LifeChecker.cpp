/*
 * Decides from the wallet's life balance whether a level may start, and takes the life for it.
 */
#include "game/modes/lives/LifeChecker.h"

#include <cmath>

#include "framework/currencies/Money.h"

namespace Veltro::Granulo {

using Orvane::Currencies::Currencies;

bool LifeChecker::CanUseLife() const {
    const double lives = wallet_->GetAmountOf(Currencies::Life).value;
    if (std::isinf(lives) && lives > 0) return false;
    return Orvane::Currencies::ToInt(lives) > 0;
}

bool LifeChecker::TryUseLife() {
    // A refusal returns before the wallet is touched, so no transaction is made.
    if (!CanUseLife()) return false;
    wallet_->TrySpend(Orvane::Currencies::Money(Currencies::Life, 1), "Start Level");
    return true;
}

}  // namespace Veltro::Granulo
