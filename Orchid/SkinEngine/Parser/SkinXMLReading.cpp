// The XML side of the skin reader: Xerces-C held for the module, one file's text checked and
// read token by token, and its SAX events turned into the reader's openings and closings.
#include "Orchid/SkinEngine/Parser/SkinParser.h"

#include "Orchid/CoreUtilities/Path.h"
#include "Orchid/SkinEngine/Parser/MemorySkinFiles.h"
#include "Orchid/SkinEngine/Parser/XMLNamedAttributes.h"
#include "Orchid/SkinEngine/Parser/XMLText.h"
#include "crt/ClassicLocale.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/XMLPScanToken.hpp>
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
#include <string>
#include <unordered_map>

namespace Orchid {
namespace SkinEngine {

namespace {

// Entity references one document may expand (internal entities only; external ones are never
// read), and the longest text an entity may stand for: at most 10 M characters in all.
constexpr XMLSize_t kEntityExpansionLimit = 10000;
constexpr int kMaxEntityLength = 1024;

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

// Moves i past the end of the first end at or after i (to the end of the text without one),
// counting the lines passed.
void SkipPast(std::string const& text, std::size_t& i, int& line, char const* end)
{
  std::size_t const at = text.find(end, i);
  std::size_t const stop = at == std::string::npos ? text.size() : at + std::strlen(end);
  line += static_cast<int>(std::count(text.begin() + static_cast<std::ptrdiff_t>(i),
                                      text.begin() + static_cast<std::ptrdiff_t>(stop), '\n'));
  i = stop;
}

// Moves i, at "<!" or "<?", past a comment, a CDATA section, a processing instruction or the
// document type (its internal subset in brackets, quoted texts and comments within).
void SkipMarkup(std::string const& text, std::size_t& i, int& line)
{
  std::size_t const n = text.size();
  if (text.compare(i, 4, "<!--") == 0) {
    SkipPast(text, i, line, "-->");
    return;
  }
  if (text.compare(i, 9, "<![CDATA[") == 0) {
    SkipPast(text, i, line, "]]>");
    return;
  }
  if (text.compare(i, 2, "<?") == 0) {
    SkipPast(text, i, line, "?>");
    return;
  }
  int depth = 0;
  char quote = 0;
  for (++i; i < n; ++i) {
    char const c = text[i];
    line += c == '\n';
    if (quote != 0) {
      quote = c == quote ? 0 : quote;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (text.compare(i, 4, "<!--") == 0) {
      SkipPast(text, i, line, "-->");
      --i;
    } else if (c == '[') {
      ++depth;
    } else if (c == ']') {
      --depth;
    } else if (c == '>' && depth <= 0) {
      ++i;
      return;
    }
  }
}

// The line of the first start tag holding more than limit attributes (its '=' signs outside
// quoted values), and its name; 0 when there is none. Comments, CDATA sections, processing
// instructions and the document type are passed over. One pass over the text, before the XML
// reader spends its time on such a tag.
int FindCrowdedTag(std::string const& text, int limit, std::string& name)
{
  std::size_t const n = text.size();
  std::size_t i = 0;
  int line = 1;
  while (i < n) {
    if (text[i] != '<') {
      std::size_t const next = std::min(text.find('<', i), n);
      line += static_cast<int>(std::count(text.begin() + static_cast<std::ptrdiff_t>(i),
                                          text.begin() + static_cast<std::ptrdiff_t>(next), '\n'));
      i = next;
      continue;
    }
    char const second = i + 1 < n ? text[i + 1] : '\0';
    if (second == '!' || second == '?') {
      SkipMarkup(text, i, line);
      continue;
    }
    int const tagLine = line;
    std::size_t const start = ++i;
    int equals = 0;
    char quote = 0;
    for (; i < n; ++i) {
      char const c = text[i];
      line += c == '\n';
      if (quote != 0) {
        quote = c == quote ? 0 : quote;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '=') {
        ++equals;
      } else if (c == '>') {
        ++i;
        break;
      }
    }
    if (equals > limit) {
      std::size_t const end = text.find_first_of(" \t\r\n/>", start);
      name = text.substr(start, std::min<std::size_t>(end == std::string::npos ? n : end, start + 60) - start);
      return tagLine;
    }
  }
  return 0;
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
    m_lastLine = GetLine();
    m_parser.SetSource(nullptr, 0);
    XMLSize_t const count = attributes.getLength();
    if (!m_parser.AdmitAttributeCount(name.CStr(), count)) {
      return;
    }
    CXMLNamedAttributes set;
    for (XMLSize_t index = 0; index < count; ++index) {
      set.AddAttribute(attributes.getQName(index), attributes.getValue(index));
    }
    m_parser.OpenReadElement(name.CStr(), set);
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
    ReportSAX("XML warning", exception, Core::IMessageLog::kWarning);
  }
  void error(xercesc::SAXParseException const& exception) override
  {
    ReportSAX("XML error", exception, Core::IMessageLog::kError);
    m_parser.m_success = false;
  }
  void fatalError(xercesc::SAXParseException const& exception) override
  {
    ReportSAX("XML error", exception, Core::IMessageLog::kError);
    m_parser.m_success = false;
  }
  void resetErrors() override {}

  // Each reference expands one entity's text at most, and the reader allows kEntityExpansionLimit
  // of them: an entity's text is kept short so that expansion cannot outgrow the file limit.
  void internalEntityDecl(XMLCh const* const name, XMLCh const* const value) override
  {
    if (value == nullptr || std::char_traits<char16_t>::length(value) <= static_cast<std::size_t>(kMaxEntityLength)) {
      return;
    }
    Core::CCharString text;
    AppendUTF16AsUTF8(text, name);
    StopReading("the entity '%.60s' is longer than %d characters; reading stops here", text, kMaxEntityLength);
  }
  // Declared defaults are attributes of every element of that name.
  void attributeDecl(XMLCh const* const element, XMLCh const* const, XMLCh const* const, XMLCh const* const,
                     XMLCh const* const) override
  {
    if (element == nullptr || ++m_declaredAttributes[element] <= CSkinParser::kMaxAttributes) {
      return;
    }
    Core::CCharString text;
    AppendUTF16AsUTF8(text, element);
    StopReading("'%.60s' is declared with more than %d attributes; reading stops here", text,
                CSkinParser::kMaxAttributes);
  }

private:
  void StopReading(char const* format, Core::CCharString const& name, int limit)
  {
    if (m_parser.m_stopped) {
      return;
    }
    Core::CCharString message;
    message.Format(format, name.CStr(), limit);
    m_parser.ReportWithLine(Core::IMessageLog::kError, message.CStr());
    m_parser.m_stopped = true;
    m_parser.m_success = false;
  }

  // "FILE, line N: XML error: the library's text".
  void ReportSAX(char const* what, xercesc::SAXParseException const& exception, int kind)
  {
    XMLFileLoc const line = exception.getLineNumber();
    Core::CCharString text(what);
    text.AppendString(": ");
    AppendUTF16AsUTF8(text, exception.getMessage());
    m_parser.Report(
        kind,
        m_parser.LocatedInFile(line > static_cast<XMLFileLoc>(INT_MAX) ? INT_MAX : static_cast<int>(line), text.CStr())
            .c_str());
  }

  CSkinParser& m_parser;
  xercesc::Locator const* m_locator = nullptr;
  int m_lastLine = 0;
  std::unordered_map<std::u16string, int> m_declaredAttributes;
};

int CSkinParser::GetReaderLine() const { return m_reader != nullptr ? m_reader->GetLine() : 0; }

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
  // A file's own errors are placed where it is named (nowhere for the skin file).
  std::string const named = Located(normalized.CStr());
  // Opening an included file costs the run's budget as much as a few widgets.
  if (!m_fileStack.empty() && !TakeElementBudget(kIncludedFileUnits)) {
    return false;
  }
  Core::CCharString savedFile = m_currentFile;
  m_currentFile = normalized;
  bool result = false;
  std::string content;
  if (!FileExists(normalized.CStr())) {
    Core::CCharString message(named.c_str());
    message.AppendString(": file does not exist");
    Report(Core::IMessageLog::kError, message.CStr());
  } else if (std::find(m_fileStack.begin(), m_fileStack.end(), normalized) != m_fileStack.end()) {
    Core::CCharString message(named.c_str());
    message.AppendString(": the file includes itself");
    Report(Core::IMessageLog::kError, message.CStr());
  } else if (static_cast<int>(m_fileStack.size()) >= kMaxIncludeDepth) {
    Core::CCharString message(named.c_str());
    message.AppendString(": includes are nested too deeply");
    Report(Core::IMessageLog::kError, message.CStr());
  } else if (!ReadFile(normalized.CStr(), content)) {
    Core::CCharString message(named.c_str());
    message.AppendString(": file cannot be read");
    Report(Core::IMessageLog::kError, message.CStr());
  } else if (std::string crowded; int const line = FindCrowdedTag(content, kMaxAttributes, crowded)) {
    Core::CCharString message;
    message.Format("'%s' has more than %d attributes; reading stops here", crowded.c_str(), kMaxAttributes);
    Report(Core::IMessageLog::kError, LocatedInFile(line, message.CStr()).c_str());
    m_stopped = true;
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
      // Skins use no namespaces; resolving prefixes costs time that grows with the nesting.
      reader->setFeature(xercesc::XMLUni::fgSAX2CoreNameSpaces, false);
      reader->setFeature(xercesc::XMLUni::fgSAX2CoreValidation, false);
      reader->setFeature(xercesc::XMLUni::fgXercesLoadExternalDTD, false);
      reader->setFeature(xercesc::XMLUni::fgXercesDisableDefaultEntityResolution, true);
      reader->setProperty(xercesc::XMLUni::fgXercesSecurityManager, &security);
      reader->setContentHandler(&adapter);
      reader->setDeclarationHandler(&adapter);
      reader->setErrorHandler(&adapter);
      reader->setEntityResolver(&adapter);
      m_reader = &adapter;
      xercesc::MemBufInputSource source(reinterpret_cast<XMLByte const*>(content.data()), content.size(),
                                        systemId.c_str());
      // Read token by token so that a run stopped by a limit stops reading at once.
      xercesc::XMLPScanToken token;
      if (reader->parseFirst(source, token)) {
        while (!m_stopped && reader->parseNext(token)) {
        }
      }
      reader->parseReset(token);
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

}  // namespace SkinEngine
}  // namespace Orchid
