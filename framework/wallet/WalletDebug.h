#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Injection.h"
#include "framework/debug_panel/DebugComponent.h"
#include "framework/debug_panel/DebugWidgets.h"
#include "framework/saves/SaveContext.h"
#include "framework/utils/ObjectFactory.h"
#include "framework/wallet/IWallet.h"
#include "platform/core/Event.h"
#include "platform/signals/SignalBus.h"

namespace Engine {
class IPreferences;
class SpriteRegistry;
namespace Ui {
class RectTransform;
class Text;
}  // namespace Ui
}  // namespace Engine

namespace Orvane::DebugPanel {
class DebugComponentCatalog;
}

namespace Orvane::Wallet {

// "{currency} : {balance}" of one currency, following its transactions.
class DebugCurrencyIndicator final : public Engine::Component, public Core::Injectable<DebugCurrencyIndicator> {
public:
    Engine::ObjectRef<Engine::Ui::Text> counter;

    void Construct(std::shared_ptr<Engine::SignalBus> signalBus, std::shared_ptr<IWallet> wallet);
    void Init(std::string currency);

protected:
    void Start() override;
    void OnDestroy() override { subscription_.Reset(); }

private:
    void Show(double balance);

    std::shared_ptr<Engine::SignalBus> signalBus_;
    std::shared_ptr<IWallet> wallet_;
    Engine::SignalSubscription subscription_;
    std::string currency_;
};

// One currency: its balance, an amount (kept in the preferences) and add, retrieve and
// zero buttons.
class CurrencyDebugLine final : public Engine::Component, public Core::Injectable<CurrencyDebugLine> {
public:
    static constexpr int DefaultAmount = 50000;
    Engine::ObjectRef<DebugCurrencyIndicator> currencyIndicator;
    Engine::ObjectRef<DebugPanel::DebugInputField> field;
    Engine::ObjectRef<DebugPanel::NamedButton> addButton;
    Engine::ObjectRef<DebugPanel::NamedButton> retrieveButton;
    Engine::ObjectRef<DebugPanel::NamedButton> zeroButton;

    void Construct(std::shared_ptr<IWallet> wallet, std::shared_ptr<Saves::ISaveScheduler> saveScheduler,
                   std::shared_ptr<Engine::IPreferences> preferences);
    void Init(std::string currency);
    std::string Key() const { return "DebugCurrency" + currencyName_; }
    int CurrentInputAmount() const { return currentInputAmount_; }

    void Add();
    void Retrieve();
    void SetBalanceToZero();
    // The field's text: a whole number, negatives become 0; other text keeps the amount.
    void OnEndEdit(const std::string& text);

protected:
    void Start() override;

private:
    void ShowAmount();

    std::shared_ptr<IWallet> wallet_;
    std::shared_ptr<Saves::ISaveScheduler> saveScheduler_;
    std::shared_ptr<Engine::IPreferences> preferences_;
    std::string currencyName_;
    int currentInputAmount_ = DefaultAmount;
    Engine::EventSubscription endEdit_;
};

// The wallet page: one line per currency of the game.
class WalletDebug final : public DebugPanel::DebugComponent, public Core::Injectable<WalletDebug> {
public:
    Engine::ObjectRef<Engine::Ui::RectTransform> panelRect;
    std::string linePrefab;

    void Construct(std::shared_ptr<Utils::DiFactory> factory) { factory_ = std::move(factory); }
    bool IsAnyCurrencies() const { return !currencyTypes_.empty(); }
    // The currencies listed; the game's fixed list unless set before the page starts.
    std::vector<std::string> currencyTypes;

protected:
    void Start() override;

private:
    std::shared_ptr<Utils::DiFactory> factory_;
    std::vector<std::string> currencyTypes_;
    std::vector<Engine::ObjectRef<CurrencyDebugLine>> lines_;
};

struct WalletDebugTemplates {
    static constexpr const char* Page = "DebugPanel/Main/Wallet";
    static constexpr const char* Line = "DebugPanel/CurrencyDebugLine";
};

// The wallet page on the "Wallet" tab and its line.
void RegisterWalletDebugTemplates(const Engine::SpriteRegistry* sprites);
void AddWalletDebugEntries(DebugPanel::DebugComponentCatalog& catalog);

}  // namespace Orvane::Wallet
