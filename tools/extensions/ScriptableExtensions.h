#pragma once
#include <stdexcept>

namespace Veltro::Tools::ScriptableExtensions {

// Refreshing and saving a settings asset is the asset editor's work; the running game only
// refuses a missing asset.
template <class Settings>
void RefreshAndSave(const Settings& settings) {
    if (!settings) throw std::invalid_argument("RefreshAndSave: the settings asset is null (parameter 'settings')");
}

}  // namespace Veltro::Tools::ScriptableExtensions
