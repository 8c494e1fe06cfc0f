#pragma once

namespace Engine {
class GameObject;
class SpriteRegistry;
class Transform;
}  // namespace Engine

namespace Veltro::Granulo {

inline constexpr const char* HomeWindowPath = "Windows/HomeWindow";
inline constexpr const char* GameWindowPath = "Windows/GameWindow";
inline constexpr const char* LevelCompletingWindowPath = "Windows/LevelCompletingWindow";
inline constexpr const char* LevelFailingWindowPath = "Windows/LevelFailingWindow";

// The home screen: the glowing title over a sand pile, the level pill, the Play and Endless
// buttons, lives and coins counters with their store buttons, settings and shop buttons.
// Sprites may be null (plain quads).
Engine::GameObject& BuildHomeWindow(Engine::Transform* parent, const Engine::SpriteRegistry* sprites);
// Over the level: home and restart buttons with the score between them, and the HUD card
// left of the field stage's NEXT card (the goal and moves, or the endless mode's best score);
// the first level's control lessons.
Engine::GameObject& BuildGameWindow(Engine::Transform* parent, const Engine::SpriteRegistry* sprites);
// A rounded card: star badge, score, the coin reward with claim and video x2, or a Next
// button when coins are off; a home button.
Engine::GameObject& BuildLevelCompletingWindow(Engine::Transform* parent, const Engine::SpriteRegistry* sprites);
// A rounded card: why the level was lost, what was left of its goal (or the score and the
// best score), Home and Retry.
Engine::GameObject& BuildLevelFailingWindow(Engine::Transform* parent, const Engine::SpriteRegistry* sprites);

// Registers the four templates under their paths.
void RegisterFlowWindowTemplates(const Engine::SpriteRegistry* sprites);

}  // namespace Veltro::Granulo
