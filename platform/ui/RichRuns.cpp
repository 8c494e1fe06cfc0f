/*
 * Flattens each run from the rich-text parser into the plain record that label layout reads,
 * replacing whatever the caller's vector held.
 */
#include "platform/ui/RichRuns.h"

#include "platform/richtext/RichText.h"

namespace Engine::Ui::Detail {

void ParseRuns(std::string_view text, std::vector<StyledRun>& out) {
    out.clear();
    for (const TextRun& run : RichText::Parse(text)) {
        StyledRun r;
        r.text = run.text;
        r.color = run.style.color;
        r.sizeInPixels = run.style.size.unit == TextSize::Unit::Pixels;
        r.size = run.style.size.value;
        r.bold = run.style.bold;
        r.italic = run.style.italic;
        r.monoInEm = run.style.monospace.unit == Monospace::Unit::Em;
        // Zero stands for no monospacing; any unit other than None or Em leaves monoInEm false,
        // and layout then reads the value as canvas units.
        r.monospace = run.style.monospace.unit == Monospace::Unit::None ? 0.0f : run.style.monospace.value;
        r.isSprite = run.isSprite;
        r.sprite = run.sprite;
        r.spriteIndex = run.spriteIndex;
        out.push_back(std::move(r));
    }
}

}  // namespace Engine::Ui::Detail
