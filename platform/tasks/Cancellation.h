#pragma once
#include <memory>
#include <stdexcept>

#include "platform/core/Object.h"

namespace Engine {

// Thrown into a task whose owner went away or whose source was cancelled.
// Forget() never logs it.
class OperationCanceled : public std::runtime_error {
public:
    OperationCanceled() : std::runtime_error("The operation was canceled") {}
    explicit OperationCanceled(const char* what) : std::runtime_error(what) {}
};

// Read side of a cancellation: an object's life or a CancellationSource.
// A default token is never cancelled. Copying it allocates nothing.
class CancellationToken {
public:
    CancellationToken() = default;
    CancellationToken(std::shared_ptr<const ObjectLife> life) : life_(std::move(life)) {}
    static CancellationToken Of(const Object& owner) { return CancellationToken(owner.Life()); }

    bool IsCancellationRequested() const { return life_ && !life_->alive; }
    bool CanBeCanceled() const { return life_ != nullptr; }
    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested()) throw OperationCanceled();
    }

private:
    std::shared_ptr<const ObjectLife> life_;
};

// A cancellation cancelled by hand, or when the source is destroyed.
class CancellationSource {
public:
    CancellationSource() : life_(std::make_shared<ObjectLife>()) {}
    ~CancellationSource() { Cancel(); }
    CancellationSource(const CancellationSource&) = delete;
    CancellationSource& operator=(const CancellationSource&) = delete;

    void Cancel() { life_->alive = false; }
    bool IsCancellationRequested() const { return !life_->alive; }
    CancellationToken Token() const { return CancellationToken(life_); }

private:
    std::shared_ptr<ObjectLife> life_;
};

}  // namespace Engine
