#pragma once

namespace Veltro::Granulo {

// Loaded from "Settings/CheckConnectionSettings".
struct CheckConnectionSettings {
    static constexpr const char* TypeName = "CheckConnectionSettings";

    // false: every check reports connected and every wait ends at once.
    bool shouldCheckConnection = true;

    template <class V>
    void Visit(V& v) {
        v("shouldCheckConnection", shouldCheckConnection);
    }
};

}  // namespace Veltro::Granulo
