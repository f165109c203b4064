/*
 * Checks at compile time that the creatable widget and window interfaces stay abstract, and at run
 * time that state written through one base of a CFakeObject is read back through another.
 */
#include "Orchid/GUI/IChildCreate.h"
#include "Orchid/GUI/IWidget.h"
#include "Orchid/GUI/IWindow.h"
#include "tests/Orchid/GUI/FakeObject.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace Orchid {
namespace GUI {
namespace {

// Whichever path a caller takes, a widget holds one instance of each shared base.
TEST(GUIInterfaces, SharedBasesAreVirtualSoEveryPathReachesOneObject)
{
  static_assert(std::is_abstract<ICreatableWidget>::value, "interface");
  static_assert(std::is_abstract<ICreatableWindow>::value, "interface");
  Testing::CFakeObject object;
  IObject& asObject = object;
  Core::IEnable& asEnable = object;
  Graphics::I2DSize& asSize = object;
  asEnable.SetEnabled(false);
  asSize.SetSize(Core::C2DSize(3, 4));
  EXPECT_FALSE(static_cast<Core::IConstEnable&>(asObject).IsEnabled());
  EXPECT_EQ(Core::C2DSize(3, 4), static_cast<Graphics::IConst2DSize&>(asObject).GetSize());
  // Compares addresses as void* to prove both paths end at the same subobject. With two copies of
  // the base, the cross-cast would be ambiguous and throw std::bad_cast.
  EXPECT_EQ(static_cast<void*>(&dynamic_cast<Core::IConstEnable&>(asSize)),
            static_cast<void*>(&static_cast<Core::IConstEnable&>(asEnable)));
}

}  // namespace
}  // namespace GUI
}  // namespace Orchid
