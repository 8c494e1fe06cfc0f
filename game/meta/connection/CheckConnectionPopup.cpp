/*
 * Blocks the game with an offline popup until a connection check succeeds, and builds that popup
 * from code, icon included. Open disables the input provider and shows the object; Close reverses
 * both. A click on the retry button starts an asynchronous check, which closes the popup only on
 * success. The builder wires the button but not the services, which come through Construct.
 */
#include "game/meta/connection/CheckConnectionPopup.h"

#include <algorithm>
#include <cmath>

#include "framework/input/IInputProvider.h"
#include "game/meta/connection/ConnectionChecker.h"
#include "platform/art/SpriteRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "tools/widgets/UiKit.h"

namespace Veltro::Granulo {

namespace {

// Both parameters are taken by value because the popup may be destroyed during the wait. The
// checker stays alive through its shared pointer, and the popup is looked up again afterwards.
Engine::Task<void> CloseWhenConnected(Engine::ObjectRef<CheckConnectionPopup> popup,
                                      std::shared_ptr<ConnectionChecker> checker) {
    const bool connected = co_await checker->CheckConnection();
    // Without a connection nothing changes: the popup stays open and the button can be pressed
    // again.
    if (connected) {
        if (CheckConnectionPopup* alive = popup.Get()) alive->Close();
    }
}

}  // namespace

void CheckConnectionPopup::Construct(std::shared_ptr<Orvane::Input::IInputProvider> inputProvider,
                                     std::shared_ptr<ConnectionChecker> connectionChecker) {
    inputProvider_ = std::move(inputProvider);
    connectionChecker_ = std::move(connectionChecker);
}

void CheckConnectionPopup::Awake() {
    ProvidedMono::Awake();
    gameObject().SetActive(false);
}

void CheckConnectionPopup::Open() {
    // The input provider is optional, but the checker is not: TryCloseWindow uses it without a
    // test.
    if (inputProvider_) inputProvider_->Disable();
    gameObject().SetActive(true);
}

void CheckConnectionPopup::Close() {
    gameObject().SetActive(false);
    if (inputProvider_) inputProvider_->Enable();
}

void CheckConnectionPopup::TryCloseWindow() {
    // Nobody waits for the result, so the click returns at once. Several clicks can leave several
    // checks running; each one that succeeds calls Close.
    CloseWhenConnected(Engine::ObjectRef<CheckConnectionPopup>(this), connectionChecker_).Forget();
}

void CheckConnectionPopup::SetButton(Engine::Ui::Button& button) {
    // The handler holds an object reference instead of a bare this, so a click after the popup is
    // gone does nothing.
    buttonClick_ = button.onClick.Subscribe([self = Engine::ObjectRef<CheckConnectionPopup>(this)] {
        if (auto* popup = self.Get()) popup->TryCloseWindow();
    });
}

bool CheckConnectionPopup::IsShown() const { return gameObject().activeSelf(); }

// --- Template

namespace {

using Engine::Color;
using Engine::Vector2;
using namespace Engine::Ui;
using namespace Tools::Ui;

constexpr const char* OfflineIcon = "wifi_off";

// A Wi-Fi fan of three arcs and a dot, crossed out; white so that it can be tinted.
Engine::Image DrawOfflineIcon(int size) {
    // All measures are fractions of the size, so the shape scales. At 128 the fan's point is at
    // (64, 102.4), the stroke is 9.6 wide and the arcs have radii of about 23, 46 and 69.
    Engine::Image image(size, size);
    const float s = static_cast<float>(size);
    const Vector2 origin{0.5f * s, 0.80f * s};  // the fan's point, in image rows from the top
    const float stroke = 0.075f * s;
    const float radii[] = {0.18f * s, 0.36f * s, 0.54f * s};
    const float pi = 3.14159265f;
    auto covered = [&](float x, float y) {
        // Rows grow downwards, so dy is flipped to make up positive; straight above the point is
        // then an angle of pi / 2.
        const float dx = x - origin.x, dy = origin.y - y;
        const float r = std::sqrt(dx * dx + dy * dy);
        const float angle = std::atan2(dy, dx);
        // Tested before the angle, so the dot is a full circle while the arcs keep to the wedge
        // from 45 to 135 degrees.
        if (r < 0.085f * s) return true;
        if (angle < pi * 0.25f || angle > pi * 0.75f) return false;
        for (float radius : radii)
            if (std::abs(r - radius) < stroke * 0.5f) return true;
        return false;
    };
    auto slash = [&](float x, float y) {
        // From the top-left to the bottom-right corner area.
        const Vector2 a{0.18f * s, 0.14f * s}, b{0.82f * s, 0.88f * s};
        const Vector2 ab{b.x - a.x, b.y - a.y};
        // Projects the point onto the line from a to b. The clamp keeps the nearest point within
        // the segment, which gives the slash round ends.
        const float t = std::clamp(((x - a.x) * ab.x + (y - a.y) * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
        const float px = a.x + ab.x * t - x, py = a.y + ab.y * t - y;
        return std::sqrt(px * px + py * py);
    };
    // Each pixel is sampled on a 4 by 4 grid to smooth the edges. With 8 of 16 samples covered,
    // alpha is 255 * 8 / 16 = 127.
    constexpr int Samples = 4;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int on = 0;
            for (int sy = 0; sy < Samples; ++sy) {
                for (int sx = 0; sx < Samples; ++sx) {
                    const float px = x + (sx + 0.5f) / Samples, py = y + (sy + 0.5f) / Samples;
                    // At size 128 the slash covers distances below 4.8 and the arcs resume at
                    // 11.52, leaving about 6.7 pixels clear on either side.
                    const float d = slash(px, py);
                    // A gap around the slash keeps it readable over the arcs.
                    if (d < stroke * 0.5f) ++on;
                    else if (d >= stroke * 1.2f && covered(px, py)) ++on;
                }
            }
            const auto alpha = static_cast<std::uint8_t>(255 * on / (Samples * Samples));
            image.At(x, y) = Engine::Color32(255, 255, 255, alpha);
        }
    }
    return image;
}

}  // namespace

Engine::GameObject& BuildCheckConnectionPopup(Engine::Transform* parent, Engine::SpriteRegistry* sprites) {
    // Drawn only when the registry lacks the icon, so building another popup with the same
    // registry reuses it.
    if (sprites && !sprites->Find(OfflineIcon)) sprites->Add(OfflineIcon, DrawOfflineIcon(128));

    RectTransform& root = CreateRect("CheckConnectionPopup", parent);
    root.Stretch();
    // The backdrop takes every press while the popup shows.
    Backdrop(&root, sprites, Hex(0x05060F, 0.78f));

    Engine::Transform* card = &Card("Card", &root, sprites, {0, 0}, {1000, 1100}, Hex(0xFFFFFF));
    RectTransform& badge = Place("Badge", card, {0.5f, 1}, {0, -210}, {260, 260});
    AddImage(badge, sprites, "circle", Hex(0xFF5E62, 0.14f));
    RectTransform& badgeInner = Place("BadgeInner", &badge, {0.5f, 0.5f}, {0, 0}, {200, 200});
    AddImage(badgeInner, sprites, "circle", Hex(0xFF5E62));
    AddImage(Place("Icon", &badgeInner, {0.5f, 0.5f}, {0, 4}, {130, 130}), sprites, OfflineIcon, Color::white());

    AddText(Place("Title", card, {0.5f, 1}, {0, -440}, {900, 130}), "No connection", 96, Hex(0x1D2140), true);
    AddText(Place("Body", card, {0.5f, 1}, {0, -620}, {820, 200}),
            "Granulo needs the internet. Check your Wi-Fi or mobile data and try again.", 52, Hex(0x6B7090), false);

    auto& click = PillButton("RetryButton", card, sprites, {0, -380},
                             {.size = {620, 180}, .label = "Try again", .from = Hex(0x2F80ED), .to = Hex(0x56CCF2)});

    // Only the click is connected here; Construct has to supply the checker before the first
    // press.
    root.gameObject().AddComponent<CheckConnectionPopup>().SetButton(click);
    return root.gameObject();
}

}  // namespace Veltro::Granulo
