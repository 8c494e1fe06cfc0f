/*
 * Builds an asset path from a checked folder and key, loads the text and wraps it in records that
 * are parsed as they are walked.
 */
#include "tools/loaders/TablesFetcher.h"

#include "platform/engine/Assets.h"
#include "tools/loaders/ResourceKey.h"

namespace Veltro::Tools {

TablesFetcher::TablesFetcher(std::string folder) : folder_(std::move(folder)) {
    ResourceKey::Check(folder_, "table folder");
}

std::optional<CsvRecords> TablesFetcher::GetTable(std::string_view key) const {
    ResourceKey::Check(key, "table key");
    const std::string path = "Tables/" + folder_ + "/" + std::string(key);
    std::string text;
    // The bare path is tried only when the ".csv" one fails.
    if (!Engine::Resources::TryLoadText(path + ".csv", text) && !Engine::Resources::TryLoadText(path, text))
        return std::nullopt;
    return csvReader_.Read(std::move(text));
}

}  // namespace Veltro::Tools
