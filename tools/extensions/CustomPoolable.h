#pragma once
#include <concepts>

#include "platform/engine/Component.h"

namespace Veltro::Tools {

// Marks the record a pooled component is set up again from.
class IReinitializingInfo {
public:
    virtual ~IReinitializingInfo() = default;
};

// A component that a pool hands out again and again, set up anew from TInfo each time.
template <std::derived_from<IReinitializingInfo> TInfo>
class CustomPoolable : public Engine::Component {
public:
    virtual void Reinitialize(const TInfo& info) = 0;
};

}  // namespace Veltro::Tools
