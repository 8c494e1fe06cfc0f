/*
 * Builds the privacy window and the button that leads to privacy settings entirely in code, from
 * the shared store UI helpers. The window is a full-size root with a backdrop and a card on it,
 * and its component is handed the close button it listens to. Both builders attach what they make
 * to the given parent and return a reference to it.
 */
#include "game/meta/buttons/ButtonTemplates.h"

#include "framework/ui/ScaleWindowFader.h"
#include "game/meta/buttons/PrivacyButton.h"
#include "game/meta/stores/StoreUi.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Ui.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace Veltro::Granulo {

using Engine::Vector2;
using namespace StoreUi;

Engine::GameObject& BuildPrivacyWindow(Engine::Transform* parent, const Engine::SpriteRegistry* sprites) {
    Engine::Ui::RectTransform& root = Engine::Ui::CreateRect("PrivacyWindow", parent);
    root.Stretch();
    // The fader sits on the root, which holds both the backdrop and the card.
    root.gameObject().AddComponent<Orvane::Ui::ScaleWindowFader>();
    Backdrop(&root, sprites);
    Engine::Ui::RectTransform& card = Card("Card", &root, sprites, {0, 0}, {1000, 1240}, Engine::Color::white());
    IconBadge(&card, sprites, "lock", {0, -180}, 220, Hex(Blue1));
    AddText(Place("Title", &card, {0.5f, 1}, {0, -360}, {900, 120}), "Privacy", 88, Hex(Ink), true);
    // This text and the next are statements to the player, so they must change whenever the
    // build's handling of data does.
    AddText(Place("Collected", &card, {0.5f, 1}, {0, -520}, {860, 160}),
            "This desktop version of Granulo collects nothing about you.", 50, Hex(Ink), false);
    AddText(Place("Kept", &card, {0.5f, 1}, {0, -720}, {860, 220}),
            "Your progress, settings and purchases stay in the save and preference files on this computer. "
            "Nothing leaves the machine.",
            44, Hex(Muted), false);
    auto& window = root.gameObject().AddComponent<PrivacyWindow>();
    // Must be set before the window's Start runs, because that is where it subscribes to the
    // click; an empty reference there leaves the button without effect.
    window.closeButton = &BigButton("CloseButton", &card, sprites, {0, -500}, {520, 160}, "Close", Hex(Blue1), Hex(Blue2));
    return root.gameObject();
}

GDPR_Button& BuildPrivacyButton(Engine::Transform* parent, const Engine::SpriteRegistry* sprites, Vector2 position) {
    Engine::Ui::Button& button = BigButton("PrivacyButton", parent, sprites, position, {300, 96}, "Privacy",
                                           Hex(Grey1), Hex(Grey2), "lock", nullptr, false);
    // Added to the button's own object because GDPR_Button looks for its button there with
    // GetComponent.
    return button.gameObject().AddComponent<GDPR_Button>();
}

}  // namespace Veltro::Granulo
