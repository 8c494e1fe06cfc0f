/*
 * Routes adds and spends to one account per currency and requests a save when the save mode calls
 * for it. Live balances sit in accounts_, while Deserialize puts the records of blocked currencies
 * in hiddenAccounts_, and Serialize writes both. Balance reads and spends do not ask the block
 * providers: a hidden currency reads 0 because it has no live account. Defaults and initial values
 * fill in only the currencies that a loaded save lacks.
 */
#include "framework/wallet/Wallet.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace Orvane::Wallet {

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// The pointer leads into save.Accounts and is good only until that vector grows.
AccountSave* FirstOf(WalletSave& save, const std::string& currency) {
    auto it = std::find_if(save.Accounts.begin(), save.Accounts.end(),
                           [&](const AccountSave& a) { return a.Currency == currency; });
    return it == save.Accounts.end() ? nullptr : &*it;
}

}  // namespace

// Members are initialised in the order they are declared, so saveLogic_ must stay ahead of
// walletSettings_, whose initialiser moves settings away.
Wallet::Wallet(std::shared_ptr<WalletSettings> settings, std::shared_ptr<IAccountFactory> accountFactory,
               std::shared_ptr<ISaveScheduler> saveScheduler,
               std::vector<std::shared_ptr<IInitialValueProvider>> initialValueProviders,
               std::vector<std::shared_ptr<ICurrencyBlockProvider>> currencyBlockProviders)
    : saveLogic_(settings->saveBehaviour),
      walletSettings_(std::move(settings)),
      accountFactory_(std::move(accountFactory)),
      saveScheduler_(std::move(saveScheduler)),
      initialValueProviders_(std::move(initialValueProviders)),
      currencyBlockProviders_(std::move(currencyBlockProviders)) {}

Wallet::~Wallet() = default;

// One provider that is blocking and names this currency is enough; with no providers nothing is
// blocked.
bool Wallet::IsBlocked(const std::string& currency) const {
    return std::any_of(currencyBlockProviders_.begin(), currencyBlockProviders_.end(),
                       [&](const auto& p) { return p->IsBlocked() && p->Currency() == currency; });
}

Account* Wallet::Find(const std::string& currency) const {
    for (const auto& a : accounts_)
        if (a->Currency() == currency) return a.get();
    return nullptr;
}

Account& Wallet::FindOrCreate(const std::string& currency) {
    if (Account* a = Find(currency)) return *a;
    // A balance held aside while its currency is blocked carries on instead of being replaced.
    auto hidden = std::find_if(hiddenAccounts_.begin(), hiddenAccounts_.end(),
                               [&](const AccountSave& h) { return h.Currency == currency; });
    if (hidden != hiddenAccounts_.end()) {
        // The account is built from the record before the record is erased, since erasing
        // invalidates the iterator.
        accounts_.push_back(accountFactory_->Create(*hidden));
        hiddenAccounts_.erase(hidden);
    } else {
        accounts_.push_back(accountFactory_->Create(currency, 0));
    }
    return *accounts_.back();
}

Currencies::Amount Wallet::GetAmountOf(const std::string& currency) const {
    const Account* a = Find(currency);
    return a ? a->Amount() : Currencies::Amount(0);
}

bool Wallet::HasAmountOf(const Currencies::Money& money) const { return GetAmountOf(money.Currency) >= money.Amount; }

bool Wallet::CanSpend(const Currencies::Money& money) const { return GetAmountOf(money.Currency) >= money.Amount; }

const Account* Wallet::GetAccount(const std::string& currency) const { return Find(currency); }

void Wallet::Add(const Currencies::Money& money, const std::string& info) {
    // A block is only logged here and the money still goes in. If a hidden record holds 40, adding
    // 10 brings it back as a live account with 50.
    if (IsBlocked(money.Currency))
        Engine::Log::Error("Adding currency " + money.Currency + ": " + money.Amount.ToString() +
                           " which is blocked. " + info);
    FindOrCreate(money.Currency).Add(money, info);
    RequestSave(TransactionType::Received);
}

bool Wallet::TrySpend(const Currencies::Money& money, const std::string& info) {
    // A refused spend leaves no trace, not even an empty account.
    Account* account = Find(money.Currency);
    if (!account) {
        // Only an amount above zero is refused for lack of an account. A cost of 0 opens one, so
        // it is still reported as a transaction and can trigger a save.
        if (!(money.Amount <= Currencies::Amount(0))) return false;
        account = &FindOrCreate(money.Currency);
    }
    if (!account->CanSpent(money.Amount)) return false;
    account->Spend(money, info);
    RequestSave(TransactionType::Spend);
    return true;
}

// AlwaysSave reacts to both kinds of change, SaveOnlyAfterSpent to spending alone, and any other
// mode requests nothing.
void Wallet::RequestSave(TransactionType type) {
    const bool save = saveLogic_ == WalletSaveBehaviour::AlwaysSave ||
                      (saveLogic_ == WalletSaveBehaviour::SaveOnlyAfterSpent && type == TransactionType::Spend);
    if (save && saveScheduler_) saveScheduler_->ScheduleSave();
}

void Wallet::ApplyInitialValues(WalletSave& save, const std::vector<std::string>& currencies) const {
    for (const auto& provider : initialValueProviders_) {
        const std::string currency = provider->Currency();
        if (!Contains(currencies, currency)) continue;
        // Looked up afresh for each provider, because the push_back below may move the records.
        // Several providers of one currency add up: a default of 100 with values of 20 and 5 gives
        // 125.
        AccountSave* target = FirstOf(save, currency);
        if (!target) {
            // No default for it: the initial value alone is its balance.
            Engine::Log::Warning("Initial value for " + currency + " has no default in WalletSettings");
            save.Accounts.push_back(AccountSave{currency, 0.0, 0.0});
            target = &save.Accounts.back();
        }
        target->Amount += provider->Amount();
    }
}

WalletSave Wallet::PrepareInitialSave() const {
    WalletSave save;
    std::vector<std::string> open;
    for (const auto& d : walletSettings_->currenciesDefaults) {
        if (IsBlocked(d.currency)) continue;
        save.Accounts.push_back(AccountSave{d.currency, static_cast<double>(d.amount), 0.0});
    }
    // Gathers each unblocked provider currency once; a repeat would be harmless to the sums, as
    // ApplyInitialValues loops over providers and not over this list.
    for (const auto& p : initialValueProviders_)
        if (!IsBlocked(p->Currency()) && !Contains(open, p->Currency())) open.push_back(p->Currency());
    ApplyInitialValues(save, open);
    return save;
}

// Replaces the whole state. Say the save holds gold 30 and gems 5, gems are blocked, the defaults
// are gold 100 and wood 10, and a provider gives 20 wood: gold stays 30, gems are hidden, and wood
// starts at 30.
void Wallet::Deserialize(const WalletSave& record) {
    WalletSave save(record.Accounts);
    // Account pointers handed out earlier by GetAccount dangle from here on.
    accounts_.clear();
    hiddenAccounts_.clear();

    // Blocked currencies are set aside, not lost.
    std::vector<AccountSave> visible;
    // The name is read before push_back takes the record, as std::move by itself moves nothing.
    for (auto& a : save.Accounts) (IsBlocked(a.Currency) ? hiddenAccounts_ : visible).push_back(std::move(a));
    save.Accounts = std::move(visible);

    // Currencies with a default or an initial value that the save lacks.
    std::vector<std::string> missing;
    // A blocked currency is passed over, so its default is still due on a later load if it is
    // unblocked and the save still lacks it.
    auto consider = [&](const std::string& currency) {
        if (IsBlocked(currency) || FirstOf(save, currency) || Contains(missing, currency)) return;
        missing.push_back(currency);
    };
    for (const auto& d : walletSettings_->currenciesDefaults) consider(d.currency);
    for (const auto& p : initialValueProviders_) consider(p->Currency());

    for (const auto& d : walletSettings_->currenciesDefaults)
        if (Contains(missing, d.currency))
            save.Accounts.push_back(AccountSave{d.currency, static_cast<double>(d.amount), 0.0});
    // Limited to the missing currencies; otherwise a saved balance would be topped up again on
    // every load.
    ApplyInitialValues(save, missing);

    // Accounts are built straight from the records and not through Add, so loading requests no
    // save.
    for (const auto& a : save.Accounts) {
        auto account = accountFactory_->Create(a);
        // A later duplicate replaces the earlier one.
        auto it = std::find_if(accounts_.begin(), accounts_.end(),
                               [&](const auto& x) { return x->Currency() == a.Currency; });
        if (it != accounts_.end())
            *it = std::move(account);
        else
            accounts_.push_back(std::move(account));
    }
}

WalletSave Wallet::Serialize() const {
    WalletSave save;
    for (const auto& a : accounts_) save.Accounts.push_back(a->ToSave());
    // A currency that came back to life through FindOrCreate is written from its account only. A
    // leftover hidden duplicate would follow it in the save and, as the later record, replace the
    // live balance on the next load.
    for (const auto& hidden : hiddenAccounts_)
        if (!Find(hidden.Currency)) save.Accounts.push_back(hidden);
    return save;
}

}  // namespace Orvane::Wallet
