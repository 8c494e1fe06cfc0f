/*
 * Runs purchases against a fixed product list and reports to the registered listeners. Initialize
 * must succeed before a purchase can start; BuyIAPProduct then records the one pending purchase,
 * and an answer from the sheet or the settings ends it through ResolvePendingPurchase on a later
 * frame. Purchase results go out through Broadcast, which allows listeners to add or remove
 * themselves while being called. Work that waits for a later frame carries the store's life token,
 * because it holds only a plain pointer to the store.
 */
#include "platform/sdk/DesktopStore.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/tasks/Awaiters.h"
#include "platform/tasks/Task.h"

namespace Engine::Sdk {

namespace {

Task<void> ResolveNextFrame(DesktopStore* store, PurchaseOutcome outcome, CancellationToken life) {
    co_await NextFrame(life);
    store->ResolvePendingPurchase(outcome);
}

}  // namespace

ZelvoSettings ZelvoSettings::Load() { return LoadSettings<ZelvoSettings>(BrakkaSettingsFolder); }

DesktopStore::DesktopStore(BrakkaStoreSettings settings, std::shared_ptr<IPaymentSheet> sheet)
    : settings_(std::move(settings)), sheet_(std::move(sheet)) {}

void DesktopStore::AddIapPurchaseDelegate(IPurchaseDelegate& listener) {
    // A second registration is ignored, so a listener is neither called twice per broadcast nor
    // told the store's state again.
    if (IsRegistered(&listener)) return;
    listeners_.push_back(&listener);
    // A late listener hears the store's state at once.
    if (ready_) listener.OnInitializeSuccess();
    else if (failed_) listener.OnInitializeFailure(InitializationFailureReason::PurchasingUnavailable);
}

void DesktopStore::RemoveIapPurchaseDelegate(IPurchaseDelegate& listener) {
    std::erase(listeners_, &listener);
}

bool DesktopStore::IsRegistered(const IPurchaseDelegate* listener) const {
    return std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end();
}

template <class F>
void DesktopStore::Broadcast(F call) {
    // Callbacks may change listeners_, so the loop walks a copy. The check by address skips a
    // listener removed meanwhile, which may already be destroyed; one added meanwhile waits for
    // the next broadcast.
    const auto snapshot = listeners_;
    for (IPurchaseDelegate* listener : snapshot) {
        if (IsRegistered(listener)) call(*listener);
    }
}

const StoreProduct* DesktopStore::Find(const std::string& productId) const {
    // The first entry wins if an id is listed twice. The result points into settings_.products and
    // holds only until that list changes.
    for (const auto& product : settings_.products)
        if (product.id == productId) return &product;
    return nullptr;
}

std::string DesktopStore::GetLocalizedProductPrice(const std::string& productId) const {
    const StoreProduct* product = Find(productId);
    return product ? product->price : std::string();
}

void DesktopStore::Initialize() {
    if (settings_.initializes) {
        // The state is set before the broadcast: a listener added from a callback is not in the
        // snapshot and hears it from AddIapPurchaseDelegate instead.
        ready_ = true;
        failed_ = false;
        Broadcast([](IPurchaseDelegate& l) { l.OnInitializeSuccess(); });
    } else {
        failed_ = true;
        Broadcast([](IPurchaseDelegate& l) { l.OnInitializeFailure(InitializationFailureReason::PurchasingUnavailable); });
    }
}

void DesktopStore::BuyIAPProduct(const std::string& productId, IPurchaseDelegate&) {
    ProductInfo info{productId, GetLocalizedProductPrice(productId)};
    auto fail = [this, info](ZelvoPurchaseFailureReason reason) {
        Broadcast([&](IPurchaseDelegate& l) { l.OnPurchaseFailure(reason, &info); });
    };
    if (!ready_) return fail(ZelvoPurchaseFailureReason::PurchasingUnavailable);
    if (!Find(productId)) return fail(ZelvoPurchaseFailureReason::ProductUnavailable);
    if (pending_) return fail(ZelvoPurchaseFailureReason::ExistingPurchasePending);
    // Set before the sheet is asked, so another buy during the wait fails with
    // ExistingPurchasePending.
    pending_ = Pending{info};
    Log::Message("Store purchase started: " + productId);
    if (sheet_) {
        // The answer may come at once (a list); the purchase still ends on a later frame.
        CancellationToken life = life_.Token();
        sheet_->Ask(info, [this, life](PurchaseOutcome outcome) {
            // The token is a copy and is checked before the store is touched, since the sheet may
            // hold on to this callback.
            if (!life.IsCancellationRequested()) ResolveNextFrame(this, outcome, life).Forget();
        });
        return;
    }
    if (settings_.outcome != PurchaseOutcome::Manual)
        ResolveNextFrame(this, settings_.outcome, life_.Token()).Forget();
}

void DesktopStore::ResolvePendingPurchase(PurchaseOutcome outcome) {
    if (!pending_ || outcome == PurchaseOutcome::Manual) return;
    // The product is copied and the pending purchase cleared before the listeners run, so one of
    // them can start a new purchase from its callback.
    const ProductInfo info = pending_->product;
    pending_.reset();
    switch (outcome) {
        case PurchaseOutcome::Complete:
        case PurchaseOutcome::CompleteTwice: {
            // The number goes up once per completed purchase, so both reports of CompleteTwice
            // carry the same id, such as desktop-1, and a listener can recognise the repeat.
            const PurchaseReceipt receipt{"desktop-" + std::to_string(++transactions_)};
            const int reports = outcome == PurchaseOutcome::CompleteTwice ? 2 : 1;
            for (int i = 0; i < reports; ++i)
                Broadcast([&](IPurchaseDelegate& l) { l.OnPurchaseComplete(info, receipt); });
            break;
        }
        case PurchaseOutcome::Cancel:
            Broadcast([&](IPurchaseDelegate& l) { l.OnPurchaseFailure(ZelvoPurchaseFailureReason::UserCancelled, &info); });
            break;
        case PurchaseOutcome::Decline:
            Broadcast([&](IPurchaseDelegate& l) { l.OnPurchaseFailure(ZelvoPurchaseFailureReason::PaymentDeclined, &info); });
            break;
        case PurchaseOutcome::Manual:
            break;
    }
}

}  // namespace Engine::Sdk
