#pragma once
#include "platform/core/Math.h"

namespace Engine {
class SpriteRegistry;
class Transform;
}  // namespace Engine

namespace Veltro::Granulo {

class LevelSurveyView;

// The level survey of a result card: "Enjoyed it?" with a like and a dislike button
// ("Like", "Dislike"), and the thanks that replaces it; centred at `centre` of its parent.
LevelSurveyView& BuildSurveyPanel(Engine::Transform& parent, const Engine::SpriteRegistry* sprites, Engine::Vector2 anchor,
                                  Engine::Vector2 centre);

}  // namespace Veltro::Granulo
