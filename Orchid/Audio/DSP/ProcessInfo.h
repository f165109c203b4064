// Processing description: the audio input and output channels a filter reads and writes.
#pragma once

#include "Orchid/Audio/DSP/DSPTypes.h"
#include "Orchid/DataModel/Objects/ObjectInfo.h"

#include <cstdint>

namespace Orchid {
namespace Audio {
namespace DSP {

using DataModel::CObjectInfo;
using DataModel::IConstObjectInfo;

class IInputInfo : public virtual IConstObjectInfo
{};

class IOutputInfo : public virtual IConstObjectInfo
{};

// One input channel, named "In".
class CInputInfo : public CObjectInfo, public IInputInfo
{
public:
  CInputInfo();
  CInputInfo(CInputInfo const& other);
  // Copies name and short name, then notifies once.
  CInputInfo& operator=(IConstObjectInfo const& other);
  CInputInfo& operator=(CInputInfo const& other);
};

// One output channel, named "Out".
class COutputInfo : public CObjectInfo, public IOutputInfo
{
public:
  COutputInfo();
  COutputInfo(COutputInfo const& other);
  COutputInfo& operator=(IConstObjectInfo const& other);
  COutputInfo& operator=(COutputInfo const& other);
};

using CInputInfos = TDynamicCollection<CInputInfo, IInputInfo, IVector<IInputInfo>>;
using COutputInfos = TDynamicCollection<COutputInfo, IOutputInfo, IVector<IOutputInfo>>;

class IProcessInfo
{
public:
  virtual IVector<IInputInfo>& GetInputsInfo() = 0;
  virtual IVector<IOutputInfo>& GetOutputsInfo() = 0;
  virtual IVector<IInputInfo> const& GetInputsInfo() const = 0;
  virtual IVector<IOutputInfo> const& GetOutputsInfo() const = 0;
  virtual ~IProcessInfo() = default;
};

class CProcessInfo : public IProcessInfo
{
public:
  CProcessInfo(std::int32_t inputCount, std::int32_t outputCount);
  CProcessInfo(CProcessInfo const& other);
  CProcessInfo& operator=(CProcessInfo const&) = delete;

  IVector<IInputInfo>& GetInputsInfo() override { return m_inputs; }
  IVector<IOutputInfo>& GetOutputsInfo() override { return m_outputs; }
  IVector<IInputInfo> const& GetInputsInfo() const override { return m_inputs; }
  IVector<IOutputInfo> const& GetOutputsInfo() const override { return m_outputs; }
  // The output description at index, or null at or beyond the output count.
  COutputInfo* GetOutputInfo(std::int32_t index);

private:
  CInputInfos m_inputs;
  COutputInfos m_outputs;
};

// Channel counts of a filter's processing description.
std::int32_t GetInputChannelCount(IProcessInfo const& info);
std::int32_t GetOutputChannelCount(IProcessInfo const& info);

}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
