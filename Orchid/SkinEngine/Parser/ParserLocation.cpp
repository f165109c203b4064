// Where the skin reader stands, for messages: the file and line of the element being read, the
// place a replayed element was written, and the warnings about a template's use.
#include "Orchid/SkinEngine/Parser/SkinParser.h"

#include "Orchid/CoreUtilities/Path.h"

#include <memory>

namespace Orchid {
namespace SkinEngine {

namespace {

// Works on a copy because MakeRelative rewrites the string it is given.
std::string RelativeFile(Core::CCharString const& path, Core::CCharString const& folder)
{
  Core::CCharString file(path);
  Core::Path::MakeRelative(file, folder.CStr());
  return file.CStr();
}

}  // namespace

// A recorded line above 0 marks a replayed element and takes precedence over the reader's own
// line.
int CSkinParser::GetCurrentLine() const { return m_sourceLine > 0 ? m_sourceLine : GetReaderLine(); }

// The recorded file counts only together with a recorded line; without either, the file being read
// is named.
char const* CSkinParser::GetSourceFile() const
{
  return m_sourceLine > 0 && m_sourceFile.GetLength() > 0 ? m_sourceFile.CStr() : m_currentFile.CStr();
}

void CSkinParser::SetSource(char const* file, int line)
{
  // Negative lines become 0, the one value that stands for no recorded place.
  m_sourceLine = line > 0 ? line : 0;
  // The reader forgets the place at every element: no copy when there is none.
  if (m_sourceLine > 0)
    m_sourceFile = file != nullptr ? file : "";
  else if (m_sourceFile.GetLength() > 0)
    m_sourceFile = "";
}

bool CSkinParser::CloseElement(char const* name)
{
  // The record is closed before the place is dropped, so the recorded line is still set while
  // CloseRecord runs.
  const bool result = CloseRecord(name);
  // A replay outside a file's reading that ended leaves no line behind.
  if (!m_running && m_records.empty())
    SetSource(nullptr, 0);
  return result;
}

std::string CSkinParser::GetLocation() const
{
  const int readerLine = GetReaderLine();
  const bool haveReader = readerLine > 0 && m_currentFile.GetLength() > 0;
  if (m_sourceLine <= 0)
    return haveReader ? RelativeFile(m_currentFile, m_rootFolder) + ", line " + std::to_string(readerLine)
                      : std::string();
  // A recorded line without a file is taken to lie in the current file.
  Core::CCharString const& sourceFile = m_sourceFile.GetLength() > 0 ? m_sourceFile : m_currentFile;
  if (sourceFile.GetLength() == 0)
    return std::string();
  std::string location = RelativeFile(sourceFile, m_rootFolder) + ", line " + std::to_string(m_sourceLine);
  const bool sameFile = sourceFile == m_currentFile;
  // The second place is added only when it differs from the first, so an element is not located
  // twice at the same line.
  if (haveReader && (!sameFile || readerLine != m_sourceLine))
    location += " (played at " + (sameFile ? std::string() : RelativeFile(m_currentFile, m_rootFolder) + ", ") +
                "line " + std::to_string(readerLine) + ")";
  return location;
}

// Uses the line passed in and the current file, ignoring any recorded place, unlike Located.
// Without a file or a positive line the text comes back bare, and null text becomes empty.
std::string CSkinParser::LocatedInFile(int line, char const* text) const
{
  if (m_currentFile.GetLength() == 0 || line <= 0)
    return text ? text : "";
  return RelativeFile(m_currentFile, m_rootFolder) + ", line " + std::to_string(line) + ": " + (text ? text : "");
}

std::string CSkinParser::Located(char const* text) const
{
  std::string location = GetLocation();
  if (location.empty())
    return text ? text : "";
  return location + ": " + (text ? text : "");
}

// Only warns: the attributes stay as they are. The iterator is owned here, and a name is cut to 60
// characters in the message.
void CSkinParser::ReportUnusedParameters(IParsedTemplate const& found, Core::CCharString const& resolved,
                                         Containers::IConstNamedAttributes const& attributes)
{
  std::unique_ptr<Containers::IConstValueIterator<char const*>> names(attributes.CreateNamesIterator());
  for (names->First(); !names->IsDone(); names->Next()) {
    if (found.TakesParameter(names->GetValue()))
      continue;
    Core::CCharString message;
    message.Format("%s: '%.60s' is not a parameter of the template '%s' and is not used in it, ignored.",
                   resolved.CStr(), names->GetValue(), resolved.CStr());
    ReportWithLine(Core::IMessageLog::kWarning, message.CStr());
  }
}

}  // namespace SkinEngine
}  // namespace Orchid
