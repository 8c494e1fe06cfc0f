/*
 * Lets the player drag the next block's picture onto the field and spawns the block at the
 * matching cell. A drag counts only if it began over the preview; isDragging_ carries that
 * decision through the three drag handlers, and imageInitialPosition_ is where the picture
 * returns. On release the picture's position becomes a cell, the field tests it, and the block is
 * spawned or the picture flies back.
 */
#include "game/field/input/GammaGameInput.h"

#include <algorithm>
#include <cmath>

#include "game/field/checkers/LevelSignals.h"

namespace Veltro::Granulo {

using Orvane::Input::Drag;

GammaGameInput::GammaGameInput(std::shared_ptr<Orvane::Input::IInputProvider> inputProvider,
                               std::shared_ptr<FieldProvider> fieldProvider,
                               std::shared_ptr<Engine::SignalBus> signalBus,
                               std::shared_ptr<GammaBlockSpawner> blockSpawner,
                               std::shared_ptr<PauseController> pauseController,
                               std::shared_ptr<IShapedFieldDropView> view)
    : inputProvider_(std::move(inputProvider)),
      fieldProvider_(std::move(fieldProvider)),
      signalBus_(std::move(signalBus)),
      blockSpawner_(std::move(blockSpawner)),
      pauseController_(std::move(pauseController)),
      view_(std::move(view)) {}

GammaGameInput::~GammaGameInput() = default;

void GammaGameInput::Initialize() {
    if (signalBus_) levelStarted_ = signalBus_->Subscribe<LevelStarted>([this] { OnLevelStarted(); });
}

void GammaGameInput::OnLevelStarted() {
    subscriptions_.clear();
    // A drag cut off by the level change is not carried on.
    isDragging_ = false;
    auto& in = *inputProvider_;
    subscriptions_.push_back(in.OnDragStart().Subscribe([this](const Drag& d) { DragStarted(d); }));
    subscriptions_.push_back(in.OnDrag().Subscribe([this](const Drag& d) { Dragged(d); }));
    subscriptions_.push_back(in.OnDragEnd().Subscribe([this](const Drag&) { DragEnded(); }));
    subscriptions_.push_back(view_->SwitchClicked().Subscribe([this] { blockSpawner_->Switch(); }));
}

void GammaGameInput::OnLevelEnding() {
    subscriptions_.clear();
    isDragging_ = false;
}

void GammaGameInput::DragStarted(const Drag& drag) {
    isDragging_ = view_->IsOverPreview(drag.StartPosition);
    if (isDragging_) imageInitialPosition_ = view_->PicturePosition();
}

void GammaGameInput::Dragged(const Drag& drag) {
    // A pause holds the picture still but does not end the drag.
    if (!isDragging_ || pauseController_->IsPaused()) return;
    view_->SetPicturePosition(view_->PicturePosition() + drag.Delta);
}

void GammaGameInput::DragEnded() {
    if (!isDragging_) return;
    // Cleared before the checks, so the drag is over whichever way the drop turns out.
    isDragging_ = false;
    const Field* field = fieldProvider_ ? fieldProvider_->Field.get() : nullptr;
    const auto& next = blockSpawner_->NextBlock();
    if (!field || !next || !IsInsideField()) return view_->FlyPictureTo(imageInitialPosition_);
    const Engine::Vector2Int index = NextBlockRendererSpawningFieldIndex();
    // CanPutBlock receives only the block, so the cell must be stored in it before the test.
    next->Index = index;
    if (!field->CanPutBlock(*next)) return view_->FlyPictureTo(imageInitialPosition_);
    // After a successful drop the picture returns at once, without a flight.
    view_->SetPicturePosition(imageInitialPosition_);
    blockSpawner_->SpawnNext(index);
}

bool GammaGameInput::IsInsideField() const {
    const float s = view_->UiScale();
    // Positions are in pixels and sizes in canvas units, hence the division: 300 pixels at scale 2
    // are 150 units, inside a field 400 wide. The edge itself counts as outside.
    const Engine::Vector2 d = (view_->PicturePosition() - view_->FieldPosition()) / s;
    const Engine::Vector2 half = view_->FieldSize() * 0.5f;
    return std::abs(d.x) < half.x && std::abs(d.y) < half.y;
}

// Takes x and y in canvas units. A field 400 wide with 10 columns and its left edge at 300 puts x
// = 420 in column round(0.025 * 120) = 3. Rows count down from the top while y grows upwards, so
// the top edge is row 0.
Engine::Vector2Int GammaGameInput::RTPosToFieldIndex(const Field& field, float x, float y) const {
    const float s = view_->UiScale();
    const Engine::Vector2 f = view_->FieldPosition();
    const Engine::Vector2 size = view_->FieldSize();
    const int column = Engine::Mathf::RoundToInt(static_cast<float>(field.widthX) / size.x * (x - (f.x / s - size.x / 2)));
    const int r = Engine::Mathf::RoundToInt(static_cast<float>(field.heightY) / size.y * (y - (f.y / s - size.y / 2)));
    return {column, field.heightY - r};
}

Engine::Vector2Int GammaGameInput::NextBlockRendererSpawningFieldIndex() const {
    const Field* field = fieldProvider_ ? fieldProvider_->Field.get() : nullptr;
    const auto& next = blockSpawner_->NextBlock();
    if (!field || !next) return {};
    const float s = view_->UiScale();
    const Engine::Vector2 p = view_->PicturePosition();
    const Engine::Vector2 size = view_->PictureSize();
    // The picture's position is treated as its centre; half the size to the left and up gives its
    // top left corner.
    Engine::Vector2Int index = RTPosToFieldIndex(*field, p.x / s - size.x / 2, p.y / s + size.y / 2);
    // The block's matrix may start some cells inside the picture, so the corner's cell is shifted
    // by that offset.
    index = index + view_->PreviewBlockOffset();
    // Keeps the whole matrix in the field: size 3 in 10 columns allows 0 to 7. The inner max
    // covers a block larger than the field, since std::clamp needs an upper bound not below the
    // lower one.
    index.x = std::clamp(index.x, 0, std::max(0, field->widthX - next->Size));
    index.y = std::clamp(index.y, 0, std::max(0, field->heightY - next->Size));
    return index;
}

}  // namespace Veltro::Granulo
