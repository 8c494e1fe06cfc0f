#pragma once
#include <memory>

#include "framework/core/Injection.h"
#include "platform/core/Object.h"
#include "platform/engine/Component.h"

namespace Engine {
class SpriteRegistry;
namespace Ui {
class Button;
class Canvas;
class RawImage;
class RectTransform;
}  // namespace Ui
}  // namespace Engine

namespace Veltro::Granulo {

// Where the shaped-field stage puts things, in canvas units (the canvas is 2688 high): the field
// in the middle, the waiting blocks on two cards below it.
struct ShapedFieldLayout {
    static constexpr float FieldWidthFraction = 0.5f;
    static constexpr float FieldCentreY = -40.0f;
    static constexpr float CardGap = 70.0f;
    static constexpr float CardHeight = 330.0f;
    static constexpr float NextCardWidth = 360.0f;
    static constexpr float SwitchCardWidth = 280.0f;
    // The switch block shows smaller than the field; the next block at the field's own scale,
    // so that it lands as large as it was dragged.
    static constexpr float SwitchPreviewScale = 0.6f;
};

// What the waiting-block side of the stage is made of, placed by the scene's builder.
struct ShapedFieldInputParts {
    Engine::ObjectRef<Engine::Ui::Canvas> canvas;
    // The field picture the drop is measured against.
    Engine::ObjectRef<Engine::Ui::RectTransform> field;
    // Where a drag picks the next block up.
    Engine::ObjectRef<Engine::Ui::RectTransform> nextCard;
    Engine::ObjectRef<Engine::Ui::RectTransform> nextPicture;
    Engine::ObjectRef<Engine::Ui::RawImage> nextImage;
    Engine::ObjectRef<Engine::Ui::RawImage> switchImage;
    Engine::ObjectRef<Engine::Ui::Button> switchButton;
};

// The shaped-field mode's waiting blocks: the next block's picture that the player drags onto
// the field, the switch block's picture and the switch button. Makes the mode's drag-and-drop
// input over them and publishes it in the mode's provider; repaints both previews when the
// spawner's blocks change and at every level start.
class ShapedFieldInputStage final : public Engine::Component, public Orvane::Core::IInjectable {
public:
    ShapedFieldInputStage();
    ~ShapedFieldInputStage() override;

    void SetParts(ShapedFieldInputParts parts);
    void InjectFrom(Engine::Di::Container& container) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnLevelStarted();

    struct State;
    ShapedFieldInputParts parts_;
    std::unique_ptr<State> state_;
};

// Builds the objects of the shaped-field mode scene ("Gamma"): its scene context, the
// skin-coloured background, the field stage run by a FieldScene, and the next and switch
// cards run by a ShapedFieldInputStage.
void BuildShapedFieldScene(const Engine::SpriteRegistry& sprites);

}  // namespace Veltro::Granulo
