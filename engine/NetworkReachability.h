#pragma once
// Whether this machine can reach a network, as the three values a device reports: not reachable,
// through carrier data, or through a local network. A computer has no carrier data: it is reachable
// through a local network when some interface other than the loopback is up and has an address.

#include <string>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

NetworkReachability CurrentNetworkReachability();
// "NotReachable", "ReachableViaCarrierDataNetwork", "ReachableViaLocalAreaNetwork".
std::string ToString(NetworkReachability value);

} // namespace engine
