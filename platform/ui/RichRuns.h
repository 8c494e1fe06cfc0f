#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace Engine::Ui::Detail {

// A rich-text run as the label lays it out (kept apart from the parser's and the
// renderer's style types, which share a name).
struct StyledRun {
    std::string text;
    std::optional<Color> color;
    bool sizeInPixels = false;
    float size = 1.0f;  // a scale of the label's size, or canvas units
    bool bold = false;
    bool italic = false;
    bool monoInEm = false;
    float monospace = 0.0f;  // 0: the font's own advance
    bool isSprite = false;
    std::string sprite;
    int spriteIndex = 0;
};

void ParseRuns(std::string_view text, std::vector<StyledRun>& out);

}  // namespace Engine::Ui::Detail
