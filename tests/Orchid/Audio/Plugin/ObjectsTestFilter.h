// A small DSP object for the plug-in core's tests: two input parameters, an input string and
// curve, one output parameter, an output string and curve, optional legacy presets. It records
// what it was handed and copies input to output.
#pragma once

#include "Orchid/Audio/DSP/Filter.h"
#include "Orchid/Audio/DSP/FilterProductInfo.h"
#include "Orchid/Audio/DSP/FilterProperties.h"
#include "Orchid/Audio/DSP/LegacyPresets.h"
#include "Orchid/Audio/DSP/ParamsValues.h"
#include "Orchid/Audio/DSP/ProcessInfo.h"
#include "Orchid/Audio/DSP/StreamOperations.h"
#include "Orchid/Containers/PointersValueVector.h"
#include "Orchid/Core/DynamicVector.h"
#include "Orchid/CoreUtilities/Dirty.h"
#include "Orchid/DataModel/Objects/CurveInfo.h"
#include "Orchid/DataModel/Objects/CustomPropertyInfo.h"
#include "Orchid/DataModel/Objects/ParamInfo.h"
#include "Orchid/DataModel/Objects/StringInfo.h"
#include "Orchid/DataModel/Objects/SurfaceInfo.h"
#include "Orchid/Math/Constant.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace plugin_test {

namespace D = Orchid::Audio::DSP;
namespace O = Orchid::DataModel::Objects;
namespace C = Orchid::Containers;

// Hands out objects through an interface type while owning them as their concrete class. The same
// vector serves callers that take a const view and callers that change the elements. The index
// isn't checked, so callers must stay below GetCount().
template <class I, class Cl>
class TOwnedVector : public C::IVector<I>
{
public:
  std::int32_t GetCount() const override { return static_cast<std::int32_t>(items.size()); }
  I const* GetAt(std::int32_t i) const override { return items[static_cast<std::size_t>(i)].get(); }
  I* GetAt(std::int32_t i) override { return items[static_cast<std::size_t>(i)].get(); }
  std::vector<std::unique_ptr<Cl>> items;
};

// Like TOwnedVector, but returns references, so an element can't be null. The values live on the
// heap, so a reference stays good while items are added, and the value type may be an abstract
// interface such as a function.
template <class V>
class TRefValues : public C::IConstValueVector<V const&>
{
public:
  std::int32_t GetCount() const override { return static_cast<std::int32_t>(items.size()); }
  V const& GetAt(std::int32_t i) const override { return *items[static_cast<std::size_t>(i)]; }
  std::vector<std::unique_ptr<V>> items;
};

// Gives out each string's own buffer. A pointer taken from GetAt() is good only until that string
// is changed, which for the output texts happens in UpdateOutputObjects().
class CTextValues : public C::IConstValueVector<char const*>
{
public:
  std::int32_t GetCount() const override { return static_cast<std::int32_t>(items.size()); }
  char const* GetAt(std::int32_t i) const override { return items[static_cast<std::size_t>(i)].c_str(); }
  std::vector<std::string> items;
};

class CTestLegacyPresets : public D::ILegacyPresets
{
public:
  std::int32_t GetCount() const override { return static_cast<std::int32_t>(presets.size()); }
  std::int32_t GetReserved() const override { return 0; }
  D::ILegacyPreset* GetAt(std::int32_t index) const override { return presets[static_cast<std::size_t>(index)].get(); }
  // Copies the values into a parameter list of the same length, so the caller's vector may be a
  // temporary. An empty vector is allowed and gives a preset without values.
  void Add(std::int32_t type, char const* name, std::vector<double> const& values)
  {
    D::CParamsValues v(static_cast<std::int32_t>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i)
      v.SetAt(static_cast<std::int32_t>(i), values[i]);
    presets.push_back(std::make_unique<D::CLegacyPreset>(type, name, "", v));
  }
  std::vector<std::unique_ptr<D::CLegacyPreset>> presets;
};

// Inputs arrive through SetFilterProperties() and land in the public last... fields. Outputs go
// the other way in two steps: a test sets outputLevel or calls ChangeOutputs(), and the next
// UpdateOutputParams() or UpdateOutputObjects() moves that into the vectors the getters expose.
class CObjectsTestFilter : public D::IFilter
{
public:
  // Descriptions, values and dirty flags sit in separate vectors matched by index, so each output
  // added here needs an entry in all of its vectors. The size 1 of m_outputValues belongs to the
  // single "Level" parameter.
  CObjectsTestFilter() : m_info(2, 2), m_outputValues(1)
  {
    // Tests rely on these ranges and defaults: a gain of 100 ends up as 12, and a frequency of 2
    // as 20.
    m_inputParams.items.push_back(std::make_unique<O::CParamInfo>(O::Real, "Gain", "dB", "", -12.0, 12.0, 0.0));
    m_inputParams.items.push_back(std::make_unique<O::CParamInfo>(O::Real, "Freq", "Hz", "", 20.0, 20000.0, 1000.0));
    auto text = std::make_unique<O::CStringInfo>();
    text->SetName("Label");
    text->SetDefaultValue("none");
    m_inputStrings.items.push_back(std::move(text));
    O::CParamInfo axis(O::Real, "y", "", "", 0.0, 1.0, 0.25);
    m_inputCurves.items.push_back(std::make_unique<O::CCurveInfo>("Shape", axis, axis));
    m_outputParams.items.push_back(std::make_unique<O::CParamInfo>(O::Real, "Level", "", "", 0.0, 1.0, 0.0));
    auto outText = std::make_unique<O::CStringInfo>();
    outText->SetName("Status");
    m_outputStrings.items.push_back(std::move(outText));
    // The text at index 0 belongs to the "Status" description at index 0; UpdateOutputObjects()
    // writes to this entry, so it must exist from the start.
    m_outputTexts.items.push_back("idle");
    m_outputCurves.items.push_back(std::make_unique<O::CCurveInfo>("Response", axis, axis));
    // The output curve is 0.5 everywhere and is never replaced; only its dirty flag changes.
    m_outputFunctions.items.push_back(std::make_unique<Orchid::Math::CConstantFunction>(0.5));
    m_stringFlags.items.push_back(std::make_unique<Orchid::Core::CDirty>());
    m_curveFlags.items.push_back(std::make_unique<Orchid::Core::CDirty>());
  }

  // Ends the process if anything asks for a copy, so a test can't carry on with a half-made one.
  D::IFilter* Clone() const override { std::abort(); }
  D::IConstFilterProductInfo const& GetProductInfo() const override { return m_product; }
  void SetupProcessing(double sampleRate, D::CProcessingSetup const&) override
  {
    ++setupCalls;
    // The parameter hides the field of the same name, hence the explicit this.
    this->sampleRate = sampleRate;
  }
  void ReleaseProcessing() override {}
  C::IConstVector<O::IConstParamInfo> const& GetInputParamsInfo() const override { return m_inputParams; }
  C::IConstVector<O::IConstStringInfo> const& GetInputStringsInfo() const override { return m_inputStrings; }
  C::IConstVector<O::IConstCurveInfo> const& GetInputCurvesInfo() const override { return m_inputCurves; }
  C::IConstVector<O::IConstSurfaceInfo> const& GetInputSurfacesInfo() const override { return m_inputSurfaces; }
  C::IConstVector<O::IConstCustomPropertyInfo> const& GetInputCustomPropertiesInfo() const override
  {
    return m_inputCustom;
  }
  // Takes over only the values marked dirty, so a last... field keeps its older value when its
  // flag is clear. The flag groups used are 0 for parameters, 1 for strings and 2 for curves. The
  // flags are read here but not cleared.
  void SetFilterProperties(D::IConstFilterProperties const& properties) override
  {
    ++propertiesCalls;
    auto const& params = properties.GetParamsValues();
    // The limit of 2 is the size of lastParams; further parameters are ignored.
    for (std::int32_t i = 0; i < params.GetCount() && i < 2; ++i)
      if (properties.GetDirtyFlags(0).GetAt(i)->IsDirty())
        lastParams[i] = params.GetAt(i);
    // The count is tested first, because index 0 doesn't exist in an empty list.
    if (properties.GetStringsValues().GetCount() > 0 && properties.GetDirtyFlags(1).GetAt(0)->IsDirty())
      lastString = properties.GetStringsValues().GetAt(0);
    // Keeps one sample from the middle of the 0 to 1 axis instead of the curve itself, so nothing
    // here depends on how long the curve lives.
    if (properties.GetCurves().GetCount() > 0 && properties.GetDirtyFlags(2).GetAt(0)->IsDirty())
      lastCurveAtHalf = properties.GetCurves().GetAt(0).Evaluate(0.5);
  }
  D::IProcessInfo const& GetProcessInfo() const override { return m_info; }
  std::int32_t GetTailLength() const override { return 0; }
  std::int32_t GetLatency() const override { return 0; }
  void Process(D::CProcessingBlock const& block) override
  {
    // Counted before the stream checks, so a block without inputs or outputs still counts as a
    // call.
    ++processCalls;
    if (block.inputs != nullptr && block.outputs != nullptr)
      D::CopyStreams(*block.inputs, *block.outputs, block.sampleCount);
  }
  // Doesn't read the inputs: it clears the outputs, if there are any, and returns false in every
  // case.
  bool ProcessSilent(D::CProcessingBlock const& block) override
  {
    ++silentCalls;
    if (block.outputs != nullptr)
      D::ClearStreams(*block.outputs);
    return false;
  }
  void Reset() override {}
  D::IOutputDataSync* GetOutputDataSync() override { return nullptr; }
  // A new outputLevel shows in GetOutputParamsValues() only after this call.
  void UpdateOutputParams() override { m_outputValues.SetAt(0, outputLevel); }
  // Output objects change only here, under the publisher's lock.
  void UpdateOutputObjects() override
  {
    // Counts every call, including those with nothing pending, so tests can tell that the update
    // ran at all.
    ++updateObjectsCalls;
    // An empty string means that nothing is pending, so ChangeOutputs("") has no effect.
    if (!m_pendingStatus.empty()) {
      m_outputTexts.items[0] = m_pendingStatus;
      // Clearing makes the change happen once: a second call without a new ChangeOutputs() leaves
      // the flags alone.
      m_pendingStatus.clear();
      m_stringFlags.items[0]->SetDirty();
      // The curve is marked too, though its function stays the same, so one change exercises both
      // kinds of output.
      m_curveFlags.items[0]->SetDirty();
    }
  }
  C::IConstVector<O::IConstParamInfo> const& GetOutputParamsInfo() const override { return m_outputParams; }
  C::IConstValueVector<double> const& GetOutputParamsValues() const override { return m_outputValues; }
  C::IConstVector<O::IConstStringInfo> const& GetOutputStringsInfo() const override { return m_outputStrings; }
  C::IConstValueVector<char const*> const& GetOutputStringsValues() const override { return m_outputTexts; }
  C::IVector<Orchid::Core::IDirty>& GetOutputStringsDirty() override { return m_stringFlags; }
  C::IConstVector<O::IConstCurveInfo> const& GetOutputCurvesInfo() const override { return m_outputCurves; }
  C::IConstValueVector<Orchid::Math::IFunction const&> const& GetOutputCurves() const override
  {
    return m_outputFunctions;
  }
  C::IVector<Orchid::Core::IDirty>& GetOutputCurvesDirty() override { return m_curveFlags; }
  C::IConstVector<O::IConstSurfaceInfo> const& GetOutputSurfacesInfo() const override { return m_outputSurfaces; }
  C::IConstValueVector<Orchid::Math::IBinaryFunction const&> const& GetOutputSurfaces() const override
  {
    return m_noSurfaces;
  }
  // Surfaces and custom properties share this one empty flag list, which agrees with their empty
  // value lists. Giving either of them an entry would need a list of its own.
  C::IVector<Orchid::Core::IDirty>& GetOutputSurfacesDirty() override { return m_noFlags; }
  C::IConstVector<O::IConstCustomPropertyInfo> const& GetOutputCustomPropertiesInfo() const override
  {
    return m_outputCustom;
  }
  C::IConstValueVector<O::IDynamicPropertyValue const&> const& GetOutputCustomPropertiesValues() const override
  {
    return m_noCustom;
  }
  C::IVector<Orchid::Core::IDirty>& GetOutputCustomPropertiesDirty() override { return m_noFlags; }
  D::ILegacyPresets const& GetLegacyPresets() const override { return legacy; }

  // The next UpdateOutputObjects changes the output string and marks both outputs dirty.
  void ChangeOutputs(char const* status) { m_pendingStatus = status; }
  // This class sets the flag but never clears it, so a false result after an update that changed
  // the text means that the reader of the outputs has cleared it.
  bool IsStringDirty() const { return m_stringFlags.items[0]->IsDirty(); }

  int setupCalls = 0;
  int propertiesCalls = 0;
  int processCalls = 0;
  int silentCalls = 0;
  int updateObjectsCalls = 0;
  double sampleRate = 0.0;
  // -999 lies outside both parameter ranges, so it shows that no dirty value has arrived yet.
  // lastCurveAtHalf uses the same mark.
  double lastParams[2] = {-999.0, -999.0};
  std::string lastString;
  double lastCurveAtHalf = -999.0;
  double outputLevel = 0.0;
  CTestLegacyPresets legacy;

private:
  // Holds the text between ChangeOutputs() and the next UpdateOutputObjects(); empty when there is
  // none.
  std::string m_pendingStatus;
  D::CFilterProductInfo m_product{"Objects", "1", "", "", 7, nullptr};
  D::CProcessInfo m_info;
  TOwnedVector<O::IConstParamInfo, O::CParamInfo> m_inputParams;
  TOwnedVector<O::IConstStringInfo, O::CStringInfo> m_inputStrings;
  TOwnedVector<O::IConstCurveInfo, O::CCurveInfo> m_inputCurves;
  // Left empty, like the custom properties below, so the object reports no inputs of these kinds.
  TOwnedVector<O::IConstSurfaceInfo, O::CSurfaceInfo> m_inputSurfaces;
  TOwnedVector<O::IConstCustomPropertyInfo, O::CCustomPropertyInfo> m_inputCustom;
  TOwnedVector<O::IConstParamInfo, O::CParamInfo> m_outputParams;
  D::CParamsValues m_outputValues;
  TOwnedVector<O::IConstStringInfo, O::CStringInfo> m_outputStrings;
  CTextValues m_outputTexts;
  // One flag per output string, in the order of m_outputStrings.
  TOwnedVector<Orchid::Core::IDirty, Orchid::Core::CDirty> m_stringFlags;
  TOwnedVector<O::IConstCurveInfo, O::CCurveInfo> m_outputCurves;
  TRefValues<Orchid::Math::IFunction> m_outputFunctions;
  TOwnedVector<Orchid::Core::IDirty, Orchid::Core::CDirty> m_curveFlags;
  TOwnedVector<O::IConstSurfaceInfo, O::CSurfaceInfo> m_outputSurfaces;
  TRefValues<Orchid::Math::IBinaryFunction> m_noSurfaces;
  TOwnedVector<O::IConstCustomPropertyInfo, O::CCustomPropertyInfo> m_outputCustom;
  TRefValues<O::IDynamicPropertyValue> m_noCustom;
  TOwnedVector<Orchid::Core::IDirty, Orchid::Core::CDirty> m_noFlags;
};

}  // namespace plugin_test
