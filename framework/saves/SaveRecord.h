#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/di/TypeName.h"
#include "platform/settings/Settings.h"

namespace Orvane::Saves {

using Tree = nlohmann::ordered_json;

// A save file or a member of it that does not have the expected shape.
class SaveFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A save record. Records list their members like settings records do:
//     struct WalletSave : SaveRecord<WalletSave> {
//         std::map<std::string, int> balances;
//         template <class V> void Visit(V& v) { v("Balances", balances); }
//     };
// Members: bool, int, int64, float, double, string, UTC time points, enums (written by
// name when Engine::EnumNames is given), optionals (left out when empty), vectors,
// string-keyed maps and nested structs with a Visit.
class ISaveComponent {
public:
    virtual ~ISaveComponent() = default;
    // Adds the record's members to a JSON object.
    virtual void WriteTo(Tree& object) const = 0;
};

namespace RecordJson {

using TimePoint = std::chrono::system_clock::time_point;

void Write(Tree& out, bool value);
void Write(Tree& out, int value);
void Write(Tree& out, std::int64_t value);
void Write(Tree& out, float value);
void Write(Tree& out, double value);
void Write(Tree& out, std::string_view value);
void Write(Tree& out, TimePoint value);

void Read(const Tree& in, bool& value);
void Read(const Tree& in, int& value);
void Read(const Tree& in, std::int64_t& value);
void Read(const Tree& in, float& value);
void Read(const Tree& in, double& value);
void Read(const Tree& in, std::string& value);
void Read(const Tree& in, TimePoint& value);

bool ReadInteger(const Tree& in, long long& value);
bool IsText(const Tree& in);
std::string TextOf(const Tree& in);

void MakeObject(Tree& out);
void MakeArray(Tree& out);
Tree& AddMember(Tree& object, std::string_view name);
Tree& Append(Tree& array);
// Throws SaveFormatError unless the node is an object or array.
void ExpectObject(const Tree& in);
std::size_t ArraySize(const Tree& in);
const Tree& ArrayAt(const Tree& in, std::size_t index);
// Null when missing or null.
const Tree* FindMember(const Tree& object, std::string_view name);
std::vector<std::pair<std::string, const Tree*>> Members(const Tree& object);
[[noreturn]] void Fail(std::string_view expected);

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
template <class T, class C, class A>
struct IsMap<std::map<std::string, T, C, A>> : std::true_type {};

template <class T>
void WriteAny(Tree& out, const T& value);
template <class T>
void ReadAny(const Tree& in, T& value);

// Visitor that writes the visited members into an object.
class Writer {
public:
    explicit Writer(Tree& object) : object_(object) { MakeObject(object_); }
    template <class T>
    void operator()(std::string_view name, const T& value) {
        if constexpr (IsOptional<T>::value) {
            if (value) WriteAny(AddMember(object_, name), *value);
        } else {
            WriteAny(AddMember(object_, name), value);
        }
    }

private:
    Tree& object_;
};

// Visitor that reads the visited members from an object; missing members keep their value.
class Reader {
public:
    explicit Reader(const Tree& object) : object_(object) { ExpectObject(object_); }
    template <class T>
    void operator()(std::string_view name, T& value) {
        if (const Tree* member = FindMember(object_, name)) {
            if constexpr (IsOptional<T>::value) {
                typename T::value_type inner{};
                ReadAny(*member, inner);
                value = std::move(inner);
            } else {
                ReadAny(*member, value);
            }
        }
    }

private:
    const Tree& object_;
};

template <class T>
void WriteAny(Tree& out, const T& value) {
    if constexpr (std::is_enum_v<T>) {
        if constexpr (Engine::SettingsDetail::NamedEnum<T>) {
            for (const auto& [v, name] : Engine::EnumNames<T>::values) {
                if (v == value) return Write(out, name);
            }
        }
        Write(out, static_cast<std::int64_t>(value));
    } else if constexpr (IsVector<T>::value) {
        MakeArray(out);
        for (const auto& item : value) WriteAny(Append(out), item);
    } else if constexpr (IsMap<T>::value) {
        MakeObject(out);
        for (const auto& [key, item] : value) WriteAny(AddMember(out, key), item);
    } else if constexpr (requires(T& t, Writer& w) { t.Visit(w); }) {
        Writer writer(out);
        const_cast<T&>(value).Visit(writer);
    } else if constexpr (std::is_same_v<T, std::string>) {
        Write(out, std::string_view(value));
    } else {
        Write(out, value);
    }
}

template <class T>
void ReadAny(const Tree& in, T& value) {
    if constexpr (std::is_enum_v<T>) {
        long long number = 0;
        if (ReadInteger(in, number)) {
            value = static_cast<T>(number);
            return;
        }
        if constexpr (Engine::SettingsDetail::NamedEnum<T>) {
            if (IsText(in)) {
                const std::string text = TextOf(in);
                for (const auto& [v, name] : Engine::EnumNames<T>::values) {
                    if (name == text) {
                        value = v;
                        return;
                    }
                }
            }
        }
        Fail("an enumeration value");
    } else if constexpr (IsVector<T>::value) {
        const std::size_t n = ArraySize(in);
        T items(n);
        for (std::size_t i = 0; i < n; ++i) ReadAny(ArrayAt(in, i), items[i]);
        value = std::move(items);
    } else if constexpr (IsMap<T>::value) {
        ExpectObject(in);
        T items;
        for (const auto& [key, node] : Members(in)) ReadAny(*node, items[key]);
        value = std::move(items);
    } else if constexpr (requires(T& t, Reader& r) { t.Visit(r); }) {
        Reader reader(in);
        value.Visit(reader);
    } else {
        Read(in, value);
    }
}

}  // namespace RecordJson

// Base of a record type T (CRTP): writes the members T visits.
template <class T>
class SaveRecord : public ISaveComponent {
public:
    void WriteTo(Tree& object) const override {
        RecordJson::Writer writer(object);
        const_cast<T&>(static_cast<const T&>(*this)).Visit(writer);
    }
};

// How the parser reads the record of one save id.
struct SaveRecordType {
    std::string name;
    std::function<std::shared_ptr<const ISaveComponent>(const Tree&)> read;
};

template <class T>
SaveRecordType RecordTypeOf() {
    static_assert(std::is_base_of_v<ISaveComponent, T>, "a save record derives from SaveRecord<T>");
    static_assert(std::is_default_constructible_v<T>, "a save record has a default constructor");
    return {Engine::Di::TypeName<T>(), [](const Tree& node) -> std::shared_ptr<const ISaveComponent> {
                auto record = std::make_shared<T>();
                RecordJson::Reader reader(node);
                record->Visit(reader);
                return record;
            }};
}

}  // namespace Orvane::Saves
