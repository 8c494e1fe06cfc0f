/*
 * Passes label text and badge changes on to UI objects, looking up the reference on each call so
 * that a call after the object is gone does nothing.
 */
#include "game/field/score/ScoreSinks.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Text.h"

namespace Veltro::Granulo {

void UiTextSink::SetText(std::string_view text) {
    if (Engine::Ui::Text* t = text_.Get()) t->SetText(std::string(text));
}

void UiBadgeSink::SetVisible(bool visible) {
    if (Engine::Transform* t = badge_.Get()) t->gameObject().SetActive(visible);
}

void UiBadgeSink::SetScale(float scale) {
    if (Engine::Transform* t = badge_.Get()) t->SetLocalScale({scale, scale, 1.0f});
}

}  // namespace Veltro::Granulo
