#include "Orchid/SkinEngine/Model/Reader/OpenUrlFunctionWrapperCommand.h"

#include "win32/Sync.h"
#include "win32/Shell.h"

void COpenUrlFunctionWrapperCommand::Execute()
{
  if (!m_source)
    return;
  ShellExecuteA(nullptr, "open", m_source->GetValue(), nullptr, nullptr, SW_SHOWNORMAL);
}
