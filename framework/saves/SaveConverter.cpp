#include "framework/saves/SaveConverter.h"

#include <algorithm>

#include "framework/saves/SaveParser.h"
#include "platform/core/Log.h"
#include "platform/json/Json.h"

namespace Orvane::Saves {

void DropOlderSavesConverter::ConvertInternal(Tree& tree) const { tree = Tree::object(); }

void SaveFromNewVersionConverter::ConvertInternal(Tree& tree) const {
    Tree kept = Tree::object();
    if (tree.contains("header")) kept["header"] = tree["header"];
    tree = std::move(kept);
}

void SaveConverter::AddConverter(std::shared_ptr<const IncrementalSaveConverter> converter) {
    converters_.push_back(std::move(converter));
}

Tree SaveConverter::ConvertToLatest(Tree tree) const {
    if (tree.is_null()) return tree;
    auto steps = converters_;
    std::stable_sort(steps.begin(), steps.end(),
                     [](const auto& a, const auto& b) { return a->GoalVersion() < b->GoalVersion(); });
    for (const auto& step : steps) {
        if (!tree.is_object()) break;
        const auto header = tree.find("header");
        if (header == tree.end() || !header->is_object() || !header->contains("serializationVersion")) continue;
        if (!step->CanConvertFromVersion(SaveParser::ReadVersion((*header)["serializationVersion"]))) continue;
        Engine::Log::Message("Using <color=yellow>" + step->Name() + "</color> to convert save into <color=green>" +
                             std::to_string(step->GoalVersion()) + "</color> version");
        (*header)["serializationVersion"] = std::to_string(step->GoalVersion());
        step->ConvertInternal(tree);
    }
    return tree;
}

}  // namespace Orvane::Saves
