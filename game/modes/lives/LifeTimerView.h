#pragma once
#include <memory>
#include <string>

#include "framework/wallet/IWallet.h"
#include "game/modes/lives/LifeSettings.h"
#include "platform/core/Object.h"
#include "platform/engine/Component.h"

namespace Engine {
class GameObject;
namespace Ui {
class Text;
}
}  // namespace Engine

namespace Veltro::Granulo {

class LifeTimer;

// The countdown to the next life, or the full state at the cap; refreshed every frame.
class LifeTimerView : public Engine::Component {
public:
    void Construct(std::shared_ptr<LifeTimer> lifeTimer, std::shared_ptr<Orvane::Wallet::IWallet> wallet,
                   std::shared_ptr<LifeSettings> lifeSettings);

    Engine::ObjectRef<Engine::Ui::Text> timeLabel;
    Engine::ObjectRef<Engine::GameObject> fullDisplay;
    std::string timeString = "<mspace=0.64em>{0:D2}</mspace>:<mspace=0.64em>{1:D2}</mspace>";
    std::string fullText;

    // Full: the full display shows and the label hides; else the reverse.
    void FullState(bool full);
    void Refresh();

    // "{0}" minutes and "{1}" seconds, ":D<n>" pads with zeros.
    static std::string Format(const std::string& format, int minutes, int seconds);

protected:
    void Start() override;

private:
    Engine::Routine RefreshEveryFrame();

    std::shared_ptr<LifeTimer> lifeTimer_;
    std::shared_ptr<Orvane::Wallet::IWallet> wallet_;
    std::shared_ptr<LifeSettings> lifeSettings_;
};

}  // namespace Veltro::Granulo
