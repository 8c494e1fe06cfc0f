#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Renderer.h"

namespace Engine {

inline constexpr const char* DefaultRegularFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* DefaultBoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// One glyph of a font, in pixels relative to the pen on the baseline (y down).
struct Glyph {
    float advance = 0.0f;
    Rect quad;   // bitmap rectangle relative to the pen position on the baseline
    Rect uv;     // its place in the atlas, normalised
};

// A TrueType face at one pixel size with its glyph atlas. Glyphs are rasterised once, on
// first use (printable ASCII up front); Atlas() uploads any new ones, so call it after laying
// text out and before drawing.
class Font {
public:
    virtual ~Font() = default;
    virtual int Size() const = 0;
    virtual bool Bold() const = 0;
    virtual float Ascent() const = 0;      // baseline below the line top, positive
    virtual float Descent() const = 0;     // below the baseline, positive
    virtual float LineHeight() const = 0;  // baseline to baseline
    // Null when the face has no such glyph and no replacement.
    virtual const Glyph* GetGlyph(char32_t ch) = 0;
    virtual float Kerning(char32_t previous, char32_t ch) = 0;
    virtual const Texture* Atlas() = 0;
    // Increases whenever the atlas is rebuilt larger; quads built before then are stale.
    virtual std::uint32_t AtlasGeneration() const = 0;
};

struct FontPaths {
    std::string regular = DefaultRegularFontPath;
    std::string bold = DefaultBoldFontPath;
};

// Fonts by (pixel size, bold) for one renderer.
class FontLibrary {
public:
    // Throws std::runtime_error naming the path when a font file is missing (checked on first use).
    explicit FontLibrary(IRenderer& renderer, FontPaths paths = {});
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    Font& Get(int sizePixels, bool bold = false);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

// Per-run style. Italic shears the quad top to the right by italicShear x its height.
struct TextStyle {
    Color32 color = Color32(255, 255, 255, 255);
    bool italic = false;
    float italicShear = 0.2f;
    float monospaceAdvance = 0.0f;  // > 0: every glyph advances by this many pixels
    float letterSpacing = 0.0f;     // extra pixels after each glyph
    bool kerning = true;
};

// Appends textured quads (4 vertices, 6 indices each) to caller-owned buffers.
struct TextMesh {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    void Clear() { vertices.clear(); indices.clear(); }
};

struct TextBlock {
    Vector2 position;         // anchor point in output pixels
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    float wrapWidth = 0.0f;   // > 0: break lines at spaces to fit
};

// Lays UTF-8 text out with one font and style.
class TextLayout {
public:
    // Size of the text box: widest line x (lines x line height).
    static Vector2 Measure(Font& font, std::string_view utf8, const TextStyle& style = {},
                           float wrapWidth = 0.0f);
    // Appends the quads of the text placed by the block's anchor and alignment; returns the
    // box it occupies (the same size Measure reports).
    static Rect Append(Font& font, std::string_view utf8, const TextBlock& block, const TextStyle& style,
                       TextMesh& mesh);
    // Appends one run with the pen starting at pen (x, baseline y), no wrapping or alignment;
    // returns the pen x after the run. For rich text driven run by run.
    static float AppendRun(Font& font, std::string_view utf8, Vector2 pen, const TextStyle& style,
                           TextMesh& mesh);
    // Pen advance of a run without drawing it.
    static float RunWidth(Font& font, std::string_view utf8, const TextStyle& style = {});
};

// Decodes one code point and advances the position; malformed bytes read as U+FFFD.
char32_t DecodeUtf8(std::string_view text, std::size_t& position);

}  // namespace Engine
