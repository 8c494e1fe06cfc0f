#pragma once
#include <memory>

#include "framework/core/Injection.h"
#include "game/flow/modes/ModesOrderController.h"
#include "framework/ui/WindowCreator.h"
#include "platform/engine/Component.h"

namespace Veltro::Modes {

// A scene component that plays at one total level: when it wakes it plays there and
// otherwise turns itself off (its start step never runs).
class LevelTutorial : public Engine::Component {
public:
    void Construct(std::shared_ptr<ModesOrderController> levelProvider) { levelProvider_ = std::move(levelProvider); }

    int levelNumber = 1;

protected:
    void Awake() override;
    virtual void PlayTutor() {}
    virtual void DisableTutor() {}

    const std::shared_ptr<ModesOrderController>& LevelProvider() const { return levelProvider_; }

private:
    std::shared_ptr<ModesOrderController> levelProvider_;
};

// A panel visible only at its level.
class ExplanationPanel final : public LevelTutorial, public Orvane::Core::Injectable<ExplanationPanel> {
protected:
    void DisableTutor() override;
};

// Opens a window of class T at its level.
template <class T>
class OpenInstructionWindow final : public LevelTutorial, public Orvane::Core::Injectable<OpenInstructionWindow<T>> {
public:
    void Construct(std::shared_ptr<ModesOrderController> levelProvider,
                   std::shared_ptr<Orvane::Ui::WindowCreator> windowCreator) {
        LevelTutorial::Construct(std::move(levelProvider));
        windowCreator_ = std::move(windowCreator);
    }

protected:
    void PlayTutor() override { windowCreator_->template CreateWindow<T>(); }

private:
    std::shared_ptr<Orvane::Ui::WindowCreator> windowCreator_;
};

}  // namespace Veltro::Modes
