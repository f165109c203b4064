// The skin model as the plug-in core sees it, and the parser the plug-in core uses to build its
// models from MODEL files.
#pragma once

#include "Orchid/Audio/Plugin/AudioPluginModel.h"
#include "Orchid/Core/Command.h"
#include "Orchid/Core/EventProvider.h"
#include "Orchid/SkinEngine/Model/SkinModel.h"

namespace Orchid {
namespace Audio {
namespace Plugin {

// Reads a plug-in's MODEL file into the model: the plug-in's variables are defined, the file is
// pre-parsed, the plug-in's objects (listeners A and B attached to the writable ones) and the
// shared model's objects that it refers to are published, then the file is parsed in full.
// False when the pre-parse or the parse failed; the messages are in the log.
bool ParseSkinModelFileForPlugin(Core::IMessageLog& log, SkinEngine::ISkinModel& model, char const* path,
                                 IPluginGUIConnections const& connections, Core::ICommand* listenerA,
                                 Core::ICommand* listenerB, SkinEngine::ISkinModel* shared);

// Every change of a persistent object is reported as one complete edit: begin, then end.
class CPluginSkinModel : public SkinEngine::CSkinModel, public virtual ISkinModel
{
public:
  CPluginSkinModel(System::ITimerProvider* timerProvider, System::IThreadInvoker* threadInvoker);
  ~CPluginSkinModel() override;

  char const* GetName() const override { return SkinEngine::CSkinModel::GetName(); }
  Core::IEventProvider* GetBeginChangeEvents() override { return &m_beginChangeEvents; }
  Core::IEventProvider* GetEndChangeEvents() override { return &m_endChangeEvents; }

private:
  void OnStateChange();

  Core::CEventProvider m_beginChangeEvents;
  Core::CEventProvider m_endChangeEvents;
  Core::TCommand<CPluginSkinModel> m_onStateChange;
};

// Models made by this parser are CPluginSkinModel objects; models of another kind are refused
// with an error in the log.
class CPluginSkinModelParser : public ISkinModelParser
{
public:
  ISkinModel* CreateSkinModel(System::ITimerProvider& timers, System::IThreadInvoker& invoker) override;
  void ParseSkinModelFile(Core::IMessageLog& log, char const* path, ISkinModel& model) override;
  // The plug-in's variables, its own objects (the connections) and the shared model's objects
  // that the file refers to are published in the model before it is parsed.
  void ParseSkinModelFileForPlugin(ISkinModel& model, char const* path, Core::IMessageLog& log,
                                   IPluginGUIConnections const& connections, Core::ICommand* beginChange,
                                   Core::ICommand* endChange, ISkinModel* shared) override;
};

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
