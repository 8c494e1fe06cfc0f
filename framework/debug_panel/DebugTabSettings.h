#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace Orvane::DebugPanel {

// The panel's tab ids, in tab order.
struct DebugTabSettings {
    static constexpr const char* TypeName = "DebugTabSettings";
    static constexpr std::size_t MaxSize = 6;

    std::vector<std::string> ids;

    // An edited list longer than MaxSize keeps its first MaxSize ids.
    void OnValidate() {
        if (ids.size() > MaxSize) ids.resize(MaxSize);
    }

    template <class V>
    void Visit(V& v) {
        v("ids", ids);
    }
};

}  // namespace Orvane::DebugPanel
