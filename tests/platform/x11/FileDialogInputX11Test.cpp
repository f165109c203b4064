// The Open and Save dialogs on a real X server under a user's keyboard and mouse: the list, its
// folders and the dialog's parts walked by keys, the name box, clicks, the wheel and the places.
#include "tests/platform/x11/FileDialogX11Fixture.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace x11test;
using namespace file_dialog_test;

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
