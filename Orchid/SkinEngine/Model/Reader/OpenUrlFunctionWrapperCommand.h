// The command of a skin's "open URL" action: opens the current text of a string object with
// the desktop's default handler.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/Core/Connect.h"
#include "Orchid/Core/Disconnect.h"
#include "Orchid/DataModel/Objects/CaptureInterfaces.h"
#include "Orchid/DataModel/Objects/StringInfo.h"

class COpenUrlFunctionWrapperCommand
    : public virtual Orchid::Core::ICommand,
      public virtual Orchid::Core::IDisconnect,
      public virtual Orchid::Core::TIConnect<
          Orchid::DataModel::TIConstCaptureObject<char const*, Orchid::DataModel::Objects::IConstStringInfo>>
{
public:
  using Source = Orchid::DataModel::TIConstCaptureObject<char const*, Orchid::DataModel::Objects::IConstStringInfo>;

  COpenUrlFunctionWrapperCommand() = default;
  COpenUrlFunctionWrapperCommand(COpenUrlFunctionWrapperCommand const&) = delete;
  COpenUrlFunctionWrapperCommand& operator=(COpenUrlFunctionWrapperCommand const&) = delete;

  // Borrowed; null clears it.
  void Connect(Source* source) override { m_source = source; }
  void Disconnect() override { m_source = nullptr; }
  // Nothing without a source; what the opener answers is not looked at.
  void Execute() override;

  Source* GetSource() const { return m_source; }

private:
  Source* m_source = nullptr;
};
