/*
 * Feeds an in-memory message log through its IMessageLog interface and reads the stored entries
 * back through the concrete class. It covers counts by kind, arrival order, removal of one kind
 * and clearing.
 */
#include "Orchid/CoreUtilities/MemMessageLog.h"

#include <gtest/gtest.h>

#include <cstring>

using Orchid::Core::IMessageLog;
using Orchid::CoreUtilities::CMemMessageLog;

TEST(CMemMessageLog, CountsByKindAndKeepsArrivalOrder)
{
  CMemMessageLog log;
  IMessageLog& sink = log;
  EXPECT_EQ(sink.CountAllMessages(), 0);
  EXPECT_EQ(sink.CountMessages(IMessageLog::kError), 0);

  char text[] = "line 3: unknown element";
  sink.AddMessage(IMessageLog::kError, text, 0);
  std::strcpy(text, "changed");  // the log keeps its own copy
  sink.AddMessage(IMessageLog::kWarning, "line 5: unused", 5);
  sink.AddMessage(IMessageLog::kError, "line 9: bad formula", 0xFFFFFFFFu);  // every level is kept
  // A null text is kept as an entry with an empty string, which the last table row checks.
  sink.AddMessage(IMessageLog::kInformation, nullptr, 0);

  EXPECT_EQ(sink.CountMessages(IMessageLog::kError), 2);
  EXPECT_EQ(sink.CountMessages(IMessageLog::kWarning), 1);
  EXPECT_EQ(sink.CountAllMessages(), 4);

  // The kinds are plain numbers, so the table also pins errors to 0, warnings to 1 and information
  // to 2.
  struct Expected
  {
    int kind;
    char const* text;
  } const expected[] = {{0, "line 3: unknown element"}, {1, "line 5: unused"}, {0, "line 9: bad formula"}, {2, ""}};
  ASSERT_EQ(log.GetEntryCount(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(log.GetEntry(i).kind, expected[i].kind);
    EXPECT_STREQ(log.GetEntry(i).text.CStr(), expected[i].text);
  }

  // Removes the entries at 0 and 2; the other two move down and keep their order.
  sink.RemoveMessages(IMessageLog::kError);
  EXPECT_EQ(sink.CountMessages(IMessageLog::kError), 0);
  EXPECT_EQ(sink.CountAllMessages(), 2);
  ASSERT_EQ(log.GetEntryCount(), 2);
  EXPECT_STREQ(log.GetEntry(0).text.CStr(), "line 5: unused");
  EXPECT_EQ(log.GetEntry(1).kind, IMessageLog::kInformation);

  sink.Clear();
  EXPECT_EQ(sink.CountAllMessages(), 0);
  EXPECT_EQ(log.GetEntryCount(), 0);
}
