/*
 * Builds the store and lives windows as object trees in code and makes them available by path. A
 * window builder lays out a full-size root with a card, adds the window component to the root and
 * hands it the buttons, labels and views it works with. RegisterStoreWindowTemplates ties the
 * builders to their paths, and StoreWindowTemplates ties the same paths to the window types, so
 * the two lists have to agree. The builders only create and connect objects: wallet and signals
 * reach the purchase and heart components later, through injection.
 */
#include "game/meta/stores/StoreTemplates.h"

#include "framework/ui/ScaleWindowFader.h"
#include "game/meta/coinpacks/InAppPurchase.h"
#include "game/meta/coinpacks/PurchaseWindows.h"
#include "game/meta/stores/GameMoneyPurchase.h"
#include "game/meta/stores/LivesCounterDisplay.h"
#include "game/meta/stores/StoreUi.h"
#include "game/meta/stores/StoreWindows.h"
#include "game/modes/lives/LifeTimerView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

namespace Veltro::Granulo {

using Engine::Color;
using Engine::Vector2;
using namespace Engine::Ui;
using namespace StoreUi;

namespace {

// Shared start of the window builders. The caller adds its window component to the returned root,
// which by then carries the fader.
RectTransform& WindowRoot(const char* name, Engine::Transform* parent, const Engine::SpriteRegistry* sprites) {
    RectTransform& root = CreateRect(name, parent);
    root.Stretch();
    // Before the window, which takes the fader it finds when it wakes.
    root.gameObject().AddComponent<Orvane::Ui::ScaleWindowFader>();
    Backdrop(&root, sprites);
    return root;
}

// Declared ahead because the lives store builder uses it before its definition further down.
LifeTimerView& LivesPanel(Engine::Transform* card, const Engine::SpriteRegistry* sprites, float y);

// top is how far the title sits below its anchor, and the body goes another 150 down: 400 puts the
// title at -400 and the body at -550. A null body adds no text object.
void Title(Engine::Transform* card, const char* title, const char* body, float top) {
    AddText(Place("Title", card, {0.5f, 1}, {0, -top}, {920, 130}), title, 92, Hex(Ink), true);
    if (body) AddText(Place("Body", card, {0.5f, 1}, {0, -top - 150}, {860, 170}), body, 50, Hex(Muted), false);
}

// The two looks of a store product button as the coin packs see them.
class TwoImagePurchaseButton final : public IPurchaseButton {
public:
    // Keeps a checked reference and does not own the button, so SetState and SetShown do nothing
    // once the button is gone.
    explicit TwoImagePurchaseButton(TwoImageButton& button) : button_(&button) {}
    void SetState(bool state, const std::string& display) override {
        if (auto* b = button_.Get()) b->SetState(state, display);
    }
    // Switches the object that holds both looks, so this hides the whole button, while SetState
    // picks which look is on.
    void SetShown(bool shown) override {
        if (auto* b = button_.Get()) b->gameObject().SetActive(shown);
    }
    // The events live inside the button, so a caller needs a live button here; there is no
    // fallback as in SetState.
    Engine::Event<>& OnActiveClick() override { return button_->onActiveClick; }
    Engine::Event<>& OnInactiveClick() override { return button_->onInactiveClick; }

private:
    Engine::ObjectRef<TwoImageButton> button_;
};

// One coin pack row: the coins, their amount and the price button.
void CoinPackRow(Engine::Transform* card, const Engine::SpriteRegistry* sprites, const CoinPackOffer& offer, float y) {
    RectTransform& row = Card("Pack", card, sprites, {0, y}, {900, 230}, Hex(0xF4F5FB), 0.8f);
    AddImage(Place("Coins", &row, {0, 0.5f}, {110, 0}, {130, 130}), sprites, "coin", Hex(0xFFC83D));
    // Left blank here and handed to the CurrencyIAP below through amountTexts.
    Text& amount = AddText(Place("Amount", &row, {0, 0.5f}, {300, 16}, {240, 110}), "", 80, Hex(Ink), true);
    AddText(Place("Name", &row, {0, 0.5f}, {300, -62}, {240, 60}), offer.name, 40, Hex(Muted), false);
    RectTransform& buttons = Place("Price", &row, {0.5f, 0.5f}, {210, 0}, {380, 150});
    // BigButton returns the label of each look through these pointers, and the TwoImageButton
    // needs them to change the text.
    Text* activeLabel = nullptr;
    Text* waitingLabel = nullptr;
    // The product id makes the button name distinct per pack. The temporary string lives until the
    // call returns, so its c_str() is valid for the call.
    Button& active = BigButton((std::string("Pack_") + offer.productId).c_str(), &buttons, sprites, {0, 0}, {380, 150},
                               "...", Hex(Green1), Hex(Green2), nullptr, &activeLabel, false);
    Button& waiting = BigButton("PackWaiting", &buttons, sprites, {0, 0}, {380, 150}, "...", Hex(Grey1), Hex(Grey2),
                                nullptr, &waitingLabel, false);
    auto& two = buttons.gameObject().AddComponent<TwoImageButton>();
    two.activeButton = &active;
    two.inactiveButton = &waiting;
    two.activeButtonDisplay = activeLabel;
    two.inactiveButtonDisplay = waitingLabel;
    // The row starts on the grey look with "..." as its text, until a later SetState brings
    // another one. This comes after the four references are set, so both looks and labels are
    // there to change.
    two.SetState(false, "...");
    auto& pack = row.gameObject().AddComponent<CurrencyIAP>();
    pack.iapBundleID = offer.productId;
    // The amount comes from the offer, so the row pays what CoinPackOffers lists: 300 coins for
    // the first pack.
    pack.rewardData = {"Coin", offer.coins};
    pack.amountTexts.emplace_back(&amount);
    // The pack shares ownership of the adapter only; the TwoImageButton itself stays a component
    // of the Price object.
    pack.button = std::make_shared<TwoImagePurchaseButton>(two);
}

// A small card with an icon, a title and a line of text.
RectTransform& MessageCard(RectTransform& root, const Engine::SpriteRegistry* sprites, const char* icon, Color tint,
                           const char* title, const char* body, float height) {
    RectTransform& card = Card("Card", &root, sprites, {0, 0}, {940, height}, Color::white());
    IconBadge(&card, sprites, icon, {0, -170}, 220, tint);
    AddText(Place("Title", &card, {0.5f, 1}, {0, -350}, {860, 120}), title, 84, Hex(Ink), true);
    // A null body leaves the space at -480 free, which the payment failed window fills with its
    // own error label.
    if (body) AddText(Place("Body", &card, {0.5f, 1}, {0, -480}, {820, 110}), body, 48, Hex(Muted), false);
    return card;
}

// The rewards are created on first use and shared by all later windows, which is fine as they are
// const. An amount other than 1 or 3 gives the five-life reward, so a new pack size needs its own
// branch here as well as a row in the store.
const std::shared_ptr<const RewardData>& LifePack(int amount) {
    static const std::shared_ptr<const RewardData> one = std::make_shared<RewardData>(RewardData{"OneLife", "heart", 1, "Life"});
    static const std::shared_ptr<const RewardData> three =
        std::make_shared<RewardData>(RewardData{"ThreeLives", "heart", 3, "Life"});
    static const std::shared_ptr<const RewardData> five =
        std::make_shared<RewardData>(RewardData{"FiveLives", "heart", 5, "Life"});
    return amount == 1 ? one : amount == 3 ? three : five;
}

}  // namespace

// The purchase, the button and both looks sit in one tree, and the result still has no wallet:
// injection supplies it. The caller may go on to add coin images and amount texts to the returned
// purchase, as the lives store does.
GameMoneyPurchase& BuildCoinPurchase(Engine::Transform* parent, const Engine::SpriteRegistry* sprites, Vector2 position,
                                     Vector2 size, const char* id, int price, std::shared_ptr<const RewardData> reward,
                                     bool giveReward) {
    RectTransform& rt = Place("CoinPurchase", parent, {0.5f, 0.5f}, position, size);
    // One shadow under both looks, so the hidden look leaves none behind.
    RectTransform& shadow = Place("Shadow", &rt, {0.5f, 0.5f}, {0, -18}, size + Vector2{90, 90});
    AddImage(shadow, sprites, "shadow", {0, 0, 0, 0.85f}, true).SetPixelsPerUnitMultiplier(1.8f);
    Text* activeLabel = nullptr;
    Text* inactiveLabel = nullptr;
    // Both looks have the same place and size and start with the same price text, so switching
    // between them changes the colours without moving anything.
    Button& active = BigButton("Affordable", &rt, sprites, {0, 0}, size, std::to_string(price), Hex(Green1), Hex(Green2),
                               "coin", &activeLabel, false);
    Button& inactive = BigButton("Unaffordable", &rt, sprites, {0, 0}, size, std::to_string(price), Hex(Grey1),
                                 Hex(Grey2), "coin", &inactiveLabel, false);
    auto& two = rt.gameObject().AddComponent<TwoImageButton>();
    two.activeButton = &active;
    two.inactiveButton = &inactive;
    two.activeButtonDisplay = activeLabel;
    two.inactiveButtonDisplay = inactiveLabel;
    auto& purchase = rt.gameObject().AddComponent<GameMoneyPurchase>();
    purchase.id = id;
    purchase.price = price;
    // The purchase reaches the looks through the TwoImageButton, so the references above have to
    // be complete for it to work.
    purchase.button = &two;
    purchase.rewardData = std::move(reward);
    purchase.giveReward = giveReward;
    return purchase;
}

Engine::GameObject& BuildLivesStoreWindow(Engine::Transform* parent, const Engine::SpriteRegistry* sprites) {
    RectTransform& root = WindowRoot("LivesStoreWindow", parent, sprites);
    Engine::Transform* card = &Card("Card", &root, sprites, {0, 0}, {1040, 1760}, Color::white());
    IconBadge(card, sprites, "heart", {0, -190}, 250, Hex(Red));
    Title(card, "Get lives", nullptr, 380);
    auto& window = root.gameObject().AddComponent<LivesStoreWindow>();
    window.closeButton = &CloseButton(card, sprites);
    // The window keeps the timer view. The hearts made by the same call are not passed on, as they
    // follow the balance by themselves.
    window.lifeTimerView = &LivesPanel(card, sprites, 370);

    struct Pack {
        const char* id;
        int amount;
        int price;
    };
    // Larger packs cost less per life: 30 for one, about 27 each for three and 24 each for five.
    // The amounts must be ones LifePack knows.
    const Pack packs[] = {{"oneLive", 1, 30}, {"threeLives", 3, 80}, {"fiveLives", 5, 120}};
    // Rows are 230 high and 270 apart, which leaves a gap of 40: they sit at 90, -180 and -450.
    float y = 90;
    for (const Pack& pack : packs) {
        RectTransform& row = Card("Pack", card, sprites, {0, y}, {900, 230}, Hex(0xF4F5FB), 0.8f);
        RectTransform& heart = Place("Heart", &row, {0, 0.5f}, {110, 0}, {130, 130});
        auto& heartImage = AddImage(heart, sprites, "heart", Hex(Red));
        Text& amount = AddText(Place("Amount", &row, {0, 0.5f}, {290, 0}, {200, 120}), "", 80, Hex(Ink), true);
        GameMoneyPurchase& purchase = BuildCoinPurchase(&row, sprites, {210, 0}, {380, 150}, pack.id, pack.price,
                                                        LifePack(pack.amount), true);
        // The icon and the blank amount text go to the purchase, which holds the reward they stand
        // for.
        purchase.coinImages.push_back(&heartImage);
        purchase.amountTexts.push_back(&amount);
        // Three packs in one window: each look is named after its pack.
        purchase.button->activeButton->gameObject().SetName(std::string("Buy_") + pack.id);
        purchase.button->inactiveButton->gameObject().SetName(std::string("Short_") + pack.id);
        // The window keeps the purchases in the order of the packs, smallest first.
        window.purchasesButtons.push_back(&purchase);
        y -= 270;
    }
    RectTransform& home = Place("HomeButton", card, {0.5f, 0}, {0, 100}, {420, 110});
    AddText(home, "Home", 56, Hex(Muted), true);
    home.gameObject().AddComponent<Button>();
    // This window takes the home button as a GameObject, unlike OutOfLivesWindow, which takes the
    // Button component.
    window.homeButton = &home.gameObject();
    return root.gameObject();
}

namespace {

// The count matches the limit in LivesCouterDisplayController::Refresh, which leaves the hearts
// row above five lives. Change both together, or some balances have too few or too many hearts.
constexpr int HeartCount = 5;
constexpr float HeartSize = 64.0f;
constexpr float HeartGap = 12.0f;

}  // namespace

LivesCouterDisplayController& BuildHeartsCounter(Engine::Transform* parent, const Engine::SpriteRegistry* sprites,
                                                 Vector2 position) {
    // Five hearts and the four gaps between them: 5 * 64 + 4 * 12 = 368.
    const float width = HeartCount * HeartSize + (HeartCount - 1) * HeartGap;
    RectTransform& root = Place("HeartsCounter", parent, {0.5f, 0.5f}, position, {width, HeartSize});
    auto& controller = root.gameObject().AddComponent<LivesCouterDisplayController>();

    RectTransform& row = Place("FiveOrLessLives", &root, {0.5f, 0.5f}, {0, 0}, {width, HeartSize});
    for (int i = 0; i < HeartCount; ++i) {
        // Centre of heart i, counted from the middle of the row. The first is at -184 + 32 = -152
        // and the step is 76, so the centres are -152, -76, 0, 76 and 152.
        const float x = -width * 0.5f + HeartSize * 0.5f + static_cast<float>(i) * (HeartSize + HeartGap);
        RectTransform& heart = Place("Heart", &row, {0.5f, 0.5f}, {x, 0}, {HeartSize, HeartSize});
        auto& look = heart.gameObject().AddComponent<HeartLook>();
        // Hearts start in the empty colour, and the controller's first Refresh sets the real one.
        look.image = &AddImage(heart, sprites, "heart", look.emptyColor);
        // The order matters: the controller takes index + 1 as the heart's number, so hearts must
        // be added from left to right.
        controller.animatorsList.push_back(&look);
    }
    controller.fiveOrLessLives = &row.gameObject();

    // Lies over the hearts row at the same place and size, so the two views must not be active
    // together.
    RectTransform& many = Place("SixOrMoreLives", &root, {0.5f, 0.5f}, {0, 0}, {width, HeartSize});
    AddImage(Place("Heart", &many, {0.5f, 0.5f}, {-HeartSize * 0.6f, 0}, {HeartSize, HeartSize}), sprites, "heart",
             Hex(Red));
    RectTransform& amount =
        Place("Count", &many, {0.5f, 0.5f}, {HeartSize * 0.6f, 0}, {HeartSize * 1.6f, HeartSize});
    // The "6" is a starting text; Refresh writes the real balance when this view is shown.
    controller.sixOrMoreAmount = &AddText(amount, "6", HeartSize * 0.7f, Color::white(), true);
    controller.sixOrMoreLives = &many.gameObject();
    // Hidden until a Refresh finds more than five lives, so the two views do not overlap before
    // Start.
    many.gameObject().SetActive(false);
    return controller;
}

namespace {

// The hearts and, under them, the time to the next life ("Lives are full" at the cap).
LifeTimerView& LivesPanel(Engine::Transform* card, const Engine::SpriteRegistry* sprites, float y) {
    // The counter is scaled as a whole, so the row of 368 looks about 478 wide here while its own
    // layout numbers stay unchanged.
    BuildHeartsCounter(card, sprites, {0, y}).transform().SetLocalScale({1.3f, 1.3f, 1});
    RectTransform& timer = Place("LifeTimer", card, {0.5f, 0.5f}, {0, y - 100}, {700, 70});
    Text& time = AddText(Place("Time", &timer, {0.5f, 0.5f}, {0, 0}, {700, 64}), "", 46, Hex(Muted), false);
    // Shares its place with the time label. The view gets both, the label for the countdown and
    // this object for the full state.
    RectTransform& full = Place("Full", &timer, {0.5f, 0.5f}, {0, 0}, {700, 70});
    AddText(full, "Lives are full", 46, Hex(Muted), false);
    auto& view = timer.gameObject().AddComponent<LifeTimerView>();
    // Both numbers are padded to two digits, so 4 and 7 read as 04:07.
    view.timeString = "Next life in <b>{0:D2}:{1:D2}</b>";
    view.timeLabel = &time;
    view.fullDisplay = &full.gameObject();
    return view;
}

}  // namespace

// Built once on first use and kept for the life of the program, so callers may hold the reference.
// The product id also becomes part of the button's name in CoinPackRow.
const std::vector<CoinPackOffer>& CoinPackOffers() {
    static const std::vector<CoinPackOffer> offers{{"granulo.coins.small", "Handful", 300},
                                                   {"granulo.coins.medium", "Sack", 1800},
                                                   {"granulo.coins.large", "Chest", 4000}};
    return offers;
}

Engine::GameObject& BuildCoinsStoreWindow(Engine::Transform* parent, const Engine::SpriteRegistry* sprites) {
    RectTransform& root = WindowRoot("CoinsStoreWindow", parent, sprites);
    Engine::Transform* card = &Card("Card", &root, sprites, {0, 0}, {1040, 1500}, Color::white());
    IconBadge(card, sprites, "coin", {0, -190}, 250, Hex(Orange1));
    Title(card, "Coin shop", "Top up your coins.", 380);
    // The real-money packs, each bought through the store.
    float y = -40;
    for (const CoinPackOffer& offer : CoinPackOffers()) {
        CoinPackRow(card, sprites, offer, y);
        y -= 270;
    }
    auto& window = root.gameObject().AddComponent<CoinsStoreWindow>();
    // Closing goes through this separate component, which links the button to the window; the
    // lives store hands its close button to the window itself.
    auto& closer = root.gameObject().AddComponent<WindowsCloser>();
    closer.closingWindow = &window;
    closer.closingButtons.push_back(&CloseButton(card, sprites));
    return root.gameObject();
}

// There is no button and no WindowsCloser here, so the player gets no control to dismiss it and
// closing is left to other code.
Engine::GameObject& BuildLoadingPurchaseWindow(Engine::Transform* parent, const Engine::SpriteRegistry* sprites) {
    RectTransform& root = WindowRoot("LoadingPurchaseWindow", parent, sprites);
    MessageCard(root, sprites, "coin", Hex(Orange1), "Processing...", "Waiting for the store to confirm your purchase.",
                700);
    root.gameObject().AddComponent<LoadingPurchaseWindow>();
    return root.gameObject();
}

Engine::GameObject& BuildPurchaseCompleteWindow(Engine::Transform* parent, const Engine::SpriteRegistry* sprites) {
    RectTransform& root = WindowRoot("PurchaseCompleteWindow", parent, sprites);
    // The card is 880 high, against 700 for the loading window, to make room for the button below
    // the text.
    RectTransform& card = MessageCard(root, sprites, "check", Hex(Green1), "Thank you!", "Your coins are in your wallet.",
                                      880);
    auto& window = root.gameObject().AddComponent<PurchaseCompleteWindow>();
    auto& closer = root.gameObject().AddComponent<WindowsCloser>();
    closer.closingWindow = &window;
    closer.closingButtons.push_back(
        &BigButton("OkButton", &card, sprites, {0, -300}, {520, 160}, "Great", Hex(Green1), Hex(Green2)));
    return root.gameObject();
}

Engine::GameObject& BuildPaymentFailedWindow(Engine::Transform* parent, const Engine::SpriteRegistry* sprites) {
    RectTransform& root = WindowRoot("PaymentFailedWindow", parent, sprites);
    RectTransform& card = MessageCard(root, sprites, "close", Hex(Red), "Payment failed", nullptr, 880);
    // Takes the body's place and size from MessageCard, but is kept in a variable because its text
    // is set later. It is empty until the window writes the error.
    Text& error = AddText(Place("Error", &card, {0.5f, 1}, {0, -480}, {820, 110}), "", 48, Hex(Muted), false);
    auto& window = root.gameObject().AddComponent<PaymentFailedWindow>();
    window.SetErrorLabel(error);
    auto& closer = root.gameObject().AddComponent<WindowsCloser>();
    closer.closingWindow = &window;
    closer.closingButtons.push_back(
        &BigButton("OkButton", &card, sprites, {0, -300}, {520, 160}, "OK", Hex(Blue1), Hex(Blue2)));
    return root.gameObject();
}

Engine::GameObject& BuildOutOfLivesWindow(Engine::Transform* parent, const Engine::SpriteRegistry* sprites) {
    RectTransform& root = WindowRoot("OutOfLivesWindow", parent, sprites);
    Engine::Transform* card = &Card("Card", &root, sprites, {0, 0}, {1000, 1300}, Color::white());
    IconBadge(card, sprites, "heart", {0, -200}, 260, Hex(Red));
    Title(card, "Out of lives", "Watch a short video to get a life now.", 400);
    auto& window = root.gameObject().AddComponent<OutOfLivesWindow>();
    // The hearts sit at -60 and the timer 100 lower at -160, which leaves room for the watch
    // button at -330.
    window.lifeTimerView = &LivesPanel(card, sprites, -60);
    window.rvButton = &BigButton("WatchButton", card, sprites, {0, -330}, {680, 190}, "+1 life", Hex(Blue1), Hex(Blue2), "ad");
    RectTransform& home = Place("HomeButton", card, {0.5f, 0}, {0, 110}, {420, 110});
    AddText(home, "Home", 56, Hex(Muted), true);
    // The object has just a text and this Button, with no background image, so it reads as a quiet
    // second choice under the watch button.
    window.homepageButton = &home.gameObject().AddComponent<Button>();
    return root.gameObject();
}

// Close relative of the out of lives window, with a close button on the card in place of the home
// button.
Engine::GameObject& BuildOutOfLivesHomepageWindow(Engine::Transform* parent, const Engine::SpriteRegistry* sprites) {
    RectTransform& root = WindowRoot("OutOfLivesHomepageWindow", parent, sprites);
    Engine::Transform* card = &Card("Card", &root, sprites, {0, 0}, {1000, 1250}, Color::white());
    IconBadge(card, sprites, "heart", {0, -200}, 260, Hex(Red));
    Title(card, "No lives left", "Lives refill over time, or watch a video for one now.", 400);
    auto& window = root.gameObject().AddComponent<OutOfLivesHomepageWindow>();
    window.lifeTimerView = &LivesPanel(card, sprites, -70);
    window.rvButton = &BigButton("WatchButton", card, sprites, {0, -380}, {680, 190}, "+1 life", Hex(Blue1), Hex(Blue2), "ad");
    window.closeButton = &CloseButton(card, sprites);
    return root.gameObject();
}

// Has no close button and no lives panel: the buttons offered are to stay or to leave, with
// staying placed first.
Engine::GameObject& BuildLoseProgressWarningWindow(Engine::Transform* parent, const Engine::SpriteRegistry* sprites) {
    RectTransform& root = WindowRoot("LoseProgressWarningWindow", parent, sprites);
    Engine::Transform* card = &Card("Card", &root, sprites, {0, 0}, {1000, 1250}, Color::white());
    IconBadge(card, sprites, "heart", {0, -200}, 260, Hex(Red));
    Title(card, "Leave level?", "You will lose a life and your progress in this level.", 400);
    auto& window = root.gameObject().AddComponent<LoseProgressWarningWindow>();
    window.continueButton = &BigButton("ContinueButton", card, sprites, {0, -190}, {680, 180}, "Keep playing",
                                       Hex(Green1), Hex(Green2), "play");
    window.quitButton = &BigButton("QuitButton", card, sprites, {0, -410}, {680, 180}, "Leave", Hex(0xEB5757),
                                   Hex(0xFF8A80), "home");
    return root.gameObject();
}

// The registry pointer is copied into the stored functions and used when a window is built later,
// so the registry has to outlive the templates. Null is allowed and gives plain quads.
void RegisterStoreWindowTemplates(const Engine::SpriteRegistry* sprites) {
    using Builder = Engine::GameObject& (*)(Engine::Transform*, const Engine::SpriteRegistry*);
    // A new window needs a builder with this exact signature, an entry here and one in
    // StoreWindowTemplates.
    const std::pair<const char*, Builder> builders[] = {
        {LivesStoreWindowPath, &BuildLivesStoreWindow},
        {CoinsStoreWindowPath, &BuildCoinsStoreWindow},
        {OutOfLivesWindowPath, &BuildOutOfLivesWindow},
        {OutOfLivesHomepageWindowPath, &BuildOutOfLivesHomepageWindow},
        {LoseProgressWarningWindowPath, &BuildLoseProgressWarningWindow},
        {LoadingPurchaseWindowPath, &BuildLoadingPurchaseWindow},
        {PurchaseCompleteWindowPath, &BuildPurchaseCompleteWindow},
        {PaymentFailedWindowPath, &BuildPaymentFailedWindow},
    };
    // Nothing is built in this loop; it stores a function for each path that builds a new tree
    // under the parent it is given.
    for (const auto& [path, build] : builders)
        Engine::Templates::Register(path, [sprites, build](Engine::Transform* parent) -> Engine::GameObject& {
            return build(parent, sprites);
        });
}

// Pairs each window type with the path its builder is registered under. The type has to be the
// component that builder adds to the root: LivesStoreWindow, for example, is added by
// BuildLivesStoreWindow.
std::vector<Orvane::Ui::WindowTemplate> StoreWindowTemplates() {
    using Orvane::Ui::WindowTemplate;
    return {WindowTemplate::Of<LivesStoreWindow>(LivesStoreWindowPath),
            WindowTemplate::Of<CoinsStoreWindow>(CoinsStoreWindowPath),
            WindowTemplate::Of<OutOfLivesWindow>(OutOfLivesWindowPath),
            WindowTemplate::Of<OutOfLivesHomepageWindow>(OutOfLivesHomepageWindowPath),
            WindowTemplate::Of<LoseProgressWarningWindow>(LoseProgressWarningWindowPath),
            WindowTemplate::Of<LoadingPurchaseWindow>(LoadingPurchaseWindowPath),
            WindowTemplate::Of<PurchaseCompleteWindow>(PurchaseCompleteWindowPath),
            WindowTemplate::Of<PaymentFailedWindow>(PaymentFailedWindowPath)};
}

}  // namespace Veltro::Granulo
