/*
 * Takes elements from a reader or a template replay and decides what becomes of each: recorded,
 * turned into a definition, expanded from a template, or passed to a registered handler. Opening
 * goes through AdmitElement, which enforces the work and nesting limits, and then OpenResolved;
 * closing goes through CloseRecord. The stack of open records ties the two together: each admitted
 * or refused element leaves one record that says how its end is handled. m_depth scopes local
 * variables and has to rise and fall in step with those records. ResetRun prepares the state of a
 * run and EndRun empties it.
 */
#include "Orchid/SkinEngine/Parser/SkinParser.h"

#include "Orchid/CoreUtilities/Path.h"
#include "Orchid/SkinEngine/Parser/AttributeReaders.h"
#include "Orchid/SkinEngine/Parser/MemorySkinFiles.h"
#include "Orchid/SkinEngine/Parser/SkinFileFolders.h"
#include "Orchid/SkinEngine/Parser/VariableSubstitution.h"
#include "Orchid/SkinEngine/Parser/XMLNamedAttributes.h"
#include "Orchid/System/FileHelpers.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace Orchid {
namespace SkinEngine {

namespace {

// One unit for the element, one per attribute and one per block of attribute text.
long long ElementCost(Containers::IConstNamedAttributes const& attributes)
{
  // An element with three short attributes whose text stays under one block costs 1 + 3 + 0 = 4
  // units; the division drops a part block.
  long long attributeCount = 0;
  long long bytes = 0;
  std::unique_ptr<Containers::IConstValueIterator<char const*>> values(attributes.CreateValuesIterator());
  for (values->First(); !values->IsDone(); values->Next()) {
    ++attributeCount;
    bytes += static_cast<long long>(std::strlen(values->GetValue()));
  }
  return 1 + attributeCount + bytes / CSkinParser::kAttributeBytesPerUnit;
}

}  // namespace

CSkinParser::CSkinParser(Core::IMessageLog& log)
    : m_log(log), m_defines(&log), m_templateRecorder(&log, "TEMPLATE", "TEMPLATE_INNER_CONTENT"),
      m_repeatRecorder(&log, "REPEAT", ""), m_publicState(*this)
{
  // The directives are ordinary handlers, so registering another command under one of these names
  // replaces it.
  RegisterPreprocessorElements();
}

CSkinParser::~CSkinParser()
{
  // Pending template plays point into the recorders' tables: drop them first.
  m_records.clear();
  m_contentRecorder.reset();
  m_fileCache.clear();
  ClearElementHandlers();
}

void CSkinParser::ClearElementHandlers()
{
  m_openHandlers.clear();
  m_closeHandlers.clear();
}

// Directives without a close handler do all their work on opening. Every name with an open handler
// is also reserved: OpenInRecordingMode refuses to define it.
void CSkinParser::RegisterPreprocessorElements()
{
  RegisterElementHandler("INCLUDE", this, &CSkinParser::OnInclude);
  RegisterElementHandler("INCLUDE_ONCE", this, &CSkinParser::OnIncludeOnce);
  RegisterElementHandler("DEFINE", this, &CSkinParser::OnDefine);
  RegisterElementCloseHandler("DEFINE", this, &CSkinParser::OnDefineClose);
  RegisterElementHandler("UNDEFINE", this, &CSkinParser::OnUndefine);
  RegisterElementCloseHandler("UNDEFINE", this, &CSkinParser::OnUndefineClose);
  RegisterElementHandler("TEMPLATE", this, &CSkinParser::OnTemplate);
  RegisterElementCloseHandler("TEMPLATE", this, &CSkinParser::OnTemplateClose);
  RegisterElementHandler("VARIABLE", this, &CSkinParser::OnVariable);
  RegisterElementHandler("LOCAL_VARIABLE", this, &CSkinParser::OnLocalVariable);
  RegisterElementHandler("REPEAT", this, &CSkinParser::OnRepeat);
  RegisterElementCloseHandler("REPEAT", this, &CSkinParser::OnRepeatClose);
  RegisterElementHandler("SCRIPT", this, &CSkinParser::OnScript);
}

// Takes ownership of the command even when it fails; with a null name the command is destroyed. A
// command already held under the name is destroyed and replaced.
bool CSkinParser::SetElementHandler(char const* name, OpenCommand* command)
{
  std::unique_ptr<OpenCommand> owned(command);
  if (name == nullptr) {
    return false;
  }
  m_openHandlers[Core::CCharString(name)] = std::move(owned);
  return true;
}

bool CSkinParser::SetElementCloseHandler(char const* name, CloseCommand* command)
{
  std::unique_ptr<CloseCommand> owned(command);
  if (name == nullptr) {
    return false;
  }
  m_closeHandlers[Core::CCharString(name)] = std::move(owned);
  return true;
}

bool CSkinParser::HasElementHandler(char const* name) const
{
  return name != nullptr && m_openHandlers.count(Core::CCharString(name)) != 0;
}

void CSkinParser::Report(int kind, char const* text) { m_log.AddMessage(kind, text, 0); }

void CSkinParser::ReportWithLine(int kind, char const* text) { Report(kind, Located(text).c_str()); }

// Files held in memory are asked before the disk. Both answers are cached, and neither ResetRun
// nor EndRun drops them, so a file created after the first question is still reported missing.
bool CSkinParser::FileExists(char const* path)
{
  if (path == nullptr || path[0] == '\0') {
    return false;
  }
  Core::CCharString key(path);
  auto found = m_fileCache.find(key);
  if (found != m_fileCache.end()) {
    return found->second;
  }
  bool exists = HasMemorySkinFile(path) || System::FileExists(path);
  m_fileCache.emplace(std::move(key), exists);
  return exists;
}

// The caller owns the returned array and frees it with delete[].
char* CSkinParser::ResolvePath(char const* value) const { return JoinSkinPath(m_rootFolder.CStr(), value); }

// The cache is keyed by path alone, but the answer depends on m_rootFolder too. Whatever changes
// the root folder must clear m_allowedCache, as EndRun and DeSerializeFrom do.
bool CSkinParser::MayReadFile(char const* path) const
{
  if (path == nullptr || path[0] == '\0')
    return false;
  Core::CCharString key(path);
  auto found = m_allowedCache.find(key);
  if (found != m_allowedCache.end())
    return found->second;
  bool const allowed = IsSkinFileAllowed(m_rootFolder.CStr(), path);
  m_allowedCache.emplace(std::move(key), allowed);
  return allowed;
}

Core::CCharString CSkinParser::RefusedFileMessage(char const* path) const
{
  return Core::CCharString(Located(SkinFileRefusal(path).c_str()).c_str());
}

// An absolute path is returned normalised; a relative or missing one goes through ResolvePath and
// the root folder. The result is no permission to read: callers still ask MayReadFile. The caller
// owns the array.
char* CSkinParser::GetPathAttribute(Containers::IConstNamedAttributes const& attributes, char const* name) const
{
  char const* value = attributes.GetAttribute(name);
  if (value) {
    Core::CCharString text(value);
    Core::Path::Normalize(text);
    // Taken as it stands: whoever reads the file checks the folder it lies in.
    if (Core::Path::IsAbsolute(text))
      return text.Duplicate();
  }
  return ResolvePath(value);
}

// Leaves the variables, definitions and recorded templates alone; those are emptied by EndRun.
void CSkinParser::ResetRun()
{
  m_allowedCache.clear();
  m_laidOutWork.clear();
  m_repeatRecorder.ClearTemplates();
  m_repeat = SRepeatSettings();
  m_includedOnce.clear();
  m_depth = 0;
  m_rootSeen = false;
  m_defineMode = false;
  m_undefineMode = false;
  m_templateMode = false;
  m_success = true;
  m_elementCount = 0;
  m_activeNesting = 0;
  m_stopped = false;
  m_nestingReported = false;
}

void CSkinParser::EndRun()
{
  // Comes first because close handlers and resumed templates may still use the variables,
  // definitions and recorders cleared below.
  CloseRecordsDownTo(0);
  m_records.clear();
  m_contentRecorder.reset();
  m_contentOwner = nullptr;
  m_contentNesting = 0;
  m_defines.Clear();
  m_templateRecorder.ClearTemplates();
  m_repeatRecorder.ClearTemplates();
  m_repeat = SRepeatSettings();
  m_variables.RemoveAll();
  m_localVariables.clear();
  m_includedOnce.clear();
  m_fileStack.clear();
  m_rootSeen = false;
  m_defineMode = false;
  m_undefineMode = false;
  m_templateMode = false;
  m_rootFolder = "";
  m_allowedCache.clear();
  m_currentFile = "";
  m_depth = 0;
  // The success flag, the element count and the pending layout work are left standing, so they can
  // still be used after the run.
  SetSource(nullptr, 0);
}

void CSkinParser::CloseRecordsDownTo(std::size_t size)
{
  // Ends only because each CloseElement takes a record off. The size is read anew each time, since
  // a close can open and close further elements.
  while (m_records.size() > size) {
    CloseElement(m_records.back().name.CStr());
  }
}

// Takes ownership of the instance. A refused element needs a record as well; without it its end
// would close the element around it.
void CSkinParser::PushRecord(ERecord kind, char const* name, IParsedTemplateInstance* instance)
{
  SOpenRecord record;
  record.kind = kind;
  record.name = name;
  record.instance.reset(instance);
  m_records.push_back(std::move(record));
}

void CSkinParser::PopLocalVariables()
{
  // Entries are added as depth grows, so the deepest is last and the loop can stop at the first
  // one still in scope. An entry stored with depth 2 goes once m_depth is 1.
  while (!m_localVariables.empty() && m_localVariables.back().first > m_depth) {
    m_variables.RemoveAttribute(m_localVariables.back().second.CStr());
    m_localVariables.pop_back();
  }
}

// With a limit of 100 and 98 units used, 2 more pass and the next one stops the reading. After
// that each call fails silently, so the message appears once.
bool CSkinParser::TakeElementBudget(long long units)
{
  if (m_stopped) {
    return false;
  }
  m_elementCount += units;
  if (m_elementCount <= m_elementLimit) {
    return true;
  }
  m_stopped = true;
  m_success = false;
  Core::CCharString message;
  message.Format("the skin needs more than the %d units of work a skin may take (elements, attributes, blocks of "
                 "text, widgets and the pixels they draw); reading stops here",
                 m_elementLimit);
  ReportWithLine(Core::IMessageLog::kError, message.CStr());
  return false;
}

// Charges the work known only after layout. The list is emptied, so the same work is not charged
// twice.
bool CSkinParser::ChargeLaidOutWork()
{
  long long units = 0;
  for (auto const& more : m_laidOutWork)
    units += std::max(0LL, more());
  m_laidOutWork.clear();
  // Units that do not fit are not added, and m_stopped is left alone, unlike in TakeElementBudget.
  if (m_elementCount + units <= m_elementLimit) {
    m_elementCount += units;
    return true;
  }
  m_success = false;
  Core::CCharString message;
  message.Format("the laid-out skin needs more than the %d units of work a skin may take: the graphs, grids, "
                 "scales and frames the layout stretches draw %lld units more than their given sizes",
                 m_elementLimit, units);
  Report(Core::IMessageLog::kError, message.CStr());
  return false;
}

// On refusal this has already pushed a kIgnored record, so callers just return false and must not
// push another.
bool CSkinParser::AdmitElement(char const* name, long long cost)
{
  m_currentElementName = name;
  if (!m_running && m_records.empty()) {
    // A replay outside a run (recorded content played later) gets a budget of its own.
    m_elementCount = 0;
    m_stopped = false;
    m_nestingReported = false;
  }
  // Once reading has stopped, later elements are still recorded so that their ends pair up.
  if (m_stopped) {
    PushRecord(ERecord::kIgnored, name);
    return false;
  }
  // Open records alone would miss templates and REPEAT bodies being played, which m_activeNesting
  // counts.
  if (static_cast<int>(m_records.size()) + m_activeNesting >= kMaxNesting) {
    if (!m_nestingReported) {
      m_nestingReported = true;
      Core::CCharString message;
      message.Format("elements nested deeper than %d levels; reading stops here", kMaxNesting);
      ReportWithLine(Core::IMessageLog::kError, message.CStr());
    }
    m_stopped = true;
    m_success = false;
    PushRecord(ERecord::kIgnored, name);
    return false;
  }
  if (!TakeElementBudget(cost)) {
    PushRecord(ERecord::kIgnored, name);
    return false;
  }
  return true;
}

bool CSkinParser::AdmitAttributeCount(char const* name, std::size_t count)
{
  // When reading has already stopped, the element is left to AdmitElement, which refuses it with a
  // record; pushing one here too would leave two for one end.
  if (m_stopped || count <= static_cast<std::size_t>(kMaxAttributes)) {
    return true;
  }
  Core::CCharString message;
  message.Format("'%.60s' has more than %d attributes; reading stops here", name, kMaxAttributes);
  ReportWithLine(Core::IMessageLog::kError, message.CStr());
  m_stopped = true;
  m_success = false;
  PushRecord(ERecord::kIgnored, name);
  return false;
}

bool CSkinParser::OpenElement(char const* name, Containers::IConstNamedAttributes const& attributes)
{
  if (name == nullptr || !AdmitElement(name, ElementCost(attributes))) {
    return false;
  }
  // Works on a copy, because definitions and variable substitution write into the attributes.
  // OpenReadElement skips the copy and changes the caller's set.
  CXMLNamedAttributes copy(attributes);
  bool result = OpenResolved(name, copy);
  if (!result) {
    m_success = false;
  }
  return result;
}

bool CSkinParser::OpenReadElement(char const* name, Containers::INamedAttributes& attributes)
{
  if (!AdmitElement(name, ElementCost(attributes))) {
    return false;
  }
  bool result = OpenResolved(name, attributes);
  if (!result) {
    m_success = false;
  }
  return result;
}

// The order matters: recording modes see the element untouched, then definitions resolve its name,
// then variables are replaced, and last a template, the content recorder or a handler takes it.
bool CSkinParser::OpenResolved(char const* name, Containers::INamedAttributes& attributes)
{
  bool accepted = false;
  // Bodies of REPEAT and TEMPLATE are stored with their variables unreplaced, so these get their
  // values when the body is played.
  if (OpenInRecordingMode(name, attributes, accepted)) {
    return accepted;
  }
  // The root rules are about files: a replay outside a run has no root.
  bool const checkRoot = m_running && m_rootElementName.GetLength() > 0;
  if (checkRoot && !CheckRootElement(name)) {
    return false;
  }
  Core::CCharString resolved;
  // Runs before substitution, so variables in defaults merged from a definition are replaced as
  // well.
  if (!ResolveDefinitions(name, attributes, checkRoot, resolved)) {
    return false;
  }
  bool result = true;
  // Too long an attribute is an error, yet the element is still opened so that its record exists
  // and its children are read; only the result turns false.
  if (!SubstituteAttributes(attributes, m_variables)) {
    Core::CCharString message("'");
    message.Append(resolved);
    message.AppendString("': an attribute is too long after variable substitution");
    ReportWithLine(Core::IMessageLog::kError, message.CStr());
    result = false;
  }
  // Looked up before the content recorder and the handlers: a template used inside recorded
  // content is played rather than stored under its own name, and a template hides a handler of the
  // same name.
  if (IParsedTemplate* found = m_templateRecorder.GetTemplates().Find(resolved.CStr())) {
    return InstantiateTemplate(*found, resolved, attributes) && result;
  }
  if (m_contentRecorder != nullptr && m_contentNesting >= 0) {
    ++m_contentNesting;
    m_contentRecorder->OpenElement(resolved.CStr(), attributes, GetCurrentLine(), GetSourceFile());
    PushRecord(ERecord::kContentRecorded, resolved.CStr());
    return result;
  }
  return DispatchElement(resolved, attributes) && result;
}

// Returns whether a mode took the element; accepted then holds the result of opening it. REPEAT is
// tested first, so a DEFINE or TEMPLATE in its body is recorded and takes effect only in playback.
bool CSkinParser::OpenInRecordingMode(char const* name, Containers::INamedAttributes& attributes, bool& accepted)
{
  accepted = true;
  if (m_repeat.recording) {
    m_repeatRecorder.OpenElement(name, attributes, GetCurrentLine(), GetSourceFile());
    PushRecord(ERecord::kRepeatRecorded, name);
    return true;
  }
  if (m_defineMode) {
    // Definition records raise m_depth and CloseRecord lowers it for them; recorded elements do
    // neither. The two sides must stay matched.
    ++m_depth;
    PushRecord(ERecord::kDefinition, name);
    if (HasElementHandler(name)) {
      Core::CCharString message(name);
      message.AppendString(": you cannot redefine reserved elements. Please choose another name for your definition");
      ReportWithLine(Core::IMessageLog::kError, message.CStr());
      accepted = false;
      return true;
    }
    // Variables are replaced now, so the definition keeps the values they have here, not those at
    // its later use.
    SubstituteAttributes(attributes, m_variables);
    m_defines.Define(name, attributes);
    return true;
  }
  if (m_templateMode) {
    m_templateRecorder.OpenElement(name, attributes, GetCurrentLine(), GetSourceFile());
    PushRecord(ERecord::kTemplateRecorded, name);
    return true;
  }
  if (m_undefineMode) {
    ++m_depth;
    PushRecord(ERecord::kDefinition, name);
    m_defines.RemoveDefinition(name);
    return true;
  }
  accepted = false;
  return false;
}

bool CSkinParser::RefuseReservedRoot(char const* name)
{
  Core::CCharString message("Invalid file: '");
  message.Append(m_rootElementName);
  message.AppendString("' is reserved for root element");
  Report(Core::IMessageLog::kError, message.CStr());
  PushRecord(ERecord::kIgnored, name);
  return false;
}

bool CSkinParser::CheckRootElement(char const* name)
{
  // After the first element the rule turns round: the root name is then refused wherever it
  // appears.
  if (m_rootSeen) {
    return m_rootElementName.EqualsString(name) ? RefuseReservedRoot(name) : true;
  }
  m_rootSeen = true;
  if (m_rootElementName.EqualsString(name)) {
    return true;
  }
  Core::CCharString message("Invalid file: root element must be '");
  message.Append(m_rootElementName);
  message.AppendString("'");
  Report(Core::IMessageLog::kError, message.CStr());
  PushRecord(ERecord::kIgnored, name);
  return false;
}

bool CSkinParser::ResolveDefinitions(char const* name, Containers::INamedAttributes& attributes, bool checkRoot,
                                     Core::CCharString& resolved)
{
  // A defined name stands for its base type; the chain is followed with the nearer defaults
  // winning, and a chain that leads back to one of its names is refused.
  resolved = name;
  char const* base = m_defines.ApplyDefinition(resolved.CStr(), attributes);
  // A name without a definition leaves here before a chain is built.
  if (base == nullptr) {
    return true;
  }
  std::vector<Core::CCharString> chain;
  chain.push_back(resolved);
  // With A based on B and B on C, resolved moves from A to B to C and stops where C has no
  // definition. If B led back to A, A would be found in the chain and the element refused.
  for (; base != nullptr; base = m_defines.ApplyDefinition(resolved.CStr(), attributes)) {
    bool const loops = std::find(chain.begin(), chain.end(), Core::CCharString(base)) != chain.end();
    if (loops || static_cast<int>(chain.size()) > kMaxDefinitionChain) {
      Core::CCharString message(name);
      message.AppendString(": the base_type chain of this element's definition leads back to itself");
      ReportWithLine(Core::IMessageLog::kError, message.CStr());
      PushRecord(ERecord::kIgnored, name);
      return false;
    }
    resolved = base;
    chain.push_back(resolved);
    // A definition may not stand in for the root element, so each step is tested, not just the
    // written name.
    if (checkRoot && m_rootElementName == resolved) {
      return RefuseReservedRoot(name);
    }
  }
  return true;
}

bool CSkinParser::InstantiateTemplate(IParsedTemplate& found, Core::CCharString const& resolved,
                                      Containers::INamedAttributes& attributes)
{
  // Counts the plays of this template still active, which ends a template that uses itself. The
  // record pushed here has no instance, so its end does nothing.
  if (found.GetActiveCount() >= kMaxTemplateRecursion) {
    Core::CCharString message;
    message.Format("'%s': the template is used inside itself more than %d times over; it is not played further",
                   resolved.CStr(), kMaxTemplateRecursion);
    ReportWithLine(Core::IMessageLog::kError, message.CStr());
    PushRecord(ERecord::kTemplate, resolved.CStr());
    return false;
  }
  ReportUnusedParameters(found, resolved, attributes);
  // The extra level separates local variables declared at the top of the template from those of
  // its surroundings. Both counters are restored before the record is pushed, because kTemplate
  // records do not change m_depth when closed.
  ++m_depth;
  ++m_activeNesting;
  IParsedTemplateInstance* instance = found.Instantiate(attributes, *this);
  --m_activeNesting;
  --m_depth;
  PopLocalVariables();
  // The record keeps the instance while the children of the using element are read; CloseRecord
  // then resumes it.
  PushRecord(ERecord::kTemplate, resolved.CStr(), instance);
  return true;
}

bool CSkinParser::DispatchElement(Core::CCharString const& resolved, Containers::INamedAttributes& attributes)
{
  ++m_depth;
  // Pushed before the handler runs, so the end is paired and m_depth restored even if the handler
  // fails, and elements the handler opens itself lie above this record.
  PushRecord(ERecord::kDispatched, resolved.CStr());
  auto handler = m_openHandlers.find(resolved);
  // An unknown tag is no error, and its children are still opened as usual.
  if (handler == m_openHandlers.end()) {
    if (m_unknownReported) {
      Core::CCharString message("Skipping '");
      message.Append(resolved);
      message.AppendString("': unknown tag");
      ReportWithLine(Core::IMessageLog::kWarning, message.CStr());
    }
    return true;
  }
  return handler->second->Execute(attributes);
}

// The given name is ignored; the top record alone decides what is closed. An empty stack counts as
// success.
bool CSkinParser::CloseRecord(char const*)
{
  if (m_records.empty()) {
    return true;
  }
  // Moved off the stack before anything runs, since resuming a template or calling a handler can
  // push and pop records itself.
  SOpenRecord record = std::move(m_records.back());
  m_records.pop_back();
  switch (record.kind) {
  case ERecord::kIgnored: return true;
  case ERecord::kRepeatRecorded: m_repeatRecorder.CloseElement(record.name.CStr()); return true;
  case ERecord::kTemplateRecorded: m_templateRecorder.CloseElement(record.name.CStr()); return true;
  case ERecord::kDefinition:
    --m_depth;
    PopLocalVariables();
    return true;
  case ERecord::kTemplate:
    // Plays what the template still holds after the children of the using element; the nesting
    // count covers the record just removed.
    if (record.instance != nullptr) {
      ++m_activeNesting;
      record.instance->Resume();
      --m_activeNesting;
      record.instance.reset();
    }
    return true;
  case ERecord::kContentRecorded:
    // The recording may have been taken while this element was open; then there is nothing to
    // close.
    if (m_contentRecorder != nullptr && m_contentNesting > 0) {
      --m_contentNesting;
      m_contentRecorder->CloseElement(record.name.CStr());
    }
    return true;
  case ERecord::kDispatched: break;
  }
  bool result = true;
  // The record holds the resolved name, so an element written under a defined name runs the close
  // handler of its base type.
  auto handler = m_closeHandlers.find(record.name);
  if (handler != m_closeHandlers.end()) {
    // Runs before m_depth drops, so the element's local variables are still set for the handler.
    result = handler->second->Execute();
  }
  --m_depth;
  PopLocalVariables();
  if (!result) {
    m_success = false;
  }
  return result;
}

void CSkinParser::StartRecording(void* ownerTag)
{
  // A second call during a recording changes nothing, and the first owner keeps it.
  if (m_contentRecorder != nullptr) {
    return;
  }
  m_contentRecorder = std::make_unique<CTemplateParser>(nullptr, "", "");
  Containers::CNamedAttributes attributes;
  attributes.SetAttribute("id", "RecordedContent");
  m_contentRecorder->Begin(attributes);
  m_contentOwner = ownerTag;
  m_contentNesting = 0;
}

// Ends the recording and gives the template to the caller, who owns it. Null means none was
// running, and ownerTag is then null too.
IParsedTemplate* CSkinParser::GetRecordedTemplate(void** ownerTag)
{
  if (ownerTag != nullptr) {
    *ownerTag = nullptr;
  }
  if (m_contentRecorder == nullptr) {
    return nullptr;
  }
  m_contentRecorder->End();
  // Taken out before the recorder is destroyed, under the id that StartRecording gave it.
  IParsedTemplate* recorded = m_contentRecorder->GetTemplates().Take("RecordedContent");
  m_contentRecorder.reset();
  if (ownerTag != nullptr) {
    *ownerTag = m_contentOwner;
  }
  m_contentOwner = nullptr;
  m_contentNesting = 0;
  return recorded;
}

bool CSkinParser::CPublicState::SerializeTo(Serialization::IWriteDataStream& stream) const
{
  // Both strings are written even if the first fails; the result is true only if both succeed.
  bool const root = stream.WriteString("rootFilePath", m_parser.m_rootFolder.CStr());
  bool const current = stream.WriteString("currentFile", m_parser.m_currentFile.CStr());
  return root && current;
}

bool CSkinParser::CPublicState::DeSerializeFrom(Serialization::IReadDataStream const& stream)
{
  char* root = nullptr;
  char* current = nullptr;
  bool const rootRead = stream.ReadString("rootFilePath", root);
  bool const currentRead = stream.ReadString("currentFile", current);
  // Owned before the results are checked, so a string that was read is freed when the other fails.
  // The parser is changed only if both were read.
  std::unique_ptr<char[]> ownedRoot(root);
  std::unique_ptr<char[]> ownedCurrent(current);
  if (!rootRead || !currentRead) {
    return false;
  }
  m_parser.m_rootFolder = ownedRoot.get();
  // The cached permissions were judged against the old root folder.
  m_parser.m_allowedCache.clear();
  m_parser.m_currentFile = ownedCurrent.get();
  return true;
}

}  // namespace SkinEngine
}  // namespace Orchid
