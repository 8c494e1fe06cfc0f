/*
 * Joins the build's version and commit into one text and shows it in a label.
 */
#include "framework/utils/BuildVersion.h"

#include "BuildVersionInfo.h"
#include "platform/ui/Text.h"

namespace Orvane::Utils {

std::string BuildVersion::Version() { return GRANULO_VERSION; }

std::string BuildVersion::Commit() { return GRANULO_COMMIT; }

std::string BuildVersion::Text() {
    std::string text = Version();
    text.append(" (").append(Commit()).append(")");
    return text;
}

void BuildVersionLabel::Awake() {
    // Without a live label nothing is shown. Version 1.0.0 at commit 3fa2c9e1d0 reads "v1.0.0
    // (3fa2c9e1d0)".
    if (Engine::Ui::Text* label = buildVersion.Get()) label->SetText(std::string("v").append(BuildVersion::Text()));
}

}  // namespace Orvane::Utils
