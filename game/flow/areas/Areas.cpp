/*
 * Swaps level areas in and out, either as additively loaded scenes or as instantiated templates,
 * and compares level configs with the known area ids. In both parents SetLevel first awaits
 * TryCleanUp, then brings in the new area and keeps a reference to it. Every wait is followed by a
 * cancellation check or takes the component's token, because the component may be destroyed while
 * the task is suspended. The validator stands apart and only builds a text report.
 */
#include "game/flow/areas/Areas.h"

#include <stdexcept>
#include <vector>

#include "framework/utils/ObjectFactory.h"
#include "game/flow/modes/GameMode.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/tasks/Awaiters.h"

namespace Veltro::LevelBased {

namespace {

// Polls once per frame. The shared pointer is taken by value so the coroutine keeps the operation
// alive while suspended; the token ends only the wait, not the operation.
Engine::Task<void> Completion(std::shared_ptr<Engine::SceneOperation> operation, Engine::CancellationToken token) {
    while (!operation->IsDone()) co_await Engine::NextFrame(token);
}

// Searches the roots in the order the scene lists them and returns the first match, or null when
// no root holds an area.
Area* FirstAreaIn(const Engine::Scene& scene) {
    std::vector<Engine::GameObject*> roots;
    scene.GetRootGameObjects(roots);
    for (auto* root : roots)
        if (auto* area = root->GetComponentInChildren<Area>(true)) return area;
    return nullptr;
}

}  // namespace

// --- Scene areas

void SceneLevelParent::Start() { initialActiveScene_ = &gameObject().scene(); }

Engine::Task<void> SceneLevelParent::PreloadLevel(LevelConfigRef) { return Engine::CompletedTask(); }

Engine::Task<void> SceneLevelParent::SetLevel(LevelConfigRef config) {
    // The token and the id are copied into locals before the first suspension, so the check after
    // it needs nothing from this object.
    const Engine::CancellationToken token = Engine::CancellationToken::Of(*this);
    const std::string areaId = config->AreaId();
    co_await TryCleanUp();
    token.ThrowIfCancellationRequested();

    auto load = Engine::SceneManager::LoadSceneAsync(areaId, Engine::LoadSceneMode::Additive);
    co_await Completion(load, token);
    Engine::Scene* scene = load->scene();
    // The previous area has already been removed by now, so a failed load leaves the stage empty.
    if (load->Failed() || !scene) throw std::runtime_error("Area scene " + areaId + " failed to load");
    sceneInstance_ = scene;
    Engine::SceneManager::SetActiveScene(*scene);
    area_ = FirstAreaIn(*scene);
}

Engine::Task<void> SceneLevelParent::TryCleanUp() {
    if (!area_.Get()) co_return;
    const Engine::CancellationToken token = Engine::CancellationToken::Of(*this);
    if (Engine::Scene* scene = sceneInstance_.Get())
        co_await Completion(Engine::SceneManager::UnloadSceneAsync(*scene), token);
    token.ThrowIfCancellationRequested();
    // The unloaded scene had been made active in SetLevel, so the remembered one takes over again;
    // this is skipped if that scene is gone or Start has not run.
    if (Engine::Scene* initial = initialActiveScene_.Get()) Engine::SceneManager::SetActiveScene(*initial);
}

// --- Template areas

void PrefabLevelParent::Construct(Engine::Di::Container& container, std::shared_ptr<Modes::GameMode> gameMode) {
    diFactory_ = std::make_shared<Orvane::Utils::DiFactory>(container);
    gameMode_ = std::move(gameMode);
}

std::string PrefabLevelParent::TemplatePath(const std::string& areaId) const {
    return "Areas/" + gameMode_->ModeName() + "/" + areaId + ".prefab";
}

Engine::Task<void> PrefabLevelParent::PreloadLevel(LevelConfigRef) { return Engine::CompletedTask(); }

Engine::Task<void> PrefabLevelParent::SetLevel(LevelConfigRef config) {
    const Engine::CancellationToken token = Engine::CancellationToken::Of(*this);
    const std::string areaId = config->AreaId();
    co_await TryCleanUp();
    token.ThrowIfCancellationRequested();

    const std::string path = TemplatePath(areaId);
    // The id is checked after the clean-up, so an unknown id still takes the old area off.
    if (!Engine::Templates::IsRegistered(path)) throw std::invalid_argument("Area with id " + areaId + " wasn't found");
    area_ = &diFactory_->Instantiate<LevelBased::Area>(path, &transform());
}

// A plain function, not a coroutine: Destroy is called at once, even before the returned task is
// awaited.
Engine::Task<void> PrefabLevelParent::TryCleanUp() {
    if (LevelBased::Area* area = area_.Get()) Engine::Destroy(area->gameObject());
    return Engine::CompletedTask();
}

// --- Validation

std::string PrefabLevelsValidator::Validate(const std::vector<LevelConfigRef>& configs) const {
    std::string report = "<color=yellow>Level configs to areas prefabs matching verification:</color>\n";
    report += "Amount of area prefabs loaded: " + std::to_string(areaIds_.size()) + ";\n";
    report += "Amount of levels loaded: " + std::to_string(configs.size()) + "\n";

    // One flag per area id, set by any config that names it; those still unset at the end become
    // warnings.
    std::vector<bool> used(areaIds_.size(), false);
    for (const auto& config : configs) {
        int matches = 0;
        for (std::size_t i = 0; i < areaIds_.size(); ++i) {
            if (areaIds_[i] != config->AreaId()) continue;
            used[i] = true;
            // Each match after the first adds a line, so an id listed three times gives two errors
            // for the same config.
            if (++matches > 1)
                report += " <color=red>Error</color> Level config with id: <color=red>" + config->LevelId() +
                          "</color> has multiple areas id matching!\n";
        }
        // With an empty id list, as by default, this reports every config.
        if (matches == 0)
            report += " <color=red>Error</color> Level config with id: <color=red>" + config->LevelId() +
                      "</color> hasn't matching areas prefab with id <color=red>" + config->AreaId() + "</color>!\n";
    }
    for (std::size_t i = 0; i < areaIds_.size(); ++i)
        if (!used[i])
            report += " <color=yellow>Warning</color> Area prefab with id <color=yellow>" + areaIds_[i] +
                      "</color> wasn't used in current levels list.\n";
    return report;
}

}  // namespace Veltro::LevelBased
