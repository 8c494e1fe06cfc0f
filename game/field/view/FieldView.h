#pragma once
#include "game/field/model/Field.h"
#include "game/field/view/FieldViewRenderer.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace Veltro::Granulo {

// Whether the game is paused.
class IPauseState {
public:
    virtual ~IPauseState() = default;
    virtual bool HasAnyLock() const = 0;
};

// Where the field picture sits on screen.
struct FieldPictureRect {
    Engine::Vector2 size;      // picture size
    Engine::Vector2 position;  // world position of its centre
    float uiSizeMultiplier = 1.0f;
};

// Binds a field to its picture and decides when it is painted: every frame
// while not paused, and every frame once needUpdate is set.
class FieldView : public Engine::Object {
public:
    FieldView(FieldViewRenderer& renderer, const IPauseState& pause);

    // Stores the cells' on-screen positions, initialises the renderer and paints once.
    void Setup(Field& field, const FieldPictureRect& picture, float deltaTime);
    // Per frame.
    void Update(float deltaTime);
    // Set once the countdown has ended: paint also while paused.
    void SetNeedUpdate() { needUpdate_ = true; }
    bool NeedUpdate() const { return needUpdate_; }
    // The level has ended and the field's cells go back to the pool.
    void OnLevelEnded();

    static Engine::Vector2 CellWorldPosition(const Field& field, int column, int row, const FieldPictureRect& picture);

private:
    FieldViewRenderer& renderer_;
    const IPauseState& pause_;
    Engine::ObjectRef<Field> field_;
    bool needUpdate_ = false;
};

}  // namespace Veltro::Granulo
