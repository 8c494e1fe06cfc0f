/*
 * Writes pointer, drag and swipe events to the log as readable lines. Start subscribes to the
 * injected provider's events and stores the handles. The handlers test their switches when an
 * event fires, so a flag can be changed at run time without subscribing again.
 */
#include "framework/input/InputLogger.h"

#include <cstdio>
#include <string>

#include "platform/core/Log.h"

namespace Orvane::Input {
namespace {

constexpr const char* Prefix = "<color=green>Input:</color> ";

std::string Text(Engine::Vector2 v) {
    // Two very large coordinates can need more than 64 characters; snprintf then cuts the text but
    // still ends it with a null.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y));
    return buffer;
}

// The brackets make what + value a std::string first; Prefix + what would add two pointers and not
// compile.
void Write(const char* what, const std::string& value) { Engine::Log::Message(Prefix + (what + value)); }

}  // namespace

void InputLogger::Start() {
    // Without a provider nothing is subscribed and the logger stays silent.
    if (!inputProvider_) return;
    IInputProvider& input = *inputProvider_;
    subscriptions_.push_back(input.OnTap().Subscribe([this](Engine::Vector2 p) {
        if (logTap) Write("Tap at position: ", Text(p));
    }));
    subscriptions_.push_back(input.OnPointerDown().Subscribe([this](Engine::Vector2 p) {
        if (logPointer) Write("Pointer down at position: ", Text(p));
    }));
    subscriptions_.push_back(input.OnPointerMove().Subscribe([this](Engine::Vector2 p) {
        if (logPointer && logPointerMove) Write("Pointer move at position: ", Text(p));
    }));
    subscriptions_.push_back(input.OnPointerUp().Subscribe([this](Engine::Vector2 p) {
        if (logPointer) Write("Pointer up at position: ", Text(p));
    }));
    subscriptions_.push_back(input.OnDragStart().Subscribe([this](const Drag& d) {
        if (logDrag) Write("Drag start event, info: ", d.ToString());
    }));
    subscriptions_.push_back(input.OnDrag().Subscribe([this](const Drag& d) {
        if (logDrag && logDragMove) Write("Drag event, info: ", d.ToString());
    }));
    subscriptions_.push_back(input.OnDragEnd().Subscribe([this](const Drag& d) {
        if (logDrag) Write("Drag end event, info: ", d.ToString());
    }));
    subscriptions_.push_back(input.OnSwipe().Subscribe([this](const Swipe& s) {
        if (logSwipe) Write("Swipe event, direction: ", s.ToString());
    }));
}

}  // namespace Orvane::Input
