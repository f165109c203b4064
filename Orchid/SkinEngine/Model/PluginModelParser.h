// The skin model as the plug-in core sees it, and the parser the plug-in core uses to build its
// models from MODEL files.
#pragma once

#include "Orchid/Audio/Plugin/AudioPluginModel.h"
#include "Orchid/Core/Command.h"
#include "Orchid/Core/EventProvider.h"
#include "Orchid/SkinEngine/Model/SkinModel.h"

namespace Orchid {
namespace SkinEngine {

// Every change of a persistent object is reported as one complete edit: begin, then end.
class CPluginSkinModel : public CSkinModel, public virtual Audio::Plugin::ISkinModel
{
public:
  CPluginSkinModel(System::ITimerProvider* timerProvider, System::IThreadInvoker* threadInvoker);
  ~CPluginSkinModel() override;

  char const* GetName() const override { return CSkinModel::GetName(); }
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
class CPluginSkinModelParser : public Audio::Plugin::ISkinModelParser
{
public:
  Audio::Plugin::ISkinModel* CreateSkinModel(System::ITimerProvider& timers, System::IThreadInvoker& invoker) override;
  void ParseSkinModelFile(Core::IMessageLog& log, char const* path, Audio::Plugin::ISkinModel& model) override;
  // The shared model's objects that the file exposes are registered in the model before it is
  // parsed. The plug-in's own objects (the connections) are not offered to the model yet.
  void ParseSkinModelFileForPlugin(Audio::Plugin::ISkinModel& model, char const* path, Core::IMessageLog& log,
                                   Audio::Plugin::IPluginGUIConnections const& connections, Core::ICommand* beginChange,
                                   Core::ICommand* endChange, Audio::Plugin::ISkinModel* shared) override;
};

}  // namespace SkinEngine
}  // namespace Orchid
