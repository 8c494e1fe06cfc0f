#pragma once
#include <memory>
#include <string>

#include "platform/render/Renderer.h"

namespace Engine {

// Where the drawing area sits inside the window's drawable pixels.
struct Letterbox {
    RectInt area;                  // drawing area in drawable pixels
    float pixelsPerPoint = 1.0f;   // drawable pixels per window coordinate unit (high DPI)
};

// The reference portrait aspect of the drawing area.
inline constexpr int ReferenceWidth = 1242;
inline constexpr int ReferenceHeight = 2688;

// Computes the largest area of the reference aspect centred in a drawable of the given size.
Letterbox FitLetterbox(Vector2Int drawable, float pixelsPerPoint = 1.0f);

// A renderer that draws into a letterboxed window.
class IWindowRenderer : public IRenderer {
public:
    virtual Letterbox GetLetterbox() const = 0;
    // Window mouse coordinates to drawing-area pixels (top-left origin); may lie outside the area.
    virtual Vector2 WindowToDrawing(Vector2 windowPoint) const = 0;
    // Window size in window coordinates (touch positions are normalised over it).
    virtual Vector2Int WindowSize() const = 0;
};

class RenderBackend {
public:
    static constexpr int DefaultHeadlessWidth = 621;
    static constexpr int DefaultHeadlessHeight = 1344;

    // Opens a resizable high-DPI window of the reference aspect, about 90% of the usable
    // display height. Throws std::runtime_error with SDL's message on failure.
    static std::unique_ptr<IWindowRenderer> CreateWindowRenderer(const std::string& title);
    // A software renderer on an offscreen surface; needs no video driver.
    static std::unique_ptr<IRenderer> CreateHeadlessRenderer(int width = DefaultHeadlessWidth,
                                                             int height = DefaultHeadlessHeight);
};

}  // namespace Engine
