#pragma once
#include <string>

#include "platform/core/Object.h"
#include "platform/engine/Component.h"

namespace Engine::Ui {
class Image;
class RectTransform;
class Text;
}  // namespace Engine::Ui

namespace Veltro::Tools::Ui {

// Shows a progress bar's view value (0 to 1).
class ProgressBarViewUpdater : public Engine::Component {
public:
    virtual void UpdateView(float normalizedViewValue) = 0;
};

// The image's fill amount.
class ImageFillProgressViewUpdater final : public ProgressBarViewUpdater {
public:
    void SetFillImage(Engine::Ui::Image* image);
    void UpdateView(float normalizedViewValue) override;

private:
    Engine::ObjectRef<Engine::Ui::Image> fillImage_;
};

// A sliced image filled along one direction: the amount clamped to [0, 1]; the image
// is redrawn only when the amount changes.
class CustomImageFillProgressViewUpdater final : public ProgressBarViewUpdater {
public:
    void SetFillImage(Engine::Ui::Image* image);
    void UpdateView(float normalizedViewValue) override;

private:
    Engine::ObjectRef<Engine::Ui::Image> fillImage_;
};

// The rectangle's width: targetWidth times the value, the height kept.
class SizeDeltaProgressViewUpdater final : public ProgressBarViewUpdater {
public:
    // The target width is the rectangle's width at this call.
    void SetFillTransform(Engine::Ui::RectTransform* fillTransform);
    void SetTargetWidth(float width) { targetWidth_ = width; }
    float TargetWidth() const { return targetWidth_; }
    void UpdateView(float normalizedViewValue) override;

private:
    Engine::ObjectRef<Engine::Ui::RectTransform> fillTransform_;
    float targetWidth_ = 0.0f;
};

// The label reads textWrapper with "{0}" replaced by the whole percent (halves to even).
class TextProgressViewUpdater final : public ProgressBarViewUpdater {
public:
    void SetLabel(Engine::Ui::Text* label);
    void SetTextWrapper(std::string wrapper) { textWrapper_ = std::move(wrapper); }
    void UpdateView(float normalizedViewValue) override;

    static std::string Format(const std::string& wrapper, float normalizedViewValue);

private:
    Engine::ObjectRef<Engine::Ui::Text> label_;
    std::string textWrapper_ = "{0}%";
};

}  // namespace Veltro::Tools::Ui
