/*
 * Holds the parts of the stored-value text conversion that need no template: bools to and from
 * text, and the log entries for text that can't be read.
 */
#include "framework/utils/PlayerPrefsStoredValue.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"

namespace Orvane::Utils::StoredValueText {

std::string FromBool(bool value) { return value ? "True" : "False"; }

// Ignores case but nothing else: "TRUE" gives true, while "1", " true" and empty text throw, which
// makes Restore fall back to the default.
bool ToBool(std::string_view text) {
    std::string lower(text);
    // Taking unsigned char matters, since std::tolower is undefined for negative values other than
    // EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "true") return true;
    if (lower == "false") return false;
    throw std::invalid_argument("'" + std::string(text) + "' is not a bool");
}

void ReportDamaged(const std::string& typeName, const std::string& fullKey, const std::exception& error) {
    Engine::Log::Error("Failed to convert type " + typeName + " to string");
    Engine::Log::Exception(error);
    Engine::Log::Warning("The stored value of '" + fullKey + "' can not be read as " + typeName +
                         "; the default is used until the next write");
}

}  // namespace Orvane::Utils::StoredValueText
