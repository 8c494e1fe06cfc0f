#pragma once
#include <string>

#include "framework/currencies/Money.h"
#include "framework/wallet/WalletTypes.h"

namespace Orvane::Wallet {

class Account;

// The currency accounts. A currency without an account holds 0.
class IWallet {
public:
    virtual ~IWallet() = default;

    virtual WalletSaveBehaviour SaveLogic() const = 0;
    virtual void SetSaveLogic(WalletSaveBehaviour behaviour) = 0;

    // 0 without an account; never creates one.
    virtual Currencies::Amount GetAmountOf(const std::string& currency) const = 0;
    virtual bool HasAmountOf(const Currencies::Money& money) const = 0;
    // Null without an account.
    virtual const Account* GetAccount(const std::string& currency) const = 0;
    // Adds (also a negative or blocked amount) with a reason text.
    virtual void Add(const Currencies::Money& money, const std::string& info) = 0;
    virtual bool CanSpend(const Currencies::Money& money) const = 0;
    // Spends when the balance covers the amount; a refused spend changes nothing.
    virtual bool TrySpend(const Currencies::Money& money, const std::string& info) = 0;
};

}  // namespace Orvane::Wallet
