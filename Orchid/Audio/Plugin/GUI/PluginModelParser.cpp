/*
 * Turns a MODEL file into a live skin model for a plug-in. The parser class first makes sure that
 * each model handed to it is a CPluginSkinModel, then passes it to the free function. That goes
 * over the file twice: the first pass finds which names are used, the second can then refer to the
 * objects published in between. The model itself relays its state changes as begin and end events.
 */
#include "Orchid/Audio/Plugin/GUI/PluginModelParser.h"

#include "Orchid/Audio/Plugin/GUI/PluginObjectsExposure.h"
#include "Orchid/Audio/Plugin/GUI/PluginSkinVariables.h"
#include "Orchid/SkinEngine/Model/ModelFiles.h"
#include "Orchid/SkinEngine/Model/Reader/SkinModelFactory.h"
#include "Orchid/SkinEngine/Parser/SkinParser.h"

namespace Orchid {
namespace Audio {
namespace Plugin {

namespace {

CPluginSkinModel* AsSkinModel(ISkinModel* model, Core::IMessageLog& log)
{
  // A static_cast would not compile here, because ISkinModel is a virtual base of
  // CPluginSkinModel. A null model gives null without a message.
  auto* skinModel = dynamic_cast<CPluginSkinModel*>(model);
  if (model && !skinModel)
    log.AddMessage(0, "Fatal error: the model was not made by the model parser", 0);
  return skinModel;
}

}  // namespace

bool ParseSkinModelFileForPlugin(Core::IMessageLog& log, SkinEngine::ISkinModel& model, char const* path,
                                 IPluginGUIConnections const& connections, Core::ICommand* listenerA,
                                 Core::ICommand* listenerB, SkinEngine::ISkinModel* shared)
{
  SkinEngine::CSkinParser parser(log);
  SkinEngine::CSkinModelFactory factory(nullptr, &log, &parser, &model);
  PublishPluginSkinVariables(factory.GetVariables(), connections);
  // The pre-parse fills the model's exposure: only the names the file refers to are published.
  if (!factory.PreParseModel(path))
    return false;
  // The two nulls are listeners C and D, so edits of MIDI settings reach only A and B.
  ExposePluginObjectsToSkin(connections, model, model.GetExposure(), listenerA, listenerB, nullptr, nullptr);
  if (shared)
    SkinEngine::RegisterModelObjectsInSkinModel(model, *shared, model.GetExposure());
  return factory.ParseModel(path);
}

CPluginSkinModel::CPluginSkinModel(System::ITimerProvider* timerProvider, System::IThreadInvoker* threadInvoker)
    : SkinEngine::CSkinModel(timerProvider, threadInvoker, nullptr),
      m_onStateChange(this, &CPluginSkinModel::OnStateChange)
{
  GetStateChangeEvents()->AddListener(&m_onStateChange);
}

// The command is a member and dies before the base class, so it has to leave the event list here.
CPluginSkinModel::~CPluginSkinModel() { GetStateChangeEvents()->RemoveListener(&m_onStateChange); }

void CPluginSkinModel::OnStateChange()
{
  m_beginChangeEvents.Notify();
  m_endChangeEvents.Notify();
}

ISkinModel* CPluginSkinModelParser::CreateSkinModel(System::ITimerProvider& timers, System::IThreadInvoker& invoker)
{
  return new CPluginSkinModel(&timers, &invoker);
}

void CPluginSkinModelParser::ParseSkinModelFile(Core::IMessageLog& log, char const* path, ISkinModel& model)
{
  if (CPluginSkinModel* skinModel = AsSkinModel(&model, log))
    SkinEngine::ParseSkinModelFile(log, path, *skinModel);
}

void CPluginSkinModelParser::ParseSkinModelFileForPlugin(ISkinModel& model, char const* path, Core::IMessageLog& log,
                                                         IPluginGUIConnections const& connections,
                                                         Core::ICommand* beginChange, Core::ICommand* endChange,
                                                         ISkinModel* shared)
{
  CPluginSkinModel* skinModel = AsSkinModel(&model, log);
  if (!skinModel)
    return;
  // A null shared model is allowed and stays null; one of another class stops the parse.
  CPluginSkinModel* sharedModel = AsSkinModel(shared, log);
  if (shared && !sharedModel)
    return;
  // The qualifier is needed: inside this method the plain name finds the method itself, which
  // hides the free function.
  Plugin::ParseSkinModelFileForPlugin(log, *skinModel, path, connections, beginChange, endChange, sharedModel);
}

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
