// FreeType and fontconfig are loaded when text first needs a face. The case runs in a process
// of its own (gtest re-executes this program for it), so that no other test has drawn text.
#include "../MappedFiles.h"
#include "GdiTestSupport.h"
#include "win32/GdiText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

using PlatformTest::MappedFiles;

char const* const kFontFiles[] = {"libfreetype.so", "libfontconfig.so"};

void ExpectMapped(std::string& failures, bool expected, char const* when)
{
  std::string const files = MappedFiles();
  for (char const* file : kFontFiles)
    if ((files.find(file) != std::string::npos) != expected)
      failures += std::string(file) + (expected ? " is not mapped " : " is mapped ") + when + "\n";
}

[[noreturn]] void DrawSomeText()
{
  std::string failures;
  GdiTest::Dib dib(80, 40, 32);
  dib.Fill(0x00FFFFFF);
  ExpectMapped(failures, false, "before any text");
  // Shapes need no font.
  RECT box{2, 2, 10, 10};
  FillRect(dib.dc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ExpectMapped(failures, false, "after drawing shapes");
  SetBkMode(dib.dc, TRANSPARENT);
  SelectObject(dib.dc, GetStockObject(DEFAULT_GUI_FONT));
  if (!TextOutA(dib.dc, 20, 10, "Halyard", 7))
    failures += "TextOutA fails\n";
  ExpectMapped(failures, true, "after drawing text");
  int inked = 0;
  for (int y = 0; y < dib.height; ++y)
    for (int x = 20; x < dib.width; ++x)
      inked += (dib.At(x, y) & 0xFFFFFF) != 0x00FFFFFF ? 1 : 0;
  if (inked < 20)
    failures += "the text left " + std::to_string(inked) + " pixels\n";
  std::fputs(failures.c_str(), stderr);
  std::fflush(stderr);
  std::_Exit(failures.empty() ? 0 : 1);
}

TEST(GdiFontLibrariesTest, AreLoadedWithTheFirstTextAndDrawIt)
{
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(DrawSomeText(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
