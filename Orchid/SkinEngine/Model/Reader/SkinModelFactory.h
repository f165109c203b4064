// The reader of the MODEL language: element handlers registered with a skin parser that build a
// skin model's parameters, curves, surfaces, strings, actions and links, and resolve the
// references between them by identifier once the MODEL element closes.
//
// A file is read in two passes. The pre-parse creates nothing and gathers the identifiers that
// somebody needs into the model's exposure; the main pass creates only needed objects and
// queues every reference as a deferred command, run in three phases by LinkObjects.
#pragma once

#include "Orchid/Containers/NamedAttributes.h"
#include "Orchid/Core/CharString.h"
#include "Orchid/Core/Command.h"
#include "Orchid/CoreUtilities/MessageLog.h"
#include "Orchid/SkinEngine/Model/ISkinModel.h"
#include "Orchid/SkinEngine/Parser/SkinParser.h"

#include <memory>
#include <string>
#include <vector>

namespace Orchid {
namespace SkinEngine {

class CSkinCollection;
class CForEachSkinCollection;

class CSkinModelFactory
{
public:
  using Attributes = Containers::IConstNamedAttributes;
  // A reference resolved at link time; true when it resolved.
  using DeferredCommand = Core::TIReturnCommand<bool>;

  // Message kinds of the log.
  enum EMessageKind
  {
    kError = 0,
    kWarning = 1,
    kInformation = 2
  };

  // Nothing is owned; defaultSource must not be null, and the parser must not run this factory's
  // handlers once it is gone. Objects go into defaultSource (and, when explicitSource is set, are also
  // made known to it at link time); the handlers are registered with the parser at once.
  CSkinModelFactory(ISkinModel* explicitSource, Core::IMessageLog* log, CSkinParser* parser, ISkinModel* defaultSource);
  virtual ~CSkinModelFactory();
  CSkinModelFactory(CSkinModelFactory const&) = delete;
  CSkinModelFactory& operator=(CSkinModelFactory const&) = delete;

  // References resolve in the source's dictionary (the default source's when null).
  void AttachObjectSource(ISkinModel* source);
  // The MODEL language's element handlers (ModelElementTable.h) for one pass, bound to this
  // factory.
  void RegisterPreParseElements();
  void RegisterElements();
  // Copies the variables into the parser's preprocessor variables.
  void ApplyVariables();

  // Gathers the needed identifiers; creates nothing.
  bool PreParseModel(char const* path);
  // Pre-parses first unless PreParseModel already ran, in which case every object is created.
  bool ParseModel(char const* path);

  // What the MODEL element does when it opens and closes; collection items and skins call them
  // directly.
  bool OpenModelElement(Attributes const& attributes);
  bool LinkObjects();

  // What the element handlers and option readers work with.
  Core::IMessageLog* GetLog() const { return m_log; }
  CSkinParser* GetParser() const { return m_parser; }
  ISkinModel* GetDefaultSource() const { return m_defaultSource; }
  ISkinModel* GetExplicitSource() const { return m_explicitSource; }
  ISkinDynamicObjectsDictionary* GetObjectsDictionary() const { return m_objects; }
  ISkinModelExposure* GetExposure() const { return m_exposure; }
  // The element being read, for messages; "" outside a parse.
  char const* GetCurrentElementName() const;
  // Name -> value pairs given to the parser as variables before every pass.
  Containers::CNamedAttributes& GetVariables() { return m_variables; }
  // ";"-separated identifiers made persistent (exposed) at link time, in document order.
  Core::CCharString& GetPersistentNames() { return m_persistentNames; }
  Core::CCharString& GetExposedNames() { return m_exposedNames; }
  bool IsPreParsed() const { return m_preParsed; }
  // Drops the queued commands, the gathered names, the pending collections and the pre-parsed
  // flag (a read that stopped early leaves them behind).
  void DiscardPending();

  // The factory owns each queued command until it ran or the factory ends; null is ignored. A
  // message a deferred command writes starts with where its element was read and the context
  // (the element's name when null, nothing when "").
  void QueuePreLinkCommand(DeferredCommand* command, char const* context = nullptr);
  void QueueCountCommand(Core::ICommand* command);
  void QueueLinkCommand(DeferredCommand* command, char const* context = nullptr);
  std::size_t GetQueuedLinkCommandCount() const { return m_linkCommands.size(); }

  // Set by the opening of a FOREACH or COLLECTION, taken by its closing.
  CForEachSkinCollection*& PendingForEach() { return m_pendingForEach; }
  CSkinCollection*& PendingCollection() { return m_pendingCollection; }

  // Errors and warnings start with where the element being read lies, when it is known.
  void Log(int kind, char const* text) const;
  // For what belongs to no one element (the persistent and exposed lists).
  void LogUnplaced(int kind, char const* text) const;
  // "FILE, line N: " + context + ": " as far as they are known.
  std::string GetMessagePrefix(char const* context) const;

private:
  template <class T>
  using TQueue = std::vector<std::unique_ptr<T>>;

  bool RunMainPass(char const* path);
  DeferredCommand* Located(DeferredCommand* command, char const* context) const;
  void ApplyModelRefreshTimes(Attributes const& attributes);
  void AddAliveParam();
  bool StoreObjectsInformation();
  void Clean();

  TQueue<DeferredCommand> m_preLinkCommands;
  TQueue<Core::ICommand> m_countCommands;
  TQueue<DeferredCommand> m_linkCommands;
  Core::CCharString m_persistentNames;
  Core::CCharString m_exposedNames;
  Core::IMessageLog* m_log;
  CSkinParser* m_parser;
  ISkinModel* m_defaultSource;
  ISkinModel* m_explicitSource = nullptr;
  ISkinDynamicObjectsDictionary* m_objects = nullptr;
  ISkinModelExposure* m_exposure = nullptr;
  bool m_preParsed = false;
  CForEachSkinCollection* m_pendingForEach = nullptr;
  CSkinCollection* m_pendingCollection = nullptr;
  Containers::CNamedAttributes m_variables;
};

}  // namespace SkinEngine
}  // namespace Orchid
