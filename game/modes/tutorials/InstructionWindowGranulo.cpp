/*
 * Builds the how-to-play window from code and opens it at the first level.
 * RegisterInstructionWindowTemplate stores a factory under InstructionWindowPath. The factory runs
 * BuildInstructionWindow, which lays out the backdrop, card, lesson rows and play button, then
 * adds the window component and hands it that button. ShowInstructionsAtFirstLevel asks the window
 * creator for the window and passes its close task to the caller, so pressing the button is what
 * lets a waiting flow go on.
 */
#include "game/modes/tutorials/InstructionWindowGranulo.h"

#include <string>

#include "framework/ui/ScaleWindowFader.h"
#include "framework/ui/WindowCreator.h"
#include "game/flow/modes/ModesOrderController.h"
#include "game/modes/tutorials/TutorialLook.h"
#include "platform/art/SpriteRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

namespace Veltro::Modes {

using Engine::Color;
using Engine::Vector2;
using namespace Engine::Ui;
using namespace TutorialLook;

void InstructionWindowGranulo::Awake() {
    Window::Awake();
    // The button is read once, here, so closeButton must be set before the window wakes. The
    // handler holds an ObjectRef instead of a bare this, so a click that comes after the window is
    // gone does nothing, and the IsClosing test stops a second tap from starting another close.
    if (Button* button = closeButton.Get())
        closeClick_ = button->onClick.Subscribe([self = Engine::ObjectRef<InstructionWindowGranulo>(this)] {
            if (InstructionWindowGranulo* w = self.Get(); w && !w->IsClosing()) w->Close();
        });
}

Engine::Task<void> ShowInstructionsAtFirstLevel(Orvane::Ui::WindowCreator& windowCreator,
                                                const ModesOrderController& modesOrder) {
    // This is a plain function, not a coroutine: the level is compared during the call, and a
    // later level change does not affect the returned task.
    if (modesOrder.GetTotalCurrentLevel() != 1) return Engine::CompletedTask();
    return windowCreator.CreateWindow<InstructionWindowGranulo>().CloseTask();
}

namespace {

constexpr float CardWidth = 1000, CardHeight = 1500, RowHeight = 230;

// A lesson row: a round badge with a small sketch of the gesture, then its caption.
RectTransform& LessonRow(Engine::Transform* card, const Engine::SpriteRegistry* sprites, float y, const char* name,
                         const std::string& caption, Color accent) {
    // The row is 880 wide, which leaves 60 on both sides of the 1000 wide card. It hangs from the
    // card's top edge, so y is negative and grows more negative downwards.
    RectTransform& row = Place(name, card, {0.5f, 1}, {0, y}, {CardWidth - 120, RowHeight});
    AddImage(row, sprites, "rounded_rect", Hex(0x323A72), Image::Type::Sliced, 1.2f);
    // Child offsets are written as left inset plus half the width: the badge starts at 40 and ends
    // at 190, the caption starts at 230 and ends at 850 of 880.
    RectTransform& badge = Place("Badge", &row, {0, 0.5f}, {40 + 75, 0}, {150, 150});
    AddImage(badge, sprites, "circle", Color(accent.r, accent.g, accent.b, 0.22f));
    AddText(Place("Caption", &row, {0, 0.5f}, {230 + 310, 0}, {620, RowHeight - 30}), caption, 54, Color::white(),
            true, TextAnchor::MiddleLeft)
        .SetWrap(true);
    return badge;
}

// The position is measured from the badge's centre, with positive y upwards.
void Dot(RectTransform& badge, const Engine::SpriteRegistry* sprites, Vector2 at, float size, Color color) {
    AddImage(Place("Dot", &badge, {0.5f, 0.5f}, at, {size, size}), sprites, "circle", color);
}

void Bar(RectTransform& badge, const Engine::SpriteRegistry* sprites, Vector2 size, Color color) {
    AddImage(Place("Bar", &badge, {0.5f, 0.5f}, {0, 0}, size), sprites, "rounded_rect", color, Image::Type::Sliced, 3);
}

}  // namespace

Engine::GameObject& BuildInstructionWindow(Engine::Transform* parent, const Engine::SpriteRegistry* sprites) {
    RectTransform& root = CreateRect("InstructionWindow", parent);
    root.Stretch();
    // Oversized, so the backdrop still covers the screen while the window is scaled down.
    AddImage(Place("Backdrop", &root, {0.5f, 0.5f}, {0, 0}, {4000, 6000}), sprites, nullptr, Hex(0x05060F, 0.72f))
        .SetRaycastTarget(true);
    // The card comes after the backdrop under the same root, so it is drawn over it.
    RectTransform& card = Card(root, sprites, {CardWidth, CardHeight});

    RectTransform& badge = Place("Badge", &card, {0.5f, 1}, {0, -160}, {210, 210});
    AddImage(badge, sprites, "circle", Color::white());
    AddGradient(badge, Hex(0x3D8BFF), Hex(0x6FD6FF));
    AddImage(Place("Icon", &badge, {0.5f, 0.5f}, {10, 0}, {120, 120}), sprites, "play", Color::white());
    AddText(Place("Title", &card, {0.5f, 1}, {0, -340}, {900, 130}), "How to play", 96, Color::white(), true,
            TextAnchor::MiddleCenter);

    // One accent colour per gesture ties a row's badge to its sketch.
    const Color drag = Hex(0x5EC8FF), swipe = Hex(0xFFC94D), tap = Hex(0xC792FF);
    // Rows are 250 apart: 230 of height and a gap of 20. A change to RowHeight needs new y values
    // here.
    RectTransform& d = LessonRow(&card, sprites, -545, "Drag", "DRAG to move the block sideways", drag);
    Bar(d, sprites, {96, 16}, drag);
    // The bar is 96 long, so dots at -48 and 48 sit on its two ends and show movement both ways.
    // The swipe sketch has a single dot at the lower end, which gives it a direction.
    Dot(d, sprites, {-48, 0}, 34, drag);
    Dot(d, sprites, {48, 0}, 34, drag);
    RectTransform& s = LessonRow(&card, sprites, -795, "Swipe", "SWIPE down to land it", swipe);
    Bar(s, sprites, {16, 96}, swipe);
    Dot(s, sprites, {0, -48}, 40, swipe);
    RectTransform& t = LessonRow(&card, sprites, -1045, "Tap", "TAP to rotate it", tap);
    // The wide translucent dot goes in first, so the solid one, half its size, lies on top of it.
    Dot(t, sprites, {0, 0}, 92, Color(tap.r, tap.g, tap.b, 0.45f));
    Dot(t, sprites, {0, 0}, 46, tap);

    RectTransform& play = Place("Play", &card, {0.5f, 0}, {0, 150}, {560, 170});
    // AddImage switches raycasts off, so they are turned on again here; without that the button's
    // own image would not catch the press.
    AddImage(play, sprites, "rounded_rect", Color::white(), Image::Type::Sliced, 1.0f).SetRaycastTarget(true);
    AddGradient(play, Hex(0x2FBF71), Hex(0x5EE69A));
    auto& button = play.gameObject().AddComponent<Button>();
    AddText(Place("Label", &play, {0.5f, 0.5f}, {0, 0}, {500, 150}), "Let's go!", 72, Color::white(), true,
            TextAnchor::MiddleCenter);

    root.gameObject().AddComponent<Orvane::Ui::ScaleWindowFader>();
    auto& window = root.gameObject().AddComponent<InstructionWindowGranulo>();
    window.closeButton = &button;
    return root.gameObject();
}

void RegisterInstructionWindowTemplate(const Engine::SpriteRegistry* sprites) {
    // The factory keeps the raw sprites pointer and uses it whenever it runs, so a non-null
    // registry has to outlive the registration.
    Engine::Templates::Register(InstructionWindowPath, [sprites](Engine::Transform* parent) -> Engine::GameObject& {
        return BuildInstructionWindow(parent, sprites);
    });
}

}  // namespace Veltro::Modes
