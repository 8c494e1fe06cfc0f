#pragma once
#include "platform/core/Fatal.h"
#include <array>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Math.h"

namespace Engine {

// Names of an enum's values for settings files; specialise beside the enum:
//     template <> struct EnumNames<GameModeType> {
//         static constexpr std::array<std::pair<GameModeType, std::string_view>, 3> values{{
//             {GameModeType::Alpha, "Alpha"}, {GameModeType::Beta, "Beta"}, {GameModeType::Gamma, "Gamma"}}};
//     };
// Without one an enum is read from its integer only.
template <class E>
struct EnumNames;

// A settings file that can not be read: what() names the file, the member and what was expected.
class SettingsError : public FatalError {
public:
    using FatalError::FatalError;
};

namespace SettingsDetail {

using Json = nlohmann::json;

// Where a value sits: the file and the member path ("colors[2].r").
struct Where {
    const std::string& file;
    std::string member;
};

[[noreturn]] void Fail(const Where& where, std::string_view expected);

void Read(const Json& node, const Where& where, int& out);
void Read(const Json& node, const Where& where, float& out);
void Read(const Json& node, const Where& where, double& out);
void Read(const Json& node, const Where& where, bool& out);
void Read(const Json& node, const Where& where, std::string& out);
void Read(const Json& node, const Where& where, Color& out);
void Read(const Json& node, const Where& where, Vector2& out);
void Read(const Json& node, const Where& where, Vector3& out);
void Read(const Json& node, const Where& where, Vector2Int& out);

bool IsString(const Json& node);
std::string_view StringOf(const Json& node);
bool IsInteger(const Json& node, long long& value);
// Throws unless the node is an array; gives its size.
std::size_t ArraySize(const Json& node, const Where& where);
const Json& ArrayAt(const Json& node, std::size_t index);
// Throws unless the node is an object.
void ExpectObject(const Json& node, const Where& where);
const Json* FindMember(const Json& node, std::string_view name);

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::values; };

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// The visitor a record's Visit is called with while it is read.
class Reader {
public:
    Reader(const Json& object, const std::string& file, std::string prefix)
        : object_(object), file_(file), prefix_(std::move(prefix)) {}

    template <class T>
    void operator()(std::string_view name, T& member) {
        if (const Json* node = FindMember(object_, name)) {
            Where where{file_, prefix_ + std::string(name)};
            ReadAny(*node, where, member);
        }
    }

    template <class T>
    static void ReadAny(const Json& node, const Where& where, T& out) {
        if constexpr (std::is_enum_v<T>) {
            ReadEnum(node, where, out);
        } else if constexpr (IsVector<T>::value) {
            const std::size_t n = ArraySize(node, where);
            T values(n);
            for (std::size_t i = 0; i < n; ++i) {
                Where item{where.file, where.member + "[" + std::to_string(i) + "]"};
                ReadAny(ArrayAt(node, i), item, values[i]);
            }
            out = std::move(values);
        } else if constexpr (requires(Reader& r) { out.Visit(r); }) {
            ExpectObject(node, where);
            Reader nested(node, where.file, where.member + ".");
            out.Visit(nested);
        } else {
            Read(node, where, out);
        }
    }

private:
    template <class E>
    static void ReadEnum(const Json& node, const Where& where, E& out) {
        long long number = 0;
        if (IsInteger(node, number)) {
            out = static_cast<E>(number);
            return;
        }
        if constexpr (NamedEnum<E>) {
            std::string expected = "one of ";
            bool first = true;
            if (IsString(node)) {
                const std::string_view text = StringOf(node);
                for (const auto& [value, name] : EnumNames<E>::values) {
                    if (name == text) {
                        out = value;
                        return;
                    }
                }
            }
            for (const auto& [value, name] : EnumNames<E>::values) {
                if (!first) expected += ", ";
                expected += name;
                first = false;
            }
            Fail(where, expected + " or an integer");
        } else {
            Fail(where, "an integer");
        }
    }

    const Json& object_;
    const std::string& file_;
    std::string prefix_;
};

// The parsed file, or nothing when it does not exist.
class Document {
public:
    static std::unique_ptr<Document> Open(std::string_view folder, std::string_view typeName);
    // Parses text; name stands for the file in errors.
    static std::unique_ptr<Document> FromText(std::string_view text, std::string name);
    explicit Document(std::string displayName);
    ~Document();
    const Json& Root() const;
    const std::string& File() const { return file_; }

private:
    std::string file_;
    std::unique_ptr<Json> root_;
};

}  // namespace SettingsDetail

// Reads assets/<folder>/<T::TypeName>.json over T's defaults. A missing file gives the
// defaults; a malformed one throws SettingsError naming the file, the member and what was expected.
template <class T>
T LoadSettings(std::string_view folder = "Settings") {
    T record{};
    if (auto doc = SettingsDetail::Document::Open(folder, T::TypeName)) {
        SettingsDetail::Reader reader(doc->Root(), doc->File(), "");
        record.Visit(reader);
    }
    return record;
}

// Reads JSON text over a record the same way (level data and other assets); name is used in errors.
template <class T>
void ReadSettingsText(std::string_view text, std::string name, T& record) {
    auto doc = SettingsDetail::Document::FromText(text, std::move(name));
    SettingsDetail::Reader reader(doc->Root(), doc->File(), "");
    record.Visit(reader);
}

}  // namespace Engine
