#include "Orchid/SkinEngine/Parser/SkinParser.h"

#include "Orchid/CoreUtilities/Path.h"
#include "Orchid/SkinEngine/Parser/AttributeReaders.h"
#include "Orchid/SkinEngine/Parser/MemorySkinFiles.h"
#include "Orchid/SkinEngine/Parser/VariableSubstitution.h"
#include "Orchid/SkinEngine/Parser/XMLNamedAttributes.h"
#include "Orchid/SkinEngine/Parser/XMLText.h"
#include "Orchid/System/FileHelpers.h"
#include "crt/ClassicLocale.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <algorithm>
#include <climits>
#include <cstring>
#include <fstream>
#include <mutex>
#include <new>

namespace Orchid {
namespace SkinEngine {

namespace {

// Entity references one document may expand (internal entities only; external ones are never
// read).
constexpr XMLSize_t kEntityExpansionLimit = 10000;

// Xerces counts its initialisations in a plain integer.
std::mutex& XercesInitLock()
{
  static std::mutex lock;
  return lock;
}

// Xerces rebuilds its platform tables at every outermost Initialize (several milliseconds). One
// initialisation held from the first run to the module's unload keeps every run's own
// Initialize and Terminate pair a matter of counting. Called with XercesInitLock held.
bool HoldXercesForTheModule()
{
  struct CModuleHold
  {
    CModuleHold()
    {
      try {
        xercesc::XMLPlatformUtils::Initialize("en_US");
        held = true;
      } catch (...) {
      }
    }
    ~CModuleHold()
    {
      if (!held)
        return;
      std::lock_guard<std::mutex> guard(XercesInitLock());
      xercesc::XMLPlatformUtils::Terminate();
    }
    bool held = false;
  };
  static CModuleHold hold;
  return hold.held;
}

XMLByte const kEmptyDocument[] = {0};

// One unit for the element, one per attribute and one per block of attribute text.
long long ElementCost(Containers::IConstNamedAttributes const& attributes)
{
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

// Receives the XML reader's events for one file and hands them to the parser. External
// entities resolve to nothing, so no file or address outside the document is ever opened.
class CSkinParser::CSAXAdapter : public xercesc::DefaultHandler
{
public:
  explicit CSAXAdapter(CSkinParser& parser) : m_parser(parser) {}

  int GetLine() const
  {
    if (m_locator == nullptr) {
      return m_lastLine;
    }
    XMLFileLoc line = m_locator->getLineNumber();
    return line > static_cast<XMLFileLoc>(INT_MAX) ? INT_MAX : static_cast<int>(line);
  }

  // The locator answers only while the reader parses; afterwards the line of the last element
  // event stands.
  void ForgetLocator() { m_locator = nullptr; }

  void setDocumentLocator(xercesc::Locator const* const locator) override { m_locator = locator; }

  void startElement(XMLCh const* const, XMLCh const* const, XMLCh const* const qname,
                    xercesc::Attributes const& attributes) override
  {
    Core::CCharString name;
    AppendUTF16AsUTF8(name, qname);
    CXMLNamedAttributes set;
    XMLSize_t const count = attributes.getLength();
    for (XMLSize_t index = 0; index < count; ++index) {
      set.AddAttribute(attributes.getQName(index), attributes.getValue(index));
    }
    m_parser.m_currentElementName = name;
    m_lastLine = GetLine();
    m_parser.SetSource(nullptr, 0);
    m_parser.OpenElement(name.CStr(), set);
  }

  void endElement(XMLCh const* const, XMLCh const* const, XMLCh const* const qname) override
  {
    Core::CCharString name;
    AppendUTF16AsUTF8(name, qname);
    m_lastLine = GetLine();
    m_parser.SetSource(nullptr, 0);
    m_parser.CloseElement(name.CStr());
  }

  xercesc::InputSource* resolveEntity(XMLCh const* const, XMLCh const* const systemId) override
  {
    return new xercesc::MemBufInputSource(kEmptyDocument, 0, systemId != nullptr ? systemId : u"");
  }

  void warning(xercesc::SAXParseException const& exception) override
  {
    ReportSAX("%d: ", exception, Core::IMessageLog::kWarning);
  }
  void error(xercesc::SAXParseException const& exception) override
  {
    ReportSAX("line %d: ", exception, Core::IMessageLog::kError);
    m_parser.m_success = false;
  }
  void fatalError(xercesc::SAXParseException const& exception) override
  {
    ReportSAX("Fatal error line %d: ", exception, Core::IMessageLog::kError);
    m_parser.m_success = false;
  }
  void resetErrors() override {}

private:
  void ReportSAX(char const* prefix, xercesc::SAXParseException const& exception, int kind)
  {
    XMLFileLoc line = exception.getLineNumber();
    Core::CCharString text;
    text.Format(prefix, line > static_cast<XMLFileLoc>(INT_MAX) ? INT_MAX : static_cast<int>(line));
    AppendUTF16AsUTF8(text, exception.getMessage());
    text.AppendString(" (");
    Core::CCharString file(m_parser.m_currentFile);
    Core::Path::MakeRelative(file, m_parser.m_rootFolder.CStr());
    text.Append(file);
    text.AppendString(")");
    m_parser.Report(kind, text.CStr());
  }

  CSkinParser& m_parser;
  xercesc::Locator const* m_locator = nullptr;
  int m_lastLine = 0;
};

CSkinParser::CSkinParser(Core::IMessageLog& log)
    : m_log(log), m_defines(&log), m_templateRecorder(&log, "TEMPLATE", "TEMPLATE_INNER_CONTENT"),
      m_repeatRecorder(&log, "REPEAT", ""), m_publicState(*this)
{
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

int CSkinParser::GetReaderLine() const { return m_reader != nullptr ? m_reader->GetLine() : 0; }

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

char* CSkinParser::ResolvePath(char const* value) const { return JoinSkinPath(m_rootFolder.CStr(), value); }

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

void CSkinParser::ResetRun()
{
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
  m_currentFile = "";
  m_depth = 0;
  SetSource(nullptr, 0);
}

bool CSkinParser::ParseFile(char const* path)
{
  if (m_running) {
    Report(Core::IMessageLog::kError, "Internal error");
    return false;
  }
  {
    std::lock_guard<std::mutex> guard(XercesInitLock());
    try {
      HoldXercesForTheModule();
      xercesc::XMLPlatformUtils::Initialize("en_US");
    } catch (...) {
      Report(Core::IMessageLog::kError, "Unknown internal error");
      return false;
    }
  }
  m_running = true;
  ResetRun();
  bool result;
  {
    // Numbers in attributes and formulas always read with '.' as the decimal point.
    Platform::CClassicLocaleScope classic;
    Core::CCharString normalized(path);
    Core::Path::Normalize(normalized);
    char* folder = Core::Path::GetFolder(normalized);
    m_rootFolder.AttachBuffer(folder);
    result = ParseIncludedFile(normalized.CStr());
    EndRun();
    result = result && m_success;
  }
  m_running = false;
  {
    std::lock_guard<std::mutex> guard(XercesInitLock());
    xercesc::XMLPlatformUtils::Terminate();
  }
  return result;
}

bool CSkinParser::ReadFile(char const* path, std::string& content)
{
  if (ReadMemorySkinFile(path, content))
    return content.size() <= static_cast<std::size_t>(kMaxFileSize);
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    return false;
  }
  file.seekg(0, std::ios::end);
  std::streamoff size = file.tellg();
  if (size < 0 || size > kMaxFileSize) {
    return false;
  }
  file.seekg(0, std::ios::beg);
  content.resize(static_cast<std::size_t>(size));
  if (size > 0 && !file.read(&content[0], size)) {
    return false;
  }
  return true;
}

bool CSkinParser::ParseIncludedFile(char const* path)
{
  Core::CCharString normalized(path);
  Core::Path::Normalize(normalized);
  Core::CCharString savedFile = m_currentFile;
  m_currentFile = normalized;
  bool result = false;
  std::string content;
  if (!FileExists(normalized.CStr())) {
    Core::CCharString message(normalized);
    message.AppendString(": file does not exist");
    Report(Core::IMessageLog::kError, message.CStr());
  } else if (std::find(m_fileStack.begin(), m_fileStack.end(), normalized) != m_fileStack.end()) {
    Core::CCharString message(normalized);
    message.AppendString(": the file includes itself");
    Report(Core::IMessageLog::kError, message.CStr());
  } else if (static_cast<int>(m_fileStack.size()) >= kMaxIncludeDepth) {
    Core::CCharString message(normalized);
    message.AppendString(": includes are nested too deeply");
    Report(Core::IMessageLog::kError, message.CStr());
  } else if (!ReadFile(normalized.CStr(), content)) {
    Core::CCharString message(normalized);
    message.AppendString(": file cannot be read");
    Report(Core::IMessageLog::kError, message.CStr());
  } else {
    m_fileStack.push_back(normalized);
    CSAXAdapter* savedReader = m_reader;
    CSAXAdapter adapter(*this);
    std::size_t const openRecords = m_records.size();
    xercesc::SecurityManager security;
    std::u16string const systemId = UTF8ToUTF16(normalized.CStr());
    std::unique_ptr<xercesc::SAX2XMLReader> reader;
    try {
      reader.reset(xercesc::XMLReaderFactory::createXMLReader());
      security.setEntityExpansionLimit(kEntityExpansionLimit);
      reader->setFeature(xercesc::XMLUni::fgSAX2CoreValidation, false);
      reader->setFeature(xercesc::XMLUni::fgXercesLoadExternalDTD, false);
      reader->setFeature(xercesc::XMLUni::fgXercesDisableDefaultEntityResolution, true);
      reader->setProperty(xercesc::XMLUni::fgXercesSecurityManager, &security);
      reader->setContentHandler(&adapter);
      reader->setErrorHandler(&adapter);
      reader->setEntityResolver(&adapter);
      m_reader = &adapter;
      xercesc::MemBufInputSource source(reinterpret_cast<XMLByte const*>(content.data()), content.size(),
                                        systemId.c_str());
      reader->parse(source);
      result = m_success;
    } catch (xercesc::OutOfMemoryException const&) {
      Report(Core::IMessageLog::kError, "Out of memory");
    } catch (std::bad_alloc const&) {
      // An element handler that ran out of memory while the file was read.
      Report(Core::IMessageLog::kError, "Out of memory");
    } catch (...) {
      Report(Core::IMessageLog::kError, "Internal error");
    }
    adapter.ForgetLocator();
    reader.reset();
    // A file cut short by an error still closes what it opened.
    CloseRecordsDownTo(openRecords);
    m_reader = savedReader;
    m_fileStack.pop_back();
  }
  if (!result) {
    m_success = false;
  }
  m_currentFile = savedFile;
  return result;
}

void CSkinParser::CloseRecordsDownTo(std::size_t size)
{
  while (m_records.size() > size) {
    CloseElement(m_records.back().name.CStr());
  }
}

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
  while (!m_localVariables.empty() && m_localVariables.back().first > m_depth) {
    m_variables.RemoveAttribute(m_localVariables.back().second.CStr());
    m_localVariables.pop_back();
  }
}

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
  message.Format("the skin produces more than %d elements, attributes and blocks of text; reading stops here",
                 m_elementLimit);
  ReportWithLine(Core::IMessageLog::kError, message.CStr());
  return false;
}

bool CSkinParser::OpenElement(char const* name, Containers::IConstNamedAttributes const& attributes)
{
  if (name == nullptr) {
    return false;
  }
  m_currentElementName = name;
  if (!m_running && m_records.empty()) {
    // A replay outside a run (recorded content played later) gets a budget of its own.
    m_elementCount = 0;
    m_stopped = false;
    m_nestingReported = false;
  }
  if (m_stopped) {
    PushRecord(ERecord::kIgnored, name);
    return false;
  }
  if (static_cast<int>(m_records.size()) + m_activeNesting >= kMaxNesting) {
    if (!m_nestingReported) {
      m_nestingReported = true;
      Core::CCharString message;
      message.Format("elements nested deeper than %d levels are ignored", kMaxNesting);
      ReportWithLine(Core::IMessageLog::kError, message.CStr());
    }
    m_success = false;
    PushRecord(ERecord::kIgnored, name);
    return false;
  }
  if (!TakeElementBudget(ElementCost(attributes))) {
    PushRecord(ERecord::kIgnored, name);
    return false;
  }
  CXMLNamedAttributes copy(attributes);
  bool result = OpenResolved(name, copy);
  if (!result) {
    m_success = false;
  }
  return result;
}

bool CSkinParser::OpenResolved(char const* name, Containers::INamedAttributes& attributes)
{
  bool accepted = false;
  if (OpenInRecordingMode(name, attributes, accepted)) {
    return accepted;
  }
  // The root rules are about files: a replay outside a run has no root.
  bool const checkRoot = m_running && m_rootElementName.GetLength() > 0;
  if (checkRoot && !CheckRootElement(name)) {
    return false;
  }
  Core::CCharString resolved;
  if (!ResolveDefinitions(name, attributes, checkRoot, resolved)) {
    return false;
  }
  bool result = true;
  if (!SubstituteAttributes(attributes, m_variables)) {
    Core::CCharString message("'");
    message.Append(resolved);
    message.AppendString("': an attribute is too long after variable substitution");
    ReportWithLine(Core::IMessageLog::kError, message.CStr());
    result = false;
  }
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

bool CSkinParser::OpenInRecordingMode(char const* name, Containers::INamedAttributes& attributes, bool& accepted)
{
  accepted = true;
  if (m_repeat.recording) {
    m_repeatRecorder.OpenElement(name, attributes, GetCurrentLine(), GetSourceFile());
    PushRecord(ERecord::kRepeatRecorded, name);
    return true;
  }
  if (m_defineMode) {
    ++m_depth;
    PushRecord(ERecord::kDefinition, name);
    if (HasElementHandler(name)) {
      Core::CCharString message(name);
      message.AppendString(": you cannot redefine reserved elements. Please choose another name for your definition");
      ReportWithLine(Core::IMessageLog::kError, message.CStr());
      accepted = false;
      return true;
    }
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
  std::vector<Core::CCharString> chain;
  chain.push_back(resolved);
  while (char const* base = m_defines.ApplyDefinition(resolved.CStr(), attributes)) {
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
    if (checkRoot && m_rootElementName == resolved) {
      return RefuseReservedRoot(name);
    }
  }
  return true;
}

bool CSkinParser::InstantiateTemplate(IParsedTemplate& found, Core::CCharString const& resolved,
                                      Containers::INamedAttributes& attributes)
{
  if (found.GetActiveCount() >= kMaxTemplateRecursion) {
    Core::CCharString message;
    message.Format("'%s': the template is used inside itself more than %d times over; it is not played further",
                   resolved.CStr(), kMaxTemplateRecursion);
    ReportWithLine(Core::IMessageLog::kError, message.CStr());
    PushRecord(ERecord::kTemplate, resolved.CStr());
    return false;
  }
  ReportUnusedParameters(found, resolved, attributes);
  ++m_depth;
  ++m_activeNesting;
  IParsedTemplateInstance* instance = found.Instantiate(attributes, *this);
  --m_activeNesting;
  --m_depth;
  PopLocalVariables();
  PushRecord(ERecord::kTemplate, resolved.CStr(), instance);
  return true;
}

bool CSkinParser::DispatchElement(Core::CCharString const& resolved, Containers::INamedAttributes& attributes)
{
  ++m_depth;
  PushRecord(ERecord::kDispatched, resolved.CStr());
  auto handler = m_openHandlers.find(resolved);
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

bool CSkinParser::CloseRecord(char const*)
{
  if (m_records.empty()) {
    return true;
  }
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
    if (record.instance != nullptr) {
      ++m_activeNesting;
      record.instance->Resume();
      --m_activeNesting;
      record.instance.reset();
    }
    return true;
  case ERecord::kContentRecorded:
    if (m_contentRecorder != nullptr && m_contentNesting > 0) {
      --m_contentNesting;
      m_contentRecorder->CloseElement(record.name.CStr());
    }
    return true;
  case ERecord::kDispatched: break;
  }
  bool result = true;
  auto handler = m_closeHandlers.find(record.name);
  if (handler != m_closeHandlers.end()) {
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

IParsedTemplate* CSkinParser::GetRecordedTemplate(void** ownerTag)
{
  if (ownerTag != nullptr) {
    *ownerTag = nullptr;
  }
  if (m_contentRecorder == nullptr) {
    return nullptr;
  }
  m_contentRecorder->End();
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
  std::unique_ptr<char[]> ownedRoot(root);
  std::unique_ptr<char[]> ownedCurrent(current);
  if (!rootRead || !currentRead) {
    return false;
  }
  m_parser.m_rootFolder = ownedRoot.get();
  m_parser.m_currentFile = ownedCurrent.get();
  return true;
}

}  // namespace SkinEngine
}  // namespace Orchid
