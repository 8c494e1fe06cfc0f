#pragma once
#include <memory>
#include <vector>

#include "framework/core/Injection.h"
#include "framework/input/IInputProvider.h"
#include "platform/core/Event.h"
#include "platform/engine/Component.h"

namespace Orvane::Input {

// A debugging aid for a scene: logs the gesture events whose switch is on. Pointer
// moves need logPointer too, drag steps need logDrag too.
class InputLogger final : public Engine::Component, public Core::Injectable<InputLogger> {
public:
    void Construct(std::shared_ptr<IInputProvider> inputProvider) { inputProvider_ = std::move(inputProvider); }

    bool logTap = false;
    bool logPointer = false;
    bool logPointerMove = false;
    bool logDrag = false;
    bool logDragMove = false;
    bool logSwipe = false;

protected:
    void Start() override;

private:
    std::shared_ptr<IInputProvider> inputProvider_;
    // Kept for the logger's life.
    std::vector<Engine::EventSubscription> subscriptions_;
};

}  // namespace Orvane::Input
