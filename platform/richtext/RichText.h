#pragma once
#include "platform/core/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Font size of a run: a scale of the label's size (<size=50%>) or pixels (<size=40>).
struct TextSize {
    enum class Unit { Scale, Pixels };
    Unit unit = Unit::Scale;
    float value = 1.0f;
    bool operator==(const TextSize&) const = default;
};

// Fixed advance per character (<mspace=0.6em> or <mspace=30>); None keeps the font's.
struct Monospace {
    enum class Unit { None, Em, Pixels };
    Unit unit = Unit::None;
    float value = 0.0f;
    bool operator==(const Monospace&) const = default;
};

struct RichTextStyle {
    // Unset: the label's own colour.
    std::optional<Color> color;
    TextSize size;
    bool bold = false;
    bool italic = false;
    Monospace monospace;
    bool operator==(const RichTextStyle&) const = default;
};

// A stretch of text in one style, or one inline sprite (found by name, or index when unnamed).
struct TextRun {
    std::string text;
    RichTextStyle style;
    bool isSprite = false;
    std::string sprite;
    int spriteIndex = 0;
    bool operator==(const TextRun&) const = default;
};

// Splits text with rich-text tags into runs. Tags: <color=#RRGGBB[AA]> or a name, <size=N%>,
// <size=N> (pixels), <b>, <i>, <mspace=Nem> or pixels, their closing tags, and
// <sprite="name" index=N> / <sprite name="name"> / <sprite=N>. Each kind nests on its own
// stack; a closing tag with nothing open is dropped. An unknown, malformed or unterminated
// tag stays in the text as written.
class RichText {
public:
    static std::vector<TextRun> Parse(std::string_view text);
    // Reuses the runs' storage.
    static void Parse(std::string_view text, std::vector<TextRun>& runs);
    // "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name (red, green, ...).
    static std::optional<Color> ParseColor(std::string_view value);
    // The text without its tags, sprites left out.
    static std::string PlainText(std::string_view text);
};

}  // namespace Engine
