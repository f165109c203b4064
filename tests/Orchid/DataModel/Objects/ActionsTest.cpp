/*
 * Checks product texts, actions built on a command, and the action's description through what is
 * visible from outside: getter results, notification counts and records left by destruction. The
 * counting command writes its runs and its own end into integers owned by the test, so ownership
 * can be judged after the action is gone. Graphics are followed in a similar way through a
 * replaceable destroyer function, which the test that installs it must reset before it ends.
 */
#include "Orchid/DataModel/Objects/Action.h"
#include "Orchid/DataModel/Objects/ActionInfo.h"
#include "Orchid/DataModel/Objects/ProductInfo.h"

#include "CountingListener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Orchid::DataModel::Objects;
using DataModelTest::CCountingListener;

namespace Orchid {
namespace Graphics {
// Only pointers to it pass through the action description; the test gives it a body.
class I2DGraphics
{
public:
  virtual ~I2DGraphics() = default;
};
}  // namespace Graphics
}  // namespace Orchid

namespace {

TEST(ProductInfo, DisplayNameFallsBackToTheName)
{
  CProductInfo empty;
  EXPECT_STREQ(empty.GetDisplayName(), "");
  EXPECT_STREQ(empty.GetVersion(), "");

  CProductInfo source("Halyard", "1.0", "(c)", "EQ");
  EXPECT_STREQ(source.GetDisplayName(), "Halyard");
  // The cast picks the constructor that reads through the interface; without it the ordinary copy
  // constructor would be chosen and this path would go untested.
  CProductInfo copy(static_cast<IConstProductInfo const&>(source));
  EXPECT_STREQ(copy.GetDisplayName(), "Halyard");
  EXPECT_STREQ(copy.GetCopyright(), "(c)");

  CProductInfo named("Halyard", "1.0", "(c)", "EQ", "Halyard Dual");
  EXPECT_STREQ(named.GetDisplayName(), "Halyard Dual");
  EXPECT_STREQ(named.GetName(), "Halyard");
}

TEST(ProductInfo, ConvertingCopyKeepsNullTexts)
{
  CProductInfo source(nullptr, nullptr, "(c)", nullptr);
  CProductInfo copy(static_cast<IConstProductInfo const&>(source));
  EXPECT_EQ(copy.GetName(), nullptr);
  EXPECT_EQ(copy.GetVersion(), nullptr);
  // The fallback passes on the name as it is, so a null name gives a null display name, while a
  // default-constructed product gives an empty text.
  EXPECT_EQ(copy.GetDisplayName(), nullptr);
}

TEST(ProductInfo, SetFromInterfaceNotifiesPerText)
{
  struct Case
  {
    char const* what;
    char const* sourceDisplayName;
    char const* targetDisplayName;
    int notifications;
  } const cases[] = {
      {"equal display names skip one step", "Shown", "Shown", 5},
      {"a new display name adds one", "Shown", nullptr, 6},
      {"an empty source display name is the source's name", nullptr, "Name", 5},
  };
  for (auto const& c : cases) {
    CProductInfo source("Name", "2.0", "(c)", "comment", c.sourceDisplayName);
    CProductInfo target("Name", "2.0", "(c)", "comment", c.targetDisplayName);
    CCountingListener listener(target.GetChangedEvents());
    target.SetFromInterface(source);
    EXPECT_EQ(listener.count, c.notifications) << c.what;
    EXPECT_STREQ(target.GetVersion(), "2.0") << c.what;
  }
}

class CCountingCommand : public Orchid::Core::ICommand
{
public:
  // Both integers belong to the caller and must outlive the command; the destruction counter may
  // be left out.
  explicit CCountingCommand(int* runs, int* destroyed = nullptr) : m_runs(runs), m_destroyed(destroyed) {}
  ~CCountingCommand() override
  {
    if (m_destroyed)
      ++*m_destroyed;
  }
  void Execute() override { ++*m_runs; }

private:
  int* m_runs;
  int* m_destroyed;
};

TEST(Action, RunsOnlyWhenEnabled)
{
  int runs = 0;
  int destroyed = 0;
  {
    // The second argument hands the command over to the action, which deletes it at the end of the
    // block; the check after the block relies on that.
    CAction action(new CCountingCommand(&runs, &destroyed), true);
    EXPECT_TRUE(action.IsEnabled());
    action.Execute();
    CCountingListener listener(action.GetEnableChangedEvents());
    action.SetEnabled(false);
    action.SetEnabled(false);
    EXPECT_EQ(listener.count, 1);
    action.Execute();
    EXPECT_EQ(runs, 1);
    action.SetEnabled(true);
    action.Execute();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(listener.count, 2);
  }
  EXPECT_EQ(destroyed, 1);
}

TEST(Action, BorrowedAndMissingCommands)
{
  int runs = 0;
  int destroyed = 0;
  CCountingCommand borrowed(&runs, &destroyed);
  {
    CAction action(&borrowed, false);
    action.Execute();
  }
  // The command is still in scope here, so a count above 0 could only mean that the action had
  // deleted something it was merely lent.
  EXPECT_EQ(destroyed, 0);
  EXPECT_EQ(runs, 1);

  // Without a command, Execute does nothing in either enabled state, even though ownership is
  // claimed.
  CAction none(nullptr, true);
  none.Execute();
  none.SetEnabled(false);
  none.Execute();
}

TEST(Action, DescribedByItsInfo)
{
  CAction action;
  CCountingListener listener(action.info.GetChangedEvents());
  action.info.SetName("CloseWindow");
  EXPECT_STREQ(action.GetInfo()->GetName(), "CloseWindow");
  EXPECT_EQ(listener.count, 1);
  EXPECT_EQ(action.GetInfo()->GetGraphics(), nullptr);
}

// The destroyer is a plain function pointer and cannot carry state, so the record lives in a
// static list. It keeps addresses of deleted objects, which may be compared but not dereferenced.
std::vector<Orchid::Graphics::I2DGraphics const*>& DestroyedGraphics()
{
  static std::vector<Orchid::Graphics::I2DGraphics const*> destroyed;
  return destroyed;
}

void RecordAndDestroy(Orchid::Graphics::I2DGraphics const* graphics)
{
  DestroyedGraphics().push_back(graphics);
  delete graphics;
}

TEST(ActionInfo, DestroysOnlyOwnedGraphicsItGivesUp)
{
  SetGraphicsDestroyer(&RecordAndDestroy);
  // The list is static and outlives a single test, so it is emptied before counting.
  DestroyedGraphics().clear();
  Orchid::Graphics::I2DGraphics borrowed;
  {
    CActionInfo info;
    CCountingListener listener(info.GetChangedEvents());
    auto* owned = new Orchid::Graphics::I2DGraphics();
    info.SetGraphics(owned, true);
    // Setting the graphics already held must not destroy them first, or the info would keep a
    // dangling pointer.
    info.SetGraphics(owned, true);  // the same one stays alive
    EXPECT_TRUE(DestroyedGraphics().empty());
    info.SetGraphics(&borrowed, false);
    ASSERT_EQ(DestroyedGraphics().size(), 1u);
    EXPECT_EQ(DestroyedGraphics()[0], owned);
    info.SetGraphics(new Orchid::Graphics::I2DGraphics(), true);
    EXPECT_EQ(DestroyedGraphics().size(), 1u);  // the borrowed one is not destroyed
    // Replacing graphics three times fires no changed event, unlike a new name.
    EXPECT_EQ(listener.count, 0);
  }
  // The second entry comes from the info's destructor, which gives up the graphics it still owned.
  EXPECT_EQ(DestroyedGraphics().size(), 2u);
  SetGraphicsDestroyer(nullptr);
}

}  // namespace
