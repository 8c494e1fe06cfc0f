/*
 * Drains SDL's event queue into a reused list of PlatformEvent values. Mouse and finger places
 * both pass through the window's WindowToDrawing, so callers get them in one coordinate space.
 * Event kinds not handled in the switch are dropped. Without a window, places are passed on
 * unconverted.
 */
#include "platform/render/PlatformEvents.h"

#include <SDL.h>

#include <cstring>

#include "platform/render/RenderBackend.h"

namespace Engine {

PlatformEvents::PlatformEvents(const IWindowRenderer* window) : window_(window) { events_.reserve(64); }

PlatformEvents::~PlatformEvents() = default;

// The span looks into events_, so it is valid until the next Poll clears or regrows the list.
std::span<const PlatformEvent> PlatformEvents::Poll() {
    events_.clear();
    const auto toDrawing = [this](float x, float y) {
        return window_ ? window_->WindowToDrawing({x, y}) : Vector2{x, y};
    };
    // The returned reference must be filled in before the next push, which may move the list's
    // storage.
    const auto push = [this](PlatformEventType type) -> PlatformEvent& {
        events_.emplace_back();
        events_.back().type = type;
        return events_.back();
    };
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        switch (e.type) {
            case SDL_QUIT: push(PlatformEventType::Quit); break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) push(PlatformEventType::Resized);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // SDL also makes mouse events out of touches; skipping them keeps one touch from
                // arriving as both finger and mouse.
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                PlatformEvent& ev = push(e.type == SDL_MOUSEBUTTONDOWN ? PlatformEventType::MouseDown
                                                                       : PlatformEventType::MouseUp);
                ev.position = toDrawing(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                ev.button = e.button.button;
                break;
            }
            case SDL_MOUSEMOTION: {
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                PlatformEvent& ev = push(PlatformEventType::MouseMove);
                ev.position = toDrawing(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                PlatformEvent& ev = push(e.type == SDL_FINGERDOWN ? PlatformEventType::FingerDown
                                         : e.type == SDL_FINGERUP ? PlatformEventType::FingerUp
                                                                  : PlatformEventType::FingerMove);
                // SDL gives finger places as fractions of the window: 0.5 across an 800 wide
                // window becomes 400 before conversion. With no window the size of 1 by 1 leaves
                // the fractions as they are.
                const Vector2Int size = window_ ? window_->WindowSize() : Vector2Int{1, 1};
                ev.position = toDrawing(e.tfinger.x * static_cast<float>(size.x), e.tfinger.y * static_cast<float>(size.y));
                ev.finger = static_cast<std::int64_t>(e.tfinger.fingerId);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                PlatformEvent& ev = push(e.type == SDL_KEYDOWN ? PlatformEventType::KeyDown : PlatformEventType::KeyUp);
                ev.repeat = e.key.repeat != 0;
                const char* name = SDL_GetKeyName(e.key.keysym.sym);
                // Copies at most one byte less than the array holds, leaving the last for the
                // terminator; a longer name is cut.
                std::strncpy(ev.keyName.data(), name ? name : "", ev.keyName.size() - 1);
                break;
            }
            default: break;
        }
    }
    return events_;
}

}  // namespace Engine
