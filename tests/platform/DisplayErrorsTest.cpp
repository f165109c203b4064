// Which of the display server's errors the presenter shows: each unexpected kind once, the ones
// it provokes knowingly never.
#include "platform/src/present/DisplayErrors.h"

#include <gtest/gtest.h>

#include <string>

using platform::present::DisplayError;
using platform::present::NoteDisplayError;

namespace {

// Builds an error as the display server would report it; resource stays 0 where the row is not
// about a window.
DisplayError Error(int code, const char* codeName, int request, const char* requestName, unsigned long resource = 0)
{
  DisplayError error;
  error.code = code;
  error.codeName = codeName;
  error.request = request;
  error.requestName = requestName;
  error.resource = resource;
  return error;
}

}  // namespace

// The rows share the memory of what was shown, so their order matters: the second is silent
// because of the first. A kind is the error together with its request, which is why BadValue
// appears again for X_MapWindow.
TEST(DisplayErrors, EachUnexpectedKindIsShownOnceAndTheProvokedOnesNever)
{
  // Makes 0x400001 one of our windows. The last two rows differ in the window alone, and the
  // silenced one comes first, so it must not use up the showing of its kind.
  platform::present::AddOwnWindow(0x400001);
  const struct
  {
    const char* what;
    DisplayError error;
    const char* shown;  // a part of the line; null: nothing is shown
  } rows[] = {
      {"a first BadValue in ConfigureWindow", Error(2, "BadValue", 12, "X_ConfigureWindow"),
       "display error BadValue (2) in request X_ConfigureWindow (12).0"},
      {"the same kind again", Error(2, "BadValue", 12, "X_ConfigureWindow"), nullptr},
      {"the same error in another request", Error(2, "BadValue", 8, "X_MapWindow"), "X_MapWindow (8)"},
      {"names the server does not know", Error(200, "", 140, "140"), "error 200 in request 140.0"},
      {"focus on a window not viewable yet", Error(8, "BadMatch", 42, "X_SetInputFocus"), nullptr},
      {"a window of ours another client destroyed", Error(3, "BadWindow", 18, "X_ChangeProperty", 0x400001), nullptr},
      {"a window that was never ours", Error(3, "BadWindow", 18, "X_ChangeProperty", 0x500001), "on 0x500001"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string line = NoteDisplayError(row.error);
    // Silence is an exactly empty line, while a shown line needs to contain the given part.
    if (row.shown == nullptr)
      EXPECT_EQ(line, "");
    else
      EXPECT_NE(line.find(row.shown), std::string::npos) << line;
  }
}

TEST(DisplayErrors, AProbeReadsItsErrorsItselfAndShowsNone)
{
  platform::present::BeginErrorProbe();
  EXPECT_FALSE(platform::present::EndErrorProbe()) << "no error came";

  // This kind does not occur in the other test, so the last check can expect it to be shown.
  const DisplayError refused = Error(10, "BadAccess", 130, "MIT-SHM");
  // Probes nest, and two beginnings need two ends before errors are shown again.
  platform::present::BeginErrorProbe();
  platform::present::BeginErrorProbe();
  EXPECT_EQ(NoteDisplayError(refused), "");
  EXPECT_TRUE(platform::present::EndErrorProbe()) << "the inner probe saw it";
  EXPECT_EQ(NoteDisplayError(refused), "") << "still inside the outer probe";
  EXPECT_TRUE(platform::present::EndErrorProbe());
  // Outside a probe the same kind is a fault, not yet shown.
  EXPECT_NE(NoteDisplayError(refused).find("BadAccess (10)"), std::string::npos);
}
