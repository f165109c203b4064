/*
 * Runs the skin parse report over a table of logs and checks the message box it shows and the
 * entry it may add to the log. Each case fills a fresh log, takes the platform's record of the
 * last message box before and after the call, and compares the two counts to learn whether a box
 * appeared. Errors are shown whatever the two switches say, while warnings and information depend
 * on them.
 */
#include "Orchid/SkinEngine/Window/SkinParseReport.h"

#include "Orchid/CoreUtilities/MemMessageLog.h"
#include "win32/Windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Orchid;
using Orchid::CoreUtilities::CMemMessageLog;

namespace {

struct LogLine
{
  int kind;
  char const* text;
};

// One log with its switches and the expected outcome. The text lists errors first, then warnings,
// then information, whatever the log order: WarningBox logs i1 first and still shows it after w1
// and w2. The "info:" prefix is used only below errors or warnings.
struct ReportCase
{
  char const* name;
  std::vector<LogLine> log;
  bool showWarnings;
  bool showInfo;
  bool shown;
  char const* caption;
  // Goes with the caption: 16 for errors, 48 for warnings and 64 for information.
  UINT style;
  char const* text;
  // A log without errors gains one success entry even when no box is shown, so EmptySilent goes
  // from 0 to 1. With errors nothing is added, and four entries stay four.
  int entriesAfter;
};

// Kinds: 0 error, 1 warning, 2 information.
std::vector<ReportCase> const kCases = {
    {"EmptySilent", {}, true, false, false, "", 0, "", 1},
    {"EmptyInfo",
     {},
     false,
     true,
     true,
     "Skin Parsing Info",
     64,
     "Information logged during skin parsing:\n- Skin parsing successful",
     1},
    {"HiddenWarningIsSuccess",
     {{1, "w1"}},
     false,
     true,
     true,
     "Skin Parsing Info",
     64,
     "Information logged during skin parsing:\n- Skin parsing successful",
     2},
    {"WarningBox",
     {{2, "i1"}, {1, "w1"}, {1, "w2"}},
     true,
     true,
     true,
     "Skin Parsing Warning",
     48,
     "There were warnings while parsing the skin:\n- warning: w1\n- warning: w2\n- info: i1\n- Skin parsing successful",
     4},
    {"WarningBoxWithoutInfo",
     {{2, "i1"}, {1, "w1"}},
     true,
     false,
     true,
     "Skin Parsing Warning",
     48,
     "There were warnings while parsing the skin:\n- warning: w1\n- Skin parsing successful",
     2 + 1},
    {"ErrorsOnlyWhenSwitchesOff",
     {{1, "w1"}, {0, "e1"}, {2, "i1"}, {0, "e2"}},
     false,
     false,
     true,
     "Skin Parsing Error",
     16,
     "There were errors while parsing the skin:\n- error: e1\n- error: e2",
     4},
    {"ErrorsWithEverything",
     {{1, "w1"}, {0, "e1"}, {2, "i1"}},
     true,
     true,
     true,
     "Skin Parsing Error",
     16,
     "There were errors while parsing the skin:\n- error: e1\n- warning: w1\n- info: i1",
     3},
    {"InfoListedWithoutPrefix",
     {{2, "Parsing the skin..."}, {2, "Linking objects..."}},
     true,
     true,
     true,
     "Skin Parsing Info",
     64,
     "Information logged during skin parsing:\n- Parsing the skin...\n- Linking objects...\n- Skin parsing "
     "successful",
     3},
};

class SkinParseReportTest : public ::testing::TestWithParam<ReportCase>
{};

TEST_P(SkinParseReportTest, ShowsTheExpectedBox)
{
  ReportCase const& c = GetParam();
  CMemMessageLog log;
  for (LogLine const& line : c.log)
    log.AddMessage(line.kind, line.text, 0);
  PlatformMessageBoxRecord before{};
  PlatformGetLastMessageBox(&before);

  SkinEngine::ReportSkinParseErrors(nullptr, log, c.showWarnings, c.showInfo);

  PlatformMessageBoxRecord after{};
  PlatformGetLastMessageBox(&after);
  // The record keeps the last box, so without this check the fields compared below could come from
  // an earlier case.
  ASSERT_EQ(c.shown ? before.count + 1 : before.count, after.count);
  if (c.shown) {
    EXPECT_EQ(nullptr, after.owner);
    EXPECT_STREQ(c.caption, after.caption);
    EXPECT_EQ(c.style, after.type);
    EXPECT_STREQ(c.text, after.text);
  }
  ASSERT_EQ(c.entriesAfter, log.GetEntryCount());
  // More entries than were logged means that the success entry was added, and it has to be the
  // last one.
  if (c.entriesAfter > static_cast<int>(c.log.size())) {
    CMemMessageLog::Entry const& added = log.GetEntry(log.GetEntryCount() - 1);
    EXPECT_EQ(2, added.kind);
    EXPECT_STREQ("Skin parsing successful", added.text.CStr());
  }
}

// The case name becomes part of the test name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Logs, SkinParseReportTest, ::testing::ValuesIn(kCases),
                         [](::testing::TestParamInfo<ReportCase> const& info) { return std::string(info.param.name); });

}  // namespace
