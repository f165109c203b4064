// What the plug-in core hands its editor: the record of the objects the editor reads and edits,
// and the interface through which the core drives the editor object.
#pragma once

#include "Orchid/Audio/Plugin/ParamCaptures.h"
#include "Orchid/Containers/Vectors.h"
#include "Orchid/Core/EventProvider.h"
#include "Orchid/Core/Value.h"
#include "Orchid/DataModel/Objects/CaptureInterfaces.h"
#include "Orchid/Math/IBinaryFunction.h"
#include "Orchid/Math/IFunction.h"
#include "Orchid/Serialization/HistoryManager.h"
#include "Orchid/Serialization/Serializable.h"
#include "win32/Geometry.h"
#include "win32/Messages.h"

namespace Orchid {
namespace DataModel {
namespace Objects {
class IConstStringInfo;
class IConstCurveInfo;
class IConstSurfaceInfo;
class IConstCustomPropertyInfo;
class IDynamicPropertyValue;
}  // namespace Objects
}  // namespace DataModel

namespace Audio {
namespace DSP {
class IConstFilterProductInfo;
class IProcessInfo;
}  // namespace DSP

namespace Plugin {

class IAudioPluginModel;
class IMIDIController;
class IAudioPluginDefaultSettings;
class IPresetsManager;
class IAudioPluginDataPath;

namespace Objects = DataModel::Objects;

using IInputStringFactories =
    Containers::IVector<DataModel::TICaptureObjectFactory<char const*, Objects::IConstStringInfo>>;
using IInputCurveFactories =
    Containers::IVector<DataModel::TICaptureObjectFactory<Math::IFunction const&, Objects::IConstCurveInfo>>;
using IInputSurfaceFactories =
    Containers::IVector<DataModel::TICaptureObjectFactory<Math::IBinaryFunction const&, Objects::IConstSurfaceInfo>>;
using IInputCustomPropertyFactories = Containers::IVector<
    DataModel::TICaptureObjectFactory<Objects::IDynamicPropertyValue const&, Objects::IConstCustomPropertyInfo>>;
using IOutputStringFactories =
    Containers::IVector<DataModel::TIConstCaptureObjectFactory<char const*, Objects::IConstStringInfo>>;
using IOutputCurveFactories =
    Containers::IVector<DataModel::TIConstCaptureObjectFactory<Math::IFunction const&, Objects::IConstCurveInfo>>;
using IOutputSurfaceFactories = Containers::IVector<
    DataModel::TIConstCaptureObjectFactory<Math::IBinaryFunction const&, Objects::IConstSurfaceInfo>>;
using IOutputCustomPropertyFactories = Containers::IVector<
    DataModel::TIConstCaptureObjectFactory<Objects::IDynamicPropertyValue const&, Objects::IConstCustomPropertyInfo>>;

// The getters in this order are the record's 22 entries; any may be null.
class IPluginGUIConnections
{
public:
  virtual DSP::IConstFilterProductInfo const* GetProductInfo() const = 0;
  virtual DSP::IProcessInfo const* GetProcessInfo() const = 0;
  virtual IParamCaptures* GetInputParams() const = 0;
  virtual IInputStringFactories* GetInputStrings() const = 0;
  virtual IInputCurveFactories* GetInputCurves() const = 0;
  virtual IInputSurfaceFactories* GetInputSurfaces() const = 0;
  virtual IInputCustomPropertyFactories* GetInputCustomProperties() const = 0;
  virtual IConstParamCaptures* GetOutputParams() const = 0;
  virtual IOutputStringFactories* GetOutputStrings() const = 0;
  virtual IOutputCurveFactories* GetOutputCurves() const = 0;
  virtual IOutputSurfaceFactories* GetOutputSurfaces() const = 0;
  virtual IOutputCustomPropertyFactories* GetOutputCustomProperties() const = 0;
  virtual IAudioPluginModel* GetModel() const = 0;
  virtual Serialization::ISerializable* GetState() const = 0;
  virtual Serialization::IHistoryManager* GetHistory() const = 0;
  virtual IMIDIController* GetMIDIController() const = 0;
  virtual IAudioPluginDefaultSettings* GetDefaultSettings() const = 0;
  virtual Core::TIValue<bool>* GetMIDIInputDefault() const = 0;
  virtual Core::TIValue<bool>* GetMIDIOutputDefault() const = 0;
  virtual IPresetsManager* GetPresetsManager() const = 0;
  virtual IAudioPluginDataPath const* GetDataPath() const = 0;
  // The sample rate the DSP object runs at (0 until known), changed on the thread that sets
  // processing up.
  virtual IConstParamCapture* GetSampleRate() const = 0;
  virtual ~IPluginGUIConnections() = default;
};

// Nothing in the record is owned.
class CGUIConnections : public virtual IPluginGUIConnections
{
public:
  DSP::IConstFilterProductInfo const* GetProductInfo() const override { return productInfo; }
  DSP::IProcessInfo const* GetProcessInfo() const override { return processInfo; }
  IParamCaptures* GetInputParams() const override { return inputParams; }
  IInputStringFactories* GetInputStrings() const override { return inputStrings; }
  IInputCurveFactories* GetInputCurves() const override { return inputCurves; }
  IInputSurfaceFactories* GetInputSurfaces() const override { return inputSurfaces; }
  IInputCustomPropertyFactories* GetInputCustomProperties() const override { return inputCustomProperties; }
  IConstParamCaptures* GetOutputParams() const override { return outputParams; }
  IOutputStringFactories* GetOutputStrings() const override { return outputStrings; }
  IOutputCurveFactories* GetOutputCurves() const override { return outputCurves; }
  IOutputSurfaceFactories* GetOutputSurfaces() const override { return outputSurfaces; }
  IOutputCustomPropertyFactories* GetOutputCustomProperties() const override { return outputCustomProperties; }
  IAudioPluginModel* GetModel() const override { return model; }
  Serialization::ISerializable* GetState() const override { return state; }
  Serialization::IHistoryManager* GetHistory() const override { return history; }
  IMIDIController* GetMIDIController() const override { return midiController; }
  IAudioPluginDefaultSettings* GetDefaultSettings() const override { return defaultSettings; }
  Core::TIValue<bool>* GetMIDIInputDefault() const override { return midiInputDefault; }
  Core::TIValue<bool>* GetMIDIOutputDefault() const override { return midiOutputDefault; }
  IPresetsManager* GetPresetsManager() const override { return presetsManager; }
  IAudioPluginDataPath const* GetDataPath() const override { return dataPath; }
  IConstParamCapture* GetSampleRate() const override { return sampleRate; }

  // Every entry of the source; null clears them all.
  void CopyFrom(IPluginGUIConnections const* source);

  DSP::IConstFilterProductInfo const* productInfo = nullptr;
  DSP::IProcessInfo const* processInfo = nullptr;
  IParamCaptures* inputParams = nullptr;
  IInputStringFactories* inputStrings = nullptr;
  IInputCurveFactories* inputCurves = nullptr;
  IInputSurfaceFactories* inputSurfaces = nullptr;
  IInputCustomPropertyFactories* inputCustomProperties = nullptr;
  IConstParamCaptures* outputParams = nullptr;
  IOutputStringFactories* outputStrings = nullptr;
  IOutputCurveFactories* outputCurves = nullptr;
  IOutputSurfaceFactories* outputSurfaces = nullptr;
  IOutputCustomPropertyFactories* outputCustomProperties = nullptr;
  IAudioPluginModel* model = nullptr;
  Serialization::ISerializable* state = nullptr;
  Serialization::IHistoryManager* history = nullptr;
  IMIDIController* midiController = nullptr;
  IAudioPluginDefaultSettings* defaultSettings = nullptr;
  Core::TIValue<bool>* midiInputDefault = nullptr;
  Core::TIValue<bool>* midiOutputDefault = nullptr;
  IPresetsManager* presetsManager = nullptr;
  IAudioPluginDataPath const* dataPath = nullptr;
  IConstParamCapture* sampleRate = nullptr;
};

// Told at a steady pace (every 50 ms) while an editor is shown.
class IIdleListener
{
public:
  virtual void OnIdle() = 0;
  virtual ~IIdleListener() = default;
};

// The editor object, as the plug-in core and the host's property page drive it. Its ISerialize
// and IDeSerialize carry the editor's own settings (the "GUI" object of the plug-in state).
//
// Threads: none of these calls comes from the audio thread.
// - Connect: on the thread that makes or releases the filter (the core's ConnectGUI and DisconnectGUI).
// - BeginLoadState, EndLoadState and the state members: on the thread that saves or loads a state, a host thread
//   (persistence under the filter lock, built-in presets without it) or the editor's own thread (its presets menu).
//   The editor hands what touches its windows to its GUI thread itself.
// - The window members and OnIdle: on the host's GUI thread, the thread of the parent window (the property page).
//   That thread becomes the editor's GUI thread.
class IPluginGUI : public virtual Serialization::ISerializable, public virtual IIdleListener
{
public:
  // The editor keeps its own copy; null disconnects, after which it no longer touches the
  // plug-in's objects.
  virtual void Connect(IPluginGUIConnections const* connections) = 0;
  // Creates the editor's window in the parent (or moves it there when it exists) and loads the
  // skin; false for a null parent.
  virtual bool OpenWindow(HWND parent) = 0;
  virtual void CloseWindow() = 0;
  virtual void SetVisible(bool visible) = 0;
  // Position in the parent and size.
  virtual void SetRect(RECT const* rect) = 0;
  virtual void InvalidateWindow() = 0;
  // Fills the size of the editor's skin and returns the same pointer.
  virtual SIZE* GetSize(SIZE* size) = 0;
  virtual char const* GetName() const = 0;
  // The editor's own child window; null while closed.
  virtual HWND GetWindowHandle() const = 0;
  // Fired after the editor's size changed.
  virtual Core::IEventProvider* GetResizeEvents() = 0;
  // Fired when the user changed something in the editor.
  virtual Core::IEventProvider* GetModifiedEvents() = 0;
  virtual double GetZoom() const = 0;
  // A state is about to be read (may come from any thread).
  virtual void BeginLoadState() = 0;
  // A state has been read.
  virtual void EndLoadState() = 0;
  // The editor's settings as a preset file holds them: a preset is written as unmodified, and
  // reading one leaves the editor unmodified whatever the file says. Same threads as the
  // state members.
  virtual bool SerializePresetTo(Serialization::IWriteDataStream& stream) const = 0;
  virtual bool DeSerializePresetFrom(Serialization::IReadDataStream const& stream) = 0;
};

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
