/*
 * Builds the channel descriptions of a filter and copies them. A new input or output starts with a
 * fixed default name, and both assignment forms leave the copying to SetFromInterface.
 * CProcessInfo holds one collection for each direction, sized at construction, and the free
 * functions read the channel counts through the interface alone.
 */
#include "Orchid/Audio/DSP/ProcessInfo.h"

namespace Orchid {
namespace Audio {
namespace DSP {

CInputInfo::CInputInfo() : CObjectInfo("In") {}

CInputInfo::CInputInfo(CInputInfo const& other) : IConstObjectInfo(), CObjectInfo(other), IInputInfo() {}

CInputInfo& CInputInfo::operator=(IConstObjectInfo const& other)
{
  SetFromInterface(other);
  return *this;
}

CInputInfo& CInputInfo::operator=(CInputInfo const& other)
{
  // Assigning an object to itself is skipped, so it sends no notification.
  if (this != &other)
    SetFromInterface(other);
  return *this;
}

COutputInfo::COutputInfo() : CObjectInfo("Out") {}

COutputInfo::COutputInfo(COutputInfo const& other) : IConstObjectInfo(), CObjectInfo(other), IOutputInfo() {}

COutputInfo& COutputInfo::operator=(IConstObjectInfo const& other)
{
  SetFromInterface(other);
  return *this;
}

COutputInfo& COutputInfo::operator=(COutputInfo const& other)
{
  if (this != &other)
    SetFromInterface(other);
  return *this;
}

// Negative counts become 0, so -1 gives an empty collection.
CProcessInfo::CProcessInfo(std::int32_t inputCount, std::int32_t outputCount)
    : m_inputs(inputCount > 0 ? inputCount : 0), m_outputs(outputCount > 0 ? outputCount : 0)
{
}

CProcessInfo::CProcessInfo(CProcessInfo const& other)
    : IProcessInfo(), m_inputs(other.m_inputs), m_outputs(other.m_outputs)
{
}

COutputInfo* CProcessInfo::GetOutputInfo(std::int32_t index)
{
  if (index < 0 || index >= m_outputs.GetCount())
    return nullptr;
  return &m_outputs.GetItem(index);
}

std::int32_t GetInputChannelCount(IProcessInfo const& info) { return info.GetInputsInfo().GetCount(); }

std::int32_t GetOutputChannelCount(IProcessInfo const& info) { return info.GetOutputsInfo().GetCount(); }

}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
