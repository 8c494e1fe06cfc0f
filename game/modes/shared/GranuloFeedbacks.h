#pragma once
#include <memory>

#include "framework/utils/Provider.h"
#include "game/field/effects/BlockLandAnimation.h"
#include "game/field/model/Field.h"
#include "game/modes/shared/ProtoFeedbacks.h"
#include "platform/core/Event.h"
#include "platform/di/Container.h"

namespace Veltro::Modes {

// Landing and clearing feedback of one mode, on the field of the running level.
class GranuloFeedbacks {
public:
    using Inject = Engine::Di::Deps<ProtoFeedbacks, Granulo::FieldProvider,
                                    Orvane::Utils::IProvider<Granulo::BlockLandAnimation>>;
    GranuloFeedbacks(std::shared_ptr<ProtoFeedbacks> protoFeedbacks,
                     std::shared_ptr<Granulo::FieldProvider> fieldProvider,
                     std::shared_ptr<Orvane::Utils::IProvider<Granulo::BlockLandAnimation>> blockLandAnimationProvider);

    // After the countdown: listens to the current field (and to it alone).
    void Prepare();
    // At the level's ending: stops listening. A level that ends on a clear (its goal reached)
    // ends while the field tells of it, before this turn to hear it: that clear still sounds.
    void OnLevelEnding();

private:
    void OnBlockLanded();

    std::shared_ptr<ProtoFeedbacks> protoFeedbacks_;
    std::shared_ptr<Granulo::FieldProvider> fieldProvider_;
    std::shared_ptr<Orvane::Utils::IProvider<Granulo::BlockLandAnimation>> blockLandAnimationProvider_;
    std::weak_ptr<Granulo::Field> field_;
    // The field's cleared cells when its last clear was heard.
    int heardCompletedCells_ = 0;
    Engine::EventSubscription lineCompleted_;
    Engine::EventSubscription blockLanded_;
};

}  // namespace Veltro::Modes
