#pragma once
#include <memory>
#include <optional>

#include "framework/core/Injection.h"
#include "framework/feedbacks/FeedbackSettings.h"
#include "framework/utils/ObjectFactory.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/engine/Component.h"
#include "platform/haptics/HapticPreset.h"

namespace Engine::Ui {
class Button;
}

namespace Orvane::Feedbacks {

class GameFeedbacks;

// The tap feedback of a control: its own sound (the settings' tap when unset) and
// the tap haptic, through the feedbacks, so the player's switches silence it.
class TapSound : public Engine::Component, public Core::IInjectable {
public:
    void Construct(std::shared_ptr<GameFeedbacks> feedbacks) { feedbacks_ = std::move(feedbacks); }
    // Without feedbacks in the container a tap does nothing.
    void InjectFrom(Engine::Di::Container& container) override;

    std::optional<SingleAudio> overrideSound;

    void Tap();

protected:
    Engine::EventSubscription subscription_;

private:
    std::shared_ptr<GameFeedbacks> feedbacks_;
};

// Taps on every click of the button on its own object.
class TapSoundButton final : public TapSound {
protected:
    void Start() override;
};

// Taps on every value change of the toggle on its own object.
class TapSoundToggle final : public TapSound {
protected:
    void Start() override;
};

// A haptic on every click of the button on its own object (targetButton, taken on wake).
class TapVibrationButton : public Engine::Component, public Core::IInjectable {
public:
    void Construct(std::shared_ptr<GameFeedbacks> feedbacks) { feedbacks_ = std::move(feedbacks); }
    void InjectFrom(Engine::Di::Container& container) override;

    Engine::ObjectRef<Engine::Ui::Button> targetButton;

protected:
    void Awake() override;
    virtual void Vibrate() = 0;
    GameFeedbacks* Feedbacks() const { return feedbacks_.get(); }

private:
    std::shared_ptr<GameFeedbacks> feedbacks_;
    Engine::EventSubscription click_;
};

class PresetVibrationButton final : public TapVibrationButton {
public:
    Engine::HapticPreset vibrationType = Engine::HapticPreset::Selection;

protected:
    void Vibrate() override;
};

// Setups of the haptic engines that play curves; this platform has none of them.
struct Vibration {
    float intensity = 0.0f;
    float sharpness = 0.0f;
};
struct ContinuousVibration : Vibration {
    float duration = 0.0f;
};
struct AdvancedVibration {};

// These play nothing: the desktop haptics know presets only.
class AdvancedVibrationButton final : public TapVibrationButton {
public:
    AdvancedVibration setup;

protected:
    void Vibrate() override {}
};
class ConfigurableVibrationButton final : public TapVibrationButton {
public:
    AdvancedVibration setup;

protected:
    void Vibrate() override {}
};
class ContinuousVibrationButton final : public TapVibrationButton {
public:
    ContinuousVibration setup;

protected:
    void Vibrate() override {}
};

// Gives every button and toggle of a new window tree its tap feedback, unless the
// template already put one there (with a sound of its own).
class TapFeedbackDecorator final : public Utils::ITemplateDecorator {
public:
    void Decorate(Engine::GameObject& root) override;
};

}  // namespace Orvane::Feedbacks
