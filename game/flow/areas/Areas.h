#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/utils/ProvidedMono.h"
#include "game/flow/levels/LevelConfig.h"
#include "platform/core/Object.h"
#include "platform/di/Container.h"
#include "platform/engine/Component.h"
#include "platform/tasks/Task.h"

namespace Engine {
class Scene;
}
namespace Orvane::Utils {
class IObjectFactory;
}
namespace Veltro::Modes {
class GameMode;
}

namespace Veltro::LevelBased {

using LevelConfigRef = std::shared_ptr<const ILevelConfig<>>;

// The root of a level's scenery.
class Area final : public Engine::Component {
public:
    explicit Area(std::string areaId = "Area_") : areaId_(std::move(areaId)) {}
    const std::string& AreaId() const { return areaId_; }
    void SetAreaId(std::string id) { areaId_ = std::move(id); }

private:
    std::string areaId_;
};

// Puts a level's area on stage and takes it off again; holds at most one.
class ILevelParent {
public:
    virtual ~ILevelParent() = default;
    // Null when there is none, or once it is gone.
    virtual LevelBased::Area* Area() const = 0;
    virtual Engine::Task<void> PreloadLevel(LevelConfigRef config) = 0;
    // Removes the previous area first.
    virtual Engine::Task<void> SetLevel(LevelConfigRef config) = 0;
    virtual Engine::Task<void> TryCleanUp() = 0;
};

// Areas as additive scenes named after the area id.
class SceneLevelParent final : public ILevelParent,
                               public Orvane::Utils::ProvidedMono<SceneLevelParent, ILevelParent> {
public:
    LevelBased::Area* Area() const override { return area_.Get(); }
    Engine::Task<void> PreloadLevel(LevelConfigRef config) override;
    Engine::Task<void> SetLevel(LevelConfigRef config) override;
    Engine::Task<void> TryCleanUp() override;

protected:
    void Start() override;

private:
    Engine::ObjectRef<LevelBased::Area> area_;
    Engine::ObjectRef<Engine::Scene> initialActiveScene_;
    Engine::ObjectRef<Engine::Scene> sceneInstance_;
};

// Areas as templates under "Areas/<mode>/", made under the parent and injected.
class PrefabLevelParent final : public ILevelParent,
                                public Orvane::Utils::ProvidedMono<PrefabLevelParent, ILevelParent> {
public:
    static constexpr const char* AreasDirectory = "Areas/{0}";

    // Areas are injected from the container that injects the parent (its scene's).
    void Construct(Engine::Di::Container& container, std::shared_ptr<Modes::GameMode> gameMode);

    LevelBased::Area* Area() const override { return area_.Get(); }
    Engine::Task<void> PreloadLevel(LevelConfigRef config) override;
    // Fails with std::invalid_argument "Area with id <id> wasn't found" for an unknown id.
    Engine::Task<void> SetLevel(LevelConfigRef config) override;
    Engine::Task<void> TryCleanUp() override;

    // "Areas/<mode>/<id>.prefab".
    std::string TemplatePath(const std::string& areaId) const;

private:
    std::shared_ptr<Orvane::Utils::IObjectFactory> diFactory_;
    std::shared_ptr<Modes::GameMode> gameMode_;
    Engine::ObjectRef<LevelBased::Area> area_;
};

// Checks level configs against area templates and writes a report.
class ILevelsValidator {
public:
    virtual ~ILevelsValidator() = default;
    virtual std::string Validate(const std::vector<LevelConfigRef>& configs) const = 0;
};

class PrefabLevelsValidator final : public ILevelsValidator {
public:
    // The ids of the area templates; none at run time.
    explicit PrefabLevelsValidator(std::vector<std::string> areaIds = {}) : areaIds_(std::move(areaIds)) {}
    std::string Validate(const std::vector<LevelConfigRef>& configs) const override;

private:
    std::vector<std::string> areaIds_;
};

}  // namespace Veltro::LevelBased
