/*
 * Lays out a label's text and emits it as textured triangles in local canvas units. PopulateMesh
 * runs Layout, which turns styled runs into tokens, measures them, breaks them into lines and then
 * places them. Measuring happens in output pixels with y downwards, and positions are converted to
 * local units only when emitted. Each vertex carries an index into slots_, which SlotTexture later
 * resolves to a font atlas or a sprite image. The slots also remember atlas generations, so that
 * NeedsRebuild notices when the stored texture coordinates have gone stale.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/art/SpriteRegistry.h"
#include "platform/render/Text.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichRuns.h"
#include "platform/ui/UiTextureCache.h"

namespace Engine::Ui {
namespace {

// A sprite sits on the baseline like a capital, one em high.
constexpr float SpriteRise = 0.82f;
// Margin on each side of a sprite, in ems: a square sprite at 50 pixels per em takes 50 + 2 * 4 =
// 58 pixels.
constexpr float SpriteGap = 0.08f;

enum class Kind { Word, Space, Newline, Sprite };

struct Token {
    Kind kind = Kind::Word;
    std::string text;
    Font* font = nullptr;
    Engine::TextStyle style;
    float em = 0.0f;
    float width = 0.0f;  // pixels
    std::shared_ptr<const Sprite> sprite;
};

// A half-open range of token indices, measured in pixels. The newline token that ends a line
// belongs to no range.
struct Line {
    std::size_t begin = 0, end = 0;
    float width = 0.0f, ascent = 0.0f, height = 0.0f;
};

// Cuts a run into newlines, space runs and words, each inheriting the style in base: "a  b" gives
// a word, one two-space token and a word. Only ' ' separates words.
void Split(const Detail::StyledRun& run, Token base, std::vector<Token>& out) {
    std::size_t i = 0;
    const std::string& s = run.text;
    while (i < s.size()) {
        Token t = base;
        if (s[i] == '\n') {
            t.kind = Kind::Newline;
            ++i;
        } else {
            const bool space = s[i] == ' ';
            std::size_t j = i;
            while (j < s.size() && s[j] != '\n' && (s[j] == ' ') == space) ++j;
            t.kind = space ? Kind::Space : Kind::Word;
            t.text = s.substr(i, j - i);
            i = j;
        }
        out.push_back(std::move(t));
    }
}

}  // namespace

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    SetVerticesDirty();
}

void Text::AssignText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    SetVerticesDirty();
}

bool Text::NeedsRebuild(const UiBuildContext& context) const {
    // Glyphs are rasterised for one scale, so another scale needs other fonts and quads.
    if (context.pixelsPerUnit != builtPixelsPerUnit_) return true;
    for (const Slot& s : slots_) {
        if (s.font && s.font->AtlasGeneration() != s.generation) return true;
    }
    return false;
}

const Texture* Text::SlotTexture(int slot, UiTextureCache& textures) {
    if (slot < 0 || slot >= static_cast<int>(slots_.size())) return nullptr;
    Slot& s = slots_[static_cast<std::size_t>(slot)];
    return s.font ? s.font->Atlas() : textures.Get(s.image);
}

std::uint8_t Text::FontSlot(Font& font) {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].font == &font) return static_cast<std::uint8_t>(i);
    }
    slots_.push_back({&font, font.AtlasGeneration(), nullptr});
    return static_cast<std::uint8_t>(slots_.size() - 1);
}

std::uint8_t Text::ImageSlot(const std::shared_ptr<const Engine::Image>& image) {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (!slots_[i].font && slots_[i].image == image) return static_cast<std::uint8_t>(i);
    }
    slots_.push_back({nullptr, 0, image});
    return static_cast<std::uint8_t>(slots_.size() - 1);
}

void Text::PopulateMesh(std::vector<UiVertex>& out, const UiBuildContext& context) {
    // Recorded before the early return, so an empty label does not ask for a rebuild every time.
    builtPixelsPerUnit_ = context.pixelsPerUnit;
    placements_.clear();
    slots_.clear();
    textSize_ = {};
    if (!context.fonts || text_.empty()) return;
    // New glyphs can grow an atlas, which makes quads laid out before it stale: lay out
    // again until every atlas holds still.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::size_t start = out.size();
        Layout(out, context);
        bool stable = true;
        for (Slot& s : slots_) {
            if (!s.font) continue;
            // Atlas() comes before the comparison, so a generation change made by that call also
            // counts as unstable.
            s.font->Atlas();
            if (s.font->AtlasGeneration() != s.generation) stable = false;
            s.generation = s.font->AtlasGeneration();
        }
        if (stable) return;
        // Drops this pass's quads only; vertices already in the buffer stay.
        out.resize(start);
    }
}

void Text::Layout(std::vector<UiVertex>& out, const UiBuildContext& context) {
    placements_.clear();
    slots_.clear();
    // The scale is a divisor below, so it must not be zero.
    const float ppu = context.pixelsPerUnit > 0 ? context.pixelsPerUnit : 1.0f;
    const Rect r = rectTransform().rect();
    const Color labelColor = color();
    FontLibrary& fonts = *context.fonts;
    // Fonts come in whole pixel sizes of at least 1: 36 units at scale 0.35 is 12.6, which becomes
    // 13.
    const auto fontPixels = [&](float units) { return std::max(1, Mathf::RoundToInt(units * ppu)); };
    Font& baseFont = fonts.Get(fontPixels(fontSize_), bold_);

    std::vector<Detail::StyledRun> runs;
    if (richText_) {
        Detail::ParseRuns(text_, runs);
    } else {
        runs.emplace_back();
        runs.back().text = text_;
    }

    std::vector<Token> tokens;
    for (const Detail::StyledRun& run : runs) {
        const float units = run.sizeInPixels ? run.size : fontSize_ * run.size;
        Token base;
        base.font = &fonts.Get(fontPixels(units), bold_ || run.bold);
        base.em = static_cast<float>(base.font->Size());
        Color c = run.color ? *run.color : labelColor;
        // A tag's colour replaces the label's, but the label's alpha still applies, so fading the
        // label fades tagged text too: 0.5 * 0.5 gives 0.25.
        if (run.color) c.a *= labelColor.a;
        base.style.color = Color32::From(c);
        base.style.italic = run.italic;
        // Converted to pixels: 0.6 em at 40 pixels per em is 24, while plain units are multiplied
        // by the canvas scale.
        base.style.monospaceAdvance = run.monospace <= 0 ? 0.0f : run.monospace * (run.monoInEm ? base.em : ppu);
        if (run.isSprite) {
            const SpriteRegistry* sprites = context.sprites;
            base.sprite = !sprites ? nullptr : run.sprite.empty() ? sprites->FindByIndex(run.spriteIndex)
                                                                   : sprites->Find(run.sprite);
            // A sprite that cannot be found, or has no image, takes no space.
            if (!base.sprite || !base.sprite->image) continue;
            base.kind = Kind::Sprite;
            const Vector2 size = base.sprite->size();
            base.width = base.em * (size.y > 0 ? size.x / size.y : 1.0f) + base.em * SpriteGap * 2;
            tokens.push_back(std::move(base));
            continue;
        }
        Split(run, base, tokens);
    }
    for (Token& t : tokens) {
        if (t.kind == Kind::Word || t.kind == Kind::Space) t.width = TextLayout::RunWidth(*t.font, t.text, t.style);
    }

    // Greedy line breaking at spaces.
    const float wrapWidth = wrap_ ? r.width * ppu : 0.0f;
    std::vector<Line> lines(1);
    std::vector<bool> skipped(tokens.size(), false);
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        Line& line = lines.back();
        const Token& t = tokens[i];
        if (t.kind == Kind::Newline) {
            line.end = i;
            lines.push_back({i + 1, i + 1});
            continue;
        }
        // With a wrap width of 60, a word of 30, a space of 10 and a word of 30 reach 70, so the
        // second word moves down and the first line shrinks back to 30. Requiring a non-empty line
        // lets a word wider than the rect stand alone instead of leaving a blank line before it.
        // The small allowance absorbs rounding.
        if (wrapWidth > 0 && t.kind != Kind::Space && line.width > 0 && line.width + t.width > wrapWidth + 0.01f) {
            line.end = i;
            // Trailing spaces do not count towards the width.
            for (std::size_t k = i; k > line.begin && tokens[k - 1].kind == Kind::Space; --k) {
                line.width -= tokens[k - 1].width;
                skipped[k - 1] = true;
            }
            lines.push_back({i, i});
        }
        // The push above may have reallocated the vector, so the earlier reference must not be
        // used here.
        Line& current = lines.back();
        // Spaces at the start of the text or after an explicit newline keep their width, as
        // indentation.
        if (t.kind == Kind::Space && current.width == 0 && current.begin != 0 && tokens[current.begin - 1].kind != Kind::Newline) {
            skipped[i] = true;  // a wrapped line does not start with a space
            continue;
        }
        current.width += t.width;
    }
    lines.back().end = tokens.size();

    float total = 0.0f, widest = 0.0f;
    for (Line& line : lines) {
        // The label's own font sets the minimum, so empty lines keep their height and smaller
        // tagged text does not pull lines together.
        line.ascent = baseFont.Ascent();
        float height = baseFont.LineHeight();
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Token& t = tokens[i];
            if (t.kind == Kind::Newline) continue;
            line.ascent = std::max(line.ascent, t.kind == Kind::Sprite ? t.em * SpriteRise : t.font->Ascent());
            height = std::max(height, t.font->LineHeight());
        }
        // Spacing scales the line box but not the ascent, so in a top-aligned label the first
        // baseline stays put and the extra room falls below it.
        line.height = height * lineSpacing_;
        total += line.height;
        widest = std::max(widest, line.width);
    }
    textSize_ = {widest / ppu, total / ppu};

    const float boxWidth = r.width * ppu, boxHeight = r.height * ppu;
    // Pixels from the rect's top-left corner, y down, to local units, y up: at scale 2 with xMin
    // -50 and yMax 20, (10, 30) becomes (-45, 5).
    const auto toLocal = [&](Vector2 px) { return Vector2{r.xMin() + px.x / ppu, r.yMax() - px.y / ppu}; };
    TextMesh glyphs;
    // Negative when the text is taller than the box: 140 pixels in 100, centred, start at -20 and
    // overflow equally at both ends.
    float top = (boxHeight - total) * AnchorFromTop(alignment_);
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        const float baseline = top + line.ascent;
        float pen = (boxWidth - line.width) * AnchorX(alignment_);
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Token& t = tokens[i];
            if (t.kind == Kind::Newline || skipped[i]) continue;
            TextPlacement place;
            place.text = t.text;
            place.line = static_cast<int>(li);
            // With y downwards, top plus height is the bottom edge, which makes this the box's
            // bottom-left corner in local space.
            const Vector2 boxMin = toLocal({pen, top + line.height});
            place.rect = {boxMin.x, boxMin.y, t.width / ppu, line.height / ppu};
            if (t.kind == Kind::Sprite) {
                place.isSprite = true;
                place.sprite = t.sprite->name;
                const float w = t.width - t.em * SpriteGap * 2;
                // At 50 pixels per em the sprite reaches 41 above the baseline and 9 below it.
                const Vector2 min = toLocal({pen + t.em * SpriteGap, baseline - t.em * SpriteRise + t.em});
                const Vector2 max = toLocal({pen + t.em * SpriteGap + w, baseline - t.em * SpriteRise});
                // Sprites keep their own colours and take only the label's alpha.
                const Color32 tint = Color32::From(Color{1, 1, 1, labelColor.a});
                AddQuad(out, min, max, {0, 0}, {1, 1}, tint, ImageSlot(t.sprite->image));
                pen += t.width;
            } else if (t.kind == Kind::Word) {
                glyphs.Clear();
                const float next = TextLayout::AppendRun(*t.font, t.text, {pen, baseline}, t.style, glyphs);
                // Looked up after AppendRun, so a new slot records the generation as it stands
                // once this word's glyphs are in.
                const std::uint8_t slot = FontSlot(*t.font);
                // Indices are expanded into a flat triangle list, because the renderer draws UI
                // vertices in sequence.
                for (int index : glyphs.indices) {
                    const Vertex& v = glyphs.vertices[static_cast<std::size_t>(index)];
                    out.push_back({toLocal(v.position), v.color, v.uv, slot});
                }
                pen = next;
            } else {
                // Spaces emit no quads, but still advance the pen and get a placement.
                pen += t.width;
            }
            placements_.push_back(std::move(place));
        }
        top += line.height;
    }
}

}  // namespace Engine::Ui
