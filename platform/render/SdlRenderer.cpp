/*
 * Draws triangle lists through SDL's 2D renderer, into a letterboxed window or onto an offscreen
 * surface. The factory functions near the end build a shared device and hand it to the renderer;
 * textures hold shares of the same device, so it lives until its last user is gone. BeginFrame
 * fixes the drawing area that clipping and read-back then rely on. DrawGeometry checks the
 * texture, brings its blend mode up to date and passes the vertices to Submit, going through
 * AsQuad or Split when a textured triangle is too big for SDL's software filler. Those two fill
 * scratch buffers that later draws reuse.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/DriverLibraries.h"
#include "platform/render/SdlDevice.h"

namespace Engine {
namespace {

// Pixel arrays are copied as raw RGBA32 bytes, and Submit hands SDL pointers straight into the
// Vertex array. Both work only while Color32 has SDL_Color's layout and Vector2 is two packed
// floats.
static_assert(sizeof(Color32) == sizeof(SDL_Color));
static_assert(offsetof(Color32, r) == offsetof(SDL_Color, r) && offsetof(Color32, a) == offsetof(SDL_Color, a));
static_assert(sizeof(Vector2) == 2 * sizeof(float));

SDL_BlendMode ToSdl(BlendMode mode) {
    return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

SDL_ScaleMode ToSdl(TextureFilter filter) {
    return filter == TextureFilter::Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
}

// Pairs an SDL texture with the device that made it. DrawGeometry compares Owner with its own
// device, because an SDL texture can be used only with the renderer that created it.
class SdlTexture final : public Texture {
public:
    SdlTexture(std::shared_ptr<Sdl::Device> device, int width, int height, TextureUsage usage,
               TextureFilter filter)
        : device_(std::move(device)), width_(width), height_(height), usage_(usage), filter_(filter) {
        // Checked before any SDL call; the row sizes in Update and the unsigned size arithmetic in
        // CreateStreamingTexture depend on positive dimensions.
        if (width <= 0 || height <= 0) throw std::invalid_argument("Texture size must be positive");
        const int access = usage == TextureUsage::Streaming ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
        texture_.reset(SDL_CreateTexture(device_->renderer.get(), SDL_PIXELFORMAT_RGBA32, access, width, height));
        if (!texture_) Sdl::Fail("SDL_CreateTexture failed");
        SDL_SetTextureScaleMode(texture_.get(), ToSdl(filter));
        // Must match the initial value of blend_, or UseBlend would skip a change that SDL still
        // needs.
        SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_BLEND);
    }

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    TextureUsage Usage() const override { return usage_; }
    TextureFilter Filter() const override { return filter_; }
    void SetFilter(TextureFilter filter) override {
        filter_ = filter;
        SDL_SetTextureScaleMode(texture_.get(), ToSdl(filter));
    }

    void Update(const Color32* pixels) override {
        // A locked texture may pad its rows, so the pitch SDL reports decides the copy. With width
        // 100 a row is 400 bytes: at pitch 400 one memcpy moves everything, at pitch 512 row y
        // goes to byte offset y * 512. The target is stepped in bytes, the source in pixels.
        if (usage_ == TextureUsage::Streaming) {
            void* target = nullptr;
            int pitch = 0;
            if (SDL_LockTexture(texture_.get(), nullptr, &target, &pitch) != 0) Sdl::Fail("SDL_LockTexture failed");
            const std::size_t row = static_cast<std::size_t>(width_) * sizeof(Color32);
            if (static_cast<std::size_t>(pitch) == row) {
                std::memcpy(target, pixels, row * height_);
            } else {
                for (int y = 0; y < height_; ++y) {
                    std::memcpy(static_cast<std::byte*>(target) + static_cast<std::size_t>(y) * pitch,
                                pixels + static_cast<std::size_t>(y) * width_, row);
                }
            }
            SDL_UnlockTexture(texture_.get());
        } else if (SDL_UpdateTexture(texture_.get(), nullptr, pixels, width_ * 4) != 0) {
            Sdl::Fail("SDL_UpdateTexture failed");
        }
    }

    // The caller's pitch counts pixels while SDL wants bytes. To upload an 8 pixel wide area out
    // of a 64 pixel wide image, pass pitch 64; SDL then steps 256 bytes per source row.
    void UpdateRect(RectInt area, const Color32* pixels, int pitch) override {
        const SDL_Rect rect{area.x, area.y, area.width, area.height};
        if (SDL_UpdateTexture(texture_.get(), &rect, pixels, pitch * 4) != 0) Sdl::Fail("SDL_UpdateTexture failed");
    }

    SDL_Texture* Handle() const { return texture_.get(); }
    const Sdl::Device* Owner() const { return device_.get(); }

    // SDL blends textured geometry by the texture's own mode, not by the renderer's draw mode, so
    // the mode is brought up to date before each use. It is const because draws receive a const
    // Texture; blend_ remembers the last mode to skip repeated SDL calls.
    void UseBlend(SDL_BlendMode mode) const {
        if (mode != blend_) {
            SDL_SetTextureBlendMode(texture_.get(), mode);
            blend_ = mode;
        }
    }

private:
    // Declared before texture_ so that it is released after it; the share keeps the SDL renderer
    // alive even when the SdlRenderer object is already gone.
    std::shared_ptr<Sdl::Device> device_;
    Sdl::TexturePtr texture_;  // destroyed before device_ releases the renderer
    int width_;
    int height_;
    TextureUsage usage_;
    TextureFilter filter_;
    mutable SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;
};

// Serves both kinds of output. A null device_->window means headless: the whole surface is then
// the drawing area and there are no bars.
class SdlRenderer final : public IWindowRenderer {
    static constexpr int WhiteSize = 256;

public:
    explicit SdlRenderer(std::shared_ptr<Sdl::Device> device) : device_(std::move(device)) {
        clips_.reserve(16);
        split_.reserve(96);
        splitIndices_.reserve(96);
        // Set here as well as in BeginFrame, so that PushClipRect and ReadPixels have a valid area
        // before the first frame.
        area_ = ComputeLetterbox().area;
        // Opaque white leaves the vertex colours unchanged when multiplied, so sampling this
        // texture looks the same as drawing without one.
        const std::vector<Color32> white(WhiteSize * WhiteSize, Color32(255, 255, 255, 255));
        white_ = std::make_unique<SdlTexture>(device_, WhiteSize, WhiteSize, TextureUsage::Static, TextureFilter::Nearest);
        white_->Update(white.data());
    }

    // Asks SDL anew on each call, so a resize shows at once, whereas area_ keeps the size the
    // current frame was started with.
    Vector2Int OutputSize() const override {
        const Letterbox box = ComputeLetterbox();
        return {box.area.width, box.area.height};
    }

    Letterbox GetLetterbox() const override { return ComputeLetterbox(); }

    // Scales window units to drawable pixels first, then subtracts the area's corner, which is
    // already in pixels. With pixelsPerPoint 2 and area.x 100, a window x of 80 becomes 160 - 100
    // = 60; a point in the left bar comes out negative.
    Vector2 WindowToDrawing(Vector2 p) const override {
        const Letterbox box = ComputeLetterbox();
        return {p.x * box.pixelsPerPoint - static_cast<float>(box.area.x),
                p.y * box.pixelsPerPoint - static_cast<float>(box.area.y)};
    }

    Vector2Int WindowSize() const override {
        if (!device_->window) return OutputSize();
        int w = 0, h = 0;
        SDL_GetWindowSize(device_->window.get(), &w, &h);
        return {w, h};
    }

    void BeginFrame(Color clear) override {
        SDL_Renderer* r = Handle();
        area_ = ComputeLetterbox().area;
        clips_.clear();
        clipEmpty_ = false;
        // A clip rectangle left over from the last frame would also cut the background fill below,
        // so it is lifted first.
        SDL_RenderSetClipRect(r, nullptr);
        SDL_RenderSetViewport(r, nullptr);
        // Paints the bars around the drawing area black. Headless output has no bars, so the fill
        // further down covers it completely.
        if (device_->window) {
            SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
            SDL_RenderClear(r);
        }
        const SDL_Rect viewport{area_.x, area_.y, area_.width, area_.height};
        // From here on SDL measures vertices and clip rectangles from the drawing area's corner,
        // which is why callers and clips_ need not know the letterbox offset.
        SDL_RenderSetViewport(r, &viewport);
        const Color32 c = Color32::From(clear);
        // Without blending the clear colour replaces the old pixels, alpha included. SetBlendMode
        // at the end puts the draw mode back to normal blending.
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(r, nullptr);
        SetBlendMode(BlendMode::Normal);
    }

    void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                      std::span<const int> indices) override {
        // Besides saving work, this guarantees Submit a first vertex to take its pointers from.
        if (clipEmpty_ || vertices.empty() || indices.empty()) return;
        // SDL's software path ignores additive blending for plain coloured quads, so those sample a
        // white texture instead. It is large so that a clipped, scaled copy keeps whole texels.
        const SdlTexture* sdl = blend_ == BlendMode::Additive ? white_.get() : nullptr;
        // A caller's texture takes the place of the white one, even in additive mode. Pending
        // pixels are uploaded before anything is submitted, so the draw samples the new contents.
        if (texture) {
            texture->BeforeDraw();
            sdl = dynamic_cast<const SdlTexture*>(texture);
            if (!sdl || sdl->Owner() != device_.get()) {
                Log::Error("DrawGeometry: the texture belongs to another renderer");
                return;
            }
        }
        SDL_Texture* handle = nullptr;
        if (sdl) {
            sdl->UseBlend(ToSdl(blend_));
            handle = sdl->Handle();
            // Only textured draws are tested, since the overflow concerns texel coordinates; plain
            // coloured triangles go straight to Submit.
            if (NeedsSplit(*sdl, vertices, indices)) {
                // One rectangle goes to SDL as the four-corner quad it copies as a whole.
                if (AsQuad(vertices, indices)) {
                    Submit(handle, quad_, QuadIndices);
                } else {
                    Split(*sdl, vertices, indices);
                    Submit(handle, split_, splitIndices_);
                }
                return;
            }
        }
        Submit(handle, vertices, indices);
    }

    // The SDL draw mode set here affects fills and untextured geometry. Textures pick up blend_
    // later, through UseBlend in DrawGeometry.
    void SetBlendMode(BlendMode mode) override {
        blend_ = mode;
        SDL_SetRenderDrawBlendMode(Handle(), ToSdl(mode));
    }
    BlendMode GetBlendMode() const override { return blend_; }

    // Rounds the edges rather than the size, so rectangles that share an edge still meet without a
    // gap. With x 10.4 and width 20.3 the edges 10.4 and 30.7 become 10 and 31, giving a width of
    // 21.
    void PushClipRect(Rect rect) override {
        RectInt next{Mathf::RoundToInt(rect.x), Mathf::RoundToInt(rect.y), 0, 0};
        int x1 = Mathf::RoundToInt(rect.xMax());
        int y1 = Mathf::RoundToInt(rect.yMax());
        // The outermost limit starts at 0, 0 and not at area_'s corner, because clip rectangles
        // are relative to the viewport.
        const RectInt outer = clips_.empty() ? RectInt{0, 0, area_.width, area_.height} : clips_.back();
        next.x = std::max(next.x, outer.x);
        next.y = std::max(next.y, outer.y);
        x1 = std::min(x1, outer.x + outer.width);
        y1 = std::min(y1, outer.y + outer.height);
        // Rectangles that do not overlap would give a negative size. The empty result is still
        // pushed, so the matching pop removes the right entry.
        next.width = std::max(0, x1 - next.x);
        next.height = std::max(0, y1 - next.y);
        clips_.push_back(next);
        ApplyClip();
    }

    void PopClipRect() override {
        if (clips_.empty()) {
            Log::Error("PopClipRect without a matching PushClipRect");
            return;
        }
        clips_.pop_back();
        ApplyClip();
    }

    void Present() override { SDL_RenderPresent(Handle()); }

    // Uses the area from the last BeginFrame instead of a fresh letterbox, so the image matches
    // what was drawn even if the window has been resized since. The area's offset leaves the bars
    // out.
    Image ReadPixels() const override {
        Image image(area_.width, area_.height);
        if (image.pixels.empty()) return image;
        const SDL_Rect rect{area_.x, area_.y, area_.width, area_.height};
        if (SDL_RenderReadPixels(Handle(), &rect, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                                 area_.width * 4) != 0) {
            Sdl::Fail("SDL_RenderReadPixels failed");
        }
        return image;
    }

    // With null pixels the texture's contents are undefined until the first Update.
    std::unique_ptr<Texture> CreateTexture(int width, int height, const Color32* pixels,
                                           TextureFilter filter) override {
        auto texture = std::make_unique<SdlTexture>(device_, width, height, TextureUsage::Static, filter);
        if (pixels) texture->Update(pixels);
        return texture;
    }

    std::unique_ptr<Texture> CreateStreamingTexture(int width, int height, TextureFilter filter) override {
        // Creating the texture first also validates the size: a negative width would otherwise
        // turn into a huge element count for the blank buffer.
        auto texture = std::make_unique<SdlTexture>(device_, width, height, TextureUsage::Streaming, filter);
        const std::vector<Color32> blank(static_cast<std::size_t>(width) * height, Color32(0, 0, 0, 0));
        texture->Update(blank.data());
        return texture;
    }

private:
    SDL_Renderer* Handle() const { return device_->renderer.get(); }

    // SDL's software triangle filler holds a texel coordinate times twice the
    // triangle's doubled area (half-pixel fixed point) in 32 bits: a big texture on
    // a big triangle wraps around and reads outside the texture. Such a draw goes to
    // SDL as a four-corner quad when it is one rectangle (SDL copies that without
    // the filler); other triangles are cut into four at their edge midpoints until
    // each fits.
    static constexpr double SafeProduct = 1u << 30;

    // Works on whole pixels in half-pixel units, so both sides of the product are doubled and the
    // result is four times the doubled area. Corners (0,0), (100,0), (0,100) give 200 * 200 =
    // 40000. The absolute value makes the winding irrelevant.
    static double FixedArea(const Vertex& a, const Vertex& b, const Vertex& c) {
        const double ax = 2.0 * std::trunc(a.position.x), ay = 2.0 * std::trunc(a.position.y);
        const double bx = 2.0 * std::trunc(b.position.x), by = 2.0 * std::trunc(b.position.y);
        const double cx = 2.0 * std::trunc(c.position.x), cy = 2.0 * std::trunc(c.position.y);
        return std::abs((bx - ax) * (cy - ay) - (by - ay) * (cx - ax));
    }

    // With a 256 texel texture, a right triangle with legs of 1000 pixels gives 4000000 * 257,
    // about 1.03e9, which is below the limit of 1073741824. Legs of 1024 give 4194304 * 257 =
    // 1077936128, which is too big. Doubles keep this check itself from overflowing.
    static bool TooBig(const SdlTexture& t, const Vertex& a, const Vertex& b, const Vertex& c) {
        return FixedArea(a, b, c) * static_cast<double>(std::max(t.Width(), t.Height()) + 1) >= SafeProduct;
    }

    // One oversized triangle is enough to reroute the whole draw. Indices left over after the last
    // full triple are ignored, and the indices must lie within v because they are not checked.
    static bool NeedsSplit(const SdlTexture& t, std::span<const Vertex> v, std::span<const int> indices) {
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            if (TooBig(t, v[indices[i]], v[indices[i + 1]], v[indices[i + 2]])) return true;
        }
        return false;
    }

    // Both triangles share the diagonal from corner 0 to corner 2; this relies on AsQuad storing
    // the corners clockwise from the top left.
    static constexpr std::array<int, 6> QuadIndices{0, 1, 2, 0, 2, 3};

    // Two triangles over an axis-aligned rectangle, whatever their vertex order: into
    // quad_ as top-left, top-right, bottom-right, bottom-left.
    bool AsQuad(std::span<const Vertex> v, std::span<const int> indices) {
        if (indices.size() != 6) return false;
        const Vertex& first = v[indices[0]];
        float x0 = first.position.x, x1 = x0, y0 = first.position.y, y1 = y0;
        for (int i : indices) {
            x0 = std::min(x0, v[i].position.x);
            x1 = std::max(x1, v[i].position.x);
            y0 = std::min(y0, v[i].position.y);
            y1 = std::max(y1, v[i].position.y);
        }
        // Rejects rectangles without width or height; written as negations so that NaN bounds fail
        // too.
        if (!(x0 < x1) || !(y0 < y1)) return false;
        const std::array<Vector2, 4> corners{Vector2{x0, y0}, Vector2{x1, y0}, Vector2{x1, y1}, Vector2{x0, y1}};
        std::array<bool, 4> seen{};
        for (int i : indices) {
            const Vertex& p = v[i];
            int corner = -1;
            for (int c = 0; c < 4; ++c) {
                // Exact comparison is right here: the bounds were picked from these same
                // coordinates, so a true corner matches bit for bit.
                if (p.position.x == corners[c].x && p.position.y == corners[c].y) corner = c;
            }
            if (corner < 0) return false;
            const Vertex& known = quad_[static_cast<std::size_t>(corner)];
            // The two corners on the diagonal occur twice. If the copies differ in uv or colour,
            // one quad can not stand for both triangles. Testing seen first keeps entries from an
            // earlier draw out of the comparison.
            if (seen[corner] && (known.uv.x != p.uv.x || known.uv.y != p.uv.y || !(known.color == p.color))) return false;
            quad_[static_cast<std::size_t>(corner)] = p;
            seen[corner] = true;
        }
        // Six valid corners may still miss one: the same triangle given twice touches just three,
        // and is no rectangle.
        if (!(seen[0] && seen[1] && seen[2] && seen[3])) return false;
        // The uv must follow the axes, as a copy of a texture rectangle does.
        return quad_[0].uv.y == quad_[1].uv.y && quad_[3].uv.y == quad_[2].uv.y && quad_[0].uv.x == quad_[3].uv.x &&
               quad_[1].uv.x == quad_[2].uv.x;
    }

    // Swapping a and b gives the same result, so two triangles that cut a shared edge get
    // identical midpoints and no crack opens. Colours round half up: 10 and 13 give (10 + 13 + 1)
    // / 2 = 12. The sum is an int, so 255 + 255 does not wrap.
    static Vertex Midpoint(const Vertex& a, const Vertex& b) {
        const auto mix = [](std::uint8_t x, std::uint8_t y) { return static_cast<std::uint8_t>((x + y + 1) / 2); };
        return {(a.position + b.position) * 0.5f,
                Color32(mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b),
                        mix(a.color.a, b.color.a)),
                (a.uv + b.uv) * 0.5f};
    }

    // Each cut leaves four triangles of about a quarter of the area with the winding kept. A
    // product eight times the limit drops to two times, then to half, so two levels and 16
    // triangles suffice. The depth cap bounds one input triangle to 4^8 = 65536 pieces; whatever
    // is reached there is emitted as it is.
    void AddTriangle(const SdlTexture& t, const Vertex& a, const Vertex& b, const Vertex& c, int depth) {
        if (depth < 8 && TooBig(t, a, b, c)) {
            const Vertex ab = Midpoint(a, b), bc = Midpoint(b, c), ca = Midpoint(c, a);
            AddTriangle(t, a, ab, ca, depth + 1);
            AddTriangle(t, ab, b, bc, depth + 1);
            AddTriangle(t, ca, bc, c, depth + 1);
            AddTriangle(t, ab, bc, ca, depth + 1);
            return;
        }
        // Corners are repeated instead of shared, so the indices run 0, 1, 2, ... and Submit
        // recognises a plain list.
        for (const Vertex* v : {&a, &b, &c}) {
            splitIndices_.push_back(static_cast<int>(split_.size()));
            split_.push_back(*v);
        }
    }

    void Split(const SdlTexture& t, std::span<const Vertex> v, std::span<const int> indices) {
        split_.clear();
        splitIndices_.clear();
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            AddTriangle(t, v[indices[i]], v[indices[i + 1]], v[indices[i + 2]], 0);
        }
    }

    // Indices 0, 1, 2, ... in order: the triangles are a plain list.
    static bool InOrder(std::span<const Vertex> vertices, std::span<const int> indices) {
        if (indices.size() != vertices.size()) return false;
        for (std::size_t i = 0; i < indices.size(); ++i) {
            if (indices[i] != static_cast<int>(i)) return false;
        }
        return true;
    }

    // Needs at least one vertex. Position, colour and uv lie interleaved in Vertex, so all three
    // pointers start in the first vertex and advance by the same stride.
    void Submit(SDL_Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
        const Vertex& first = vertices.front();
        constexpr int stride = static_cast<int>(sizeof(Vertex));
        // A plain triangle list goes without indices. SDL's software renderer then matches the
        // corners two triangles repeat and copies each textured rectangle whole; given indices
        // that never repeat it fills the triangles instead, and its filler maps a rectangle's
        // texels one row and one column short, so a glyph lost its bottom row of ink.
        const bool list = InOrder(vertices, indices);
        const int result = SDL_RenderGeometryRaw(
            Handle(), texture, &first.position.x, stride, reinterpret_cast<const SDL_Color*>(&first.color), stride,
            &first.uv.x, stride, static_cast<int>(vertices.size()), list ? nullptr : indices.data(),
            list ? 0 : static_cast<int>(indices.size()), list ? 0 : static_cast<int>(sizeof(int)));
        // A failed draw is logged and the frame goes on, unlike texture creation and read-back,
        // which throw.
        if (result != 0) Log::Error(std::string("DrawGeometry failed: ") + SDL_GetError());
    }

    Letterbox ComputeLetterbox() const {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(Handle(), &w, &h);
        if (!device_->window) return Letterbox{RectInt{0, 0, w, h}, 1.0f};
        int ww = 0, wh = 0;
        SDL_GetWindowSize(device_->window.get(), &ww, &wh);
        // The output size is in pixels and the window size in window units, so their ratio is the
        // pixel density: 1200 over 600 gives 2. A window of zero width falls back to 1.
        const float ppp = ww > 0 ? static_cast<float>(w) / static_cast<float>(ww) : 1.0f;
        return FitLetterbox({w, h}, ppp);
    }

    // SDL treats an empty clip rectangle as "no clipping", so an empty clip skips draws instead.
    void ApplyClip() {
        if (clips_.empty()) {
            clipEmpty_ = false;
            SDL_RenderSetClipRect(Handle(), nullptr);
            return;
        }
        const RectInt& c = clips_.back();
        // While the clip is empty, SDL keeps its previous rectangle. That does no harm, since
        // DrawGeometry returns early until a push, a pop or BeginFrame sets the clip again.
        clipEmpty_ = c.width <= 0 || c.height <= 0;
        if (!clipEmpty_) {
            const SDL_Rect rect{c.x, c.y, c.width, c.height};
            SDL_RenderSetClipRect(Handle(), &rect);
        }
    }

    std::shared_ptr<Sdl::Device> device_;
    std::unique_ptr<SdlTexture> white_;
    // Drawing area of the current frame in drawable pixels, letterbox offset included.
    RectInt area_;
    // Each entry is already intersected with the ones below it, so the last one alone is the
    // active clip and popping restores its parent.
    std::vector<RectInt> clips_;
    // Holds a usable rectangle only right after AsQuad returned true; a rejected draw may leave it
    // partly overwritten.
    std::array<Vertex, 4> quad_{};
    std::vector<Vertex> split_;
    std::vector<int> splitIndices_;
    bool clipEmpty_ = false;
    BlendMode blend_ = BlendMode::Normal;
};

}  // namespace

// Compares the aspects by cross-multiplying, in long long so the products fit, and rounds the
// derived side to the nearest pixel. For 1920 x 1080, 5160960 exceeds 1341360, so the height stays
// and the width becomes 1342704 / 2688 = 499 at x = 710. For 1242 x 3000 the width stays, the
// height is 2688 and y is 156. Negative sizes count as zero.
Letterbox FitLetterbox(Vector2Int drawable, float pixelsPerPoint) {
    const long long w = std::max(drawable.x, 0), h = std::max(drawable.y, 0);
    RectInt area{0, 0, static_cast<int>(w), static_cast<int>(h)};
    if (w * ReferenceHeight > h * ReferenceWidth) {
        area.width = static_cast<int>((h * ReferenceWidth + ReferenceHeight / 2) / ReferenceHeight);
        area.x = static_cast<int>((w - area.width) / 2);
    } else {
        area.height = static_cast<int>((w * ReferenceHeight + ReferenceWidth / 2) / ReferenceWidth);
        area.y = static_cast<int>((h - area.height) / 2);
    }
    return Letterbox{area, pixelsPerPoint};
}

std::unique_ptr<IWindowRenderer> RenderBackend::CreateWindowRenderer(const std::string& title) {
#if defined(__SANITIZE_ADDRESS__)
    // The video driver (Mesa: libglapi's dispatch names, the EGL display, the swrast screen)
    // keeps process-long blocks in its libraries' globals. SDL unloads those libraries at
    // SDL_VideoQuit; LeakSanitizer then no longer sees the globals and reports the blocks
    // (7 KB once per process), and can not name the unloaded library for a suppression.
    // Sanitizer builds keep the driver mapped, as it would be until exit anyway.
    const std::vector<std::string> loadedBefore = Sdl::LoadedLibraries();
#endif
    // Filled in dependency order: subsystem, window, renderer. If a step throws, the device's
    // destructor releases what exists in reverse.
    auto device = std::make_shared<Sdl::Device>();
    device->subsystem = std::make_unique<Sdl::Subsystem>(SDL_INIT_VIDEO);
    // SDL reads this hint when a renderer is created, so it has to be set before
    // SDL_CreateRenderer.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");

    SDL_Rect usable{0, 0, 1280, 800};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) {
        usable = SDL_Rect{0, 0, 1280, 800};
    }
    // A usable height of 1045 gives a height of 940 and a width of 940 * 1242 / 2688 = 434. On a
    // display narrower than that, the width is taken as 90% of the usable width and the height
    // follows from it.
    int height = std::max(1, static_cast<int>(usable.h * 0.9f));
    int width = std::max(1, height * ReferenceWidth / ReferenceHeight);
    if (width > usable.w) {
        width = std::max(1, static_cast<int>(usable.w * 0.9f));
        height = std::max(1, width * ReferenceHeight / ReferenceWidth);
    }
    device->window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!device->window) Sdl::Fail("SDL_CreateWindow failed");
    device->renderer.reset(SDL_CreateRenderer(device->window.get(), -1, SDL_RENDERER_ACCELERATED));
    // A missing accelerated driver is no error; creation fails only if the software renderer can
    // not be made either.
    if (!device->renderer) {
        Log::Warning(std::string("No accelerated renderer, using software: ") + SDL_GetError());
        device->renderer.reset(SDL_CreateRenderer(device->window.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!device->renderer) Sdl::Fail("SDL_CreateRenderer failed");
    SDL_RenderSetVSync(device->renderer.get(), 0);
#if defined(__SANITIZE_ADDRESS__)
    Sdl::KeepLoadedSince(loadedBefore);
#endif
    return std::make_unique<SdlRenderer>(std::move(device));
}

// Creates no subsystem and no window; the null window is what marks the device as headless. The
// software renderer draws into the surface without owning it, so Device keeps both.
std::unique_ptr<IRenderer> RenderBackend::CreateHeadlessRenderer(int width, int height) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("Headless renderer size must be positive");
    auto device = std::make_shared<Sdl::Device>();
    device->surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!device->surface) Sdl::Fail("SDL_CreateRGBSurfaceWithFormat failed");
    device->renderer.reset(SDL_CreateSoftwareRenderer(device->surface.get()));
    if (!device->renderer) Sdl::Fail("SDL_CreateSoftwareRenderer failed");
    return std::make_unique<SdlRenderer>(std::move(device));
}

}  // namespace Engine
