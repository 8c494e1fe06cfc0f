#pragma once
#include <memory>
#include <string>

#include "framework/core/Injection.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/engine/Component.h"

namespace Engine {
class GameObject;
namespace Ui {
class Text;
}
}  // namespace Engine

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

// Shows its banner (with a RunOutOfMovesLabel, which writes its text when shown) while no
// move is left: the sand settles before the level fails.
class OutOfMovesBanner : public Engine::Component, public Orvane::Core::IInjectable {
public:
    void InjectFrom(Engine::Di::Container& container) override;
    void Construct(std::shared_ptr<MovesController> movesController);

    Engine::ObjectRef<Engine::GameObject> banner;

protected:
    void Start() override;
    void OnDestroy() override { updated_ = {}; }

private:
    void Refresh();

    std::shared_ptr<MovesController> movesController_;
    Engine::EventSubscription updated_;
};

}  // namespace Veltro::Granulo
