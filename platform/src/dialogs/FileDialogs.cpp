/*
 * Implements the common file dialog calls: both entry points go through RunDialog, which validates
 * the request and then takes the answer from an installed responder or from the dialog on the
 * screen. The outcome's error code is kept per thread, so CommDlgExtendedError must be called on
 * the thread that ran the dialog.
 */
#include "FileDialogModel.h"
#include "FileDialogWindow.h"

#include "../present/Presenter.h"

#include <mutex>
#include <string>

namespace {

std::mutex g_responderLock;
PlatformFileDialogResponder g_responder = nullptr;
void* g_responderContext = nullptr;

thread_local DWORD t_lastError = 0;

BOOL Fail(DWORD error)
{
  t_lastError = error;
  return FALSE;
}

// A responder's answer, checked against the flags as the dialog on the screen would check a name.
BOOL TakeAnswer(BOOL save, const char* answer, LPOPENFILENAMEA dialog)
{
  namespace dialogs = platform::dialogs;
  std::string path = answer;
  if (path.empty() || path.back() == '/')
    return Fail(FNERR_INVALIDFILENAME);
  path = dialogs::WithDefaultExtension(path, dialog->lpstrDefExt);
  const std::size_t slash = path.rfind('/');
  // "a.txt" gives ".", and "/a.txt" gives an empty folder, which the check below reads as the
  // root.
  const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
  if ((dialog->Flags & OFN_PATHMUSTEXIST) && !dialogs::IsExistingFolder(folder.empty() ? "/" : folder))
    return Fail(FNERR_INVALIDFILENAME);
  if (!save && (dialog->Flags & OFN_FILEMUSTEXIST) && !dialogs::IsExistingFile(path))
    return Fail(FNERR_INVALIDFILENAME);
  const DWORD error = dialogs::WriteResult(path, dialog);
  return error != 0 ? Fail(error) : TRUE;
}

BOOL RunDialog(BOOL save, LPOPENFILENAMEA dialog)
{
  // Cleared first, so that a cancelled dialog returns FALSE with error 0.
  t_lastError = 0;
  if (!dialog)
    return Fail(CDERR_INITIALIZATION);
  if (dialog->lStructSize != sizeof(OPENFILENAMEA) && dialog->lStructSize != OPENFILENAME_SIZE_VERSION_400A)
    return Fail(CDERR_STRUCTSIZE);
  if (!dialog->lpstrFile || dialog->nMaxFile == 0)
    return Fail(CDERR_INITIALIZATION);

  PlatformFileDialogResponder responder;
  void* context;
  {
    // The pair is copied under the lock and called outside it, so a responder may itself install
    // another without a deadlock. A call under way keeps the old context, which must stay valid
    // until it returns.
    std::lock_guard<std::mutex> hold(g_responderLock);
    responder = g_responder;
    context = g_responderContext;
  }
  if (responder) {
    const char* answer = responder(save, dialog, context);
    return answer ? TakeAnswer(save, answer, dialog) : FALSE;
  }
  // Headless nobody could answer: the dialog is cancelled.
  if (!platform::present::Active())
    return FALSE;
  DWORD error = 0;
  const BOOL chosen = platform::dialogs::ShowFileDialogWindow(save != FALSE, dialog, &error);
  return chosen ? TRUE : Fail(error);
}

}  // namespace

BOOL GetOpenFileNameA(LPOPENFILENAMEA dialog) { return RunDialog(FALSE, dialog); }

BOOL GetSaveFileNameA(LPOPENFILENAMEA dialog) { return RunDialog(TRUE, dialog); }

DWORD CommDlgExtendedError() { return t_lastError; }

void PlatformSetFileDialogResponder(PlatformFileDialogResponder responder, void* context)
{
  std::lock_guard<std::mutex> hold(g_responderLock);
  g_responder = responder;
  g_responderContext = context;
}
