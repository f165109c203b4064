/*
 * Checks that the word and byte macros keep high and low halves apart.
 */
#include "win32/Types.h"

#include <gtest/gtest.h>

TEST(PlatformTypes, WordMacrosSplitAndJoin)
{
  const LPARAM packed = MAKELONG(0x1234, 0xABCD);
  EXPECT_EQ(LOWORD(packed), 0x1234);
  EXPECT_EQ(HIWORD(packed), 0xABCD);
  EXPECT_EQ(LOBYTE(0x1234), 0x34);
  EXPECT_EQ(HIBYTE(0x1234), 0x12);
}
