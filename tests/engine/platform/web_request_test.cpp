/*
 * Runs WebRequest against a small HTTP server on the local machine, and Network with both injected
 * and real answers. A request is started by Get, moves forward only when WebRequest::PumpAll or an
 * engine frame runs, and is then read through isDone, error, responseCode and text. The set of
 * running requests is shared by the whole process, so tests check that RunningCount falls back to
 * zero. The values injected into Network are shared in the same way and have to be reset with
 * nullopt.
 */
#include "engine/platform/web_request.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/network.h"
#include "tests/support/loopback_http_server.h"

namespace engine::platform {
namespace {

using namespace std::chrono_literals;

using LoopbackServer = test::LoopbackHttpServer;
// Ties the server's body size to the client's limit at compile time: if either changes alone, the
// oversized cases would no longer sit one byte over the limit.
static_assert(LoopbackServer::MAX_BODY == WebRequest::MAX_RESPONSE_BYTES, "the oversized paths send one byte more");

/// Pumps as the frame loop would until the request is done (or 10 s pass, which fails the test).
void PumpUntilDone(const WebRequest& request) {
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (!request.isDone() && std::chrono::steady_clock::now() < deadline) {
    WebRequest::PumpAll();
    std::this_thread::sleep_for(1ms);
  }
  // A fatal assertion in a helper returns from the helper only, so the calling test carries on and
  // its own checks run on the unfinished request.
  ASSERT_TRUE(request.isDone()) << request.url();
}

TEST(WebRequest, LoopbackAnswers) {
  LoopbackServer server;
  // An HTTP failure and a transport failure look different: a 404 keeps its code and body beside
  // the error, while a timeout has code 0 and no text. An oversized body keeps code 200, since the
  // headers had arrived, but its text is dropped. The slow case allows just 0.2 seconds, so it
  // ends long before the 10 second limit of the pump helper.
  struct Case { const char* name; std::string url; float timeout; const char* error; long code; const char* body; };
  const Case cases[] = {
      {"200 with a body", server.Url("/ok"), 5, "", 200, "hello, quib"},
      {"404 keeps the body", server.Url("/missing"), 5, "HTTP 404", 404, "no such page"},
      {"redirect followed", server.Url("/redirect"), 5, "", 200, "hello, quib"},
      {"slow answer times out", server.Url("/slow"), 0.2f, "timeout", 0, ""},
      {"declared oversized body", server.Url("/big-declared"), 5, "response too large", 200, ""},
      {"undeclared oversized body", server.Url("/big-undeclared"), 5, "response too large", 200, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<WebRequest> request = WebRequest::Get(c.url, c.timeout);
    EXPECT_FALSE(request->isDone());  // never answered inside the call
    PumpUntilDone(*request);
    EXPECT_EQ(request->error(), c.error);
    EXPECT_EQ(request->responseCode(), c.code);
    EXPECT_EQ(request->text(), c.body);
  }
  EXPECT_EQ(WebRequest::RunningCount(), 0u);
}

// The error wording is left open here because it depends on the kind of failure; the test asks
// only that there is one.
TEST(WebRequest, TransportFailuresAreErrors) {
  LoopbackServer server;
  struct Case { const char* name; std::string url; };
  const Case cases[] = {
      {"refused connection", LoopbackServer::RefusedUrl()},
      {"endless redirects stop at five", server.Url("/loop")},
      {"redirect to a local file is not followed", server.Url("/to-file")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<WebRequest> request = WebRequest::Get(c.url, 5);
    PumpUntilDone(*request);
    EXPECT_FALSE(request->error().empty());
    // A request given up in the middle of redirects may keep the body of the last redirect answer,
    // so text is accepted when the code is 300 or higher.
    EXPECT_TRUE(request->text().empty() || request->responseCode() >= 300);
  }
}

TEST(WebRequest, FileAddressesAndRefusedSchemes) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "quib-web-request-cache.bin";
  {
    std::ofstream out(file, std::ios::binary);
    out << "cached\x01\x02";
  }
  const std::unique_ptr<WebRequest> local = WebRequest::Get("file://" + file.string());
  PumpUntilDone(*local);
  EXPECT_EQ(local->error(), "");
  // The two control bytes show that the content arrives unchanged, without any text conversion.
  EXPECT_EQ(local->text(), "cached\x01\x02");
  std::filesystem::remove(file);

  // The same address is asked for again after the file is removed, so the missing file is the one
  // difference from the success above.
  const std::unique_ptr<WebRequest> missing = WebRequest::Get("file://" + file.string());
  PumpUntilDone(*missing);
  EXPECT_FALSE(missing->error().empty());

  for (const char* url : {"ftp://127.0.0.1/x", "gopher://127.0.0.1/", "file://relative/path", "no scheme"}) {
    SCOPED_TRACE(url);
    const std::unique_ptr<WebRequest> refused = WebRequest::Get(url);
    // An unsupported address is finished as soon as Get returns, with no pumping. A file address
    // with a relative path is refused in the same way as a foreign scheme.
    EXPECT_TRUE(refused->isDone());
    EXPECT_NE(refused->error().find("unsupported address"), std::string::npos);
  }
}

TEST(WebRequest, CancelStopsARunningRequest) {
  LoopbackServer server;
  std::unique_ptr<WebRequest> request = WebRequest::Get(server.Url("/slow"), 5);
  // One pump gets the transfer going, so Cancel has to stop a request that is under way and not
  // one that is merely queued.
  WebRequest::PumpAll();
  request->Cancel();
  EXPECT_TRUE(request->isDone());
  EXPECT_EQ(request->error(), "cancelled");
  EXPECT_EQ(WebRequest::RunningCount(), 0u);
  // Destroying a running handle cancels it too; the pump must not touch it afterwards.
  request = WebRequest::Get(server.Url("/slow"), 5);
  request.reset();
  EXPECT_EQ(WebRequest::RunningCount(), 0u);
  // Pumping once more after the handle is gone would reach freed memory if the request were still
  // listed as running.
  WebRequest::PumpAll();
}

TEST(WebRequest, TheFrameLoopAdvancesRequests) {
  LoopbackServer server;
  Engine engine;
  const std::unique_ptr<WebRequest> request = WebRequest::Get(server.Url("/ok"), 5);
  // Nothing but frames moves it on, as a routine waiting on isDone each frame would see.
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (!request->isDone() && std::chrono::steady_clock::now() < deadline) {
    engine.Frame();
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_TRUE(request->isDone());
  EXPECT_EQ(request->text(), "hello, quib");
}

// Passing nullopt takes the injected answer away and returns to the real system, which later tests
// in the same process depend on.
TEST(Network, InjectedAnswersReplaceTheSystem) {
  Network::SetReachabilityForTests(NetworkReachability::NotReachable);
  EXPECT_EQ(Network::Reachability(), NetworkReachability::NotReachable);
  Network::SetReachabilityForTests(NetworkReachability::ReachableViaLocalAreaNetwork);
  EXPECT_EQ(Network::Reachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
  Network::SetReachabilityForTests(std::nullopt);
  EXPECT_NE(Network::Reachability(), NetworkReachability::ReachableViaCarrierDataNetwork);  // never on a desktop

  const std::vector<NetworkInterface> fake = {{"lo", "000000000000"}, {"eth0", "0A1B2C3D4E5F"}};
  Network::SetInterfacesForTests(fake);
  const std::vector<NetworkInterface> listed = Network::Interfaces();
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[1].name, "eth0");
  EXPECT_EQ(listed[1].hardwareAddress, "0A1B2C3D4E5F");
  Network::SetInterfacesForTests(std::nullopt);
}

// The real machine decides what is listed, so the checks hold for an empty list and for an
// interface without an address too: a length of zero is even, and an empty string has no wrong
// character. Otherwise each byte takes two digits without separators.
TEST(Network, SystemInterfacesHaveUpperCaseHexAddresses) {
  for (const NetworkInterface& i : Network::Interfaces()) {
    SCOPED_TRACE(i.name);
    EXPECT_FALSE(i.name.empty());
    EXPECT_EQ(i.hardwareAddress.size() % 2, 0u);
    EXPECT_EQ(i.hardwareAddress.find_first_not_of("0123456789ABCDEF"), std::string::npos);
  }
}

}  // namespace
}  // namespace engine::platform
