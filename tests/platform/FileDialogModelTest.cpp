// What the Open and Save dialogs list and decide, without a window: filters, the listing of a
// folder, the starting folder, the places, and what a name leads to under the flags.
#include "platform/src/dialogs/FileDialogModel.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using namespace platform::dialogs;

namespace {

// An OPENFILENAMEA with its own buffers.
struct CRequest
{
  // The request points into its own buffers, so a copy of this object would still write to the
  // buffers of the first one.
  CRequest()
  {
    std::memset(&dialog, 0, sizeof dialog);
    dialog.lStructSize = sizeof dialog;
    dialog.lpstrFile = file;
    dialog.nMaxFile = sizeof file;
    dialog.lpstrFileTitle = title;
    dialog.nMaxFileTitle = sizeof title;
  }
  // Text longer than 511 bytes is cut to leave room for the terminator.
  void SetFile(const std::string& text) { std::snprintf(file, sizeof file, "%s", text.c_str()); }
  OPENFILENAMEA dialog;
  char file[512] = {};
  char title[64] = {};
};

// Descriptions and patterns alternate, each ended by a null. The literal's own terminator adds the
// second null in a row that ends the list, giving filters 0 to 2.
const char kPresetAndSkinFilters[] = "Presets Files (*.preset)\0*.preset\0Skin Files (*.xml)\0*.xml; *.XML\0All\0*.*\0";

// Folders get a slash at the end, so one comparison checks order, names and kinds together.
std::vector<std::string> Names(const FolderListing& listing)
{
  std::vector<std::string> names;
  for (const FolderEntry& entry : listing.entries)
    names.push_back(entry.name + (entry.folder ? "/" : ""));
  return names;
}

// Drops the root's right to read every folder while it lives, so that a folder without read
// permission is unreadable to the test as it is to a user.
class CUnprivileged
{
public:
  // For a user other than root nothing changes. If root cannot switch, m_was becomes -1, which
  // ok() reports and which keeps the destructor from switching back.
  CUnprivileged() : m_was(geteuid())
  {
    if (m_was == 0 && seteuid(65534) != 0)
      m_was = static_cast<uid_t>(-1);
  }
  ~CUnprivileged()
  {
    // Getting back is possible because seteuid changes just the effective user and leaves the
    // saved one as root.
    if (m_was == 0) {
      EXPECT_EQ(seteuid(0), 0);
    }
  }
  bool ok() const { return m_was != static_cast<uid_t>(-1); }

private:
  uid_t m_was;
};

// A folder of presets, skins, a subfolder, hidden entries and links.
class FileDialogModelTest : public ::testing::Test
{
protected:
  // Presets ends up with three visible folders and seven visible files, counting links. The lists
  // and counts in the tests rest on this, so an entry added here changes them.
  void SetUp() override
  {
    folder.MakeFolder("Presets");
    folder.MakeFolder("Presets/Mine");
    folder.MakeFolder("Presets/alpha");
    folder.MakeFolder("Presets/.git");
    for (const char* name : {"Presets/Bright.preset", "Presets/warm.preset", "Presets/Grüße.preset",
                             "Presets/.hidden.preset", "Presets/notes.txt", "Presets/skin.xml", "Presets/README"})
      folder.MakeFile(name, "x");
    folder.MakeFolder("elsewhere");
    folder.MakeFile("elsewhere/far.preset", "x");
    // A relative link starts from the folder that holds it, so ../elsewhere leads from Presets to
    // its sibling.
    folder.MakeLink("../elsewhere", "Presets/linked");
    folder.MakeLink("../elsewhere/far.preset", "Presets/far.preset");
    // The target does not exist, and such a link is expected in no listing.
    folder.MakeLink("nothing.preset", "Presets/gone.preset");
    presets = folder.Path() + "/Presets";
  }

  testing_support::TempFolder folder;
  std::string presets;
  // Keeps the tester's own documents folder from steering the results; a test that needs one sets
  // its own on top.
  testing_support::ScopedEnvironment documents{"XDG_DOCUMENTS_DIR", nullptr};
};

}  // namespace

TEST(FileDialogFilters, TheListIsReadInPairsUntilTheEmptyText)
{
  const struct
  {
    const char* what;
    // Built with an explicit length, since a plain conversion from the literal would stop at the
    // first null. The first list is 6 + 6 + 8 + 9 = 29 bytes, up to and including the null after
    // the last pattern.
    std::string list;
    // An empty inner list stands for a filter that restricts nothing.
    std::vector<std::vector<std::string>> patterns;  // per filter
  } cases[] = {
      {"two filters", std::string("Skins\0*.xml\0Presets\0*.preset\0\0", 29), {{"*.xml"}, {"*.preset"}}},
      {"several patterns, spaces trimmed", std::string("Both\0*.xml; *.preset ;\0\0", 25), {{"*.xml", "*.preset"}}},
      {"the list the toolkit builds",
       std::string("Skin Files (*.xml)\0*.xml\0Presets Files (*.preset)\0*.preset\0\0\0", 61),
       {{"*.xml"}, {"*.preset"}}},
      {"an empty pattern shows every file", std::string("Any\0\0\0", 6), {{}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<char> bytes(c.list.begin(), c.list.end());
    // Adds the closing null: for the first list it is the second in a row and so the end of the
    // list.
    bytes.push_back('\0');
    const std::vector<FileFilter> filters = ParseFilters(bytes.data());
    ASSERT_EQ(filters.size(), c.patterns.size());
    for (std::size_t i = 0; i < filters.size(); ++i)
      EXPECT_EQ(filters[i].patterns, c.patterns[i]);
  }
  EXPECT_TRUE(ParseFilters(nullptr).empty());
  // Text without an end is read no further than its bound.
  std::vector<char> endless(8192, 'a');
  // The single null is the last byte, so a parser that went on to look for a pattern would read
  // past the buffer.
  endless.back() = '\0';
  EXPECT_TRUE(ParseFilters(endless.data()).empty());
  EXPECT_EQ(ParseFilters(kPresetAndSkinFilters)[0].description, "Presets Files (*.preset)");
}

// The whole name has to match and case counts. A question mark takes one character rather than one
// byte, as ä has two bytes in UTF-8, and *.* also accepts README, which has no dot.
TEST(FileDialogFilters, PatternsMatchNamesAsTheFileSystemSpellsThem)
{
  const struct
  {
    const char* name;
    const char* pattern;
    bool matches;
  } cases[] = {
      {"Bright.preset", "*.preset", true},
      {"Bright.preset.bak", "*.preset", false},
      {"BRIGHT.PRESET", "*.preset", false},
      {"README", "*.*", true},
      {"README", "*", true},
      {"ä.xml", "?.xml", true},
      {"ab.xml", "?.xml", false},
      {"axxbyyc", "a*b*c", true},
      {"axxbyy", "a*b*c", false},
      {"preset", "*.preset", false},
      {".preset", "*.preset", true},
      {"Grüße.preset", "Gr*e.preset", true},
      {"skin-1.xml", "skin-?.xml", true},
      {"", "*", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.matches) << c.name << " against " << c.pattern;
}

TEST_F(FileDialogModelTest, AFolderListsFoldersFirstByNameWithoutHiddenEntriesAndFollowsLinks)
{
  // Folders come first whatever the pattern, and case does not count in the order: alpha, linked,
  // Mine. The links appear under their own names, placed by what they lead to.
  EXPECT_EQ(Names(ListFolder(presets, {"*.preset"})),
            (std::vector<std::string>{"alpha/", "linked/", "Mine/", "Bright.preset", "far.preset", "Grüße.preset",
                                      "warm.preset"}));
  const FolderListing all = ListFolder(presets, {});
  EXPECT_EQ(Names(all), (std::vector<std::string>{"alpha/", "linked/", "Mine/", "Bright.preset", "far.preset",
                                                  "Grüße.preset", "notes.txt", "README", "skin.xml", "warm.preset"}));
  EXPECT_TRUE(all.error.empty());
  // The three are notes.txt, README and skin.xml. Hidden entries and the broken link are not
  // counted.
  EXPECT_EQ(ListFolder(presets, {"*.preset"}).filteredOut, 3u);
  // One matching pattern out of several is enough.
  EXPECT_EQ(Names(ListFolder(presets, {"*.xml", "*.txt"})),
            (std::vector<std::string>{"alpha/", "linked/", "Mine/", "notes.txt", "skin.xml"}));
}

TEST_F(FileDialogModelTest, AFolderThatCannotBeReadListsNothingAndSaysWhy)
{
  FolderListing missing = ListFolder(presets + "/none", {});
  EXPECT_TRUE(missing.entries.empty());
  EXPECT_EQ(missing.error, "No such file or directory");

  folder.MakeFolder("Presets/Locked");
  folder.MakeFile("Presets/Locked/inside.preset", "x");
  // Root could still read a folder without any permission, hence the switch of user further down.
  ASSERT_EQ(chmod((presets + "/Locked").c_str(), 0), 0);
  // The way there stays open to the user the test becomes.
  ASSERT_EQ(chmod(folder.Path().c_str(), 0755), 0);
  CRequest request;
  request.SetFile(presets + "/Locked/");
  // Declared outside the block so that the results outlive the model and are checked once the user
  // is switched back.
  FolderListing locked;
  bool opened = false;
  {
    CUnprivileged unprivileged;
    ASSERT_TRUE(unprivileged.ok());
    FileDialogModel model(false, request.dialog);
    opened = model.folder() == presets + "/Locked";
    locked = model.listing();
  }
  // Runs after the block has restored the user. A folder without permissions could not be emptied
  // by an ordinary user later on.
  chmod((presets + "/Locked").c_str(), 0755);
  EXPECT_TRUE(opened) << "a folder that cannot be read still opens";
  EXPECT_TRUE(locked.entries.empty());
  EXPECT_EQ(locked.error, "Permission denied");
}

// Cleaning works on the text alone: a .. at the root stays at the root, while a relative path
// keeps the ones that lead above its start, so a/../../b becomes ../b. The parent is that of the
// cleaned path.
TEST(FileDialogPaths, CleaningJoiningAndTheParent)
{
  const struct
  {
    const char* path;
    const char* clean;
    const char* parent;
  } cases[] = {
      {"/a/b/c", "/a/b/c", "/a/b"},
      {"/a//b/./c/", "/a/b/c", "/a/b"},
      {"/a/../../b", "/b", "/"},
      {"/", "/", "/"},
      {"/..", "/", "/"},
      {"a/../../b", "../b", ".."},
      {"/x/Grüße", "/x/Grüße", "/x"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CleanPath(c.path), c.clean) << c.path;
    EXPECT_EQ(ParentFolder(c.path), c.parent) << c.path;
  }
  // The root already ends in a slash, so joining must not add a second one.
  EXPECT_EQ(JoinPath("/", "a"), "/a");
  EXPECT_EQ(JoinPath("/a", "b c"), "/a/b c");
  EXPECT_EQ(LastName("/a/b.preset"), "b.preset");
  // The root has no last name, which gives an empty text and not a slash.
  EXPECT_EQ(LastName("/"), "");
}

// The order is the folder of the named file, the initial folder, the last folder used, then the
// documents. A file whose folder is missing keeps its name but falls through to the later choices.
TEST_F(FileDialogModelTest, TheDialogStartsWhereTheRequestPointsElseWhereTheLastOneEnded)
{
  testing_support::ScopedEnvironment documentsHere("XDG_DOCUMENTS_DIR", folder.Path() + "/elsewhere");
  // The remembered folder outlives a model, so it is cleared here and again at the end to keep the
  // tests independent.
  RememberFolder("");
  const struct
  {
    const char* what;
    std::string file;
    std::string initialDir;
    std::string remembered;
    std::string folder;
    std::string name;
    // With the first filter the list is alpha, linked, Mine, Bright, far, Grüße, warm, which puts
    // Bright.preset at 3 and warm.preset at 6.
    int selected;  // the entry named by the file, -1 none
  } cases[] = {
      {"an existing file", presets + "/warm.preset", "", "", presets, "warm.preset", 6},
      {"a name that is not there yet", presets + "/Preset File", "", "", presets, "Preset File", -1},
      {"a folder", presets + "/Mine", "", "", presets + "/Mine", "", -1},
      {"a name in the initial folder", "Bright.preset", presets, "", presets, "Bright.preset", 3},
      {"a file in a missing folder: its name in the documents", presets + "/gone/x.preset", "", "",
       folder.Path() + "/elsewhere", "x.preset", -1},
      {"nothing: the last folder", "", "", presets + "/Mine", presets + "/Mine", "", -1},
      {"the initial folder before the last one", "", presets + "/alpha", presets + "/Mine", presets + "/alpha", "", -1},
      {"nothing at all: documents", "", "", "", folder.Path() + "/elsewhere", "", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RememberFolder(c.remembered);
    CRequest request;
    request.SetFile(c.file);
    // An empty text in the row becomes null, meaning that no initial folder was given.
    request.dialog.lpstrInitialDir = c.initialDir.empty() ? nullptr : c.initialDir.c_str();
    request.dialog.lpstrFilter = kPresetAndSkinFilters;
    FileDialogModel model(false, request.dialog);
    EXPECT_EQ(model.folder(), c.folder);
    EXPECT_EQ(model.initialName(), c.name);
    EXPECT_EQ(model.InitialSelection(), c.selected);
  }
  RememberFolder("");
}

TEST_F(FileDialogModelTest, TitleFiltersAndReadOnlyComeFromTheRequest)
{
  CRequest request;
  request.SetFile(presets + "/");
  request.dialog.lpstrFilter = kPresetAndSkinFilters;
  EXPECT_EQ(FileDialogModel(false, request.dialog).title(), "Open");
  EXPECT_EQ(FileDialogModel(true, request.dialog).title(), "Save As");
  // An empty title counts as none and gives the default.
  request.dialog.lpstrTitle = "";
  EXPECT_EQ(FileDialogModel(true, request.dialog).title(), "Save As");
  request.dialog.lpstrTitle = "Save Preset As";
  EXPECT_EQ(FileDialogModel(true, request.dialog).title(), "Save Preset As");

  // The request counts filters from 1 and the model from 0, so 3 becomes 2. Both 0 and 9, which
  // name no filter of the three, fall back to the first.
  for (const auto& [index, chosen] : std::vector<std::pair<DWORD, int>>{{0, 0}, {1, 0}, {2, 1}, {3, 2}, {9, 0}}) {
    request.dialog.nFilterIndex = index;
    EXPECT_EQ(FileDialogModel(false, request.dialog).filter(), chosen) << "nFilterIndex " << index;
  }
  // Without a filter list the index is -1 and the listing holds the three folders and seven files.
  request.dialog.lpstrFilter = nullptr;
  EXPECT_EQ(FileDialogModel(false, request.dialog).filter(), -1);
  EXPECT_EQ(FileDialogModel(false, request.dialog).listing().entries.size(), 10u) << "no filter shows every file";

  // One flag takes the read-only box away, the other shows it already ticked.
  request.dialog.Flags = OFN_HIDEREADONLY;
  EXPECT_FALSE(FileDialogModel(false, request.dialog).showsReadOnly());
  request.dialog.Flags = OFN_READONLY;
  EXPECT_TRUE(FileDialogModel(false, request.dialog).showsReadOnly());
  EXPECT_TRUE(FileDialogModel(false, request.dialog).readOnlyChecked());
}

TEST_F(FileDialogModelTest, TheChosenFilterLimitsTheFilesAndFoldersCanBeWalked)
{
  CRequest request;
  request.SetFile(presets + "/Preset File");
  request.dialog.lpstrFilter = kPresetAndSkinFilters;
  FileDialogModel model(false, request.dialog);
  EXPECT_EQ(Names(model.listing()), (std::vector<std::string>{"alpha/", "linked/", "Mine/", "Bright.preset",
                                                              "far.preset", "Grüße.preset", "warm.preset"}));
  // Here the filter counts from 0, so 1 is the skin filter. Changing it rebuilds the listing of
  // the present folder.
  model.SelectFilter(1);
  EXPECT_EQ(Names(model.listing()), (std::vector<std::string>{"alpha/", "linked/", "Mine/", "skin.xml"}));
  model.SelectFilter(7);
  EXPECT_EQ(model.filter(), 1) << "a filter that does not exist changes nothing";

  EXPECT_TRUE(model.OpenFolder("linked"));
  EXPECT_EQ(model.folder(), presets + "/linked") << "the link is followed and keeps its name";
  EXPECT_TRUE(model.listing().entries.empty());
  // The skin filter chosen above still holds in the new folder and hides far.preset.
  EXPECT_EQ(model.listing().filteredOut, 1u);
  // Going up shortens the path as spelled, so it returns to Presets and not to the parent of the
  // link's target.
  EXPECT_TRUE(model.Up());
  EXPECT_EQ(model.folder(), presets);
  // A file or a missing name fails and leaves the model in its folder.
  EXPECT_FALSE(model.OpenFolder("notes.txt"));
  EXPECT_FALSE(model.OpenFolder("none"));
  EXPECT_EQ(model.folder(), presets);
  // An absolute path replaces the present folder instead of being joined to it.
  ASSERT_TRUE(model.OpenFolder("/"));
  EXPECT_FALSE(model.Up()) << "the root has no parent";
}

// Runs of digits compare as numbers and letters without case, so take 9 comes before Take 10 and
// v1.9 before v1.10. For equal numbers the one with fewer zeros goes first: 2, then 02.
TEST_F(FileDialogModelTest, NamesSortAsPeopleCount)
{
  folder.MakeFolder("Many");
  folder.MakeFolder("Many/Take 10");
  folder.MakeFolder("Many/take 9");
  // The number with 21 digits does not fit in 64 bits, so it would land in the wrong place if
  // digits were converted to an integer that wraps.
  for (const char* name :
       {"Many 1.preset", "Many 10.preset", "Many 19.preset", "Many 2.preset", "many 3.preset", "Many 02.preset",
        "Many 2b.preset", "v1.10.preset", "v1.9.preset", "Many.preset", "Many 123456789012345678901.preset"})
    folder.MakeFile(std::string("Many/") + name, "x");
  EXPECT_EQ(
      Names(ListFolder(folder.Path() + "/Many", {"*.preset"})),
      (std::vector<std::string>{"take 9/", "Take 10/", "Many 1.preset", "Many 2.preset", "Many 02.preset",
                                "Many 2b.preset", "many 3.preset", "Many 10.preset", "Many 19.preset",
                                "Many 123456789012345678901.preset", "Many.preset", "v1.9.preset", "v1.10.preset"}));
  // The order is strict: no name comes before itself, and of two names one comes first.
  for (const char* a : {"Many 2", "Many 02", "a", "A"})
    for (const char* b : {"Many 2", "Many 02", "a", "A"})
      EXPECT_FALSE(NameBefore(a, b) && NameBefore(b, a)) << a << " and " << b;
  // Sorting needs a strict order; a name that came before itself would break it.
  EXPECT_FALSE(NameBefore("Many 2", "Many 2"));
  // The names differ in case alone, yet exactly one of them must come first, or their order would
  // depend on how the folder was read.
  EXPECT_NE(NameBefore("a", "A"), NameBefore("A", "a"));
}

// Opening starts in the name box when the given name is not in the folder, and saving starts there
// in the rows below whatever was given.
TEST_F(FileDialogModelTest, TheKeyboardStartsInTheNameBoxForAPlaceholderAndANameOfTheFolderLeftIsDropped)
{
  const struct
  {
    const char* what;
    bool save;
    std::string file;
    bool nameBox;
  } starts[] = {
      {"open, an existing file: the list", false, presets + "/warm.preset", false},
      {"open, a placeholder: the name box", false, presets + "/Preset File", true},
      {"open, a folder: the list", false, presets + "/", false},
      {"save: the name box", true, presets + "/warm.preset", true},
      {"save, nothing given: the name box", true, "", true},
  };
  for (const auto& c : starts) {
    CRequest request;
    request.SetFile(c.file);
    EXPECT_EQ(FileDialogModel(c.save, request.dialog).StartsInNameBox(), c.nameBox) << c.what;
  }
  CRequest request;
  request.SetFile(presets + "/warm.preset");
  const FileDialogModel open(false, request.dialog), save(true, request.dialog);
  // The second argument tells a name that came from the folder, true, from one that was typed,
  // false. When opening, the former means nothing in another folder.
  EXPECT_EQ(open.NameInNewFolder("warm.preset", true), "") << "the file of the folder left";
  EXPECT_EQ(open.NameInNewFolder("typed.preset", false), "typed.preset") << "a typed name stays";
  EXPECT_EQ(save.NameInNewFolder("warm.preset", true), "warm.preset") << "the name to save under stays";
}

// The search begins at the given index, that entry included, and wraps round: b from 3 passes
// Grüße, warm and alpha and finds Bright at 1. A start past the end, 9 of 5 names, still finds
// warm, and an empty prefix finds nothing.
TEST(FileDialogTyping, ThePrefixFindsTheNextNameWithoutCase)
{
  const std::vector<std::string> names{"alpha", "Bright", "bronze", "Grüße", "warm"};
  const struct
  {
    const char* typed;
    int from;
    int found;
  } cases[] = {
      {"b", 0, 1},          {"B", 2, 2},  {"b", 3, 1}, {"bro", 0, 2},
      {"gr\xC3\xBC", 0, 3}, {"x", 0, -1}, {"", 0, -1}, {"w", 9, 4},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FindByPrefix(names, c.typed, c.from), c.found) << c.typed << " from " << c.from;
  EXPECT_EQ(FindByPrefix({}, "a", 0), -1);
}

// A folder is entered before extensions are considered, and a name that exists as typed is taken
// as it is, like README. Otherwise the default extension is added, so warm becomes warm.preset.
// The flags then decide between accepting, refusing and asking.
TEST_F(FileDialogModelTest, ANameLeadsToAFolderAFileOrAReasonUnderTheFlags)
{
  // Lets a typed name lead through a subfolder and still receive the extension there.
  folder.MakeFile("Presets/Mine/deep.preset", "x");
  using Kind = Outcome::Kind;
  // Asked from the code itself, so the row for ~ holds on any machine.
  const std::string home = HomeFolder();
  const struct
  {
    const char* what;
    bool save;
    // The must-exist flag for files matters when opening and is ignored when saving, where the one
    // for paths makes a missing folder a refusal.
    DWORD flags;
    std::string typed;
    Kind kind;
    std::string path;       // of OpenFolder, ConfirmOverwrite and Accept
    std::string mentioned;  // a part of the message of Refuse and ConfirmOverwrite
  } cases[] = {
      {"nothing typed", false, OFN_FILEMUSTEXIST, "  ", Kind::Nothing, "", ""},
      {"an existing file", false, OFN_FILEMUSTEXIST, "Bright.preset", Kind::Accept, presets + "/Bright.preset", ""},
      {"the default extension", false, OFN_FILEMUSTEXIST, "warm", Kind::Accept, presets + "/warm.preset", ""},
      {"a file without extension as it is", false, OFN_FILEMUSTEXIST, "README", Kind::Accept, presets + "/README", ""},
      {"a name in a subfolder", false, OFN_FILEMUSTEXIST, "Mine/deep", Kind::Accept, presets + "/Mine/deep.preset", ""},
      {"a missing file", false, OFN_FILEMUSTEXIST, "cold", Kind::Refuse, "", "\"cold.preset\" does not exist"},
      {"a missing folder", false, OFN_FILEMUSTEXIST, "none/x", Kind::Refuse, "", "none\" does not exist"},
      {"a missing file without the flag", false, 0, "cold", Kind::Accept, presets + "/cold.preset", ""},
      {"a folder opens", false, OFN_FILEMUSTEXIST, "Mine", Kind::OpenFolder, presets + "/Mine", ""},
      {"the parent", false, OFN_FILEMUSTEXIST, "..", Kind::OpenFolder, folder.Path(), ""},
      {"home", true, 0, "~", Kind::OpenFolder, home, ""},
      {"a missing folder with a slash", true, 0, "none/", Kind::Refuse, "", "does not exist"},
      {"a new name", true, OFN_OVERWRITEPROMPT, "Cold", Kind::Accept, presets + "/Cold.preset", ""},
      {"spaces round a name", true, OFN_OVERWRITEPROMPT, "  Cold Snap ", Kind::Accept, presets + "/Cold Snap.preset",
       ""},
      {"an existing name asks", true, OFN_OVERWRITEPROMPT, "Bright", Kind::ConfirmOverwrite, presets + "/Bright.preset",
       "\"Bright.preset\" already exists"},
      {"an existing name without the flag", true, 0, "Bright", Kind::Accept, presets + "/Bright.preset", ""},
      {"save ignores the file must exist", true, OFN_FILEMUSTEXIST, "Cold", Kind::Accept, presets + "/Cold.preset", ""},
      {"save into a missing folder", true, OFN_FILEMUSTEXIST, "none/x", Kind::Accept, presets + "/none/x.preset", ""},
      {"save with the path must exist", true, OFN_PATHMUSTEXIST, "none/x", Kind::Refuse, "", "none\" does not exist"},
      {"an absolute path", true, OFN_OVERWRITEPROMPT, folder.Path() + "/elsewhere/new", Kind::Accept,
       folder.Path() + "/elsewhere/new.preset", ""},
      {"letters beyond ASCII", true, OFN_OVERWRITEPROMPT, "Ünïcødé ✓", Kind::Accept, presets + "/Ünïcødé ✓.preset", ""},
      {"letters beyond ASCII that exist", true, OFN_OVERWRITEPROMPT, "Grüße", Kind::ConfirmOverwrite,
       presets + "/Grüße.preset", "\"Grüße.preset\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CRequest request;
    request.SetFile(presets + "/");
    request.dialog.Flags = c.flags;
    // The default extension is given without its dot.
    request.dialog.lpstrDefExt = "preset";
    // A fresh model for each row keeps one outcome from moving the folder of the next.
    const Outcome outcome = FileDialogModel(c.save, request.dialog).Resolve(c.typed);
    EXPECT_EQ(outcome.kind, c.kind);
    // The path is compared just for the kinds that carry one; for Nothing and Refuse the rows
    // leave it empty.
    if (c.kind == Kind::Accept || c.kind == Kind::OpenFolder || c.kind == Kind::ConfirmOverwrite) {
      EXPECT_EQ(outcome.path, c.path);
    }
    if (!c.mentioned.empty()) {
      EXPECT_NE(outcome.message.find(c.mentioned), std::string::npos) << outcome.message;
    }
  }
}

TEST_F(FileDialogModelTest, FinishingWritesThePathItsOffsetsAndTheFilterAndRemembersTheFolder)
{
  RememberFolder("");
  CRequest request;
  request.SetFile(presets + "/");
  request.dialog.lpstrFilter = kPresetAndSkinFilters;
  request.dialog.nFilterIndex = 1;
  // Set beforehand so that the check below can see the flag being taken away.
  request.dialog.Flags = OFN_READONLY;
  FileDialogModel model(false, request.dialog);
  model.SelectFilter(1);
  // This file is not created anywhere; Finish writes the path it is handed and leaves questions of
  // existence to Resolve.
  const std::string chosen = presets + "/Mine/Grüße.xml";
  ASSERT_EQ(model.Finish(chosen, false, &request.dialog), 0u);
  EXPECT_EQ(request.file, chosen);
  // The offset is that of the file name: /Mine/ adds 6 bytes to the length of the Presets path.
  EXPECT_EQ(request.dialog.nFileOffset, presets.size() + 6);
  // The extension offset points behind the dot.
  EXPECT_STREQ(request.file + request.dialog.nFileExtension, "xml");
  EXPECT_STREQ(request.title, "Grüße.xml");
  // The model's filter 1 goes back to the request counted from 1, as 2.
  EXPECT_EQ(request.dialog.nFilterIndex, 2u);
  EXPECT_EQ(request.dialog.Flags & OFN_READONLY, 0u) << "the box was cleared";
  // What is remembered is the folder of the chosen file, though the model itself stayed in
  // Presets.
  EXPECT_EQ(RememberedFolder(), presets + "/Mine");

  // A path longer than the buffer is refused and leaves the buffer as it was.
  CRequest small;
  // The stated capacity counts, not the 512 bytes really there.
  small.dialog.nMaxFile = 16;
  std::strcpy(small.file, "kept");
  FileDialogModel again(true, small.dialog);
  EXPECT_EQ(again.Finish(presets + "/long-name.preset", false, &small.dialog),
            static_cast<DWORD>(FNERR_BUFFERTOOSMALL));
  EXPECT_STREQ(small.file, "kept");
  // A refused path must not change the remembered folder either.
  EXPECT_EQ(RememberedFolder(), presets + "/Mine");
  RememberFolder("");
}

// Home and Documents lead, the added folders follow and the initial folder comes last. An added
// path given twice, once with a slash at the end, stays one place under the later label, while a
// missing folder, a relative path and a null label are left out.
TEST_F(FileDialogModelTest, PlacesAreHomeDocumentsTheAddedFoldersAndTheInitialOneEachOnce)
{
  // Both variables point into the temporary folder, which makes these places recognisable below.
  testing_support::ScopedEnvironment homeHere("HOME", folder.Path());
  testing_support::ScopedEnvironment documentsHere("XDG_DOCUMENTS_DIR", folder.Path() + "/elsewhere");
  PlatformAddFileDialogPlace("Test Presets", presets.c_str());
  PlatformAddFileDialogPlace("Test Presets again", (presets + "/").c_str());
  PlatformAddFileDialogPlace("Missing", (presets + "/none").c_str());
  PlatformAddFileDialogPlace("Relative", "Presets");
  PlatformAddFileDialogPlace(nullptr, presets.c_str());
  const std::vector<Place> places = DialogPlaces(presets + "/Mine");
  std::vector<std::string> seen;
  // Places outside the temporary folder are skipped, since the list may hold others. The folder's
  // own path is cut off, which leaves nothing behind the label Home.
  for (const Place& place : places)
    if (place.path.compare(0, folder.Path().size(), folder.Path()) == 0)
      seen.push_back(place.label + " = " + place.path.substr(folder.Path().size()));
  EXPECT_EQ(seen, (std::vector<std::string>{"Home = ", "Documents = /elsewhere", "Test Presets again = /Presets",
                                            "Mine = /Presets/Mine"}));
  // Checked on the unfiltered list, so no other place may come before these two.
  EXPECT_EQ(places[0].label, "Home");
  EXPECT_EQ(places[1].label, "Documents");
}
