#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/di/Container.h"
#include "platform/di/Kernel.h"
#include "platform/input/CallbackList.h"

namespace Engine {
class InputSystem;
}

namespace Orvane::DebugPanel {

struct DebugToolsMode;

// The keyboard and pointer as the hot keys read them.
class IDebugInputState {
public:
    virtual ~IDebugInputState() = default;
    virtual bool IsKeyHeld(std::string_view key) const = 0;
    virtual bool WentDownThisFrame(std::string_view key) const = 0;
    virtual bool PointerWentDownThisFrame() const = 0;
    // The pointer is the left mouse button (mouse = touch).
    virtual bool LeftMouseWentDownThisFrame() const = 0;
};

// Key and pointer presses of the input system, stamped with the frame they came in.
class InputSystemDebugState final : public IDebugInputState {
public:
    using Inject = Engine::Di::Deps<Engine::InputSystem>;
    explicit InputSystemDebugState(std::shared_ptr<Engine::InputSystem> input);

    bool IsKeyHeld(std::string_view key) const override;
    bool WentDownThisFrame(std::string_view key) const override;
    bool PointerWentDownThisFrame() const override;
    bool LeftMouseWentDownThisFrame() const override { return PointerWentDownThisFrame(); }

private:
    std::shared_ptr<Engine::InputSystem> input_;
    std::map<std::string, std::int64_t, std::less<>> keyDownFrames_;
    std::int64_t pointerDownFrame_ = -1;
    Engine::InputSubscription keyDown_;
    Engine::InputSubscription pointerDown_;
};

// A chord and what it runs.
class DebugAction {
public:
    virtual ~DebugAction() = default;
    virtual bool IsTriggered(const IDebugInputState& input) const = 0;
    virtual std::function<void()> Action() const = 0;
};

// Alt + Ctrl held (either side: "Left Alt", "RightAlt", ...) and Key pressed in this frame.
class KeyboardAction : public DebugAction {
public:
    bool IsTriggered(const IDebugInputState& input) const override;
    virtual std::string Key() const = 0;
};

// The pointer pressed in this frame while every key of Keys is held.
class MouseClickAction : public DebugAction {
public:
    bool IsTriggered(const IDebugInputState& input) const override;
    virtual std::vector<std::string> Keys() const { return {}; }
};

// As MouseClickAction, with the left mouse button.
class LeftMouseClickAction : public MouseClickAction {
public:
    bool IsTriggered(const IDebugInputState& input) const override;
};

class IHotKeyDebug {
public:
    virtual ~IHotKeyDebug() = default;
    virtual void RegisterAction(std::shared_ptr<DebugAction> action) = 0;
};

// Runs the triggered actions each frame while the debug tools are live; inert otherwise.
class HotKeyDebug final : public IHotKeyDebug, public Engine::Di::ITickable {
public:
    using Contracts = std::tuple<IHotKeyDebug>;
    using Inject = Engine::Di::Deps<Engine::Di::Optional<IDebugInputState>, Engine::Di::Optional<DebugToolsMode>>;
    HotKeyDebug(std::shared_ptr<IDebugInputState> input, std::shared_ptr<DebugToolsMode> mode);

    void RegisterAction(std::shared_ptr<DebugAction> action) override;
    void Tick() override;
    // Runs, in registration order, each action whose chord is triggered.
    void UpdateActions();
    std::size_t ActionCount() const { return actions_.size(); }

private:
    std::shared_ptr<IDebugInputState> input_;
    bool active_;
    std::vector<std::shared_ptr<DebugAction>> actions_;
};

}  // namespace Orvane::DebugPanel
