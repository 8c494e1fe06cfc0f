/*
 * Shows either the full state or the time to the next life. A routine started with the component
 * calls Refresh once per frame, which compares the wallet with the cap, switches the two displays
 * and then writes the label. The countdown text is built by a small formatter that fills numbered
 * placeholders and leaves other text as it is.
 */
#include "game/modes/lives/LifeTimerView.h"

#include <chrono>
#include <cstdlib>

#include "framework/currencies/Money.h"
#include "game/modes/lives/LifeTimer.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace Veltro::Granulo {

void LifeTimerView::Construct(std::shared_ptr<LifeTimer> lifeTimer, std::shared_ptr<Orvane::Wallet::IWallet> wallet,
                              std::shared_ptr<LifeSettings> lifeSettings) {
    lifeTimer_ = std::move(lifeTimer);
    wallet_ = std::move(wallet);
    lifeSettings_ = std::move(lifeSettings);
}

void LifeTimerView::Start() { StartRoutine(RefreshEveryFrame()); }

Engine::Routine LifeTimerView::RefreshEveryFrame() {
    for (;;) {
        Refresh();
        co_yield Engine::WaitForNextFrame{};
    }
}

void LifeTimerView::FullState(bool full) {
    // Either reference may be unset; the other display is still switched.
    if (auto* display = fullDisplay.Get()) display->SetActive(full);
    if (auto* label = timeLabel.Get()) label->gameObject().SetActive(!full);
}

void LifeTimerView::Refresh() {
    // Does nothing until Construct has supplied the three services.
    if (!wallet_ || !lifeSettings_ || !lifeTimer_) return;
    // A balance above the cap counts as full too.
    const bool full = wallet_->GetAmountOf(Orvane::Currencies::Currencies::Life) >=
                      Orvane::Currencies::Amount(lifeSettings_->maxLivesWithRefillAmount);
    FullState(full);
    auto* label = timeLabel.Get();
    if (!label) return;
    if (full) {
        label->SetText(fullText);
        return;
    }
    const auto left = lifeTimer_->TimeLeftUntilNewLife();
    // The minutes and seconds parts; the seconds shown count 1 to 60.
    const int minutes = static_cast<int>(std::chrono::duration_cast<std::chrono::minutes>(left).count() % 60);
    // With 125 seconds left the parts are 2 and 5, and the default format shows 02:06.
    const int seconds = static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(left).count() % 60);
    label->SetText(Format(timeString, minutes, seconds + 1));
}

std::string LifeTimerView::Format(const std::string& format, int minutes, int seconds) {
    std::string out;
    std::size_t at = 0;
    while (at < format.size()) {
        const std::size_t open = format.find('{', at);
        const std::size_t close = open == std::string::npos ? std::string::npos : format.find('}', open);
        // A brace that is never closed ends the scan, and the rest is appended unchanged after the
        // loop.
        if (close == std::string::npos) break;
        out.append(format, at, open - at);
        const std::string item = format.substr(open + 1, close - open - 1);
        const char index = item.empty() ? ' ' : item[0];
        // Unknown items, the empty "{}" among them, are copied with their braces.
        if (index != '0' && index != '1') {
            out.append(format, open, close - open + 1);
        } else {
            const int value = index == '0' ? minutes : seconds;
            std::size_t width = 0;
            // For "{0:D2}" the item is "0:D2", so the width is read from its fourth character on;
            // without a width there is no padding.
            if (item.size() > 3 && item[1] == ':' && (item[2] == 'D' || item[2] == 'd'))
                width = static_cast<std::size_t>(std::atoi(item.c_str() + 3));
            std::string digits = std::to_string(std::abs(value));
            // Padding is done on the absolute value and the sign is added afterwards, so -5 at
            // width 2 becomes "-05".
            if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
            if (value < 0) out.push_back('-');
            out += digits;
        }
        at = close + 1;
    }
    return out.append(format, at, std::string::npos);
}

}  // namespace Veltro::Granulo
