/*
 * Drives the file dialog and temp file calls of the platform layer with no user present. A CAnswer
 * registers itself as the dialog responder and hands back a fixed path, and the dialog call checks
 * that path and writes it into the buffers a CDialog supplies. The tests then read those buffers,
 * the offsets and CommDlgExtendedError. The responder must be set before a dialog call and is
 * cleared when the CAnswer dies, so keep one alive at a time.
 */
#include "win32/Dialogs.h"
#include "win32/Files.h"
#include "win32/Presenter.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct CAnswer
{
  // The responder keeps this address as its context, so a CAnswer must stay where it was built; a
  // copy's destructor would also clear the registration.
  explicit CAnswer(std::string path) : path(std::move(path)) { PlatformSetFileDialogResponder(&Respond, this); }
  ~CAnswer() { PlatformSetFileDialogResponder(nullptr, nullptr); }
  // Reads path at call time, so a test can assign a new answer between two dialog calls. The
  // returned pointer lasts until path changes.
  static const char* Respond(BOOL, const OPENFILENAMEA*, void* context)
  {
    return static_cast<CAnswer*>(context)->path.c_str();
  }
  std::string path;
};

struct CDialog
{
  // The structure points into this object's own arrays, so a copied CDialog would write into the
  // original's buffers.
  CDialog()
  {
    std::memset(&dialog, 0, sizeof dialog);
    dialog.lStructSize = sizeof dialog;
    dialog.lpstrFile = file;
    dialog.nMaxFile = sizeof file;
    dialog.lpstrFileTitle = title;
    dialog.nMaxFileTitle = sizeof title;
  }
  OPENFILENAMEA dialog;
  // Room for 63 characters and the terminator; RefusedAnswers relies on this size.
  char file[64] = {};
  char title[8] = {};
};

}  // namespace

TEST(FileDialogs, AnswerFillsPathTitleAndOffsets)
{
  testing_support::TempFolder folder;
  folder.MakeFile("present.xml", "<x/>");
  const std::string present = folder.Path() + "/present.xml";
  CAnswer answer(present);
  CDialog d;
  d.dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
  ASSERT_TRUE(GetOpenFileNameA(&d.dialog)) << CommDlgExtendedError();
  EXPECT_EQ(present, d.file);
  // The name starts one past the folder's length because the slash takes one character.
  EXPECT_EQ(folder.Path().size() + 1, d.dialog.nFileOffset);
  EXPECT_STREQ("xml", d.file + d.dialog.nFileExtension);
  // The title buffer holds 7 characters: the name is cut, never overrun.
  EXPECT_STREQ("present", d.title);
}

TEST(FileDialogs, RefusedAnswers)
{
  testing_support::TempFolder folder;
  struct Case
  {
    const char* name;
    BOOL save;
    DWORD flags;
    std::string answer;
    DWORD structSize;
    // The overlong path is a slash and 63 letters: 64 characters, or 65 bytes with the terminator,
    // against a 64-byte buffer.
    DWORD error;
  } const cases[] = {
      {"open of a missing file", FALSE, OFN_FILEMUSTEXIST, folder.Path() + "/missing.xml", sizeof(OPENFILENAMEA),
       FNERR_INVALIDFILENAME},
      {"save into a missing folder", TRUE, OFN_PATHMUSTEXIST, folder.Path() + "/none/new.xml", sizeof(OPENFILENAMEA),
       FNERR_INVALIDFILENAME},
      {"a folder instead of a file", TRUE, 0, folder.Path() + "/", sizeof(OPENFILENAMEA), FNERR_INVALIDFILENAME},
      {"path longer than the buffer", TRUE, 0, "/" + std::string(63, 'x'), sizeof(OPENFILENAMEA), FNERR_BUFFERTOOSMALL},
      {"unknown structure size", TRUE, 0, "/tmp/a", 76, CDERR_STRUCTSIZE},
  };
  for (const Case& c : cases) {
    CAnswer answer(c.answer);
    CDialog d;
    d.dialog.Flags = c.flags;
    d.dialog.lStructSize = c.structSize;
    // A marker that shows a refused call leaves the caller's buffer alone.
    std::strcpy(d.file, "kept");
    const BOOL chosen = c.save ? GetSaveFileNameA(&d.dialog) : GetOpenFileNameA(&d.dialog);
    EXPECT_FALSE(chosen) << c.name;
    EXPECT_EQ(c.error, CommDlgExtendedError()) << c.name;
    EXPECT_STREQ("kept", d.file) << c.name;
  }
}

TEST(FileDialogs, DefaultExtensionCompletesABareName)
{
  // The dot in the folder name must not count as an extension; the last path component decides.
  CAnswer answer("/tmp/some.folder/settings");
  CDialog d;
  d.dialog.lpstrDefExt = "preset";
  ASSERT_TRUE(GetSaveFileNameA(&d.dialog));
  EXPECT_STREQ("/tmp/some.folder/settings.preset", d.file);
  answer.path = "/tmp/named.xml";
  ASSERT_TRUE(GetSaveFileNameA(&d.dialog));
  EXPECT_STREQ("/tmp/named.xml", d.file);

  // With no default extension the name stays bare and the extension offset is 0.
  CDialog bare;
  answer.path = "/tmp/noext";
  ASSERT_TRUE(GetSaveFileNameA(&bare.dialog));
  EXPECT_EQ(0, bare.dialog.nFileExtension);
  EXPECT_FALSE(GetSaveFileNameA(nullptr));
}

TEST(TempFiles, FolderAndUniqueNames)
{
  testing_support::TempFolder folder;
  testing_support::ScopedEnvironment tmp("TMPDIR", folder.Path().c_str());
  // The size query counts the slash and the terminator, hence + 2; the filling call below returns
  // the length without the terminator.
  const DWORD needed = GetTempPathA(0, nullptr);
  EXPECT_EQ(folder.Path().size() + 2, needed);
  std::string buffer(needed, '\0');
  EXPECT_EQ(needed - 1, GetTempPathA(needed, &buffer[0]));
  // The string still contains the terminator as a character, so it is compared through c_str().
  EXPECT_EQ(folder.Path() + "/", buffer.c_str());

  char first[MAX_PATH];
  char second[MAX_PATH];
  // A number of 0 lets the call pick one and create the file; the prefix is cut to CUR.
  const UINT a = GetTempFileNameA(buffer.c_str(), "CURSOR", 0, first);
  const UINT b = GetTempFileNameA(buffer.c_str(), "CURSOR", 0, second);
  ASSERT_NE(0u, a);
  ASSERT_NE(0u, b);
  EXPECT_STRNE(first, second);
  EXPECT_EQ(0, std::strncmp(first, (folder.Path() + "/CUR").c_str(), folder.Path().size() + 4));
  EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(first));

  char named[MAX_PATH];
  // A nonzero number is used as given, in hex, and no file is created.
  EXPECT_EQ(0x2Au, GetTempFileNameA(folder.Path().c_str(), "x", 0x2A, named));
  EXPECT_EQ(folder.Path() + "/x2A.tmp", named);
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(named));
  EXPECT_EQ(0u, GetTempFileNameA((folder.Path() + "/missing").c_str(), "x", 0, named));
}

TEST(FileDialogs, HeadlessWithoutAResponderBothDialogsAnswerCancelled)
{
  ASSERT_FALSE(PlatformPresenterActive()) << "the suite runs headless";
  CDialog d;
  std::strcpy(d.file, "kept");
  d.dialog.lpstrTitle = "Load Preset";
  EXPECT_FALSE(GetOpenFileNameA(&d.dialog));
  EXPECT_EQ(0u, CommDlgExtendedError()) << "a cancel, not a failure";
  EXPECT_FALSE(GetSaveFileNameA(&d.dialog));
  EXPECT_EQ(0u, CommDlgExtendedError());
  EXPECT_STREQ("kept", d.file);
}

TEST(FileDialogs, AnAnswerThatNamesAnExistingFileWithoutExtensionKeepsIt)
{
  testing_support::TempFolder folder;
  folder.MakeFile("README", "x");
  CAnswer answer(folder.Path() + "/README");
  CDialog d;
  // Appending this would name README.xml, which does not exist and would be refused under
  // OFN_FILEMUSTEXIST.
  d.dialog.lpstrDefExt = "xml";
  d.dialog.Flags = OFN_FILEMUSTEXIST;
  ASSERT_TRUE(GetOpenFileNameA(&d.dialog)) << CommDlgExtendedError();
  EXPECT_EQ(folder.Path() + "/README", d.file);
  EXPECT_EQ(0, d.dialog.nFileExtension);
}
