/*
 * Loads, shares, serializes and unloads the skin models of a plug-in instance. The public methods
 * check on the calling thread whether there is anything to do, then send a command to the
 * message-loop thread and wait for it. Commands take no parameters, so paths, streams, flags and
 * results travel through members. The private model belongs to its instance, while shared models
 * live in a process-wide registry that counts the instances using each path. Change events of both
 * models are relayed to this object's own providers, so listeners there need not follow a model
 * being replaced.
 */
#include "Orchid/Audio/Plugin/AudioPluginModel.h"

#include "Orchid/Audio/Plugin/AudioPluginDataPath.h"
#include "Orchid/CoreUtilities/MemMessageLog.h"
#include "Orchid/Serialization/MemDataObject.h"
#include "Orchid/System/FileHelpers.h"
#include "Orchid/System/TimerSerializer.h"

#include <atomic>
#include <memory>
#include <string>
#include <unordered_map>

namespace Orchid {
namespace Audio {
namespace Plugin {

namespace {

// Atomic because the load commands read it on the loop thread while it may be set from another.
std::atomic<ISkinModelParser*> g_parser{nullptr};

// Owns one shared model; instances keep plain pointers to it and are represented by the count. The
// events fire when an existing entry gains or loses a user, not when it is created.
struct CSharedModelEntry
{
  std::unique_ptr<ISkinModel> model;
  int count = 0;
  Core::CEventProvider events;
};

// Keyed by the exact path text; touched only on the shared message-loop thread.
using CSharedModelRegistry = std::unordered_map<std::string, std::unique_ptr<CSharedModelEntry>>;

// The static is built on the first call, which is why CreateSharedModelRegistry needs to do no
// more than call this.
CSharedModelRegistry& GetSharedModelRegistry()
{
  static CSharedModelRegistry registry;
  return registry;
}

// An empty path is refused here, which is how an instance without a data path ends up with no
// models and no load command sent.
bool IsUsableFile(Core::CCharString const& path)
{
  return path.GetLength() > 0 && System::FileExists(path.CStr()) && !System::IsFolder(path.CStr());
}

// Reads the key's object into the model, or the model's defaults when the key is missing.
class CModelStateReader : public Serialization::IDeSerialize
{
public:
  explicit CModelStateReader(ISkinModel& model) : m_model(model) {}
  bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override
  {
    return m_model.DeSerializeFrom(stream);
  }

private:
  ISkinModel& m_model;
};

}  // namespace

void CreateSharedModelRegistry() { GetSharedModelRegistry(); }

void SetSkinModelParser(ISkinModelParser* parser) { g_parser.store(parser); }
ISkinModelParser* GetSkinModelParser() { return g_parser.load(); }

CAudioPluginModel::CAudioPluginModel()
    : m_beginRelay(this, &CAudioPluginModel::RelayBeginChange), m_endRelay(this, &CAudioPluginModel::RelayEndChange),
      m_enabledRelay(this, &CAudioPluginModel::RelayEnabled)
{
}

CAudioPluginModel::~CAudioPluginModel()
{
  UnloadModel();
  ReleaseSharedModel();
}

int CAudioPluginModel::CountSharedModels() { return static_cast<int>(GetSharedModelRegistry().size()); }

// The command object lives on this stack frame, and callers clear their stream pointers right
// after, so the send must not return before the member has run. The cast lets const methods such
// as IsEnabled use the same route.
void CAudioPluginModel::RunOnLoopThread(void (CAudioPluginModel::*member)()) const
{
  Core::TCommand<CAudioPluginModel> command(const_cast<CAudioPluginModel*>(this), member);
  m_thread.GetInstance()->SendCommand(&command, false);
}

void CAudioPluginModel::GetModelFilePath(Core::CCharString& path) const
{
  IAudioPluginDataPath const* paths = m_connections.GetDataPath();
  path = paths != nullptr ? paths->GetModelPath() : "";
}

void CAudioPluginModel::GetSharedModelFilePath(Core::CCharString& path) const
{
  IAudioPluginDataPath const* paths = m_connections.GetDataPath();
  path = paths != nullptr ? paths->GetSharedModelPath() : "";
}

void CAudioPluginModel::Connect(IPluginGUIConnections const& connections)
{
  // The connections come first because both file paths are read from them, and the shared model
  // precedes the private one because parsing the latter takes a pointer to it.
  m_connections.CopyFrom(&connections);
  LoadSharedModel();
  ReloadModel();
}

void CAudioPluginModel::Disconnect()
{
  m_connections.CopyFrom(nullptr);
  // The private model goes first, as it was parsed with a pointer to the shared one. Releasing
  // still works without connections, since it looks up the stored m_sharedModelPath.
  UnloadModel();
  ReleaseSharedModel();
}

void CAudioPluginModel::LoadSharedModel()
{
  // A shared model already held is kept on a repeated Connect, so one instance never adds more
  // than one to the count.
  if (m_sharedModel != nullptr)
    return;
  Core::CCharString path;
  GetSharedModelFilePath(path);
  if (!IsUsableFile(path))
    return;
  m_sharedModelPath = path;
  RunOnLoopThread(&CAudioPluginModel::LoadSharedCommand);
}

// Joins the registry entry for the path or creates it. Three instances with the same path text
// bring the count to 1, 2 and 3 over a single parse; another spelling of the same path gets a
// separate model.
void CAudioPluginModel::LoadSharedCommand()
{
  CSharedModelRegistry& registry = GetSharedModelRegistry();
  const std::string key(m_sharedModelPath.CStr());
  auto found = registry.find(key);
  if (found != registry.end()) {
    ++found->second->count;
    found->second->events.Notify();
    m_sharedModel = found->second->model.get();
  } else if (ISkinModelParser* parser = GetSkinModelParser()) {
    System::CMessageLoopThread& thread = *m_thread.GetInstance();
    auto entry = std::make_unique<CSharedModelEntry>();
    entry->model.reset(parser->CreateSkinModel(thread.GetTimerSerializer(), thread));
    entry->count = 1;
    if (entry->model != nullptr) {
      CoreUtilities::CMemMessageLog log;
      parser->ParseSkinModelFile(log, m_sharedModelPath.CStr(), *entry->model);
      // An entry enters the registry only if parsing logged no errors (kind 0). Otherwise it is
      // destroyed with its model at the end of this block, and a later instance tries the file
      // again.
      if (log.CountMessages(0) == 0) {
        // The pointer is taken before the move empties entry; it stays valid because the model
        // itself does not move.
        m_sharedModel = entry->model.get();
        registry.emplace(key, std::move(entry));
      }
    }
  }
  if (m_sharedModel != nullptr) {
    m_sharedModel->GetBeginChangeEvents()->AddListener(&m_beginRelay);
    m_sharedModel->GetEndChangeEvents()->AddListener(&m_endRelay);
  } else {
    // No parser, no model or a failed parse leaves the path empty, so a non-empty path goes with a
    // held model.
    m_sharedModelPath.Clear();
  }
}

void CAudioPluginModel::ReloadModel()
{
  UnloadModel();
  Core::CCharString path;
  GetModelFilePath(path);
  if (!IsUsableFile(path))
    return;
  m_privateModelPath = path;
  RunOnLoopThread(&CAudioPluginModel::LoadPrivateCommand);
}

// Builds the private model in a local owner, so every early return destroys it and m_privateModel
// stays null. The path is cleared on each failure as well.
void CAudioPluginModel::LoadPrivateCommand()
{
  ISkinModelParser* parser = GetSkinModelParser();
  if (parser == nullptr) {
    m_privateModelPath.Clear();
    return;
  }
  System::CMessageLoopThread& thread = *m_thread.GetInstance();
  std::unique_ptr<ISkinModel> model(parser->CreateSkinModel(thread.GetTimerSerializer(), thread));
  if (model == nullptr) {
    m_privateModelPath.Clear();
    return;
  }
  CoreUtilities::CMemMessageLog log;
  parser->ParseSkinModelFileForPlugin(*model, m_privateModelPath.CStr(), log, m_connections, &m_beginRelay, &m_endRelay,
                                      m_sharedModel);
  if (log.CountMessages(0) != 0) {
    m_privateModelPath.Clear();
    return;
  }
  // Ownership passes to the raw member here; UnloadCommand deletes it.
  m_privateModel = model.release();
  m_privateModel->GetEndChangeEvents()->AddListener(&m_endRelay);
  m_privateModel->GetBeginChangeEvents()->AddListener(&m_beginRelay);
  m_privateModel->GetEnableChangedEvents()->AddListener(&m_enabledRelay);
}

void CAudioPluginModel::UnloadModel()
{
  if (m_privateModel != nullptr)
    RunOnLoopThread(&CAudioPluginModel::UnloadCommand);
}

void CAudioPluginModel::UnloadCommand()
{
  // The relays are detached while the model still exists. Nulling the pointer afterwards makes a
  // second UnloadModel do nothing.
  m_privateModel->GetBeginChangeEvents()->RemoveListener(&m_beginRelay);
  m_privateModel->GetEndChangeEvents()->RemoveListener(&m_endRelay);
  m_privateModel->GetEnableChangedEvents()->RemoveListener(&m_enabledRelay);
  delete m_privateModel;
  m_privateModel = nullptr;
  m_privateModelPath.Clear();
}

void CAudioPluginModel::ReleaseSharedModel()
{
  if (m_sharedModel != nullptr)
    RunOnLoopThread(&CAudioPluginModel::ReleaseSharedCommand);
}

void CAudioPluginModel::ReleaseSharedCommand()
{
  // The relays must be removed even when other instances keep the model alive, or it would go on
  // calling relays of an instance that may be gone. It also has to happen before the count drops,
  // which can delete the model.
  m_sharedModel->GetBeginChangeEvents()->RemoveListener(&m_beginRelay);
  m_sharedModel->GetEndChangeEvents()->RemoveListener(&m_endRelay);
  m_sharedModel = nullptr;
  CSharedModelRegistry& registry = GetSharedModelRegistry();
  auto found = registry.find(std::string(m_sharedModelPath.CStr()));
  if (found != registry.end()) {
    // Keeps the last user's entry alive after its removal from the registry, so its listeners are
    // notified when the registry no longer contains it. The model is deleted when this goes out of
    // scope.
    std::unique_ptr<CSharedModelEntry> last;
    if (found->second->count == 1) {
      last = std::move(found->second);
      registry.erase(found);
      --last->count;
      last->events.Notify();
    } else {
      --found->second->count;
      found->second->events.Notify();
    }
  }
  m_sharedModelPath.Clear();
}

bool CAudioPluginModel::IsEnabled() const
{
  // Without a private model the plug-in model counts as enabled, and SetEnabled is ignored rather
  // than remembered for a later load.
  if (m_privateModel == nullptr)
    return true;
  RunOnLoopThread(&CAudioPluginModel::IsEnabledCommand);
  return m_commandResult;
}

void CAudioPluginModel::IsEnabledCommand()
{
  m_commandResult = m_privateModel == nullptr || m_privateModel->IsEnabled();
}

void CAudioPluginModel::SetEnabled(bool enabled)
{
  if (m_privateModel == nullptr)
    return;
  m_enabledArgument = enabled;
  RunOnLoopThread(&CAudioPluginModel::SetEnabledCommand);
}

void CAudioPluginModel::SetEnabledCommand()
{
  if (m_privateModel != nullptr)
    m_privateModel->SetEnabled(m_enabledArgument);
}

// Needs a private model. Writing and reading both use this key, so a model whose name changed does
// not find its earlier state and goes back to defaults.
Core::CCharString CAudioPluginModel::StateKey() const
{
  char const* name = m_privateModel->GetName();
  return Core::CCharString(name != nullptr && name[0] != '\0' ? name : "model");
}

bool CAudioPluginModel::SerializeTo(Serialization::IWriteDataStream& stream) const
{
  // Only the private model's state is written; having none writes nothing and still succeeds.
  if (m_privateModel == nullptr)
    return true;
  m_writeStream = &stream;
  RunOnLoopThread(&CAudioPluginModel::SerializeCommand);
  m_writeStream = nullptr;
  return true;
}

void CAudioPluginModel::SerializeCommand()
{
  if (m_privateModel != nullptr && m_writeStream != nullptr)
    m_writeStream->WriteObject(StateKey().CStr(), *m_privateModel);
}

bool CAudioPluginModel::DeSerializeFrom(Serialization::IReadDataStream const& stream)
{
  if (m_privateModel == nullptr)
    return true;
  // The stream belongs to the caller, so the pointer is held just for the duration of the command.
  m_readStream = &stream;
  RunOnLoopThread(&CAudioPluginModel::DeSerializeCommand);
  m_readStream = nullptr;
  return true;
}

void CAudioPluginModel::DeSerializeCommand()
{
  if (m_privateModel == nullptr || m_readStream == nullptr)
    return;
  CModelStateReader reader(*m_privateModel);
  // A missing key must not leave the previous state in place, so the model then reads an empty
  // object, in which each entry is absent.
  if (!m_readStream->ReadObject(StateKey().CStr(), reader)) {
    Serialization::CMemDataObject empty;
    m_privateModel->DeSerializeFrom(empty);
  }
}

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
