#pragma once

namespace Engine {

// How the device reaches the network.
enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

// The device's network reachability; no server is contacted.
class IReachability {
public:
    virtual ~IReachability() = default;
    virtual NetworkReachability InternetReachability() const = 0;
};

// The desktop's reachability: online over the local network unless told otherwise.
class DesktopReachability final : public IReachability {
public:
    NetworkReachability InternetReachability() const override { return state_; }

    void SetReachability(NetworkReachability state) { state_ = state; }
    void SetOnline(bool online);
    bool IsOnline() const { return state_ != NetworkReachability::NotReachable; }

private:
    NetworkReachability state_ = NetworkReachability::ReachableViaLocalAreaNetwork;
};

}  // namespace Engine
