#pragma once
#include <memory>
#include <span>

#include "platform/core/Math.h"
#include "platform/render/Image.h"

namespace Engine {

// One corner of a triangle: position in output pixels (origin top-left, y down),
// colour multiplied with the texture, uv in [0, 1] over the texture.
struct Vertex {
    Vector2 position;
    Color32 color;
    Vector2 uv;
};

enum class BlendMode { Normal, Additive };
enum class TextureFilter { Nearest, Linear };
enum class TextureUsage { Static, Streaming };

// Pixels that reach a texture only when it is drawn: the renderer asks for them right
// before each draw that uses the texture.
class IPendingPixels {
public:
    virtual ~IPendingPixels() = default;
    virtual void UploadPending() = 0;
};

// An RGBA32 texture owned by the caller. It keeps its renderer's device alive, so it may
// outlive the IRenderer object, but it can only be drawn by the renderer that made it.
class Texture {
public:
    virtual ~Texture() = default;
    // The source asked before every draw with this texture (null: none). Not owned.
    void SetPendingPixels(IPendingPixels* source) { pending_ = source; }
    // Called by the renderer before it draws with the texture.
    void BeforeDraw() const {
        if (pending_) pending_->UploadPending();
    }

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual TextureUsage Usage() const = 0;
    virtual TextureFilter Filter() const = 0;
    virtual void SetFilter(TextureFilter filter) = 0;
    // Uploads Width() x Height() pixels, rows top to bottom.
    virtual void Update(const Color32* pixels) = 0;
    // Uploads a sub-rectangle; pitch is the source row length in pixels.
    virtual void UpdateRect(RectInt area, const Color32* pixels, int pitch) = 0;

private:
    IPendingPixels* pending_ = nullptr;
};

// Draws indexed triangles into an output of OutputSize() pixels.
// A frame is BeginFrame, any number of draws, Present.
class IRenderer {
public:
    virtual ~IRenderer() = default;

    // Drawing-area size in pixels (the letterboxed area for a window).
    virtual Vector2Int OutputSize() const = 0;

    // Starts a frame: clears to the colour, resets clipping and blending to normal.
    virtual void BeginFrame(Color clear) = 0;
    // texture may be null (vertex colours only). Indices refer to vertices; three per triangle.
    virtual void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                              std::span<const int> indices) = 0;
    virtual void SetBlendMode(BlendMode mode) = 0;
    virtual BlendMode GetBlendMode() const = 0;
    // Clips later draws to the rectangle intersected with the current clip; pop restores it.
    // An empty intersection draws nothing.
    virtual void PushClipRect(Rect rect) = 0;
    virtual void PopClipRect() = 0;
    virtual void Present() = 0;

    // The drawing area's pixels. Headless: the last frame at any time. Window: call before
    // Present (a presented back buffer is undefined).
    virtual Image ReadPixels() const = 0;

    virtual std::unique_ptr<Texture> CreateTexture(int width, int height, const Color32* pixels,
                                                   TextureFilter filter = TextureFilter::Linear) = 0;
    // Contents start transparent black; Update uploads a CPU buffer (each frame, typically).
    virtual std::unique_ptr<Texture> CreateStreamingTexture(int width, int height,
                                                            TextureFilter filter = TextureFilter::Linear) = 0;
};

}  // namespace Engine
