/*
 * Holds the wallet's configuration as plain structs whose Visit passes each field to a visitor by
 * name.
 */
#pragma once
#include <string>
#include <vector>

#include "framework/wallet/WalletTypes.h"

namespace Orvane::Wallet {

struct CurrencyDefaultSetting {
    std::string currency;
    int amount = 0;  // first-start balance
    template <class V>
    void Visit(V& v) {
        // These strings are the names a visitor sees; renaming one disconnects it from data stored
        // under the old name.
        v("currency", currency);
        v("amount", amount);
    }
};

struct WalletSettings {
    static constexpr const char* TypeName = "WalletSettings";

    WalletSaveBehaviour saveBehaviour = WalletSaveBehaviour::DoNotSave;
    std::vector<CurrencyDefaultSetting> currenciesDefaults;

    template <class V>
    void Visit(V& v) {
        v("saveBehaviour", saveBehaviour);
        v("currenciesDefaults", currenciesDefaults);
    }
};

}  // namespace Orvane::Wallet
