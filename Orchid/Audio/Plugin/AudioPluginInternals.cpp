/*
 * Joins a DSP filter, its editor, the MIDI CC controller and the process-wide settings into one
 * plug-in instance. Input values travel from parameter captures and object cells into the end
 * properties of m_variations, and from there to the DSP. Output objects travel back through cells
 * that borrow the DSP's data and notify their listeners. Input and output cells have separate
 * locks, shared by the cells of that side. State is written and read as named entries, with a
 * version number that decides how input objects are restored. ConnectGUI has to supply the
 * parameter captures before parameters can be collected, saved or loaded.
 */
#include "Orchid/Audio/Plugin/AudioPluginInternals.h"

#include "Orchid/Audio/DSP/LegacyPresets.h"
#include "Orchid/Audio/DSP/ProcessInfo.h"
#include "Orchid/Audio/Plugin/AudioPluginLegacyPresets.h"
#include "Orchid/Audio/Plugin/AudioPluginStateSerializers.h"
#include "Orchid/Audio/Plugin/MIDICCSettingsSerializer.h"
#include "Orchid/DataModel/Objects/EnumToText.h"
#include "Orchid/Serialization/MemDataObject.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Orchid {
namespace Audio {
namespace Plugin {

namespace {

using DataModel::Objects::CParamInfo;
using System::CAutoLock;

// Written as "version" by WriteState. ReadState restores strings, curves, surfaces and custom
// properties from version 3 upwards; for a lower number it resets them.
constexpr int kStateVersion = 3;
constexpr int kHistoryMaximum = 128;
constexpr double kFadeTimeMs = 10.0;

// Indexes of the dirty-flag lists in CFilterProperties. CollectChangedInputs also walks these
// lists by plain number from 0 to kValueKindCount - 1, so the values must stay in step with the
// DSP side.
enum EKind
{
  kParams = 0,
  kStrings = 1,
  kCurves = 2,
  kSurfaces = 3,
  kCustomProperties = 4
};

// Describes input parameter 0. The DSP's own inputs follow it in m_inputParams, so DSP parameter i
// is plug-in parameter i + 1.
CParamInfo MakeBypassInfo()
{
  return CParamInfo(DataModel::Objects::Boolean, "Bypass", "", "", 0.0, 1.0, 0.0,
                    new DataModel::Objects::CEnumToText("Off;On"));
}

// Last resort of GetProductInfo. The object is a function static, so the returned reference does
// not depend on any plug-in instance.
DSP::CFilterProductInfo& EmptyProductInfo()
{
  static DSP::CFilterProductInfo info(nullptr, nullptr, nullptr, nullptr, 0, nullptr);
  return info;
}

// Collects changed input cells of one kind into the end properties, under the input lock.
template <class F, class V>
bool CollectCells(F& cells, V& values, DSP::CFilterProperties& end, int kind)
{
  bool changed = false;
  for (std::int32_t i = 0; i < cells.GetCount() && i < values.GetCount(); ++i) {
    auto& cell = cells.GetCell(i);
    if (!cell.IsChanged())
      continue;
    // A changed cell without a value leaves the stored one as it is, but its index is still
    // flagged and reported as changed.
    if (cell.GetHolder().HasValue())
      values.SetAt(i, cell.GetHolder().Get());
    end.SetDirty(kind, i);
    // Cleared under the same lock as the read above, so a value set afterwards raises the flag
    // again and is collected next time.
    cell.SetChanged(false);
    changed = true;
  }
  return changed;
}

// Points the output cells at the DSP's dirty objects, under the output lock.
template <class F, class V>
void PublishCells(F& cells, V const& values, Containers::IVector<Core::IDirty>& dirty)
{
  // The three lists are indexed together, so the shortest one sets the limit.
  const std::int32_t n = std::min({cells.GetCount(), values.GetCount(), dirty.GetCount()});
  for (std::int32_t i = 0; i < n; ++i) {
    Core::IDirty& flag = *dirty.GetAt(i);
    if (!flag.IsDirty())
      continue;
    flag.ClearDirty();
    auto& cell = cells.GetCell(i);
    // The cell refers to the DSP's own object instead of holding a copy, which is why readers need
    // the output lock and the DSP must outlive the use of the cell.
    cell.GetHolder().Borrow(values.GetAt(i));
    cell.SetChanged(true);
  }
}

// Clears each changed cell's flag under its lock, then notifies outside it. The flag is atomic:
// cells that are not changed are passed by without the lock.
template <class F>
void NotifyChangedCells(F& cells)
{
  const std::int32_t n = cells.GetCount();
  for (std::int32_t i = 0; i < n; ++i) {
    auto& cell = cells.GetCell(i);
    if (!cell.IsChanged())
      continue;
    bool changed = false;
    {
      CAutoLock lock(&cell);
      // Tested again because another thread may have cleared the flag since the first test; only
      // the thread that finds it set here notifies.
      changed = cell.IsChanged();
      cell.SetChanged(false);
    }
    if (changed)
      cell.NotifyValueChanged();
  }
}

template <class F>
void AddRefreshListener(F& cells, Core::ICommand* listener)
{
  for (std::int32_t i = 0; i < cells.GetCount(); ++i)
    cells.GetCell(i).GetValueChangedEvents()->AddListener(listener);
}

// Must be given the same listener that AddRefreshListener registered, since the pointer identifies
// it.
template <class F>
void RemoveRefreshListener(F& cells, Core::ICommand* listener)
{
  for (std::int32_t i = 0; i < cells.GetCount(); ++i)
    cells.GetCell(i).GetValueChangedEvents()->RemoveListener(listener);
}

// The "count" of a stored parameter list; -1 when it has none.
class CStoredCount : public Serialization::IDeSerialize
{
public:
  bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override
  {
    // A list without a count becomes -1, and ReadState compares only counts of 0 or more, so such
    // a state is not refused.
    if (!stream.ReadInt("count", count))
      count = -1;
    return true;
  }

  int count = -1;
};

// The editor's settings as a preset file holds them.
class CEditorPresetWriter : public Serialization::ISerialize
{
public:
  explicit CEditorPresetWriter(IPluginGUI const& editor) : m_editor(editor) {}
  bool SerializeTo(Serialization::IWriteDataStream& stream) const override
  {
    return m_editor.SerializePresetTo(stream);
  }

private:
  // Borrowed, not owned: WriteState creates the adapter as a temporary for a single WriteObject
  // call.
  IPluginGUI const& m_editor;
};

// Lets ReadObject load an editor through DeSerializePresetFrom instead of its full
// DeSerializeFrom, so ReadState can treat both cases as one IDeSerialize.
class CEditorPresetReader : public Serialization::IDeSerialize
{
public:
  explicit CEditorPresetReader(IPluginGUI& editor) : m_editor(editor) {}
  bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override
  {
    return m_editor.DeSerializePresetFrom(stream);
  }

private:
  IPluginGUI& m_editor;
};

// Takes the default from each cell's own description and assigns it through SetValue, the cell's
// regular setter.
template <class F>
void ResetCells(F& cells)
{
  for (std::int32_t i = 0; i < cells.GetCount(); ++i) {
    auto& cell = cells.GetCell(i);
    cell.SetValue(Detail::DefaultOf(*cell.GetInfo()));
  }
}

}  // namespace

// Takes ownership of dsp and editor, which the destructor deletes. The DSP must not be null, as
// the member initialisers already read its descriptions; the editor may be. The static settings
// are still used in the destructor and so must outlive this object. The MIDI controller gets one
// input more than the DSP has, for "Bypass": 5 DSP inputs give 6 CC settings.
CAudioPluginInternalsBase::CAudioPluginInternalsBase(DSP::IFilter* dsp, IPluginGUI* editor,
                                                     DSP::IConstFilterProductInfo const* productInfo,
                                                     IStaticSettings* staticSettings, double defaultRefreshRate)
    : m_dsp(dsp), m_editor(editor), m_bypassInfos(1), m_inputParams(&m_bypassInfos, &dsp->GetInputParamsInfo()),
      m_outputParams(&dsp->GetOutputParamsInfo()),
      m_midiController(1 + dsp->GetInputParamsInfo().GetCount(), dsp->GetOutputParamsInfo().GetCount()),
      m_lastOutputCC(new std::atomic<std::int32_t>[static_cast<std::size_t>(dsp->GetOutputParamsInfo().GetCount())]),
      m_history(this), m_staticSettings(staticSettings), m_inputCurves(dsp->GetInputCurvesInfo(), &m_inputObjectsLock),
      m_inputStrings(dsp->GetInputStringsInfo(), &m_inputObjectsLock),
      m_inputSurfaces(dsp->GetInputSurfacesInfo(), &m_inputObjectsLock),
      m_inputCustomProperties(dsp->GetInputCustomPropertiesInfo(), &m_inputObjectsLock),
      m_outputCurves(dsp->GetOutputCurvesInfo(), dsp->GetOutputCurves(), &m_outputObjectsLock),
      m_outputStrings(dsp->GetOutputStringsInfo(), dsp->GetOutputStringsValues(), &m_outputObjectsLock),
      m_outputSurfaces(dsp->GetOutputSurfacesInfo(), dsp->GetOutputSurfaces(), &m_outputObjectsLock),
      m_outputCustomProperties(dsp->GetOutputCustomPropertiesInfo(), dsp->GetOutputCustomPropertiesValues(),
                               &m_outputObjectsLock),
      m_userPresets(0)
{
  // m_inputParams refers to this list, so the entry must be filled in before Initialize passes the
  // joined descriptions to the shared settings.
  m_bypassInfos.GetItem(0) = MakeBypassInfo();
  ResetLastOutputCC();
  m_programName = "Default Settings";

  CAudioPluginDefaultSettings& defaults = m_staticSettings->GetDefaultSettings();
  // The returned listener objects are kept because the destructor needs these very pointers to
  // remove them from the shared settings.
  m_globalListeners[0] = Core::AddMemberListener(defaults.GetInputCCSettingsChangedEvents(), this,
                                                 &CAudioPluginInternalsBase::OnGlobalInputCCChanged);
  m_globalListeners[1] = Core::AddMemberListener(defaults.GetOutputCCSettingsChangedEvents(), this,
                                                 &CAudioPluginInternalsBase::OnGlobalOutputCCChanged);
  m_globalListeners[2] = Core::AddMemberListener(defaults.GetOutputRefreshRateChangedEvents(), this,
                                                 &CAudioPluginInternalsBase::OnGlobalRefreshRateChanged);

  // Copied, so the caller's object is not needed after construction. With null, GetProductInfo
  // falls back to the DSP's own description.
  if (productInfo != nullptr)
    m_productInfo = std::make_unique<DSP::CFilterProductInfo>(*productInfo);
  // A null or empty product name gives the log the name "plug-in".
  char const* product = GetProductInfo().GetName();
  m_debugLog =
      std::make_unique<CoreUtilities::CDebugMessageLog>(product != nullptr && *product != 0 ? product : "plug-in");

  m_variations.Setup(*m_dsp);
  m_hasInputObjects = HasInputObjects();
  m_history.SetMaximum(kHistoryMaximum);

  // Has to come before Initialize: the first call there loads the settings file, which starts by
  // resetting the settings to their defaults, this rate among them.
  defaults.SetDefaultOutputRefreshRate(defaultRefreshRate);
  m_staticSettings->Initialize(m_inputParams, *m_outputParams);
  // Read after Initialize, which sizes the shared lists on its first call. The copy covers the
  // shorter of the two lists and resizes neither.
  defaults.GetInputCCSettings(m_midiController.GetInputSettings());
  defaults.GetOutputCCSettings(m_midiController.GetOutputSettings());

  const double rate = defaults.GetOutputRefreshRate();
  m_outputSync.SetRefreshRate(rate);
  // The DSP may bring its own output sync, which GetOutputSync then prefers; both objects start
  // with the same rate.
  if (DSP::IOutputDataSync* own = m_dsp->GetOutputDataSync())
    own->SetRefreshRate(rate);

  // Presets built into the DSP take precedence: the factory folder is scanned for files only when
  // there are none.
  DSP::ILegacyPresets const& legacy = m_dsp->GetLegacyPresets();
  if (legacy.GetCount() > 0) {
    m_factoryPresets = std::make_unique<CAudioPluginLegacyPresets>(this);
    for (std::int32_t i = 0; i < m_factoryPresets->GetCount(); ++i)
      m_factoryFolder.AddItem(i);
  } else {
    // The scan needs the concrete type to add files to, so the list is filled first and then moved
    // into the general m_factoryPresets pointer.
    auto files = std::make_unique<CXMLPresetFiles>(0);
    ScanPresetFolder(m_staticSettings->GetDataPath().GetFactoryPresetsPath(), m_factoryFolder, *files, this, 0);
    m_factoryPresets = std::move(files);
  }
  RescanUserPresets();
}

CAudioPluginInternalsBase::~CAudioPluginInternalsBase()
{
  // The editor is detached from the model, cells and settings while these still exist, and only
  // then deleted.
  DisconnectGUI();
  delete m_editor;
  m_editor = nullptr;
  // The output cells point into the DSP's objects: forget them before the DSP goes.
  delete m_dsp;
  m_dsp = nullptr;
  CAudioPluginDefaultSettings& defaults = m_staticSettings->GetDefaultSettings();
  defaults.GetInputCCSettingsChangedEvents()->RemoveListener(m_globalListeners[0], true);
  defaults.GetOutputCCSettingsChangedEvents()->RemoveListener(m_globalListeners[1], true);
  defaults.GetOutputRefreshRateChangedEvents()->RemoveListener(m_globalListeners[2], true);
}

// Uses the one configuration of the process. The package matters only to the instance that creates
// that configuration; later ones share it as it is.
CAudioPluginInternals::CAudioPluginInternals(DSP::IFilter* dsp, IPluginGUI* editor,
                                             DSP::IConstFilterProductInfo const* productInfo,
                                             IPackageInfo const* package, double defaultRefreshRate)
    : CAudioPluginInternalsBase(dsp, editor, productInfo, &GetAudioPluginConfig(package), defaultRefreshRate)
{
}

// Prefers the copy given at construction, then the DSP's description. The empty one is reached
// only when m_dsp is null, as it is once the destructor has deleted it.
DSP::IConstFilterProductInfo const& CAudioPluginInternalsBase::GetProductInfo() const
{
  if (m_productInfo != nullptr)
    return *m_productInfo;
  if (m_dsp != nullptr)
    return m_dsp->GetProductInfo();
  return EmptyProductInfo();
}

// Callers should go through this instead of m_outputSync, which is out of use when the DSP
// supplies its own sync.
DSP::IOutputDataSync& CAudioPluginInternalsBase::GetOutputSync()
{
  DSP::IOutputDataSync* own = m_dsp->GetOutputDataSync();
  return own != nullptr ? *own : m_outputSync;
}

// Sets the entries to -1, which lies outside the 0 to 127 of a MIDI data byte and so cannot equal
// one. The constructor relies on this, because its new[] does not put -1 there. Relaxed order is
// enough, as no other data is published through these entries.
void CAudioPluginInternalsBase::ResetLastOutputCC()
{
  for (std::int32_t i = 0; i < m_outputParams->GetCount(); ++i)
    m_lastOutputCC[static_cast<std::size_t>(i)].store(-1, std::memory_order_relaxed);
}

// An index out of range gives the same -1 as an output that was just reset.
std::int32_t CAudioPluginInternalsBase::GetLastOutputCC(std::int32_t index) const
{
  if (index < 0 || index >= m_outputParams->GetCount())
    return -1;
  return m_lastOutputCC[static_cast<std::size_t>(index)].load(std::memory_order_relaxed);
}

// The constructor stores the result in m_hasInputObjects, so CollectChangedInputs can skip the
// input lock for a DSP without such objects.
bool CAudioPluginInternalsBase::HasInputObjects() const
{
  return m_inputStrings.GetCount() + m_inputCurves.GetCount() + m_inputSurfaces.GetCount() +
             m_inputCustomProperties.GetCount() >
         0;
}

bool CAudioPluginInternalsBase::HasOutputObjects() const
{
  return m_dsp->GetOutputStringsInfo().GetCount() + m_dsp->GetOutputCurvesInfo().GetCount() +
             m_dsp->GetOutputSurfacesInfo().GetCount() + m_dsp->GetOutputCustomPropertiesInfo().GetCount() >
         0;
}

// Runs in a fixed order: sample rates and bypass streams, default values, DSP setup, a push of the
// inputs, then the outputs. The inputs follow the DSP's setup so that it receives them in its new
// configuration, and the outputs come last because they depend on both.
void CAudioPluginInternalsBase::SetupProcessing(double sampleRate, DSP::CProcessingSetup const& setup)
{
  m_sampleRate.Set(sampleRate);
  m_outputSync.SetSampleRate(sampleRate);
  m_bypassManager.SetSampleRate(sampleRate);
  m_bypassManager.SetFadeTime(kFadeTimeMs);
  if (setup.maxBlockSize > 0) {
    DSP::IProcessInfo const& info = m_dsp->GetProcessInfo();
    // Sized for the wider side: 1 input and 2 outputs give streams of 2 channels. A block size of
    // 0 or less skips this and leaves the streams as they were.
    m_bypassManager.PrepareStreams(std::max(DSP::GetInputChannelCount(info), DSP::GetOutputChannelCount(info)),
                                   setup.maxBlockSize);
  }
  if (setup.applyDefaultValues)
    LoadDefaultProgram();
  // Default values are applied above for the whole plug-in, so the DSP gets a copy of the setup
  // with that request switched off.
  DSP::CProcessingSetup dspSetup = setup;
  dspSetup.applyDefaultValues = false;
  m_dsp->SetupProcessing(sampleRate, dspSetup);

  // Makes CollectChangedInputs treat each value as changed instead of sending only the
  // differences.
  m_inputsPushed = false;
  if (DSP::IConstFilterProperties const* properties = CollectInputChanges())
    m_dsp->SetFilterProperties(*properties);
  m_inputsPushed = true;
  // The properties handed to the DSP are the end object inside m_variations, so the block is ended
  // only after the DSP has taken them.
  m_variations.EndBlock();

  m_dsp->UpdateOutputParams();
  // Forced, so it waits for the output lock: the first outputs after a setup must not be skipped
  // because a reader holds it.
  PublishOutputObjects(true);
  ResetLastOutputCC();
}

// Merges new input values into the end properties and flags them dirty. Returns that object, owned
// by m_variations, or null when there is nothing to send. With readParams false, or before
// captures are connected, the parameter values stay as they are and only the object cells are
// examined.
DSP::IConstFilterProperties const* CAudioPluginInternalsBase::CollectChangedInputs(bool readParams)
{
  DSP::CFilterProperties& end = m_variations.GetEnd();
  bool changed = false;

  IParamCaptures* captures = readParams ? m_connections.inputParams : nullptr;
  if (captures) {
    Containers::IValueVector<double>& values = end.GetParamsValues();
    // Capture 0 is "Bypass" and is not passed to the DSP, hence the - 1 here and the i + 1 below.
    // With 4 captures and 3 DSP values, i runs from 0 to 2 and reads captures 1 to 3.
    const std::int32_t count = std::min(values.GetCount(), captures->GetCount() - 1);
    for (std::int32_t i = 0; i < count; ++i) {
      const double value = captures->GetAt(i + 1)->GetValue();
      const double current = values.GetAt(i);
      if (value == current)  // false for NaN on either side
        continue;
      values.SetAt(i, value);
      end.SetDirty(kParams, i);
      changed = true;
    }
  }

  if (m_hasInputObjects) {
    CAutoLock lock(&m_inputObjectsLock);
    // The call stands before "|| changed" on purpose: the other way round, an earlier change would
    // short-circuit it and leave this kind's cells uncollected.
    changed = CollectCells(m_inputStrings, end.GetStringsValues(), end, kStrings) || changed;
    changed = CollectCells(m_inputCurves, end.GetCurves(), end, kCurves) || changed;
    changed = CollectCells(m_inputSurfaces, end.GetSurfaces(), end, kSurfaces) || changed;
    changed = CollectCells(m_inputCustomProperties, end.GetCustomPropertiesValues(), end, kCustomProperties) || changed;
  }

  // Until the first push, the flags of each kind are set whether or not a value differs, so the
  // DSP gets the complete set. The caller sets m_inputsPushed; this method only reads it.
  if (!m_inputsPushed) {
    for (int kind = 0; kind < DSP::kValueKindCount; ++kind)
      for (std::int32_t i = 0; i < end.GetDirtyFlags(kind).GetCount(); ++i)
        end.SetDirty(kind, i);
    return &end;
  }
  return changed ? &end : nullptr;
}

// Sends changes to the DSP if there are any. EndBlock runs in either case, after the DSP has read
// the properties.
void CAudioPluginInternalsBase::ApplyInputChanges()
{
  if (DSP::IConstFilterProperties const* properties = CollectInputChanges()) {
    m_inputsPushed = true;
    m_dsp->SetFilterProperties(*properties);
  }
  m_variations.EndBlock();
}

// Without force it returns false at once when another thread holds the output lock. Nothing has
// been updated or cleared by then, so a later call still finds the dirty objects. A DSP without
// output objects counts as success.
bool CAudioPluginInternalsBase::PublishOutputObjects(bool force)
{
  if (!HasOutputObjects())
    return true;
  if (force)
    m_outputObjectsLock.Lock();
  else if (!m_outputObjectsLock.TryEnter())
    return false;

  // Done inside the lock because cells may still borrow these objects from an earlier call, and a
  // reader must not see them change halfway.
  m_dsp->UpdateOutputObjects();
  PublishCells(m_outputStrings, m_dsp->GetOutputStringsValues(), m_dsp->GetOutputStringsDirty());
  PublishCells(m_outputCurves, m_dsp->GetOutputCurves(), m_dsp->GetOutputCurvesDirty());
  PublishCells(m_outputSurfaces, m_dsp->GetOutputSurfaces(), m_dsp->GetOutputSurfacesDirty());
  PublishCells(m_outputCustomProperties, m_dsp->GetOutputCustomPropertiesValues(),
               m_dsp->GetOutputCustomPropertiesDirty());
  // Released before the notifications, so that listeners do not run with the lock of the whole
  // output side held by this call.
  m_outputObjectsLock.Unlock();

  NotifyChangedCells(m_outputStrings);
  NotifyChangedCells(m_outputCurves);
  NotifyChangedCells(m_outputSurfaces);
  NotifyChangedCells(m_outputCustomProperties);
  return true;
}

bool CAudioPluginInternalsBase::ProcessMIDIInputEvent(IMIDICCMessage& message, MIDI::IConstMIDIEvent const& event)
{
  // The Plugin:: qualifier selects the free function; without it the name would find this member.
  // The descriptions and captures passed both have "Bypass" at index 0.
  return Plugin::ProcessMIDIInputEvent(message, event, m_midiController.GetInputSettings(), m_inputParams,
                                       m_connections.inputParams);
}

bool CAudioPluginInternalsBase::BuildOutputCCMessage(MIDI::IMIDIEvent& event, std::int32_t outputIndex)
{
  // Descriptions, CC settings and current values come from different objects, so the index is
  // checked against each. On false the event is left untouched.
  if (outputIndex < 0 || outputIndex >= m_outputParams->GetCount() ||
      outputIndex >= m_midiController.GetOutputSettings().GetCount() ||
      outputIndex >= m_dsp->GetOutputParamsValues().GetCount())
    return false;
  return Plugin::BuildOutputCCMessage(
      event, *m_midiController.GetOutputSettings().GetAt(outputIndex), *m_outputParams->GetAt(outputIndex),
      m_dsp->GetOutputParamsValues().GetAt(outputIndex), m_lastOutputCC[static_cast<std::size_t>(outputIndex)]);
}

void CAudioPluginInternalsBase::OnGlobalInputCCChanged()
{
  // Applies only while this instance follows the global assignment; one with its own assignment,
  // for example from a loaded state, keeps it.
  if (m_midiInputDefault.GetValue())
    m_staticSettings->GetDefaultSettings().GetInputCCSettings(m_midiController.GetInputSettings());
}

void CAudioPluginInternalsBase::OnGlobalOutputCCChanged()
{
  if (m_midiOutputDefault.GetValue())
    m_staticSettings->GetDefaultSettings().GetOutputCCSettings(m_midiController.GetOutputSettings());
}

void CAudioPluginInternalsBase::OnGlobalRefreshRateChanged()
{
  // Unlike the CC assignments, the refresh rate has no switch per instance, so a global change
  // applies directly.
  GetOutputSync().SetRefreshRate(m_staticSettings->GetDefaultSettings().GetOutputRefreshRate());
}

// The captures serve more than the editor: CollectChangedInputs, WriteState and ReadState reach
// inputCaptures through m_connections, so it must stay valid while they can run.
void CAudioPluginInternalsBase::ConnectGUI(IParamCaptures* inputCaptures, IConstParamCaptures* outputCaptures,
                                           Core::ICommand* refreshListener)
{
  // Detaches the previous connection first, so that an earlier refresh listener is not left
  // registered beside the new one.
  DisconnectGUI();
  m_connections.productInfo = &GetProductInfo();
  m_connections.processInfo = &m_dsp->GetProcessInfo();
  m_connections.inputParams = inputCaptures;
  m_connections.inputStrings = &m_inputStrings;
  m_connections.inputCurves = &m_inputCurves;
  m_connections.inputSurfaces = &m_inputSurfaces;
  m_connections.inputCustomProperties = &m_inputCustomProperties;
  m_connections.outputParams = outputCaptures;
  m_connections.outputStrings = &m_outputStrings;
  m_connections.outputCurves = &m_outputCurves;
  m_connections.outputSurfaces = &m_outputSurfaces;
  m_connections.outputCustomProperties = &m_outputCustomProperties;
  m_connections.model = &m_model;
  m_connections.state = this;
  m_connections.history = &m_history;
  m_connections.midiController = &m_midiController;
  m_connections.defaultSettings = &m_staticSettings->GetDefaultSettings();
  m_connections.midiInputDefault = &m_midiInputDefault;
  m_connections.midiOutputDefault = &m_midiOutputDefault;
  m_connections.presetsManager = this;
  m_connections.dataPath = &m_staticSettings->GetDataPath();
  m_connections.sampleRate = &m_sampleRate;

  // The model is connected before the editor, so the editor finds it ready when it receives the
  // connections.
  m_model.Connect(m_connections);
  if (m_editor != nullptr)
    m_editor->Connect(&m_connections);

  m_refreshListener = refreshListener;
  // A null listener means no refresh is wanted. Only input cells are covered here; output cells
  // notify through PublishOutputObjects.
  if (m_refreshListener != nullptr) {
    AddRefreshListener(m_inputStrings, m_refreshListener);
    AddRefreshListener(m_inputCurves, m_refreshListener);
    AddRefreshListener(m_inputSurfaces, m_refreshListener);
    AddRefreshListener(m_inputCustomProperties, m_refreshListener);
  }
}

// Undoes ConnectGUI in reverse: listeners, then the editor, then the model the editor works with.
void CAudioPluginInternalsBase::DisconnectGUI()
{
  if (m_refreshListener != nullptr) {
    RemoveRefreshListener(m_inputStrings, m_refreshListener);
    RemoveRefreshListener(m_inputCurves, m_refreshListener);
    RemoveRefreshListener(m_inputSurfaces, m_refreshListener);
    RemoveRefreshListener(m_inputCustomProperties, m_refreshListener);
  }
  if (m_editor != nullptr)
    m_editor->Connect(nullptr);
  m_model.Disconnect();
}

// State.

bool CAudioPluginInternalsBase::SerializeState(Serialization::IWriteDataStream& stream) const
{
  // False selects the editor's full state; true would store only what the editor keeps in a
  // preset.
  return WriteState(stream, false);
}

bool CAudioPluginInternalsBase::DeSerializeState(Serialization::IReadDataStream const& stream)
{
  return ReadState(stream, false);
}

// Each write stands before "&& ok", so a failed entry makes the result false but does not stop the
// later ones from being written.
bool CAudioPluginInternalsBase::WriteState(Serialization::IWriteDataStream& stream, bool preset) const
{
  bool ok = stream.WriteInt("version", kStateVersion);
  {
    CAutoLock lock(&m_presetsLock);
    ok = stream.WriteString("progName", m_programName.CStr()) && ok;
  }
  const bool inputDefault = m_midiInputDefault.GetValue();
  ok = stream.WriteBool("MIDIInputDefault", inputDefault) && ok;
  // The list is stored only when the instance has its own assignment; otherwise the flag alone is
  // enough, and loading takes the global settings of that time.
  if (!inputDefault)
    ok = stream.WriteObject("MIDIInputSettings",
                            CMIDICCSettingsWriter(m_midiController.GetInputSettings(), "setting")) &&
         ok;
  const bool outputDefault = m_midiOutputDefault.GetValue();
  ok = stream.WriteBool("MIDIOutputDefault", outputDefault) && ok;
  if (!outputDefault)
    ok = stream.WriteObject("MIDIOutputSettings",
                            CMIDICCSettingsWriter(m_midiController.GetOutputSettings(), "setting")) &&
         ok;
  if (m_connections.inputParams != nullptr)
    ok = stream.WriteObject("inputParams", CInputParamsSerializer(*m_connections.inputParams)) && ok;
  ok = stream.WriteObject("inputStrings", CInputStringsSerializer(m_inputStrings)) && ok;
  ok = stream.WriteObject("inputCurves", CInputCurvesSerializer(m_inputCurves)) && ok;
  ok = stream.WriteObject("inputSurfaces", CInputSurfacesSerializer(m_inputSurfaces)) && ok;
  ok = stream.WriteObject("inputCustomProperties", CInputCustomPropertiesSerializer(m_inputCustomProperties)) && ok;
  ok = stream.WriteObject("model", m_model) && ok;
  if (m_editor != nullptr) {
    if (preset)
      ok = stream.WriteObject("GUI", CEditorPresetWriter(*m_editor)) && ok;
    else
      ok = stream.WriteObject("GUI", *m_editor) && ok;
  }
  return ok;
}

Core::IMessageLog& CAudioPluginInternalsBase::GetMessageLog() const
{
  // Falls back to the debug log that the constructor creates, so callers get a usable log even
  // when none has been set.
  return m_messageLog != nullptr ? *m_messageLog : *m_debugLog;
}

bool CAudioPluginInternalsBase::ReadState(Serialization::IReadDataStream const& stream, bool preset)
{
  // This check comes before anything is modified, so a refused state leaves the plug-in as it was.
  // Both counts include "Bypass": a stored count of 12 against 14 captures is refused, while a
  // state without a count passes.
  if (m_refuseOtherParamLists && m_connections.inputParams != nullptr) {
    const int own = m_connections.inputParams->GetCount();
    CStoredCount stored;
    if (stream.ReadObject("inputParams", stored) && stored.count >= 0 && stored.count != own) {
      char text[160];
      std::snprintf(text, sizeof text,
                    "refused a state of %d parameters: this plug-in has %d (another product or edition wrote it)",
                    stored.count, own);
      GetMessageLog().AddMessage(Core::IMessageLog::kError, text, 0);
      return false;
    }
  }
  ResetLastOutputCC();
  // From here to the end the model is disabled and the editor is in its loading phase. An early
  // return in between would leave them so.
  m_model.SetEnabled(false);
  if (m_editor != nullptr)
    m_editor->BeginLoadState();

  int version = 0;
  stream.ReadInt("version", version);

  {
    CAutoLock lock(&m_presetsLock);
    char* name = nullptr;
    if (stream.ReadString("progName", name)) {
      // The array from ReadString belongs to the caller, and this frees it with delete[] at the
      // end of the branch.
      std::unique_ptr<char[]> owned(name);
      m_programName = name;
    } else {
      m_programName = "Default";
    }
  }
  // Sent after the presets lock is released, so listeners are not called while it is held here.
  m_programEvents.Notify();

  CAudioPluginDefaultSettings& defaults = m_staticSettings->GetDefaultSettings();
  // Puts the global assignment in place first. It is final when the flag is true; otherwise the
  // stored settings are read over it, which keeps leftovers of the previous state out of the list.
  defaults.GetInputCCSettings(m_midiController.GetInputSettings());
  bool flag = true;
  stream.ReadBool("MIDIInputDefault", flag);
  m_midiInputDefault.SetValue(flag);
  if (!flag) {
    CMIDICCSettingsReader reader(m_midiController.GetInputSettings(), "setting");
    stream.ReadObject("MIDIInputSettings", reader);
  }
  defaults.GetOutputCCSettings(m_midiController.GetOutputSettings());
  flag = true;
  stream.ReadBool("MIDIOutputDefault", flag);
  m_midiOutputDefault.SetValue(flag);
  if (!flag) {
    CMIDICCSettingsReader reader(m_midiController.GetOutputSettings(), "setting");
    stream.ReadObject("MIDIOutputSettings", reader);
  }

  if (IParamCaptures* captures = m_connections.inputParams) {
    CInputParamsSerializer params(*captures, &GetMessageLog());
    if (!stream.ReadObject("inputParams", params)) {
      // A missing section is read as an empty object, so the reader's own handling of absent
      // entries applies. The model and the editor are treated the same way below.
      Serialization::CMemDataObject empty;
      params.DeSerializeFrom(empty);
    }
  }

  // A version 2 state, or one whose version stayed at 0, takes the other branch, so objects of the
  // previously loaded state do not survive into it.
  if (version >= 3) {
    CInputStringsDeSerializer strings(m_inputStrings);
    if (m_inputStrings.GetCount() > 0)
      stream.ReadObject("inputStrings", strings);
    CInputCurvesDeSerializer curves(m_inputCurves);
    if (m_inputCurves.GetCount() > 0)
      stream.ReadObject("inputCurves", curves);
    CInputSurfacesDeSerializer surfaces(m_inputSurfaces);
    if (m_inputSurfaces.GetCount() > 0)
      stream.ReadObject("inputSurfaces", surfaces);
    CInputCustomPropertiesDeSerializer customProperties(m_inputCustomProperties);
    if (m_inputCustomProperties.GetCount() > 0)
      stream.ReadObject("inputCustomProperties", customProperties);
  } else {
    ResetInputObjects();
  }

  if (!stream.ReadObject("model", m_model)) {
    Serialization::CMemDataObject empty;
    m_model.DeSerializeFrom(empty);
  }
  if (m_editor != nullptr) {
    CEditorPresetReader presetReader(*m_editor);
    // The casts give both operands one common type, which the conditional operator needs to yield
    // a reference to either.
    Serialization::IDeSerialize& editor = preset ? static_cast<Serialization::IDeSerialize&>(presetReader)
                                                 : static_cast<Serialization::IDeSerialize&>(*m_editor);
    if (!stream.ReadObject("GUI", editor)) {
      Serialization::CMemDataObject empty;
      editor.DeSerializeFrom(empty);
    }
  }

  // Closes the loading phase in the reverse order of its opening: the editor finishes first, then
  // the model is enabled again.
  if (m_editor != nullptr)
    m_editor->EndLoadState();
  m_model.SetEnabled(true);
  return true;
}

// The input objects at their defaults: strings, curves, surfaces and custom properties.
void CAudioPluginInternalsBase::ResetInputObjects()
{
  ResetCells(m_inputStrings);
  ResetCells(m_inputCurves);
  ResetCells(m_inputSurfaces);
  ResetCells(m_inputCustomProperties);
}

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
