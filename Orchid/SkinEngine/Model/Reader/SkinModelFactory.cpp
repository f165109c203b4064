/*
 * Drives the reading of a MODEL file and the linking that follows. ParseModel runs the same file
 * through the parser twice, with the pre-parse handlers and then with the main ones, while the
 * handlers fill the command queues and name lists kept here. LinkObjects then runs the queues
 * phase by phase, marks the persistent and exposed objects, empties the shared state and enables
 * the model. A read that is abandoned before linking needs DiscardPending, or its commands and its
 * pre-parsed flag carry over into the next read.
 */
#include "Orchid/SkinEngine/Model/Reader/SkinModelFactory.h"

#include "Orchid/Audio/Plugin/AudioPluginDllFilePaths.h"
#include "Orchid/CoreUtilities/StringTokenizer.h"
#include "Orchid/DataModel/Objects/EnumToText.h"
#include "Orchid/SkinEngine/Model/Reader/Elements/ModelElementTable.h"
#include "Orchid/SkinEngine/Model/Reader/LocatedCommand.h"
#include "Orchid/SkinEngine/Model/Reader/ModelElementOptions.h"
#include "Orchid/SkinEngine/Model/SkinModelLookups.h"
#include "Orchid/SkinEngine/Parser/AttributeReaders.h"
#include "Orchid/SkinEngine/Parser/SkinFileFolders.h"

#include <cstdlib>
#include <memory>

namespace Orchid {
namespace SkinEngine {

namespace {

// The plug-in's data folder is one a skin may read, from the first skin or model read on.
void AllowPluginDataFolder()
{
  // The static initialiser runs once per process, so later factories add nothing. A missing or
  // empty path on that first run is not asked for again.
  static const bool allowed = [] {
    std::unique_ptr<char[]> data(Audio::Plugin::GetPluginDataFolderPath());
    if (data && data[0] != '\0')
      AddSkinFileFolder(data.get());
    return true;
  }();
  (void)allowed;
}

}  // namespace

// The main-pass handlers are registered here so that a parser driven from outside, without
// ParseModel, already finds them.
CSkinModelFactory::CSkinModelFactory(ISkinModel* explicitSource, Core::IMessageLog* log, CSkinParser* parser,
                                     ISkinModel* defaultSource)
    : m_log(log), m_parser(parser), m_defaultSource(defaultSource)
{
  AllowPluginDataFolder();
  AttachObjectSource(explicitSource);
  RegisterElements();
}

CSkinModelFactory::~CSkinModelFactory() { Clean(); }

// The dictionary and the exposure are taken from the same model, so identifiers are gathered and
// resolved in one place. With neither source both become null.
void CSkinModelFactory::AttachObjectSource(ISkinModel* source)
{
  m_explicitSource = source;
  ISkinModel* model = source ? source : m_defaultSource;
  m_objects = model ? model->GetObjects() : nullptr;
  m_exposure = model ? model->GetExposure() : nullptr;
}

void CSkinModelFactory::Log(int kind, char const* text) const
{
  if (!m_log)
    return;
  // Progress messages carry no location; errors and warnings get one as long as there is a parser
  // to ask.
  if (kind == kInformation || !m_parser) {
    m_log->AddMessage(kind, text, 0);
    return;
  }
  m_log->AddMessage(kind, m_parser->Located(text).c_str(), 0);
}

void CSkinModelFactory::LogUnplaced(int kind, char const* text) const
{
  if (m_log)
    m_log->AddMessage(kind, text, 0);
}

std::string CSkinModelFactory::GetMessagePrefix(char const* context) const
{
  std::string prefix = m_parser ? m_parser->GetLocation() : std::string();
  if (!context)
    context = GetCurrentElementName();
  if (!prefix.empty())
    prefix += ": ";
  if (context && *context)
    prefix += std::string(context) + ": ";
  return prefix;
}

// The prefix is built now, while the parser still stands on the element; when the command runs at
// link time that position is gone. An empty prefix needs no wrapper, so the command itself is
// queued.
CSkinModelFactory::DeferredCommand* CSkinModelFactory::Located(DeferredCommand* command, char const* context) const
{
  if (!command)
    return nullptr;
  std::string prefix = GetMessagePrefix(context);
  if (prefix.empty())
    return command;
  // Messages go to this factory's log: a collection item's are gathered before they are told.
  return new CLocatedCommand(command, m_objects, std::move(prefix), m_log);
}

char const* CSkinModelFactory::GetCurrentElementName() const
{
  return m_parser ? m_parser->GetCurrentElementName() : "";
}

void CSkinModelFactory::QueuePreLinkCommand(DeferredCommand* command, char const* context)
{
  if (command)
    m_preLinkCommands.emplace_back(Located(command, context));
}

// Count commands return nothing, so they are queued without a location and cannot make LinkObjects
// fail.
void CSkinModelFactory::QueueCountCommand(Core::ICommand* command)
{
  if (command)
    m_countCommands.emplace_back(command);
}

void CSkinModelFactory::QueueLinkCommand(DeferredCommand* command, char const* context)
{
  if (command)
    m_linkCommands.emplace_back(Located(command, context));
}

void CSkinModelFactory::RegisterPreParseElements()
{
  if (m_parser)
    ModelElementHandlers().RegisterInto(*m_parser, *this, EReadPass::kPreParse);
}

void CSkinModelFactory::RegisterElements()
{
  if (!m_parser)
    return;
  auto wrong = [](CSkinModelFactory& factory, char const* element, SElementAttribute const& attribute,
                  char const* value, std::string const& why) {
    // The name as written in the file is preferred; the handler's own element name serves when the
    // parser has none.
    char const* written = factory.GetCurrentElementName();
    factory.Log(kWarning, WrongValueMessage(written && *written ? written : element, attribute, value, why).c_str());
  };
  ModelElementHandlers().RegisterInto(*m_parser, *this, EReadPass::kMain, nullptr, wrong);
}

void CSkinModelFactory::ApplyVariables()
{
  if (!m_parser)
    return;
  std::unique_ptr<Containers::IConstValueIterator<char const*>> names(m_variables.CreateNamesIterator());
  std::unique_ptr<Containers::IConstValueIterator<char const*>> values(m_variables.CreateValuesIterator());
  // Names and values are walked in step, each pair taken from the same position of the two
  // iterators.
  for (names->First(), values->First(); !names->IsDone() && !values->IsDone(); names->Next(), values->Next())
    m_parser->SetVariable(names->GetValue(), values->GetValue());
}

// ---------------------------------------------------------------------------------------------
// Passes

bool CSkinModelFactory::PreParseModel(char const* path)
{
  if (!m_parser)
    return false;
  // The constructor has already registered the main-pass handlers. They must go first, or the
  // pre-parse would create objects; the handlers registered below must come after the clearing.
  m_parser->ClearElementHandlers();
  m_parser->RegisterPreprocessorElements();
  m_parser->SetRootElementName("MODEL");
  Log(kInformation, "Pre-Parsing the model...");
  RegisterPreParseElements();
  ApplyVariables();
  // Elements without a pre-parse step are told of in the main pass.
  m_parser->SetUnknownElementsReported(false);
  // The flag stays set through the main pass and is reset by Clean, at the end of LinkObjects or
  // in DiscardPending.
  m_preParsed = m_parser->ParseFile(path);
  m_parser->SetUnknownElementsReported(true);
  return m_preParsed;
}

bool CSkinModelFactory::ParseModel(char const* path)
{
  if (!m_parser)
    return false;
  // A caller that pre-parsed separately gets the exposed name "*", which asks for all objects.
  // When the pre-parse runs from here, no such name is added and the main pass relies on the names
  // it gathered.
  if (m_preParsed) {
    if (m_exposure)
      m_exposure->AddExposedName("*");
  } else if (!PreParseModel(path)) {
    Log(kError, "Fatal error: model parsing failed");
    return false;
  }
  return RunMainPass(path);
}

bool CSkinModelFactory::RunMainPass(char const* path)
{
  Log(kInformation, "Parsing the model...");
  m_parser->ClearElementHandlers();
  m_parser->RegisterPreprocessorElements();
  m_parser->SetRootElementName("MODEL");
  // Replaces the pre-parse handlers with those that create objects; the variables are then set
  // again before the second read.
  RegisterElements();
  ApplyVariables();
  if (!m_parser->ParseFile(path)) {
    Log(kError, "Fatal error: model parsing failed");
    return false;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// The MODEL element

namespace {

// A decimal integer; fallback when absent or when no digit converts.
int ReadDecimal(Containers::IConstNamedAttributes const& attributes, char const* name, int fallback)
{
  return ReadIntAttribute(attributes, name, fallback);
}

}  // namespace

// Reaches just the objects already in the model at this moment. The model-wide period applies
// unless an object has its own attribute: with refresh_time_ms="50" and level_refresh_time="20",
// the object "level" gets 20 and the others 50.
void CSkinModelFactory::ApplyModelRefreshTimes(Attributes const& attributes)
{
  if (!m_defaultSource)
    return;
  const int period = ReadDecimal(attributes, "refresh_time_ms", -1);
  std::unique_ptr<Runtime::IDynamicObjectsEntriesIterator> entries(
      m_defaultSource->GetObjects()->CreateEntriesIterator());
  for (; !entries->IsDone(); entries->Next()) {
    Core::IRefreshTime* object = GetSkinInterface<Core::IRefreshTime>(entries->Current());
    if (!object)
      continue;
    Core::CCharString name(entries->CurrentId());
    name.AppendString("_refresh_time");
    int chosen = ReadDecimal(attributes, name.CStr(), -1);
    // -1 stands for "not given", so writing -1 has the same effect as leaving the attribute out.
    // If both are -1 the object keeps its present time.
    if (chosen == -1)
      chosen = period;
    if (chosen != -1)
      object->SetRefreshTime(chosen);
  }
}

void CSkinModelFactory::AddAliveParam()
{
  // The parameter mirrors the model's IsEnabled, with 0 shown as "asleep" and 1 as "alive", and
  // follows the model's enable events.
  DataModel::Objects::CParamInfo description(DataModel::Objects::Real, "alive", nullptr, nullptr, 0.0, 1.0, 0.0,
                                             new DataModel::Objects::CEnumToText("asleep;alive"));
  Core::IConstEnable* model = m_defaultSource;
  ParamForms::ConstWrapper* alive = DataModel::NewConstCaptureValueWrapper(
      model, description, &Core::IConstEnable::IsEnabled, model->GetEnableChangedEvents());
  if (!m_defaultSource->AddConstParamWrapper("alive", alive, kPublishEverything, 1))
    alive->Disconnect();
}

bool CSkinModelFactory::OpenModelElement(Attributes const& attributes)
{
  if (!m_defaultSource)
    return true;
  ApplyModelRefreshTimes(attributes);
  m_defaultSource->SetName(attributes.GetAttribute("id"));
  // Made only when the exposure holds flags for "alive", and not for a model that is read into an
  // explicit source.
  if (!m_explicitSource && m_exposure && m_exposure->GetParamFlags("alive") != 0)
    AddAliveParam();
  return true;
}

// Runs the deferred work in a fixed order: share the objects, pre-link, set counts, link, store
// names, clean, enable. A failed step turns the result false but does not stop the later ones.
bool CSkinModelFactory::LinkObjects()
{
  bool result = true;
  if (m_explicitSource && m_defaultSource) {
    ISkinDynamicObjectsDictionary* target = m_explicitSource->GetObjects();
    std::unique_ptr<Runtime::IDynamicObjectsEntriesIterator> entries(
        m_defaultSource->GetObjects()->CreateEntriesIterator());
    // Linking runs more than once for one item (a MODEL inside a GUI collection item, then the
    // item's build): what an earlier run copied is there already and is not copied again.
    for (; !entries->IsDone(); entries->Next()) {
      // The same object under the same identifier is skipped. A different object under that
      // identifier still goes to AddObject, whose refusal makes the result false.
      if (target->FindObject(entries->CurrentId()) == entries->Current())
        continue;
      result = target->AddObject(entries->CurrentId(), entries->Current(), 0) && result;
    }
  }

  // What the commands connect belongs to the model being built.
  CDependentScope scope(m_objects, m_defaultSource);
  // Commands are taken out of their queue before they run: a command may queue others.
  Log(kInformation, "Pre-Linking objects (managing dynamic collections)...");
  // The size is read again on each turn, so pre-link commands queued by a running command are
  // executed in this same loop. An index is used because growing the vector would invalidate
  // iterators.
  for (std::size_t i = 0; i < m_preLinkCommands.size(); ++i) {
    std::unique_ptr<DeferredCommand> command(std::move(m_preLinkCommands[i]));
    // Execute stands first in the expression so that an earlier failure does not short-circuit it;
    // the same holds in the link phase.
    result = command->Execute() && result;
  }
  m_preLinkCommands.clear();

  Log(kInformation, "Setting up collections count...");
  for (std::size_t i = 0; i < m_countCommands.size(); ++i) {
    std::unique_ptr<Core::ICommand> command(std::move(m_countCommands[i]));
    command->Execute();
  }
  m_countCommands.clear();

  Log(kInformation, "Linking objects...");
  // Runs in queue order, after collections have their counts. Anything queued now for the two
  // earlier phases would be dropped by Clean.
  for (std::size_t i = 0; i < m_linkCommands.size(); ++i) {
    std::unique_ptr<DeferredCommand> command(std::move(m_linkCommands[i]));
    result = command->Execute() && result;
  }
  m_linkCommands.clear();

  Log(kInformation, "Storing objects information...");
  // Must come before Clean, which empties the two name lists read here.
  StoreObjectsInformation();

  Log(kInformation, "Cleaning...");
  Clean();
  // Enabled last, once the commands have run and the queues are empty.
  if (m_defaultSource)
    m_defaultSource->SetEnabled(true);
  return result;
}

// A name that is refused gives a warning and the rest go on; the result of linking is not
// affected.
bool CSkinModelFactory::StoreObjectsInformation()
{
  if (!m_defaultSource)
    return true;
  {
    CoreUtilities::CStringTokenizer items(m_persistentNames);
    for (items.Reset(); !items.IsDone(); items.Next()) {
      char const* id = items.GetPiece().CStr();
      // The explicit source is asked only after the default source accepted the name. It can know
      // the object because LinkObjects copied the entries over beforehand.
      bool ok = m_defaultSource->MakePersistent(id, true);
      if (ok && m_explicitSource)
        ok = m_explicitSource->MakePersistent(id, true);
      if (!ok) {
        Core::CCharString message(id);
        message.AppendString(": cannot make object persistent (already persistent or unknown object).");
        LogUnplaced(kWarning, message.CStr());
      }
    }
  }
  CoreUtilities::CStringTokenizer items(m_exposedNames);
  for (items.Reset(); !items.IsDone(); items.Next()) {
    char const* id = items.GetPiece().CStr();
    if (!m_defaultSource->Expose(id)) {
      Core::CCharString message(id);
      message.AppendString(": cannot expose object (already exposed or unknown object).");
      LogUnplaced(kWarning, message.CStr());
    }
  }
  return true;
}

// Forgets the pending collections without deleting them. LinkObjects calls Clean alone, so a
// collection still open around it stays pending.
void CSkinModelFactory::DiscardPending()
{
  Clean();
  m_pendingForEach = nullptr;
  m_pendingCollection = nullptr;
}

void CSkinModelFactory::Clean()
{
  m_persistentNames.Clear();
  m_exposedNames.Clear();
  m_preParsed = false;
  m_preLinkCommands.clear();
  m_countCommands.clear();
  m_linkCommands.clear();
}

}  // namespace SkinEngine
}  // namespace Orchid
