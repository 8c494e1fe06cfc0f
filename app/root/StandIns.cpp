/*
 * Stands in for the ad and payment services on the desktop. StandInServices picks one of two pairs
 * of implementations: on an interactive host an overlay asks the player how the ad or payment
 * ends, otherwise the answers come from a StandInOutcomes queue, which can be loaded from a JSON
 * file. Both report through the caller's done callback, the queue at once and the overlay after a
 * press. The name tables serve both the reading of that file and the log texts. A key that
 * switches the network on and off is wired here too.
 */
#include "app/root/StandIns.h"

#include <array>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/root/GameHost.h"
#include "app/root/StartupScenes.h"
#include "platform/core/Log.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/reachability/Reachability.h"
#include "platform/sdk/DesktopBrakka.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Ui.h"
#include "tools/widgets/UiKit.h"

namespace Veltro::Granulo {

using Engine::Sdk::AdKind;
using Engine::Sdk::AdOutcome;
using Engine::Sdk::PurchaseOutcome;

namespace {

// Used in both directions: ReadList turns these names into values and ToString turns values into
// names. An outcome missing here could not be written in the file and would be logged as
// "unknown". The table for payments works the same way.
constexpr std::array<std::pair<AdOutcome, const char*>, 4> AdNames{{{AdOutcome::Watched, "watched"},
                                                                    {AdOutcome::Skipped, "skipped"},
                                                                    {AdOutcome::Unavailable, "unavailable"},
                                                                    {AdOutcome::Error, "error"}}};
constexpr std::array<std::pair<PurchaseOutcome, const char*>, 4> PaymentNames{{{PurchaseOutcome::Complete, "paid"},
                                                                              {PurchaseOutcome::Cancel, "cancelled"},
                                                                              {PurchaseOutcome::Decline, "declined"},
                                                                              {PurchaseOutcome::CompleteTwice, "paid-twice"}}};

// Reads one list of outcome names and passes each value to add, in file order. A missing member
// counts as an empty list, but a wrong type or an unknown name throws. Values before a bad item
// have already been passed on, so the receiver should be dropped when this throws, as happens in
// Load.
template <class T, std::size_t N>
void ReadList(const nlohmann::json& document, const char* member, const std::array<std::pair<T, const char*>, N>& names,
              const std::string& file, const std::function<void(T)>& add) {
    if (!document.contains(member)) return;
    const nlohmann::json& list = document.at(member);
    // Built up front because both error messages list the accepted names, for ads "watched,
    // skipped, unavailable, error".
    std::string allowed;
    for (const auto& [value, name] : names) allowed += (allowed.empty() ? "" : ", ") + std::string(name);
    if (!list.is_array()) throw std::runtime_error(file + ": member \"" + member + "\": expected a list of " + allowed);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& item = list[i];
        bool found = false;
        if (item.is_string()) {
            for (const auto& [value, name] : names) {
                if (item.get<std::string>() == name) {
                    add(value);
                    found = true;
                }
            }
        }
        // Reached for a non-string item as well as for an unknown name. The index counts from
        // zero: ["watched", "later"] in "ads" is reported as member "ads[1]".
        if (!found)
            throw std::runtime_error(file + ": member \"" + member + "[" + std::to_string(i) + "]\": expected one of " +
                                     allowed);
    }
}

// Keeps the overlay's button subscriptions for as long as it is shown.
class ChoiceButtons final : public Engine::Component {
public:
    std::vector<Engine::EventSubscription> clicks;
    // Set by the first press. The overlay lives until the end of the frame, so a second press in
    // that frame can still arrive and has to be ignored.
    bool answered = false;
};

// A small card over everything with one button per choice; removed once one is pressed.
void AskOnScreen(const Engine::SpriteRegistry& sprites, const std::string& title, const std::string& detail,
                 std::vector<std::pair<std::string, std::function<void()>>> choices) {
    using namespace Tools::Ui;
    Engine::GameObject& root = Engine::Ui::CreateObject("StandInOverlay");
    root.AddComponent<Engine::Ui::Canvas>().SetSortingOrder(CanvasOrder::StandIns);
    // Keeps the question on screen across a scene change; were it removed with the scene, the
    // waiting callback would not be called.
    Engine::SceneManager::DontDestroyOnLoad(root);
    Backdrop(&root.transform(), &sprites, Hex(0x05060F, 0.6f));
    // 440 units for the texts and margins plus 200 per button, so four choices make a card 1240
    // high.
    const float height = 440.0f + 200.0f * static_cast<float>(choices.size());
    Engine::Ui::RectTransform& card = Card("StandInCard", &root.transform(), &sprites, {0, 0}, {1000, height},
                                           Hex(0x20264F));
    AddText(Place("Title", &card, {0.5f, 1}, {0, -120}, {920, 110}), title, 74, Engine::Color::white(), true);
    AddText(Place("Detail", &card, {0.5f, 1}, {0, -240}, {920, 90}), detail, 50, Hex(0xB9C0F0), false);
    AddText(Place("Note", &card, {0.5f, 1}, {0, -330}, {920, 70}), "desktop stand-in: choose how it ends", 40,
            Hex(0x8088C0), false);
    // The click handlers hold this reference and test it, instead of relying on the overlay still
    // being there.
    Engine::ObjectRef<Engine::GameObject> overlay(&root);
    auto& buttons = root.AddComponent<ChoiceButtons>();
    // Buttons are placed from the bottom up. With four choices the height is 1240, so the rows sit
    // at -470, -270, -70 and 130.
    float y = -height * 0.5f + 150.0f;
    // Walks the choices backwards because y grows upwards: the last choice gets the lowest row and
    // the first one ends up on top.
    for (auto it = choices.rbegin(); it != choices.rend(); ++it) {
        Engine::Ui::Button& button = PillButton(it->first.c_str(), &card, &sprites, {0, y},
                                                {.size = {640, 160}, .label = it->first, .from = Hex(0x4263EB),
                                                 .to = Hex(0x7FB2FF), .labelSize = 64});
        // Copied into the handler, since choices is gone by the time a button is pressed.
        auto choose = it->second;
        buttons.clicks.push_back(button.onClick.Subscribe([overlay, choose] {
            Engine::GameObject* shown = overlay.Get();
            // One answer only: the overlay goes at the end of the frame.
            if (!shown || shown->GetComponent<ChoiceButtons>()->answered) return;
            // The overlay is marked as answered and set for removal before the callback runs, so
            // whatever the answer starts, another press here has no effect.
            shown->GetComponent<ChoiceButtons>()->answered = true;
            Engine::Destroy(*shown);
            choose();
        }));
        y += 200.0f;
    }
}

// The short form goes into log lines, the form with an article onto the card.
const char* KindName(AdKind kind) { return kind == AdKind::Rewarded ? "rewarded video" : "interstitial"; }
const char* KindTitle(AdKind kind) { return kind == AdKind::Rewarded ? "A rewarded video" : "An interstitial"; }

// Takes the next queued outcome and answers before Present returns, so callers have to cope with
// done running inside their own call. The queue is shared with the host, which lets the state dump
// read its counters.
class QueuedAds final : public Engine::Sdk::IAdPresenter {
public:
    explicit QueuedAds(std::shared_ptr<StandInOutcomes> outcomes) : outcomes_(std::move(outcomes)) {}
    void Present(AdKind kind, std::function<void(bool)> done) override {
        const AdOutcome outcome = outcomes_->NextAd();
        Engine::Log::Message(std::string("Stand-in ") + KindName(kind) + ": " + ToString(outcome));
        // The caller learns only whether the ad was watched; skipped, unavailable and error all
        // arrive as false and differ just in the log.
        done(outcome == AdOutcome::Watched);
    }

private:
    std::shared_ptr<StandInOutcomes> outcomes_;
};

// Returns from Present right away and answers on a later press, so nothing may assume the result
// is known when the call ends.
class OverlayAds final : public Engine::Sdk::IAdPresenter {
public:
    explicit OverlayAds(const Engine::SpriteRegistry& sprites) : sprites_(sprites) {}
    void Present(AdKind kind, std::function<void(bool)> done) override {
        // Each of the four buttons gets its own copy of this, which keeps done alive until the
        // player chooses.
        auto answer = [done, kind](AdOutcome outcome) {
            Engine::Log::Message(std::string("Stand-in ") + KindName(kind) + ": " + ToString(outcome));
            done(outcome == AdOutcome::Watched);
        };
        AskOnScreen(sprites_, "An ad plays here", KindTitle(kind),
                    {{"Watched", [answer] { answer(AdOutcome::Watched); }},
                     {"Skipped", [answer] { answer(AdOutcome::Skipped); }},
                     {"Unavailable", [answer] { answer(AdOutcome::Unavailable); }},
                     {"Error", [answer] { answer(AdOutcome::Error); }}});
    }

private:
    // Held by reference, so the registry must outlive this presenter.
    const Engine::SpriteRegistry& sprites_;
};

// Like the queued ads, but the full outcome is passed on, so the caller can tell a cancelled
// payment from a declined one.
class QueuedPayments final : public Engine::Sdk::IPaymentSheet {
public:
    explicit QueuedPayments(std::shared_ptr<StandInOutcomes> outcomes) : outcomes_(std::move(outcomes)) {}
    void Ask(const Engine::Sdk::ProductInfo& product, std::function<void(PurchaseOutcome)> done) override {
        const PurchaseOutcome outcome = outcomes_->NextPayment();
        Engine::Log::Message("Stand-in payment for " + product.ProductId + ": " + ToString(outcome));
        done(outcome);
    }

private:
    std::shared_ptr<StandInOutcomes> outcomes_;
};

// Shows the product and its price and reports the pressed choice later. It writes no log line,
// unlike the queued version.
class OverlayPayments final : public Engine::Sdk::IPaymentSheet {
public:
    explicit OverlayPayments(const Engine::SpriteRegistry& sprites) : sprites_(sprites) {}
    void Ask(const Engine::Sdk::ProductInfo& product, std::function<void(PurchaseOutcome)> done) override {
        AskOnScreen(sprites_, "Payment sheet", product.ProductId + " for " + product.LocalizedPrice,
                    {{"Pay", [done] { done(PurchaseOutcome::Complete); }},
                     {"Pay, reported twice", [done] { done(PurchaseOutcome::CompleteTwice); }},
                     {"Cancel", [done] { done(PurchaseOutcome::Cancel); }},
                     {"Decline", [done] { done(PurchaseOutcome::Decline); }}});
    }

private:
    const Engine::SpriteRegistry& sprites_;
};

}  // namespace

// Gives the same names that the outcome file uses, so a log line can be matched to its entry.
std::string ToString(AdOutcome outcome) {
    for (const auto& [value, name] : AdNames)
        if (value == outcome) return name;
    return "unknown";
}

std::string ToString(PurchaseOutcome outcome) {
    for (const auto& [value, name] : PaymentNames)
        if (value == outcome) return name;
    return "unknown";
}

// Builds the queues from a JSON file or throws a runtime_error that names the file. Both members
// are optional, so an empty object gives empty queues and therefore the default answers.
StandInOutcomes StandInOutcomes::Load(const std::filesystem::path& file) {
    const std::string name = file.string();
    constexpr std::uintmax_t MaxBytes = 64 * 1024;
    std::error_code error;
    // With the error_code overload a missing or unreachable path gives false instead of another
    // exception, so it ends in this message too.
    if (!std::filesystem::is_regular_file(file, error)) throw std::runtime_error(name + ": not a regular file");
    // The limit is 65536 bytes, and a file of exactly that size passes. If the size can not be
    // read, file_size returns the largest value, which also fails this test.
    if (std::filesystem::file_size(file, error) > MaxBytes) throw std::runtime_error(name + ": larger than 64 KiB");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(name + ": can not be read");
    std::stringstream text;
    text << in.rdbuf();
    // The last argument turns parse exceptions off: bad JSON gives a discarded value, which the
    // next check reports in the same style as the other errors.
    nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
    if (document.is_discarded() || !document.is_object())
        throw std::runtime_error(name + ": expected a JSON object with \"ads\" and \"payments\" lists");
    StandInOutcomes outcomes;
    // The type is named explicitly because it can not be deduced from a lambda passed as a
    // std::function.
    ReadList<AdOutcome>(document, "ads", AdNames, name, [&](AdOutcome o) { outcomes.AddAd(o); });
    ReadList<PurchaseOutcome>(document, "payments", PaymentNames, name,
                              [&](PurchaseOutcome o) { outcomes.AddPayment(o); });
    return outcomes;
}

// Counts the request even when the queue is empty, so the counter gives ads asked for, not entries
// used. With just "skipped" queued, the first call returns Skipped, the second returns Watched,
// and the count is 2.
AdOutcome StandInOutcomes::NextAd() {
    ++adsTaken_;
    if (ads_.empty()) return AdOutcome::Watched;
    const AdOutcome next = ads_.front();
    ads_.pop_front();
    return next;
}

// Follows the same rule for payments: entries are used in order, then each further request
// completes normally.
PurchaseOutcome StandInOutcomes::NextPayment() {
    ++paymentsTaken_;
    if (payments_.empty()) return PurchaseOutcome::Complete;
    const PurchaseOutcome next = payments_.front();
    payments_.pop_front();
    return next;
}

StandInServices::StandInServices(GameHost& host, const Engine::SpriteRegistry& sprites) {
    if (host.interactive) {
        adPresenter_ = std::make_shared<OverlayAds>(sprites);
        paymentSheet_ = std::make_shared<OverlayPayments>(sprites);
    } else {
        // Stored back into the host, so that others who read host.outcomes afterwards share this
        // queue and its counters. An interactive host is left as it is, since its answers come
        // from the overlay.
        if (!host.outcomes) host.outcomes = std::make_shared<StandInOutcomes>();
        adPresenter_ = std::make_shared<QueuedAds>(host.outcomes);
        paymentSheet_ = std::make_shared<QueuedPayments>(host.outcomes);
        adOutcomes_ = host.outcomes;
    }
    // Weak, so the key handler does not keep the network object alive; once it is gone the key
    // does nothing.
    std::weak_ptr<Engine::DesktopReachability> network = host.network;
    networkKey_ = host.input->OnKeyDown([network](std::string_view key) {
        auto reach = network.lock();
        if (!reach || !Engine::SameKeyName(key, NetworkKey)) return;
        // Flips the current state, then reads it back for the log. The key is wired for both kinds
        // of host, independent of how ads and payments are answered.
        reach->SetOnline(!reach->IsOnline());
        Engine::Log::Message(std::string("Network ") + (reach->IsOnline() ? "online" : "offline") + " (" + NetworkKey + ")");
    });
}

StandInServices::~StandInServices() = default;

}  // namespace Veltro::Granulo
