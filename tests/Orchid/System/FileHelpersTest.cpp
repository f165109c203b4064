// Folder walking on a temporary tree with a link loop, folder creation, known folders and
// shell opening.
#include "Orchid/System/DirectoryWalker.h"
#include "Orchid/System/FileHelpers.h"

#include "platform/TempFolder.h"

#include "win32/Shell.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Orchid::System;
using testing_support::ScopedEnvironment;
using testing_support::TempFolder;

TEST(DirectoryWalkerTest, PatternAddsOneSeparatorAndTheWildcard)
{
  struct Case
  {
    const char* folder;
    const char* pattern;
  } cases[] = {{"presets", "presets/*"}, {"presets/", "presets/*"}, {"", "*"}, {"/", "/*"}};
  for (const Case& c : cases)
    EXPECT_STREQ(CDirectoryWalker(c.folder).GetPattern(), c.pattern) << c.folder;
}

// Every path below the folder, depth first, descending only into folders.
void Walk(const std::string& folder, const std::string& relative, std::vector<std::string>& found)
{
  CDirectoryWalker walker(folder.c_str());
  // A new walker is already done until First is called, so the loop must not start without it.
  for (walker.First(); !walker.IsDone(); walker.Next()) {
    const std::string name = walker.GetValue();
    // The walker reports these two entries like others. Following them would walk the same folder
    // or its parent again without end.
    if (name == "." || name == "..")
      continue;
    found.push_back(relative + name);
    if (IsFolder((folder + "/" + name).c_str()))
      Walk(folder + "/" + name, relative + name + "/", found);
  }
}

TEST(DirectoryWalkerTest, WalksATreeWithALinkLoopInSortedOrder)
{
  TempFolder root;
  root.MakeFolder("skins");
  root.MakeFolder("skins/Dark");
  root.MakeFile("skins/Dark/skin.xml", "<SKIN />");
  root.MakeFile("skins/b.preset", "");
  root.MakeFile("skins/A.preset", "");
  root.MakeLink("..", "skins/Dark/up");  // a loop back to skins
  std::vector<std::string> found;
  Walk(root.Path() + "/skins", "", found);
  // Capitals sort before small letters, so "Dark" comes before "b.preset". The link is listed as
  // "Dark/up" but nothing below it is, which is what keeps the recursion finite.
  EXPECT_EQ(found, (std::vector<std::string>{"A.preset", "Dark", "Dark/skin.xml", "Dark/up", "b.preset"}));

  CDirectoryWalker walker((root.Path() + "/skins/").c_str());
  EXPECT_TRUE(walker.IsDone());
  walker.First();
  ASSERT_FALSE(walker.IsDone());
  EXPECT_STREQ(walker.GetValue(), ".");
  walker.Next();
  EXPECT_STREQ(walker.GetValue(), "..");
  walker.Invalidate();
  EXPECT_TRUE(walker.IsDone());
  walker.Next();  // nothing once done
  EXPECT_TRUE(walker.IsDone());

  // A missing folder raises no error. The walk is simply over after First.
  CDirectoryWalker missing((root.Path() + "/none").c_str());
  missing.First();
  EXPECT_TRUE(missing.IsDone());
}

TEST(FileHelpersTest, FoldersFilesAndStatus)
{
  TempFolder root;
  root.MakeFile("file", "12345");
  const std::string file = root.Path() + "/file";
  // Makes the whole chain, since neither a nor b exists yet.
  EXPECT_TRUE(CreateFolder((root.Path() + "/a/b/c").c_str()));
  EXPECT_TRUE(IsFolder((root.Path() + "/a/b/c").c_str()));
  EXPECT_TRUE(CreateFolder((root.Path() + "/a/b").c_str()));  // exists already
  EXPECT_FALSE(CreateFolder(file.c_str()));                   // a file is in the way
  EXPECT_FALSE(CreateFolder((file + "/sub").c_str()));        // the parent cannot be made
  EXPECT_FALSE(CreateFolder(""));

  EXPECT_TRUE(FileExists(file.c_str()));
  // A folder counts as an existing file here, so IsFolder is needed to tell the two apart.
  EXPECT_TRUE(FileExists(root.Path().c_str()));
  EXPECT_FALSE(FileExists((root.Path() + "/none").c_str()));
  EXPECT_FALSE(IsFolder(file.c_str()));
  EXPECT_FALSE(IsFolder((root.Path() + "/none").c_str()));
  struct _stat64 status;
  // Zero means success, and the size of 5 matches the text "12345" written above.
  ASSERT_EQ(GetFileStat(status, file.c_str()), 0);
  EXPECT_EQ(status.st_size, 5);
  EXPECT_NE(GetFileStat(status, (root.Path() + "/none").c_str()), 0);
}

TEST(FileHelpersTest, KnownFoldersAreMadeWhereTheEnvironmentPoints)
{
  TempFolder root;
  ScopedEnvironment config("XDG_CONFIG_HOME", root.Path() + "/config");
  ScopedEnvironment documents("XDG_DOCUMENTS_DIR", root.Path() + "/documents");
  // Each call below stores a newly allocated string here. The caller releases it with delete[]
  // before the pointer is used again, or the earlier string would leak.
  char* path = nullptr;
  EXPECT_EQ(GetAppDataFolder(path), 0);
  EXPECT_EQ(std::string(path), root.Path() + "/config");
  EXPECT_TRUE(IsFolder(path));
  delete[] path;
  EXPECT_EQ(GetDocumentsFolder(path), 0);
  EXPECT_EQ(std::string(path), root.Path() + "/documents");
  delete[] path;

  root.MakeFile("blocked", "");
  // A plain file now stands where the folder should be, so the folder cannot be made.
  ScopedEnvironment blocked("XDG_CONFIG_HOME", root.Path() + "/blocked");
  EXPECT_NE(GetAppDataFolder(path), 0);
  // Even a failed call leaves an allocated empty string and not null, so it still has to be
  // released.
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path[0], '\0');
  delete[] path;
}

// Kept outside the function because a plain function has no object to count in.
int launches = 0;
BOOL CountLaunch(const char* const*)
{
  ++launches;
  return TRUE;
}

TEST(FileHelpersTest, ShellOpenPassesOnlyAddressesAndExistingFiles)
{
  TempFolder root;
  root.MakeFile("manual.pdf", "");
  PlatformSetLaunchHook(&CountLaunch);
  EXPECT_TRUE(ShellOpen("https://example.org/manual"));
  EXPECT_TRUE(ShellOpen((root.Path() + "/manual.pdf").c_str()));
  EXPECT_FALSE(ShellOpen("ftp://example.org"));
  EXPECT_FALSE(ShellOpen((root.Path() + "/missing.pdf").c_str()));
  EXPECT_FALSE(ShellOpen(nullptr));
  // The web address and the existing file reach the hook. The other scheme, the missing file and
  // the null pointer are turned down before it, which leaves the count at 2.
  EXPECT_EQ(launches, 2);
  // The hook is global to the process, so it is taken out before other tests run.
  PlatformSetLaunchHook(nullptr);
}

}  // namespace
