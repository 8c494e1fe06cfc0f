#pragma once
#include <memory>
#include <string>

#include "framework/utils/ProvidedMono.h"
#include "platform/core/Object.h"
#include "platform/engine/Component.h"

namespace Engine {
class GameObject;
class Transform;
namespace Di {
class Container;
}
}  // namespace Engine

// Models that show an item in the round; kept for shop looks to come, nothing shows them yet.
namespace Veltro::Granulo {

// A model of an item; its overlay covers it while the item is locked.
class PreviewModel : public Engine::Component {
public:
    Engine::ObjectRef<Engine::GameObject> blocked;

    // Shows or hides the overlay, when there is one.
    void SetBlocked(bool isBlocked);
};

// Makes models from their templates with their dependencies injected.
class PreviewModelFactory {
public:
    using Inject = Engine::Di::Deps<Engine::Di::Container>;
    explicit PreviewModelFactory(Engine::Di::Container& container) : container_(container) {}

    // The template's root must hold a PreviewModel; throws std::invalid_argument otherwise.
    PreviewModel& Create(const std::string& templatePath, Engine::Transform* parent);

private:
    Engine::Di::Container& container_;
};

// Where a model stands: holds one model at a time.
class PreviewAnchor final : public Orvane::Utils::ProvidedMono<PreviewAnchor> {
public:
    void Construct(std::shared_ptr<PreviewModelFactory> factory) { factory_ = std::move(factory); }

    // Destroys the current model, if any, and puts a new one from the template under the anchor.
    PreviewModel& Set(const std::string& templatePath);
    PreviewModel* Model() const { return previewModel_.Get(); }

private:
    std::shared_ptr<PreviewModelFactory> factory_;
    Engine::ObjectRef<PreviewModel> previewModel_;
};

// The anchor's provider and the model factory.
void BindPreviewModels(Engine::Di::Container& container);

}  // namespace Veltro::Granulo
