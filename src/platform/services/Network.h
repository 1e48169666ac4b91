#pragma once

namespace Engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// How the device reaches the network. Nothing here probes a connection: the value is what the run
// was told (a local network by default, none with --offline).
class Network {
public:
    static NetworkReachability reachability();
    static void SetReachability(NetworkReachability reachability);
};

} // namespace Engine
