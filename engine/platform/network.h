#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine::platform {

/// How the device reaches the internet. A desktop never reports carrier data.
enum class NetworkReachability {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2,
};

/// One network interface as the system lists it.
struct NetworkInterface {
  std::string name;             // "eth0", "wlan0", "lo"
  std::string hardwareAddress;  // upper-case hexadecimal bytes without separators, "" when the system has none
};

/// Facts about the device's network, read from getifaddrs. Tests replace the answers with fakes.
/// Nothing here logs or sends the interface list anywhere.
class Network {
public:
  /// Reachable through the local network when an interface other than loopback is up, running and
  /// has an address; otherwise not reachable.
  static NetworkReachability Reachability();
  /// The interfaces in the system's order, each once, with its hardware address when it has one.
  static std::vector<NetworkInterface> Interfaces();

  /// Test seams: a set answer replaces the system's until cleared with nullopt.
  static void SetReachabilityForTests(std::optional<NetworkReachability> answer);
  static void SetInterfacesForTests(std::optional<std::vector<NetworkInterface>> answer);
};

}  // namespace engine::platform
