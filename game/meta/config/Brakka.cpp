/*
 * Serves remote values from memory or asset files, and holds back subscribers until initialisation
 * is reported.
 */
#include "game/meta/config/Brakka.h"

#include "platform/engine/Assets.h"

namespace Veltro::Granulo {

void LocalBrakka::SubscribeOnInitFinishedEvent(std::function<void(const BrakkaInitResult&)> callback) {
    if (initialized_) callback(result_);
    else waiting_.push_back(std::move(callback));
}

std::optional<std::string> LocalBrakka::ItemValues(std::string_view key) const {
    // Values set in code win over the asset file of the same key.
    if (auto it = items_.find(key); it != items_.end()) return it->second;
    std::string text;
    if (Engine::Resources::TryLoadText("Remote/" + std::string(key), text)) return text;
    return std::nullopt;
}

void LocalBrakka::FinishInitialization(BrakkaInitResult result) {
    initialized_ = true;
    result_ = result;
    // The list is moved out first, so a callback may subscribe again: initialized_ is already
    // true, and the newcomer is called at once without touching this loop.
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& callback : waiting) callback(result_);
}

}  // namespace Veltro::Granulo
