// Font descriptions, their LOGFONT form, owned and shared fonts and the font manager.
#include "Orchid/Graphics/Font.h"
#include "Orchid/Graphics/FontManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace Orchid::Graphics;

// Counts notifications. It is registered by address, so it has to be removed before it is
// destroyed.
struct CountingListener : Orchid::Core::ICommand
{
  void Execute() override { ++count; }
  int count = 0;
};

// GetObjectType returns zero for a handle that is no longer valid, which is how the tests see that
// a font was deleted.
bool HandleAlive(HFONT handle) { return GetObjectType(handle) == DWORD(OBJ_FONT); }

TEST(FontDescription, SettersNotifyOnlyOnChangeAndCopyNotifiesOnce)
{
  CFontDescription d;
  CountingListener listener;
  d.GetChangedEvents().AddListener(&listener);
  // These are the values a new description already holds, so nothing is reported; a null face name
  // counts as an empty one.
  d.SetWeight(400);
  d.SetQuality(1);
  d.SetFaceName("");
  d.SetFaceName(nullptr);
  EXPECT_EQ(listener.count, 0);
  d.SetWeight(700);
  d.SetFaceName("Arial");
  d.SetAngle(90.0f);
  EXPECT_EQ(listener.count, 3);

  CFontDescription other;
  other.SetHeight(-12);
  other.SetItalic(true);
  other.SetFaceName("Courier New");
  // Weight, angle, height, italic and face name all differ here, yet the listener hears of one
  // change. The second copy finds nothing different and stays silent.
  d.CopyFrom(other);
  EXPECT_EQ(listener.count, 4);
  d.CopyFrom(other);
  EXPECT_EQ(listener.count, 4);
  EXPECT_TRUE(EqualFontDescriptions(d, other));
  d.GetChangedEvents().RemoveListener(&listener);
}

TEST(FontDescription, LogFontTable)
{
  // Angles are in degrees and LOGFONT wants tenths: 45.04 gives 450.4 and becomes 450, while 45.05
  // gives 450.5 and becomes 451. Qualities outside the known range fall back to the default.
  struct Case
  {
    const char* what;
    const char* face;
    float angle;
    int quality;
    const char* expectedFace;
    LONG escapement;
    BYTE lfQuality;
  } const cases[] = {
      {"defaults", "", 0.0f, 1, "", 0, ANTIALIASED_QUALITY},
      {"right angle", "Arial", 90.0f, 2, "Arial", 900, CLEARTYPE_QUALITY},
      {"rounds to tenths", "Arial", 45.04f, 3, "Arial", 450, NONANTIALIASED_QUALITY},
      {"rounds half up", "Arial", 45.05f, 0, "Arial", 451, DEFAULT_QUALITY},
      {"unknown quality", "Arial", 0.0f, 7, "Arial", 0, DEFAULT_QUALITY},
      {"face of 40 characters cut to 31", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn", 0.0f, 1,
       "ABCDEFGHIJKLMNOPQRSTUVWXYZabcde", 0, ANTIALIASED_QUALITY},
  };
  for (const Case& c : cases) {
    CFontDescription d;
    d.SetFaceName(c.face);
    d.SetAngle(c.angle);
    d.SetQuality(c.quality);
    d.SetHeight(-13);
    d.SetUnderline(true);
    const LOGFONTA log = ToLogFont(d);
    // LOGFONT has room for 32 characters including the terminator, so 31 of a long name survive.
    EXPECT_STREQ(log.lfFaceName, c.expectedFace) << c.what;
    EXPECT_EQ(log.lfEscapement, c.escapement) << c.what;
    // Orientation follows escapement, so the characters turn together with their baseline.
    EXPECT_EQ(log.lfOrientation, c.escapement) << c.what;
    EXPECT_EQ(log.lfQuality, c.lfQuality) << c.what;
    EXPECT_EQ(log.lfHeight, -13);
    EXPECT_EQ(log.lfUnderline, 1);
    EXPECT_EQ(log.lfItalic, 0);
    EXPECT_EQ(log.lfOutPrecision, OUT_STRING_PRECIS);
    EXPECT_EQ(log.lfClipPrecision, CLIP_STROKE_PRECIS);
  }
}

TEST(FontDescription, ReadingALogFont)
{
  LOGFONTA log{};
  log.lfEscapement = 2700;
  log.lfQuality = CLEARTYPE_QUALITY;
  log.lfWeight = 600;
  log.lfItalic = 1;
  log.lfUnderline = 2;  // only 1 counts as set
  std::strcpy(log.lfFaceName, "Times New Roman");
  CFontDescription d;
  ReadLogFont(log, d);
  EXPECT_EQ(d.GetAngle(), 270.0f);
  EXPECT_EQ(d.GetQuality(), 2);
  EXPECT_EQ(d.GetWeight(), 600);
  EXPECT_TRUE(d.GetItalic());
  EXPECT_FALSE(d.GetUnderline());
  EXPECT_STREQ(d.GetFaceName(), "Times New Roman");
  // Indexed by LOGFONT quality: default, draft and proof all read as 0, then non-antialiased as 3,
  // antialiased as 1 and ClearType as 2.
  const int back[] = {0, 0, 0, 3, 1, 2};
  for (BYTE q = 0; q <= 5; ++q)
    EXPECT_EQ(QualityFromLogFont(q), back[q]) << int(q);
}

TEST(Font, RemakesItsHandleOnlyAfterAChangeAndReadsGivenHandles)
{
  CFont font;
  font.SetFaceName("Arial");
  font.SetHeight(-12);
  HFONT first = font.GetHandle();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(font.GetHandle(), first);
  // Setting an equal value is no change, so the handle already given out stays valid.
  font.SetHeight(-12);
  EXPECT_EQ(font.GetHandle(), first);
  // Two changes cost one remake: the next GetHandle creates the new font and deletes the first
  // handle, so callers must not keep handles across changes.
  font.SetAngle(90.0f);
  font.SetItalic(true);
  HFONT second = font.GetHandle();
  EXPECT_FALSE(HandleAlive(first));
  LOGFONTA log{};
  // Reads the attributes back from GDI itself; the return value is the number of bytes stored.
  ASSERT_EQ(GetObjectA(second, sizeof log, &log), int(sizeof log));
  EXPECT_EQ(log.lfEscapement, 900);
  EXPECT_EQ(log.lfItalic, 1);

  // The clone copies the description but makes a handle of its own.
  std::unique_ptr<IFont> clone(font.Clone());
  EXPECT_TRUE(EqualFontDescriptions(*clone, font));
  EXPECT_NE(clone->GetHandle(), second);

  // Detaching ends the font's ownership. The adopting font takes the handle over, reads its
  // description from it, and deletes it when given null, which also resets the description to
  // defaults.
  HFONT detached = font.DetachHandle();
  EXPECT_EQ(detached, second);
  CFont adopted(detached);
  EXPECT_EQ(adopted.GetHandle(), detached);
  EXPECT_EQ(adopted.GetAngle(), 90.0f);
  EXPECT_STREQ(adopted.GetFaceName(), "Arial");
  adopted.SetHandle(nullptr);
  EXPECT_FALSE(HandleAlive(detached));
  EXPECT_TRUE(EqualFontDescriptions(adopted, CFontDescription()));
}

TEST(FontManager, SharesOneHandlePerDescriptionAndFreesItWithTheLastUser)
{
  CFontManager manager;
  CFontDescription arial;
  arial.SetFaceName("Arial");
  HFONT handle = nullptr;
  {
    // The inner scope destroys the fonts before the manager, to which they give back their
    // references.
    CSharedFont a(arial, &manager), b(arial, &manager);
    handle = a.GetHandle();
    EXPECT_EQ(b.GetHandle(), handle);
    EXPECT_EQ(manager.GetReferenceCount(arial), 2);
    CFontDescription lower;
    // Face names are compared with case, so "arial" gets its own entry beside "Arial".
    lower.SetFaceName("arial");
    CSharedFont c(lower, &manager);
    EXPECT_NE(c.GetHandle(), handle);
    EXPECT_EQ(manager.GetEntryCount(), 2);
  }
  EXPECT_EQ(manager.GetEntryCount(), 0);
  EXPECT_FALSE(HandleAlive(handle));
  manager.Release(arial);  // unknown: nothing
}

TEST(FontManager, AChangedFontReleasesTheEntryItAcquiredUnder)
{
  CFontManager manager;
  CFontDescription arial;
  arial.SetFaceName("Arial");
  HFONT shared = nullptr;
  {
    CSharedFont a(arial, &manager), b(arial, &manager);
    shared = a.GetHandle();
    // The handle is not needed here; the call makes b take its own reference, which brings the
    // count to 2.
    b.GetHandle();
    a.SetHeight(-20);
    EXPECT_EQ(manager.GetReferenceCount(arial), 2);  // released only on the next GetHandle
    HFONT bigger = a.GetHandle();
    EXPECT_NE(bigger, shared);
    EXPECT_EQ(manager.GetReferenceCount(arial), 1);
    // A shared font is itself a description, so it serves as the key to its new entry.
    EXPECT_EQ(manager.GetReferenceCount(a), 1);
    EXPECT_EQ(b.GetHandle(), shared);
    EXPECT_TRUE(HandleAlive(shared));

    // A change followed by destruction gives back the old entry, not the new description's.
    b.SetWeight(700);
    EXPECT_EQ(manager.GetReferenceCount(b), 0);
  }
  EXPECT_EQ(manager.GetEntryCount(), 0);
  EXPECT_FALSE(HandleAlive(shared));
}

TEST(FontManager, ClonesOfASharedFontShareTheProvider)
{
  CFontManager manager;
  CSharedFont font(&manager);
  font.SetFaceName("Liberation Sans");
  // The clone asks the same manager, so equal descriptions lead to one handle with two references.
  std::unique_ptr<IFont> clone(font.Clone());
  EXPECT_EQ(clone->GetHandle(), font.GetHandle());
  EXPECT_EQ(manager.GetReferenceCount(font), 2);
}

TEST(FontManager, DefaultFontIsTheStockGuiFont)
{
  IFont& font = GetDefaultFont();
  EXPECT_EQ(&font, &GetDefaultFont());
  EXPECT_STREQ(font.GetFaceName(), "MS Shell Dlg");
  EXPECT_EQ(font.GetHeight(), -11);
  EXPECT_NE(font.GetHandle(), nullptr);
  // The instance is shared by the whole process, so other users may hold this font too and an
  // exact count cannot be expected.
  EXPECT_GE(CFontManager::Instance().GetReferenceCount(font), 1);
}

}  // namespace
