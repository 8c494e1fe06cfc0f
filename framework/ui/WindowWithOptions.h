#pragma once
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "framework/ui/Window.h"

namespace Orvane::Ui {

// A window opened with an option record of type T (its defaults when none is given).
template <class T>
class WindowWithOptions : public Window {
    static_assert(std::is_base_of_v<IWindowOptions, T> && std::is_default_constructible_v<T>);

public:
    std::shared_ptr<T> Options;

    // Throws std::bad_cast for an option record of another type.
    void ShowWithOptions(std::shared_ptr<IWindowOptions> options) override {
        if (options) {
            auto typed = std::dynamic_pointer_cast<T>(options);
            if (!typed) throw std::bad_cast();
            Options = std::move(typed);
        } else {
            Options = DefaultOptions();
        }
        Engine::ObjectRef<Window> self(this);
        Show();
        if (self) Prepare();
    }

protected:
    virtual std::shared_ptr<T> DefaultOptions() const { return std::make_shared<T>(); }
    virtual void Prepare() = 0;
};

}  // namespace Orvane::Ui
