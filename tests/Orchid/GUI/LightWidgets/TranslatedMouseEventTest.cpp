// A mouse event seen from another widget: the position moves by the offset, every other query
// is the wrapped event's.
#include "tests/Support/GUI/TestEvents.h"
#include "tests/Support/GUI/TestInputManager.h"
#include "tests/Support/GUI/TestWidgets.h"

#include "Orchid/GUI/LightWidgets/TranslatedMouseEvent.h"

#include <gtest/gtest.h>

namespace {

using Orchid::Core::C2DPoint;
using Orchid::GUI::Private::CTranslatedMouseEvent;
using Orchid::GUI::Testing::CTestMouseEvent;

TEST(TranslatedMouseEvent, MovesThePositionAndForwardsTheRest)
{
  const CTestMouseEvent event(C2DPoint(30, 40), 1 << Orchid::GUI::kButtonRight);
  const CTranslatedMouseEvent translated(event, C2DPoint(-10, 5));
  EXPECT_EQ(translated.GetPosition(), C2DPoint(20, 45));
  EXPECT_TRUE(translated.IsButtonPressed(Orchid::GUI::kButtonRight));
  EXPECT_FALSE(translated.IsButtonPressed(Orchid::GUI::kButtonLeft));
  EXPECT_TRUE(translated.IsAnyButtonPressed());
  EXPECT_EQ(&translated.GetNativeEvent(), &event.GetNativeEvent());

  // Translations stack.
  const CTranslatedMouseEvent twice(translated, C2DPoint(-20, -45));
  EXPECT_EQ(twice.GetPosition(), C2DPoint(0, 0));
}

}  // namespace
