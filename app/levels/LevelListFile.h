#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "game/modes/alpha/AlphaLevelBasedSettings.h"

namespace Veltro::Granulo::Authoring {

// The goal mode's level asset as a file: read into the record, written back with the
// file's own spelling kept for every value that did not change (so an edit only shows
// the values it changed) and members the record does not know kept as they were.
class AlphaLevelListFile {
public:
    // Throws Engine::SettingsError naming the file when it can not be read.
    static AlphaLevelListFile Load(const std::filesystem::path& path);
    static AlphaLevelListFile FromText(const std::string& text, std::string name);
    AlphaLevelListFile(AlphaLevelListFile&&) noexcept;
    AlphaLevelListFile& operator=(AlphaLevelListFile&&) noexcept;
    ~AlphaLevelListFile();

    AlphaLevelBasedSettings settings;

    // The file's text for the record as it is now.
    std::string Text();
    // Written through a temporary file beside it, so a failed write leaves the old file.
    void Save(const std::filesystem::path& path);

private:
    struct Original;
    explicit AlphaLevelListFile(std::unique_ptr<Original> original);
    std::unique_ptr<Original> original_;
};

}  // namespace Veltro::Granulo::Authoring

namespace Veltro::Granulo::Authoring {

// One level entry as it is written in the list.
std::string LevelText(LevelBased::LevelConfig<AlphaLevelData>& level);

}  // namespace Veltro::Granulo::Authoring
