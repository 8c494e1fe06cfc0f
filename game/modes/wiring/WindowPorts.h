#pragma once
#include <memory>

#include "framework/ui/WindowCreator.h"
#include "game/flow/commands/LevelFlowPorts.h"
#include "game/flow/ending/LevelSteps.h"
#include "platform/di/Container.h"

namespace Veltro::Granulo {

// The level result windows and the in-level window of one mode, on its window creator.
class ModeLevelWindows final : public LevelBased::ILevelResultWindows, public LevelBased::IGameWindowControl {
public:
    using Contracts = std::tuple<LevelBased::ILevelResultWindows, LevelBased::IGameWindowControl>;
    using Inject = Engine::Di::Deps<Orvane::Ui::WindowCreator>;
    explicit ModeLevelWindows(std::shared_ptr<Orvane::Ui::WindowCreator> windows) : windows_(std::move(windows)) {}

    void OpenLevelCompletingWindow() override;
    void OpenLevelFailingWindow() override;
    void Open() override;
    bool TryClose() override;

private:
    std::shared_ptr<Orvane::Ui::WindowCreator> windows_;
};

// The home window on the given mode's window creator.
class ModeHomeWindowOpener final : public LevelBased::IHomeWindowOpener {
public:
    using Contracts = std::tuple<LevelBased::IHomeWindowOpener>;
    void OpenHomeWindow(Modes::GameMode& mode) override;
};

// A mode's ILevelResultWindows, IGameWindowControl and IHomeWindowOpener.
void BindModeWindows(Engine::Di::Container& container);

}  // namespace Veltro::Granulo
