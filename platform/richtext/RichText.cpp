/*
 * Turns marked-up text into a flat list of styled runs in a single left-to-right pass. The parser
 * cuts the input at angle brackets, splits each bracketed piece into a name, a value and
 * attributes, and then either changes the open styles or appends a sprite run. Plain text takes a
 * snapshot of the styles open at that moment, so a tag affects only what follows it. A piece that
 * is rejected goes back through the plain-text path with its brackets. Tag pieces are views into
 * the input, while runs own copies of their text.
 */
#include "platform/richtext/RichText.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace Engine {
namespace {

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The cast matters because std::tolower is undefined for negative values, which bytes above
    // 127 give where char is signed.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool EndsWithNoCase(std::string_view s, std::string_view suffix) {
    // The length test comes first because the unsigned subtraction would otherwise wrap.
    return s.size() >= suffix.size() && EqualsNoCase(s.substr(s.size() - suffix.size()), suffix);
}

// Succeeds only if the whole string is one finite number, so "12x" gives nothing.
std::optional<float> Number(std::string_view s) {
    if (s.empty()) return std::nullopt;
    // std::from_chars does not accept a leading plus, so it is dropped here; a lone "+" then fails
    // as empty.
    if (s.front() == '+') s.remove_prefix(1);
    float v = 0.0f;
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, v);
    // std::from_chars also reads "inf" and "nan", hence the finiteness test.
    if (ec != std::errc() || ptr != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One tag split into its name, its own value (after '=') and attributes.
struct Tag {
    bool closing = false;
    std::string_view name;
    std::optional<std::string_view> value;
    struct Attribute {
        std::string_view key, value;
    };
    Attribute attributes[4];
    int attributeCount = 0;
};

// Reads a value at i and leaves i just past it. A quoted value may contain spaces but must be
// followed by a space or the end; an unquoted one runs to the next space and may not be empty.
bool ReadValue(std::string_view s, std::size_t& i, std::string_view& out) {
    if (i < s.size() && (s[i] == '"' || s[i] == '\'')) {
        const char quote = s[i];
        const std::size_t close = s.find(quote, i + 1);
        if (close == std::string_view::npos) return false;
        out = s.substr(i + 1, close - i - 1);
        i = close + 1;
        return i == s.size() || s[i] == ' ';
    }
    const std::size_t start = i;
    while (i < s.size() && s[i] != ' ') ++i;
    out = s.substr(start, i - start);
    return !out.empty();
}

bool SplitTag(std::string_view s, Tag& tag) {
    std::size_t i = 0;
    if (!s.empty() && s[0] == '/') {
        tag.closing = true;
        // Everything after the slash is the name, so "/b " with a trailing space matches no known
        // tag and stays as text.
        tag.name = s.substr(1);
        return !tag.name.empty();
    }
    while (i < s.size() && std::isalpha(static_cast<unsigned char>(s[i]))) ++i;
    tag.name = s.substr(0, i);
    if (tag.name.empty()) return false;
    if (i < s.size() && s[i] == '=') {
        ++i;
        std::string_view v;
        if (!ReadValue(s, i, v)) return false;
        tag.value = v;
    }
    while (i < s.size()) {
        if (s[i] == ' ') {
            ++i;
            continue;
        }
        const std::size_t keyStart = i;
        while (i < s.size() && std::isalpha(static_cast<unsigned char>(s[i]))) ++i;
        // Rejects a stray character, a key without '=' and a fifth attribute; the last check keeps
        // the write below inside the array.
        if (i == keyStart || i >= s.size() || s[i] != '=' || tag.attributeCount == 4) return false;
        Tag::Attribute& a = tag.attributes[tag.attributeCount++];
        a.key = s.substr(keyStart, i - keyStart);
        ++i;
        if (!ReadValue(s, i, a.value)) return false;
    }
    return true;
}

class Parser {
public:
    // Clearing happens before any input is read, so the text must not be a view into these runs.
    explicit Parser(std::vector<TextRun>& runs) : runs_(runs) { runs_.clear(); }

    void Run(std::string_view text) {
        std::size_t i = 0;
        while (i < text.size()) {
            if (text[i] != '<') {
                const std::size_t next = text.find('<', i);
                const std::size_t end = next == std::string_view::npos ? text.size() : next;
                AddText(text.substr(i, end - i));
                i = end;
                continue;
            }
            const std::size_t close = text.find('>', i + 1);
            const std::size_t reopen = text.find('<', i + 1);
            // With no '>' ahead, or another '<' before it, this bracket is literal. In "a < b
            // <b>x" the first '<' is added alone and scanning resumes after it, so the later tag
            // is still found.
            if (close == std::string_view::npos || (reopen != std::string_view::npos && reopen < close)) {
                AddText(text.substr(i, 1));
                ++i;
                continue;
            }
            const std::string_view whole = text.substr(i, close - i + 1);
            if (!Apply(text.substr(i + 1, close - i - 1))) AddText(whole);
            i = close + 1;
        }
    }

private:
    // The innermost open tag of each kind wins; kinds with nothing open keep the defaults.
    RichTextStyle Current() const {
        RichTextStyle s;
        if (!colors_.empty()) s.color = colors_.back();
        if (!sizes_.empty()) s.size = sizes_.back();
        if (!mspaces_.empty()) s.monospace = mspaces_.back();
        s.bold = bold_ > 0;
        s.italic = italic_ > 0;
        return s;
    }

    void AddText(std::string_view text) {
        if (text.empty()) return;
        const RichTextStyle style = Current();
        // Extending the last run when the style is unchanged keeps literal brackets and rejected
        // tags from splitting the text. A sprite always ends the run before it.
        if (!runs_.empty() && !runs_.back().isSprite && runs_.back().style == style) {
            runs_.back().text.append(text);
            return;
        }
        TextRun& run = runs_.emplace_back();
        run.text.assign(text);
        run.style = style;
    }

    template <class T>
    static bool Pop(std::vector<T>& stack) {
        if (!stack.empty()) stack.pop_back();
        // True even when nothing was open, so the stray closing tag is consumed instead of being
        // shown.
        return true;
    }
    static bool Pop(int& depth) {
        if (depth > 0) --depth;
        return true;
    }

    // Returns false to have the tag kept as text, so every rejection must come before a stack,
    // counter or run is changed.
    bool Apply(std::string_view content) {
        Tag tag;
        if (!SplitTag(content, tag)) return false;
        const std::string_view n = tag.name;
        if (tag.closing) {
            if (EqualsNoCase(n, "color")) return Pop(colors_);
            if (EqualsNoCase(n, "size")) return Pop(sizes_);
            if (EqualsNoCase(n, "mspace")) return Pop(mspaces_);
            if (EqualsNoCase(n, "b")) return Pop(bold_);
            if (EqualsNoCase(n, "i")) return Pop(italic_);
            return false;
        }
        if (EqualsNoCase(n, "sprite")) return Sprite(tag);
        if (tag.attributeCount > 0) return false;
        if (EqualsNoCase(n, "b") || EqualsNoCase(n, "i")) {
            if (tag.value) return false;
            // Counters let these tags nest: after "<b><b>" a single "</b>" still leaves bold on.
            ++(EqualsNoCase(n, "b") ? bold_ : italic_);
            return true;
        }
        if (!tag.value) return false;
        const std::string_view v = *tag.value;
        if (EqualsNoCase(n, "color")) {
            const auto c = RichText::ParseColor(v);
            if (!c) return false;
            colors_.push_back(*c);
            return true;
        }
        if (EqualsNoCase(n, "size")) {
            // The unit starts as a scale: "50%" becomes 0.5 and "1.5em" becomes 1.5. A bare number
            // or a "px" suffix switches to pixels.
            TextSize size;
            std::optional<float> x;
            if (EndsWithNoCase(v, "%")) {
                x = Number(v.substr(0, v.size() - 1));
                if (x) *x /= 100.0f;
            } else if (EndsWithNoCase(v, "em")) {
                x = Number(v.substr(0, v.size() - 2));
            } else {
                size.unit = TextSize::Unit::Pixels;
                x = Number(EndsWithNoCase(v, "px") ? v.substr(0, v.size() - 2) : v);
            }
            // Zero is accepted; only negative or unreadable sizes are refused.
            if (!x || *x < 0.0f) return false;
            size.value = *x;
            sizes_.push_back(size);
            return true;
        }
        if (EqualsNoCase(n, "mspace")) {
            Monospace m;
            std::optional<float> x;
            // Unlike size, a percentage has no meaning here: "50%" fails to parse as a number and
            // the tag stays as text.
            if (EndsWithNoCase(v, "em")) {
                m.unit = Monospace::Unit::Em;
                x = Number(v.substr(0, v.size() - 2));
            } else {
                m.unit = Monospace::Unit::Pixels;
                x = Number(EndsWithNoCase(v, "px") ? v.substr(0, v.size() - 2) : v);
            }
            if (!x || *x < 0.0f) return false;
            m.value = *x;
            mspaces_.push_back(m);
            return true;
        }
        return false;
    }

    bool Sprite(const Tag& tag) {
        // Built locally and appended only at the end, so a rejected tag leaves no partial run
        // behind.
        TextRun run;
        run.isSprite = true;
        run.style = Current();
        bool named = false, indexed = false;
        if (tag.value) {
            // <sprite=3> is an index, <sprite="coin"> a name.
            if (const auto x = Number(*tag.value); x && *x == std::floor(*x) && *x >= 0.0f) {
                run.spriteIndex = static_cast<int>(*x);
                indexed = true;
            } else {
                run.sprite.assign(*tag.value);
                named = true;
            }
        }
        for (int a = 0; a < tag.attributeCount; ++a) {
            const auto& attr = tag.attributes[a];
            if (EqualsNoCase(attr.key, "name")) {
                // A name may be given once, either as the tag's value or as an attribute. An index
                // may accompany it, and a later index replaces an earlier one.
                if (named || attr.value.empty()) return false;
                run.sprite.assign(attr.value);
                named = true;
            } else if (EqualsNoCase(attr.key, "index")) {
                const auto x = Number(attr.value);
                if (!x || *x != std::floor(*x) || *x < 0.0f) return false;
                run.spriteIndex = static_cast<int>(*x);
                indexed = true;
            } else if (!EqualsNoCase(attr.key, "tint")) {
                return false;
            }
        }
        if (!named && !indexed) return false;
        runs_.push_back(std::move(run));
        return true;
    }

    std::vector<TextRun>& runs_;
    std::vector<Color> colors_;
    std::vector<TextSize> sizes_;
    std::vector<Monospace> mspaces_;
    // Open-tag depths, never below zero because Pop stops there.
    int bold_ = 0;
    int italic_ = 0;
};

struct NamedColor {
    const char* name;
    Color color;
};

// Channels run from 0 to 1, the same scale the hex path produces.
constexpr NamedColor kNamedColors[] = {
    {"black", {0, 0, 0, 1}},
    {"white", {1, 1, 1, 1}},
    {"red", {1, 0, 0, 1}},
    {"green", {0, 1, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"yellow", {1, 1, 0, 1}},
    {"orange", {1, 128 / 255.0f, 0, 1}},
    {"purple", {160 / 255.0f, 32 / 255.0f, 240 / 255.0f, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"gray", {0.5f, 0.5f, 0.5f, 1}},
};

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view v) {
    if (v.empty()) return std::nullopt;
    if (v[0] != '#') {
        for (const auto& c : kNamedColors)
            if (EqualsNoCase(v, c.name)) return c.color;
        return std::nullopt;
    }
    v.remove_prefix(1);
    int digits[8];
    // Restricting the length here also keeps the loop below within the eight digits.
    if (v.size() != 3 && v.size() != 4 && v.size() != 6 && v.size() != 8) return std::nullopt;
    for (std::size_t i = 0; i < v.size(); ++i)
        if ((digits[i] = HexDigit(v[i])) < 0) return std::nullopt;
    // Alpha stays 1 when the input has only three channels.
    float ch[4] = {1, 1, 1, 1};
    const bool shortForm = v.size() <= 4;
    const std::size_t channels = shortForm ? v.size() : v.size() / 2;
    for (std::size_t c = 0; c < channels; ++c) {
        // A short digit is doubled, since d * 17 equals d * 16 + d: "#F80" gives 255, 136, 0, the
        // same as "#FF8800".
        const int byte = shortForm ? digits[c] * 17 : digits[2 * c] * 16 + digits[2 * c + 1];
        ch[c] = byte / 255.0f;
    }
    return Color{ch[0], ch[1], ch[2], ch[3]};
}

// A fresh parser per call means tags left open in one text do not carry over into the next.
void RichText::Parse(std::string_view text, std::vector<TextRun>& runs) { Parser(runs).Run(text); }

std::vector<TextRun> RichText::Parse(std::string_view text) {
    std::vector<TextRun> runs;
    Parse(text, runs);
    return runs;
}

// Uses the full parser, so a tag that Parse keeps as literal text appears here too.
std::string RichText::PlainText(std::string_view text) {
    std::string out;
    for (const TextRun& r : Parse(text))
        if (!r.isSprite) out += r.text;
    return out;
}

}  // namespace Engine
