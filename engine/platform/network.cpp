/*
 * Answers two questions about the network by walking the list from getifaddrs: whether a usable
 * link exists, and which interfaces there are. Each query first looks at its own override, which a
 * test may have set, and only then asks the system. Nothing is cached, so a later call sees later
 * changes. The overrides are process-wide and unlocked, and stay in force until they are cleared.
 */
#include "engine/platform/network.h"

#include <algorithm>
#include <cstdio>

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace engine::platform {
namespace {

std::optional<NetworkReachability>& ReachabilityOverride() {
  static std::optional<NetworkReachability> answer;
  return answer;
}

std::optional<std::vector<NetworkInterface>>& InterfacesOverride() {
  static std::optional<std::vector<NetworkInterface>> answer;
  return answer;
}

std::string HexAddress(const unsigned char* bytes, int length) {
  std::string out;
  char pair[3];
  for (int i = 0; i < length; ++i) {
    std::snprintf(pair, sizeof pair, "%02X", bytes[i]);
    out += pair;
  }
  return out;
}

}  // namespace

NetworkReachability Network::Reachability() {
  if (ReachabilityOverride()) return *ReachabilityOverride();
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
  bool reachable = false;
  for (const ifaddrs* it = list; it != nullptr && !reachable; it = it->ifa_next) {
    // An entry may carry no address, so this check must come before the family is read.
    if (it->ifa_addr == nullptr) continue;
    const int family = it->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    const unsigned flags = it->ifa_flags;
    if ((flags & IFF_LOOPBACK) != 0 || (flags & IFF_UP) == 0 || (flags & IFF_RUNNING) == 0) continue;
    reachable = true;
  }
  freeifaddrs(list);
  return reachable ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

std::vector<NetworkInterface> Network::Interfaces() {
  if (InterfacesOverride()) return *InterfacesOverride();
  std::vector<NetworkInterface> out;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return out;
  for (const ifaddrs* it = list; it != nullptr; it = it->ifa_next) {
    if (it->ifa_name == nullptr) continue;
    // The system lists an interface once per address, so "eth0" can appear for its link, IPv4 and
    // IPv6 entries. They are merged by name, and the link entry fills in the hardware address
    // wherever it comes in the list.
    auto found = std::find_if(out.begin(), out.end(), [&](const NetworkInterface& i) { return i.name == it->ifa_name; });
    if (found == out.end()) {
      out.push_back({it->ifa_name, ""});
      found = out.end() - 1;
    }
    if (it->ifa_addr != nullptr && it->ifa_addr->sa_family == AF_PACKET) {
      const auto* link = reinterpret_cast<const sockaddr_ll*>(it->ifa_addr);
      // sll_addr holds 8 bytes, so the length is capped there to keep the read inside the array.
      found->hardwareAddress = HexAddress(link->sll_addr, std::min<int>(link->sll_halen, 8));
    }
  }
  freeifaddrs(list);
  return out;
}

void Network::SetReachabilityForTests(std::optional<NetworkReachability> answer) { ReachabilityOverride() = answer; }

void Network::SetInterfacesForTests(std::optional<std::vector<NetworkInterface>> answer) {
  InterfacesOverride() = std::move(answer);
}

}  // namespace engine::platform
