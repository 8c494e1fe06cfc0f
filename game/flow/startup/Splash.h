#pragma once
#include <memory>

#include "framework/utils/ProvidedMono.h"
#include "platform/core/Object.h"
#include "platform/tasks/Task.h"
#include "platform/tweens/Ease.h"

namespace Engine {
class GameObject;
class SpriteRegistry;
class Transform;
struct Sprite;
}  // namespace Engine

namespace Engine::Ui {
class Image;
class RectTransform;
}  // namespace Engine::Ui

namespace Veltro::Granulo {

// The cover that hides scene changes.
class ISplash {
public:
    virtual ~ISplash() = default;
    virtual Engine::Task<void> Show() = 0;
    virtual Engine::Task<void> Remove() = 0;
};

// Shows and hides its object at once.
class SimpleSplash final : public ISplash, public Orvane::Utils::ProvidedMono<SimpleSplash, ISplash> {
public:
    Engine::Task<void> Show() override;
    Engine::Task<void> Remove() override;
};

// On removal it turns into the play button: the caption shows, the back image takes the
// button's picture and the splash shrinks to the button's place and size.
class IntoButtonSplash final : public ISplash, public Orvane::Utils::ProvidedMono<IntoButtonSplash, ISplash> {
public:
    struct Fields {
        Engine::ObjectRef<Engine::Ui::RectTransform> target;
        float time = 0.3f;
        Engine::ObjectRef<Engine::GameObject> loader;
        std::shared_ptr<const Engine::Sprite> targetSprite;
        Engine::ObjectRef<Engine::Ui::Image> backImage;
        Engine::ObjectRef<Engine::GameObject> playLabel;
        Engine::EaseType ease = Engine::EaseType::OutCirc;
    };

    const Fields& fields() const { return fields_; }
    void SetFields(Fields fields) { fields_ = std::move(fields); }

    Engine::Task<void> Show() override;
    Engine::Task<void> Remove() override;

private:
    Fields fields_;
};

// The splash view: a full-screen warm gradient with the title and a spinner, its root
// carrying a SimpleSplash. Without sprites the shapes are plain quads.
Engine::GameObject& BuildSplash(Engine::Transform* parent, Engine::SpriteRegistry* sprites);

}  // namespace Veltro::Granulo
