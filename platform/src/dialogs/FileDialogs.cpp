#include "win32/Dialogs.h"
#include "win32/Files.h"

#include <algorithm>
#include <cstring>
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

bool IsFolder(const std::string& path)
{
  const DWORD attributes = GetFileAttributesA(path.empty() ? "/" : path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsFile(const std::string& path)
{
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

BOOL RunDialog(BOOL save, LPOPENFILENAMEA dialog)
{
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
    std::lock_guard<std::mutex> hold(g_responderLock);
    responder = g_responder;
    context = g_responderContext;
  }
  if (!responder)
    return FALSE;
  const char* answer = responder(save, dialog, context);
  if (!answer)
    return FALSE;

  std::string path = answer;
  if (path.empty() || path.back() == '/')
    return Fail(FNERR_INVALIDFILENAME);
  const std::size_t slash = path.rfind('/');
  const std::size_t nameOffset = slash == std::string::npos ? 0 : slash + 1;
  std::size_t dot = path.rfind('.');
  if ((dot == std::string::npos || dot < nameOffset) && dialog->lpstrDefExt && dialog->lpstrDefExt[0]) {
    dot = path.size();
    path += '.';
    path += dialog->lpstrDefExt;
  }
  const bool hasExtension = dot != std::string::npos && dot >= nameOffset;

  if ((dialog->Flags & OFN_PATHMUSTEXIST) && !IsFolder(path.substr(0, nameOffset)))
    return Fail(FNERR_INVALIDFILENAME);
  if (!save && (dialog->Flags & OFN_FILEMUSTEXIST) && !IsFile(path))
    return Fail(FNERR_INVALIDFILENAME);
  if (path.size() + 1 > dialog->nMaxFile || path.size() > 0xFFFF)
    return Fail(FNERR_BUFFERTOOSMALL);

  std::memcpy(dialog->lpstrFile, path.c_str(), path.size() + 1);
  dialog->nFileOffset = static_cast<WORD>(nameOffset);
  dialog->nFileExtension = static_cast<WORD>(hasExtension ? dot + 1 : 0);
  if (dialog->lpstrFileTitle && dialog->nMaxFileTitle > 0) {
    const std::size_t length = std::min<std::size_t>(path.size() - nameOffset, dialog->nMaxFileTitle - 1);
    std::memcpy(dialog->lpstrFileTitle, path.c_str() + nameOffset, length);
    dialog->lpstrFileTitle[length] = '\0';
  }
  return TRUE;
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
