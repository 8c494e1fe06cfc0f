/*
 * Models the balance and lifetime spending of a single currency, and the factory through which a
 * wallet obtains such accounts. An account starts from a saved record or from an opening amount,
 * changes through Add and Spend, and goes back to a record through ToSave. CanSpent is a separate
 * question that the caller asks before Spend.
 */
#pragma once
#include <memory>
#include <string>

#include "framework/currencies/Money.h"
#include "framework/wallet/WalletTypes.h"

namespace Engine {
class SignalBus;
}

namespace Orvane::Wallet {

// The balance of one currency; fires TransactionCompleted on every change.
class Account {
public:
    Account(std::string currency, int amount, std::shared_ptr<Engine::SignalBus> bus);
    Account(const AccountSave& save, std::shared_ptr<Engine::SignalBus> bus);

    const std::string& Currency() const { return currency_; }
    Currencies::Amount Amount() const { return amount_; }
    Currencies::Amount Spent() const { return spent_; }

    // An amount equal to the balance passes, so an account can be emptied to exactly 0.
    bool CanSpent(Currencies::Amount amount) const { return amount <= amount_; }
    // Money of another currency throws std::invalid_argument.
    void Add(const Currencies::Money& money, const std::string& info);
    // Does not check the balance (the wallet does).
    void Spend(const Currencies::Money& money, const std::string& info);
    AccountSave ToSave() const;

private:
    void CheckCurrency(const Currencies::Money& money) const;
    void Fire(TransactionType type, Currencies::Amount amount, const std::string& info);

    std::string currency_;
    Currencies::Amount amount_;
    // Raised by Spend and left alone by Add, so income never lowers it.
    Currencies::Amount spent_;
    // May be null; changes are then not announced.
    std::shared_ptr<Engine::SignalBus> bus_;
};

// Lets the wallet create accounts without knowing about the signal bus they report to.
class IAccountFactory {
public:
    virtual ~IAccountFactory() = default;
    virtual std::unique_ptr<Account> Create(const AccountSave& save) = 0;
    virtual std::unique_ptr<Account> Create(const std::string& currency, int amount) = 0;
};

class AccountFactory final : public IAccountFactory {
public:
    explicit AccountFactory(std::shared_ptr<Engine::SignalBus> bus) : bus_(std::move(bus)) {}
    std::unique_ptr<Account> Create(const AccountSave& save) override;
    std::unique_ptr<Account> Create(const std::string& currency, int amount) override;

private:
    std::shared_ptr<Engine::SignalBus> bus_;
};

}  // namespace Orvane::Wallet
