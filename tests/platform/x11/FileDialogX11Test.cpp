// The Open and Save dialogs on a real X server as windows and as calls: modal to their owner and
// kept on the screen, the request's filters and flags, names beyond ASCII, a folder that cannot
// be read, and an installed responder that needs no window.
#include "tests/platform/x11/FileDialogX11Fixture.h"

#include <cstdlib>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

using namespace x11test;
using namespace file_dialog_test;

// Hands each request to Run with a callback that plays the user: while the dialog is up it presses
// keys and copies what it sees into locals. Those locals, the request's buffer and flags and the
// error code are checked after Run returns. Tab counts follow the dialog's tab order (list, name,
// filter, Open, Cancel, Up, places), so a new control there shifts them. The last test calls
// GetOpenFileNameA itself, with a responder in place of the user.
TEST_F(FileDialogX11, TheDialogIsModalToItsOwnerCentredOnItAndTitled)
{
  const struct
  {
    bool save;
    const char* title;
    const char* shown;
  } cases[] = {{false, nullptr, "Open"}, {true, nullptr, "Save As"}, {true, "Save Preset As", "Save Preset As"}};
  const unsigned long ownerXid = PlatformGetDisplayWindow(owner_);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    CRequest request(presets + "/");
    request.dialog.lpstrTitle = c.title;
    std::string title, className;
    Window transient = 0;
    bool modal = false, ownerDisabled = false;
    // Starts far outside the tolerances, so the centring checks fail if the callback never
    // measures.
    int dx = 1000, dy = 1000;
    const BOOL chosen = Run(c.save, request, [&](const CUserHands& hands) {
      Display* d = XOpenDisplay(nullptr);
      char* name = nullptr;
      if (XFetchName(d, hands.window(), &name) && name != nullptr) {
        title = name;
        XFree(name);
      }
      className = ClassOf(d, hands.window());
      XGetTransientForHint(d, hands.window(), &transient);
      for (Atom atom : PropertyAtoms(d, hands.window(), "_NET_WM_STATE"))
        modal = modal || atom == XInternAtom(d, "_NET_WM_STATE_MODAL", False);
      XWindowAttributes owner{};
      owner = x11test::RootAttributes(d, ownerXid);
      // Centre against centre: an owner at x 100 and 400 wide has its centre at 300, and a dialog
      // 200 wide must then start at about 200.
      dx = (hands.x() + hands.width() / 2) - (owner.x + owner.width / 2);
      dy = (hands.y() + hands.height() / 2) - (owner.y + owner.height / 2);
      XCloseDisplay(d);
      ownerDisabled = !IsWindowEnabled(owner_);
      // Comes last, because the dialog's window cannot be queried once Escape has closed it.
      hands.Key(XK_Escape);
    });
    EXPECT_FALSE(chosen);
    // A cancel and a failure both return FALSE; only the zero error code tells them apart.
    EXPECT_EQ(CommDlgExtendedError(), 0u) << "Escape cancels";
    EXPECT_STREQ(request.file, (presets + "/").c_str()) << "a cancel leaves the buffer";
    EXPECT_EQ(title, c.shown);
    EXPECT_EQ(className, "OrchidFileDialog");
    EXPECT_EQ(transient, ownerXid);
    EXPECT_TRUE(modal);
    EXPECT_TRUE(ownerDisabled);
    // The frame's caption shifts the client area by its height at most.
    EXPECT_LE(std::abs(dx), 2);
    EXPECT_LE(std::abs(dy), 12);
  }
}

TEST_F(FileDialogX11, AnOwnerAtTheScreensEdgeKeepsTheDialogOnTheScreen)
{
  // The owner's centre lies near (1300, 1050), so a dialog merely centred on it would cross the
  // right and bottom edges of a screen of about that size or smaller.
  SetWindowPos(owner_, nullptr, 1150, 950, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
  Settle();
  CRequest request(presets + "/");
  XWindowAttributes screen{};
  screen = x11test::RootAttributes(display(), DefaultRootWindow(display()));
  // The -1 values fail the checks if the callback never runs; the zeros for right and bottom would
  // pass by themselves.
  int right = 0, bottom = 0, left = -1, top = -1;
  Run(false, request, [&](const CUserHands& hands) {
    left = hands.x();
    top = hands.y();
    right = hands.x() + hands.width();
    bottom = hands.y() + hands.height();
    hands.Key(XK_Escape);
  });
  EXPECT_GE(left, 0);
  EXPECT_GE(top, 0);
  EXPECT_LE(right, screen.width);
  EXPECT_LE(bottom, screen.height);
}

TEST_F(FileDialogX11, TheFilterChoiceLimitsTheFilesAndComesBack)
{
  CRequest request(presets + "/");
  std::size_t presetsShown = 0, textShown = 0;
  EXPECT_TRUE(Run(false, request, [&](const CUserHands& h) {
    presetsShown = h.Rows().size();
    h.Key(XK_Tab);
    h.Key(XK_Tab);   // the filter choice
    h.Key(XK_Down);  // "Text (*.txt)"
    // The list may still hold the three old rows just after the key, so the count is read only
    // once two are shown.
    h.RowsBecome([](const std::vector<ShownRow>& rows) { return rows.size() == 2; });
    textShown = h.Rows().size();
    for (int i = 0; i < 5; ++i)  // Open, Cancel, Up, the places, the list
      h.Key(XK_Tab);
    h.Key(XK_End);
    h.Key(XK_Return);
  }));
  EXPECT_EQ(presetsShown, 3u);
  EXPECT_EQ(textShown, 2u) << "Mine and notes.txt";
  EXPECT_EQ(request.file, presets + "/notes.txt");
  // Filter indices start at 1, so 2 is the second filter, the text one.
  EXPECT_EQ(request.dialog.nFilterIndex, 2u) << "the filter chosen comes back";
  // Both offsets count from the start of the buffer: one to the name after the last slash, the
  // other to the text after the dot.
  EXPECT_STREQ(request.file + request.dialog.nFileOffset, "notes.txt");
  EXPECT_STREQ(request.file + request.dialog.nFileExtension, "txt");
}

TEST_F(FileDialogX11, TheFlagsRefuseAskAndReport)
{
  // Zero leaves no preset answer, so the message boxes come up as windows that AnswerBox can press
  // keys in.
  PlatformSetMessageBoxAnswer(0);
  // OFN_FILEMUSTEXIST: a missing name is refused with a message box, and the dialog stays.
  CRequest open(presets + "/");
  open.dialog.lpstrTitle = "Load Preset";
  std::string caption;
  EXPECT_TRUE(Run(false, open, [&](const CUserHands& h) {
    h.Key(XK_Tab);
    h.Type("cold");
    h.Key(XK_Return);
    ASSERT_TRUE(h.AnswerBox(XK_Return, true, &caption));
    // Four presses remove the four letters of "cold" before the next name is typed.
    for (int i = 0; i < 4; ++i)
      h.Key(XK_BackSpace);
    h.Type("Warm");
    h.Key(XK_Return);
  }));
  EXPECT_EQ(open.file, presets + "/Warm.preset");
  EXPECT_EQ(caption, "Load Preset");
  PlatformMessageBoxRecord box{};
  PlatformGetLastMessageBox(&box);
  // Only "cold" was typed: the extension is added before the file is looked for, so the message
  // names "cold.preset".
  EXPECT_NE(std::string(box.text).find("\"cold.preset\" does not exist"), std::string::npos) << box.text;

  // OFN_OVERWRITEPROMPT: No goes back to the dialog, Yes takes the existing file.
  CRequest save(presets + "/Default Settings");
  save.dialog.Flags |= OFN_OVERWRITEPROMPT;
  int asked = 0;
  EXPECT_TRUE(Run(true, save, [&](const CUserHands& h) {
    h.Type("Bright");
    h.Key(XK_Return);
    // After No the name is still in its field, so Return alone asks a second time; asked counts
    // the boxes that were answered.
    asked += h.AnswerBox(XK_n, true);
    h.Key(XK_Return);
    asked += h.AnswerBox(XK_y, false);
  }));
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(save.file, presets + "/Bright.preset");
  PlatformGetLastMessageBox(&box);
  // The low four bits hold the button set; the mask drops the icon and default-button bits.
  EXPECT_EQ(box.type & 0x0F, static_cast<UINT>(MB_YESNO));

  // A path that does not fit the buffer: the dialog ends with FNERR_BUFFERTOOSMALL.
  CRequest small(presets + "/");
  // "/Warm.preset" and its terminator need 13 characters beyond the folder's path, and 8 are
  // given; the starting folder with its slash still fits.
  small.dialog.nMaxFile = static_cast<DWORD>(presets.size() + 8);
  EXPECT_FALSE(Run(false, small, [](const CUserHands& h) {
    h.Key(XK_End);
    h.Key(XK_Return);
  }));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(FNERR_BUFFERTOOSMALL));
}

TEST_F(FileDialogX11, WithoutHideReadOnlyTheBoxSetsTheReadOnlyFlag)
{
  CRequest request(presets + "/");
  // Assigning instead of adding leaves OFN_HIDEREADONLY out, which brings up the box and puts one
  // more stop in the tab order.
  request.dialog.Flags = OFN_FILEMUSTEXIST;
  EXPECT_TRUE(Run(false, request, [](const CUserHands& h) {
    h.Key(XK_Tab);
    h.Key(XK_Tab);
    h.Key(XK_Tab);  // name, filter, the read-only box
    h.Key(XK_space);
    h.Key(XK_Tab);
    h.Key(XK_Tab);
    h.Key(XK_Tab);
    h.Key(XK_Tab);
    h.Key(XK_Tab);  // Open, Cancel, Up, places, list
    h.Key(XK_End);
    h.Key(XK_Return);
  }));
  EXPECT_EQ(request.file, presets + "/Warm.preset");
  EXPECT_NE(request.dialog.Flags & OFN_READONLY, 0u);
}

TEST_F(FileDialogX11, NamesBeyondAsciiAreShownAndReturnedAsTheyAre)
{
  folder.MakeFile("Presets/Grüße.preset", "x");
  CRequest open(presets + "/");
  EXPECT_TRUE(Run(false, open, [](const CUserHands& h) {
    EXPECT_EQ(h.Rows().size(), 4u);
    h.Type("g");
    h.Key(XK_Return);
  }));
  EXPECT_EQ(open.file, presets + "/Grüße.preset");

  CRequest save(presets + "/Default Settings");
  save.dialog.Flags |= OFN_OVERWRITEPROMPT;
  CSpareKey spare(display());
  EXPECT_TRUE(Run(true, save, [](const CUserHands& h) {
    h.Type("Gr");
    h.TypeSymbol(XK_udiaeresis);
    h.Type("n");
    h.Key(XK_Return);
  }));
  EXPECT_EQ(save.file, presets + "/Grün.preset");
}

TEST_F(FileDialogX11, AFolderThatCannotBeReadShowsALineInsteadOfRows)
{
  folder.MakeFolder("Presets/Locked");
  ASSERT_EQ(chmod((presets + "/Locked").c_str(), 0), 0);
  // The temporary folder itself must let other users pass, or user 65534 could not reach Presets
  // at all.
  ASSERT_EQ(chmod(folder.Path().c_str(), 0755), 0);
  const uid_t was = geteuid();
  if (was == 0) {
    // Root can read a folder whatever its mode, so the test drops to user 65534; only the
    // effective id changes, which lets it return to 0 later.
    ASSERT_EQ(seteuid(65534), 0);
  }
  CRequest request(presets + "/Locked/");
  // Starts at a count that fails, so zero rows must really have been seen.
  std::size_t rows = 99;
  // Counts pixels that are not white and have equal red and green: 0x808080 gives 0x80 for both.
  // Blue is not compared.
  int grey = 0;
  Run(false, request, [&](const CUserHands& h) {
    const Shot shot = h.Look();
    rows = RowsOf(shot).size();
    // The line is grey text near the top of the list.
    for (int y = 44; y < 70; ++y)
      for (int x = shot.width / 3; x < shot.width / 2; ++x)
        grey += shot.At(x, y) != 0xFFFFFF && (shot.At(x, y) >> 16) == ((shot.At(x, y) >> 8) & 0xFF);
    h.Key(XK_Escape);
  });
  // The id goes back first, since the mode of root's folder can only be restored as root. EXPECT
  // instead of ASSERT lets the chmod below run even on failure.
  if (was == 0) {
    EXPECT_EQ(seteuid(0), 0);
  }
  chmod((presets + "/Locked").c_str(), 0755);
  EXPECT_EQ(rows, 0u);
  EXPECT_GT(grey, 20) << "the line that says why";
}

TEST_F(FileDialogX11, AnInstalledResponderStillAnswersWithoutAWindow)
{
  struct Answer
  {
    // Returns the context pointer as the path, so the string behind it has to outlive the dialog
    // call.
    static const char* Respond(BOOL, const OPENFILENAMEA*, void* context) { return static_cast<const char*>(context); }
  };
  const std::string path = presets + "/Bright.preset";
  PlatformSetFileDialogResponder(&Answer::Respond, const_cast<char*>(path.c_str()));
  CRequest request(presets + "/");
  const BOOL chosen = GetOpenFileNameA(&request.dialog);
  // Removed before the checks, so that the responder does not stay installed for later tests.
  PlatformSetFileDialogResponder(nullptr, nullptr);
  EXPECT_TRUE(chosen);
  EXPECT_EQ(request.file, path);
  XSync(display(), False);
  EXPECT_EQ(OfClass(display(), "OrchidFileDialog"), 0u);
}
