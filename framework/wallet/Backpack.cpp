/*
 * Stages money per currency in a small list that is searched from the front, which keeps the order
 * of first staging. Lookups go through Staged, which enters a missing currency at 0, so even a
 * query can lengthen the list. Refresh takes a copy, empties the stage and can then pay the copy
 * into the wallet.
 */
#include "framework/wallet/Backpack.h"

#include <algorithm>

namespace Orvane::Wallet {

using Currencies::Amount;
using Currencies::Money;

// The reference points into the vector, so staging another new currency may invalidate it.
Amount& Backpack::Staged(const std::string& currency) {
    auto it = std::find_if(staged_.begin(), staged_.end(), [&](const auto& e) { return e.first == currency; });
    if (it != staged_.end()) return it->second;
    return staged_.emplace_back(currency, Amount(0)).second;
}

void Backpack::Add(const Money& money) {
    Amount& staged = Staged(money.Currency);
    staged = staged + money.Amount;
    onUpdate_.Raise(Money(money.Currency, staged));
}

Amount Backpack::GetAmountOf(const std::string& currency) { return Staged(currency); }

bool Backpack::HasAmountOf(const Money& money) { return Staged(money.Currency) >= money.Amount; }

bool Backpack::TrySpend(const Money& money) {
    Amount& staged = Staged(money.Currency);
    if (staged < money.Amount) return false;
    staged = staged - money.Amount;
    onUpdate_.Raise(Money(money.Currency, staged));
    return true;
}

std::vector<Money> Backpack::GetContent() const {
    std::vector<Money> out;
    out.reserve(staged_.size());
    for (const auto& [currency, amount] : staged_) out.emplace_back(currency, amount);
    return out;
}

std::vector<Money> Backpack::Refresh(bool applyContents) {
    std::vector<Money> content = GetContent();
    // Cleared before the wallet is paid, so handlers that run during the loop see an empty stage,
    // and money they add stays for the next Refresh.
    staged_.clear();
    if (applyContents) {
        for (const Money& money : content) {
            wallet_->Add(money, WalletReason);
            onUpdate_.Raise(Money(money.Currency, Amount(0)));
        }
    }
    return content;
}

}  // namespace Orvane::Wallet
