#pragma once
#include <charconv>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/di/TypeName.h"
#include "platform/settings/Settings.h"
#include "platform/storage/Preferences.h"

namespace Orvane::Utils {

namespace StoredValueText {

std::string FromBool(bool value);
bool ToBool(std::string_view text);
// Logs the failed conversion and that the default is used instead.
void ReportDamaged(const std::string& typeName, const std::string& fullKey, const std::exception& error);

template <class T>
std::string From(const T& value) {
    if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return FromBool(value);
    } else if constexpr (std::is_enum_v<T>) {
        if constexpr (Engine::SettingsDetail::NamedEnum<T>) {
            for (const auto& [item, name] : Engine::EnumNames<T>::values)
                if (item == value) return std::string(name);
        }
        return std::to_string(static_cast<long long>(value));
    } else {
        static_assert(std::is_arithmetic_v<T>, "PlayerPrefsStoredValue holds text, bool, numbers or enums");
        char buffer[64];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
        return std::string(buffer, end);
    }
}

template <class N>
N Number(std::string_view text) {
    N number{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        throw std::invalid_argument("'" + std::string(text) + "' is not a " + Engine::Di::TypeName<N>());
    return number;
}

template <class T>
T To(std::string_view text) {
    if constexpr (std::is_same_v<T, std::string>) {
        return std::string(text);
    } else if constexpr (std::is_same_v<T, bool>) {
        return ToBool(text);
    } else if constexpr (std::is_enum_v<T>) {
        if constexpr (Engine::SettingsDetail::NamedEnum<T>) {
            for (const auto& [item, name] : Engine::EnumNames<T>::values)
                if (name == text) return item;
        }
        return static_cast<T>(Number<long long>(text));
    } else {
        return Number<T>(text);
    }
}

}  // namespace StoredValueText

// A value kept as text in the preferences under "local:" + key; an enum by its name
// (a stored number is read too). Construction restores it (writing the default when
// nothing is stored) and reports it once; every write of Value stores and reports.
// A stored text that does not parse is logged and the default is used; the next write
// replaces it.
template <class T>
class PlayerPrefsStoredValue {
public:
    using Callback = std::function<void(const T&)>;

    PlayerPrefsStoredValue(std::shared_ptr<Engine::IPreferences> preferences, std::string key, T defaultValue)
        : PlayerPrefsStoredValue(std::move(preferences), std::move(key), Callback(), std::move(defaultValue)) {}

    PlayerPrefsStoredValue(std::shared_ptr<Engine::IPreferences> preferences, std::string key,
                           Callback onValueChanged, T defaultValue)
        : preferences_(std::move(preferences)),
          key_(std::move(key)),
          onValueChanged_(onValueChanged ? std::move(onValueChanged) : Callback([](const T&) {})),
          value_(Restore(std::move(defaultValue))) {
        onValueChanged_(value_);
    }

    const T& Value() const { return value_; }
    void SetValue(T value) {
        value_ = std::move(value);
        Write(value_);
        onValueChanged_(value_);
    }

    std::string FullKey() const { return "local:" + key_; }

private:
    T Restore(T defaultValue) {
        const std::string fullKey = FullKey();
        if (!preferences_->HasKey(fullKey)) {
            Write(defaultValue);
            return defaultValue;
        }
        try {
            return StoredValueText::To<T>(preferences_->GetString(fullKey));
        } catch (const std::exception& e) {
            StoredValueText::ReportDamaged(Engine::Di::TypeName<T>(), fullKey, e);
            return defaultValue;
        }
    }

    // Runs before value_ exists (from the constructor), so it takes the value.
    void Write(const T& value) { preferences_->SetString(FullKey(), StoredValueText::From(value)); }

    std::shared_ptr<Engine::IPreferences> preferences_;
    std::string key_;
    Callback onValueChanged_;
    T value_{};
};

}  // namespace Orvane::Utils
