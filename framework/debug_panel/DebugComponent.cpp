/*
 * Shows and reads an entry's title and derives a readable title from an object name. The header
 * text is a reference that may be empty, in which case SetName does nothing and Name returns an
 * empty string.
 */
#include "framework/debug_panel/DebugComponent.h"

#include <cctype>

#include "platform/ui/Text.h"

namespace Orvane::DebugPanel {

void DebugComponentHeader::SetHeader(Engine::Ui::Text* header) { header_ = header; }

void DebugComponentHeader::SetName(const std::string& text) {
    if (auto* header = header_.Get()) header->SetText(text);
}

std::string DebugComponentHeader::Name() const {
    if (auto* header = header_.Get()) return header->text();
    return {};
}

std::string HeaderTextOf(std::string_view objectName) {
    std::string name(objectName);
    for (std::size_t at; (at = name.find("(Clone)")) != std::string::npos;) name.erase(at, 7);
    std::string spaced;
    for (char c : name) {
        // "FpsPanel(Clone)" ends as "Fps Panel", the space before the F being trimmed below. The
        // cast is needed because isupper is undefined for negative char values.
        if (std::isupper(static_cast<unsigned char>(c))) spaced += ' ';
        spaced += c;
    }
    const auto first = spaced.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = spaced.find_last_not_of(" \t");
    return spaced.substr(first, last - first + 1);
}

}  // namespace Orvane::DebugPanel
