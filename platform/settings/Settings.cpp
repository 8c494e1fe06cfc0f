/*
 * Reads JSON settings into typed values and refuses what does not fit. A Document is opened from
 * the assets or made from text, and its root object is then taken apart with the member and array
 * helpers and the Read overloads. A wrong type or range ends in a SettingsError that names the
 * file and the member path carried in Where. Parts missing from a colour or vector keep the value
 * already in the output, so defaults must be in place before the call.
 */
#include "platform/settings/Settings.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/engine/Assets.h"

namespace Engine::SettingsDetail {
namespace {

float ToFloat(const Json& node, const Where& where) {
    if (!node.is_number()) Fail(where, "a number");
    return node.get<float>();
}

// An absent member gives the fallback, but one present as null is an error. The path is extended
// for the message, so a bad red channel of "tint" is reported as "tint.r".
float Channel(const Json& object, const char* name, const Where& where, float fallback) {
    const Json* c = FindMember(object, name);
    if (!c) return fallback;
    return ToFloat(*c, Where{where.file, where.member + "." + name});
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ParseHexColor(std::string_view text, Color& out) {
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return false;
    float channels[4] = {0, 0, 0, 1};
    // Each step reads one pair of digits: i = 0 takes characters 1 and 2 as red, i = 6 takes 7 and
    // 8 as alpha. "#FF8000" gives 1, 128 / 255 (about 0.502) and 0, and keeps the preset alpha of
    // 1.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const int hi = HexDigit(text[i + 1]);
        const int lo = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
        if (hi < 0 || lo < 0) return false;
        channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

}  // namespace

void Fail(const Where& where, std::string_view expected) {
    throw SettingsError(where.file + ": member \"" + where.member + "\": expected " + std::string(expected));
}

void Read(const Json& node, const Where& where, int& out) {
    long long v = 0;
    // A number written as 3.0 is a float to the library and is refused. 3000000000 fits a long
    // long but not an int, so the range test stops it before the cast.
    if (!IsInteger(node, v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        Fail(where, "an integer");
    }
    out = static_cast<int>(v);
}

void Read(const Json& node, const Where& where, float& out) { out = ToFloat(node, where); }

void Read(const Json& node, const Where& where, double& out) {
    if (!node.is_number()) Fail(where, "a number");
    out = node.get<double>();
}

void Read(const Json& node, const Where& where, bool& out) {
    if (!node.is_boolean()) Fail(where, "true or false");
    out = node.get<bool>();
}

void Read(const Json& node, const Where& where, std::string& out) {
    if (!node.is_string()) Fail(where, "a string");
    out = node.get<std::string>();
}

void Read(const Json& node, const Where& where, Color& out) {
    if (node.is_string()) {
        if (!ParseHexColor(node.get_ref<const std::string&>(), out)) Fail(where, "a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        return;
    }
    if (!node.is_object()) Fail(where, "a colour \"#RRGGBB\", \"#RRGGBBAA\" or {r, g, b, a}");
    // Channels in an object are taken as written, not divided by 255. All four are read before out
    // is assigned, so an error leaves it unchanged. Without "a" the old alpha stays, whereas a
    // six-digit string sets it to 1.
    out = {Channel(node, "r", where, out.r), Channel(node, "g", where, out.g), Channel(node, "b", where, out.b),
           Channel(node, "a", where, out.a)};
}

void Read(const Json& node, const Where& where, Vector2& out) {
    if (!node.is_object()) Fail(where, "an object {x, y}");
    out = {Channel(node, "x", where, out.x), Channel(node, "y", where, out.y)};
}

void Read(const Json& node, const Where& where, Vector3& out) {
    if (!node.is_object()) Fail(where, "an object {x, y, z}");
    out = {Channel(node, "x", where, out.x), Channel(node, "y", where, out.y), Channel(node, "z", where, out.z)};
}

void Read(const Json& node, const Where& where, Vector2Int& out) {
    if (!node.is_object()) Fail(where, "an object {x, y}");
    int x = out.x, y = out.y;
    // Each part goes through the integer Read, so 1.5 is refused here although Vector2 takes it.
    if (const Json* c = FindMember(node, "x")) Read(*c, Where{where.file, where.member + ".x"}, x);
    if (const Json* c = FindMember(node, "y")) Read(*c, Where{where.file, where.member + ".y"}, y);
    out = {x, y};
}

bool IsString(const Json& node) { return node.is_string(); }

// The view points into the node and must not outlive it. Check IsString first: on another type
// get_ref throws the library's own error, not a SettingsError.
std::string_view StringOf(const Json& node) { return node.get_ref<const std::string&>(); }

bool IsInteger(const Json& node, long long& value) {
    // The library counts unsigned numbers as integers too, so this test must come first; otherwise
    // a value above the long long range would be converted instead of refused.
    if (node.is_number_unsigned()) {
        const auto u = node.get<unsigned long long>();
        if (u > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) return false;
        value = static_cast<long long>(u);
        return true;
    }
    if (node.is_number_integer()) {
        value = node.get<long long>();
        return true;
    }
    return false;
}

std::size_t ArraySize(const Json& node, const Where& where) {
    if (!node.is_array()) Fail(where, "an array");
    return node.size();
}

// The index is not checked and must be below ArraySize.
const Json& ArrayAt(const Json& node, std::size_t index) { return node[index]; }

void ExpectObject(const Json& node, const Where& where) {
    if (!node.is_object()) Fail(where, "an object");
}

const Json* FindMember(const Json& node, std::string_view name) {
    // For a node that is not an object find also gives end(), so the result is null there too.
    auto it = node.find(name);
    return it == node.end() ? nullptr : &*it;
}

Document::Document(std::string displayName) : file_(std::move(displayName)) {}

Document::~Document() = default;

// FromText fills root_ before it hands the document out; a Document made with the constructor
// alone has no root to return.
const Json& Document::Root() const { return *root_; }

std::unique_ptr<Document> Document::FromText(std::string_view text, std::string name) {
    auto doc = std::make_unique<Document>(std::move(name));
    std::unique_ptr<Json> root;
    try {
        root = std::make_unique<Json>(Json::parse(text));
    } catch (const Json::parse_error& e) {
        // Only the text after the first ": " is kept, which drops the library's exception tag; a
        // message without that mark stays whole.
        const std::string what = e.what();
        const auto colon = what.find(": ");
        throw SettingsError(doc->file_ + ": invalid JSON: " + (colon == std::string::npos ? what : what.substr(colon + 2)));
    }
    if (!root->is_object()) throw SettingsError(doc->file_ + ": expected an object at the top");
    doc->root_ = std::move(root);
    return doc;
}

std::unique_ptr<Document> Document::Open(std::string_view folder, std::string_view typeName) {
    std::string relative(folder);
    if (!relative.empty() && relative.back() != '/') relative += '/';
    relative += typeName;
    relative += ".json";
    const std::string display = "assets/" + relative;
    const std::filesystem::path path = Assets::PathOf(relative);
    // With an error_code a failed lookup gives false instead of throwing, so it counts as a
    // missing file and returns null. A file that exists but can't be opened throws, and so does an
    // empty one, as invalid JSON.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return nullptr;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SettingsError(display + ": can not be read");
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return FromText(buffer.str(), display);
}

}  // namespace Engine::SettingsDetail
