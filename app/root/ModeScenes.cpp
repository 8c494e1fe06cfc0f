/*
 * Ties each mode's name to the function that builds its scene; Alpha and Beta share one builder,
 * Gamma has its own.
 */
#include "app/root/ModeScenes.h"

#include "game/modes/scenes/FallingBlockScene.h"
#include "game/modes/scenes/ShapedFieldScene.h"
#include "platform/engine/SceneManager.h"

namespace Veltro::Granulo {

void RegisterModeScenes(Engine::IRenderer&, const Engine::SpriteRegistry& sprites) {
    using Modes::GameModeType;
    for (GameModeType type : {GameModeType::Alpha, GameModeType::Beta}) {
        // The type is copied, as the loop variable ends before the scene is built; sprites is a
        // reference and must outlive the registrations.
        Engine::SceneManager::Register(Modes::ToString(type),
                                       [type, &sprites](Engine::Scene&) { BuildFallingBlockScene(type, sprites); });
    }
    Engine::SceneManager::Register(Modes::ToString(GameModeType::Gamma),
                                   [&sprites](Engine::Scene&) { BuildShapedFieldScene(sprites); });
}

}  // namespace Veltro::Granulo
