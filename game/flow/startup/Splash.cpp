/*
 * Builds the start-up cover in code and holds two ways to take a cover away. The simple one
 * switches its object on and off at once and returns finished tasks; the other shrinks the cover
 * onto a target button with two tweens and returns a task that follows the size tween. The built
 * view has a ring of dots whose component repaints their opacity on each update.
 */
#include "game/flow/startup/Splash.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/art/SpriteRegistry.h"
#include "platform/core/Time.h"
#include "platform/engine/GameObject.h"
#include "platform/tweens/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "tools/widgets/UiKit.h"

namespace Veltro::Granulo {

Engine::Task<void> SimpleSplash::Show() {
    gameObject().SetActive(true);
    return Engine::CompletedTask();
}

Engine::Task<void> SimpleSplash::Remove() {
    gameObject().SetActive(false);
    return Engine::CompletedTask();
}

Engine::Task<void> IntoButtonSplash::Show() {
    gameObject().SetActive(true);
    return Engine::CompletedTask();
}

Engine::Task<void> IntoButtonSplash::Remove() {
    if (auto* label = fields_.playLabel.Get()) label->SetActive(true);
    if (auto* back = fields_.backImage.Get()) back->SetSprite(fields_.targetSprite);
    if (auto* loader = fields_.loader.Get()) loader->SetActive(false);

    // Without a rect of its own or a live target there is nothing to shrink towards, so the splash
    // is hidden at once; label, picture and loader have been switched by then.
    auto* self = dynamic_cast<Engine::Ui::RectTransform*>(&transform());
    Engine::Ui::RectTransform* target = fields_.target.Get();
    if (!self || !target) {
        gameObject().SetActive(false);
        return Engine::CompletedTask();
    }

    // Keep the size while re-anchored to the centre.
    const Engine::Rect measured = self->rect();
    self->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // With both anchors on one point the size delta is the whole size, so a stretched splash
    // measuring 1080 by 1920 gets (1080, 1920) here, and the size tween below starts from that.
    self->SetSizeDelta({measured.width, measured.height});

    // The anchored y that puts the pivot at the target's world height.
    const Engine::Vector3 targetWorld = target->position();
    float targetY = targetWorld.y;
    if (Engine::Transform* parent = self->parent()) targetY = parent->InverseTransformPoint(targetWorld).y;
    // Local and anchored y differ by an offset, which is taken off the target's local y. With a
    // local y of 0, an anchored y of 100 and a target at -300, the end is -300 - (0 - 100) = -200.
    const float endY = targetY - (self->localPosition().y - self->anchoredPosition().y);

    // The tweens outlive this call, so their callbacks hold a reference that can go empty and test
    // it each time.
    const Engine::ObjectRef<Engine::Ui::RectTransform> rect(self);
    Engine::Tween::To([rect] { return rect.Get() ? rect.Get()->anchoredPosition().y : 0.0f; },
                      [rect](float y) {
                          if (auto* r = rect.Get()) r->SetAnchoredPosition({r->anchoredPosition().x, y});
                      },
                      endY, fields_.time)
        .SetEase(fields_.ease)
        .SetTarget(*self);

    const Engine::Rect targetRect = target->rect();
    // Has the same time and ease as the height tween, so the two run in step, and its completion
    // hides the splash.
    Engine::Tween size =
        Engine::Tween::To([rect] { return rect.Get() ? rect.Get()->sizeDelta() : Engine::Vector2{}; },
                          [rect](Engine::Vector2 s) {
                              if (auto* r = rect.Get()) r->SetSizeDelta(s);
                          },
                          Engine::Vector2{targetRect.width, targetRect.height}, fields_.time)
            .SetEase(fields_.ease)
            .SetTarget(*self)
            .OnComplete([rect] {
                if (auto* r = rect.Get()) r->gameObject().SetActive(false);
            });
    return size.ToTask();
}

// --- View

namespace {

using Engine::Color;
using Engine::Vector2;
using namespace Engine::Ui;
using namespace Tools::Ui;

// A ring of dots whose bright spot runs round, one turn a second (real time).
class SplashSpinner final : public Engine::Component {
public:
    void Add(Image& dot) { dots_.emplace_back(&dot); }

protected:
    void Update() override {
        phase_ += Engine::Time::unscaledDeltaTime();
        Paint();
    }
    void Start() override { Paint(); }

private:
    void Paint() {
        const float count = static_cast<float>(dots_.size());
        const float head = std::fmod(phase_, 1.0f) * count;
        for (std::size_t i = 0; i < dots_.size(); ++i) {
            Image* dot = dots_[i].Get();
            if (!dot) continue;
            // How far the dot trails behind the head, in dots.
            const float behind = std::fmod(head - static_cast<float>(i) + count, count);
            Color c = dot->color();
            // Alpha falls from 1 at the head to just above 0.25 for the dot about to be reached.
            // With 8 dots and a phase of 0.25 the head is 2: dot 2 gets 1, dot 1 gets 0.90625 and
            // dot 3, seven behind, gets 0.34375. Adding count above keeps the fmod argument
            // positive.
            c.a = 0.25f + 0.75f * (1.0f - behind / count);
            dot->SetColor(c);
        }
    }

    std::vector<Engine::ObjectRef<Image>> dots_;
    float phase_ = 0.0f;
};

}  // namespace

Engine::GameObject& BuildSplash(Engine::Transform* parent, Engine::SpriteRegistry* sprites) {
    RectTransform& root = CreateRect("Splash", parent);
    root.Stretch();
    // The back takes every press while the splash shows.
    auto& back = root.gameObject().AddComponent<Image>();
    back.SetColor(Color::white());
    AddGradient(root, Hex(0xFF7A45), Hex(0xFFC36B));

    // A soft glow behind the title.
    AddImage(Place("Glow", &root, {0.5f, 0.5f}, {0, 260}, {1900, 1900}), sprites, "glow", Hex(0xFFF1C9, 0.55f),
             {.raycast = false});

    // Three sand grains stacked over the title.
    const struct {
        Vector2 at;
        unsigned colour;
    } grains[] = {{{-92, 560}, 0xFFE08A}, {{92, 560}, 0xFFF4D6}, {{0, 720}, 0xFFFFFF}};
    for (const auto& grain : grains) {
        RectTransform& g = Place("Grain", &root, {0.5f, 0.5f}, grain.at, {150, 150});
        AddImage(g, sprites, "rounded_rect", Hex(grain.colour, 0.95f), {.raycast = false});
    }

    RectTransform& shadow = Place("TitleShadow", &root, {0.5f, 0.5f}, {6, 254}, {1400, 320});
    AddText(shadow, "Granulo", 215, Hex(0xB8431C, 0.45f), true);
    AddText(Place("Title", &root, {0.5f, 0.5f}, {0, 266}, {1400, 320}), "Granulo", 215, Color::white(), true);
    AddText(Place("Tagline", &root, {0.5f, 0.5f}, {0, 60}, {1400, 120}), "let the sand fall", 72,
            Hex(0xFFF6E8, 0.92f), false);

    RectTransform& spinnerRoot = Place("Spinner", &root, {0.5f, 0}, {0, 420}, {200, 200});
    auto& spinner = spinnerRoot.gameObject().AddComponent<SplashSpinner>();
    constexpr int Dots = 8;
    constexpr float Radius = 72.0f, TwoPi = 6.2831853f;
    for (int i = 0; i < Dots; ++i) {
        // Clockwise from the top.
        const float angle = TwoPi * static_cast<float>(i) / Dots;
        // Sine gives x and cosine y, so dot 0 sits at (0, 72) and dot 2, a quarter turn on, at
        // (72, 0). The spinner lights dots in the order they are added, which makes the spot run
        // clockwise.
        RectTransform& dot = Place("Dot", &spinnerRoot, {0.5f, 0.5f},
                                   {Radius * std::sin(angle), Radius * std::cos(angle)}, {34, 34});
        spinner.Add(AddImage(dot, sprites, "circle", Color::white(), {.raycast = false}));
    }

    root.gameObject().AddComponent<SimpleSplash>();
    return root.gameObject();
}

}  // namespace Veltro::Granulo
