#pragma once
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "framework/wallet/Account.h"
#include "framework/wallet/IWallet.h"
#include "framework/wallet/WalletSettings.h"
#include "framework/saves/Saveable.h"
#include "platform/di/Container.h"

namespace Orvane::Wallet {

// One account per currency, in the order they were made, saved under "WalletSave".
// A currency that a block provider switches off is hidden: it reads 0 and its saved
// account is kept in the save untouched until the currency is switched on again.
class Wallet final : public IWallet, public Saves::SaveableComponent<WalletSave> {
public:
    static constexpr const char* Id = "WalletSave";

    using Contracts = std::tuple<IWallet, Wallet>;
    using Inject = Engine::Di::Deps<WalletSettings, IAccountFactory, Engine::Di::Optional<ISaveScheduler>,
                                    Engine::Di::All<IInitialValueProvider>, Engine::Di::All<ICurrencyBlockProvider>>;

    Wallet(std::shared_ptr<WalletSettings> settings, std::shared_ptr<IAccountFactory> accountFactory,
           std::shared_ptr<ISaveScheduler> saveScheduler,  // may be null: never saves
           std::vector<std::shared_ptr<IInitialValueProvider>> initialValueProviders,
           std::vector<std::shared_ptr<ICurrencyBlockProvider>> currencyBlockProviders);
    ~Wallet() override;

    WalletSaveBehaviour SaveLogic() const override { return saveLogic_; }
    void SetSaveLogic(WalletSaveBehaviour behaviour) override { saveLogic_ = behaviour; }

    Currencies::Amount GetAmountOf(const std::string& currency) const override;
    bool HasAmountOf(const Currencies::Money& money) const override;
    const Account* GetAccount(const std::string& currency) const override;
    void Add(const Currencies::Money& money, const std::string& info) override;
    bool CanSpend(const Currencies::Money& money) const override;
    bool TrySpend(const Currencies::Money& money, const std::string& info) override;

    // Saveable.
    std::string SaveId() const override { return Id; }
    WalletSave PrepareInitialSave() const override;
    WalletSave Serialize() const override;
    void Deserialize(const WalletSave& record) override;

    bool IsBlocked(const std::string& currency) const;

private:
    Account* Find(const std::string& currency) const;
    Account& FindOrCreate(const std::string& currency);
    void RequestSave(TransactionType type);
    // Adds each provider's value to the first save of its currency, for the currencies given.
    void ApplyInitialValues(WalletSave& save, const std::vector<std::string>& currencies) const;

    WalletSaveBehaviour saveLogic_;
    std::shared_ptr<WalletSettings> walletSettings_;
    std::shared_ptr<IAccountFactory> accountFactory_;
    std::shared_ptr<ISaveScheduler> saveScheduler_;
    std::vector<std::shared_ptr<IInitialValueProvider>> initialValueProviders_;
    std::vector<std::shared_ptr<ICurrencyBlockProvider>> currencyBlockProviders_;
    // Insertion order.
    std::vector<std::unique_ptr<Account>> accounts_;
    // Saved accounts of blocked currencies, written back unchanged.
    std::vector<AccountSave> hiddenAccounts_;
};

}  // namespace Orvane::Wallet
