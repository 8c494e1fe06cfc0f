/*
 * Maps an online flag to local network or not reachable, never to carrier data.
 */
#include "platform/reachability/Reachability.h"

namespace Engine {

void DesktopReachability::SetOnline(bool online) {
    state_ = online ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

}  // namespace Engine
