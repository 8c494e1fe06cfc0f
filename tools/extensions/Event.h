/*
 * Gives the platform's event template a second name for the same type.
 */
#pragma once
#include "platform/core/Event.h"

namespace Veltro::Tools {

template <class... Args>
using Event = Engine::Event<Args...>;

}  // namespace Veltro::Tools
