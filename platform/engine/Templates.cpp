/*
 * Forwards template registration and instantiation to the current World, which holds the builders;
 * each call throws std::logic_error when no world is set.
 */
#include "platform/engine/Templates.h"

#include "platform/engine/World.h"

namespace Engine {

void Templates::Register(std::string path, TemplateBuilder builder) {
    World::Require().RegisterTemplate(std::move(path), std::move(builder));
}

bool Templates::IsRegistered(const std::string& path) { return World::Require().IsTemplateRegistered(path); }

GameObject& Templates::Instantiate(const std::string& path, Transform* parent, const TemplatePostBuild& postBuild) {
    return World::Require().Instantiate(path, parent, postBuild);
}

}  // namespace Engine
