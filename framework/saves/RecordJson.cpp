#include <cmath>
#include <limits>

#include "framework/saves/SaveRecord.h"
#include "platform/json/Json.h"

namespace Orvane::Saves::RecordJson {

void Fail(std::string_view expected) { throw SaveFormatError("Save member is not " + std::string(expected)); }

void Write(Tree& out, bool value) { out = value; }
void Write(Tree& out, int value) { out = value; }
void Write(Tree& out, std::int64_t value) { out = value; }
void Write(Tree& out, float value) { out = static_cast<double>(value); }
void Write(Tree& out, double value) { out = value; }
void Write(Tree& out, std::string_view value) { out = std::string(value); }
void Write(Tree& out, TimePoint value) { out = Engine::Json::MakeDateTime(value); }

void Read(const Tree& in, bool& value) {
    if (!in.is_boolean()) Fail("a boolean");
    value = in.get<bool>();
}

bool ReadInteger(const Tree& in, long long& value) {
    if (in.is_number_unsigned()) {
        const auto u = in.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<long long>::max())) return false;
        value = static_cast<long long>(u);
        return true;
    }
    if (in.is_number_integer()) {
        value = in.get<std::int64_t>();
        return true;
    }
    return false;
}

void Read(const Tree& in, int& value) {
    long long n = 0;
    if (!ReadInteger(in, n) || n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        Fail("a 32-bit integer");
    value = static_cast<int>(n);
}

void Read(const Tree& in, std::int64_t& value) {
    long long n = 0;
    if (!ReadInteger(in, n)) Fail("an integer");
    value = n;
}

void Read(const Tree& in, double& value) {
    if (!in.is_number()) Fail("a number");
    value = in.get<double>();
}

void Read(const Tree& in, float& value) {
    double d = 0;
    Read(in, d);
    value = static_cast<float>(d);
}

void Read(const Tree& in, std::string& value) {
    if (!in.is_string()) Fail("a text");
    value = in.get<std::string>();
}

void Read(const Tree& in, TimePoint& value) {
    if (!Engine::Json::IsDateTime(in)) Fail("a date");
    value = Engine::Json::GetDateTime(in);
}

bool IsText(const Tree& in) { return in.is_string(); }
std::string TextOf(const Tree& in) { return in.get<std::string>(); }

void MakeObject(Tree& out) {
    if (!out.is_object()) out = Tree::object();
}
void MakeArray(Tree& out) { out = Tree::array(); }
Tree& AddMember(Tree& object, std::string_view name) { return object[std::string(name)]; }
Tree& Append(Tree& array) {
    array.push_back(nullptr);
    return array.back();
}

void ExpectObject(const Tree& in) {
    if (!in.is_object()) Fail("an object");
}

std::size_t ArraySize(const Tree& in) {
    if (!in.is_array()) Fail("an array");
    return in.size();
}

const Tree& ArrayAt(const Tree& in, std::size_t index) { return in.at(index); }

const Tree* FindMember(const Tree& object, std::string_view name) {
    const auto it = object.find(std::string(name));
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

std::vector<std::pair<std::string, const Tree*>> Members(const Tree& object) {
    std::vector<std::pair<std::string, const Tree*>> out;
    for (const auto& [key, value] : object.items()) out.emplace_back(key, &value);
    return out;
}

}  // namespace Orvane::Saves::RecordJson
