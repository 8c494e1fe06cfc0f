#pragma once
#include <memory>

#include "framework/core/Injection.h"
#include "platform/core/Object.h"
#include "platform/engine/Component.h"
#include "platform/signals/SignalBus.h"

namespace Engine::Ui {
class RawImage;
class RectTransform;
}  // namespace Engine::Ui

namespace Veltro::Granulo {

class BlockSpawner;

// What a mode scene's field stage is made of, placed by the scene's builder.
struct FieldSceneParts {
    // Bounces when a block lands; the picture sits at its centre.
    Engine::ObjectRef<Engine::Ui::RectTransform> fieldGroup;
    Engine::ObjectRef<Engine::Ui::RectTransform> picture;
    Engine::ObjectRef<Engine::Ui::RawImage> fieldImage;
    // Optional: the next block's preview, the skin-coloured background, the "GO!" label.
    Engine::ObjectRef<Engine::Ui::RawImage> nextImage;
    Engine::ObjectRef<Engine::Ui::RectTransform> background;
    Engine::ObjectRef<Engine::Ui::RectTransform> countDown;
    // The picture's largest size; it takes the running field's aspect inside it.
    float maxWidth = 0.0f;
    float maxHeight = 0.0f;
};

// The field stage of a mode scene: owns the field's painter and texture, the next-block
// preview, the surface colliders and the landing bounce, trails and countdown, and publishes
// the view, the picture rect, the bounce and the countdown in the mode's providers. Follows
// the mode's levels: attaches at LevelStarted, lets go once the field is replaced or gone.
class FieldScene final : public Engine::Component, public Orvane::Core::IInjectable {
public:
    FieldScene();
    ~FieldScene() override;

    void SetParts(FieldSceneParts parts);
    void InjectFrom(Engine::Di::Container& container) override;

    // The preview's spawner, when the mode has one (the falling-block modes).
    void UseSpawner(std::shared_ptr<BlockSpawner> spawner);

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnLevelStarted();
    void LetGo();

    struct State;
    FieldSceneParts parts_;
    std::unique_ptr<State> state_;
};

}  // namespace Veltro::Granulo
