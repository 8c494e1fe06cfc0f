#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"

namespace Engine {
class Font;
}

namespace Engine::Ui {

// Where a word, space run or sprite of a laid-out label landed, in local units (for tests and hit checks).
struct TextPlacement {
    std::string text;  // a word or space run; empty for a sprite
    bool isSprite = false;
    std::string sprite;
    Rect rect;  // x: pen start, width: advance; y and height: the line box
    int line = 0;
};

// A label: font size in canvas units, colour, alignment, wrapping at the rect's width and
// line spacing. With rich text on, tags colour, size, embolden (bold face), slant and
// space glyphs, and place sprites from the registry at text height; unknown tags stay text.
class Text : public Graphic {
public:
    Text() = default;
    explicit Text(std::string text) : text_(std::move(text)) {}

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    // The same, copied into the text's own storage (no allocation once it is large enough).
    void AssignText(std::string_view text);
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size) { Set(fontSize_, size); }
    bool bold() const { return bold_; }
    void SetBold(bool on) { Set(bold_, on); }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { Set(alignment_, a); }
    bool wrap() const { return wrap_; }
    void SetWrap(bool on) { Set(wrap_, on); }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s) { Set(lineSpacing_, s); }
    bool richText() const { return richText_; }
    void SetRichText(bool on) { Set(richText_, on); }

    // Filled by the last rebuild.
    const std::vector<TextPlacement>& placements() const { return placements_; }
    // Size of the laid-out text in canvas units.
    Vector2 textSize() const { return textSize_; }

    const Texture* SlotTexture(int slot, UiTextureCache& textures) override;
    // Glyphs are rasterised at their on-screen size: each atlas texel covers one pixel.
    bool pixelSnapped() const override { return true; }

protected:
    void PopulateMesh(std::vector<UiVertex>& out, const UiBuildContext& context) override;
    bool NeedsRebuild(const UiBuildContext& context) const override;

private:
    struct Slot {
        Font* font = nullptr;
        std::uint32_t generation = 0;
        std::shared_ptr<const Engine::Image> image;
    };
    template <class T>
    void Set(T& field, T value) {
        if (field == value) return;
        field = value;
        SetVerticesDirty();
    }
    void Layout(std::vector<UiVertex>& out, const UiBuildContext& context);
    std::uint8_t FontSlot(Font& font);
    std::uint8_t ImageSlot(const std::shared_ptr<const Engine::Image>& image);

    std::string text_;
    float fontSize_ = 36.0f;
    bool bold_ = false;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool wrap_ = true;
    float lineSpacing_ = 1.0f;
    bool richText_ = true;

    float builtPixelsPerUnit_ = 0.0f;
    std::vector<Slot> slots_;
    std::vector<TextPlacement> placements_;
    Vector2 textSize_;
};

}  // namespace Engine::Ui
