#pragma once
#include <chrono>

#include <nlohmann/json.hpp>

namespace Engine::Json {

// The JSON tree of the engine: members keep the order they were added in.
using Tree = nlohmann::ordered_json;

// A UTC date and time is held in the tree as {"$date": <milliseconds since the Unix epoch>}
// and written to BSON as a real UTC datetime.
inline constexpr const char* DateKey = "$date";

Tree MakeDateTime(std::chrono::system_clock::time_point utc);
// True for an object whose only member is "$date" holding an integer.
bool IsDateTime(const Tree& value);
// Truncated to milliseconds. Throws std::invalid_argument when !IsDateTime(value).
std::chrono::system_clock::time_point GetDateTime(const Tree& value);

}  // namespace Engine::Json
