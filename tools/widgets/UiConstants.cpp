/*
 * Caches two reciprocal scale factors in one function-local static, refreshed by Current when the
 * screen height differs from the cached one.
 */
#include "tools/widgets/UiConstants.h"

#include "platform/screen/Screen.h"

namespace Veltro::Tools::Constants {
namespace {

struct Cache {
    // No real height matches -1, so the first read initializes.
    int height = -1;
    float scaleFactor = 1.0f;
    float sizeMultiplier = 1.0f;
};

Cache& State() {
    static Cache cache;
    return cache;
}

const Cache& Current() {
    Cache& c = State();
    if (c.height != Engine::Screen::height()) UiConstants::Initialize();
    return c;
}

}  // namespace

void UiConstants::Initialize() {
    Cache& c = State();
    c.height = Engine::Screen::height();
    // A height of 1344 gives a scale of 0.5 and a multiplier of 2.
    c.scaleFactor = static_cast<float>(c.height) / ReferenceHeight;
    c.sizeMultiplier = 1.0f / c.scaleFactor;
}

float UiConstants::ScaleFactor() { return Current().scaleFactor; }

float UiConstants::SizeMultiplier() { return Current().sizeMultiplier; }

}  // namespace Veltro::Tools::Constants
