// The process-wide registry of private font files: counted adds and removes, faces chosen by
// their family names while registered, paths compared once resolved.
#include "../../../platform/src/gdi/FontFace.h"
#include "platform/TempFolder.h"
#include "win32/Files.h"
#include "win32/GdiText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <string>

namespace {

// The private file is a copy of this one, so both carry the same family name and only the path of
// the chosen file tells them apart.
const char kSystemFont[] = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";

// Returns the path of the file picked for a family at normal weight, not italic. The lock is held
// until the path has been copied into the result.
std::string Chosen(const char* face)
{
  std::lock_guard<std::mutex> guard(platform::gdi::TextLock());
  return platform::gdi::ChooseFace(face, FW_NORMAL, false).file;
}

// Gives each test a temporary folder with a private copy of the font and a link to it.
class GdiPrivateFonts : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // Skipping here also skips the test's body, so the tests below can rely on the copy and the
    // link.
    if (!std::filesystem::exists(kSystemFont))
      GTEST_SKIP() << "no DejaVu Serif on this machine";
    folder.MakeFolder("fonts");
    std::filesystem::copy_file(kSystemFont, folder.Path() + "/fonts/Private.ttf");
    folder.MakeLink("fonts/Private.ttf", "Link.ttf");
    file = folder.Path() + "/fonts/Private.ttf";
  }
  void TearDown() override
  {
    // The registry outlives a test, so adds left over after a failed check would change the faces
    // that later tests see. Each removal lowers the count by one, hence the loop.
    while (PlatformGetPrivateFontCount(file.c_str()) > 0)
      RemoveFontResourceExA(file.c_str(), FR_PRIVATE, nullptr);
  }

  testing_support::TempFolder folder;
  std::string file;
};

TEST_F(GdiPrivateFonts, EachAddCountsAndTheFaceLeavesOnlyAtZero)
{
  // A path outside the temporary folder means that the system's file was chosen.
  EXPECT_EQ(Chosen("DejaVu Serif").find(folder.Path()), std::string::npos) << "the system's face to begin with";
  EXPECT_EQ(AddFontResourceExA(file.c_str(), FR_PRIVATE, nullptr), 1);
  EXPECT_EQ(AddFontResourceExA(file.c_str(), FR_PRIVATE, nullptr), 1);
  EXPECT_EQ(PlatformGetPrivateFontCount(file.c_str()), 2);
  EXPECT_NE(Chosen("DejaVu Serif").find(folder.Path()), std::string::npos) << "a private face comes first";

  EXPECT_TRUE(RemoveFontResourceExA(file.c_str(), FR_PRIVATE, nullptr));
  EXPECT_EQ(PlatformGetPrivateFontCount(file.c_str()), 1);
  EXPECT_NE(Chosen("DejaVu Serif").find(folder.Path()), std::string::npos) << "another user still holds it";

  // The second removal matches the second add: the count goes from 1 to 0 and the name leads back
  // to the system's file.
  EXPECT_TRUE(RemoveFontResourceExA(file.c_str(), FR_PRIVATE, nullptr));
  EXPECT_EQ(PlatformGetPrivateFontCount(file.c_str()), 0);
  EXPECT_EQ(Chosen("DejaVu Serif").find(folder.Path()), std::string::npos);
  EXPECT_FALSE(RemoveFontResourceExA(file.c_str(), FR_PRIVATE, nullptr)) << "nothing is counted below zero";
}

TEST_F(GdiPrivateFonts, ALinkAndTheFileItLeadsToAreOneEntry)
{
  const std::string link = folder.Path() + "/Link.ttf";
  const std::string dotted = folder.Path() + "/fonts/../fonts/Private.ttf";
  EXPECT_EQ(AddFontResourceExA(link.c_str(), FR_PRIVATE, nullptr), 1);
  EXPECT_EQ(AddFontResourceExA(dotted.c_str(), FR_PRIVATE, nullptr), 1);
  // The link and the dotted path each added one to the same entry, so the plain path reads 2.
  // Removing by that path leaves 1, which the link then reports.
  EXPECT_EQ(PlatformGetPrivateFontCount(file.c_str()), 2);
  EXPECT_TRUE(RemoveFontResourceExA(file.c_str(), FR_PRIVATE, nullptr));
  EXPECT_EQ(PlatformGetPrivateFontCount(link.c_str()), 1);
}

TEST_F(GdiPrivateFonts, MissingAndUnreadableFilesAreNotCounted)
{
  // This file exists but holds no font, so it gets past a check for existence and must fail when
  // it is read as a font.
  folder.MakeFile("fonts/Broken.ttf", "not a font");
  const std::string broken = folder.Path() + "/fonts/Broken.ttf";
  const std::string missing = folder.Path() + "/fonts/Missing.ttf";
  EXPECT_EQ(AddFontResourceExA(broken.c_str(), FR_PRIVATE, nullptr), 0);
  EXPECT_EQ(AddFontResourceExA(missing.c_str(), FR_PRIVATE, nullptr), 0);
  EXPECT_EQ(AddFontResourceExA(nullptr, FR_PRIVATE, nullptr), 0);
  EXPECT_EQ(PlatformGetPrivateFontCount(broken.c_str()), 0);
  EXPECT_EQ(PlatformGetPrivateFontCount(missing.c_str()), 0);
  // A refused add leaves nothing behind, so there is nothing to remove.
  EXPECT_FALSE(RemoveFontResourceExA(missing.c_str(), FR_PRIVATE, nullptr));
}

}  // namespace
