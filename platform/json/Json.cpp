#include "platform/json/Json.h"

#include <stdexcept>

namespace Engine::Json {

Tree MakeDateTime(std::chrono::system_clock::time_point utc) {
    const auto ms = std::chrono::floor<std::chrono::milliseconds>(utc).time_since_epoch().count();
    Tree value = Tree::object();
    value[DateKey] = static_cast<std::int64_t>(ms);
    return value;
}

bool IsDateTime(const Tree& value) {
    if (!value.is_object() || value.size() != 1) return false;
    const auto it = value.find(DateKey);
    return it != value.end() && it->is_number_integer();
}

std::chrono::system_clock::time_point GetDateTime(const Tree& value) {
    if (!IsDateTime(value)) {
        throw std::invalid_argument("JSON value is not a date and time: " + value.dump());
    }
    const auto ms = std::chrono::milliseconds(value.at(DateKey).get<std::int64_t>());
    return std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(ms));
}

}  // namespace Engine::Json
