#pragma once
#include <vector>

namespace Veltro::Granulo {

// Counts pause locks: each holder sets true once and false once.
class PauseController {
public:
    PauseController();

    bool IsPaused() const { return !lockers_.empty(); }
    // true pushes a lock, false pops one (nothing when none is held).
    void SetIsPaused(bool paused);
    int LockCount() const { return static_cast<int>(lockers_.size()); }

private:
    std::vector<bool> lockers_;
};

}  // namespace Veltro::Granulo
