#include "game/meta/stores/StoreTemplates.h"

#include "framework/ui/ScaleWindowFader.h"
#include "game/meta/stores/GameMoneyPurchase.h"
#include "game/meta/stores/StoreUi.h"
#include "game/meta/stores/StoreWindows.h"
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

RectTransform& WindowRoot(const char* name, Engine::Transform* parent, const Engine::SpriteRegistry* sprites) {
    RectTransform& root = CreateRect(name, parent);
    root.Stretch();
    // Before the window, which takes the fader it finds when it wakes.
    root.gameObject().AddComponent<Orvane::Ui::ScaleWindowFader>();
    Backdrop(&root, sprites);
    return root;
}

void Title(Engine::Transform* card, const char* title, const char* body, float top) {
    AddText(Place("Title", card, {0.5f, 1}, {0, -top}, {920, 130}), title, 92, Hex(Ink), true);
    if (body) AddText(Place("Body", card, {0.5f, 1}, {0, -top - 150}, {860, 170}), body, 50, Hex(Muted), false);
}

const std::shared_ptr<const RewardData>& LifePack(int amount) {
    static const std::shared_ptr<const RewardData> one = std::make_shared<RewardData>(RewardData{"OneLife", "heart", 1, "Life"});
    static const std::shared_ptr<const RewardData> three =
        std::make_shared<RewardData>(RewardData{"ThreeLives", "heart", 3, "Life"});
    static const std::shared_ptr<const RewardData> five =
        std::make_shared<RewardData>(RewardData{"FiveLives", "heart", 5, "Life"});
    return amount == 1 ? one : amount == 3 ? three : five;
}

}  // namespace

GameMoneyPurchase& BuildCoinPurchase(Engine::Transform* parent, const Engine::SpriteRegistry* sprites, Vector2 position,
                                     Vector2 size, const char* id, int price, std::shared_ptr<const RewardData> reward,
                                     bool giveReward) {
    RectTransform& rt = Place("CoinPurchase", parent, {0.5f, 0.5f}, position, size);
    // One shadow under both looks, so the hidden look leaves none behind.
    RectTransform& shadow = Place("Shadow", &rt, {0.5f, 0.5f}, {0, -18}, size + Vector2{90, 90});
    AddImage(shadow, sprites, "shadow", {0, 0, 0, 0.85f}, true).SetPixelsPerUnitMultiplier(1.8f);
    Text* activeLabel = nullptr;
    Text* inactiveLabel = nullptr;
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
    purchase.button = &two;
    purchase.rewardData = std::move(reward);
    purchase.giveReward = giveReward;
    return purchase;
}

Engine::GameObject& BuildLivesStoreWindow(Engine::Transform* parent, const Engine::SpriteRegistry* sprites) {
    RectTransform& root = WindowRoot("LivesStoreWindow", parent, sprites);
    Engine::Transform* card = &Card("Card", &root, sprites, {0, 0}, {1040, 1500}, Color::white());
    IconBadge(card, sprites, "heart", {0, -190}, 250, Hex(Red));
    Title(card, "Get lives", "Keep playing: buy lives with your coins.", 380);
    auto& window = root.gameObject().AddComponent<LivesStoreWindow>();
    window.closeButton = &CloseButton(card, sprites);

    struct Pack {
        const char* id;
        int amount;
        int price;
    };
    const Pack packs[] = {{"oneLive", 1, 30}, {"threeLives", 3, 80}, {"fiveLives", 5, 120}};
    float y = -40;
    for (const Pack& pack : packs) {
        RectTransform& row = Card("Pack", card, sprites, {0, y}, {900, 230}, Hex(0xF4F5FB), 0.8f);
        RectTransform& heart = Place("Heart", &row, {0, 0.5f}, {110, 0}, {130, 130});
        auto& heartImage = AddImage(heart, sprites, "heart", Hex(Red));
        Text& amount = AddText(Place("Amount", &row, {0, 0.5f}, {290, 0}, {200, 120}), "", 80, Hex(Ink), true);
        GameMoneyPurchase& purchase = BuildCoinPurchase(&row, sprites, {210, 0}, {380, 150}, pack.id, pack.price,
                                                        LifePack(pack.amount), true);
        purchase.coinImages.push_back(&heartImage);
        purchase.amountTexts.push_back(&amount);
        window.purchasesButtons.push_back(&purchase);
        y -= 270;
    }
    RectTransform& home = Place("HomeButton", card, {0.5f, 0}, {0, 110}, {420, 110});
    AddText(home, "Home", 56, Hex(Muted), true);
    home.gameObject().AddComponent<Button>();
    window.homeButton = &home.gameObject();
    return root.gameObject();
}

Engine::GameObject& BuildCoinsStoreWindow(Engine::Transform* parent, const Engine::SpriteRegistry* sprites) {
    RectTransform& root = WindowRoot("CoinsStoreWindow", parent, sprites);
    Engine::Transform* card = &Card("Card", &root, sprites, {0, 0}, {1040, 1500}, Color::white());
    IconBadge(card, sprites, "coin", {0, -190}, 250, Hex(Orange1));
    Title(card, "Coin shop", "Top up your coins.", 380);
    // The coin packs are placed here by their own template code.
    Place("Packs", card, {0.5f, 0.5f}, {0, -180}, {900, 900});
    auto& window = root.gameObject().AddComponent<CoinsStoreWindow>();
    auto& closer = root.gameObject().AddComponent<WindowsCloser>();
    closer.closingWindow = &window;
    closer.closingButtons.push_back(&CloseButton(card, sprites));
    return root.gameObject();
}

Engine::GameObject& BuildOutOfLivesWindow(Engine::Transform* parent, const Engine::SpriteRegistry* sprites) {
    RectTransform& root = WindowRoot("OutOfLivesWindow", parent, sprites);
    Engine::Transform* card = &Card("Card", &root, sprites, {0, 0}, {1000, 1150}, Color::white());
    IconBadge(card, sprites, "heart", {0, -200}, 260, Hex(Red));
    Title(card, "Out of lives", "Watch a short video to get a life now.", 400);
    auto& window = root.gameObject().AddComponent<OutOfLivesWindow>();
    window.rvButton = &BigButton("WatchButton", card, sprites, {0, -250}, {680, 190}, "+1 life", Hex(Blue1), Hex(Blue2), "ad");
    RectTransform& home = Place("HomeButton", card, {0.5f, 0}, {0, 110}, {420, 110});
    AddText(home, "Home", 56, Hex(Muted), true);
    window.homepageButton = &home.gameObject().AddComponent<Button>();
    return root.gameObject();
}

Engine::GameObject& BuildOutOfLivesHomepageWindow(Engine::Transform* parent, const Engine::SpriteRegistry* sprites) {
    RectTransform& root = WindowRoot("OutOfLivesHomepageWindow", parent, sprites);
    Engine::Transform* card = &Card("Card", &root, sprites, {0, 0}, {1000, 1100}, Color::white());
    IconBadge(card, sprites, "heart", {0, -200}, 260, Hex(Red));
    Title(card, "No lives left", "Lives refill over time, or watch a video for one now.", 400);
    auto& window = root.gameObject().AddComponent<OutOfLivesHomepageWindow>();
    window.rvButton = &BigButton("WatchButton", card, sprites, {0, -280}, {680, 190}, "+1 life", Hex(Blue1), Hex(Blue2), "ad");
    window.closeButton = &CloseButton(card, sprites);
    return root.gameObject();
}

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

void RegisterStoreWindowTemplates(const Engine::SpriteRegistry* sprites) {
    using Builder = Engine::GameObject& (*)(Engine::Transform*, const Engine::SpriteRegistry*);
    const std::pair<const char*, Builder> builders[] = {
        {LivesStoreWindowPath, &BuildLivesStoreWindow},
        {CoinsStoreWindowPath, &BuildCoinsStoreWindow},
        {OutOfLivesWindowPath, &BuildOutOfLivesWindow},
        {OutOfLivesHomepageWindowPath, &BuildOutOfLivesHomepageWindow},
        {LoseProgressWarningWindowPath, &BuildLoseProgressWarningWindow},
    };
    for (const auto& [path, build] : builders)
        Engine::Templates::Register(path, [sprites, build](Engine::Transform* parent) -> Engine::GameObject& {
            return build(parent, sprites);
        });
}

std::vector<Orvane::Ui::WindowTemplate> StoreWindowTemplates() {
    using Orvane::Ui::WindowTemplate;
    return {WindowTemplate::Of<LivesStoreWindow>(LivesStoreWindowPath),
            WindowTemplate::Of<CoinsStoreWindow>(CoinsStoreWindowPath),
            WindowTemplate::Of<OutOfLivesWindow>(OutOfLivesWindowPath),
            WindowTemplate::Of<OutOfLivesHomepageWindow>(OutOfLivesHomepageWindowPath),
            WindowTemplate::Of<LoseProgressWarningWindow>(LoseProgressWarningWindowPath)};
}

}  // namespace Veltro::Granulo
