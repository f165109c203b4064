// The plug-in model: a MODEL-language model per instance ("model.model") and one shared by all
// instances of the process ("shared.model"), living independently of the editor, their state
// part of the plug-in state. All model work runs on the shared message-loop thread.
#pragma once

#include "Orchid/Audio/Plugin/PluginGUIConnections.h"
#include "Orchid/Core/CharString.h"
#include "Orchid/Core/Command.h"
#include "Orchid/Core/Enable.h"
#include "Orchid/CoreUtilities/MessageLog.h"
#include "Orchid/Serialization/Serializable.h"
#include "Orchid/System/MTEventProvider.h"
#include "Orchid/System/MessageLoopThread.h"
#include "Orchid/System/SingletonInstance.h"
#include "Orchid/System/ThreadInvoker.h"
#include "Orchid/System/TimerProvider.h"

namespace Orchid {
namespace Audio {
namespace Plugin {

// What the plug-in model uses of a skin model: its name, its change events, its enabled flag
// and the state of its persistent objects.
class ISkinModel : public virtual Core::IEnable, public virtual Serialization::ISerializable
{
public:
  // "" when unnamed.
  virtual char const* GetName() const = 0;
  virtual Core::IEventProvider* GetBeginChangeEvents() = 0;
  virtual Core::IEventProvider* GetEndChangeEvents() = 0;
};

// Makes and parses skin models for the plug-in model. The skin engine installs one; without it,
// model files are found but no model is built from them.
class ISkinModelParser
{
public:
  virtual ISkinModel* CreateSkinModel(System::ITimerProvider& timers, System::IThreadInvoker& invoker) = 0;
  // Errors go into the log as kind 0.
  virtual void ParseSkinModelFile(Core::IMessageLog& log, char const* path, ISkinModel& model) = 0;
  virtual void ParseSkinModelFileForPlugin(ISkinModel& model, char const* path, Core::IMessageLog& log,
                                           IPluginGUIConnections const& connections, Core::ICommand* beginChange,
                                           Core::ICommand* endChange, ISkinModel* shared) = 0;
  virtual ~ISkinModelParser() = default;
};

// Builds the process-wide registry of shared models (the load-time registration does).
void CreateSharedModelRegistry();

// The process-wide parser; null until the skin engine installs one. Not owned.
void SetSkinModelParser(ISkinModelParser* parser);
ISkinModelParser* GetSkinModelParser();

class IAudioPluginModel : public virtual Core::IEnable, public virtual Core::IConstEnable
{
public:
  virtual ISkinModel* GetModel() = 0;
  virtual ISkinModel const* GetModel() const = 0;
  virtual ISkinModel* GetSharedModel() = 0;
  virtual ISkinModel const* GetSharedModel() const = 0;
  virtual Core::IEventProvider* GetBeginChangeEvents() = 0;
  virtual Core::IEventProvider* GetEndChangeEvents() = 0;
};

class CAudioPluginModel : public virtual IAudioPluginModel, public virtual Serialization::ISerializable
{
public:
  CAudioPluginModel();
  ~CAudioPluginModel() override;
  CAudioPluginModel(CAudioPluginModel const&) = delete;
  CAudioPluginModel& operator=(CAudioPluginModel const&) = delete;

  virtual void GetModelFilePath(Core::CCharString& path) const;
  virtual void GetSharedModelFilePath(Core::CCharString& path) const;

  ISkinModel* GetModel() override { return m_privateModel; }
  ISkinModel const* GetModel() const override { return m_privateModel; }
  ISkinModel* GetSharedModel() override { return m_sharedModel; }
  ISkinModel const* GetSharedModel() const override { return m_sharedModel; }
  Core::IEventProvider* GetBeginChangeEvents() override { return &m_beginChangeEvents; }
  Core::IEventProvider* GetEndChangeEvents() override { return &m_endChangeEvents; }

  bool IsEnabled() const override;
  Core::IEventProvider* GetEnableChangedEvents() const override { return &m_enabledEvents; }
  void SetEnabled(bool enabled) override;

  bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
  bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override;

  // Copies the connections, loads (or shares) the shared model, then reloads the private one.
  void Connect(IPluginGUIConnections const& connections);
  // Clears the connections, unloads the private model and releases the shared one.
  void Disconnect();

  // The number of shared models in the process-wide registry; for tests.
  static int CountSharedModels();

private:
  void LoadSharedModel();
  void ReloadModel();
  void UnloadModel();
  void ReleaseSharedModel();
  // Runs the member on the shared message-loop thread and waits for it.
  void RunOnLoopThread(void (CAudioPluginModel::*member)()) const;

  void LoadSharedCommand();
  void LoadPrivateCommand();
  void UnloadCommand();
  void ReleaseSharedCommand();
  void IsEnabledCommand();
  void SetEnabledCommand();
  void SerializeCommand();
  void DeSerializeCommand();

  void RelayBeginChange() { m_beginChangeEvents.Notify(); }
  void RelayEndChange() { m_endChangeEvents.Notify(); }
  void RelayEnabled() { m_enabledEvents.Notify(); }
  Core::CCharString StateKey() const;

  ISkinModel* m_privateModel = nullptr;
  ISkinModel* m_sharedModel = nullptr;
  CGUIConnections m_connections;
  mutable System::TSingletonInstance<System::CMessageLoopThread, System::CCriticalSection> m_thread;
  Core::CCharString m_privateModelPath;
  Core::CCharString m_sharedModelPath;
  mutable System::CMTEventProvider m_beginChangeEvents;
  mutable System::CMTEventProvider m_endChangeEvents;
  mutable System::CMTEventProvider m_enabledEvents;
  Core::TCommand<CAudioPluginModel> m_beginRelay;
  Core::TCommand<CAudioPluginModel> m_endRelay;
  Core::TCommand<CAudioPluginModel> m_enabledRelay;

  // Arguments and results of the commands run on the loop thread.
  mutable bool m_enabledArgument = true;
  mutable bool m_commandResult = true;
  mutable Serialization::IWriteDataStream* m_writeStream = nullptr;
  mutable Serialization::IReadDataStream const* m_readStream = nullptr;
};

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
