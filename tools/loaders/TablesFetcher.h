#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "tools/loaders/CsvReader.h"

namespace Veltro::Tools {

// Comma-separated tables packed at "Tables/<folder>/<key>" (.csv, .txt or no extension).
class TablesFetcher {
public:
    // Throws std::invalid_argument for an unsafe folder.
    explicit TablesFetcher(std::string folder);

    // The table's records, or nothing when there is no such asset. Throws
    // std::invalid_argument for an unsafe key.
    std::optional<CsvRecords> GetTable(std::string_view key) const;

    const std::string& Folder() const { return folder_; }

private:
    std::string folder_;
    CsvReader csvReader_;
};

}  // namespace Veltro::Tools
