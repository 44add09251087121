#pragma once
// The end-to-end tests play the whole game through the driver that tools/snapshot shares.
#include <chrono>
#include <functional>
#include <thread>

#include "app/Driver.h"
#include "tests/support/ServerProcess.h"

namespace e2e {
using Harness = app::Driver;
using HarnessOptions = app::DriverOptions;

// Points the game at a local server: its address on this machine, and its own CA to trust.
inline void UseServer(HarnessOptions& o, const testsupport::ServerProcess& server) {
  o.webHost = "127.0.0.1:" + std::to_string(server.port());
  o.caBundle = server.caFile();
}

// Steps the game until `done`, for at most `seconds` of real time: what a play over the
// local server waits with, its replies arriving on the server's clock, not the game's.
inline bool Await(app::Driver& h, const std::function<bool()>& done, int seconds = 10) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!done() && std::chrono::steady_clock::now() < end) {
    h.step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return done();
}
}  // namespace e2e
