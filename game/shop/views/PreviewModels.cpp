/*
 * Builds item models from templates and keeps one under an anchor. The anchor's Set asks the
 * factory for a model, and the factory instantiates the template, injects the tree from the
 * container and returns the component found on the root.
 */
#include "game/shop/views/PreviewModels.h"

#include <stdexcept>

#include "framework/core/Injection.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"

namespace Veltro::Granulo {

void PreviewModel::SetBlocked(bool isBlocked) {
    if (Engine::GameObject* overlay = blocked.Get()) overlay->SetActive(isBlocked);
}

PreviewModel& PreviewModelFactory::Create(const std::string& templatePath, Engine::Transform* parent) {
    Engine::Di::Container& container = container_;
    Engine::GameObject& root = Engine::Templates::Instantiate(
        templatePath, parent, [&container](Engine::GameObject& tree) { Orvane::Core::InjectTree(container, tree); });
    auto* model = root.GetComponent<PreviewModel>();
    if (!model) {
        // The tree already exists here, so it is destroyed before the throw; otherwise it would
        // stay under the parent.
        Engine::Destroy(root);
        throw std::invalid_argument("The template \"" + templatePath + "\" holds no preview model");
    }
    return *model;
}

PreviewModel& PreviewAnchor::Set(const std::string& templatePath) {
    // The old model is destroyed first, so a Create that throws doesn't bring it back.
    if (PreviewModel* current = previewModel_.Get()) Engine::Destroy(current->gameObject());
    PreviewModel& model = factory_->Create(templatePath, &transform());
    previewModel_ = &model;
    return model;
}

void BindPreviewModels(Engine::Di::Container& container) {
    container.Bind<Orvane::Utils::IProvider<PreviewAnchor>, Orvane::Utils::IRegistry<PreviewAnchor>>()
        .To<Orvane::Utils::Provider<PreviewAnchor>>()
        .AsSingle();
    container.BindSingle<PreviewModelFactory>();
}

}  // namespace Veltro::Granulo
