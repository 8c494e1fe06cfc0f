#pragma once
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Engine::Bson {

// A tree that cannot be written as BSON, or bytes that are not one well-formed BSON document.
class BsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Deepest nesting of objects and arrays written or read.
inline constexpr int MaxDepth = 128;

// The root must be an object. Integers become int32 when they fit, else int64;
// {"$date": ms} objects (Json::MakeDateTime) become UTC datetimes.
std::vector<std::uint8_t> Write(const nlohmann::ordered_json& root);

// Exactly one document, no trailing bytes. Datetimes come back as {"$date": ms}.
nlohmann::ordered_json Read(std::span<const std::uint8_t> bytes);

}  // namespace Engine::Bson
