/*
 * Builds the revive window's object tree in code and registers that builder under the window's
 * path. BuildReviveWindow lays out the backdrop and card, adds the ReviveWindow component, then
 * calls BuildPanel for four method types. A call returns the method component and leaves the
 * panel's content and body label in PanelParts, so the caller can add the control that differs
 * between panels and store the method in the window. The build only creates and links objects:
 * picking a panel and showing it is left to the window.
 */
#include "game/meta/revive/ReviveWindowTemplate.h"

#include <memory>
#include <type_traits>

#include "framework/ui/ScaleWindowFader.h"
#include "game/flow/windows/LevelButtons.h"
#include "game/meta/revive/ReviveMethods.h"
#include "game/meta/revive/ReviveWindow.h"
#include "game/meta/stores/GameMoneyPurchase.h"
#include "game/meta/stores/StoreTemplates.h"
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

// Shared by the card and by the default and warning areas of a panel, so offsets inside those
// areas are measured on the same rectangle as the card itself.
constexpr Vector2 CardSize{1000, 1480};

// What the caller needs from BuildPanel besides the method: plain pointers into the new panel,
// owned by the object tree. The next BuildPanel call overwrites them, so a panel's own controls
// must be attached before the following panel is built.
struct PanelParts {
    Engine::Transform* content = nullptr;
    Text* body = nullptr;
};

// The differences between panels that are mere data. The tint is a number that goes through Hex,
// and the body may be an empty string, as the restart-only panel has it.
struct PanelLook {
    const char* name;
    const char* icon;
    unsigned tint;
    const char* body;
};

// The parts every panel shares; the default content gets the panel's own action control.
template <class TMethod>
TMethod& BuildPanel(Engine::Transform* card, const Engine::SpriteRegistry* sprites, ReviveWindow& window,
                    const PanelLook& look, PanelParts& parts) {
    // The panel is made per method type because AddComponent needs the concrete class; the shared
    // links are then set through the returned reference.
    RectTransform& panel = CreateRect(look.name, card);
    panel.Stretch();
    auto& method = panel.gameObject().AddComponent<TMethod>();
    method.reviveWindow = &window;
    method.titleText = &AddText(Place("Title", &panel, {0.5f, 1}, {0, -130}, {880, 140}), "", 96, Hex(Ink), true);

    // Default and warning content are siblings with the same place and size, so they would overlap
    // if both were active. The method gets both parents and can swap them; the warning starts
    // inactive.
    RectTransform& content = Place("Default", &panel, {0.5f, 0.5f}, {0, 0}, CardSize);
    IconBadge(&content, sprites, look.icon, {0, -420}, 280, Hex(look.tint));
    parts.body = &AddText(Place("Body", &content, {0.5f, 0.5f}, {0, 80}, {820, 170}), look.body, 52, Hex(Muted), false);
    method.defaultParent = &content.gameObject();
    parts.content = &content;

    RectTransform& warning = Place("Warning", &panel, {0.5f, 0.5f}, {0, 0}, CardSize);
    IconBadge(&warning, sprites, "heart", {0, -420}, 280, Hex(Red));
    AddText(Place("WarningTitle", &warning, {0.5f, 0.5f}, {0, 100}, {880, 120}), "Are you sure?", 72, Hex(Ink), true);
    Text& popup = AddText(Place("PopupText", &warning, {0.5f, 0.5f}, {0, -30}, {820, 160}), "You will lose a life.", 52, Hex(Muted),
            false);
    warning.gameObject().SetActive(false);
    method.loseLifeWarningParent = &warning.gameObject();

    // The retry button hangs on the panel itself, outside the default and warning areas, so
    // switching between those two leaves it in place.
    RectTransform& retry = Place("RetryButton", &panel, {0.5f, 0.5f}, {0, -520}, {560, 140});
    AddImage(retry, sprites, "rounded_rect_large", Hex(0xEEF0F7), true).SetPixelsPerUnitMultiplier(0.7f);
    method.retryButton = &retry.gameObject().AddComponent<Button>();
    RectTransform& normal = Place("Normal", &retry, {0.5f, 0.5f}, {0, 0}, {560, 140});
    AddImage(Place("Icon", &normal, {0.5f, 0.5f}, {-140, 0}, {70, 70}), sprites, "restart", Hex(Muted));
    AddText(Place("Label", &normal, {0.5f, 0.5f}, {30, 0}, {340, 120}), "Retry", 56, Hex(Muted), true);
    // These links are set for the coins panel alone. A compile-time branch is needed: with a plain
    // if, the other method types would also have to declare retryNormalLook, openStoreLook and
    // popupText. Both looks sit on the same button, and the normal one is the one shown at first.
    if constexpr (std::is_same_v<TMethod, Coins_ReviveMethod>) {
        method.retryNormalLook = &normal.gameObject();
        RectTransform& store = Place("OpenStore", &retry, {0.5f, 0.5f}, {0, 0}, {560, 140});
        AddImage(Place("Icon", &store, {0.5f, 0.5f}, {-170, 0}, {70, 70}), sprites, "heart", Hex(Red));
        AddText(Place("Label", &store, {0.5f, 0.5f}, {30, 0}, {380, 120}), "Get lives", 56, Hex(Ink), true);
        store.gameObject().SetActive(false);
        method.openStoreLook = &store.gameObject();
        method.popupText = &popup;
    }
    // Switching off the panel root hides the title, both content areas and the retry button
    // together, whatever their own active flags are.
    panel.gameObject().SetActive(false);
    return method;
}

}  // namespace

Engine::GameObject& BuildReviveWindow(Engine::Transform* parent, const Engine::SpriteRegistry* sprites) {
    RectTransform& root = CreateRect("ReviveWindow", parent);
    root.Stretch();
    root.gameObject().AddComponent<Orvane::Ui::ScaleWindowFader>();
    Backdrop(&root, sprites);
    Engine::Transform* card = &Card("Card", &root, sprites, {0, 0}, CardSize, Color::white());
    // The window component has to exist before the panels, since BuildPanel stores its address in
    // their methods.
    auto& window = root.gameObject().AddComponent<ReviveWindow>();
    const char* body = "Clear the top of the field and get 10 extra moves.";

    PanelParts parts;
    auto& coins = BuildPanel<Coins_ReviveMethod>(card, sprites, window, {"Coins", "coin", Orange1, body}, parts);
    // Together with popupText, these give the coins method one wording for a player with lives and
    // one for a player without, both for the same label.
    coins.withLivesText = "Retrying costs a life.";
    coins.withoutLivesText = "No lives left. Get more to retry.";
    // The id "revive" is also the key GameMoneyPurchase uses to take revivePrice from the economy
    // configuration. With another id, a purchase component keeps the price it was built with.
    coins.currencyPurchaseScript =
        &BuildCoinPurchase(parts.content, sprites, {0, -170}, {700, 200}, "revive", 100,
                           std::make_shared<RewardData>(RewardData{"Revive", "coin", 1, "Revive"}), false);
    window.coinsMethod = &coins;

    // The parent is an argument because parts.content points to a different panel after each
    // build; it must be read after the BuildPanel call it belongs to.
    auto videoButton = [&](Engine::Transform* parentContent, const char* label) {
        return &BigButton("ActionButton", parentContent, sprites, {0, -170}, {700, 200}, label, Hex(Blue1), Hex(Blue2),
                          "ad");
    };
    auto& rv = BuildPanel<RV_ReviveMethod>(card, sprites, window, {"Video", "ad", Blue1, body}, parts);
    rv.actionButton = videoButton(parts.content, "Revive");
    window.rvMethod = &rv;

    // Looks the same as the video panel, but carries another method type and fills another window
    // field, so the two can behave differently.
    auto& noLives = BuildPanel<NoLives_ReviveMethod>(card, sprites, window, {"VideoNoLives", "ad", Blue1, body}, parts);
    noLives.actionButton = videoButton(parts.content, "Revive");
    window.noLivesMethod = &noLives;

    auto& noBrakka = BuildPanel<NoBrakka_ReviveMethod>(card, sprites, window, {"RestartOnly", "restart", Green1, ""},
                                                        parts);
    // The body was built empty; the method receives that label along with the opening words of its
    // sentence.
    noBrakka.initialText = "The level ran out of";
    noBrakka.displayText = parts.body;
    // Lower than the other panels' actions: this panel has no retry control under it.
    noBrakka.actionButton = &BigButton("ActionButton", parts.content, sprites, {0, -300}, {700, 200}, "Try again",
                                       Hex(Green1), Hex(Green2), "restart");
    // One restart control is enough here.
    noBrakka.retryButton.Get()->gameObject().SetActive(false);
    window.noBrakkaMethod = &noBrakka;

    // Giving the revive up for home: the level ends there (the life went when the panel opened).
    RectTransform& home = Place("Home", card, {1, 1}, {-70, -70}, {110, 110});
    // The home button is a child of the card, not of a panel, so it stays visible whichever panel
    // is active.
    AddImage(home, sprites, "circle", Hex(0xEEF0F7));
    AddImage(Place("Icon", &home, {0.5f, 0.5f}, {0, 0}, {60, 60}), sprites, "home", Hex(Muted));
    auto& toHome = home.gameObject().AddComponent<SwitchToHomeButton>();
    toHome.button = &home.gameObject().AddComponent<Button>();
    toHome.windowToClose = &window;
    return root.gameObject();
}

// The factory keeps a copy of the sprites pointer and runs when the template is built, so a
// registry passed here must outlive the registration.
void RegisterReviveWindowTemplate(const Engine::SpriteRegistry* sprites) {
    Engine::Templates::Register(ReviveWindowPath, [sprites](Engine::Transform* parent) -> Engine::GameObject& {
        return BuildReviveWindow(parent, sprites);
    });
}

// Ties the window type to the same path constant the factory is registered under; the two must
// stay equal for the template to be found.
Orvane::Ui::WindowTemplate ReviveWindowTemplate() {
    return Orvane::Ui::WindowTemplate::Of<ReviveWindow>(ReviveWindowPath);
}

}  // namespace Veltro::Granulo
