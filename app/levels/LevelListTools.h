#pragma once
#include <algorithm>
#include <charconv>
#include <climits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/flow/levels/LevelBasedSettings.h"
#include "game/flow/levels/LevelOrderProvider.h"

// Editing operations over any mode's level list; they work on the record in memory,
// the caller writes it back.
namespace Veltro::Granulo::Authoring {

namespace Detail {
// A non-owning view of the list for the level order services.
template <class T>
std::shared_ptr<LevelBased::LevelBasedSettings<>> View(LevelBased::LevelBasedSettings<T>& settings) {
    return std::shared_ptr<LevelBased::LevelBasedSettings<>>(std::shared_ptr<void>(), &settings);
}

// An id read as a whole decimal number; anything else sorts last.
inline int SortKey(const std::string& id) {
    int value = 0;
    const char* end = id.data() + id.size();
    auto [ptr, ec] = std::from_chars(id.data(), end, value);
    if (id.empty() || ec != std::errc() || ptr != end) return INT_MAX;
    return value;
}
}  // namespace Detail

// Replaces every entry of the same id with the new one, which goes to the end.
template <class T>
void AddNewLevel(LevelBased::LevelBasedSettings<T>& settings, LevelBased::LevelConfig<T> config) {
    auto& list = settings.levelConfigs;
    std::erase_if(list, [&](const auto& entry) { return entry.levelId == config.levelId; });
    list.push_back(std::move(config));
}

// The entry the level order plays at a level number (1 for the first level).
// Throws std::out_of_range when no entry carries the ordered id.
template <class T>
const LevelBased::LevelConfig<T>& GetLevelBy(LevelBased::LevelBasedSettings<T>& settings, int number) {
    auto view = Detail::View(settings);
    LevelBased::LevelOrderProvider order(std::make_shared<LevelBased::LevelsRandomOrderProvider>(view), view);
    const std::string id = order.GetLevelOrderByNumber(number).LevelId;
    for (const auto& entry : settings.levelConfigs)
        if (entry.levelId == id) return entry;
    throw std::out_of_range("No level has the id \"" + id + "\" that level " + std::to_string(number) + " plays");
}

// The main-order ids of the first `amount` levels of the seeded repetition after the main list.
template <class T>
std::vector<std::string> RandomOrderFor(LevelBased::LevelBasedSettings<T>& settings, int amount) {
    const auto& order = settings.levelsOrder;
    if (order.mainLevelsOrder.empty() || order.randomStartNumber < 1 ||
        order.randomStartNumber > static_cast<int>(order.mainLevelsOrder.size()))
        throw std::invalid_argument("The main order has no level at its random start number");
    LevelBased::LevelsRandomOrderProvider random(Detail::View(settings));
    const int first = static_cast<int>(order.tutorialLevelsOrder.size() + order.mainLevelsOrder.size()) + 1;
    std::vector<std::string> ids;
    for (int n = first; n < first + amount; ++n)
        ids.push_back(order.mainLevelsOrder.at(static_cast<std::size_t>(random.GetRandomFor(n))));
    return ids;
}

// Orders the entries by id as a number; ids that are not numbers go last, ties keep their order.
template <class T>
void SortById(LevelBased::LevelBasedSettings<T>& settings) {
    std::stable_sort(settings.levelConfigs.begin(), settings.levelConfigs.end(),
                     [](const auto& a, const auto& b) { return Detail::SortKey(a.levelId) < Detail::SortKey(b.levelId); });
}

// Entry i (from 1) gets the id "i".
template <class T>
void SetIdsByOrder(LevelBased::LevelBasedSettings<T>& settings) {
    int i = 0;
    for (auto& entry : settings.levelConfigs) entry.levelId = std::to_string(++i);
}

// The main order becomes every entry's id in list order, leaving out the tutorial ids and repeats.
template <class T>
void MakeMainOrderBasedOnTutorOrder(LevelBased::LevelBasedSettings<T>& settings) {
    auto& order = settings.levelsOrder;
    std::vector<std::string> main;
    for (const auto& entry : settings.levelConfigs) {
        const std::string& id = entry.levelId;
        const bool tutorial = std::find(order.tutorialLevelsOrder.begin(), order.tutorialLevelsOrder.end(), id) !=
                              order.tutorialLevelsOrder.end();
        if (!tutorial && std::find(main.begin(), main.end(), id) == main.end()) main.push_back(id);
    }
    order.mainLevelsOrder = std::move(main);
}

}  // namespace Veltro::Granulo::Authoring
