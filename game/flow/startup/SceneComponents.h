#pragma once
#include <memory>

#include "framework/core/Injection.h"
#include "game/flow/startup/Scenes.h"
#include "platform/engine/Component.h"

namespace Veltro::Granulo {

// In "Entry": loads "Loader" additively, then unloads "Entry".
class InitialSplash final : public Engine::Component, public Orvane::Core::Injectable<InitialSplash> {
public:
    static constexpr const char* EntryScene = "Entry";
    static constexpr const char* LoaderScene = "Loader";

    void Construct(std::shared_ptr<IScenes> scenes) { scenes_ = std::move(scenes); }

protected:
    void Awake() override;

private:
    std::shared_ptr<IScenes> scenes_;
};

// Makes "Game" the active scene when it starts.
class GameSceneChecker final : public Engine::Component {
protected:
    void Start() override;
};

}  // namespace Veltro::Granulo
