/*
 * Adapts the game's input provider to the interface the tutorial hand expects, by forwarding its
 * calls. It stores no pointer state of its own, so the hand reads what the provider reports at
 * that moment.
 */
#pragma once
#include <memory>
#include <tuple>

#include "framework/input/IInputProvider.h"
#include "platform/di/Container.h"
#include "tools/tutorial/IHandInput.h"

namespace Veltro::Modes {

// The player's pointer as the tutorial hand reads it.
class PointerHandInput final : public Tools::IHandInput {
public:
    using Contracts = std::tuple<Tools::IHandInput>;
    using Inject = Engine::Di::Deps<Orvane::Input::IInputProvider>;
    explicit PointerHandInput(std::shared_ptr<Orvane::Input::IInputProvider> input) : input_(std::move(input)) {}

    bool IsPressed() const override { return input_->IsPressed(); }
    Engine::Vector2 PointerPosition() const override { return input_->PointerPosition(); }
    // Returns the provider's own event by reference, so a subscription made here sits on the
    // provider.
    Engine::Event<Engine::Vector2>& OnPointerDown() override { return input_->OnPointerDown(); }
    Engine::Event<Engine::Vector2>& OnPointerUp() override { return input_->OnPointerUp(); }

private:
    std::shared_ptr<Orvane::Input::IInputProvider> input_;
};

}  // namespace Veltro::Modes
