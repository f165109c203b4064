// Whether the display tests run on a server started for them: scripts/with-xvfb sets
// ORCHID_TEST_DISPLAY_REQUIRED=1, and then a display that cannot be opened fails the test
// instead of skipping it, so that a server that did not start is never taken for a machine
// without a display.
#pragma once

#include <cstdlib>
#include <cstring>

namespace x11test {

inline bool DisplayRequired()
{
  const char* value = std::getenv("ORCHID_TEST_DISPLAY_REQUIRED");
  return value != nullptr && std::strcmp(value, "1") == 0;
}

}  // namespace x11test

// Skips the test for the reason given, or fails it when the display is required.
#define ORCHID_SKIP_WITHOUT_DISPLAY(why)                                                                               \
  do {                                                                                                                 \
    if (x11test::DisplayRequired())                                                                                    \
      FAIL() << why << "; a display was required (ORCHID_TEST_DISPLAY_REQUIRED=1): did its server start?";             \
    else                                                                                                               \
      GTEST_SKIP() << why;                                                                                             \
  } while (false)
