/*
 * Looks records up by linear search over a vector that keeps insertion order; replacing a known id
 * leaves its position unchanged, and an unknown id gives null.
 */
#include "framework/saves/SaveModel.h"

namespace Orvane::Saves {

void SaveModel::Set(std::string id, Record record) {
    for (auto& [key, value] : components_) {
        if (key == id) {
            value = std::move(record);
            return;
        }
    }
    components_.emplace_back(std::move(id), std::move(record));
}

const ISaveComponent* SaveModel::Find(std::string_view id) const {
    for (const auto& [key, value] : components_)
        if (key == id) return value.get();
    return nullptr;
}

}  // namespace Orvane::Saves
