/*
 * Finds at compile time which contract of a binding is a settings record, then binds it so that
 * the container loads it from a resource folder and keeps one shared instance. A probe handed to
 * Visit tests for the shape of a record, a recursive template picks the first contract that
 * passes, and the binder's factory loads that type.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "platform/di/Container.h"
#include "platform/settings/Settings.h"

namespace Orvane::Utils {

namespace SettingsBindingDetail {

struct Probe {
    template <class T>
    void operator()(std::string_view, T&) {}
};

template <class T>
concept SettingsRecord = requires(T& record, Probe& probe) {
    T::TypeName;
    record.Visit(probe);
};

// Walks the contracts from the left. For an interface followed by a record, the head fails
// SettingsRecord and the tail supplies the type; an empty list ends in void.
template <class... Cs>
struct FirstRecord;
template <>
struct FirstRecord<> {
    using type = void;
};
template <class C, class... Cs>
struct FirstRecord<C, Cs...> {
    using type = std::conditional_t<SettingsRecord<C>, C, typename FirstRecord<Cs...>::type>;
};

}  // namespace SettingsBindingDetail

// "<folder>/<TypeName>", the folder being "Settings" when none is given.
template <class T>
std::string SettingsPath(std::string_view folder = {}) {
    return std::string(folder.empty() ? std::string_view("Settings") : folder) + "/" + std::string(T::TypeName);
}

// Binds the first settings record among the binding's contracts, loaded from its
// folder, as one instance created eagerly.
template <class... Cs>
Engine::Di::Binder<Cs...> FromResourceSettings(Engine::Di::Binder<Cs...> binder, std::string_view folder = {}) {
    using Record = typename SettingsBindingDetail::FirstRecord<Cs...>::type;
    static_assert(!std::is_void_v<Record>, "the binding has no settings record among its contracts");
    // The factory runs after this call returns, so it captures an owned string; the view could
    // dangle by then.
    std::string from(folder.empty() ? std::string_view("Settings") : folder);
    binder.FromMethod([from](Engine::Di::Container&) { return std::make_shared<Record>(Engine::LoadSettings<Record>(from)); })
        .AsSingle()
        .NonLazy();
    return binder;
}

}  // namespace Orvane::Utils
