/*
 * Judges from the machine's own interface list whether a network is available; nothing is sent, so
 * a positive answer does not prove that a host answers.
 */
#include "engine/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace engine {

NetworkReachability CurrentNetworkReachability() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        return NetworkReachability::NotReachable;
    }
    bool reachable = false;
    for (ifaddrs* a = list; a && !reachable; a = a->ifa_next) {
        // Interfaces without an address have a null ifa_addr; loopback is left out because it is
        // up even when offline.
        if (!a->ifa_addr || (a->ifa_flags & IFF_UP) == 0 || (a->ifa_flags & IFF_LOOPBACK) != 0) {
            continue;
        }
        reachable = a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6;
    }
    freeifaddrs(list);
    // The kind of interface is not examined, so a mobile link also counts as local area.
    return reachable ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

std::string ToString(NetworkReachability value) {
    switch (value) {
    case NetworkReachability::ReachableViaCarrierDataNetwork:
        return "ReachableViaCarrierDataNetwork";
    case NetworkReachability::ReachableViaLocalAreaNetwork:
        return "ReachableViaLocalAreaNetwork";
    case NetworkReachability::NotReachable:
        break;
    }
    return "NotReachable";
}

} // namespace engine
