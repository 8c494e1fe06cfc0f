/*
 * Checks the rich text parser by comparing its runs with expected ones. Parse turns a tagged
 * string into a list of text and sprite runs, each carrying the style in force at that point;
 * ParseColor reads a single colour, and PlainText reduces the same markup to bare text. The tables
 * pair an input with its result, so a new rule is covered by adding a row.
 */
#include "platform/richtext/RichText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::Color;
using Engine::Monospace;
using Engine::RichText;
using Engine::TextRun;
using Engine::TextSize;
using Engine::RichTextStyle;

// Compact builders for the expected runs.
struct S {
    RichTextStyle style;
    // Each setter returns the builder so that calls chain; T and Sprite take the result by value,
    // so a temporary S() is enough.
    S& color(Color c) { style.color = c; return *this; }
    S& scale(float v) { style.size = {TextSize::Unit::Scale, v}; return *this; }
    S& pixels(float v) { style.size = {TextSize::Unit::Pixels, v}; return *this; }
    S& bold() { style.bold = true; return *this; }
    S& italic() { style.italic = true; return *this; }
    S& mspaceEm(float v) { style.monospace = {Monospace::Unit::Em, v}; return *this; }
    S& mspacePx(float v) { style.monospace = {Monospace::Unit::Pixels, v}; return *this; }
};

TextRun T(std::string text, S s = {}) { return TextRun{std::move(text), s.style, false, {}, 0}; }
// A sprite run has empty text and carries its name and index instead; a text run leaves both of
// those at their defaults.
TextRun Sprite(std::string name, int index, S s = {}) { return TextRun{{}, s.style, true, std::move(name), index}; }

constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kRed{1, 0, 0, 1};

TEST(RichText, ParsesRuns) {
    struct Case {
        const char* input;
        std::vector<TextRun> runs;
    };
    // Two hex digits become a channel by dividing by 255: 0x80 is 128, about 0.502, and 0x40 is
    // 64, about 0.251.
    const Color half{1, 0x80 / 255.0f, 0, 0x40 / 255.0f};
    // Tags left open last to the end of the input. An inner size replaces the outer one instead of
    // multiplying it: 80% inside 150% gives 0.8, not 1.2. A rejected tag stays in the text and
    // joins the characters around it into one run.
    const Case cases[] = {
        {"plain", {T("plain")}},
        {"", {}},
        {"<color=green>Input:</color> Tap", {T("Input:", S().color(kGreen)), T(" Tap")}},
        {"<color=#FF800040>x</color>", {T("x", S().color(half))}},
        {"<color=#ff0000>x", {T("x", S().color(kRed))}},
        {"<color=\"red\">x", {T("x", S().color(kRed))}},
        {"<size=150%>5 <size=80%>lines", {T("5 ", S().scale(1.5f)), T("lines", S().scale(0.8f))}},
        {"<size=40>a</size>b", {T("a", S().pixels(40)), T("b")}},
        {"<b>bo<i>th</b> it</i>", {T("bo", S().bold()), T("th", S().bold().italic()), T(" it", S().italic())}},
        // Each tag kind closes on its own stack.
        {"<color=red><size=50%>a</color>b</size>c",
         {T("a", S().color(kRed).scale(0.5f)), T("b", S().scale(0.5f)), T("c")}},
        {"<color=red>a<color=green>b</color>c</color>d",
         {T("a", S().color(kRed)), T("b", S().color(kGreen)), T("c", S().color(kRed)), T("d")}},
        {"<mspace=0.64em>04</mspace>:<mspace=20>59",
         {T("04", S().mspaceEm(0.64f)), T(":"), T("59", S().mspacePx(20))}},
        {"<sprite=\"coin\" index=0> 25", {Sprite("coin", 0), T(" 25")}},
        {"<sprite name=\"ad\"> 2", {Sprite("ad", 0), T(" 2")}},
        {"<sprite=3>", {Sprite("", 3)}},
        {"<size=50%><sprite=\"coin\" index=0></size>", {Sprite("coin", 0, S().scale(0.5f))}},
        // Shown as text: unknown, malformed, unterminated.
        {"a <wave>b</wave>", {T("a <wave>b</wave>")}},
        {"<color=#12>x", {T("<color=#12>x")}},
        {"<color=nope>x", {T("<color=nope>x")}},
        {"<size=abc%>x", {T("<size=abc%>x")}},
        {"<b=1>x", {T("<b=1>x")}},
        {"<sprite>x", {T("<sprite>x")}},
        {"<sprite=\"coin>x", {T("<sprite=\"coin>x")}},
        {"1 < 2", {T("1 < 2")}},
        {"<color=red", {T("<color=red")}},
        {"<<b>x", {T("<"), T("x", S().bold())}},
        {"<>", {T("<>")}},
        // A closing tag with nothing open is dropped.
        {"a</b>c", {T("ac")}},
    };
    for (const Case& c : cases) EXPECT_EQ(RichText::Parse(c.input), c.runs) << c.input;
}

TEST(RichText, ParsesColours) {
    struct Case {
        const char* text;
        std::optional<Color> color;
    };
    // Short forms double each digit, so the alpha 8 in #0f08 becomes 0x88, which is 136. Names
    // match in upper case too, and a wrong length or a non-hex digit gives no colour.
    const Case cases[] = {
        {"#000000", Color{0, 0, 0, 1}},
        {"#FFFFFF80", Color{1, 1, 1, 128 / 255.0f}},
        {"#f00", Color{1, 0, 0, 1}},
        {"#0f08", Color{0, 1, 0, 136 / 255.0f}},
        {"GREEN", kGreen},
        {"#GG0000", std::nullopt},
        {"#12345", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(RichText::ParseColor(c.text), c.color) << c.text;
}

TEST(RichText, PlainTextDropsTagsAndSprites) {
    // The sprite leaves nothing behind, the space after it survives, and the unknown tag counts as
    // text.
    EXPECT_EQ(RichText::PlainText("<sprite=\"coin\" index=0> <color=#FFFFFFFF>12</color><wave>"), " 12<wave>");
}

}  // namespace
