// Addresses leave the game only as http or https, and only through the one opener.
#include <gtest/gtest.h>

#include "engine/app/AddressOpener.h"
#include "engine/core/Log.h"

namespace {

using engine::AddressOpener;

TEST(AddressOpener, OpensWebAddressesAndRefusesEverythingElseWithOneLine) {
  std::vector<std::string> opened;
  // Takes the place of the real opener and reports success. It holds a reference to a local
  // vector, so it must be removed before the test returns.
  AddressOpener::SetHandler([&](const std::string& a) {
    opened.push_back(a);
    return true;
  });
  struct Case {
    const char* address;
    bool opens;
  } cases[] = {
      {"https://scrollbound.example/terms", true},
      {"http://scrollbound.example/", true},
      {"HTTPS://Scrollbound.Example", true},
      {"", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://scrollbound.example/", false},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"https://scrollbound.example/a b", false},
      {"https://scrollbound.example/\n--flag", false},
      {"  https://scrollbound.example/", false},
      {"xdg-open https://scrollbound.example/", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    // A new capture for each case, so the count starts at zero.
    engine::log::Capture logs;
    opened.clear();
    EXPECT_EQ(AddressOpener::Open(c.address), c.opens);
    // A refused address must not reach the handler at all; returning false alone would not be
    // enough.
    EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
    EXPECT_EQ(logs.Count("Address not opened"), c.opens ? 0 : 1);
  }
  // The handler is static and would otherwise outlive the vector it writes to.
  AddressOpener::SetHandler(nullptr);
}

}  // namespace
