#pragma once
#include <deque>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/input/CallbackList.h"
#include "platform/sdk/BrakkaSettings.h"
#include "platform/sdk/StandIn.h"

namespace Engine {
class SpriteRegistry;
namespace Sdk {
class IAdPresenter;
}
}  // namespace Engine

namespace Veltro::Granulo {

struct GameHost;

// How the stand-in ads and store payments end, in order; once a list runs out, ads are
// watched and payments paid. Read from a JSON file such as
//   {"ads": ["watched", "skipped", "unavailable", "error"],
//    "payments": ["paid", "cancelled", "declined", "paid-twice"]}
// An "error" ad fails in its back end; "paid-twice" is a payment the store reports complete twice.
class StandInOutcomes final : public Engine::Sdk::IAdOutcomes {
public:
    // Throws std::runtime_error naming the file and the member on a bad file.
    static StandInOutcomes Load(const std::filesystem::path& file);

    void AddAd(Engine::Sdk::AdOutcome outcome) { ads_.push_back(outcome); }
    void AddPayment(Engine::Sdk::PurchaseOutcome outcome) { payments_.push_back(outcome); }
    Engine::Sdk::AdOutcome NextAd() override;
    Engine::Sdk::PurchaseOutcome NextPayment();
    int AdsTaken() const { return adsTaken_; }
    int PaymentsTaken() const { return paymentsTaken_; }

private:
    std::deque<Engine::Sdk::AdOutcome> ads_;
    std::deque<Engine::Sdk::PurchaseOutcome> payments_;
    int adsTaken_ = 0;
    int paymentsTaken_ = 0;
};

std::string ToString(Engine::Sdk::AdOutcome outcome);
std::string ToString(Engine::Sdk::PurchaseOutcome outcome);

// The stand-ins' answers for the game: from the outcome list in a headless run, from a small
// overlay with the same choices in a window run. Also the network switch key (F9).
class StandInServices {
public:
    static constexpr const char* NetworkKey = "F9";

    StandInServices(GameHost& host, const Engine::SpriteRegistry& sprites);
    ~StandInServices();

    std::shared_ptr<Engine::Sdk::IAdPresenter> AdPresenter() const { return adPresenter_; }
    std::shared_ptr<Engine::Sdk::IPaymentSheet> PaymentSheet() const { return paymentSheet_; }
    // Headless: the outcome list, for the ads of the framework's fake providers; none in a
    // window run, where those show their own ad window.
    std::shared_ptr<Engine::Sdk::IAdOutcomes> AdOutcomes() const { return adOutcomes_; }

private:
    std::shared_ptr<Engine::Sdk::IAdPresenter> adPresenter_;
    std::shared_ptr<Engine::Sdk::IPaymentSheet> paymentSheet_;
    std::shared_ptr<Engine::Sdk::IAdOutcomes> adOutcomes_;
    Engine::InputSubscription networkKey_;
};

}  // namespace Veltro::Granulo
