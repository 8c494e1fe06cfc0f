/*
 * Shows a bar's view value as an image fill, a rectangle's width or a percentage text. Each
 * updater holds a handle to its target and does nothing while that is unset or gone.
 */
#include "tools/ui/ProgressBarViewUpdaters.h"

#include "platform/core/Math.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Veltro::Tools::Ui {

void ImageFillProgressViewUpdater::SetFillImage(Engine::Ui::Image* image) { fillImage_ = image; }

void CustomImageFillProgressViewUpdater::SetFillImage(Engine::Ui::Image* image) { fillImage_ = image; }

void TextProgressViewUpdater::SetLabel(Engine::Ui::Text* label) { label_ = label; }

void ImageFillProgressViewUpdater::UpdateView(float normalizedViewValue) {
    if (auto* image = fillImage_.Get()) image->SetFillAmount(normalizedViewValue);
}

void CustomImageFillProgressViewUpdater::UpdateView(float normalizedViewValue) {
    auto* image = fillImage_.Get();
    if (!image) return;
    // Clamped before the comparison, so 1.2 on an already full image counts as unchanged and
    // writes nothing.
    const float amount = Engine::Mathf::Clamp01(normalizedViewValue);
    if (amount == image->fillAmount()) return;
    image->SetFillAmount(amount);
}

void SizeDeltaProgressViewUpdater::SetFillTransform(Engine::Ui::RectTransform* fillTransform) {
    fillTransform_ = fillTransform;
    // The width at this moment becomes the full width, so the rectangle must be set while at full
    // size; UpdateView later overwrites it. From 200, a value of 0.5 gives 100.
    if (fillTransform) targetWidth_ = fillTransform->sizeDelta().x;
}

void SizeDeltaProgressViewUpdater::UpdateView(float normalizedViewValue) {
    auto* rect = fillTransform_.Get();
    if (!rect) return;
    rect->SetSizeDelta({targetWidth_ * normalizedViewValue, rect->sizeDelta().y});
}

// Puts the rounded percentage in place of every {0}: "{0}%" with 0.42 becomes "42%". The search
// runs over the wrapper, so inserted digits are not scanned again.
std::string TextProgressViewUpdater::Format(const std::string& wrapper, float normalizedViewValue) {
    const std::string percent = std::to_string(Engine::Mathf::RoundToInt(normalizedViewValue * 100.0f));
    std::string text;
    std::size_t from = 0;
    for (std::size_t at = wrapper.find("{0}"); at != std::string::npos; at = wrapper.find("{0}", from)) {
        text.append(wrapper, from, at - from).append(percent);
        from = at + 3;
    }
    // Adds what follows the last placeholder; a wrapper without one comes back unchanged.
    return text.append(wrapper, from, std::string::npos);
}

void TextProgressViewUpdater::UpdateView(float normalizedViewValue) {
    if (auto* label = label_.Get()) label->SetText(Format(textWrapper_, normalizedViewValue));
}

}  // namespace Veltro::Tools::Ui
