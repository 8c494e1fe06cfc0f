/*
 * Builds the object trees of the home, game, level-complete and level-failed windows in code and
 * registers each builder under a path, so that a window can be created from its template later.
 * Small helpers place shadows, buttons, pills and cards. Each builder creates its objects back to
 * front, then adds the controlling components and fills their pointers to the buttons, labels and
 * panels just made. Those fields are filled after AddComponent returns, so whatever a component
 * does on waking runs before they are set. The game window also measures its canvas once and
 * derives the HUD cards and lesson points from that size.
 */
#include "game/flow/windows/WindowTemplates.h"

#include <string>

#include "framework/currencies/Money.h"
#include "framework/ui/ScaleWindowFader.h"
#include "framework/wallet/CurrencyIndicators.h"
#include "game/flow/windows/HomeWindow.h"
#include "game/flow/windows/LevelButtons.h"
#include "game/flow/windows/LevelResultWindows.h"
#include "game/flow/windows/SurveyPanel.h"
#include "game/meta/buttons/EndlessButtonSetup.h"
#include "game/modes/lives/LifeTimerView.h"
#include "game/modes/rewards/LevelReward.h"
#include "game/modes/scenes/FallingBlockScene.h"
#include "game/modes/tutorials/ControlTutor.h"
#include "game/modes/tutorials/HandTutorials.h"
#include "game/modes/tutorials/TutorialExplanationText.h"
#include "game/modes/tutorials/TutorialLook.h"
#include "game/modes/views/GoalViews.h"
#include "game/modes/views/MovesViews.h"
#include "game/modes/views/ScoreViews.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "tools/ui/ProgressBar.h"
#include "tools/ui/ProgressBarViewUpdaters.h"
#include "game/modes/shared/OpenSettingButton.h"
#include "platform/art/SpriteRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "tools/widgets/DoubleShadow.h"
#include "tools/widgets/UiKit.h"

namespace Veltro::Granulo {
namespace {

using Engine::Color;
using Engine::Vector2;
using namespace Engine::Ui;
using Orvane::Currencies::Currencies;
using Tools::Ui::Hex;
using Tools::Ui::Place;

// Wraps the toolkit call with two defaults: raycasts off, so decoration does not swallow taps, and
// sliced drawing only when a radius scale is given. With the default 0 the image is Simple with
// scale 1; with 0.8 it is Sliced with scale 0.8. A caller that needs taps turns them on with
// SetRaycastTarget(true).
Image& AddImage(RectTransform& rt, const Engine::SpriteRegistry* sprites, const char* sprite, Color color,
                float radiusScale = 0.0f) {
    const bool sliced = radiusScale > 0.0f;
    return Tools::Ui::AddImage(rt, sprites, sprite, color,
                               {.type = sliced ? Image::Type::Sliced : Image::Type::Simple,
                                .radiusScale = sliced ? radiusScale : 1.0f,
                                .raycast = false});
}

Text& AddText(RectTransform& rt, const std::string& s, float size, Color color, bool bold = true,
              TextAnchor align = TextAnchor::MiddleCenter) {
    return Tools::Ui::AddText(rt, s, size, color, bold, align);
}

void Gradient(RectTransform& rt, Color from, Color to, float angle = 90) { Tools::Ui::AddGradient(rt, from, to, angle); }

// The shadow lies 18 lower than its shape and is 90 larger in width and height, so a soft rim
// shows around it. It must be placed before that shape, since later siblings are drawn on top. A
// 780 by 270 raised button at y -200, which adds its own -10, gets an 870 by 360 shadow centred at
// y -228.
void SoftShadow(Engine::Transform* parent, const Engine::SpriteRegistry* sprites, Vector2 anchor, Vector2 position,
                Vector2 size, float alpha = 0.8f) {
    AddImage(Place("Shadow", parent, anchor, position + Vector2{0, -18}, size + Vector2{90, 90}), sprites, "shadow",
             {0, 0, 0, alpha}, 1.8f);
}

// A raised gradient button: shadow, darker lip and face; returns the face (with the Button).
RectTransform& RaisedButton(const char* name, Engine::Transform* parent, const Engine::SpriteRegistry* sprites,
                            Vector2 anchor, Vector2 position, Vector2 size, Color top, Color bottom, Color lip,
                            float radiusScale = 0.8f) {
    SoftShadow(parent, sprites, anchor, position + Vector2{0, -10}, size, 0.55f);
    AddImage(Place("Lip", parent, anchor, position + Vector2{0, -16}, size), sprites, "rounded_rect", lip, radiusScale);
    RectTransform& face = Place(name, parent, anchor, position, size);
    // The helper leaves raycasts off; the face needs them on, or the Button added below would get
    // no taps. Shadow, lip and shine stay off, so they add nothing to the tappable area.
    AddImage(face, sprites, "rounded_rect", Color::white(), radiusScale).SetRaycastTarget(true);
    Gradient(face, bottom, top);
    // A soft highlight on the upper half.
    AddImage(Place("Shine", &face, {0.5f, 1}, {0, -size.y * 0.27f}, {size.x - 40, size.y * 0.38f}), sprites,
             "rounded_rect", Color(1, 1, 1, 0.16f), radiusScale * 1.4f);
    face.gameObject().AddComponent<Button>();
    return face;
}

// The circular counterpart of RaisedButton derives its lip colour instead of taking it: each
// channel of `bottom` times 0.7, with alpha 1. The icon is 56 percent of the diameter, so a size
// of 130 gives an icon of 72.8. The lip sits 12 lower than the face and the shadow 24 lower, 6
// from here plus 18 from SoftShadow.
RectTransform& RoundButton(const char* name, Engine::Transform* parent, const Engine::SpriteRegistry* sprites,
                           Vector2 anchor, Vector2 position, float size, Color top, Color bottom, const char* icon) {
    SoftShadow(parent, sprites, anchor, position + Vector2{0, -6}, {size, size}, 0.5f);
    AddImage(Place("Lip", parent, anchor, position + Vector2{0, -12}, {size, size}), sprites, "circle",
             Color(bottom.r * 0.7f, bottom.g * 0.7f, bottom.b * 0.7f, 1));
    RectTransform& face = Place(name, parent, anchor, position, {size, size});
    AddImage(face, sprites, "circle", Color::white()).SetRaycastTarget(true);
    Gradient(face, bottom, top);
    AddImage(Place("Icon", &face, {0.5f, 0.5f}, {0, 0}, {size * 0.56f, size * 0.56f}), sprites, icon, Color::white());
    face.gameObject().AddComponent<Button>();
    return face;
}

// A counter pill: icon badge, balance text and a small "+" store button.
Orvane::Wallet::CurrencyIndicatorAnimated& CounterPill(const char* name, Engine::Transform* parent,
                                                       const Engine::SpriteRegistry* sprites, Vector2 position,
                                                       const char* currency, const char* icon, Color iconColor) {
    // Anchored to the parent's top left, so x counts from the left edge and y is negative
    // downwards. The two uses at x 250 and 690 span 50 to 450 and 490 to 890, which leaves 40
    // between them.
    RectTransform& pill = Place(name, parent, {0, 1}, position, {400, 120});
    AddImage(pill, sprites, "rounded_rect", Hex(0x0E1030, 0.62f), 1.6f);
    RectTransform& badge = Place("Badge", &pill, {0, 0.5f}, {30, 0}, {136, 136});
    AddImage(Place("Glow", &badge, {0.5f, 0.5f}, {0, 0}, {190, 190}), sprites, "glow",
             Color(iconColor.r, iconColor.g, iconColor.b, 0.35f));
    AddImage(Place("Icon", &badge, {0.5f, 0.5f}, {0, 0}, {118, 118}), sprites, icon, iconColor);
    Text& counter = AddText(Place("Counter", &pill, {0.5f, 0.5f}, {0, 0}, {170, 110}), "0", 58, Color::white());
    // The button is named after its pill, for example "LivesStore", which keeps the two store
    // buttons apart by name. The temporary string lives until the end of this full expression, so
    // the pointer is valid during the call.
    RectTransform& plus = Place((std::string(name) + "Store").c_str(), &pill, {1, 0.5f}, {-56, 0}, {86, 86});
    AddImage(plus, sprites, "circle", Color::white()).SetRaycastTarget(true);
    Gradient(plus, Hex(0x28B463), Hex(0x6BE38C));
    AddImage(Place("Plus", &plus, {0.5f, 0.5f}, {0, 0}, {52, 52}), sprites, "plus", Color::white());
    auto& store = plus.gameObject().AddComponent<Button>();

    auto& indicator = pill.gameObject().AddComponent<Orvane::Wallet::CurrencyIndicatorAnimated>();
    indicator.currency = currency;
    indicator.counter = &counter;
    indicator.storeButton = &store;
    return indicator;
}

// One tetromino of rounded grains, for the background.
void BackdropBlock(Engine::Transform* parent, const Engine::SpriteRegistry* sprites, Vector2 origin, const int (&cells)[4][2],
          float unit, Color color) {
    // Cells are column and row with rows counted downwards, hence the minus on y. The cell {1, 1}
    // of the T, with unit 70 and origin (150, -1050), lands at (220, -1120). Grains are 8 smaller
    // than the unit, so a gap shows between them.
    for (const auto& cell : cells) {
        const Vector2 at = origin + Vector2{cell[0] * unit, -cell[1] * unit};
        AddImage(Place("Grain", parent, {0, 1}, at, {unit - 8, unit - 8}), sprites, "rounded_rect", color, 3.0f);
    }
}

// Rows of sand settled at the bottom of the screen, in the warm sand palette.
void SandPile(Engine::Transform* parent, const Engine::SpriteRegistry* sprites) {
    const Color palette[] = {Hex(0xF2C14E), Hex(0xF78154), Hex(0x4D9DE0), Hex(0xE15554), Hex(0x7BC67B)};
    const float grain = 46;
    // 28 columns 46 apart have their centres from x 0 to x 1242, the width CanvasSizeOf falls back
    // to. The half grain added below cancels against the 23 taken off, so at that width the screen
    // edges cut the outer columns in half.
    const int columns = 28;
    for (int x = 0; x < columns; ++x) {
        // A dune: higher in the middle, with a little ripple.
        const float t = (x - (columns - 1) / 2.0f) / (columns / 2.0f);
        // t runs from about -0.96 to 0.96 across the columns. Column 0 gets 3 + 0 + 1 = 4 grains,
        // since 4.5 times 0.07 truncates to 0 and 0 is a multiple of 3. Column 13 gets 3 + 4 + 0 =
        // 7, and column 12 gets 8, the greatest height possible.
        const int height = 3 + static_cast<int>(4.5f * (1 - t * t)) + (x % 3 == 0 ? 1 : 0);
        for (int y = 0; y < height; ++y) {
            // Integer division makes the index change slowly, so neighbours share a colour in
            // patches, and the pattern is the same at each build. For x 5, y 4 it is 2 + 47 / 9 =
            // 7, which wraps to palette entry 2. The modulus must match the palette length.
            const Color c = palette[(y / 2 + (x * 7 + y * 3) / 9) % 5];
            // One of four brightness steps from 0.78 to 1, so grains of one colour still differ; x
            // 1, y 0 gives 13 % 4 = 1 and a shade of about 0.85.
            const float shade = 0.78f + 0.22f * ((x * 13 + y * 5) % 4) / 3.0f;
            AddImage(Place("Sand", parent, {0, 0}, {grain / 2 + x * grain - 23, 60 + grain / 2 + y * grain},
                           {grain - 4, grain - 4}),
                     sprites, "rounded_rect", Color(c.r * shade, c.g * shade, c.b * shade, 0.9f), 4.0f);
        }
    }
}

void Backdrop(Engine::Transform* root, const Engine::SpriteRegistry* sprites, float alpha) {
    // Oversized, so it still covers the screen while the window scales.
    Tools::Ui::Backdrop(root, sprites, Hex(0x05060F, alpha));
}

RectTransform& ResultCard(Engine::Transform* root, const Engine::SpriteRegistry* sprites, Vector2 size, Color top,
                          Color bottom) {
    // The shadow is a sibling of the card, not a child, so it has to be created first. Contents
    // added to the returned card move with the card, while the shadow moves only with the root.
    SoftShadow(root, sprites, {0.5f, 0.5f}, {0, -4}, size, 0.9f);
    RectTransform& card = Place("Card", root, {0.5f, 0.5f}, {0, 0}, size);
    AddImage(card, sprites, "rounded_rect_large", Color::white(), 1.0f).SetRaycastTarget(true);
    Gradient(card, bottom, top);
    return card;
}

// Both parts are centred on the middle of the card's top edge, so half of the 250-wide disc, 125,
// rises above the card. The halo comes first to lie behind the disc and takes its tint from `to`,
// the colour the gradient ends in.
void Badge(Engine::Transform* card, const Engine::SpriteRegistry* sprites, const char* icon, Color from, Color to) {
    RectTransform& halo = Place("Halo", card, {0.5f, 1}, {0, 0}, {420, 420});
    AddImage(halo, sprites, "glow", Color(to.r, to.g, to.b, 0.55f));
    RectTransform& badge = Place("Badge", card, {0.5f, 1}, {0, 0}, {250, 250});
    AddImage(badge, sprites, "circle", Color::white());
    Gradient(badge, from, to);
    AddImage(Place("Icon", &badge, {0.5f, 0.5f}, {0, 0}, {150, 150}), sprites, icon, Color::white());
}

// `y` is the panel's centre measured from the top of the parent: -470 with a height of 250 covers
// 345 to 595 below it. The parent's top must therefore lie where the card's top is. Returns the
// text of the number, which starts as 0, for the window to fill.
Text& ScoreBlock(Engine::Transform* card, const Engine::SpriteRegistry* sprites, float y) {
    RectTransform& panel = Place("ScorePanel", card, {0.5f, 1}, {0, y}, {760, 250});
    AddImage(panel, sprites, "rounded_rect", Hex(0x000000, 0.22f), 1.2f);
    AddText(Place("Caption", &panel, {0.5f, 1}, {0, -58}, {700, 80}), "SCORE", 50, Hex(0xB9C0F0));
    return AddText(Place("Score", &panel, {0.5f, 0}, {0, 90}, {700, 140}), "0", 120, Color::white());
}

}  // namespace

// Layers are created in drawing order: background, blocks and sand, title, counters, then buttons.
// The window component comes last because it is handed pointers to controls made above it.
Engine::GameObject& BuildHomeWindow(Engine::Transform* parent, const Engine::SpriteRegistry* sprites) {
    RectTransform& root = CreateRect("HomeWindow", parent);
    root.Stretch();
    RectTransform& back = CreateRect("Background", &root);
    back.Stretch();
    // The full-screen background takes raycasts, so taps that miss the controls end here instead
    // of reaching something under the window.
    AddImage(back, sprites, nullptr, Color::white()).SetRaycastTarget(true);
    Gradient(back, Hex(0x1A1240), Hex(0x3B1D5C));

    // Falling blocks and the settled sand.
    const int t[4][2] = {{0, 0}, {1, 0}, {2, 0}, {1, 1}};
    const int l[4][2] = {{0, 0}, {0, 1}, {0, 2}, {1, 2}};
    const int s[4][2] = {{1, 0}, {2, 0}, {0, 1}, {1, 1}};
    const int o[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    BackdropBlock(&root, sprites, {150, -1050}, t, 70, Hex(0xF78154, 0.35f));
    BackdropBlock(&root, sprites, {1010, -880}, l, 62, Hex(0x4D9DE0, 0.35f));
    BackdropBlock(&root, sprites, {130, -1560}, s, 56, Hex(0x7BC67B, 0.3f));
    BackdropBlock(&root, sprites, {1030, -1500}, o, 64, Hex(0xF2C14E, 0.3f));
    SandPile(&root, sprites);

    // The title with its warm glow.
    AddImage(Place("TitleGlow", &root, {0.5f, 1}, {0, -720}, {1300, 700}), sprites, "glow", Hex(0xFF8A3D, 0.55f));
    AddImage(Place("TitleGlowCore", &root, {0.5f, 1}, {0, -720}, {760, 360}), sprites, "glow", Hex(0xFFD36B, 0.4f));
    Text& title = AddText(Place("Title", &root, {0.5f, 1}, {0, -700}, {1200, 300}), "Granulo", 250, Color::white());
    // The text was added to an object made by Place, so its transform is a RectTransform and the
    // downcast holds; Gradient needs that type.
    Gradient(static_cast<RectTransform&>(title.gameObject().transform()), Hex(0xFF7A2F), Hex(0xFFE08A));
    auto& shadow = title.gameObject().AddComponent<Tools::Ui::DoubleShadow>();
    shadow.effectColor = Hex(0x8A2A12, 1);
    shadow.effectDistance = {0, -12};
    shadow.shadowColor = Hex(0xFF6A1A, 0.35f);
    shadow.shadowDistance = {0, -14};
    AddText(Place("Tagline", &root, {0.5f, 1}, {0, -900}, {1100, 90}), "Drop. Crumble. Clear.", 62, Hex(0xFFD9B0, 0.9f),
            false);

    // Counters, settings.
    auto& lives = CounterPill("Lives", &root, sprites, {250, -150}, Currencies::Life, "heart", Hex(0xFF4D6D));
    auto& coins = CounterPill("Coins", &root, sprites, {690, -150}, Currencies::Coin, "coin", Hex(0xFFC83D));
    RectTransform& gear = RoundButton("Settings", &root, sprites, {1, 1}, {-120, -150}, 130, Hex(0x8C7BFF),
                                      Hex(0x5B4BD6), "gear");
    gear.gameObject().AddComponent<Modes::OpenSettingButton>().unwantedSettingsObjects = {
        Modes::SettingsWindow::SettingsObjects::Home};

    // The time to the next life, under the lives counter.
    RectTransform& timerPill = Place("LifeTimer", &root, {0, 1}, {250, -262}, {250, 70});
    AddImage(timerPill, sprites, "rounded_rect", Hex(0x0E1030, 0.5f), 2.2f);
    Text& timerText = AddText(Place("Time", &timerPill, {0.5f, 0.5f}, {0, 0}, {240, 64}), "", 42, Hex(0xFFB3C1));
    // Occupies the same spot as the time text, so the two are alternatives: LifeTimerView gets one
    // as a label and the other as an object.
    RectTransform& full = Place("Full", &timerPill, {0.5f, 0.5f}, {0, 0}, {240, 64});
    AddText(full, "Full", 42, Hex(0xFFB3C1));
    auto& lifeTimer = timerPill.gameObject().AddComponent<LifeTimerView>();
    lifeTimer.timeLabel = &timerText;
    lifeTimer.fullDisplay = &full.gameObject();

    // Level pill, Play, Endless and Shapes.
    RectTransform& levelPill = Place("LevelPill", &root, {0.5f, 0.5f}, {0, 20}, {420, 110});
    AddImage(levelPill, sprites, "rounded_rect", Hex(0x0E1030, 0.6f), 1.5f);
    Text& level = AddText(Place("Level", &levelPill, {0.5f, 0.5f}, {0, 0}, {400, 100}), "Level 1", 64, Hex(0xFFE08A));

    // The main column, measured from the centre of the screen: Play covers -65 to -335, Endless
    // -365 to -555 and Shapes -605 to -775. The smallest gap, 30, has to leave room for the lip
    // that shows 16 below each face, so moving or resizing one button means checking its
    // neighbours.
    RectTransform& play = RaisedButton("Play", &root, sprites, {0.5f, 0.5f}, {0, -200}, {780, 270}, Hex(0x6BE38C),
                                       Hex(0x22A55A), Hex(0x137A3E), 0.55f);
    AddImage(Place("Icon", &play, {0.5f, 0.5f}, {-170, 0}, {130, 130}), sprites, "play", Color::white());
    AddText(Place("Label", &play, {0.5f, 0.5f}, {60, 0}, {420, 220}), "Play", 130, Color::white());

    RectTransform& shapes = RaisedButton("Shapes", &root, sprites, {0.5f, 0.5f}, {0, -690}, {660, 170},
                                         Hex(0xFFB3E0), Hex(0xC2418F), Hex(0x8A2A66), 0.75f);
    AddText(Place("Label", &shapes, {0.5f, 0.5f}, {0, 0}, {600, 150}), "Shapes", 80, Color::white());

    RectTransform& endless = RaisedButton("Endless", &root, sprites, {0.5f, 0.5f}, {0, -460}, {660, 190},
                                          Hex(0x7FB2FF), Hex(0x4263EB), Hex(0x2A3FA8), 0.7f);
    AddText(Place("Label", &endless, {0.5f, 0.5f}, {-80, 0}, {380, 160}), "Endless", 84, Color::white());
    RectTransform& price = Place("Price", &endless, {1, 0.5f}, {-120, 0}, {190, 110});
    AddImage(price, sprites, "rounded_rect", Hex(0x0E1030, 0.35f), 1.6f);
    // Paid, Free and the play mark are centred on the same point of the price pill and are
    // alternatives. EndlessButtonSetup gets the object of each one plus the two amount labels; the
    // amounts written here are placeholders.
    RectTransform& paid = Place("Paid", &price, {0.5f, 0.5f}, {0, 0}, {190, 110});
    AddImage(Place("Coin", &paid, {0, 0.5f}, {45, 0}, {70, 70}), sprites, "coin", Hex(0xFFC83D));
    Text& paidAmount = AddText(Place("Amount", &paid, {0, 0.5f}, {125, 0}, {100, 90}), "0", 56, Color::white());
    RectTransform& free = Place("Free", &price, {0.5f, 0.5f}, {0, 0}, {190, 110});
    AddImage(Place("Ticket", &free, {0, 0.5f}, {45, 0}, {70, 70}), sprites, "star", Hex(0xFFE08A));
    Text& freeAmount = AddText(Place("Amount", &free, {0, 0.5f}, {125, 0}, {100, 90}), "0", 56, Color::white());
    // No price: the plain play mark, hidden until the set-up shows it.
    RectTransform& control = Place("PlayMark", &price, {0.5f, 0.5f}, {0, 0}, {84, 84});
    AddImage(control, sprites, "play", Color::white());
    control.gameObject().SetActive(false);
    auto& priceView = price.gameObject().AddComponent<EndlessButtonSetup>();
    priceView.paidIcon = &paid.gameObject();
    priceView.paidAmount = &paidAmount;
    priceView.freeIcon = &free.gameObject();
    priceView.freeAmount = &freeAmount;
    priceView.controlButton = &control.gameObject();

    RoundButton("Shop", &root, sprites, {0, 0}, {150, 560}, 150, Hex(0xFFB347), Hex(0xFF6A3D), "shop_bag");

    auto& starter = root.gameObject().AddComponent<SwitchAndStartModeButton>();
    root.gameObject().AddComponent<Orvane::Ui::ScaleWindowFader>();
    auto& window = root.gameObject().AddComponent<HomeWindow>();
    // The two components point at each other, so both have to exist before either link is made.
    starter.homeWindow = &window;
    window.switchAndStartModeButton = &starter;
    // GetComponent finds the Button that RaisedButton put on the face; the same holds for the next
    // two lines.
    window.playButton = play.gameObject().GetComponent<Button>();
    window.playEndlessButton = endless.gameObject().GetComponent<Button>();
    window.playShapesButton = shapes.gameObject().GetComponent<Button>();
    window.lifeTimerView = &lifeTimer;
    window.endlessButtonSetup = &priceView;
    window.livesDisplay = &lives;
    window.coinsDisplay = &coins;
    window.levelLabel = &level;
    return root.gameObject();
}

namespace {

// The canvas the window goes on, in canvas units; the reference screen when there is none yet.
Vector2 CanvasSizeOf(Engine::Transform* parent) {
    if (parent) {
        if (auto* canvas = parent->gameObject().GetComponentInParent<Canvas>()) {
            // The canvas is refreshed before its size is read, so the value is up to date during
            // building. If the width is still 0, or there is no parent or no canvas, the fallback
            // below applies; without it the card and field boxes would be worked out from an empty
            // screen.
            canvas->Refresh();
            if (canvas->size().x > 0) return canvas->size();
        }
    }
    return {1242, Canvas::ReferenceHeight};
}

// The divider in GoalCard repeats this hex at 0.18 alpha, so a change of tint has to be made there
// too.
const Color CardCaption = Hex(0xB49EC0);

// A HUD card in the look of the field stage's NEXT card.
RectTransform& HudCard(const char* name, Engine::Transform* parent, const Engine::SpriteRegistry* sprites,
                       const FieldStageLayout::Box& box) {
    // The card itself is a bare rectangle, with shadow and back as its children. Hiding the card,
    // or fading it through a CanvasGroup, therefore takes them along, and content the caller adds
    // later lies on top of the back.
    RectTransform& card = Place(name, parent, {0.5f, 0.5f}, box.centre, box.size);
    AddImage(Place("Shadow", &card, {0.5f, 0.5f}, {0, -10}, box.size + Vector2{60, 60}), sprites, "shadow",
             {0, 0, 0, 0.55f}, 1.0f);
    RectTransform& back = Place("Back", &card, {0.5f, 0.5f}, {0, 0}, box.size);
    AddImage(back, sprites, "rounded_rect", Hex(0x1B1426), 0.6f);
    Gradient(back, Hex(0x17111F), Hex(0x2A2038));
    return card;
}

Text& Caption(Engine::Transform* parent, const char* name, Vector2 at, float width, const std::string& text) {
    return AddText(Place(name, parent, {0.5f, 1}, at, {width, 50}), text, 38, CardCaption);
}

// The goal with its progress, the moves left, and the banner once they run out.
Engine::GameObject& GoalCard(Engine::Transform* root, const Engine::SpriteRegistry* sprites,
                             const FieldStageLayout::Box& box) {
    RectTransform& card = HudCard("GoalCard", root, sprites, box);
    // BuildGameWindow fetches this CanvasGroup and dereferences it without a check, so it must
    // stay on the card's own object.
    card.gameObject().AddComponent<CanvasGroup>();
    const float movesWidth = 190;
    // The moves column has a fixed 190 and the goal takes the rest; both offsets are from the
    // card's centre. With a box 800 wide the goal gets 610 at x -95 and the moves sit at x 305, so
    // the two meet at 210, where the divider goes. The bar is 60 narrower than the goal, so the
    // box has to be wider than 250 for the bar to have a positive width.
    const float goalWidth = box.size.x - movesWidth;
    const float goalX = -box.size.x * 0.5f + goalWidth * 0.5f;
    const float movesX = box.size.x * 0.5f - movesWidth * 0.5f;

    RectTransform& goal = Place("Goal", &card, {0.5f, 0.5f}, {goalX, 0}, {goalWidth, box.size.y});
    Caption(&goal, "GoalTitle", {0, -50}, goalWidth, "GOAL");
    Text& goalText = AddText(Place("GoalText", &goal, {0.5f, 0.5f}, {0, 8}, {goalWidth - 20, 110}), "", 52,
                             Color::white());
    // Without rich text, markup in the goal string would show as plain characters. GoalView2 is
    // given two different sizes for this one text, which a single font size cannot express.
    goalText.SetRichText(true);
    RectTransform& bar = Place("Progress", &goal, {0.5f, 0}, {0, 58}, {goalWidth - 60, 28});
    AddImage(bar, sprites, "rounded_rect", Hex(0xFFFFFF, 0.12f), 2.0f);
    RectTransform& fill = Place("Fill", &bar, {0, 0.5f}, {0, 0}, {goalWidth - 60, 28});
    // The pivot moves to the fill's left edge, which rests on the left end of the bar. A change of
    // width then moves only the right end; with a centred pivot the fill would spread to both
    // sides of that point.
    fill.SetPivot({0, 0.5f});
    Image& fillImage = AddImage(fill, sprites, "rounded_rect", Color::white(), 2.0f);
    auto& progress = bar.gameObject().AddComponent<Tools::Ui::AnimatedProgressBar>();
    auto& width = fill.gameObject().AddComponent<Tools::Ui::SizeDeltaProgressViewUpdater>();
    width.SetFillTransform(&fill);
    progress.AddViewUpdater(width);
    auto& goalView = goal.gameObject().AddComponent<GoalView2>();
    goalView.goalText = &goalText;
    goalView.goalsAmountSize = 130;
    goalView.goalsTypeSize = 65;
    goalView.progressBar = &progress;
    goalView.fillImage = &fillImage;

    AddImage(Place("Divider", &card, {0.5f, 0.5f}, {movesX - movesWidth * 0.5f, 0}, {4, box.size.y - 80}), sprites,
             nullptr, Hex(0xB49EC0, 0.18f));
    RectTransform& moves = Place("Moves", &card, {0.5f, 0.5f}, {movesX, 0}, {movesWidth, box.size.y});
    Caption(&moves, "MovesTitle", {0, -50}, movesWidth, "MOVES");
    Text& movesText = AddText(Place("MovesLeft", &moves, {0.5f, 0.5f}, {0, -10}, {movesWidth, 130}), "0", 104,
                              Hex(0xFFC46B));
    moves.gameObject().AddComponent<MovesView>().movesLabel = &movesText;

    // Over the card while the last block's sand settles.
    RectTransform& banner = Place("OutOfMoves", &card, {0.5f, 0.5f}, {0, 0}, {box.size.x - 30, 150});
    AddImage(banner, sprites, "rounded_rect", Color::white(), 0.8f);
    Gradient(banner, Hex(0xB8233A), Hex(0xE8435A));
    // Two copies of the text, the dark one 5 lower, make a drop shadow. Both start empty, and the
    // wording is given once, through `label.text`.
    Text& back = AddText(Place("LabelBack", &banner, {0.5f, 0.5f}, {0, -5}, {box.size.x - 60, 120}), "", 66,
                         Hex(0x5A0E1C, 0.8f));
    Text& front = AddText(Place("Label", &banner, {0.5f, 0.5f}, {0, 0}, {box.size.x - 60, 120}), "", 66,
                          Color::white());
    auto& label = banner.gameObject().AddComponent<RunOutOfMovesLabel>();
    label.label = &front;
    label.labelBack = &back;
    label.text = "OUT OF MOVES";
    banner.gameObject().SetActive(false);
    // This component sits on the card and not on the banner: on the hidden banner it would be
    // inactive along with it.
    card.gameObject().AddComponent<OutOfMovesBanner>().banner = &banner.gameObject();
    return card.gameObject();
}

// The endless mode's best score, its new-best badge and the share of players it beats.
Engine::GameObject& BestCard(Engine::Transform* root, const Engine::SpriteRegistry* sprites,
                             const FieldStageLayout::Box& box) {
    RectTransform& card = HudCard("BestCard", root, sprites, box);
    Caption(&card, "BestTitle", {0, -50}, box.size.x, "BEST");
    Text& best = AddText(Place("BestScore", &card, {0.5f, 0.5f}, {0, 8}, {box.size.x - 40, 110}), "0", 88,
                         Hex(0xFFC46B));
    Text& top = AddText(Place("TopPercent", &card, {0.5f, 0}, {0, 52}, {box.size.x - 40, 56}), "", 32, CardCaption,
                        false);
    top.SetRichText(true);
    RectTransform& badge = Place("NewBest", &card, {1, 1}, {-100, -46}, {170, 52});
    AddImage(badge, sprites, "rounded_rect", Hex(0xFF7A3D), 0.35f);
    AddText(Place("NewBestText", &badge, {0.5f, 0.5f}, {0, 0}, {170, 52}), "NEW BEST", 26, Hex(0xFFF4E6));
    // This view gets no scoreLabel. The running score has a ScoreLabelsView of its own on
    // ScorePill, with just that label set, so the class has to accept either half being unset.
    auto& labels = card.gameObject().AddComponent<ScoreLabelsView>();
    labels.bestLabel = &best;
    labels.topPercentLabel = &top;
    labels.topPercentText = "better than {0} of players";
    labels.topPercentSize = 36;
    labels.newBestBadge = static_cast<Engine::Transform*>(&badge);
    return card.gameObject();
}

// The first level's control lessons: drag, swipe and tap over the field, each with its caption.
void ControlLessons(Engine::Transform* root, const Engine::SpriteRegistry* sprites, const FieldStageLayout::Box& field,
                    CanvasGroup& goalPanel) {
    RectTransform& lessons = CreateRect("ControlLessons", root);
    lessons.Stretch();
    auto point = [&](const char* name, Vector2 at) -> Engine::Transform* {
        return static_cast<Engine::Transform*>(&Place(name, &lessons, {0.5f, 0.5f}, at, {10, 10}));
    };
    const Vector2 c = field.centre;
    // The drag runs between the quarter points of the field: for a field 1000 wide, from 250 left
    // to 250 right of its centre, at 150 above it.
    const float quarter = field.size.x * 0.25f;
    // The three captions share this one spot, 130 below the field's lower edge, so they can be
    // read only one at a time. A field centred at y -100 and 1600 high puts them at -100 - 800 -
    // 130 = -1030.
    const Vector2 captionAt{0, field.centre.y - field.size.y * 0.5f - 130};

    auto& drag = lessons.gameObject().AddComponent<Modes::DragTutorial>();
    drag.startPoint = point("DragStart", c + Vector2{-quarter, 150});
    drag.endPoint = point("DragEnd", c + Vector2{quarter, 150});
    drag.tutorialExplanationText = &Modes::BuildTutorialCaption(&lessons, sprites, captionAt);
    auto& swipe = lessons.gameObject().AddComponent<Modes::SwipeTutorial>();
    swipe.startPoint = point("SwipeStart", c + Vector2{0, 330});
    swipe.endPoint = point("SwipeEnd", c + Vector2{0, -250});
    swipe.tutorialExplanationText = &Modes::BuildTutorialCaption(&lessons, sprites, captionAt);
    auto& tap = lessons.gameObject().AddComponent<Modes::TapTutorial>();
    tap.startPoint = point("TapPoint", c + Vector2{0, 150});
    tap.tutorialExplanationText = &Modes::BuildTutorialCaption(&lessons, sprites, captionAt);

    auto& tutor = lessons.gameObject().AddComponent<Modes::ControlTutor>();
    tutor.levelNumber = 1;
    tutor.dragTutorial = &drag;
    tutor.swipeTutorial = &swipe;
    tutor.tapTutorial = &tap;
    tutor.goalCanvasGroup = &goalPanel;
}

}  // namespace

Engine::GameObject& BuildGameWindow(Engine::Transform* parent, const Engine::SpriteRegistry* sprites) {
    RectTransform& root = CreateRect("GameWindow", parent);
    root.Stretch();
    // Measured once while building; nothing here places the cards and lesson points again if the
    // canvas changes size later.
    const Vector2 canvas = CanvasSizeOf(parent);

    RectTransform& home = RoundButton("Home", &root, sprites, {0, 1}, {120, -150}, 130, Hex(0x8C7BFF), Hex(0x5B4BD6),
                                      "home");
    auto& toHome = home.gameObject().AddComponent<SwitchToHomeButton>();
    // The Home button of the level-complete window leaves this at its default and sets
    // windowToClose instead.
    toHome.removeLife = true;
    toHome.button = home.gameObject().GetComponent<Button>();
    RectTransform& restart = RoundButton("Restart", &root, sprites, {1, 1}, {-120, -150}, 130, Hex(0xFFB347),
                                         Hex(0xFF6A3D), "restart");
    restart.gameObject().AddComponent<RestartButton>().button = restart.gameObject().GetComponent<Button>();

    // The running score between the two buttons, in every mode.
    RectTransform& scorePill = Place("ScorePill", &root, {0.5f, 1}, {0, -150}, {440, 140});
    AddImage(scorePill, sprites, "rounded_rect", Hex(0x0E1030, 0.62f), 1.6f);
    AddText(Place("ScoreTitle", &scorePill, {0.5f, 1}, {0, -30}, {400, 44}), "SCORE", 34, CardCaption);
    Text& score = AddText(Place("Score", &scorePill, {0.5f, 0}, {0, 48}, {420, 90}), "000", 74, Hex(0xFFC46B));
    scorePill.gameObject().AddComponent<ScoreLabelsView>().scoreLabel = &score;

    // Left of the NEXT card, above the field.
    const FieldStageLayout::Box box = FieldStageLayout::HudCard(canvas);
    // Both cards get the same box and so lie on top of each other. ModeHud is handed the two
    // objects, as one belongs to levels with a goal and the other to endless play.
    Engine::GameObject& goalCard = GoalCard(&root, sprites, box);
    Engine::GameObject& bestCard = BestCard(&root, sprites, box);
    auto& hud = root.gameObject().AddComponent<ModeHud>();
    hud.goalCard = &goalCard;
    hud.bestCard = &bestCard;

    // Comes after the cards for two reasons: the lessons are drawn over them, and the goal card's
    // CanvasGroup must already exist for the dereference.
    ControlLessons(&root, sprites, FieldStageLayout::Field(canvas), *goalCard.GetComponent<CanvasGroup>());
    root.gameObject().AddComponent<GameWindow>();
    return root.gameObject();
}

Engine::GameObject& BuildLevelCompletingWindow(Engine::Transform* parent, const Engine::SpriteRegistry* sprites) {
    RectTransform& root = CreateRect("LevelCompletingWindow", parent);
    root.Stretch();
    Backdrop(&root, sprites, 0.7f);
    RectTransform& card = ResultCard(&root, sprites, {1020, 1480}, Hex(0x2E3677), Hex(0x1F2452));
    Badge(&card, sprites, "star", Hex(0xFF9A3D), Hex(0xFFD36B));
    AddText(Place("Title", &card, {0.5f, 1}, {0, -250}, {960, 140}), "Level Complete!", 100, Color::white());
    Text& score = ScoreBlock(&card, sprites, -470);

    // Coins on: the reward with claim and video x2.
    RectTransform& coinsMethod = Place("CoinsMethod", &card, {0.5f, 0}, {0, 420}, {1020, 700});
    RectTransform& reward = Place("Reward", &coinsMethod, {0.5f, 1}, {0, -90}, {520, 150});
    AddImage(reward, sprites, "rounded_rect", Hex(0xFFC83D, 0.14f), 1.5f);
    AddImage(Place("Glow", &reward, {0, 0.5f}, {110, 0}, {220, 220}), sprites, "glow", Hex(0xFFC83D, 0.5f));
    AddImage(Place("Coin", &reward, {0, 0.5f}, {110, 0}, {120, 120}), sprites, "coin", Hex(0xFFC83D));
    Text& amount = AddText(Place("Amount", &reward, {0, 0.5f}, {330, 0}, {300, 130}), "+0", 96, Hex(0xFFE08A));
    auto& levelReward = reward.gameObject().AddComponent<LevelReward>();
    levelReward.label = &amount;
    // LevelReward writes its label when it wakes: write it again now that the label is set.
    amount.SetText("+" + std::to_string(LevelReward::RewardAmount()));

    // Offsets count from the bottom of the container: Video covers 285 to 475 and Claim 70 to 230,
    // below the reward at 535 to 685.
    RectTransform& video = RaisedButton("Video", &coinsMethod, sprites, {0.5f, 0}, {0, 380}, {700, 190},
                                        Hex(0x6BE38C), Hex(0x22A55A), Hex(0x137A3E), 0.7f);
    AddImage(Place("Ad", &video, {0.5f, 0.5f}, {-210, 0}, {110, 110}), sprites, "ad", Color::white());
    AddText(Place("Label", &video, {0.5f, 0.5f}, {60, 0}, {480, 160}), "Claim x2", 74, Color::white());
    RectTransform& claim = RaisedButton("Claim", &coinsMethod, sprites, {0.5f, 0}, {0, 150}, {560, 160},
                                        Hex(0xFFB347), Hex(0xFF6A3D), Hex(0xC2451F), 0.8f);
    AddText(Place("Label", &claim, {0.5f, 0.5f}, {0, 0}, {500, 140}), "Claim", 70, Color::white());

    // Coins off: just go on.
    RectTransform& noCoinsMethod = Place("NoCoinsMethod", &card, {0.5f, 0}, {0, 420}, {1020, 700});
    RectTransform& next = RaisedButton("Next", &noCoinsMethod, sprites, {0.5f, 0}, {0, 300}, {700, 220},
                                       Hex(0x6BE38C), Hex(0x22A55A), Hex(0x137A3E), 0.6f);
    AddText(Place("Label", &next, {0.5f, 0.5f}, {0, 0}, {600, 180}), "Next", 100, Color::white());

    RectTransform& home = RoundButton("Home", &card, sprites, {0, 1}, {90, -90}, 110, Hex(0x8C7BFF), Hex(0x5B4BD6),
                                      "home");
    auto& toHome = home.gameObject().AddComponent<SwitchToHomeButton>();
    toHome.button = home.gameObject().GetComponent<Button>();

    root.gameObject().AddComponent<Orvane::Ui::ScaleWindowFader>();
    auto& window = root.gameObject().AddComponent<LevelCompletingWindow>();
    // Can be set only now, because the button is built before the window component exists.
    toHome.windowToClose = &window;
    window.nextButton = next.gameObject().GetComponent<Button>();
    window.claimButton = claim.gameObject().GetComponent<Button>();
    window.rvButton = video.gameObject().GetComponent<Button>();
    // The two containers fill the same rectangle, 70 to 770 above the card's bottom, so they are
    // meant to be shown one at a time. The score panel ends 595 below the top of the 1480-high
    // card, at 885, which leaves 115 free above them.
    window.coinsMethod = &coinsMethod.gameObject();
    window.noCoinsMethod = &noCoinsMethod.gameObject();
    window.levelReward = &levelReward;
    window.scoreLabel = &score;
    return root.gameObject();
}

// The middle of this card has two alternatives, a goal panel and a score container, and a ModeHud
// on the root is given both. The title, the survey and the two buttons belong to neither and stay
// outside them.
Engine::GameObject& BuildLevelFailingWindow(Engine::Transform* parent, const Engine::SpriteRegistry* sprites) {
    RectTransform& root = CreateRect("LevelFailingWindow", parent);
    root.Stretch();
    Backdrop(&root, sprites, 0.72f);
    RectTransform& card = ResultCard(&root, sprites, {1020, 1240}, Hex(0x3A2A5E), Hex(0x24193F));
    Badge(&card, sprites, "close", Hex(0xE8435A), Hex(0xFF8A7A));
    Text& title = AddText(Place("Title", &card, {0.5f, 1}, {0, -250}, {960, 140}), "Out of space", 100, Color::white());

    // A level with a goal: how much was left.
    RectTransform& goal = Place("GoalPanel", &card, {0.5f, 1}, {0, -510}, {760, 300});
    AddImage(goal, sprites, "rounded_rect", Hex(0x000000, 0.22f), 1.2f);
    Text& left = AddText(Place("Left", &goal, {0.5f, 1}, {0, -100}, {720, 120}), "", 56, Color::white());
    RectTransform& bar = Place("Progress", &goal, {0.5f, 0}, {0, 80}, {600, 40});
    AddImage(bar, sprites, "rounded_rect", Hex(0xFFFFFF, 0.12f), 2.0f);
    RectTransform& fill = Place("Fill", &bar, {0, 0.5f}, {0, 0}, {600, 40});
    // As in GoalCard, the fill is held by its left edge so that it changes length at the right end
    // only.
    fill.SetPivot({0, 0.5f});
    Image& fillImage = AddImage(fill, sprites, "rounded_rect", Color::white(), 2.0f);
    auto& progress = bar.gameObject().AddComponent<Tools::Ui::InstantProgressBar>();
    auto& width = fill.gameObject().AddComponent<Tools::Ui::SizeDeltaProgressViewUpdater>();
    width.SetFillTransform(&fill);
    progress.AddViewUpdater(width);
    auto& onlyX = goal.gameObject().AddComponent<OnlyXToFinishView>();
    onlyX.label = &left;
    onlyX.progressBar = &progress;
    onlyX.fillImage = &fillImage;

    // Else the score and the best one.
    RectTransform& scores = Place("ScorePanel", &card, {0.5f, 1}, {0, 0}, {1020, 1240});
    // The container is as large as the card and hangs from its top edge by this pivot, so offsets
    // from its top equal offsets from the card's. The -470 given to ScoreBlock and the -690 of the
    // best line rely on that. ScoreBlock adds a child also called ScorePanel, so two nested
    // objects share the name.
    scores.SetPivot({0.5f, 1});
    Text& score = ScoreBlock(&scores, sprites, -470);
    RectTransform& best = Place("Best", &scores, {0.5f, 1}, {0, -690}, {520, 110});
    AddImage(best, sprites, "rounded_rect", Hex(0xFFC83D, 0.14f), 1.5f);
    AddImage(Place("Star", &best, {0, 0.5f}, {70, 0}, {80, 80}), sprites, "star", Hex(0xFFC83D));
    Text& bestLabel = AddText(Place("Label", &best, {0.5f, 0.5f}, {40, 0}, {400, 100}), "Best 0", 62, Hex(0xFFE08A));
    auto& panels = root.gameObject().AddComponent<ModeHud>();
    panels.goalCard = &goal.gameObject();
    panels.bestCard = &scores.gameObject();
    // The game window leaves this at its default. It is turned off here because the score
    // container also has to serve a level without a goal, outside endless mode.
    panels.bestInEndlessOnly = false;
    // Centred 850 below the card's top and 130 high, the survey covers 785 to 915. That fits
    // between the best line, which ends at 745, and the buttons, which begin at 955. The returned
    // view is not needed here, as the panel is already wired.
    BuildSurveyPanel(card, sprites, {0.5f, 1}, {0, -850});

    RectTransform& home = RaisedButton("Home", &card, sprites, {0.5f, 0}, {-220, 190}, {400, 190}, Hex(0xFFB347),
                                       Hex(0xFF6A3D), Hex(0xC2451F), 0.7f);
    AddImage(Place("Icon", &home, {0.5f, 0.5f}, {-118, 0}, {80, 80}), sprites, "home", Color::white());
    AddText(Place("Label", &home, {0.5f, 0.5f}, {42, 0}, {230, 150}), "Home", 66, Color::white());
    RectTransform& retry = RaisedButton("Retry", &card, sprites, {0.5f, 0}, {220, 190}, {400, 190}, Hex(0x6BE38C),
                                        Hex(0x22A55A), Hex(0x137A3E), 0.7f);
    AddImage(Place("Icon", &retry, {0.5f, 0.5f}, {-118, 0}, {80, 80}), sprites, "restart", Color::white());
    AddText(Place("Label", &retry, {0.5f, 0.5f}, {42, 0}, {230, 150}), "Retry", 66, Color::white());

    root.gameObject().AddComponent<Orvane::Ui::ScaleWindowFader>();
    auto& window = root.gameObject().AddComponent<LevelFailingWindow>();
    // Home has no SwitchToHomeButton in this window; it is handed over as the close button
    // instead.
    window.closeButton = home.gameObject().GetComponent<Button>();
    window.retryButton = retry.gameObject().GetComponent<Button>();
    window.titleLabel = &title;
    window.scoreLabel = &score;
    window.bestLabel = &bestLabel;
    return root.gameObject();
}

// No window is built here: each path gets a function that builds one for a given parent. The
// sprite registry is held by pointer, so it must outlive the registrations.
void RegisterFlowWindowTemplates(const Engine::SpriteRegistry* sprites) {
    auto reg = [sprites](const char* path, Engine::GameObject& (*build)(Engine::Transform*, const Engine::SpriteRegistry*)) {
        // Both captures are by value, because `build` is a parameter of the outer lambda and is
        // gone once `reg` returns, while the registered function can be called later.
        Engine::Templates::Register(path, [sprites, build](Engine::Transform* parent) -> Engine::GameObject& {
            return build(parent, sprites);
        });
    };
    reg(HomeWindowPath, &BuildHomeWindow);
    reg(GameWindowPath, &BuildGameWindow);
    reg(LevelCompletingWindowPath, &BuildLevelCompletingWindow);
    reg(LevelFailingWindowPath, &BuildLevelFailingWindow);
}

}  // namespace Veltro::Granulo
