/*
 * Builds the settings window's object tree in code and registers that builder as a template. Parts
 * are placed by an anchor on their parent plus an offset: the header and the rows hang from the
 * card's top, while the home section and the version sit on its foot. The row and switch helpers
 * are templates over the toggle type, so one layout serves all three settings. The SettingsWindow
 * component goes on the root at the end, when the close button, the home section and the
 * rectangles to shrink exist and can be handed to it.
 */
#include "game/modes/shared/SettingsWindowTemplate.h"

#include <string>

#include "framework/feedbacks/SettingsToggle.h"
#include "framework/ui/ScaleWindowFader.h"
#include "framework/utils/BuildVersion.h"
#include "game/modes/shared/SettingsWindow.h"
#include "platform/art/SpriteRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "tools/widgets/UiKit.h"

namespace Veltro::Modes {
namespace {

using Engine::Color;
using Engine::Vector2;
using namespace Engine::Ui;
using Tools::Ui::AddText;
using Tools::Ui::Hex;
using Tools::Ui::Place;

constexpr float CardWidth = 1000;
constexpr float RowHeight = 190;
// The knob is 24 less than the track's height, which leaves 12 above and 12 below it.
constexpr float SwitchWidth = 210, SwitchHeight = 116, KnobSize = 92;

// Images made here ignore raycasts, so icons and badges do not catch a press meant for the control
// under them. A part that must take presses turns raycasts on afterwards.
Image& AddImage(RectTransform& rt, const Engine::SpriteRegistry* sprites, const char* sprite, Color color,
                Image::Type type = Image::Type::Simple, float radiusScale = 1.0f) {
    return Tools::Ui::AddImage(rt, sprites, sprite, color,
                               {.type = type, .radiusScale = radiusScale, .raycast = false});
}

// A pill switch: the grey off track with its knob left, and the green on-state (the marker)
// over it with the knob right.
template <class TToggle>
RectTransform& Switch(Engine::Transform* row, const Engine::SpriteRegistry* sprites, const std::string& name) {
    // Measured from the row's right edge: -45 - 105 = -150 for the centre, so the pill ends 45
    // inside the row.
    RectTransform& track = Place((name + "Switch").c_str(), row, {1, 0.5f}, {-45 - SwitchWidth / 2, 0}, {SwitchWidth, SwitchHeight});
    // This image takes the press for the whole pill, since the images laid over it leave raycasts
    // off.
    Image& hit = AddImage(track, sprites, "rounded_rect", Hex(0x1B1F45), Image::Type::Sliced, 1.6f);
    hit.SetRaycastTarget(true);
    // (210 - 116) / 2 = 47 to either side of the centre. The knob reaches 46 further, to 93 of the
    // track's 105, so the gap at the end is 12, the same as above and below. A change to one of
    // the three sizes should keep these gaps equal.
    const float knobX = (SwitchWidth - SwitchHeight) / 2;
    AddImage(Place("Knob", &track, {0.5f, 0.5f}, {-knobX, 0}, {KnobSize, KnobSize}), sprites, "circle", Hex(0x6B72A8));

    // As large as the track, so while active it covers the grey pill and its knob. The green
    // state's knob and shadow are its children and therefore appear and vanish with it.
    RectTransform& on = Place("On", &track, {0.5f, 0.5f}, {0, 0}, {SwitchWidth, SwitchHeight});
    AddImage(on, sprites, "rounded_rect", Color::white(), Image::Type::Sliced, 1.6f);
    Tools::Ui::AddGradient(on, Hex(0x2FBF71), Hex(0x5EE69A));
    AddImage(Place("KnobShadow", &on, {0.5f, 0.5f}, {knobX, -4}, {KnobSize + 6, KnobSize + 6}), sprites, "circle",
             Hex(0x0B5A30, 0.35f));
    AddImage(Place("Knob", &on, {0.5f, 0.5f}, {knobX, 0}, {KnobSize, KnobSize}), sprites, "circle", Color::white());

    auto& toggle = track.gameObject().AddComponent<Toggle>();
    toggle.SetTargetGraphic(&hit);
    auto& settings = track.gameObject().AddComponent<TToggle>();
    settings.inverted = true;
    settings.onMarker = &on.gameObject();
    return track;
}

// Builds one setting's row, with y as the offset of its centre from the card's top, negative
// downwards. The name has three uses: the object's name, the visible label and the prefix of the
// switch's name, so "Sound" also yields "SoundSwitch". Changing the label text therefore renames
// the objects too.
template <class TToggle>
void Row(Engine::Transform* card, const Engine::SpriteRegistry* sprites, float y, const char* name, const char* icon,
         Color accent) {
    RectTransform& row = Place(name, card, {0.5f, 1}, {0, y}, {CardWidth - 120, RowHeight});
    AddImage(row, sprites, "rounded_rect", Hex(0x323A72), Image::Type::Sliced, 1.2f);
    // Offsets from the left edge are written as start plus half width: 40 + 65 puts the 130 wide
    // badge between 40 and 170, and the label's 210 + 220 starts its text at 210, 40 after the
    // badge.
    RectTransform& badge = Place("Badge", &row, {0, 0.5f}, {40 + 65, 0}, {130, 130});
    AddImage(badge, sprites, "circle", Color(accent.r, accent.g, accent.b, 0.22f));
    AddImage(Place("Icon", &badge, {0.5f, 0.5f}, {0, 0}, {84, 84}), sprites, icon, accent);
    AddText(Place("Label", &row, {0, 0.5f}, {210 + 220, 0}, {440, RowHeight}), name, 66, Color::white(), true,
            TextAnchor::MiddleLeft);
    Switch<TToggle>(&row, sprites, name);
}

}  // namespace

Engine::GameObject& BuildSettingsWindow(Engine::Transform* parent, const Engine::SpriteRegistry* sprites,
                                        const PrivacyButtonSetup& privacy) {
    RectTransform& root = CreateRect("SettingsWindow", parent);
    root.Stretch();
    // Oversized, so the backdrop still covers the screen while the window is scaled down.
    Tools::Ui::Backdrop(&root, sprites, Hex(0x05060F, 0.72f));

    const float cardHeight = 1440;
    // Created before the card so that it lies beneath it. Being 90 larger it reaches 45 past each
    // side, and the shift of 22 down turns that into 67 below and 23 above.
    RectTransform& shadow = Place("Shadow", &root, {0.5f, 0.5f}, {0, -22}, {CardWidth + 90, cardHeight + 90});
    AddImage(shadow, sprites, "shadow", {0, 0, 0, 0.9f}, Image::Type::Sliced, 1.8f);
    RectTransform& card = Place("Card", &root, {0.5f, 0.5f}, {0, 0}, {CardWidth, cardHeight});
    // The card takes raycasts so that a press between its controls stops here and does not reach
    // the backdrop.
    AddImage(card, sprites, "rounded_rect_large", Color::white(), Image::Type::Sliced).SetRaycastTarget(true);
    Tools::Ui::AddGradient(card, Hex(0x222852), Hex(0x2C3366));

    RectTransform& badge = Place("Badge", &card, {0.5f, 1}, {0, -165}, {210, 210});
    AddImage(badge, sprites, "circle", Color::white());
    Tools::Ui::AddGradient(badge, Hex(0xFF6A3D), Hex(0xFFB347));
    AddImage(Place("Gear", &badge, {0.5f, 0.5f}, {0, 0}, {130, 130}), sprites, "gear", Color::white());
    AddText(Place("Title", &card, {0.5f, 1}, {0, -345}, {900, 130}), "Settings", 100, Color::white(), true,
            TextAnchor::MiddleCenter);

    // Row centres are 210 apart: 190 of row and 20 of gap. The last row ends 985 + 95 = 1080 below
    // the top, which leaves 360 of the card's 1440 for the home section and the version.
    Row<Orvane::Feedbacks::SoundSettingsToggle>(&card, sprites, -565, "Sound", "sound_on", Hex(0x5EC8FF));
    Row<Orvane::Feedbacks::MusicSettingsToggle>(&card, sprites, -775, "Music", "music", Hex(0xC792FF));
    Row<Orvane::Feedbacks::VibroSettingsToggle>(&card, sprites, -985, "Vibration", "vibration", Hex(0xFFC94D));

    // The home section: hidden when the window is opened from the home screen.
    RectTransform& home = Place("HomeSection", &card, {0.5f, 0}, {0, 185}, {CardWidth - 120, 170});
    // The button is a child of the section, not of the card, so deactivating the section hides its
    // background, icon and label in one step.
    RectTransform& homeButton = Place("Home", &home, {0.5f, 0.5f}, {0, 0}, {560, 170});
    AddImage(homeButton, sprites, "rounded_rect", Color::white(), Image::Type::Sliced, 1.0f).SetRaycastTarget(true);
    Tools::Ui::AddGradient(homeButton, Hex(0xFF6A3D), Hex(0xFFB347));
    homeButton.gameObject().AddComponent<Button>();
    AddImage(Place("Icon", &homeButton, {0.5f, 0.5f}, {-140, 0}, {86, 86}), sprites, "home", Color::white());
    AddText(Place("Label", &homeButton, {0.5f, 0.5f}, {50, 0}, {300, 150}), "Home", 70, Color::white(), true,
            TextAnchor::MiddleCenter);

    // With half a size of 60, the offset of 95 leaves 35 to both edges of the corner. The privacy
    // button mirrors this on the left.
    RectTransform& close = Place("Close", &card, {1, 1}, {-95, -95}, {120, 120});
    AddImage(close, sprites, "circle", Hex(0xFF5A6E)).SetRaycastTarget(true);
    AddImage(Place("Icon", &close, {0.5f, 0.5f}, {0, 0}, {58, 58}), sprites, "close", Color::white());
    auto& closeButton = close.gameObject().AddComponent<Button>();

    RectTransform& privacyButton = Place("Privacy", &card, {0, 1}, {95, -95}, {120, 120});
    AddImage(privacyButton, sprites, "circle", Hex(0x4263EB)).SetRaycastTarget(true);
    AddImage(Place("Icon", &privacyButton, {0.5f, 0.5f}, {0, 0}, {62, 62}), sprites, "lock", Color::white());
    privacyButton.gameObject().AddComponent<Button>();
    // Calling an empty std::function throws, so the check is what makes the default argument
    // usable: the button is still built, just without extra setup.
    if (privacy) privacy(privacyButton.gameObject());

    // The build, small at the card's foot.
    RectTransform& version = Place("Version", &card, {0.5f, 0}, {0, 48}, {700, 44});
    Text& versionText = AddText(version, "", 32, Hex(0x8F97D0), false, TextAnchor::MiddleCenter);
    version.gameObject().AddComponent<Orvane::Utils::BuildVersionLabel>().buildVersion = &versionText;

    root.gameObject().AddComponent<Orvane::Ui::ScaleWindowFader>();
    auto& window = root.gameObject().AddComponent<SettingsWindow>();
    // SettingsWindow subscribes to this button in Awake; a window without it gets no close click.
    window.closeButton = &closeButton;
    // The home section and the gap above it.
    window.objects.push_back({SettingsWindow::SettingsObjects::Home, &home.gameObject(), 230});
    // Both lose the same height, so the shadow keeps its margin: hiding the home section takes the
    // card from 1440 to 1210 and the shadow from 1530 to 1300. The rows keep their distance from
    // the top edge, and 130 remain under the last one for the version, which follows the foot.
    window.shrinking = {&card, &shadow};
    return root.gameObject();
}

void RegisterSettingsWindowTemplate(const Engine::SpriteRegistry* sprites, PrivacyButtonSetup privacy) {
    // The builder runs later, so it owns a copy of the privacy function but only a raw pointer to
    // the registry. A registry passed here must stay alive for as long as the template can be
    // built.
    Engine::Templates::Register(SettingsWindowPath, [sprites, privacy](Engine::Transform* parent) -> Engine::GameObject& {
        return BuildSettingsWindow(parent, sprites, privacy);
    });
}

}  // namespace Veltro::Modes
