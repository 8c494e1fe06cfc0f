#pragma once
#include <memory>

#include "framework/analytics/IAnalytics.h"
#include "platform/di/Kernel.h"

namespace Orvane::Analytics {

// Base of the game's event routers: subscribes when the container initialises.
class AnalyticEventsRouter : public Engine::Di::IInitializable {
public:
    explicit AnalyticEventsRouter(std::shared_ptr<IAnalytics> analytics) : analytics_(std::move(analytics)) {}

    void Initialize() override { Subscribe(); }

protected:
    virtual void Subscribe() = 0;
    IAnalytics& Analytics() const { return *analytics_; }

private:
    std::shared_ptr<IAnalytics> analytics_;
};

}  // namespace Orvane::Analytics
