/*
 * Ties an on-screen checkbox to one player switch. The base class owns the flow: Start reads
 * InitialState, and each flip goes through UpdateSettingsInternal and then out as a
 * SettingsChanged signal tagged with Type. The final classes supply those hooks through ISounds or
 * IVibrations, so the switch value lives there and not in the toggle. Their Construct has to run
 * before Start, since the hooks use the stored service without a check.
 */
#pragma once
#include <functional>
#include <memory>

#include "framework/feedbacks/Sounds.h"
#include "framework/feedbacks/Vibrations.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/engine/Component.h"
#include "platform/signals/SignalBus.h"

namespace Engine::Ui {
class Toggle;
}

namespace Orvane::Feedbacks {

enum class SettingsType { Sound = 0, Music = 1, Vibration = 2 };

// Fired when the player flips a settings toggle.
struct SettingsChanged {
    SettingsType Type = SettingsType::Sound;
    // The switch itself, with inverted already undone, not what the checkbox shows.
    bool State = false;
};

// A toggle of one switch. The checkbox shows the switch XOR inverted (by default a
// switched-on setting shows an unchecked box); the optional marker is active while it is on.
// The toggle is the one on its own object. Flipping it does not schedule a save.
class SettingsToggle : public Engine::Component {
public:
    // The bus may be null: a flip still reaches the setting and only the signal is skipped.
    void Construct(std::shared_ptr<Engine::SignalBus> signalBus) { signalBus_ = std::move(signalBus); }

    // Read at Start and again on each flip, so it must not change in between. With true,
    // unchecking the box gives false != true, which is on.
    bool inverted = true;
    Engine::ObjectRef<Engine::GameObject> onMarker;

    virtual bool InitialState() const = 0;
    virtual SettingsType Type() const = 0;

protected:
    // Runs before the signal is fired, so a listener that asks the service sees the new value.
    virtual void UpdateSettingsInternal(bool state) = 0;
    void Awake() override;
    void Start() override;

private:
    void OnValueChanged(bool value);
    void ShowMarker(bool state);

    std::shared_ptr<Engine::SignalBus> signalBus_;
    // Empty when the object has no Toggle; Start then only sets the marker.
    Engine::ObjectRef<Engine::Ui::Toggle> toggle_;
    Engine::EventSubscription valueChanged_;
};

class SoundSettingsToggle final : public SettingsToggle {
public:
    void Construct(std::shared_ptr<Engine::SignalBus> bus, std::shared_ptr<ISounds> sounds) {
        SettingsToggle::Construct(std::move(bus));
        sounds_ = std::move(sounds);
    }
    // Sounds reports false while muted, so a toggle that starts during a mute shows the switch as
    // off.
    bool InitialState() const override { return sounds_->SoundsEnabled(); }
    SettingsType Type() const override { return SettingsType::Sound; }

protected:
    void UpdateSettingsInternal(bool state) override { sounds_->SetSoundsEnabled(state); }

private:
    std::shared_ptr<ISounds> sounds_;
};

class MusicSettingsToggle final : public SettingsToggle {
public:
    void Construct(std::shared_ptr<Engine::SignalBus> bus, std::shared_ptr<ISounds> sounds) {
        SettingsToggle::Construct(std::move(bus));
        sounds_ = std::move(sounds);
    }
    bool InitialState() const override { return sounds_->MusicEnabled(); }
    SettingsType Type() const override { return SettingsType::Music; }

protected:
    void UpdateSettingsInternal(bool state) override { sounds_->SetMusicEnabled(state); }

private:
    std::shared_ptr<ISounds> sounds_;
};

class VibroSettingsToggle final : public SettingsToggle {
public:
    void Construct(std::shared_ptr<Engine::SignalBus> bus, std::shared_ptr<IVibrations> vibrations) {
        SettingsToggle::Construct(std::move(bus));
        vibrations_ = std::move(vibrations);
    }
    bool InitialState() const override { return vibrations_->Enabled(); }
    SettingsType Type() const override { return SettingsType::Vibration; }

protected:
    void UpdateSettingsInternal(bool state) override { vibrations_->SetEnabled(state); }

private:
    std::shared_ptr<IVibrations> vibrations_;
};

}  // namespace Orvane::Feedbacks
