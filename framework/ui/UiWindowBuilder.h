#pragma once
#include <memory>
#include <typeindex>

#include "framework/ui/UiRoot.h"

namespace Orvane::Utils {
class IObjectFactory;
}

namespace Orvane::Ui {

class Window;
class WindowSettings;

// Finds a window's template and root and instantiates it there (used by WindowCreator).
class UiWindowBuilder {
public:
    UiWindowBuilder(std::shared_ptr<Utils::IObjectFactory> factory, std::shared_ptr<WindowSettings> settings);

    // Throws std::out_of_range for a class without a template, std::runtime_error when no
    // UiRoot of the type is loaded.
    Window& Build(std::type_index windowClass, UiRootType rootType);

    // The active scene's root of the type first, then the other loaded scenes in load order,
    // then the objects kept across scenes; null when none.
    static UiRoot* FindRoot(UiRootType type);

private:
    std::shared_ptr<Utils::IObjectFactory> diFactory_;
    std::shared_ptr<WindowSettings> windowSettings_;
};

}  // namespace Orvane::Ui
