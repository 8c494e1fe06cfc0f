#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/currencies/Money.h"
#include "framework/wallet/IWallet.h"
#include "platform/core/Event.h"
#include "platform/di/Container.h"

namespace Orvane::Wallet {

// Money held aside before it reaches the wallet.
class IBackpack {
public:
    virtual ~IBackpack() = default;

    // The staged money of a currency after each change.
    virtual Engine::Event<const Currencies::Money&>& OnUpdate() = 0;
    virtual void Add(const Currencies::Money& money) = 0;
    // A currency not staged yet is entered at 0.
    virtual Currencies::Amount GetAmountOf(const std::string& currency) = 0;
    virtual bool HasAmountOf(const Currencies::Money& money) = 0;
    // Refused (and nothing changes) when less is staged.
    virtual bool TrySpend(const Currencies::Money& money) = 0;
    // In the order the currencies were first staged.
    virtual std::vector<Currencies::Money> GetContent() const = 0;
    // Empties the stage and returns what it held; when applying, each amount goes to
    // the wallet and its currency is announced at zero.
    virtual std::vector<Currencies::Money> Refresh(bool applyContents) = 0;
};

class Backpack final : public IBackpack {
public:
    static constexpr const char* WalletReason = "Backpack";

    using Inject = Engine::Di::Deps<IWallet>;
    explicit Backpack(std::shared_ptr<IWallet> wallet) : wallet_(std::move(wallet)) {}

    Engine::Event<const Currencies::Money&>& OnUpdate() override { return onUpdate_; }
    void Add(const Currencies::Money& money) override;
    Currencies::Amount GetAmountOf(const std::string& currency) override;
    bool HasAmountOf(const Currencies::Money& money) override;
    bool TrySpend(const Currencies::Money& money) override;
    std::vector<Currencies::Money> GetContent() const override;
    std::vector<Currencies::Money> Refresh(bool applyContents) override;

private:
    Currencies::Amount& Staged(const std::string& currency);

    std::shared_ptr<IWallet> wallet_;
    std::vector<std::pair<std::string, Currencies::Amount>> staged_;
    Engine::Event<const Currencies::Money&> onUpdate_;
};

}  // namespace Orvane::Wallet
