#pragma once
// The end-to-end tests play the whole game through the driver that tools/snapshot shares.
#include "app/Driver.h"

namespace e2e {
using Harness = app::Driver;
using HarnessOptions = app::DriverOptions;
}  // namespace e2e
