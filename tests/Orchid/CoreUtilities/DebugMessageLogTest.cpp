/*
 * Runs a message log while the process's standard error goes to a temporary file, then compares
 * that file with the expected lines. The same log is then asked for its counts, which shows that
 * messages are stored as well as printed.
 */
#include "Orchid/CoreUtilities/DebugMessageLog.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace Orchid {
namespace CoreUtilities {
namespace {

// What the calls in `body` wrote to the standard error.
template <class F>
std::string StandardErrorOf(F body)
{
  testing_support::TempFolder folder;
  const std::string path = folder.Path() + "/stderr";
  std::fflush(stderr);
  // The duplicate keeps the real standard error reachable, because dup2 below replaces descriptor
  // 2.
  const int saved = dup(2);
  FILE* file = std::fopen(path.c_str(), "w");
  dup2(fileno(file), 2);
  body();
  // Flushes while descriptor 2 still means the file; text left in the buffer would go to the real
  // standard error.
  std::fflush(stderr);
  dup2(saved, 2);
  close(saved);
  std::fclose(file);
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(DebugMessageLogTest, EachMessageIsOneLineNamedAfterItsSourceAndKind)
{
  CDebugMessageLog log("Halyard");
  const std::string written = StandardErrorOf([&] {
    log.AddMessage(Core::IMessageLog::kWarning, "value out of range", 0);
    log.AddMessage(Core::IMessageLog::kError, "refused", 3);
    // This text brings its own newline, and the expected output still has a single line end.
    log.AddMessage(Core::IMessageLog::kInformation, "line\n", 0);
  });
  EXPECT_EQ("Halyard: warning: value out of range\nHalyard: error: refused\nHalyard: note: line\n", written);
  EXPECT_EQ(1, log.CountMessages(Core::IMessageLog::kWarning));
  EXPECT_EQ(1, log.CountMessages(Core::IMessageLog::kError));
  EXPECT_EQ(3, log.CountAllMessages());
  EXPECT_EQ(0, log.CountMessages(7));
  log.RemoveMessages(Core::IMessageLog::kWarning);
  EXPECT_EQ(2, log.CountAllMessages());
  log.Clear();
  EXPECT_EQ(0, log.CountAllMessages());

  CDebugMessageLog anonymous(nullptr);
  EXPECT_EQ("warning: x\n", StandardErrorOf([&] { anonymous.AddMessage(Core::IMessageLog::kWarning, "x", 0); }));
}

}  // namespace
}  // namespace CoreUtilities
}  // namespace Orchid
