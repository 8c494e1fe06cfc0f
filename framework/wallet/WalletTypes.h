#pragma once
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/currencies/Amount.h"
#include "framework/saves/SaveContext.h"
#include "framework/saves/SaveRecord.h"
#include "platform/settings/Settings.h"

namespace Orvane::Wallet {

// When the wallet asks for a save.
enum class WalletSaveBehaviour { DoNotSave = 0, SaveOnlyAfterSpent = 1, AlwaysSave = 2 };

enum class TransactionType { Received = 0, Spend = 1 };

struct Transaction {
    std::string Info;
    TransactionType Type = TransactionType::Received;
    // The added amount, negated when spent.
    Currencies::Amount Amount;
};

// Fired on the project bus after every change of a balance.
struct TransactionCompleted {
    std::string Currency;
    Currencies::Amount Value;       // balance after the change
    Currencies::Amount TotalSpent;  // the account's total spent after the change
    Wallet::Transaction Transaction;
};

struct AccountSave {
    std::string Currency;
    double Amount = 0.0;
    double Spent = 0.0;
    template <class V>
    void Visit(V& v) {
        v("Currency", Currency);
        v("Amount", Amount);
        v("Spent", Spent);
    }
};

struct WalletSave : Saves::SaveRecord<WalletSave> {
    WalletSave() = default;
    explicit WalletSave(std::vector<AccountSave> accounts) : Accounts(std::move(accounts)) {}

    std::vector<AccountSave> Accounts;
    template <class V>
    void Visit(V& v) {
        v("Accounts", Accounts);
    }
};

// Switches a currency off (remote configuration).
class ICurrencyBlockProvider {
public:
    virtual ~ICurrencyBlockProvider() = default;
    virtual std::string Currency() const = 0;
    virtual bool IsBlocked() const = 0;
};

// Raises a currency's first-start balance.
class IInitialValueProvider {
public:
    virtual ~IInitialValueProvider() = default;
    virtual std::string Currency() const = 0;
    virtual int Amount() const = 0;
};

using Saves::ISaveScheduler;

}  // namespace Orvane::Wallet

template <>
struct Engine::EnumNames<Orvane::Wallet::WalletSaveBehaviour> {
    static constexpr std::array<std::pair<Orvane::Wallet::WalletSaveBehaviour, std::string_view>, 3> values{{
        {Orvane::Wallet::WalletSaveBehaviour::DoNotSave, "DoNotSave"},
        {Orvane::Wallet::WalletSaveBehaviour::SaveOnlyAfterSpent, "SaveOnlyAfterSpent"},
        {Orvane::Wallet::WalletSaveBehaviour::AlwaysSave, "AlwaysSave"},
    }};
};
