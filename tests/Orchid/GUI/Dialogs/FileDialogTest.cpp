/*
 * Checks what the open and save dialogs write into the OPENFILENAMEA structure and how they return
 * the chosen path. A responder registered with the platform layer stands in for the user: Show
 * calls it, it copies the fields it was given, and its answer decides between a chosen path and a
 * cancel. The tests set options, call Show and compare the copied fields or the returned path.
 */
#include "Orchid/GUI/Dialogs/FileOpenDialog.h"
#include "Orchid/GUI/Dialogs/FileSaveDialog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

using namespace Orchid::GUI::Dialogs;

namespace {

// Records what the dialog was asked and answers with a prepared path (null: cancel).
struct CRecordingResponder
{
  // Registers its own address as the context, so the object must stay in place until the
  // destructor takes the registration back.
  CRecordingResponder() { PlatformSetFileDialogResponder(&Respond, this); }
  ~CRecordingResponder() { PlatformSetFileDialogResponder(nullptr, nullptr); }

  static char const* Respond(BOOL isSave, OPENFILENAMEA const* dialog, void* context)
  {
    CRecordingResponder& self = *static_cast<CRecordingResponder*>(context);
    ++self.calls;
    self.save = isSave != FALSE;
    self.flags = dialog->Flags;
    self.filterIndex = dialog->nFilterIndex;
    // Texts are copied because the structure is only lent for the call, while the tests read them
    // after Show has returned.
    self.file = dialog->lpstrFile;
    // Keeps a null title apart from an empty one, since both are stored as "" in title.
    self.hasTitle = dialog->lpstrTitle != nullptr;
    self.title = dialog->lpstrTitle ? dialog->lpstrTitle : "";
    self.initialDirectory = dialog->lpstrInitialDir ? dialog->lpstrInitialDir : "(none)";
    self.filter.clear();
    if (dialog->lpstrFilter) {
      // Up to the empty text that ends the list.
      char const* p = dialog->lpstrFilter;
      while (*p)
        p += std::strlen(p) + 1;
      // p now stands on the first closing nul, and p + 2 takes in both of them. For the two
      // filters of the first test the texts and their own nuls fill 19 + 6 + 25 + 9 = 59
      // characters, and the closing pair makes 61.
      self.filter.assign(dialog->lpstrFilter, p + 2);
    }
    return self.answer;
  }

  char const* answer = nullptr;
  int calls = 0;
  bool save = false;
  DWORD flags = 0;
  DWORD filterIndex = 0;
  std::string file;
  bool hasTitle = false;
  std::string title;
  std::string initialDirectory;
  std::string filter;
};

}  // namespace

TEST(FileDialog, FilterListHoldsPairsAndEndsWithTwoMoreNuls)
{
  CRecordingResponder responder;
  CFileOpenDialog dialog;
  dialog.AddFilter("Skin Files (*.xml)", "xml");
  dialog.AddFilter("Presets Files (*.preset)", "preset");
  char* path = nullptr;
  EXPECT_FALSE(dialog.Show(nullptr, path));
  // The length has to be given: without it the string would end at the first nul inside the
  // literal.
  std::string const expected("Skin Files (*.xml)\0*.xml\0Presets Files (*.preset)\0*.preset\0\0\0", 61);
  EXPECT_EQ(expected, responder.filter);
  std::vector<char> const list = dialog.BuildFilterList();
  EXPECT_EQ(expected, std::string(list.begin(), list.end()));

  CFileOpenDialog unfiltered;
  unfiltered.Show(nullptr, path);
  // An empty but present list would have been copied as two nuls, so "" means that the filter
  // pointer was null.
  EXPECT_EQ("", responder.filter);
}

TEST(FileDialog, FlagsFollowTheOptions)
{
  struct Case
  {
    char const* name;
    // Two options reach the flags inverted: showReadOnly false sets OFN_HIDEREADONLY, and
    // addToRecent false sets OFN_DONTADDTORECENT. The overwrite prompt depends on the dialog type
    // alone.
    bool save, showReadOnly, addToRecent, mustExist;
    DWORD expected;
  } const cases[] = {
      {"open with defaults", false, false, true, true, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST},
      {"save with defaults", true, false, true, true, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_FILEMUSTEXIST},
      {"read-only shown", false, true, true, true, OFN_FILEMUSTEXIST},
      {"kept out of the recent list", false, false, false, true,
       OFN_HIDEREADONLY | OFN_DONTADDTORECENT | OFN_FILEMUSTEXIST},
      {"new files allowed", true, false, true, false, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY},
  };
  CRecordingResponder responder;
  for (Case const& c : cases) {
    std::unique_ptr<CFileDialog> dialog;
    if (c.save)
      dialog.reset(new CFileSaveDialog);
    else
      dialog.reset(new CFileOpenDialog);
    dialog->SetShowReadOnly(c.showReadOnly);
    dialog->SetAddToRecent(c.addToRecent);
    dialog->SetFileMustExist(c.mustExist);
    char* path = nullptr;
    dialog->Show(nullptr, path);
    EXPECT_EQ(c.expected, responder.flags) << c.name;
    EXPECT_EQ(c.save, responder.save) << c.name;
  }
}

TEST(FileDialog, StartingValuesReachTheDialog)
{
  CRecordingResponder responder;
  CFileSaveDialog dialog;
  char* path = nullptr;
  dialog.Show(nullptr, path);
  EXPECT_EQ(1u, responder.filterIndex);
  EXPECT_FALSE(responder.hasTitle);
  EXPECT_EQ("(none)", responder.initialDirectory);
  EXPECT_EQ("", responder.file);

  dialog.SetFilterIndex(2);
  dialog.SetTitle("");
  dialog.SetInitialDirectory("/presets");
  // Backslashes and doubled slashes both arrive as one forward slash.
  dialog.SetFileName("a\\b//c.preset");
  dialog.Show(nullptr, path);
  // The class counts filters from zero and the structure from one: 2 arrives as 3, as the
  // untouched default arrived as 1.
  EXPECT_EQ(3u, responder.filterIndex);
  EXPECT_TRUE(responder.hasTitle);
  EXPECT_EQ("", responder.title);
  EXPECT_EQ("/presets", responder.initialDirectory);
  EXPECT_EQ("a/b/c.preset", responder.file);

  dialog.SetTitle(nullptr);
  dialog.SetFileName(std::string(600, 'n').c_str());
  dialog.Show(nullptr, path);
  EXPECT_FALSE(responder.hasTitle);
  // 600 characters are cut to 519, which makes 520 with the closing nul.
  EXPECT_EQ(std::string(519, 'n'), responder.file);
  dialog.SetFileName(nullptr);
  dialog.Show(nullptr, path);
  EXPECT_EQ("", responder.file);
}

TEST(FileDialog, ChosenPathIsReturnedAndCancelGivesNothing)
{
  // Starts as a non-null junk value, so a null afterwards proves that Show wrote to it even when
  // cancelled.
  char* path = reinterpret_cast<char*>(&path);
  CFileSaveDialog dialog;
  dialog.SetFileMustExist(false);
  // Without a responder nobody answers: cancelled.
  EXPECT_FALSE(dialog.Show(nullptr, path));
  EXPECT_EQ(nullptr, path);

  CRecordingResponder responder;
  responder.answer = "/tmp/chosen.preset";
  ASSERT_TRUE(dialog.Show(nullptr, path));
  ASSERT_NE(nullptr, path);
  EXPECT_STREQ("/tmp/chosen.preset", path);
  // The path is an array that belongs to the caller.
  delete[] path;

  responder.answer = nullptr;
  path = reinterpret_cast<char*>(&path);
  EXPECT_FALSE(dialog.Show(nullptr, path));
  EXPECT_EQ(nullptr, path);
  // Zero is how the common dialogs tell a cancel from a failure, as Show returns false for a
  // cancel too.
  EXPECT_EQ(0u, CommDlgExtendedError());
  // Show ran three times, but the first call came before the responder was registered.
  EXPECT_EQ(2, responder.calls);
}
