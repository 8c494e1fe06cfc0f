#pragma once
#include <memory>

#include "platform/di/Container.h"

namespace Veltro::Modes {
class GameModesController;
}

namespace Veltro::Granulo {

// True once every mode is past its first level, or while Beta is the current mode.
class HasPlayedBothModesProvider {
public:
    using Inject = Engine::Di::Deps<Modes::GameModesController>;
    explicit HasPlayedBothModesProvider(std::shared_ptr<Modes::GameModesController> gameModesController)
        : gameModesController_(std::move(gameModesController)) {}

    bool PlayedBoth() const;

private:
    std::shared_ptr<Modes::GameModesController> gameModesController_;
};

}  // namespace Veltro::Granulo
