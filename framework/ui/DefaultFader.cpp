/*
 * Both fades finish inside the call; an empty callback is skipped, since invoking it would throw.
 */
#include "framework/ui/UiFader.h"

namespace Orvane::Ui {

void DefaultFader::FadeIn(Finished onFinished) {
    if (onFinished) onFinished();
}

void DefaultFader::FadeOut(Finished onFinished) {
    if (onFinished) onFinished();
}

}  // namespace Orvane::Ui
