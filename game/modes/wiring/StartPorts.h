#pragma once
#include <memory>

#include "framework/utils/Provider.h"
#include "game/field/effects/BlockLandAnimation.h"
#include "game/field/input/GameInput.h"
#include "game/field/input/GammaGameInput.h"
#include "game/field/physics/FieldTextureRectProvider.h"
#include "game/field/spawners/BlockSpawner.h"
#include "game/field/update/FieldUpdater.h"
#include "game/field/view/FieldView.h"
#include "game/modes/shared/GranuloFeedbacks.h"
#include "game/modes/start/LevelStartPorts.h"
#include "platform/di/Container.h"

namespace Veltro::Granulo {

// What both kinds of start field share: the field view set up on the picture, and the
// field loop and feedback started.
class StartFieldStage {
public:
    StartFieldStage(std::shared_ptr<Orvane::Utils::IProvider<FieldView>> view,
                    std::shared_ptr<Orvane::Utils::IProvider<FieldTextureRectProvider>> picture,
                    std::shared_ptr<FieldProvider> fields, std::shared_ptr<FieldUpdater> updater,
                    std::shared_ptr<Modes::GranuloFeedbacks> feedbacks);

    void SetupView() const;
    void StartPlay() const;

private:
    std::shared_ptr<Orvane::Utils::IProvider<FieldView>> view_;
    std::shared_ptr<Orvane::Utils::IProvider<FieldTextureRectProvider>> picture_;
    std::shared_ptr<FieldProvider> fields_;
    std::shared_ptr<FieldUpdater> updater_;
    std::shared_ptr<Modes::GranuloFeedbacks> feedbacks_;
};

// The start sequence's field side in a falling-block mode: the registered field view and
// picture rect (when the scene has them), the spawner, the block input, the field loop
// and the feedback.
class FallingBlockStartField final : public ILevelStartField {
public:
    using Inject = Engine::Di::Deps<Orvane::Utils::IProvider<FieldView>, Orvane::Utils::IProvider<FieldTextureRectProvider>,
                                    FieldProvider, GameBlockSpawner, GameInput, FieldUpdater, Modes::GranuloFeedbacks>;
    FallingBlockStartField(std::shared_ptr<Orvane::Utils::IProvider<FieldView>> view,
                           std::shared_ptr<Orvane::Utils::IProvider<FieldTextureRectProvider>> picture,
                           std::shared_ptr<FieldProvider> fields, std::shared_ptr<GameBlockSpawner> spawner,
                           std::shared_ptr<GameInput> input, std::shared_ptr<FieldUpdater> updater,
                           std::shared_ptr<Modes::GranuloFeedbacks> feedbacks);

    void SetupView() override { stage_.SetupView(); }
    void SpawnFirstBlock() override;
    void SetBlockInputEnabled(bool enabled) override;
    void StartPlay() override { stage_.StartPlay(); }

private:
    StartFieldStage stage_;
    std::shared_ptr<GameBlockSpawner> spawner_;
    std::shared_ptr<GameInput> input_;
};

// The shaped-field mode's side: no first block; the drag-and-drop input of the scene is
// switched off until the countdown has run.
class ShapedFieldStartField final : public ILevelStartField {
public:
    using Inject = Engine::Di::Deps<Orvane::Utils::IProvider<FieldView>, Orvane::Utils::IProvider<FieldTextureRectProvider>,
                                    FieldProvider, Orvane::Utils::IProvider<GammaGameInput>, FieldUpdater,
                                    Modes::GranuloFeedbacks>;
    ShapedFieldStartField(std::shared_ptr<Orvane::Utils::IProvider<FieldView>> view,
                          std::shared_ptr<Orvane::Utils::IProvider<FieldTextureRectProvider>> picture,
                          std::shared_ptr<FieldProvider> fields,
                          std::shared_ptr<Orvane::Utils::IProvider<GammaGameInput>> input,
                          std::shared_ptr<FieldUpdater> updater, std::shared_ptr<Modes::GranuloFeedbacks> feedbacks);

    void SetupView() override { stage_.SetupView(); }
    void SpawnFirstBlock() override {}
    void SetBlockInputEnabled(bool enabled) override;
    void StartPlay() override { stage_.StartPlay(); }

private:
    StartFieldStage stage_;
    std::shared_ptr<Orvane::Utils::IProvider<GammaGameInput>> input_;
};

// Alpha's and Beta's ILevelStartField.
void BindFallingBlockStartField(Engine::Di::Container& container);
// Gamma's.
void BindShapedFieldStartField(Engine::Di::Container& container);

}  // namespace Veltro::Granulo
