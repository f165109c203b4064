/*
 * Hands the source's text, read at the moment of execution, to OpenSkinTarget with the skin folder
 * and log.
 */
#include "Orchid/SkinEngine/Model/Reader/OpenUrlFunctionWrapperCommand.h"

#include "Orchid/SkinEngine/Model/SkinShellOpen.h"

void COpenUrlFunctionWrapperCommand::Execute()
{
  if (!m_source)
    return;
  Orchid::SkinEngine::OpenSkinTarget(m_source->GetValue(), m_skinFolder.c_str(),
                                     m_objects ? m_objects->GetAttachedObject() : nullptr);
}
