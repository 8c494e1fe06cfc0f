#pragma once
#include <string>

#include "platform/core/Object.h"
#include "platform/engine/Component.h"

namespace Engine::Ui {
class Text;
}

namespace Orvane::Utils {

// What this build is: the project version and the commit it was built from ("unknown"
// when it was built outside a git checkout).
struct BuildVersion {
    static std::string Version();
    static std::string Commit();
    // "1.0.0 (3fa2c9e1d0)".
    static std::string Text();
};

// Shows "v" and the build's version text in its label when it wakes.
class BuildVersionLabel final : public Engine::Component {
public:
    Engine::ObjectRef<Engine::Ui::Text> buildVersion;

protected:
    void Awake() override;
};

}  // namespace Orvane::Utils
