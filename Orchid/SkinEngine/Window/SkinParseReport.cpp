/*
 * Turns the parse log into at most one message box, whose caption and icon follow the gravest kind
 * of entry to be shown: errors first, then warnings if wanted, then information. When there are no
 * errors it also writes a success entry back into the log, even if no box appears.
 */
#include "Orchid/SkinEngine/Window/SkinParseReport.h"

#include "Orchid/Core/CharString.h"
#include "Orchid/CoreUtilities/MemMessageLog.h"
#include "Orchid/GUI/IWidget.h"
#include "win32/Windows.h"

namespace Orchid {
namespace SkinEngine {

namespace {

// Appends "\n- " + prefix + text for each entry of the kind, in log order.
void ListEntries(Core::CCharString& text, CoreUtilities::CMemMessageLog const& log, int kind, char const* prefix)
{
  // One pass per kind, so log order holds only within a kind: a warning logged before an error is
  // listed after it.
  for (int i = 0; i < log.GetEntryCount(); ++i) {
    CoreUtilities::CMemMessageLog::Entry const& entry = log.GetEntry(i);
    if (entry.kind != kind)
      continue;
    text.AppendString("\n- ");
    text.AppendString(prefix);
    text.Append(entry.text);
  }
}

}  // namespace

void ReportSkinParseErrors(GUI::IWidget* owner, CoreUtilities::CMemMessageLog& log, bool showWarnings, bool showInfo)
{
  using Core::IMessageLog;
  Core::CCharString text;
  char const* caption = nullptr;
  UINT style = 0;
  if (log.CountMessages(IMessageLog::kError) > 0) {
    text = "There were errors while parsing the skin:";
    ListEntries(text, log, IMessageLog::kError, "error: ");
    if (showWarnings)
      ListEntries(text, log, IMessageLog::kWarning, "warning: ");
    if (showInfo)
      ListEntries(text, log, IMessageLog::kInformation, "info: ");
    caption = "Skin Parsing Error";
    // Warnings that are not wanted fall through to the last branch and count as success.
    style = MB_OK | MB_ICONERROR;
  } else if (showWarnings && log.CountMessages(IMessageLog::kWarning) > 0) {
    text = "There were warnings while parsing the skin:";
    ListEntries(text, log, IMessageLog::kWarning, "warning: ");
    if (showInfo)
      ListEntries(text, log, IMessageLog::kInformation, "info: ");
    // The skin loaded all the same.
    log.AddMessage(IMessageLog::kInformation, "Skin parsing successful", 0);
    // Appended by hand, because the information entries were listed before this one was logged, or
    // not at all.
    text.AppendString("\n- Skin parsing successful");
    caption = "Skin Parsing Warning";
    style = MB_OK | MB_ICONWARNING;
  } else {
    // Logged before the listing, so the information box has at least this line.
    log.AddMessage(IMessageLog::kInformation, "Skin parsing successful", 0);
    if (!showInfo)
      return;
    text = "Information logged during skin parsing:";
    ListEntries(text, log, IMessageLog::kInformation, "");
    caption = "Skin Parsing Info";
    style = MB_OK | MB_ICONINFORMATION;
  }
  HWND parent = owner != nullptr ? owner->GetHandle() : nullptr;
  // Blocks until the user closes it, but runs a message loop meanwhile, so window messages can
  // arrive in the middle of the caller's load.
  MessageBoxA(parent, text.CStr(), caption, style);
}

}  // namespace SkinEngine
}  // namespace Orchid
