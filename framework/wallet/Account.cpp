/*
 * Applies money changes to one currency's balance and reports them over the signal bus. Add and
 * Spend take the same path: check the currency, change the totals, then fire, so listeners receive
 * the figures as they stand after the change. The factory passes its own bus to the accounts it
 * creates.
 */
#include "framework/wallet/Account.h"

#include <stdexcept>

#include "platform/signals/SignalBus.h"

namespace Orvane::Wallet {

Account::Account(std::string currency, int amount, std::shared_ptr<Engine::SignalBus> bus)
    : currency_(std::move(currency)), amount_(amount), spent_(0), bus_(std::move(bus)) {}

Account::Account(const AccountSave& save, std::shared_ptr<Engine::SignalBus> bus)
    : currency_(save.Currency), amount_(save.Amount), spent_(save.Spent), bus_(std::move(bus)) {}

void Account::CheckCurrency(const Currencies::Money& money) const {
    if (money.Currency != currency_)
        throw std::invalid_argument("Can't operate with currency: " + money.ToString() +
                                    ". Account currency: " + currency_);
}

void Account::Add(const Currencies::Money& money, const std::string& info) {
    CheckCurrency(money);
    amount_ = amount_ + money.Amount;
    Fire(TransactionType::Received, money.Amount, info);
}

// The total spent grows as the balance falls, and the transaction carries the amount negated. With
// a balance of 50 and 10 already spent, spending 20 leaves 30 and 30 and reports -20.
void Account::Spend(const Currencies::Money& money, const std::string& info) {
    CheckCurrency(money);
    amount_ = amount_ - money.Amount;
    spent_ = spent_ + money.Amount;
    Fire(TransactionType::Spend, -money.Amount, info);
}

void Account::Fire(TransactionType type, Currencies::Amount amount, const std::string& info) {
    // Without a bus the balance still changes, only silently.
    if (bus_) bus_->Fire(TransactionCompleted{currency_, amount_, spent_, Transaction{info, type, amount}});
}

AccountSave Account::ToSave() const { return AccountSave{currency_, amount_.value, spent_.value}; }

std::unique_ptr<Account> AccountFactory::Create(const AccountSave& save) {
    return std::make_unique<Account>(save, bus_);
}

std::unique_ptr<Account> AccountFactory::Create(const std::string& currency, int amount) {
    return std::make_unique<Account>(currency, amount, bus_);
}

}  // namespace Orvane::Wallet
