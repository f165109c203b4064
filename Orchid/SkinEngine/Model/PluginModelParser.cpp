/*
 * Adapts the skin model and its file reader to the plug-in interfaces. The parser creates the
 * models and, when one comes back through the interface, casts it to the concrete class before
 * reading a file into it. Reading for a plug-in runs in a fixed order: pre-parse, registration of
 * the shared model's exposed objects, then the full parse. The model turns each change of its
 * persistent state into a begin and end pair of events.
 */
#include "Orchid/SkinEngine/Model/PluginModelParser.h"

#include "Orchid/SkinEngine/Model/ModelFiles.h"
#include "Orchid/SkinEngine/Model/Reader/SkinModelFactory.h"
#include "Orchid/SkinEngine/Parser/SkinParser.h"

namespace Orchid {
namespace SkinEngine {

namespace {

CPluginSkinModel* AsSkinModel(Audio::Plugin::ISkinModel* model, Core::IMessageLog& log)
{
  // Null in gives null out with no message; only a model of another class is logged.
  auto* skinModel = dynamic_cast<CPluginSkinModel*>(model);
  if (model && !skinModel)
    log.AddMessage(0, "Fatal error: the model was not made by the model parser", 0);
  return skinModel;
}

}  // namespace

CPluginSkinModel::CPluginSkinModel(System::ITimerProvider* timerProvider, System::IThreadInvoker* threadInvoker)
    : CSkinModel(timerProvider, threadInvoker, nullptr), m_onStateChange(this, &CPluginSkinModel::OnStateChange)
{
  GetStateChangeEvents()->AddListener(&m_onStateChange);
}

// The base class is still whole in this body, so its provider can drop the listener before the
// member is destroyed.
CPluginSkinModel::~CPluginSkinModel() { GetStateChangeEvents()->RemoveListener(&m_onStateChange); }

void CPluginSkinModel::OnStateChange()
{
  // Both fire back to back, so each state change is a complete edit of its own.
  m_beginChangeEvents.Notify();
  m_endChangeEvents.Notify();
}

Audio::Plugin::ISkinModel* CPluginSkinModelParser::CreateSkinModel(System::ITimerProvider& timers,
                                                                   System::IThreadInvoker& invoker)
{
  return new CPluginSkinModel(&timers, &invoker);
}

void CPluginSkinModelParser::ParseSkinModelFile(Core::IMessageLog& log, char const* path,
                                                Audio::Plugin::ISkinModel& model)
{
  // The namespace is spelled out because the member of the same name would otherwise hide the free
  // function.
  if (CPluginSkinModel* skinModel = AsSkinModel(&model, log))
    SkinEngine::ParseSkinModelFile(log, path, *skinModel);
}

void CPluginSkinModelParser::ParseSkinModelFileForPlugin(Audio::Plugin::ISkinModel& model, char const* path,
                                                         Core::IMessageLog& log,
                                                         Audio::Plugin::IPluginGUIConnections const&, Core::ICommand*,
                                                         Core::ICommand*, Audio::Plugin::ISkinModel* shared)
{
  CPluginSkinModel* skinModel = AsSkinModel(&model, log);
  if (!skinModel)
    return;
  // A null shared model is allowed and only skips the registration; a non-null one of another
  // class ends the call before the file is read.
  CPluginSkinModel* sharedModel = AsSkinModel(shared, log);
  if (shared && !sharedModel)
    return;
  CSkinParser parser(log);
  CSkinModelFactory factory(nullptr, &log, &parser, skinModel);
  // The pre-parse fills the model's exposure, which picks the shared objects the file uses.
  if (!factory.PreParseModel(path))
    return;
  // The result is not used: a refused identifier does not keep the file from being parsed.
  if (sharedModel)
    RegisterModelObjectsInSkinModel(*skinModel, *sharedModel, skinModel->GetExposure());
  factory.ParseModel(path);
}

}  // namespace SkinEngine
}  // namespace Orchid
