#pragma once
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/di/Kernel.h"
#include "platform/di/TypeName.h"

namespace Orvane::Ui {

// A window template: the resource path of its builder and the window class at its root.
struct WindowTemplate {
    std::string path;
    std::type_index windowClass = typeid(void);
    std::string className;

    template <class T>
    static WindowTemplate Of(std::string path) {
        return {std::move(path), typeid(T), Engine::Di::TypeName<T>()};
    }
};

// The window templates of one creator. Initialize maps each class to its template; a class
// listed twice maps to its later template. Validate rejects such a list.
class WindowSettings : public Engine::Di::IInitializable {
public:
    WindowSettings() = default;
    explicit WindowSettings(std::vector<WindowTemplate> templates) : windows(std::move(templates)) {}

    std::vector<WindowTemplate> windows;
    std::unordered_map<std::type_index, WindowTemplate> Windows;

    void Initialize() override;
    // Throws std::invalid_argument naming the first two indexes that share a class.
    void Validate() const;
};

}  // namespace Orvane::Ui
