/*
 * Turns raw key and pointer presses into hot key actions. The input callbacks stamp each press
 * with the current frame number, and during Tick the actions compare those stamps with the frame
 * they run in. A press thus counts for one frame and needs no clearing, provided that Tick runs in
 * the same frame as the callback.
 */
#include "framework/debug_panel/HotKeys.h"

#include <cctype>

#include "framework/debug_panel/DebugOptions.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"

namespace Orvane::DebugPanel {
namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Tries the bare name and both spellings of each side, so "Alt" matches "Alt", "Left Alt" and
// "LeftAlt".
bool EitherSideHeld(const IDebugInputState& input, std::string_view modifier) {
    const std::string name(modifier);
    for (const char* side : {"", "Left ", "Right ", "Left", "Right"})
        if (input.IsKeyHeld(side + name)) return true;
    return false;
}

}  // namespace

InputSystemDebugState::InputSystemDebugState(std::shared_ptr<Engine::InputSystem> input) : input_(std::move(input)) {
    // Names are stored in lower case and looked up the same way, so WentDownThisFrame ignores
    // case. IsKeyHeld passes its key on unchanged.
    keyDown_ = input_->OnKeyDown([this](std::string_view key) { keyDownFrames_[Lower(key)] = Engine::Time::frameCount(); });
    pointerDown_ = input_->hold().OnStarted(
        [this](const Engine::InputActionContext&) { pointerDownFrame_ = Engine::Time::frameCount(); });
}

bool InputSystemDebugState::IsKeyHeld(std::string_view key) const { return input_->IsKeyPressed(key); }

bool InputSystemDebugState::WentDownThisFrame(std::string_view key) const {
    auto it = keyDownFrames_.find(Lower(key));
    return it != keyDownFrames_.end() && it->second == Engine::Time::frameCount();
}

// The stamp starts at -1, so nothing matches before the first press.
bool InputSystemDebugState::PointerWentDownThisFrame() const {
    return pointerDownFrame_ == Engine::Time::frameCount();
}

bool KeyboardAction::IsTriggered(const IDebugInputState& input) const {
    return EitherSideHeld(input, "Alt") && EitherSideHeld(input, "Ctrl") && input.WentDownThisFrame(Key());
}

// With no keys listed, the pointer press alone is enough.
bool MouseClickAction::IsTriggered(const IDebugInputState& input) const {
    if (!input.PointerWentDownThisFrame()) return false;
    for (const std::string& key : Keys())
        if (!input.IsKeyHeld(key)) return false;
    return true;
}

bool LeftMouseClickAction::IsTriggered(const IDebugInputState& input) const {
    return input.LeftMouseWentDownThisFrame() && MouseClickAction::IsTriggered(input);
}

// Whether the hot keys are live is decided once, here; a later change to the mode has no effect. A
// missing input or mode leaves them off. The check reads the member input_, which is declared
// before active_ and so already set.
HotKeyDebug::HotKeyDebug(std::shared_ptr<IDebugInputState> input, std::shared_ptr<DebugToolsMode> mode)
    : input_(std::move(input)), active_(mode && mode->active && input_) {}

void HotKeyDebug::RegisterAction(std::shared_ptr<DebugAction> action) {
    if (action) actions_.push_back(std::move(action));
}

void HotKeyDebug::Tick() {
    if (active_) UpdateActions();
}

// Does not look at active_; only Tick does, so a direct call runs the actions even when the tools
// are off.
void HotKeyDebug::UpdateActions() {
    if (!input_) return;
    // An action may register another; only those present at the start run.
    const std::size_t count = actions_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy of the pointer, because an action that registers another can make the vector move
        // its elements.
        const auto action = actions_[i];
        if (action->IsTriggered(*input_))
            if (auto run = action->Action()) run();
    }
}

}  // namespace Orvane::DebugPanel
