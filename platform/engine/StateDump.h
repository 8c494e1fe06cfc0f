#pragma once
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Event.h"

namespace Engine {

// The observable state written by --dump-state: the engine's own members (frame
// count, scenes, active scene) plus named sections that systems register.
class StateDump {
public:
    using Section = std::function<void(nlohmann::ordered_json&)>;

    // The section lives until the subscription ends; a later one with the same name replaces it.
    [[nodiscard]] static EventSubscription Register(std::string name, Section fill);
    static void Fill(nlohmann::ordered_json& out);
    static std::string ToText();
    // Throws std::runtime_error naming the file when it can not be written.
    static void Write(const std::string& path);
};

}  // namespace Engine
