#include "Orchid/CoreUtilities/MemMessageLog.h"
#include "Orchid/SkinEngine/Parser/SkinParser.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using Orchid::SkinEngine::CSkinParser;

// Counts the KNOB openings it is handed.
class CKnobCounter
{
public:
  bool Open(Orchid::Containers::IConstNamedAttributes const&)
  {
    ++knobs;
    return true;
  }
  int knobs = 0;
};

// Two editors may read their skins on two threads at once: each reader initialises and
// terminates the XML library around its own runs.
TEST(SkinParserConcurrencyTest, ParsersOnTwoThreadsReadTheirSkinsIndependently)
{
  testing_support::TempFolder folder;
  folder.MakeFile("a.xml", "<SKIN><REPEAT count='30'><KNOB/></REPEAT></SKIN>");
  folder.MakeFile("b.xml", "<SKIN><VARIABLE id='n' value='7'/><REPEAT count='$n$'><KNOB/></REPEAT></SKIN>");
  int const runs = 20;
  std::atomic<int> failures{0};
  auto const read = [&](std::string const& path, int expectedKnobs) {
    Orchid::CoreUtilities::CMemMessageLog log;
    CSkinParser parser(log);
    CKnobCounter counter;
    parser.SetRootElementName("SKIN");
    parser.RegisterElementHandler("KNOB", &counter, &CKnobCounter::Open);
    for (int run = 0; run < runs; ++run) {
      counter.knobs = 0;
      if (!parser.ParseFile(path.c_str()) || counter.knobs != expectedKnobs) {
        ++failures;
      }
    }
  };
  std::thread first(read, folder.Path() + "/a.xml", 30);
  std::thread second(read, folder.Path() + "/b.xml", 7);
  first.join();
  second.join();
  EXPECT_EQ(failures.load(), 0);
}

}  // namespace
