#pragma once

namespace Orvane::Ui {

// Marker of the option records a window may be opened with.
class IWindowOptions {
public:
    virtual ~IWindowOptions() = default;
};

}  // namespace Orvane::Ui
