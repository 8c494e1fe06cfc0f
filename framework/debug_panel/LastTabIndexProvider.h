/*
 * Reads and writes one integer under a fixed key through the preferences it is given, keeping no
 * copy, so each read goes to the store.
 */
#pragma once
#include <memory>

#include "platform/di/Container.h"
#include "platform/storage/Preferences.h"

namespace Orvane::DebugPanel {

// The tab opened last, kept in the preferences.
class LastTabIndexProvider {
public:
    static constexpr const char* Key = "OrvaneDebugLastTabIndex";
    using Inject = Engine::Di::Deps<Engine::IPreferences>;
    explicit LastTabIndexProvider(std::shared_ptr<Engine::IPreferences> preferences)
        : preferences_(std::move(preferences)) {}

    // Returns 0, the first tab, when nothing is stored. The index is not checked against the
    // number of tabs.
    int GetLastIndex() const { return preferences_->GetInt(Key, 0); }
    void SetLastIndex(int index) { preferences_->SetInt(Key, index); }

private:
    std::shared_ptr<Engine::IPreferences> preferences_;
};

}  // namespace Orvane::DebugPanel
