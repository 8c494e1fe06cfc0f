/*
 * Turns UTF-8 text into textured quads. TtfFont rasterises a glyph with SDL_ttf the first time it
 * is asked for, packs it into a CPU-side atlas and uploads that image when Atlas is called. The
 * layout functions break text into lines, walk each line with a pen and append one quad per inked
 * glyph to a mesh. Building a mesh can load glyphs, so Atlas should be fetched afterwards. When
 * the atlas grows, uv values change and AtlasGeneration rises, so meshes built earlier must be
 * rebuilt.
 */
#include "platform/render/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <unordered_map>

#include "platform/core/Log.h"

namespace Engine {
namespace {

// Stands in both for malformed UTF-8 and for characters the font lacks.
constexpr char32_t Replacement = 0xFFFD;
// Empty texels kept between glyphs, so that linear filtering does not pick up a neighbour's edge.
constexpr int Padding = 1;
constexpr int MaxAtlasSize = 4096;

// Keeps SDL_ttf initialised while any font lives (TTF_Init is counted).
class TtfLibrary {
public:
    // If this throws, the destructor does not run, so TTF_Quit is paired only with a successful
    // TTF_Init.
    TtfLibrary() {
        if (TTF_Init() != 0) throw std::runtime_error(std::string("TTF_Init failed: ") + TTF_GetError());
    }
    ~TtfLibrary() { TTF_Quit(); }
    TtfLibrary(const TtfLibrary&) = delete;
    TtfLibrary& operator=(const TtfLibrary&) = delete;
};

struct FontDeleter {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

int NextPowerOfTwo(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

// Glyph pointers handed out stay valid for the font's lifetime: ascii_ has a fixed size and an
// unordered_map does not move its elements when it rehashes. The uv behind a pointer can still
// change when the atlas grows.
class TtfFont final : public Font {
public:
    TtfFont(IRenderer& renderer, std::shared_ptr<TtfLibrary> library, const std::string& path, int size, bool bold)
        : renderer_(renderer), library_(std::move(library)), size_(size), bold_(bold) {
        if (!std::filesystem::exists(path)) throw std::runtime_error("Font file not found: " + path);
        font_.reset(TTF_OpenFont(path.c_str(), size));
        if (!font_) throw std::runtime_error("Cannot open font " + path + ": " + TTF_GetError());
        TTF_SetFontKerning(font_.get(), 1);
        ascent_ = static_cast<float>(TTF_FontAscent(font_.get()));
        // SDL_ttf reports the descent as a negative number; here it is a positive distance below
        // the baseline.
        descent_ = static_cast<float>(-TTF_FontDescent(font_.get()));
        lineHeight_ = static_cast<float>(TTF_FontLineSkip(font_.get()));
        // Size 40 asks for 480 and gets a 512 pixel square; size 16 asks for 192 and is raised to
        // 256.
        const int side = std::clamp(NextPowerOfTwo(size * 12), 256, MaxAtlasSize);
        atlas_ = Image(side, side);
        // Loads printable ASCII up front, so ordinary text seldom changes the atlas later. It has
        // to follow the ascent, which Load uses to place glyphs.
        for (char32_t c = 32; c < 127; ++c) GetGlyph(c);
    }

    int Size() const override { return size_; }
    bool Bold() const override { return bold_; }
    float Ascent() const override { return ascent_; }
    float Descent() const override { return descent_; }
    float LineHeight() const override { return lineHeight_; }
    std::uint32_t AtlasGeneration() const override { return generation_; }

    // Codes below 128 index an array, others go through a map. Failed lookups are remembered as
    // well, so a missing character costs one attempt; the result is null if the font has neither
    // the character nor a substitute.
    const Glyph* GetGlyph(char32_t ch) override {
        if (ch < ascii_.size()) {
            Slot& slot = ascii_[ch];
            if (!slot.known) Load(ch, slot);
            return slot.present ? &slot.glyph : nullptr;
        }
        auto it = others_.find(ch);
        if (it == others_.end()) {
            it = others_.emplace(ch, Slot{}).first;
            Load(ch, it->second);
        }
        return it->second.present ? &it->second.glyph : nullptr;
    }

    float Kerning(char32_t previous, char32_t ch) override {
        return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font_.get(), previous, ch));
    }

    // A texture can not change size, so a grown atlas needs a new one; comparing heights is enough
    // because the width is fixed. Creating it destroys the old texture, so do not keep the
    // returned pointer across calls.
    const Texture* Atlas() override {
        if (!texture_ || texture_->Height() != atlas_.height) {
            texture_ = renderer_.CreateTexture(atlas_.width, atlas_.height, atlas_.pixels.data(), TextureFilter::Linear);
            dirty_ = false;
        } else if (dirty_) {
            texture_->Update(atlas_.pixels.data());
            dirty_ = false;
        }
        return texture_.get();
    }

private:
    // known means loading was tried, present that there is a glyph to return. A present glyph
    // without texels, such as a space, moves the pen but draws nothing.
    struct Slot {
        bool known = false;
        bool present = false;
        Glyph glyph;
        RectInt texels;
    };

    void Load(char32_t ch, Slot& slot) {
        slot.known = true;
        char32_t source = ch;
        if (!TTF_GlyphIsProvided32(font_.get(), source)) {
            // Tries U+FFFD first, then a question mark. If the font has neither, the slot stays
            // known but not present.
            source = TTF_GlyphIsProvided32(font_.get(), Replacement) ? Replacement : U'?';
            if (!TTF_GlyphIsProvided32(font_.get(), source)) return;
        }
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphMetrics32(font_.get(), source, &minx, &maxx, &miny, &maxy, &advance) != 0) return;
        // From here on an early return still leaves a usable glyph with its advance and an empty
        // quad, so the spacing of the text holds even if no pixels are stored.
        slot.present = true;
        slot.glyph.advance = static_cast<float>(advance);
        slot.glyph.quad = Rect{};
        slot.glyph.uv = Rect{};

        std::unique_ptr<SDL_Surface, SurfaceDeleter> rendered(
            TTF_RenderGlyph32_Blended(font_.get(), source, SDL_Color{255, 255, 255, 255}));
        if (!rendered) return;  // blank glyph such as a space
        std::unique_ptr<SDL_Surface, SurfaceDeleter> rgba(
            SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (!rgba) return;

        // The surface holds the glyph as a one-character line: pen at originX, baseline at originY.
        const int originX = std::max(0, -minx);
        // The origin moves when ink reaches past the usual box: minx -2 puts originX at 2, and
        // maxy 30 with an ascent of 25 puts originY at 30.
        const int originY = static_cast<int>(ascent_) + std::max(0, maxy - static_cast<int>(ascent_));
        // The bounds start inside out, so the first inked pixel sets all four. If x1 is still -1
        // after the scan, there was no ink at all.
        int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
        SDL_LockSurface(rgba.get());
        const auto alphaAt = [&](int x, int y) {
            return static_cast<const std::uint8_t*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3];
        };
        for (int y = 0; y < rgba->h; ++y)
            for (int x = 0; x < rgba->w; ++x)
                if (alphaAt(x, y) != 0) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x);
                    y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        if (x1 < 0) {
            SDL_UnlockSurface(rgba.get());
            return;
        }
        const int w = x1 - x0 + 1, h = y1 - y0 + 1;
        RectInt place;
        if (!Reserve(w, h, place)) {
            SDL_UnlockSurface(rgba.get());
            Log::Warning("Glyph atlas full; a glyph is left out");
            return;
        }
        // Only coverage is stored, as alpha over white, so the vertex colour alone decides the
        // colour of the text.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                atlas_.At(place.x + x, place.y + y) = Color32(255, 255, 255, alphaAt(x0 + x, y0 + y));
        SDL_UnlockSurface(rgba.get());
        dirty_ = true;

        slot.texels = place;
        // The quad is relative to the pen and the baseline with y down, so ink above the baseline
        // has a negative y: y0 8 with originY 25 gives -17.
        slot.glyph.quad = Rect{static_cast<float>(x0 - originX), static_cast<float>(y0 - originY),
                               static_cast<float>(w), static_cast<float>(h)};
        // Computed after Reserve, which may have doubled the atlas height.
        slot.glyph.uv = UvOf(place);
    }

    Rect UvOf(RectInt t) const {
        const float w = static_cast<float>(atlas_.width), h = static_cast<float>(atlas_.height);
        return Rect{t.x / w, t.y / h, t.width / w, t.height / h};
    }

    // Shelf packing; the atlas doubles in height when full.
    bool Reserve(int w, int h, RectInt& place) {
        // A glyph wider than an empty row is refused here, since starting a new row could not help
        // it.
        if (w + 2 * Padding > atlas_.width) return false;
        // In a 256 wide atlas with the cursor at 250, a 10 pixel glyph needs 261 and so starts a
        // new row below the tallest glyph of the current one.
        if (cursorX_ + w + Padding > atlas_.width) {
            cursorX_ = Padding;
            cursorY_ += rowHeight_ + Padding;
            rowHeight_ = 0;
        }
        // One doubling may not be enough for a tall glyph, so this repeats until it fits or the
        // size limit is reached.
        while (cursorY_ + h + Padding > atlas_.height) {
            if (atlas_.height * 2 > MaxAtlasSize) return false;
            Grow();
        }
        place = RectInt{cursorX_, cursorY_, w, h};
        cursorX_ += w + Padding;
        rowHeight_ = std::max(rowHeight_, h);
        return true;
    }

    // Pixels are stored row by row and the width stays the same, so adding rows at the bottom
    // leaves each glyph where it was. Only vertical uv values change: row 128 moves from 0.5 at
    // height 256 to 0.25 at height 512.
    void Grow() {
        atlas_.height *= 2;
        atlas_.pixels.resize(static_cast<std::size_t>(atlas_.width) * atlas_.height, Color32(0, 0, 0, 0));
        ++generation_;
        dirty_ = true;
        const auto refresh = [this](Slot& s) {
            if (s.present && s.texels.width > 0) s.glyph.uv = UvOf(s.texels);
        };
        for (Slot& s : ascii_) refresh(s);
        for (auto& [ch, s] : others_) refresh(s);
    }

    // Held by reference, so the renderer must outlive the font's calls to Atlas.
    IRenderer& renderer_;
    // Declared before font_ so that the font is closed before this share of SDL_ttf is given up.
    std::shared_ptr<TtfLibrary> library_;
    std::unique_ptr<TTF_Font, FontDeleter> font_;
    int size_;
    bool bold_;
    float ascent_ = 0, descent_ = 0, lineHeight_ = 0;
    std::array<Slot, 128> ascii_{};
    std::unordered_map<char32_t, Slot> others_;
    Image atlas_;
    std::unique_ptr<Texture> texture_;
    bool dirty_ = true;
    std::uint32_t generation_ = 0;
    int cursorX_ = Padding, cursorY_ = Padding, rowHeight_ = 0;
};

// A monospace advance replaces the glyph's own and switches kerning off. previous is 0 at the
// start of a run, where there is no pair to kern; letter spacing is added in both cases.
float AdvanceOf(Font& font, const Glyph& glyph, char32_t previous, char32_t ch, const TextStyle& style) {
    float advance = style.monospaceAdvance > 0.0f ? style.monospaceAdvance : glyph.advance;
    if (style.kerning && style.monospaceAdvance <= 0.0f && previous != 0) advance += font.Kerning(previous, ch);
    return advance + style.letterSpacing;
}

// Byte offsets into the text, with end exclusive.
struct Line {
    std::size_t begin = 0, end = 0;
    float width = 0.0f;
};

// Pen width of [begin, end).
float Width(Font& font, std::string_view text, std::size_t begin, std::size_t end, const TextStyle& style) {
    float width = 0.0f;
    char32_t previous = 0;
    for (std::size_t i = begin; i < end;) {
        const char32_t ch = DecodeUtf8(text, i);
        if (const Glyph* g = font.GetGlyph(ch)) width += AdvanceOf(font, *g, previous, ch, style);
        previous = ch;
    }
    return width;
}

// A wrap width of zero or less breaks at newlines only. Empty text yields one empty line, and a
// trailing newline adds another, so the line count is at least one.
void BreakLines(Font& font, std::string_view text, const TextStyle& style, float wrapWidth, std::vector<Line>& lines) {
    lines.clear();
    std::size_t start = 0;
    while (true) {
        const std::size_t newline = std::min(text.find('\n', start), text.size());
        if (wrapWidth <= 0.0f) {
            lines.push_back({start, newline, Width(font, text, start, newline, style)});
        } else {
            // Greedy: take words while they fit; a first word wider than the line is cut between glyphs.
            std::size_t lineStart = start;
            while (true) {
                // npos means that not even the first word fits, which a real offset could not
                // express.
                std::size_t fitEnd = std::string_view::npos;
                // Extends the line word by word and remeasures it from its start. With 10 pixel
                // cells and a wrap width of 50, "aa bb cc" accepts ends 2 and 5, finds 80 too wide
                // at end 8, and breaks at 5.
                for (std::size_t i = lineStart;;) {
                    const std::size_t wordEnd = std::min(text.find(' ', i), newline);
                    if (Width(font, text, lineStart, wordEnd, style) > wrapWidth) break;
                    fitEnd = wordEnd;
                    if (wordEnd >= newline) break;
                    i = wordEnd + 1;
                }
                if (fitEnd == std::string_view::npos) {
                    fitEnd = lineStart;
                    for (std::size_t j = lineStart; j < newline;) {
                        std::size_t next = j;
                        DecodeUtf8(text, next);
                        // The second condition accepts the first glyph even if it is wider than
                        // the line; without it the line would stay empty and the loop would not
                        // advance.
                        if (Width(font, text, lineStart, next, style) > wrapWidth && fitEnd > lineStart) break;
                        fitEnd = j = next;
                    }
                }
                lines.push_back({lineStart, fitEnd, Width(font, text, lineStart, fitEnd, style)});
                // The next line starts after the break, and spaces there are dropped so that it
                // begins with a word.
                lineStart = fitEnd;
                while (lineStart < newline && text[lineStart] == ' ') ++lineStart;
                if (lineStart >= newline) break;
            }
        }
        if (newline >= text.size()) break;
        start = newline + 1;
    }
}

void PushQuad(TextMesh& mesh, const Glyph& g, float penX, float baseline, const TextStyle& style) {
    const float x0 = penX + g.quad.x, x1 = x0 + g.quad.width;
    const float y0 = baseline + g.quad.y, y1 = y0 + g.quad.height;
    const float shear = style.italic ? style.italicShear : 0.0f;
    // Italic shifts each edge by its height above the baseline, so points on the baseline stay
    // put. With shear 0.25, an edge 20 above moves right by 5 and one 4 below moves left by 1.
    const float top = shear * (baseline - y0), bottom = shear * (baseline - y1);
    const int base = static_cast<int>(mesh.vertices.size());
    const Rect& uv = g.uv;
    mesh.vertices.push_back({{x0 + top, y0}, style.color, {uv.x, uv.y}});
    mesh.vertices.push_back({{x1 + top, y0}, style.color, {uv.xMax(), uv.y}});
    mesh.vertices.push_back({{x1 + bottom, y1}, style.color, {uv.xMax(), uv.yMax()}});
    mesh.vertices.push_back({{x0 + bottom, y1}, style.color, {uv.x, uv.yMax()}});
    // Offsetting by base lets many runs share one mesh.
    for (int i : {0, 1, 2, 0, 2, 3}) mesh.indices.push_back(base + i);
}

}  // namespace

// position must be inside the text on entry and moves on by at least one byte, so loops over bad
// input still end.
char32_t DecodeUtf8(std::string_view text, std::size_t& position) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(position++);
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t cp = 0;
    // The lead byte tells how many bytes follow. E2 82 AC has two: the value goes from 2 to 130 to
    // 8364, which is U+20AC.
    if ((lead & 0xE0) == 0xC0) extra = 1, cp = lead & 0x1F;
    else if ((lead & 0xF0) == 0xE0) extra = 2, cp = lead & 0x0F;
    else if ((lead & 0xF8) == 0xF0) extra = 3, cp = lead & 0x07;
    else return Replacement;
    for (int k = 0; k < extra; ++k) {
        // A byte that does not continue the sequence is left unread, so the next call decodes it
        // as a character of its own.
        if (position >= text.size() || (byte(position) & 0xC0) != 0x80) return Replacement;
        cp = (cp << 6) | (byte(position++) & 0x3F);
    }
    static constexpr char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms, values past the Unicode range and surrogates. C0 80 decodes to 0,
    // which is below the two-byte minimum of 0x80.
    if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return Replacement;
    return cp;
}

struct FontLibrary::Impl {
    IRenderer& renderer;
    FontPaths paths;
    std::shared_ptr<TtfLibrary> library;
    std::map<std::pair<int, bool>, std::unique_ptr<TtfFont>> fonts;
};

FontLibrary::FontLibrary(IRenderer& renderer, FontPaths paths)
    : impl_(std::make_unique<Impl>(Impl{renderer, std::move(paths), nullptr, {}})) {}

FontLibrary::~FontLibrary() = default;

// Creates each size and weight once and keeps it, so the returned reference is good for as long as
// the library lives. SDL_ttf starts with the first font; if opening fails, the empty map entry is
// removed before the exception goes on.
Font& FontLibrary::Get(int sizePixels, bool bold) {
    if (sizePixels <= 0) throw std::invalid_argument("Font size must be positive");
    auto& slot = impl_->fonts[{sizePixels, bold}];
    if (!slot) {
        if (!impl_->library) impl_->library = std::make_shared<TtfLibrary>();
        try {
            slot = std::make_unique<TtfFont>(impl_->renderer, impl_->library,
                                             bold ? impl_->paths.bold : impl_->paths.regular, sizePixels, bold);
        } catch (...) {
            impl_->fonts.erase({sizePixels, bold});
            throw;
        }
    }
    return *slot;
}

float TextLayout::RunWidth(Font& font, std::string_view utf8, const TextStyle& style) {
    return Width(font, utf8, 0, utf8.size(), style);
}

// Returns the pen position after the run. The pen keeps its fraction and just the drawn position
// is rounded, so rounding errors do not add up along the line. Newlines get no special treatment
// here; Append passes one line at a time.
float TextLayout::AppendRun(Font& font, std::string_view utf8, Vector2 pen, const TextStyle& style, TextMesh& mesh) {
    float x = pen.x;
    char32_t previous = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t ch = DecodeUtf8(utf8, i);
        const Glyph* g = font.GetGlyph(ch);
        if (!g) continue;
        if (style.kerning && style.monospaceAdvance <= 0.0f && previous != 0) x += font.Kerning(previous, ch);
        if (g->quad.width > 0.0f) {
            // Monospace centres each glyph in its cell.
            const float offset = style.monospaceAdvance > 0.0f ? (style.monospaceAdvance - g->advance) * 0.5f : 0.0f;
            PushQuad(mesh, *g, static_cast<float>(Mathf::RoundToInt(x + offset)), pen.y, style);
        }
        x += (style.monospaceAdvance > 0.0f ? style.monospaceAdvance : g->advance) + style.letterSpacing;
        previous = ch;
    }
    return x;
}

Vector2 TextLayout::Measure(Font& font, std::string_view utf8, const TextStyle& style, float wrapWidth) {
    std::vector<Line> lines;
    BreakLines(font, utf8, style, wrapWidth, lines);
    float width = 0.0f;
    for (const Line& l : lines) width = std::max(width, l.width);
    return {width, static_cast<float>(lines.size()) * font.LineHeight()};
}

// block.position is an anchor: centred text 100 wide at x 200 has its left edge at 150, and
// bottom-aligned text 60 high at y 300 starts at 240. The returned rectangle covers all lines.
Rect TextLayout::Append(Font& font, std::string_view utf8, const TextBlock& block, const TextStyle& style,
                        TextMesh& mesh) {
    std::vector<Line> lines;
    BreakLines(font, utf8, style, block.wrapWidth, lines);
    float width = 0.0f;
    for (const Line& l : lines) width = std::max(width, l.width);
    const float height = static_cast<float>(lines.size()) * font.LineHeight();

    const float alignX = block.horizontal == HorizontalAlign::Left ? 0.0f
                         : block.horizontal == HorizontalAlign::Center ? 0.5f : 1.0f;
    const float alignY = block.vertical == VerticalAlign::Top ? 0.0f
                         : block.vertical == VerticalAlign::Middle ? 0.5f : 1.0f;
    const float top = static_cast<float>(Mathf::RoundToInt(block.position.y - height * alignY));
    const float left = block.position.x - width * alignX;
    float baseline = top + font.Ascent();
    for (const Line& l : lines) {
        // Each line is aligned by its own width around the same anchor, then rounded to whole
        // pixels to keep glyphs sharp.
        const float x = static_cast<float>(Mathf::RoundToInt(block.position.x - l.width * alignX));
        AppendRun(font, utf8.substr(l.begin, l.end - l.begin), {x, baseline}, style, mesh);
        baseline += font.LineHeight();
    }
    return Rect{left, top, width, height};
}

}  // namespace Engine
