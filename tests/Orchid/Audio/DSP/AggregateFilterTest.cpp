/*
 * Checks that a chain of filters behaves as one filter: how it routes channels, maps parameters
 * and their variations, bypasses an item, gathers outputs and copies itself. A probe filter
 * multiplies its input by a known factor and records what the chain hands it, so a test can
 * compare both the samples and the recorded calls with values worked out by hand. Each test adds
 * probes to a chain, exposes some of their parameters or outputs, and then transfers properties or
 * runs a block. The order matters, as the expose calls apply to the item added last. The chain
 * works on the test's own probes, so they can be inspected afterwards, whereas a cloned chain has
 * items of its own.
 */
#include "Orchid/Audio/DSP/AggregateFilter.h"

#include "Orchid/Audio/DSP/BaseCoreDSPFilter.h"
#include "Orchid/Audio/DSP/FilterRig.h"
#include "Orchid/Audio/DSP/Filters/FilterDescriptions.h"
#include "Orchid/Math/Constant.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace OrchidTest;

namespace {

// Multiplies each channel it produces by a factor; parameters "P0".. with defaults 10, 11, ..;
// one output parameter (the factor) and one constant output curve.
class CProbeFilter : public CBaseCoreDSPFilter
{
public:
  // Parameter i gets the range 0 to 100 and the default 10 + i, so a value that lands in the wrong
  // column shows up in a comparison.
  CProbeFilter(std::int32_t inputs, std::int32_t outputs, std::int32_t params, float factor, std::int32_t tail = 0)
      : m_info(inputs, outputs), m_factor(factor), m_values(1), m_curves(1), m_curvesDirty(1)
  {
    m_inputParams.SetSize(params);
    for (std::int32_t i = 0; i < params; ++i)
      m_inputParams.GetItem(i) =
          CParamInfo(2, ("P" + std::to_string(i)).c_str(), nullptr, nullptr, 0.0, 100.0, 10.0 + i);
    m_outputParams.SetSize(1);
    m_outputParams.GetItem(0) = CParamInfo(2, "Factor");
    m_outputCurves.SetSize(1);
    m_outputCurves.GetItem(0) = CCurveInfo("Curve", CParamInfo(2), CParamInfo(2));
    m_curves.SetPointer(0, &m_curve);
    m_tailLength = tail;
  }
  // m_curves is built anew and pointed at this object's own m_curve; a copied pointer would still
  // lead into the source filter. The call counter and input sum start from zero. IFilter is a
  // virtual base, so the most derived class has to initialise it.
  CProbeFilter(CProbeFilter const& other)
      : IFilter(), CBaseCoreDSPFilter(other), m_info(other.m_info), m_factor(other.m_factor), m_values(1), m_curves(1),
        m_curvesDirty(1)
  {
    lastParams = other.lastParams;
    silentResult = other.silentResult;
    m_curves.SetPointer(0, &m_curve);
  }

  IFilter* Clone() const override { return new CProbeFilter(*this); }
  IConstFilterProductInfo const& GetProductInfo() const override
  {
    static const CFilterProductInfo info("Probe", "1", nullptr, nullptr, 7, nullptr);
    return info;
  }
  IProcessInfo const& GetProcessInfo() const override { return m_info; }
  IConstValueVector<double> const& GetOutputParamsValues() const override { return m_values; }
  IConstValueVector<IFunction const&> const& GetOutputCurves() const override { return m_curves; }
  IVector<IDirty>& GetOutputCurvesDirty() override { return m_curvesDirty; }
  // Publishes the factor as the curve's value and flags the curve as changed, which lets a test
  // follow the flag from the item to the chain.
  void UpdateOutputObjects() override
  {
    m_curve.SetValue(m_factor);
    m_curvesDirty.GetItem(0).SetDirty();
  }
  // Returns true when the item makes sound out of silence. With silentResult set it fills every
  // output with 1.0, so items further on have a known input; otherwise the base class decides.
  bool ProcessSilent(CProcessingBlock const& block) override
  {
    ++silentCalls;
    if (!silentResult)
      return CBaseCoreDSPFilter::ProcessSilent(block);
    for (std::int32_t c = 0; c < block.outputs->GetCount(); ++c)
      for (std::int32_t i = 0; i < block.sampleCount; ++i)
        block.outputs->GetAt(c)->GetData()[i * block.outputs->GetAt(c)->GetStride()] = 1.0f;
    return true;
  }

  // Holds the full set of values from the latest OnParamsChanged. Tests clear it first, so that an
  // empty vector afterwards proves there was no call.
  std::vector<double> lastParams;
  std::vector<bool> lastDirty;
  std::vector<double> lastOrder1;
  std::vector<double> lastEnd;
  // -1 means no variations ever arrived; 0 means they arrived but held no change for this item.
  std::int32_t lastOrderCount = -1;
  bool silentResult = false;
  int silentCalls = 0;
  // Grows over all frames, channels and blocks and is not reset between them.
  double inputSum = 0.0;

protected:
  void ComputeOutputParams() override { m_values.SetAt(0, m_factor); }
  void OnParamsChanged(IConstValueVector<double> const& values) override
  {
    lastParams.clear();
    for (std::int32_t i = 0; i < values.GetCount(); ++i)
      lastParams.push_back(values.GetAt(i));
  }
  void ProcessStreams(IConstVector<IAudioStream> const& inputs, IVector<IAudioStream>& outputs, std::int32_t n,
                      IConstFilterPropertiesVariations const* variations) override
  {
    // Variations are optional. The records are replaced just when a block brings some, so they
    // otherwise still show an earlier block.
    if (variations != nullptr) {
      COrderVectors const& orders = variations->GetVariations(kParamsKind);
      lastOrderCount = orders.GetCount();
      lastEnd.clear();
      IConstValueVector<double> const& end = variations->GetEndProperties().GetParamsValues();
      for (std::int32_t i = 0; i < end.GetCount(); ++i)
        lastEnd.push_back(end.GetAt(i));
      lastOrder1.clear();
      // The first order has one entry per parameter of the item; it exists only if the count is
      // above zero.
      if (lastOrderCount > 0)
        for (std::int32_t i = 0; i < orders.GetAt(0)->GetCount(); ++i)
          lastOrder1.push_back(orders.GetAt(0)->GetAt(i));
    }
    const std::int32_t produced = GetOutputChannelCount(m_info);
    // The inputs are summed before any output is written, because input and output may be the same
    // memory when an item works in place.
    for (std::int32_t c = 0; c < inputs.GetCount() && c < GetInputChannelCount(m_info); ++c)
      for (std::int32_t i = 0; i < n; ++i)
        inputSum += inputs.GetAt(c)->GetConstData()[i * inputs.GetAt(c)->GetStride()];
    // Bounded by the channels this item declares as outputs, so a probe with none writes nothing
    // and acts as a pure listener. Channels past that bound are left alone.
    for (std::int32_t c = 0; c < produced && c < inputs.GetCount() && c < outputs.GetCount(); ++c) {
      IAudioStream const& in = *inputs.GetAt(c);
      IAudioStream& out = *outputs.GetAt(c);
      for (std::int32_t i = 0; i < n; ++i)
        out.GetData()[i * out.GetStride()] = m_factor * in.GetConstData()[i * in.GetStride()];
    }
  }

private:
  CProcessInfo m_info;
  float m_factor;
  CParamsValues m_values;
  Orchid::Math::CConstantFunction m_curve;
  Orchid::Containers::TPointersValueVector<IFunction> m_curves;
  CDirtyFlags m_curvesDirty;
};

// Input and output are separate interleaved buffers, so a test can tell whether the chain wrote
// into its input. Every frame holds the same pair of values.
struct CStereoBlock
{
  CStereoBlock(float left, float right, int n = 4) : in(2, n), out(2, n), frames(n)
  {
    for (int i = 0; i < n; ++i) {
      in.At(i, 0) = left;
      in.At(i, 1) = right;
    }
  }
  CInterleaved in, out;
  int frames;
};

TEST(FilterChain, ChannelRoutingBetweenItems)
{
  struct Case
  {
    char const* name;
    std::int32_t firstOutputs;
    float expectedLeft, expectedRight;
  };
  // Inputs (1, 10); the first item doubles what it produces, the second (two channels) triples.
  const Case cases[] = {
      {"one-channel item first: channel 1 passes unprocessed", 1, 6.0f, 30.0f},
      {"two-channel items: the second works in place", 2, 6.0f, 60.0f},
      {"an analyser first only listens", 0, 3.0f, 30.0f},
  };
  // Worked through for inputs (1, 10): with one output the left is 1 x 2 x 3 = 6 and the right
  // skips the doubling, 10 x 3 = 30; with two the right is 10 x 2 x 3 = 60; with none both are
  // just tripled, 3 and 30.
  for (Case const& c : cases) {
    CProbeFilter first(2, c.firstOutputs, 0, 2.0f), second(2, 2, 0, 3.0f);
    CFilterChain chain;
    chain.AddFilter(&first);
    chain.AddFilter(&second);
    EXPECT_EQ(GetOutputChannelCount(chain.GetProcessInfo()), 2) << c.name;
    CStereoBlock block(1.0f, 10.0f);
    // The checks below read frame 3, the last of the four, so a block processed only in part would
    // fail.
    RunBlock(chain, block.in, block.out, block.frames);
    EXPECT_EQ(block.out.At(3, 0), c.expectedLeft) << c.name;
    EXPECT_EQ(block.out.At(3, 1), c.expectedRight) << c.name;
    EXPECT_EQ(block.in.At(3, 1), 10.0f) << c.name;
    // Every item that reads the block's inputs sees them unchanged.
    EXPECT_EQ(first.inputSum, 4 * 11.0) << c.name;
  }
}

TEST(FilterChain, SilentPathSwitchesToProcessingOnceAnItemSounds)
{
  CProbeFilter quiet(2, 2, 0, 2.0f), sounding(2, 2, 0, 3.0f), last(2, 2, 0, 2.0f);
  sounding.silentResult = true;
  CFilterChain chain;
  for (CProbeFilter* f : {&quiet, &sounding, &last})
    chain.AddFilter(f);
  CStereoBlock block(0.0f, 0.0f);
  CProcessingBlock silent;
  silent.outputs = &block.out.vector;
  silent.sampleCount = block.frames;
  // The first item stays silent, the second writes 1.0, and from there the last must process
  // normally: 1.0 x 2 = 2.0, with no silent call counted.
  EXPECT_TRUE(chain.ProcessSilent(silent));
  EXPECT_EQ(quiet.silentCalls, 1);
  EXPECT_EQ(sounding.silentCalls, 1);
  EXPECT_EQ(last.silentCalls, 0);
  EXPECT_EQ(block.out.At(0, 0), 2.0f);

  // With no item sounding, the silent path goes through to the last one, and the chain reports
  // silence.
  sounding.silentResult = false;
  EXPECT_FALSE(chain.ProcessSilent(silent));
  EXPECT_EQ(last.silentCalls, 1);
}

TEST(AggregateFilter, ExposedParametersDriveTheirColumnsOthersStayAtDefaults)
{
  CProbeFilter item(2, 2, 4, 1.0f);
  CFilterChain chain;
  chain.AddFilter(&item);
  const CParamInfo own(2, "Own", "x", nullptr, -5.0, 5.0, 1.0);
  // An info passed in replaces the item's own, name and default included; without one the chain
  // hands out the very object the item has, as the pointer comparison below shows.
  chain.ExposeInputParam(1, &own);
  chain.ExposeInputParam(3);
  ASSERT_EQ(chain.GetInputParamsInfo().GetCount(), 2);
  EXPECT_STREQ(chain.GetInputParamsInfo().GetAt(0)->GetName(), "Own");
  EXPECT_EQ(chain.GetInputParamsInfo().GetAt(1), item.GetInputParamsInfo().GetAt(3));

  item.SetupProcessing(44100.0, CProcessingSetup{false, -1, 2});
  CFilterProperties props;
  props.SetupFromFilter(chain);
  props.GetParams().SetAt(0, 2.5);
  props.GetParams().SetAt(1, 7.0);
  chain.SetFilterProperties(props);
  // The chain's columns 0 and 1 land in the item's columns 1 and 3. Columns 0 and 2 are not
  // exposed and keep their defaults, 10 and 12.
  EXPECT_EQ(item.lastParams, (std::vector<double>{10.0, 2.5, 12.0, 7.0}));

  // Later transfers pass only the flags of mapped parameters on.
  props.ClearAllDirty();
  item.lastParams.clear();
  chain.SetFilterProperties(props);
  EXPECT_TRUE(item.lastParams.empty());
  // One flagged parameter is enough for the item to receive its full set of four values again.
  props.SetDirty(kParamsKind, 1);
  chain.SetFilterProperties(props);
  EXPECT_EQ(item.lastParams.size(), 4u);
}

TEST(AggregateFilter, VariationsAreMappedToTheItemsColumns)
{
  CProbeFilter item(2, 2, 3, 1.0f);
  CFilterChain chain;
  chain.AddFilter(&item);
  // The item's column 2 becomes the chain's column 0, so the end value set at index 0 below has to
  // arrive at index 2.
  chain.ExposeInputParam(2);
  chain.SetupProcessing(44100.0, CProcessingSetup{true, -1, 2});
  CFilterPropertiesVariations variations;
  variations.Setup(chain);
  variations.GetEnd().GetParams().SetAt(0, 16.0);
  variations.GetEnd().SetDirty(kParamsKind, 0);
  variations.ComputeVariations(4);
  CStereoBlock block(1.0f, 1.0f);
  RunBlock(chain, block.in, block.out, block.frames, &variations);
  EXPECT_EQ(item.lastOrderCount, 1);
  // Only column 2 moves, so the order is 0 for the other two. The end values still list every
  // column, with the defaults 10 and 11 in those that are not exposed.
  EXPECT_EQ(item.lastOrder1, (std::vector<double>{0.0, 0.0, 1.0}));
  EXPECT_EQ(item.lastEnd, (std::vector<double>{10.0, 11.0, 16.0}));
  variations.EndBlock();

  // A block whose only change is elsewhere gives the item no order at all.
  CProbeFilter second(2, 2, 1, 1.0f);
  CFilterChain two;
  two.AddFilter(&item);
  // Called before the second item is added, so the chain's three columns all belong to the first
  // item and nothing of the second is exposed.
  two.ExposeAllInputParams();
  two.AddFilter(&second);
  two.SetupProcessing(44100.0, CProcessingSetup{true, -1, 2});
  CFilterPropertiesVariations v2;
  v2.Setup(two);
  v2.GetEnd().GetParams().SetAt(1, 20.0);
  v2.GetEnd().SetDirty(kParamsKind, 1);
  v2.ComputeVariations(4);
  RunBlock(two, block.in, block.out, block.frames, &v2);
  EXPECT_EQ(item.lastOrderCount, 1);
  // Zero rather than -1: the second item was given variations, but with no order in them.
  EXPECT_EQ(second.lastOrderCount, 0);
}

TEST(AggregateFilter, AnalysisSwitchBypassesItsItemWithAFade)
{
  CProbeFilter item(2, 2, 0, 2.0f);
  CFilterChain chain;
  // The switch belongs to the item added last, so it is refused with -1 while the chain is empty,
  // and again once that item has one. In between, the result is the index of the new parameter.
  EXPECT_EQ(chain.AddAnalysisSwitch(), -1);
  chain.AddFilter(&item);
  EXPECT_EQ(chain.AddAnalysisSwitch(), 0);
  EXPECT_EQ(chain.AddAnalysisSwitch(), -1);
  IConstParamInfo const& info = *chain.GetInputParamsInfo().GetAt(0);
  EXPECT_STREQ(info.GetName(), "Analysis");
  EXPECT_EQ(info.GetDefaultValue(), 1.0);
  char* text = nullptr;
  info.GetValueToText()->ValueToText(0.0, text);
  EXPECT_STREQ(text, "Off");
  // The text is allocated for the caller, who must free it with delete[].
  delete[] text;

  chain.SetupProcessing(44100.0, CProcessingSetup{true, -1, 2});
  CFilterProperties props;
  props.SetupFromFilter(chain);
  // The first transfer carries the default 1.0, which leaves the item switched on, so the change
  // to 0 afterwards is what starts the fade.
  chain.SetFilterProperties(props);
  ASSERT_NE(chain.GetItemBypass(0), nullptr);
  EXPECT_TRUE(chain.GetItemBypass(0)->IsEnabled());
  props.GetParams().SetAt(0, 0.0);
  chain.SetFilterProperties(props);
  EXPECT_FALSE(chain.GetItemBypass(0)->IsEnabled());
  EXPECT_EQ(chain.GetItemBypass(0)->GetState(), CFilterBypassManagerBase::kOutputCrossFade);
  // The step is negative because the item fades out, from 1 to 0 over 441 samples, which is 10 ms
  // at 44100 Hz.
  EXPECT_NEAR(chain.GetItemBypass(0)->GetStep(), -1.0f / 441.0f, 1e-6f);
}

TEST(AggregateFilter, OutputsAreGatheredFromTheItems)
{
  CProbeFilter a(2, 2, 0, 2.0f, 0), b(2, 2, 0, 3.0f, 100), c(2, 2, 0, 5.0f, 20);
  CFilterChain chain;
  chain.AddFilter(&a);
  chain.AddFilter(&b);
  // Applies to b, the latest item at this point; a is never exposed. The chain's output parameters
  // are therefore b's factor 3 and then c's factor 5.
  chain.ExposeAllOutputParams();
  chain.ExposeOutputCurve(0);
  chain.AddFilter(&c);
  chain.ExposeOutputParam(0);
  // Tails add up along the chain: 0 + 100 + 20.
  EXPECT_EQ(chain.GetTailLength(), 120);
  chain.UpdateOutputParams();
  ASSERT_EQ(chain.GetOutputParamsValues().GetCount(), 2);
  EXPECT_EQ(chain.GetOutputParamsValues().GetAt(0), 3.0);
  EXPECT_EQ(chain.GetOutputParamsValues().GetAt(1), 5.0);
  chain.UpdateOutputObjects();
  ASSERT_EQ(chain.GetOutputCurves().GetCount(), 1);
  EXPECT_EQ(chain.GetOutputCurves().GetAt(0).Evaluate(0.0), 3.0);
  EXPECT_TRUE(chain.GetOutputCurvesDirty().GetAt(0)->IsDirty());
  // Gathering moves the flag: it is now set on the chain and cleared on the item, so one change is
  // reported once.
  EXPECT_FALSE(b.GetOutputCurvesDirty().GetAt(0)->IsDirty());
  EXPECT_STREQ(chain.GetOutputCurvesInfo().GetAt(0)->GetName(), "Curve");
}

TEST(AggregateFilter, CopiesDriveTheirOwnItems)
{
  CProbeFilter item(2, 2, 2, 2.0f);
  CFilterChain chain;
  chain.AddFilter(&item);
  chain.ExposeAllInputParams();
  chain.ExposeOutputCurve(0);
  chain.SetupProcessing(44100.0, CProcessingSetup{true, -1, 2});
  std::unique_ptr<IFilter> copy(chain.Clone());
  auto& typed = dynamic_cast<CFilterChain&>(*copy);
  auto& copiedItem = dynamic_cast<CProbeFilter&>(*typed.GetItemFilter(0));
  EXPECT_NE(&copiedItem, &item);
  // Compares pointers, to show that the copy refers to the infos and curves of its own item and
  // not to those of the original, which may be destroyed first.
  EXPECT_EQ(copy->GetInputParamsInfo().GetAt(1), copiedItem.GetInputParamsInfo().GetAt(1));
  EXPECT_EQ(&copy->GetOutputCurves().GetAt(0), &copiedItem.GetOutputCurves().GetAt(0));

  // Emptied so that the last check on it proves that the transfer to the copy did not reach the
  // original's item.
  item.lastParams.clear();
  CFilterProperties props;
  props.SetupFromFilter(*copy);
  props.GetParams().SetAt(1, 42.0);
  copy->SetFilterProperties(props);
  EXPECT_EQ(copiedItem.lastParams, (std::vector<double>{10.0, 42.0}));
  EXPECT_TRUE(item.lastParams.empty());

  CStereoBlock block(1.0f, 2.0f);
  RunBlock(*copy, block.in, block.out, block.frames);
  // The right channel, 2.0 x 2. The copy processes without a SetupProcessing call of its own.
  EXPECT_EQ(block.out.At(0, 1), 4.0f);
}

}  // namespace

namespace {

// Stands for an item whose Clone fails by returning null; in all else it is a normal probe.
class CUncloneableProbe : public CProbeFilter
{
public:
  using CProbeFilter::CProbeFilter;
  IFilter* Clone() const override { return nullptr; }
};

// An item that fails to clone leaves a gap in the copy, which its measures skip as processing does.
TEST(AggregateFilter, CopyWithAnItemThatFailedToCloneSumsTheOthers)
{
  CProbeFilter kept(2, 2, 0, 2.0f, 100);
  CUncloneableProbe lost(2, 2, 0, 3.0f, 20);
  CFilterChain chain;
  chain.AddFilter(&kept);
  chain.AddFilter(&lost);
  EXPECT_EQ(chain.GetTailLength(), 120);
  std::unique_ptr<IFilter> copy(chain.Clone());
  auto& typed = dynamic_cast<CFilterChain&>(*copy);
  // The lost item keeps its place as a null entry, so the indices of the others do not shift.
  ASSERT_EQ(typed.GetItemFilter(1), nullptr);
  // Only the kept item's 100 counts; the 20 of the lost one drops out of the sum.
  EXPECT_EQ(copy->GetTailLength(), 100);
  EXPECT_EQ(copy->GetLatency(), 0);
}

}  // namespace
