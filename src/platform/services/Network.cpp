/*
 * Holds one process-wide reachability value, which starts as a local network and changes only
 * through SetReachability.
 */
#include "platform/services/Network.h"

namespace Engine {

namespace {
NetworkReachability g_reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
}

NetworkReachability Network::reachability() {
    return g_reachability;
}
void Network::SetReachability(NetworkReachability reachability) {
    g_reachability = reachability;
}

} // namespace Engine
