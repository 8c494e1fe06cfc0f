#include "app/root/ModeScenes.h"

#include "game/flow/modes/ModeContext.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

namespace Veltro::Granulo {

void RegisterModeScenes(Engine::IRenderer&, const Engine::SpriteRegistry&) {
    using Modes::GameModeType;
    for (GameModeType type : {GameModeType::Alpha, GameModeType::Beta, GameModeType::Gamma}) {
        Engine::SceneManager::Register(Modes::ToString(type), [type](Engine::Scene&) {
            Engine::GameObject::Create("ModeContext").AddComponent<Modes::ModeSceneContext>(type);
        });
    }
}

}  // namespace Veltro::Granulo
