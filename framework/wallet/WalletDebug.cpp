/*
 * Builds a debug page of wallet currencies and connects its buttons to the wallet. The template
 * builders in the lower half create and link the objects. WalletDebug::Start then instantiates a
 * line per currency and calls Init, which names the line's objects, wires its buttons and passes
 * the currency on to the balance label. Buttons change only the wallet: the label follows through
 * TransactionCompleted. Init has to run before a line's Start, because the preference key and the
 * balance lookup are both made from the currency name.
 */
#include "framework/wallet/WalletDebug.h"

#include <charconv>

#include "framework/currencies/Money.h"
#include "framework/debug_panel/DebugComponentsProvider.h"
#include "framework/debug_panel/DebugPanelKit.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

namespace Orvane::Wallet {

void DebugCurrencyIndicator::Construct(std::shared_ptr<Engine::SignalBus> signalBus, std::shared_ptr<IWallet> wallet) {
    signalBus_ = std::move(signalBus);
    wallet_ = std::move(wallet);
}

void DebugCurrencyIndicator::Init(std::string currency) { currency_ = std::move(currency); }

void DebugCurrencyIndicator::Start() {
    // The signal is not specific to a currency, so others are filtered out by name. Value is
    // already the balance after the change, which saves asking the wallet again.
    subscription_ = signalBus_->Subscribe<TransactionCompleted>([this](const TransactionCompleted& t) {
        if (t.Currency == currency_) Show(t.Value.value);
    });
    // The signal reports changes only, so the opening balance is read directly.
    Show(wallet_->GetAmountOf(currency_).value);
}

void DebugCurrencyIndicator::Show(double balance) {
    if (auto* text = counter.Get()) text->SetText(currency_ + " : " + Currencies::Amount(balance).ToString());
}

void CurrencyDebugLine::Construct(std::shared_ptr<IWallet> wallet, std::shared_ptr<Saves::ISaveScheduler> saveScheduler,
                                  std::shared_ptr<Engine::IPreferences> preferences) {
    wallet_ = std::move(wallet);
    saveScheduler_ = std::move(saveScheduler);
    preferences_ = std::move(preferences);
}

void CurrencyDebugLine::Init(std::string currency) {
    currencyName_ = std::move(currency);
    if (auto* indicator = currencyIndicator.Get()) indicator->Init(currencyName_);
    const std::string& name = currencyName_;
    // Button callbacks hold this reference instead of a raw pointer and look the line up on each
    // click, doing nothing when the lookup gives null.
    Engine::ObjectRef<CurrencyDebugLine> self(this);
    const auto bind = [&](DebugPanel::NamedButton* button, const char* verb, void (CurrencyDebugLine::*action)()) {
        if (!button) return;
        // The object name carries the currency while InitWith gets the bare verb: for "Gold" the
        // object becomes "AddGold" and the verb stays "Add".
        button->gameObject().SetName(verb + name);
        button->InitWith(verb, [self, action] {
            if (auto* line = self.Get()) (line->*action)();
        });
    };
    bind(addButton.Get(), "Add", &CurrencyDebugLine::Add);
    bind(retrieveButton.Get(), "Retrieve", &CurrencyDebugLine::Retrieve);
    bind(zeroButton.Get(), "Zero", &CurrencyDebugLine::SetBalanceToZero);
    // The step buttons are found under the names BuildLine gave them and then renamed, for example
    // from "LessAmount" to "LessGoldAmount". The names here and in BuildLine must therefore match.
    for (const char* step : {"Less", "More"})
        if (Engine::GameObject* button = gameObject().Find(std::string(step) + "Amount"))
            button->SetName(step + name + "Amount");
    gameObject().SetName(name + "Line");
}

void CurrencyDebugLine::Start() {
    currentInputAmount_ = preferences_->GetInt(Key(), DefaultAmount);
    // Writing the value straight back leaves the key present after the first start, holding
    // DefaultAmount if nothing was stored before.
    preferences_->SetInt(Key(), currentInputAmount_);
    ShowAmount();
    if (auto* f = field.Get())
        endEdit_ = f->onEndEdit.Subscribe([this](const std::string& text) { OnEndEdit(text); });
}

// The whole text must parse as an int: "250" gives 250 and "-5" gives 0, while "12a" stops at the
// letter and is rejected, as are empty text and numbers too large for int. The field is redrawn in
// either case, so rejected text is replaced by the amount still in force.
void CurrencyDebugLine::OnEndEdit(const std::string& text) {
    int number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (ec == std::errc() && end == text.data() + text.size()) {
        currentInputAmount_ = number < 0 ? 0 : number;
        preferences_->SetInt(Key(), currentInputAmount_);
    }
    ShowAmount();
}

void CurrencyDebugLine::ShowAmount() {
    if (auto* f = field.Get()) f->SetText(std::to_string(currentInputAmount_));
}

void CurrencyDebugLine::Add() {
    wallet_->Add(Currencies::Money(currencyName_, currentInputAmount_), Key());
    // The save is requested here directly, so it does not depend on the configured
    // WalletSaveBehaviour.
    saveScheduler_->ScheduleSave();
}

void CurrencyDebugLine::Retrieve() {
    // A refused spend falls back to emptying the account: if the wallet turns down 500 against a
    // balance of 300, the fallback asks for 300.
    if (!wallet_->TrySpend(Currencies::Money(currencyName_, currentInputAmount_), Key())) SetBalanceToZero();
    saveScheduler_->ScheduleSave();
}

// Zeroing is a spend of whatever the wallet reports at this moment, not a write of 0, so it goes
// through the same call as Retrieve.
void CurrencyDebugLine::SetBalanceToZero() {
    wallet_->TrySpend(Currencies::Money(currencyName_, wallet_->GetAmountOf(currencyName_)), Key());
}

void WalletDebug::Start() {
    currencyTypes_ = currencyTypes.empty() ? Currencies::CurrenciesProvider::LoadCurrencies() : currencyTypes;
    if (currencyTypes_.empty()) {
        // Nothing to list: the page goes, with its header and its line.
        Engine::Transform& self = transform();
        if (Engine::Transform* parent = self.parent()) {
            const int index = static_cast<int>(self.GetSiblingIndex());
            const int count = static_cast<int>(parent->childCount());
            // The bounds check covers a page at either end of its parent: at index 0 of 3, index
            // -1 is skipped and only child 1 is removed beside the page.
            for (int at : {index - 1, index + 1})
                if (at >= 0 && at < count) Engine::Destroy(parent->GetChild(static_cast<std::size_t>(at)).gameObject());
        }
        Engine::Destroy(gameObject());
        return;
    }
    float grown = 0;
    for (const std::string& currency : currencyTypes_) {
        auto& line = factory_->Instantiate<CurrencyDebugLine>(linePrefab, &transform());
        // The line needs its name before its own Start, which reads the preferences under a key
        // containing it.
        line.Init(currency);
        lines_.emplace_back(&line);
        if (auto* rect = dynamic_cast<Engine::Ui::RectTransform*>(&line.transform())) grown += rect->sizeDelta().y;
    }
    // The lines' heights are added to the panel's current size, so three lines of 250 make it 750
    // taller.
    if (auto* rect = panelRect.Get()) rect->SetSizeDelta(rect->sizeDelta() + Engine::Vector2{0, grown});
}

namespace {

using Engine::Ui::RectTransform;
using Engine::Ui::TextAnchor;
namespace Kit = DebugPanel::Kit;
using Kit::Palette;

// The caption starts empty and is recorded as the name placeholder; the verb arrives later, when
// CurrencyDebugLine::Init calls InitWith.
DebugPanel::NamedButton& Named(const Engine::SpriteRegistry* sprites, RectTransform& rt, Engine::Color color) {
    auto& named = rt.gameObject().AddComponent<DebugPanel::NamedButton>();
    Engine::Ui::Text* caption = nullptr;
    named.button = &Kit::Button(sprites, rt, "", color, &caption, 36);
    named.namePlaceholder = caption;
    return named;
}

// Areas are given as fractions of the row. In the half from y 0.5 to 1, the balance takes x 0 to
// 0.5, followed by the less button to 0.62, the amount to 0.84 and the more button to 0.96. The
// three action buttons share the other half and also end at 0.96. Neighbours meet at the same
// fraction, so moving one edge means moving the next area's edge too.
Engine::GameObject& BuildLine(Engine::Transform* parent, const Engine::SpriteRegistry* sprites) {
    RectTransform& row = Kit::Row("CurrencyDebugLine", parent, 250);
    auto& line = row.gameObject().AddComponent<CurrencyDebugLine>();
    RectTransform& balance = Kit::Area("Balance", &row, {0, 0.5f}, {0.5f, 1});
    auto& indicator = balance.gameObject().AddComponent<DebugCurrencyIndicator>();
    indicator.counter = &Kit::Label(balance, "", Palette::Text(), 44, TextAnchor::MiddleLeft, true);
    line.currencyIndicator = &indicator;

    RectTransform& amount = Kit::Area("Amount", &row, {0.62f, 0.5f}, {0.84f, 1});
    Kit::Panel(sprites, amount, Palette::Well());
    auto& field = amount.gameObject().AddComponent<DebugPanel::DebugInputField>();
    field.label = &Kit::Label(Kit::Fill("Text", &amount), "", Palette::Header(), 40, TextAnchor::MiddleCenter, true);
    // Step and mode have to agree with the "/10" and "x10" captions below.
    field.step = 10;
    field.multiplies = true;
    Engine::Ui::Button& less = Kit::Button(sprites, Kit::Area("LessAmount", &row, {0.5f, 0.5f}, {0.62f, 1}), "/10");
    Engine::Ui::Button& more = Kit::Button(sprites, Kit::Area("MoreAmount", &row, {0.84f, 0.5f}, {0.96f, 1}), "x10");
    field.BindSteps(&less, &more);
    line.field = &field;

    line.addButton = &Named(sprites, Kit::Area("Add", &row, {0, 0.1f}, {0.33f, 0.5f}), Palette::Good());
    line.retrieveButton = &Named(sprites, Kit::Area("Retrieve", &row, {0.33f, 0.1f}, {0.66f, 0.5f}), Palette::Button());
    line.zeroButton = &Named(sprites, Kit::Area("Zero", &row, {0.66f, 0.1f}, {0.96f, 0.5f}), Palette::Danger());
    return row.gameObject();
}

Engine::GameObject& BuildPage(Engine::Transform* parent) {
    // The row starts with a height of 0 because WalletDebug::Start grows it by the lines it adds.
    RectTransform& root = Kit::Row("Wallet", parent, 0);
    Kit::Column(root, 0);
    auto& page = root.gameObject().AddComponent<WalletDebug>();
    page.SetTabId("Wallet");
    page.panelRect = &root;
    // Only the template's name is stored; it is used when the page starts, so the line template
    // must be registered by then.
    page.linePrefab = WalletDebugTemplates::Line;
    return root.gameObject();
}

}  // namespace

// The line builder captures the sprites pointer and uses it on each later build, so the registry
// has to outlive the registered template.
void RegisterWalletDebugTemplates(const Engine::SpriteRegistry* sprites) {
    Engine::Templates::Register(WalletDebugTemplates::Page,
                                [](Engine::Transform* p) -> Engine::GameObject& { return BuildPage(p); });
    Engine::Templates::Register(WalletDebugTemplates::Line,
                                [sprites](Engine::Transform* p) -> Engine::GameObject& { return BuildLine(p, sprites); });
}

void AddWalletDebugEntries(DebugPanel::DebugComponentCatalog& catalog) {
    catalog.Add(DebugPanel::MainDebugComponentsProvider::Folder, WalletDebugTemplates::Page);
}

}  // namespace Orvane::Wallet
