// The Open and Save dialogs on a real X server: a modal dialog of the platform's own, played by a
// user on a second connection through XTest while GetOpenFileNameA or GetSaveFileNameA runs its
// loop on the test's thread; the rows are found by their pictures on the screen.
#include "tests/platform/x11/FileDialogRows.h"
#include "tests/platform/x11/X11Fixture.h"

#include "platform/TempFolder.h"
#include "win32/Dialogs.h"

#include <X11/Xatom.h>
#include <X11/keysym.h>

#include <cstring>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

using namespace x11test;

namespace {

const char kDialog[] = "_NET_WM_WINDOW_TYPE_DIALOG";

struct Shot
{
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t At(int x, int y) const
  {
    return x >= 0 && y >= 0 && x < width && y < height ? pixels[static_cast<std::size_t>(y) * width + x] : 0;
  }
};

Shot Grab(Display* display, Window window)
{
  Shot shot;
  XWindowAttributes a{};
  if (!XGetWindowAttributes(display, window, &a))
    return shot;
  XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height),
                            AllPlanes, ZPixmap);
  if (image == nullptr)
    return shot;
  shot.width = a.width;
  shot.height = a.height;
  shot.pixels.resize(static_cast<std::size_t>(a.width) * a.height);
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      shot.pixels[static_cast<std::size_t>(y) * a.width + x] =
          static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF;
  XDestroyImage(image);
  return shot;
}

// The window manager's close: WM_DELETE_WINDOW through WM_PROTOCOLS; waits until it is gone.
void Close(Display* display, Window window)
{
  AskToClose(display, window);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (std::chrono::steady_clock::now() < deadline) {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(display, window, &a) || a.map_state != IsViewable)
      return;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

std::vector<ShownRow> RowsOf(const Shot& shot)
{
  const PixelAt pixel = [&](int x, int y) { return shot.At(x, y); };
  return ShownRows(pixel, EntriesColumn(pixel, shot.width, shot.height), 0, shot.height);
}

std::string ClassOf(Display* display, Window window) { return RoleOf(display, window); }

Window OfClass(Display* display, const char* name)
{
  for (Window w : WindowsOfType(display, kDialog))
    if (ClassOf(display, w) == name)
      return w;
  return 0;
}

bool WaitFor(const std::function<bool()>& condition, int milliseconds = 5000)
{
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// The user's side: the dialog's X window and what can be done to it.
class CUserHands
{
public:
  CUserHands(Display* display, Window dialog) : m_display(display), m_dialog(dialog)
  {
    XWindowAttributes a{};
    a = x11test::RootAttributes(display, dialog);
    m_x = a.x;
    m_y = a.y;
    m_width = a.width;
    m_height = a.height;
  }
  Shot Look() const { return Grab(m_display, m_dialog); }
  std::vector<ShownRow> Rows() const { return RowsOf(Look()); }
  // Waits until the list shows what the condition wants.
  bool RowsBecome(const std::function<bool(const std::vector<ShownRow>&)>& condition) const
  {
    return WaitFor([&] { return condition(Rows()); });
  }
  bool RowCount(std::size_t count) const
  {
    return RowsBecome([&](const std::vector<ShownRow>& rows) { return rows.size() == count; });
  }
  void Key(KeySym keysym) const { Press(m_display, keysym); }
  void Type(const std::string& text) const
  {
    const KeyCode shift = XKeysymToKeycode(m_display, XK_Shift_L);
    for (char c : text) {
      const bool upper = c >= 'A' && c <= 'Z';
      if (upper)
        XTestFakeKeyEvent(m_display, shift, True, CurrentTime);
      Key(c == '.'   ? XK_period
          : c == '/' ? XK_slash
          : c == ' ' ? XK_space
                     : static_cast<KeySym>(upper ? c - 'A' + 'a' : c));
      if (upper)
        XTestFakeKeyEvent(m_display, shift, False, CurrentTime);
    }
    XSync(m_display, False);
  }
  // A key whose symbol the keyboard map lacks (a letter beyond ASCII), on the spare key code
  // (CSpareKey puts the map back).
  void TypeSymbol(KeySym keysym) const
  {
    int low = 0, high = 0;
    XDisplayKeycodes(m_display, &low, &high);
    const KeyCode spare = static_cast<KeyCode>(high - 1);
    KeySym symbols[1] = {keysym};
    XChangeKeyboardMapping(m_display, spare, 1, symbols, 1);
    XSync(m_display, False);
    XTestFakeKeyEvent(m_display, spare, True, CurrentTime);
    XTestFakeKeyEvent(m_display, spare, False, CurrentTime);
    XSync(m_display, False);
  }
  void Click(int x, int y, int times = 1) const
  {
    XTestFakeMotionEvent(m_display, -1, m_x + x, m_y + y, CurrentTime);
    for (int i = 0; i < times; ++i) {
      XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
      XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
    }
    XSync(m_display, False);
    WaitForWindowManager(m_display);
  }
  void Wheel(int x, int y, bool down) const
  {
    XTestFakeMotionEvent(m_display, -1, m_x + x, m_y + y, CurrentTime);
    XTestFakeButtonEvent(m_display, down ? 5 : 4, True, CurrentTime);
    XTestFakeButtonEvent(m_display, down ? 5 : 4, False, CurrentTime);
    XSync(m_display, False);
  }
  // Answers the message box the dialog shows, with a key, and waits until the box is gone and,
  // when the dialog stays, until it has the keyboard again.
  bool AnswerBox(KeySym keysym, bool dialogStays, std::string* caption = nullptr) const
  {
    Window box = 0;
    if (!WaitFor([&] { return (box = OfClass(m_display, "OrchidMessageBox")) != 0; }) || !HasFocus(box))
      return false;
    if (caption != nullptr) {
      char* name = nullptr;
      if (XFetchName(m_display, box, &name) && name != nullptr) {
        *caption = name;
        XFree(name);
      }
    }
    Key(keysym);
    return WaitFor([&] { return OfClass(m_display, "OrchidMessageBox") == 0; }) && (!dialogStays || HasFocus(m_dialog));
  }
  // Waits until the window has the keyboard.
  bool HasFocus(Window window) const
  {
    return WaitFor([&] {
      Window focus = 0;
      int revert = 0;
      XGetInputFocus(m_display, &focus, &revert);
      return focus == window;
    });
  }
  int x() const { return m_x; }
  int y() const { return m_y; }
  int width() const { return m_width; }
  int height() const { return m_height; }
  Window window() const { return m_dialog; }

private:
  Display* m_display;
  Window m_dialog;
  int m_x = 0, m_y = 0, m_width = 0, m_height = 0;
};

// Keeps the keyboard map of the spare key code that TypeSymbol changes, and puts it back.
class CSpareKey
{
public:
  explicit CSpareKey(Display* display) : m_display(display)
  {
    int low = 0;
    XDisplayKeycodes(display, &low, &m_high);
    m_old = XGetKeyboardMapping(display, static_cast<KeyCode>(m_high - 1), 1, &m_width);
  }
  ~CSpareKey()
  {
    if (m_old == nullptr)
      return;
    XChangeKeyboardMapping(m_display, m_high - 1, m_width, m_old, 1);
    XFree(m_old);
    XSync(m_display, False);
  }
  CSpareKey(const CSpareKey&) = delete;
  CSpareKey& operator=(const CSpareKey&) = delete;

private:
  Display* m_display;
  int m_high = 0;
  int m_width = 0;
  KeySym* m_old = nullptr;
};

// An OPENFILENAMEA with its own buffers.
struct CRequest
{
  explicit CRequest(const std::string& file = std::string())
  {
    std::memset(&dialog, 0, sizeof dialog);
    dialog.lStructSize = sizeof dialog;
    dialog.lpstrFile = this->file;
    dialog.nMaxFile = sizeof this->file;
    dialog.lpstrDefExt = "preset";
    dialog.lpstrFilter = "Presets Files (*.preset)\0*.preset\0Text (*.txt)\0*.txt\0All Files\0*.*\0";
    dialog.nFilterIndex = 1;
    dialog.Flags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST;
    std::snprintf(this->file, sizeof this->file, "%s", file.c_str());
  }
  OPENFILENAMEA dialog;
  char file[1024] = {};
};

class FileDialogX11 : public X11Test
{
protected:
  void SetUp() override
  {
    X11Test::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    WNDCLASSA info{};
    info.lpfnWndProc = &DefWindowProcA;
    info.lpszClassName = "FileDialogX11Owner";
    RegisterClassA(&info);
    owner_ = Keep(CreateWindowExA(0, "FileDialogX11Owner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 200, 500,
                                  400, nullptr, nullptr, nullptr, nullptr));
    Settle();
    folder.MakeFolder("Presets");
    folder.MakeFolder("Presets/Mine");
    folder.MakeFile("Presets/Mine/deep.preset", "x");
    for (const char* name : {"Presets/Bright.preset", "Presets/Warm.preset", "Presets/notes.txt"})
      folder.MakeFile(name, "x");
    presets = folder.Path() + "/Presets";
  }

  // Runs the dialog with a user who acts once it is up.
  BOOL Run(bool save, CRequest& request, const std::function<void(const CUserHands&)>& act)
  {
    request.dialog.hwndOwner = owner_;
    User user(kDialog, 1, [&](Display* display, const std::vector<Window>& windows) {
      const CUserHands hands(display, windows.front());
      // The dialog draws its list before the user acts.
      if (!WaitFor([&] { return !hands.Rows().empty() || hands.Look().At(hands.width() / 2, 60) == 0xFFFFFF; }))
        return;
      act(hands);
      // A user who did not end the dialog: it is closed, and the test fails on what it returned.
      if (!WaitFor([&] { return OfClass(display, "OrchidFileDialog") == 0; }, 3000)) {
        ADD_FAILURE() << "the dialog was still up";
        for (int i = 0; i < 5; ++i)
          if (Window box = OfClass(display, "OrchidMessageBox"))
            Close(display, box);
        Close(display, windows.front());
      }
    });
    const BOOL chosen = save ? GetSaveFileNameA(&request.dialog) : GetOpenFileNameA(&request.dialog);
    user.Join();
    EXPECT_EQ(user.seen(), 1) << "the dialog came up";
    EXPECT_TRUE(IsWindowEnabled(owner_)) << "the owner is enabled again";
    XSync(display(), False);
    EXPECT_EQ(OfClass(display(), "OrchidFileDialog"), 0u) << "the dialog is gone";
    return chosen;
  }

  HWND owner_ = nullptr;
  testing_support::TempFolder folder;
  std::string presets;
};

std::vector<Atom> AtomsOf(Display* display, Window window, const char* property)
{
  std::vector<Atom> atoms;
  Atom actual = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, XInternAtom(display, property, False), 0, 16, False, XA_ATOM, &actual,
                         &format, &items, &after, &data) == Success &&
      data != nullptr) {
    atoms.assign(reinterpret_cast<Atom*>(data), reinterpret_cast<Atom*>(data) + items);
    XFree(data);
  }
  return atoms;
}

}  // namespace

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
      for (Atom atom : AtomsOf(d, hands.window(), "_NET_WM_STATE"))
        modal = modal || atom == XInternAtom(d, "_NET_WM_STATE_MODAL", False);
      XWindowAttributes owner{};
      owner = x11test::RootAttributes(d, ownerXid);
      dx = (hands.x() + hands.width() / 2) - (owner.x + owner.width / 2);
      dy = (hands.y() + hands.height() / 2) - (owner.y + owner.height / 2);
      XCloseDisplay(d);
      ownerDisabled = !IsWindowEnabled(owner_);
      hands.Key(XK_Escape);
    });
    EXPECT_FALSE(chosen);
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
  SetWindowPos(owner_, nullptr, 1150, 950, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
  Settle();
  CRequest request(presets + "/");
  XWindowAttributes screen{};
  screen = x11test::RootAttributes(display(), DefaultRootWindow(display()));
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

TEST_F(FileDialogX11, TheKeyboardWalksTheListTheFoldersAndTheParts)
{
  // The list: Mine, Bright.preset, Brown.preset, Warm.preset (notes.txt is not a preset).
  folder.MakeFile("Presets/Brown.preset", "x");
  const struct
  {
    const char* what;
    std::function<void(const CUserHands&)> keys;
    std::string chosen;  // "" when cancelled
  } cases[] = {
      {"Down twice and Return",
       [](const CUserHands& h) {
         h.Key(XK_Down);
         h.Key(XK_Down);
         h.Key(XK_Return);
       },
       presets + "/Bright.preset"},
      {"End and Return",
       [](const CUserHands& h) {
         h.Key(XK_End);
         h.Key(XK_Return);
       },
       presets + "/Warm.preset"},
      {"letters typed together",
       [](const CUserHands& h) {
         h.Type("bro");
         h.Key(XK_Return);
       },
       presets + "/Brown.preset"},
      {"the same letter again moves on",
       [](const CUserHands& h) {
         h.Type("bb");
         h.Key(XK_Return);
       },
       presets + "/Brown.preset"},
      {"a letter selects",
       [](const CUserHands& h) {
         h.Type("w");
         h.Key(XK_Return);
       },
       presets + "/Warm.preset"},
      {"Return opens a folder",
       [](const CUserHands& h) {
         h.Key(XK_Home);
         h.Key(XK_Return);
         h.RowCount(1);
         h.Key(XK_Down);
         h.Key(XK_Return);
       },
       presets + "/Mine/deep.preset"},
      {"Backspace goes up to the folder it came from",
       [](const CUserHands& h) {
         h.Key(XK_Home);
         h.Key(XK_Return);
         h.RowCount(1);
         h.Key(XK_BackSpace);
         h.RowCount(4);
         h.Key(XK_Down);
         h.Key(XK_Return);
       },
       presets + "/Bright.preset"},
      {"Tab to the name box and type",
       [](const CUserHands& h) {
         h.Key(XK_Tab);
         h.Type("Warm");
         h.Key(XK_Return);
       },
       presets + "/Warm.preset"},
      {"a path typed into the name box",
       [](const CUserHands& h) {
         h.Key(XK_Tab);
         h.Type("Mine/deep");
         h.Key(XK_Return);
       },
       presets + "/Mine/deep.preset"},
      {"Escape",
       [](const CUserHands& h) {
         h.Key(XK_Down);
         h.Key(XK_Escape);
       },
       ""},
      {"Tab to Cancel and Return",
       [](const CUserHands& h) {
         for (int i = 0; i < 4; ++i)  // name box, filter, Open, Cancel
           h.Key(XK_Tab);
         h.Key(XK_Return);
       },
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CRequest request(presets + "/");
    const BOOL chosen = Run(false, request, c.keys);
    EXPECT_EQ(chosen != FALSE, !c.chosen.empty());
    if (chosen) {
      EXPECT_EQ(request.file, c.chosen);
    } else {
      EXPECT_EQ(CommDlgExtendedError(), 0u);
    }
  }
}

TEST_F(FileDialogX11, TabbingIntoTheNameBoxTakesItsTextSoThatTypingReplacesIt)
{
  // An existing file: the keyboard starts in the list, the name box holds the file's name.
  CRequest request(presets + "/Bright.preset");
  EXPECT_TRUE(Run(false, request, [](const CUserHands& h) {
    h.Key(XK_Tab);
    h.Type("Warm");
    h.Key(XK_Return);
  }));
  EXPECT_EQ(request.file, presets + "/Warm.preset");
}

TEST_F(FileDialogX11, APlaceholderNameIsTypedOverAtOnce)
{
  // The name names nothing here: the keyboard starts in the name box, its text selected.
  CRequest request(presets + "/Preset File");
  EXPECT_TRUE(Run(false, request, [](const CUserHands& h) {
    h.Type("Mine/deep");
    h.Key(XK_Return);
  }));
  EXPECT_EQ(request.file, presets + "/Mine/deep.preset");
}

TEST_F(FileDialogX11, AFileNameOfTheFolderLeftIsNotOfferedInTheNextOne)
{
  const struct
  {
    const char* what;
    bool save;
    std::string chosen;
  } cases[] = {
      // Open: the name is dropped, so Return in Mine asks nothing; Down and Return take its file.
      {"open", false, presets + "/Mine/deep.preset"},
      // Save: the name is the one to save under, in the folder now shown.
      {"save", true, presets + "/Mine/Bright.preset"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CRequest request(presets + "/Bright.preset");
    const bool save = c.save;
    EXPECT_TRUE(Run(c.save, request, [save](const CUserHands& h) {
      if (save)
        h.Key(XK_Tab);  // from the name box round to the list: the filter, Save, Cancel, Up, places, list
      for (int i = 0; save && i < 5; ++i)
        h.Key(XK_Tab);
      h.Key(XK_Home);  // the folder Mine
      h.Key(XK_Return);
      ASSERT_TRUE(h.RowCount(1)) << "Mine opened";
      h.Key(XK_Return);
      if (!save) {
        h.Key(XK_Down);
        h.Key(XK_Return);
      }
    }));
    EXPECT_EQ(request.file, c.chosen);
  }
}

TEST_F(FileDialogX11, TheMouseSelectsOpensAcceptsAndScrolls)
{
  folder.MakeFolder("Many");
  for (int i = 0; i < 40; ++i)
    folder.MakeFile("Many/p" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".preset", "x");

  // A click selects a file, whose name goes into the name box; Return takes it.
  CRequest first(presets + "/");
  EXPECT_TRUE(Run(false, first, [](const CUserHands& h) {
    // Until the dialog's first picture is put, its window shows what lay under it.
    ASSERT_TRUE(h.RowCount(3));
    const std::vector<ShownRow> rows = h.Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0].folder);
    EXPECT_FALSE(rows[2].folder);
    h.Click(h.width() / 2, rows[2].y);
    h.Key(XK_Tab);  // into the name box, which holds the name now
    h.Key(XK_Return);
  }));
  EXPECT_EQ(first.file, presets + "/Warm.preset");

  // A double click opens a folder and accepts a file.
  CRequest second(presets + "/");
  EXPECT_TRUE(Run(false, second, [](const CUserHands& h) {
    ASSERT_TRUE(h.RowCount(3));
    h.Click(h.width() / 2, h.Rows()[0].y, 2);
    ASSERT_TRUE(h.RowCount(1)) << "the folder opened";
    h.Click(h.width() / 2, h.Rows()[0].y, 2);
  }));
  EXPECT_EQ(second.file, presets + "/Mine/deep.preset");

  // The wheel scrolls the list by three rows a notch, the selection stays where it was.
  CRequest third(folder.Path() + "/Many/");
  int shown = 0;
  const auto many = [](const std::vector<ShownRow>& rows) { return rows.size() > 5; };
  EXPECT_TRUE(Run(false, third, [&](const CUserHands& h) {
    ASSERT_TRUE(h.RowsBecome(many));
    const std::vector<ShownRow> rows = h.Rows();
    shown = static_cast<int>(rows.size());
    const Shot before = h.Look();
    h.Wheel(h.width() / 2, rows[0].y, true);
    h.Wheel(h.width() / 2, rows[0].y, true);
    // The first row shown is p06 now: a click there and Return take it.
    ASSERT_TRUE(WaitFor([&] { return h.Look().pixels != before.pixels; }));
    h.Click(h.width() / 2, rows[0].y);
    h.Key(XK_Return);
  }));
  EXPECT_GT(shown, 5);
  EXPECT_LT(shown, 40) << "not all rows fit";
  EXPECT_EQ(third.file, folder.Path() + "/Many/p06.preset");

  // Page Down moves by the rows wholly in view less one.
  CRequest fourth(folder.Path() + "/Many/");
  int whole = 0;
  EXPECT_TRUE(Run(false, fourth, [&](const CUserHands& h) {
    // The keys go to the dialog once it has the keyboard.
    ASSERT_TRUE(h.RowsBecome(many));
    ASSERT_TRUE(h.HasFocus(h.window()));
    const std::vector<ShownRow> rows = h.Rows();
    ASSERT_GE(rows.size(), 2u);
    const PixelAt pixel = [shot = h.Look()](int x, int y) { return shot.At(x, y); };
    HWND list = WindowFromPoint(POINT{h.x() + EntriesColumn(pixel, h.width(), h.height()), h.y() + rows[0].y});
    RECT client{};
    GetClientRect(list, &client);
    whole = client.bottom / (rows[1].y - rows[0].y);
    h.Key(XK_Home);
    h.Key(XK_Next);
    h.Key(XK_Return);
  }));
  EXPECT_GT(whole, 5);
  char expected[32];
  std::snprintf(expected, sizeof expected, "/Many/p%02d.preset", whole - 1);
  EXPECT_EQ(fourth.file, folder.Path() + expected);
}

TEST_F(FileDialogX11, APlaceOpensItsFolderAtOneClick)
{
  testing_support::ScopedEnvironment home("HOME", folder.Path());
  testing_support::ScopedEnvironment documents("XDG_DOCUMENTS_DIR", presets);
  folder.MakeFolder("Elsewhere");
  folder.MakeFile("Elsewhere/far.preset", "x");
  PlatformAddFileDialogPlace("Far Away", (folder.Path() + "/Elsewhere").c_str());
  CRequest request(presets + "/");
  EXPECT_TRUE(Run(false, request, [&](const CUserHands& h) {
    // Places: Home, Documents (the presets here), then the added ones, "Far Away" last among them.
    const Shot shot = h.Look();
    std::vector<int> places;
    int lastY = -100;
    for (int y = 0; y < shot.height; ++y)
      if (shot.At(24, y) == platform::dialogs::kFolderPictureColour) {
        if (y - lastY > 3)
          places.push_back(y + 3);
        lastY = y;
      }
    ASSERT_GE(places.size(), 3u);
    h.Click(40, places.back());
    ASSERT_TRUE(h.RowsBecome([](const std::vector<ShownRow>& rows) { return rows.size() == 1 && !rows[0].folder; }));
    h.Key(XK_Tab);
    h.Key(XK_Tab);
    h.Type("far");
    h.Key(XK_Return);
  }));
  EXPECT_EQ(request.file, folder.Path() + "/Elsewhere/far.preset");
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
  EXPECT_EQ(request.dialog.nFilterIndex, 2u) << "the filter chosen comes back";
  EXPECT_STREQ(request.file + request.dialog.nFileOffset, "notes.txt");
  EXPECT_STREQ(request.file + request.dialog.nFileExtension, "txt");
}

TEST_F(FileDialogX11, TheFlagsRefuseAskAndReport)
{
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
    for (int i = 0; i < 4; ++i)
      h.Key(XK_BackSpace);
    h.Type("Warm");
    h.Key(XK_Return);
  }));
  EXPECT_EQ(open.file, presets + "/Warm.preset");
  EXPECT_EQ(caption, "Load Preset");
  PlatformMessageBoxRecord box{};
  PlatformGetLastMessageBox(&box);
  EXPECT_NE(std::string(box.text).find("\"cold.preset\" does not exist"), std::string::npos) << box.text;

  // OFN_OVERWRITEPROMPT: No goes back to the dialog, Yes takes the existing file.
  CRequest save(presets + "/Default Settings");
  save.dialog.Flags |= OFN_OVERWRITEPROMPT;
  int asked = 0;
  EXPECT_TRUE(Run(true, save, [&](const CUserHands& h) {
    h.Type("Bright");
    h.Key(XK_Return);
    asked += h.AnswerBox(XK_n, true);
    h.Key(XK_Return);
    asked += h.AnswerBox(XK_y, false);
  }));
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(save.file, presets + "/Bright.preset");
  PlatformGetLastMessageBox(&box);
  EXPECT_EQ(box.type & 0x0F, static_cast<UINT>(MB_YESNO));

  // A path that does not fit the buffer: the dialog ends with FNERR_BUFFERTOOSMALL.
  CRequest small(presets + "/");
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
  ASSERT_EQ(chmod(folder.Path().c_str(), 0755), 0);
  const uid_t was = geteuid();
  if (was == 0) {
    ASSERT_EQ(seteuid(65534), 0);
  }
  CRequest request(presets + "/Locked/");
  std::size_t rows = 99;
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
    static const char* Respond(BOOL, const OPENFILENAMEA*, void* context) { return static_cast<const char*>(context); }
  };
  const std::string path = presets + "/Bright.preset";
  PlatformSetFileDialogResponder(&Answer::Respond, const_cast<char*>(path.c_str()));
  CRequest request(presets + "/");
  const BOOL chosen = GetOpenFileNameA(&request.dialog);
  PlatformSetFileDialogResponder(nullptr, nullptr);
  EXPECT_TRUE(chosen);
  EXPECT_EQ(request.file, path);
  XSync(display(), False);
  EXPECT_EQ(OfClass(display(), "OrchidFileDialog"), 0u);
}
