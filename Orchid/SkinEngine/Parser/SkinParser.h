// The skin reader: reads a skin or model XML file and the files it includes, applies the
// preprocessor (includes, variables, definitions, templates, repetitions) and hands every
// resulting element opening and closing to the handler registered for its name.
//
// Skin files are outside data: the reader loads no DTD or external entity, reads only the files
// MayReadFile allows (below the folder of the file given to ParseFile, or a skin file folder),
// and bounds include depth, element nesting, attributes of an element, the text of an entity,
// template recursion and the number of elements a run produces; a limit reached stops reading.
#pragma once

#include "Orchid/Containers/NamedAttributes.h"
#include "Orchid/Core/CharString.h"
#include "Orchid/Core/Command.h"
#include "Orchid/CoreUtilities/MessageLog.h"
#include "Orchid/Serialization/Serializable.h"
#include "Orchid/SkinEngine/Parser/DefineParser.h"
#include "Orchid/SkinEngine/Parser/ParserElementHandler.h"
#include "Orchid/SkinEngine/Parser/SkinScriptEngine.h"
#include "Orchid/SkinEngine/Parser/TemplateParser.h"

#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <functional>
#include <vector>

namespace Orchid {
namespace SkinEngine {

class CSkinParser : public virtual IParserElementHandler
{
public:
  typedef Core::TIArgReturnCommand<bool, Containers::IConstNamedAttributes const&> OpenCommand;
  typedef Core::TIReturnCommand<bool> CloseCommand;

  // Limits that keep a hostile skin from exhausting the stack, memory or time.
  static constexpr int kMaxTemplateRecursion = 256;  // active instantiations of one template
  static constexpr int kMaxNesting = 1024;           // open elements, replays included
  static constexpr int kMaxIncludeDepth = 16;
  static constexpr int kMaxDefinitionChain = 64;
  static constexpr int kMaxAttributes = 1024;  // of one element
  // The work a run may do, in units: one per element and repeat pass, one per attribute and
  // one per kAttributeBytesPerUnit bytes of attribute text, kIncludedFileUnits per included
  // file read, and what the handlers charge for the work an element makes them do (ChargeWork:
  // a widget built, the pixels it draws). The budget keeps the largest skin it admits to about
  // half a second of building and painting.
  static constexpr int kDefaultElementLimit = 250000;
  static constexpr int kAttributeBytesPerUnit = 32;
  static constexpr int kIncludedFileUnits = 64;
  static constexpr long kMaxFileSize = 16L * 1024 * 1024;

  // The serialisable view of the root folder and the current file, so that recorded content
  // replayed later resolves file attributes against the same folder.
  class CPublicState : public virtual Serialization::ISerializable
  {
  public:
    explicit CPublicState(CSkinParser& parser) : m_parser(parser) {}
    // "rootFilePath" and "currentFile"; a read changes the parser only when both were read.
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override;

  private:
    CSkinParser& m_parser;
  };

  // The log is borrowed and must outlive the parser.
  explicit CSkinParser(Core::IMessageLog& log);
  ~CSkinParser() override;

  CSkinParser(CSkinParser const&) = delete;
  CSkinParser& operator=(CSkinParser const&) = delete;

  // Handler tables. Setting a name replaces (and deletes) its previous command; the parser owns
  // the commands. A null name deletes the command and gives false.
  void ClearElementHandlers();
  void RegisterPreprocessorElements();
  bool SetElementHandler(char const* name, OpenCommand* command);
  bool SetElementCloseHandler(char const* name, CloseCommand* command);
  template <class C>
  bool RegisterElementHandler(char const* name, C* target, bool (C::*member)(Containers::IConstNamedAttributes const&))
  {
    return SetElementHandler(
        name, new Core::TArgReturnCommand<C, bool, Containers::IConstNamedAttributes const&>(target, member));
  }
  template <class C>
  bool RegisterElementCloseHandler(char const* name, C* target, bool (C::*member)())
  {
    return SetElementCloseHandler(name, new Core::TReturnCommand<C, bool>(target, member));
  }
  bool HasElementHandler(char const* name) const;

  // The names the model and interface readers use for the same operations.
  bool RegisterOpenHandler(char const* name, OpenCommand* command) { return SetElementHandler(name, command); }
  bool RegisterCloseHandler(char const* name, CloseCommand* command) { return SetElementCloseHandler(name, command); }
  void ResetState() { ClearElementHandlers(); }
  // Forgets the cached answers of the file-existence and folder tests.
  void ClearStringTables()
  {
    m_fileCache.clear();
    m_allowedCache.clear();
    m_laidOutWork.clear();
  }

  // The name the first element of a run must carry and no later element may; "" checks
  // nothing.
  void SetRootElementName(char const* name) { m_rootElementName = name; }
  char const* GetRootElementName() const { return m_rootElementName.CStr(); }
  // Preprocessor variables; they last until the end of the next run.
  void SetVariable(char const* name, char const* value) { m_variables.SetAttribute(name, value); }
  char const* GetVariable(char const* name) const { return m_variables.GetAttribute(name); }
  Containers::IConstNamedAttributes const& GetVariables() const { return m_variables; }
  // The engine of SCRIPT elements (borrowed; null: none).
  void SetScriptEngine(ISkinScriptEngine* engine) { m_scriptEngine = engine; }
  // How many units of work (see kDefaultElementLimit) one run may do before reading stops.
  void SetElementLimit(int limit) { m_elementLimit = limit; }
  // Adds units of work to the run's count; false, with the limit's error, and reading stops,
  // once the count passes the limit (or reading has stopped).
  bool ChargeWork(long long units) { return TakeElementBudget(units); }
  // Work that only the laid-out page knows: a widget the layout stretches draws the area it is
  // given. Each function gives the units beyond what was charged for it; ChargeLaidOutWork
  // charges them all once the page is laid out (false, with the limit's error, past the limit).
  // Forgotten at the next run and with the string tables.
  void NoteLaidOutWork(std::function<long long()> units) { m_laidOutWork.push_back(std::move(units)); }
  bool ChargeLaidOutWork();
  // Whether an element without a handler is a warning (the default) or passes unsaid: a pass
  // that registers only some handlers (the pre-parse) does not report the others.
  void SetUnknownElementsReported(bool reported) { m_unknownReported = reported; }

  // One complete run; false when the file is missing or unreadable, an XML error occurred, any
  // handler answered false or a limit was reached. The run's state is cleared afterwards.
  bool ParseFile(char const* path);

  bool OpenElement(char const* name, Containers::IConstNamedAttributes const& attributes) override;
  bool CloseElement(char const* name) override;

  // Records every following element below the current one until GetRecordedTemplate; ignored
  // while a recording runs.
  void StartRecording(void* ownerTag);
  // Ends the recording and hands its template (owned by the caller) and owner tag out; null
  // (and a null tag) without a recording.
  IParsedTemplate* GetRecordedTemplate(void** ownerTag);

  // The value of a file attribute joined to the root folder (an absolute name taken as it
  // stands, normalised), as a new array (delete[]); null when absent. The caller checks it with
  // MayReadFile before reading.
  char* GetPathAttribute(Containers::IConstNamedAttributes const& attributes, char const* name) const;
  // Cached existence test of a file.
  bool FileExists(char const* path);
  // Whether the skin being read may read the file at path: below the root folder or one of the
  // skin file folders, links resolved (SkinFileFolders.h). The answer is kept for the run.
  bool MayReadFile(char const* path) const;
  // The error for a file the skin may not read, led by the place that names it (Located).
  Core::CCharString RefusedFileMessage(char const* path) const;

  char const* GetRootFolder() const { return m_rootFolder.CStr(); }
  char const* GetCurrentFile() const { return m_currentFile.CStr(); }
  char const* GetCurrentElementName() const { return m_currentElementName.CStr(); }
  // A text element handlers put in front of their warnings ("" until set).
  void SetCurrentLocationText(char const* text) { m_locationText = text; }
  char const* GetCurrentLocationText() const { return m_locationText.CStr(); }
  // The line of the element being read: the one a replayed element was recorded from, else the
  // reader's; 0 when unknown.
  int GetCurrentLine() const;
  // Where the element being read lies, for messages: "FILE, line N", FILE relative to the skin's
  // folder; a replayed element (a template's, a collection's) is where it was written, followed
  // by where the reader stands when that differs ("band.xml, line 4 (played at skin.xml, line
  // 20)"); "" when unknown.
  std::string GetLocation() const;
  // The text after the location and ": " (the text alone without a location).
  std::string Located(char const* text) const;
  // The text after "FILE, line N: " for that line of the file being read.
  std::string LocatedInFile(int line, char const* text) const;
  // Where the replayed element being opened or closed was recorded from; the reader's next
  // element forgets it.
  void SetSource(char const* file, int line) override;
  CPublicState& GetPublicState() { return m_publicState; }
  CDefineParser& GetDefines() { return m_defines; }
  IParsedTemplatesMap& GetTemplates() { return m_templateRecorder.GetTemplates(); }

private:
  class CSAXAdapter;
  friend class CSAXAdapter;

  enum class ERecord
  {
    kIgnored,           // beyond a limit, or its handling was refused
    kRepeatRecorded,    // part of a REPEAT body being recorded
    kTemplateRecorded,  // part of a TEMPLATE body being recorded
    kDefinition,        // child of DEFINE or UNDEFINE
    kTemplate,          // instantiated a template; may hold the pending play
    kContentRecorded,   // recorded by StartRecording
    kDispatched         // ran the open handler of its (resolved) name
  };
  struct SOpenRecord
  {
    ERecord kind;
    Core::CCharString name;
    std::unique_ptr<IParsedTemplateInstance> instance;
  };
  struct SRepeatSettings
  {
    int count = 0;
    int start = 0;
    Core::CCharString indexList;
    Core::CCharString indexName;
    bool recording = false;
    bool hasIndexList = false;
  };

  bool ParseIncludedFile(char const* path);
  bool ReadFile(char const* path, std::string& content);
  void CloseRecordsDownTo(std::size_t size);
  bool CloseRecord(char const* name);
  void ResetRun();
  void EndRun();
  void Report(int kind, char const* text);
  // The text after the location.
  void ReportWithLine(int kind, char const* text);
  // The file and line an element opened now is recorded with.
  char const* GetSourceFile() const;
  // The line the reader of the current file stands at; 0 without one.
  int GetReaderLine() const;
  bool RefuseOpen(bool reportedAsError);
  // Whether an element of that cost may open: false (its record kept as ignored) when reading
  // has stopped, the nesting or the work budget runs out, which stop reading.
  bool AdmitElement(char const* name, long long cost);
  // False, and reading stops, for an element read with more than kMaxAttributes attributes.
  bool AdmitAttributeCount(char const* name, std::size_t count);
  // OpenElement for the set the XML reader built, which it gives up.
  bool OpenReadElement(char const* name, Containers::INamedAttributes& attributes);
  bool TakeElementBudget(long long units);
  void PushRecord(ERecord kind, char const* name, IParsedTemplateInstance* instance = nullptr);
  // The steps of opening one element, in order: the recording modes (repeat, define, template,
  // undefine) take it whole; otherwise the root rules, the definition chain, variables, then a
  // template instance, recorded content or the element's own handler.
  bool OpenResolved(char const* name, Containers::INamedAttributes& attributes);
  // True when a recording mode took the element; accepted then says whether it was taken well.
  bool OpenInRecordingMode(char const* name, Containers::INamedAttributes& attributes, bool& accepted);
  bool CheckRootElement(char const* name);
  bool RefuseReservedRoot(char const* name);
  bool ResolveDefinitions(char const* name, Containers::INamedAttributes& attributes, bool checkRoot,
                          Core::CCharString& resolved);
  bool InstantiateTemplate(IParsedTemplate& found, Core::CCharString const& resolved,
                           Containers::INamedAttributes& attributes);
  bool DispatchElement(Core::CCharString const& resolved, Containers::INamedAttributes& attributes);
  // A warning for each attribute of a template's use that the template neither declares nor uses.
  void ReportUnusedParameters(IParsedTemplate const& found, Core::CCharString const& resolved,
                              Containers::IConstNamedAttributes const& attributes);
  void PopLocalVariables();
  char* ResolvePath(char const* value) const;
  bool ReadIntOrFormula(Containers::IConstNamedAttributes const& attributes, char const* name, int& value);
  // A warning for what a formula that built skipped (nothing when skipped is ""), after the
  // context ("VARIABLE 'v'").
  void ReportSkipped(char const* context, char const* formula, std::string const& skipped);

  // Preprocessor directives.
  bool OnInclude(Containers::IConstNamedAttributes const& attributes);
  bool OnIncludeOnce(Containers::IConstNamedAttributes const& attributes);
  bool IncludeFile(Containers::IConstNamedAttributes const& attributes, bool once);
  bool OnDefine(Containers::IConstNamedAttributes const& attributes);
  bool OnDefineClose();
  bool OnUndefine(Containers::IConstNamedAttributes const& attributes);
  bool OnUndefineClose();
  bool OnTemplate(Containers::IConstNamedAttributes const& attributes);
  bool OnTemplateClose();
  bool OnVariable(Containers::IConstNamedAttributes const& attributes);
  bool OnLocalVariable(Containers::IConstNamedAttributes const& attributes);
  bool OnRepeat(Containers::IConstNamedAttributes const& attributes);
  bool OnRepeatClose();
  bool OnScript(Containers::IConstNamedAttributes const& attributes);

  std::unordered_map<Core::CCharString, bool> m_fileCache;
  mutable std::unordered_map<Core::CCharString, bool> m_allowedCache;  // of m_rootFolder
  std::vector<std::function<long long()>> m_laidOutWork;
  std::unordered_map<Core::CCharString, std::unique_ptr<OpenCommand>> m_openHandlers;
  std::unordered_map<Core::CCharString, std::unique_ptr<CloseCommand>> m_closeHandlers;
  Core::IMessageLog& m_log;
  bool m_success = true;
  Core::CCharString m_currentElementName;
  Core::CCharString m_locationText;
  bool m_rootSeen = false;
  CDefineParser m_defines;
  CTemplateParser m_templateRecorder;
  CTemplateParser m_repeatRecorder;
  SRepeatSettings m_repeat;
  std::unique_ptr<CTemplateParser> m_contentRecorder;
  void* m_contentOwner = nullptr;
  int m_contentNesting = 0;
  bool m_defineMode = false;
  bool m_undefineMode = false;
  bool m_templateMode = false;
  CSAXAdapter* m_reader = nullptr;  // of the file being read
  Containers::CNamedAttributes m_variables;
  Core::CCharString m_rootElementName;
  Core::CCharString m_currentFile;
  Core::CCharString m_rootFolder;
  std::set<std::string> m_includedOnce;
  std::vector<SOpenRecord> m_records;
  std::vector<std::pair<int, Core::CCharString>> m_localVariables;
  std::vector<Core::CCharString> m_fileStack;  // files being read, outermost first
  int m_depth = 0;
  int m_sourceLine = 0;  // of the replayed element being opened or closed; 0: none
  Core::CCharString m_sourceFile;
  int m_activeNesting = 0;  // replays in progress whose elements are not on the record stack
  long long m_elementCount = 0;
  int m_elementLimit = kDefaultElementLimit;
  bool m_stopped = false;
  bool m_nestingReported = false;
  bool m_running = false;
  bool m_unknownReported = true;
  ISkinScriptEngine* m_scriptEngine = nullptr;
  CPublicState m_publicState;
};

}  // namespace SkinEngine
}  // namespace Orchid
