/*
 * Carries out the field side of the level start: setting up the field view, spawning the first
 * block, switching block input and starting play. Both start fields own a StartFieldStage by value
 * and pass view setup and play start to it; they differ in the first block and in how they reach
 * their input. Views, pictures and the shaped field's input are fetched from their providers at
 * each call, so they may be registered after these objects are built.
 */
#include "game/modes/wiring/StartPorts.h"

#include "game/field/model/Field.h"
#include "platform/core/Time.h"

namespace Veltro::Granulo {

StartFieldStage::StartFieldStage(std::shared_ptr<Orvane::Utils::IProvider<FieldView>> view,
                                 std::shared_ptr<Orvane::Utils::IProvider<FieldTextureRectProvider>> picture,
                                 std::shared_ptr<FieldProvider> fields, std::shared_ptr<FieldUpdater> updater,
                                 std::shared_ptr<Modes::GranuloFeedbacks> feedbacks)
    : view_(std::move(view)),
      picture_(std::move(picture)),
      fields_(std::move(fields)),
      updater_(std::move(updater)),
      feedbacks_(std::move(feedbacks)) {}

void StartFieldStage::SetupView() const {
    FieldView* view = view_->Instance();
    FieldTextureRectProvider* picture = picture_->Instance();
    // All three are needed and the return is silent. A call made before the field exists sets
    // nothing up, and nothing here repeats it.
    if (!view || !picture || !fields_->Field) return;
    view->Setup(*fields_->Field, picture->PictureRect(), Engine::Time::deltaTime());
}

// Only the SetNeedUpdate call depends on a view; the updater and the feedbacks are prepared
// without one too.
void StartFieldStage::StartPlay() const {
    updater_->Prepare();
    if (FieldView* view = view_->Instance()) view->SetNeedUpdate();
    feedbacks_->Prepare();
}

FallingBlockStartField::FallingBlockStartField(std::shared_ptr<Orvane::Utils::IProvider<FieldView>> view,
                                               std::shared_ptr<Orvane::Utils::IProvider<FieldTextureRectProvider>> picture,
                                               std::shared_ptr<FieldProvider> fields,
                                               std::shared_ptr<GameBlockSpawner> spawner,
                                               std::shared_ptr<GameInput> input, std::shared_ptr<FieldUpdater> updater,
                                               std::shared_ptr<Modes::GranuloFeedbacks> feedbacks)
    : stage_(std::move(view), std::move(picture), std::move(fields), std::move(updater), std::move(feedbacks)),
      spawner_(std::move(spawner)),
      input_(std::move(input)) {}

void FallingBlockStartField::SpawnFirstBlock() { spawner_->SpawnNext(); }

// Writes a plain flag, so the last call wins: one enable undoes any number of disables.
void FallingBlockStartField::SetBlockInputEnabled(bool enabled) { input_->IsEnabled = enabled; }

ShapedFieldStartField::ShapedFieldStartField(std::shared_ptr<Orvane::Utils::IProvider<FieldView>> view,
                                             std::shared_ptr<Orvane::Utils::IProvider<FieldTextureRectProvider>> picture,
                                             std::shared_ptr<FieldProvider> fields,
                                             std::shared_ptr<Orvane::Utils::IProvider<GammaGameInput>> input,
                                             std::shared_ptr<FieldUpdater> updater,
                                             std::shared_ptr<Modes::GranuloFeedbacks> feedbacks)
    : stage_(std::move(view), std::move(picture), std::move(fields), std::move(updater), std::move(feedbacks)),
      input_(std::move(input)) {}

void ShapedFieldStartField::SetBlockInputEnabled(bool enabled) {
    // If no input is registered at this moment, the requested state is dropped, not kept for an
    // input that registers later.
    if (GammaGameInput* input = input_->Instance()) input->IsEnabled = enabled;
}

// This and BindShapedFieldStartField register under the same interface, so a mode's container is
// given one of the two.
void BindFallingBlockStartField(Engine::Di::Container& container) {
    container.BindSingle<FallingBlockStartField, ILevelStartField>();
}

void BindShapedFieldStartField(Engine::Di::Container& container) {
    container.BindSingle<ShapedFieldStartField, ILevelStartField>();
}

}  // namespace Veltro::Granulo
