/*
 * Runs the path helpers over tables of text and compares the results. Helpers that edit take a
 * CCharString and change it in place, while those that extract a part return a new array that the
 * caller has to free. Normalize and MakeAbsolute turn backslashes into forward slashes and merge
 * repeated separators.
 */
#include "Orchid/CoreUtilities/Path.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using Orchid::Core::CCharString;
namespace Path = Orchid::Core::Path;

namespace {

// Takes a text returned by a path helper and frees it.
std::string Take(char* text)
{
  // The array form of unique_ptr frees with delete[], so the helpers have to allocate with new[].
  // The returned string is a copy made before that happens.
  std::unique_ptr<char[]> owned(text);
  return owned.get();
}

// Null gets its own text because a std::string can't be built from a null pointer. The quotes keep
// an empty string visible in a trace.
std::string Show(char const* text) { return text == nullptr ? std::string("(null)") : "\"" + std::string(text) + "\""; }

}  // namespace

TEST(Path, IsAbsolute)
{
  EXPECT_TRUE(Path::IsAbsolute("/x"));
  EXPECT_TRUE(Path::IsAbsolute("/"));
  EXPECT_TRUE(Path::IsAbsolute(CCharString("/home/u")));
  EXPECT_FALSE(Path::IsAbsolute("x/y"));
  EXPECT_FALSE(Path::IsAbsolute(""));
  EXPECT_FALSE(Path::IsAbsolute(static_cast<char const*>(nullptr)));
  // A drive letter is no root here; the paths that pass begin with a slash.
  EXPECT_FALSE(Path::IsAbsolute("C:\\x"));
}

TEST(Path, Normalize)
{
  struct Case
  {
    char const* path;
    char const* normalised;
  } const cases[] = {
      {"/a//b.txt", "/a/b.txt"},
      {"a\\b\\\\c", "a/b/c"},  // stored on another system
      {"abc", "abc"},
      {"/a//b/", "/a/b/"},  // a trailing separator is kept, as one
      {"//srv///share", "/srv/share"},
      {"", ""},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.path);
    CCharString path(c.path);
    Path::Normalize(path);
    EXPECT_STREQ(path.CStr(), c.normalised);
  }
}

TEST(Path, AppendAndTrailingSeparator)
{
  // An empty path gets no separator, as that would turn the relative b into the absolute /b. A
  // null name acts like an empty one, so /a becomes /a/ in both cases.
  struct Case
  {
    char const* path;
    char const* name;
    char const* joined;
  } const cases[] = {
      {"/a", "b", "/a/b"}, {"/a/", "b", "/a/b"},   {"", "b", "b"},
      {"/a", "", "/a/"},   {"/a", nullptr, "/a/"}, {"", nullptr, ""},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(Show(c.path) + " + " + Show(c.name));
    CCharString path(c.path);
    Path::Append(path, c.name);
    EXPECT_STREQ(path.CStr(), c.joined);
  }

  CCharString empty;
  Path::EnsureTrailingSeparator(empty);
  EXPECT_STREQ(empty.CStr(), "");
  CCharString folder("a");
  Path::EnsureTrailingSeparator(folder);
  // The second call must change nothing, or the result would be a//.
  Path::EnsureTrailingSeparator(folder);
  EXPECT_STREQ(folder.CStr(), "a/");
}

TEST(Path, MakeAbsoluteAndRelative)
{
  // The changed flag tells whether the path was rebased, not whether its text differs: /a//b
  // against an empty folder becomes /a/b and returns false, while x.xml made absolute against an
  // empty folder keeps its text and returns true. A folder matches whole components only, so
  // /skinsx is not inside /skins, and a path equal to the folder stays as it is.
  struct Case
  {
    char const* path;
    char const* folder;
    bool absolute;  // true: MakeAbsolute, false: MakeRelative
    bool changed;
    char const* result;
  } const cases[] = {
      {"data/x.xml", "/base//", true, true, "/base/data/x.xml"},
      {"data\\x.xml", "/base", true, true, "/base/data/x.xml"},
      {"/abs/x.xml", "/base", true, false, "/abs/x.xml"},
      {"x.xml", "", true, true, "x.xml"},
      {"/skins/x.xml", "/skins", false, true, "x.xml"},
      {"/skins//sub/x.xml", "/skins/", false, true, "sub/x.xml"},
      {"/Skins/x.xml", "/skins", false, false, "/Skins/x.xml"},  // case-sensitive
      {"/skinsx/a.xml", "/skins", false, false, "/skinsx/a.xml"},
      {"/skins", "/skins", false, false, "/skins"},
      {"/a//b", "", false, false, "/a/b"},  // normalised even when not inside
      {"/a//b", nullptr, false, false, "/a/b"},
      {"/a/b", "/", false, true, "a/b"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(Show(c.path) + (c.absolute ? " absolute to " : " relative to ") + Show(c.folder));
    CCharString path(c.path);
    bool const changed = c.absolute ? Path::MakeAbsolute(path, c.folder) : Path::MakeRelative(path, c.folder);
    EXPECT_EQ(changed, c.changed);
    EXPECT_STREQ(path.CStr(), c.result);
  }
}

TEST(Path, RelativePathMadeAbsoluteAgainGivesTheOriginal)
{
  // MakeRelative has to drop the separator after the folder and MakeAbsolute has to put it back; a
  // slash left in the middle result would make it absolute.
  CCharString path("/home/u/Documents/Maker/Skins/blue/skin.xml");
  ASSERT_TRUE(Path::MakeRelative(path, "/home/u/Documents/Maker/Skins"));
  EXPECT_STREQ(path.CStr(), "blue/skin.xml");
  ASSERT_TRUE(Path::MakeAbsolute(path, "/home/u/Documents/Maker/Skins"));
  EXPECT_STREQ(path.CStr(), "/home/u/Documents/Maker/Skins/blue/skin.xml");
}

TEST(Path, Components)
{
  // The extension runs from the last dot of the last component, dot included, so b.tar.gz splits
  // into b.tar and .gz, and .hidden is all extension with an empty title. The folder keeps its
  // trailing separator, so folder and last component joined give the path again.
  struct Case
  {
    char const* path;
    char const* extension;
    char const* folder;
    char const* last;
    char const* title;
  } const cases[] = {
      {"/dir/Plugin.dll", ".dll", "/dir/", "Plugin.dll", "Plugin"},
      {"/dir/.hidden", ".hidden", "/dir/", ".hidden", ""},
      {"/a/b.tar.gz", ".gz", "/a/", "b.tar.gz", "b.tar"},
      {"/home/u/.config/global", "", "/home/u/.config/", "global", "global"},  // dots of folders
      {"Plugin", "", "", "Plugin", "Plugin"},
      {"", "", "", "", ""},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.path);
    CCharString path(c.path);
    EXPECT_EQ(Take(Path::GetExtension(path)), c.extension);
    EXPECT_EQ(Take(Path::GetFolder(path)), c.folder);
    EXPECT_EQ(Take(Path::GetLastComponent(path)), c.last);
    EXPECT_EQ(Take(Path::GetFileTitle(path)), c.title);
  }
}

TEST(Path, InsertBeforeExtension)
{
  // The text goes in front of the last dot, so a.b.xml becomes a.b_2.xml. The dot in the folder
  // d.x starts no extension.
  struct Case
  {
    char const* path;
    char const* result;
  } const cases[] = {
      {"/d/skin.xml", "/d/skin_2.xml"},
      {"/d/a.b.xml", "/d/a.b_2.xml"},
      {"/d.x/skin", "/d.x/skin"},  // no extension: unchanged
      {"skin", "skin"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.path);
    CCharString path(c.path);
    Path::InsertBeforeExtension(path, "_2");
    EXPECT_STREQ(path.CStr(), c.result);
  }
}
