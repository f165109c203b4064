// Environment variables through the platform's calls.
#include "win32/Environment.h"
#include "win32/Errors.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Environment, SetReadAndRemove)
{
  ASSERT_TRUE(SetEnvironmentVariableA("ORCHID_ENVIRONMENT_TEST", "skin.xml"));
  char buffer[16];
  // Success returns the length without the terminator.
  EXPECT_EQ(GetEnvironmentVariableA("ORCHID_ENVIRONMENT_TEST", buffer, sizeof buffer), 8u);
  EXPECT_STREQ(buffer, "skin.xml");
  // Four bytes cannot hold the text, so the result is 8 characters plus the terminator, 9, and the
  // buffer keeps its old content.
  char small[4] = "abc";
  EXPECT_EQ(GetEnvironmentVariableA("ORCHID_ENVIRONMENT_TEST", small, sizeof small), 9u) << "the capacity it needs";
  EXPECT_STREQ(small, "abc") << "nothing copied";
  // A null value removes the variable.
  ASSERT_TRUE(SetEnvironmentVariableA("ORCHID_ENVIRONMENT_TEST", nullptr));
  EXPECT_EQ(GetEnvironmentVariableA("ORCHID_ENVIRONMENT_TEST", buffer, sizeof buffer), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ENVVAR_NOT_FOUND));
  // A name with an equals sign or an empty name is refused.
  EXPECT_FALSE(SetEnvironmentVariableA("A=B", "x"));
  EXPECT_FALSE(SetEnvironmentVariableA("", "x"));
}

}  // namespace
