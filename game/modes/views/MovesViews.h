#pragma once
#include <memory>
#include <string>

#include "framework/core/Injection.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/engine/Component.h"

namespace Engine::Ui {
class Text;
}

namespace Veltro::Granulo {

class MovesController;

// The moves left, kept up to date from Start until destroyed.
class MovesView : public Engine::Component, public Orvane::Core::IInjectable {
public:
    void InjectFrom(Engine::Di::Container& container) override;
    void Construct(std::shared_ptr<MovesController> movesController);

    Engine::ObjectRef<Engine::Ui::Text> movesLabel;

    void Prepare();
    void Release() { updated_ = {}; }

protected:
    void Start() override { Prepare(); }
    void OnDestroy() override { Release(); }

private:
    void UpdateView();

    std::shared_ptr<MovesController> movesController_;
    Engine::EventSubscription updated_;
};

// Once, at Start: writes `text` into both labels when no move is left.
class RunOutOfMovesLabel : public Engine::Component, public Orvane::Core::IInjectable {
public:
    void InjectFrom(Engine::Di::Container& container) override;
    void Construct(std::shared_ptr<MovesController> movesController);

    Engine::ObjectRef<Engine::Ui::Text> label;
    Engine::ObjectRef<Engine::Ui::Text> labelBack;
    std::string text;

    void Show();

protected:
    void Start() override { Show(); }

private:
    std::shared_ptr<MovesController> movesController_;
};

}  // namespace Veltro::Granulo
