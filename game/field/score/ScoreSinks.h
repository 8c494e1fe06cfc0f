#pragma once
#include "game/field/score/ScoreLabels.h"
#include "platform/core/Object.h"

namespace Engine {
class Transform;
namespace Ui {
class Text;
}
}  // namespace Engine

namespace Veltro::Granulo {

// A score label's text into a UI text; nothing once the text is gone.
class UiTextSink final : public ITextSink {
public:
    explicit UiTextSink(Engine::ObjectRef<Engine::Ui::Text> text) : text_(std::move(text)) {}
    void SetText(std::string_view text) override;

private:
    Engine::ObjectRef<Engine::Ui::Text> text_;
};

// A badge as a UI object: shown by activating it, scaled evenly.
class UiBadgeSink final : public IBadgeSink {
public:
    explicit UiBadgeSink(Engine::ObjectRef<Engine::Transform> badge) : badge_(std::move(badge)) {}
    void SetVisible(bool visible) override;
    void SetScale(float scale) override;

private:
    Engine::ObjectRef<Engine::Transform> badge_;
};

}  // namespace Veltro::Granulo
