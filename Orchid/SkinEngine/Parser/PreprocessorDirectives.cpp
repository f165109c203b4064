// The preprocessor directives of the skin reader: INCLUDE, INCLUDE_ONCE, DEFINE, UNDEFINE,
// TEMPLATE, VARIABLE, LOCAL_VARIABLE, REPEAT and SCRIPT.
#include "Orchid/SkinEngine/Parser/SkinParser.h"

#include "Orchid/CoreUtilities/StringTokenizer.h"
#include "Orchid/SkinEngine/Parser/AttributeReaders.h"
#include "Orchid/SkinEngine/Parser/ConstantFormula.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace Orchid {
namespace SkinEngine {

namespace {

// Truncates toward zero, saturating at the int range; NaN gives the minimum int.
int SaturateToInt(double value)
{
  // NaN has to be caught first: it fails both range comparisons below and would reach the cast,
  // which is undefined for it.
  if (std::isnan(value)) {
    return INT_MIN;
  }
  // Both limits are exact as doubles, so the cast at the end sees only values whose truncation
  // fits: 2147483647.9 stops here, and -7.9 goes on to become -7.
  if (value >= 2147483647.0) {
    return INT_MAX;
  }
  if (value <= -2147483648.0) {
    return INT_MIN;
  }
  return static_cast<int>(value);
}

// An integral value as its integer in decimal, any other in "%.20g".
void FormatFormulaValue(double value, Core::CCharString& text)
{
  // Whole numbers avoid "%g" so that large ones keep all their digits instead of an exponent: 3.0
  // gives "3" and 1e21 gives "1000000000000000000000". Infinities and NaN take the other branch.
  if (std::isfinite(value) && value == std::trunc(value)) {
    text.Format("%.0f", value);
  } else {
    text.Format("%.20g", value);
  }
}

}  // namespace

// Shared by both include directives. False means the include failed, and OpenElement or
// OpenReadElement then marks the whole run as failed.
bool CSkinParser::IncludeFile(Containers::IConstNamedAttributes const& attributes, bool once)
{
  // The raw attribute is tested here because GetPathAttribute does not reject a missing value; it
  // hands null on to ResolvePath.
  char const* file = attributes.GetAttribute("file");
  if (file == nullptr || file[0] == '\0') {
    ReportWithLine(Core::IMessageLog::kError, (std::string(m_currentElementName.CStr()) + ": no file given").c_str());
    return false;
  }
  std::unique_ptr<char[]> path(GetPathAttribute(attributes, "file"));
  // Comes before the once check, so a refused path is never remembered and is reported at every
  // attempt.
  if (!MayReadFile(path.get())) {
    Report(Core::IMessageLog::kError, RefusedFileMessage(path.get()).CStr());
    return false;
  }
  // The path is entered before the file is parsed, so a file that names itself with INCLUDE_ONCE
  // is not entered again. A repeat counts as success. Plain INCLUDE neither consults nor fills the
  // set.
  if (once && !m_includedOnce.insert(path.get()).second) {
    return true;
  }
  return ParseIncludedFile(path.get());
}

bool CSkinParser::OnInclude(Containers::IConstNamedAttributes const& attributes)
{
  return IncludeFile(attributes, false);
}

bool CSkinParser::OnIncludeOnce(Containers::IConstNamedAttributes const& attributes)
{
  return IncludeFile(attributes, true);
}

bool CSkinParser::OnDefine(Containers::IConstNamedAttributes const&)
{
  // From here OpenInRecordingMode takes the child elements as definitions. DEFINE itself was
  // pushed as a dispatched record, which is why its own end still reaches OnDefineClose.
  m_defineMode = true;
  return true;
}

bool CSkinParser::OnDefineClose()
{
  m_defineMode = false;
  return true;
}

bool CSkinParser::OnUndefine(Containers::IConstNamedAttributes const&)
{
  // Child elements now only name definitions to remove; OpenInRecordingMode ignores their
  // attributes.
  m_undefineMode = true;
  return true;
}

bool CSkinParser::OnUndefineClose()
{
  m_undefineMode = false;
  return true;
}

bool CSkinParser::OnTemplate(Containers::IConstNamedAttributes const& attributes)
{
  // Set whatever Begin answers, so the body of a template that could not begin still goes to the
  // recorder and is not built as live elements.
  m_templateMode = true;
  return m_templateRecorder.Begin(attributes);
}

bool CSkinParser::OnTemplateClose()
{
  m_templateRecorder.End();
  m_templateMode = false;
  return true;
}

// Sets a variable from "formula" or, without one, from "value"; a formula wins when both are
// given. A formula that fails leaves the variable as it was.
bool CSkinParser::OnVariable(Containers::IConstNamedAttributes const& attributes)
{
  char const* id = attributes.GetAttribute("id");
  if (id == nullptr || id[0] == '\0') {
    ReportWithLine(Core::IMessageLog::kError, "mandatory id for VARIABLE attribute empty or missing");
    return false;
  }
  Core::CCharString name(id);
  // override="true" only silences the warning; the new definition replaces the old one either way.
  if (m_variables.GetAttribute(id) != nullptr && !AttributeEquals(attributes, "override", "true")) {
    Core::CCharString message(name);
    message.AppendString(" variable already in use. New definition will overwrite previous one.");
    ReportWithLine(Core::IMessageLog::kWarning, message.CStr());
  }
  if (char const* formula = attributes.GetAttribute("formula")) {
    double value = 0.0;
    std::string reason;
    if (!EvaluateConstantFormula(formula, value, &reason)) {
      const std::string message = std::string(m_currentElementName.CStr()) + " '" + name.CStr() +
                                  "': " + QuotedFormula(formula) + ": " + reason;
      ReportWithLine(Core::IMessageLog::kError, message.c_str());
      return false;
    }
    // On success the reason holds what the evaluation passed over, if anything; it becomes a
    // warning and the value is still used.
    ReportSkipped((std::string(m_currentElementName.CStr()) + " '" + name.CStr() + "'").c_str(), formula, reason);
    Core::CCharString text;
    FormatFormulaValue(value, text);
    m_variables.SetAttribute(name.CStr(), text.CStr());
    return true;
  }
  m_variables.SetAttribute(name.CStr(), attributes.GetAttribute("value"));
  return true;
}

void CSkinParser::ReportSkipped(char const* context, char const* formula, std::string const& skipped)
{
  if (skipped.empty()) {
    return;
  }
  const std::string message = std::string(context) + ": " + QuotedFormula(formula) + ": " + skipped + ", skipped";
  ReportWithLine(Core::IMessageLog::kWarning, message.c_str());
}

// A variable that lasts until the element around it closes. OnVariable does the setting; this adds
// the entry that PopLocalVariables later removes.
bool CSkinParser::OnLocalVariable(Containers::IConstNamedAttributes const& attributes)
{
  char const* id = attributes.GetAttribute("id");
  // Has to be asked before OnVariable runs. A name that was already set gets no entry, because
  // dropping the entry would delete the outer variable too.
  bool const existed = id != nullptr && m_variables.GetAttribute(id) != nullptr;
  bool const result = OnVariable(attributes);
  // The last test leaves out definitions that failed and set nothing.
  if (!existed && id != nullptr && id[0] != '\0' && m_variables.GetAttribute(id) != nullptr) {
    // DispatchElement has already raised m_depth for LOCAL_VARIABLE itself, so one less is the
    // parent's depth. With the parent at 2 this runs at 3 and stores 2; the entry survives the
    // return to 2 and goes when the parent closes to 1.
    m_localVariables.emplace_back(m_depth - 1, Core::CCharString(id));
  }
  return result;
}

// A missing or empty attribute reads as 0 and succeeds. On failure value is 0 as well.
bool CSkinParser::ReadIntOrFormula(Containers::IConstNamedAttributes const& attributes, char const* name, int& value)
{
  value = 0;
  char const* text = attributes.GetAttribute(name);
  if (text == nullptr || text[0] == '\0') {
    return true;
  }
  char* end = nullptr;
  long const parsed = std::strtol(text, &end, 10);
  // True only if the number used up the whole text: "12" ends here, while "12*2" stops at "*2" and
  // is evaluated as a formula. "3000000000" is clamped to 2147483647.
  if (*end == '\0') {
    value = parsed > INT_MAX ? INT_MAX : parsed < INT_MIN ? INT_MIN : static_cast<int>(parsed);
    return true;
  }
  double evaluated = 0.0;
  std::string reason;
  if (EvaluateConstantFormula(text, evaluated, &reason)) {
    value = SaturateToInt(evaluated);
    ReportSkipped((std::string(m_currentElementName.CStr()) + ", " + name).c_str(), text, reason);
    return true;
  }
  const std::string message =
      std::string(m_currentElementName.CStr()) + ", " + name + ": " + QuotedFormula(text) + ": " + reason;
  ReportWithLine(Core::IMessageLog::kError, message.c_str());
  return false;
}

// Stores the settings and starts recording; the body is played in OnRepeatClose.
bool CSkinParser::OnRepeat(Containers::IConstNamedAttributes const& attributes)
{
  bool result = ReadIntOrFormula(attributes, "count", m_repeat.count);
  // The call stands left of && so that "start" is read, and its error reported, even after "count"
  // failed.
  result = ReadIntOrFormula(attributes, "start", m_repeat.start) && result;
  char const* indexList = attributes.GetAttribute("index_list");
  // Presence is kept apart from the text, so an empty index_list still overrides count.
  m_repeat.hasIndexList = indexList != nullptr;
  m_repeat.indexList = indexList;
  if (indexList != nullptr && attributes.GetAttribute("count") != nullptr) {
    ReportWithLine(Core::IMessageLog::kWarning, "REPEAT: index_list attribute overrides count attribute");
  }
  // Recording starts even after an error, so the body is not built once as plain elements. A count
  // that failed is 0 and gives no passes.
  m_repeat.recording = true;
  Containers::CNamedAttributes begin;
  begin.SetAttribute("id", "RepeatTemplate");
  m_repeatRecorder.Begin(begin);
  char const* indexName = attributes.GetAttribute("index_name");
  m_repeat.indexName = indexName != nullptr ? indexName : "index";
  return result;
}

bool CSkinParser::OnRepeatClose()
{
  m_repeatRecorder.End();
  m_repeat.recording = false;
  std::unique_ptr<IParsedTemplate> body(m_repeatRecorder.GetTemplates().Take("RepeatTemplate"));
  // Settings are copied and m_repeat reset before playing, because a REPEAT inside the body runs
  // OnRepeat during playback and writes m_repeat anew.
  SRepeatSettings const settings = m_repeat;
  m_repeat = SRepeatSettings();
  m_repeatRecorder.ClearTemplates();
  if (body == nullptr) {
    return true;
  }

  std::vector<Core::CCharString> values;
  if (settings.hasIndexList) {
    CoreUtilities::CStringTokenizer items(settings.indexList);
    for (items.Reset(); !items.IsDone(); items.Next()) {
      values.push_back(items.GetPiece());
    }
  }
  // A negative count gives no passes, as the loop condition fails at once.
  int const passes = settings.hasIndexList ? static_cast<int>(values.size()) : settings.count;
  Containers::CNamedAttributes parameters;
  for (int pass = 0; pass < passes; ++pass) {
    // Each pass costs a unit even with an empty body, so a huge count ends at the work limit.
    if (!TakeElementBudget(1)) {
      break;
    }
    if (settings.hasIndexList) {
      parameters.SetAttribute(settings.indexName.CStr(), values[static_cast<std::size_t>(pass)].CStr());
    } else {
      Core::CCharString index;
      // Added as long long: start 2147483647 gives "2147483648" on the second pass instead of
      // overflowing.
      index.Format("%lld", static_cast<long long>(settings.start) + pass);
      parameters.SetAttribute(settings.indexName.CStr(), index.CStr());
    }
    // The extra depth makes local variables at the top of the body end with each pass. The nesting
    // count stands in for the REPEAT record, which CloseRecord has already taken off the stack.
    ++m_depth;
    ++m_activeNesting;
    std::unique_ptr<IParsedTemplateInstance> pending(body->Instantiate(parameters, *this));
    // No closing element will follow to resume the instance, so it is finished before the next
    // pass.
    if (pending != nullptr) {
      pending->Resume();
    }
    --m_activeNesting;
    --m_depth;
    PopLocalVariables();
  }
  return true;
}

bool CSkinParser::OnScript(Containers::IConstNamedAttributes const& attributes)
{
  char const* source = attributes.GetAttribute("src");
  if (source == nullptr) {
    ReportWithLine(Core::IMessageLog::kError, "SCRIPT: missing mandatory src attribute.");
    return false;
  }
  // Without an engine the script is skipped with a warning and the skin still loads; the path is
  // then not checked at all.
  if (m_scriptEngine == nullptr) {
    ReportWithLine(Core::IMessageLog::kWarning, "SCRIPT: current engine does not supports scripts.");
    return true;
  }
  std::unique_ptr<char[]> path(GetPathAttribute(attributes, "src"));
  if (!MayReadFile(path.get())) {
    Report(Core::IMessageLog::kError, RefusedFileMessage(path.get()).CStr());
    return false;
  }
  return m_scriptEngine->RunScript(path.get(), m_log);
}

}  // namespace SkinEngine
}  // namespace Orchid
