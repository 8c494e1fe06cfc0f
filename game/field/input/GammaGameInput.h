#pragma once
#include <memory>
#include <vector>

#include "framework/input/IInputProvider.h"
#include "game/field/model/Field.h"
#include "game/field/spawners/GammaBlockSpawner.h"
#include "game/field/update/PauseController.h"
#include "platform/core/Event.h"
#include "platform/signals/SignalBus.h"

namespace Veltro::Granulo {

// The on-screen side of the shaped-field drag: the next-block picture, the field
// picture and the switch button. Positions are world (screen pixels), sizes canvas units.
class IShapedFieldDropView {
public:
    virtual ~IShapedFieldDropView() = default;
    virtual bool IsOverPreview(Engine::Vector2 screenPoint) = 0;
    virtual Engine::Vector2 PicturePosition() const = 0;
    virtual void SetPicturePosition(Engine::Vector2 position) = 0;
    // Moves the picture back over half a second, ending its previous flight.
    virtual void FlyPictureTo(Engine::Vector2 position) = 0;
    virtual Engine::Vector2 PictureSize() const = 0;
    virtual Engine::Vector2 FieldPosition() const = 0;
    virtual Engine::Vector2 FieldSize() const = 0;
    virtual float UiScale() const = 0;
    // Where the block matrix starts inside the preview, in cells.
    virtual Engine::Vector2Int PreviewBlockOffset() const = 0;
    virtual Engine::Event<>& SwitchClicked() = 0;
};

// Drag-and-drop of the next block onto the shaped field: a drag that starts on
// the preview carries its picture; a drop inside the field places the block
// where it fits, otherwise the picture flies back. Follows each level's field
// from its LevelStarted to its ending.
class GammaGameInput {
public:
    GammaGameInput(std::shared_ptr<Orvane::Input::IInputProvider> inputProvider,
                   std::shared_ptr<FieldProvider> fieldProvider, std::shared_ptr<Engine::SignalBus> signalBus,
                   std::shared_ptr<GammaBlockSpawner> blockSpawner, std::shared_ptr<PauseController> pauseController,
                   std::shared_ptr<IShapedFieldDropView> view);
    ~GammaGameInput();
    GammaGameInput(const GammaGameInput&) = delete;
    GammaGameInput& operator=(const GammaGameInput&) = delete;

    // Follows LevelStarted of the signal bus (when there is one).
    void Initialize();
    void OnLevelStarted();
    void OnLevelEnding();

    // The field cell (column, row) where the next block's matrix would start.
    Engine::Vector2Int NextBlockRendererSpawningFieldIndex() const;
    bool IsDragging() const { return isDragging_; }

    bool IsEnabled = false;  // set by the level flow; the drag does not read it

private:
    Engine::Vector2Int RTPosToFieldIndex(const Field& field, float x, float y) const;
    bool IsInsideField() const;
    void DragStarted(const Orvane::Input::Drag& drag);
    void Dragged(const Orvane::Input::Drag& drag);
    void DragEnded();

    std::shared_ptr<Orvane::Input::IInputProvider> inputProvider_;
    std::shared_ptr<FieldProvider> fieldProvider_;
    std::shared_ptr<Engine::SignalBus> signalBus_;
    std::shared_ptr<GammaBlockSpawner> blockSpawner_;
    std::shared_ptr<PauseController> pauseController_;
    std::shared_ptr<IShapedFieldDropView> view_;

    Engine::Vector2 imageInitialPosition_;
    bool isDragging_ = false;
    Engine::SignalSubscription levelStarted_;
    std::vector<Engine::EventSubscription> subscriptions_;
};

}  // namespace Veltro::Granulo
