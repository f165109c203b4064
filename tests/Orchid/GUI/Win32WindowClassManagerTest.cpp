/*
 * Checks how window class names are built and registered, and who deletes GUI resources, by
 * comparing the toolkit's answers with what the Win32 calls report. A class name is the module's
 * base address in hexadecimal followed by a suffix, and the manager tests register under such
 * names. The manager keeps its own record beside the system's class table, and the tests follow
 * the two as they drift apart and come together again. The resource tests count destructor runs to
 * show when the manager deletes what it was given.
 */
#include "Orchid/GUI/Cursor.h"
#include "Orchid/GUI/ModuleIdentity.h"
#include "Orchid/GUI/ResourcesManager.h"
#include "Orchid/GUI/Win32WindowClassManager.h"
#include "Orchid/Graphics/FontManager.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Orchid::GUI;

namespace {

LRESULT CALLBACK Plain(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  return DefWindowProcA(window, message, wParam, lParam);
}

TEST(ModuleIdentityTest, ClassNamesStartWithTheModuleBaseInHexadecimal)
{
  const SModuleIdentity identity = GetModuleIdentity();
  EXPECT_GT(identity.path.GetLength(), 0);
  const Orchid::Core::CCharString name = MakeWindowClassName("::suffix");
  // Two hexadecimal digits per byte of a pointer, leading zeros included: 16 digits in a 64-bit
  // build, 8 in a 32-bit one. With the 8 characters of "::suffix" the name is then 24 or 16 long.
  const int digits = static_cast<int>(2 * sizeof(void*));
  ASSERT_EQ(name.GetLength(), digits + 8);
  EXPECT_STREQ(name.CStr() + digits, "::suffix");
  unsigned long long parsed = 0;
  for (int i = 0; i < digits; ++i) {
    const char c = name.CStr()[i];
    ASSERT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) << name.CStr();
    // Folds in one digit at a time from the left: "1F" gives 1, then 1 * 16 + 15 = 31. Lower-case
    // digits have already failed the assertion above.
    parsed = parsed * 16 + static_cast<unsigned>(c <= '9' ? c - '0' : c - 'A' + 10);
  }
  EXPECT_EQ(parsed, reinterpret_cast<std::uintptr_t>(identity.base));
}

TEST(Win32WindowClassManagerTest, AClassIsRecordedOnceAndUnregisteredAtTheEnd)
{
  CWin32WindowClassManager manager;
  const Orchid::Core::CCharString name = MakeWindowClassName("::_Test_ManagedClass_");
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = &Plain;
  windowClass.hInstance = GetModuleIdentity().base;
  windowClass.lpszClassName = name.CStr();
  EXPECT_TRUE(manager.RegisterClass(windowClass));
  // The name is taken now, so the second attempt is refused and leaves the count at 1.
  EXPECT_FALSE(manager.RegisterClass(windowClass));
  EXPECT_EQ(manager.GetRegisteredCount(), 1);
  HWND first =
      CreateWindowExA(0, name.CStr(), "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, windowClass.hInstance, nullptr);
  HWND second =
      CreateWindowExA(0, name.CStr(), "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, windowClass.hInstance, nullptr);
  EXPECT_NE(first, nullptr);
  EXPECT_NE(second, nullptr);

  // A class that still has windows stays registered, but is forgotten.
  manager.UnregisterAll();
  EXPECT_EQ(manager.GetRegisteredCount(), 0);
  WNDCLASSA info{};
  EXPECT_TRUE(GetClassInfoA(windowClass.hInstance, name.CStr(), &info));
  DestroyWindow(first);
  DestroyWindow(second);
  // The manager's record is empty, but the system still knows the class, so the refusal comes from
  // there. Destroying the windows does not unregister their class.
  EXPECT_TRUE(manager.RegisterClass(windowClass) == false);
  // Has to follow the destruction of both windows, because the system keeps a class that still has
  // one. Without this call the registration below would fail as well.
  UnregisterClassA(name.CStr(), windowClass.hInstance);

  EXPECT_TRUE(manager.RegisterClass(windowClass));
  manager.UnregisterAll();
  EXPECT_FALSE(GetClassInfoA(windowClass.hInstance, name.CStr(), &info));
}

TEST(Win32WindowClassManagerTest, ToolkitClassesCarryTheModuleBaseAndTheSuffix)
{
  const Orchid::Core::CCharString name = RegisterToolkitClass("::_Test_ToolkitClass_", CS_DBLCLKS, &Plain, nullptr);
  // Asking again for a registered class is no error: the caller gets the same name back.
  EXPECT_EQ(RegisterToolkitClass("::_Test_ToolkitClass_", CS_DBLCLKS, &Plain, nullptr), name);
  WNDCLASSA info{};
  ASSERT_TRUE(GetClassInfoA(GetModuleIdentity().base, name.CStr(), &info));
  EXPECT_EQ(info.style, CS_DBLCLKS);
  EXPECT_EQ(info.lpfnWndProc, &Plain);
  EXPECT_TRUE(std::strstr(name.CStr(), "::_Test_ToolkitClass_") != nullptr);
}

struct SCountedResource : Orchid::Core::IDestroy
{
  explicit SCountedResource(int& deletions) : m_deletions(deletions) {}
  ~SCountedResource() override { ++m_deletions; }
  // Refers to the test's counter, which must outlive the resource. In the test below the counter
  // is declared after the manager and dies first, so ReleaseResources has to empty the manager
  // before the scope ends.
  int& m_deletions;
};

TEST(ResourcesManagerTest, OwnedResourcesAreDeletedWhenReplacedOrCleared)
{
  CResourcesManager manager;
  int deletions = 0;
  manager.AddResource("a", new SCountedResource(deletions));
  auto* second = new SCountedResource(deletions);
  manager.AddResource("b", second);
  EXPECT_EQ(manager.GetResource("b"), second);
  EXPECT_EQ(manager.GetResource("c"), nullptr);
  manager.AddResource("b", new SCountedResource(deletions));
  EXPECT_EQ(deletions, 1);
  // A null resource removes the entry: "a" is deleted as the second deletion, and "b" alone
  // remains.
  manager.AddResource("a", nullptr);
  EXPECT_EQ(deletions, 2);
  EXPECT_EQ(manager.GetResourceCount(), 1);
  manager.ReleaseResources();
  EXPECT_EQ(deletions, 3);
  EXPECT_EQ(manager.GetResourceCount(), 0);
  EXPECT_EQ(&manager.GetFontManager(), &Orchid::Graphics::CFontManager::Instance());
}

TEST(ResourcesManagerTest, CursorsComeFromTheSystemTableOrFiles)
{
  CCursor* arrow = CResourcesManager::CreateSystemCursor(0);
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->GetHandle(), GetSystemCursorHandle(0));
  delete arrow;
  // Indices on either side of the table give null, not a default cursor.
  EXPECT_EQ(CResourcesManager::CreateSystemCursor(-1), nullptr);
  EXPECT_EQ(CResourcesManager::CreateSystemCursor(1000), nullptr);
  EXPECT_EQ(CResourcesManager::LoadCursorFile(nullptr), nullptr);
  EXPECT_EQ(CResourcesManager::LoadCursorFile("/nonexistent/cursor.cur"), nullptr);
}

}  // namespace
