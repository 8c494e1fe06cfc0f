#pragma once
#include <functional>

#include "platform/engine/Component.h"

namespace Orvane::Ui {

// Shows and hides a window; calls onFinished (when given) once the fade is over.
class UiFader : public Engine::Component {
public:
    using Finished = std::function<void()>;
    virtual void FadeIn(Finished onFinished) = 0;
    virtual void FadeOut(Finished onFinished) = 0;
};

// No animation: finishes at once.
class DefaultFader final : public UiFader {
public:
    void FadeIn(Finished onFinished) override;
    void FadeOut(Finished onFinished) override;
};

}  // namespace Orvane::Ui
