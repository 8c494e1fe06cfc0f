#pragma once
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/engine/Component.h"

namespace Engine::Ui {
class UiGradient;
}

namespace Veltro::Granulo {

struct GradientBackColors {
    Engine::Color colorBack1 = Engine::Color::white();
    Engine::Color colorBack2 = Engine::Color::black();
};

// The equipped background skin's colours.
class IBackSkinColors {
public:
    virtual ~IBackSkinColors() = default;
    virtual GradientBackColors CurrentColors() const = 0;
    virtual Engine::Event<>& CurrentItemWasChanged() = 0;
};

// Fixed colours until the shop's skins exist.
class FixedBackSkinColors final : public IBackSkinColors {
public:
    explicit FixedBackSkinColors(GradientBackColors colors) : colors_(colors) {}
    GradientBackColors CurrentColors() const override { return colors_; }
    Engine::Event<>& CurrentItemWasChanged() override { return changed_; }
    void Set(GradientBackColors colors) {
        colors_ = colors;
        changed_.Raise();
    }

private:
    GradientBackColors colors_;
    Engine::Event<> changed_;
};

// Colours the gradient on its object from the background skin, and again on every change.
class GradientBackground final : public Engine::Component {
public:
    explicit GradientBackground(IBackSkinColors& skin) : skin_(skin) {}

protected:
    void Awake() override;
    void OnDestroy() override { changed_.Reset(); }

private:
    void Apply();

    IBackSkinColors& skin_;
    Engine::EventSubscription changed_;
};

}  // namespace Veltro::Granulo
