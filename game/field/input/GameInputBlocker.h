#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/ui/Ui.h"

namespace Veltro::Granulo {

// Marks a UI object: taps over it do not rotate the block.
class GameInputBlocker final : public Engine::Component {};

// Whether a screen point lies over something that blocks taps.
class IInputBlockerTest {
public:
    virtual ~IInputBlockerTest() = default;
    virtual bool IsOverBlocker(Engine::Vector2 screenPoint) = 0;
};

// Ray-casts the UI and looks for a GameInputBlocker on any hit object.
class UiInputBlockerTest final : public IInputBlockerTest {
public:
    bool IsOverBlocker(Engine::Vector2 screenPoint) override;

private:
    std::vector<Engine::Ui::RaycastResult> raycastResults_;
};

}  // namespace Veltro::Granulo
