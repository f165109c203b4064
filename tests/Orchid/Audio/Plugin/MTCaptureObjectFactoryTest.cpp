/*
 * Exercises the cells that hold text and curve values shared between threads: their starting
 * values, change flags, notifications and gestures, and who owns what is handed out. A counting
 * lock makes visible which calls take the lock, and how often. Input cells keep their own copy and
 * CreateValue returns a fresh one to the caller, whereas output curve cells point at an object
 * owned elsewhere, which must therefore outlive them.
 */
#include "Orchid/Audio/Plugin/MTCaptureObjectFactory.h"

#include "PluginTestSupport.h"

#include "Orchid/Math/Constant.h"
#include "Orchid/System/CriticalSection.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Orchid {
namespace Audio {
namespace Plugin {
namespace {

using DataModel::Objects::CCurveInfo;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::CStringInfo;
using DataModel::Objects::IConstCurveInfo;
using DataModel::Objects::IConstStringInfo;
using plugin_test::ScopedCounter;

// Owns the items as C and shows them as I, so C must derive from I. Each item has its own
// allocation, so its address stays valid when the vector grows.
template <class I, class C>
class Descriptions : public Containers::IConstVector<I>
{
public:
  std::int32_t GetCount() const override { return static_cast<std::int32_t>(items.size()); }
  I const* GetAt(std::int32_t i) const override { return items[static_cast<std::size_t>(i)].get(); }
  std::vector<std::unique_ptr<C>> items;
};

// A lock that counts how often it is taken.
class CountingLock : public System::ILock
{
public:
  void Lock() override { ++locks; }
  void Unlock() override { ++unlocks; }
  int locks = 0;
  int unlocks = 0;
};

class StringCellsTest : public ::testing::Test
{
protected:
  StringCellsTest()
  {
    auto info = std::make_unique<CStringInfo>();
    info->SetName("Label");
    info->SetDefaultValue("start");
    descriptions.items.push_back(std::move(info));
    cells = std::make_unique<CInputStringFactories>(descriptions, &lock);
  }

  // Descriptions and lock stand above cells so that they are destroyed after it.
  Descriptions<IConstStringInfo, CStringInfo> descriptions;
  CountingLock lock;
  std::unique_ptr<CInputStringFactories> cells;
};

TEST_F(StringCellsTest, CellsStartAtTheirDefaultAndChanged)
{
  ASSERT_EQ(1, cells->GetCount());
  auto& cell = cells->GetCell(0);
  // A new cell counts as changed, so its default is picked up like any later value.
  EXPECT_TRUE(cell.IsChanged());
  EXPECT_STREQ("Label", cell.GetInfo()->GetName());
  EXPECT_EQ(0, lock.locks) << "the default is stored before the lock is set";
  std::unique_ptr<char[]> copy(cell.CreateValue());
  EXPECT_STREQ("start", copy.get());
  EXPECT_EQ(1, lock.locks);
}

TEST_F(StringCellsTest, SettingTheHeldTextCopiesNothingButNotifies)
{
  auto& cell = cells->GetCell(0);
  // Clears the flag a new cell starts with; otherwise the check after SetValue would prove
  // nothing.
  cell.SetChanged(false);
  ScopedCounter changed(cell.GetValueChangedEvents());
  // Comparing addresses, not text, shows that the stored string was not reallocated. Reading
  // through the holder takes no lock, so the single lock counted below belongs to SetValue.
  char const* before = cell.GetHolder().Get();
  cell.SetValue("start");
  EXPECT_EQ(before, cell.GetHolder().Get());
  EXPECT_TRUE(cell.IsChanged());
  EXPECT_EQ(1, changed.Count());
  EXPECT_EQ(1, lock.locks);
  EXPECT_EQ(1, lock.unlocks);
}

// The caller owns the array from CreateValue and may keep it across a SetValue or free it without
// affecting the cell.
TEST_F(StringCellsTest, CopiesAreIndependent)
{
  auto& cell = cells->GetCell(0);
  std::unique_ptr<char[]> copy(cell.CreateValue());
  cell.SetValue("next");
  EXPECT_STREQ("start", copy.get());
  copy.reset();
  std::unique_ptr<char[]> again(cell.CreateValue());
  EXPECT_STREQ("next", again.get());
}

// Gestures do not nest: a second BeginCapture is ignored and one EndCapture closes both. An
// EndCapture with no gesture open is silent.
TEST_F(StringCellsTest, CapturesNotifyOncePerGesture)
{
  auto& cell = cells->GetCell(0);
  ScopedCounter begins(cell.GetBeginCaptureEvents());
  ScopedCounter ends(cell.GetEndCaptureEvents());
  cell.EndCapture();
  EXPECT_EQ(0, ends.Count());
  cell.BeginCapture();
  cell.BeginCapture();
  EXPECT_EQ(1, begins.Count());
  EXPECT_TRUE(cell.IsCaptured());
  cell.EndCapture();
  EXPECT_EQ(1, ends.Count());
  EXPECT_EQ(0, lock.locks) << "captures take no lock";
}

TEST(CurveCellsTest, StoredCurvesAreClonesAndOutputsBorrow)
{
  Descriptions<IConstCurveInfo, CCurveInfo> descriptions;
  CParamInfo axis(DataModel::Objects::Real, "y", "", "", 0.0, 1.0, 0.4);
  descriptions.items.push_back(std::make_unique<CCurveInfo>("Shape", axis, axis));
  System::CCriticalSection section;
  CInputCurveFactories inputs(descriptions, &section);
  std::unique_ptr<Math::IFunction> initial(inputs.GetAt(0)->CreateValue());
  EXPECT_DOUBLE_EQ(0.4, initial->Evaluate(1.0)) << "a constant at the y axis's default";
  {
    // The function dies at the end of this block, so evaluating to 0.7 afterwards works only
    // because SetValue stored a clone.
    Math::CConstantFunction value(0.7);
    inputs.GetAt(0)->SetValue(value);
  }
  std::unique_ptr<Math::IFunction> stored(inputs.GetAt(0)->CreateValue());
  EXPECT_DOUBLE_EQ(0.7, stored->Evaluate(0.0));

  // Stands in for the DSP side. The function is a member, so GetAt returns the same object each
  // time, and values is declared before outputs, which borrows from it.
  class Values : public Containers::IConstValueVector<Math::IFunction const&>
  {
  public:
    std::int32_t GetCount() const override { return 1; }
    Math::IFunction const& GetAt(std::int32_t) const override { return function; }
    Math::CConstantFunction function{0.2};
  } values;
  COutputCurveFactories outputs(descriptions, values, &section);
  EXPECT_EQ(&values.function, &outputs.GetCell(0).GetHolder().Get()) << "outputs point at the DSP's object";
  EXPECT_TRUE(outputs.GetCell(0).IsChanged());
}

}  // namespace
}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
