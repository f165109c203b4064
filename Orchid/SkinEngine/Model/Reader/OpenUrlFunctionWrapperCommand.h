// The command of a skin's "open URL" action: opens the current text of a string object with
// the desktop's default handler, when it is an address or a file the skin may open
// (SkinShellOpen.h); a refusal is a warning in the model's log.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/Core/Connect.h"
#include "Orchid/Core/Disconnect.h"
#include "Orchid/DataModel/Objects/CaptureInterfaces.h"
#include "Orchid/DataModel/Objects/StringInfo.h"
#include "Orchid/SkinEngine/Model/ISkinDynamicObjectsDictionary.h"

#include <string>

class COpenUrlFunctionWrapperCommand
    : public virtual Orchid::Core::ICommand,
      public virtual Orchid::Core::IDisconnect,
      public virtual Orchid::Core::TIConnect<
          Orchid::DataModel::TIConstCaptureObject<char const*, Orchid::DataModel::Objects::IConstStringInfo>>
{
public:
  using Source = Orchid::DataModel::TIConstCaptureObject<char const*, Orchid::DataModel::Objects::IConstStringInfo>;

  // Relative files are taken from skinFolder. The dictionary (may be null) is the model's: its
  // log at the time of a refusal receives the warning; it must outlive the command.
  COpenUrlFunctionWrapperCommand(char const* skinFolder, Orchid::SkinEngine::ISkinDynamicObjectsDictionary* objects)
      : m_skinFolder(skinFolder ? skinFolder : ""), m_objects(objects)
  {
  }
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
  std::string m_skinFolder;
  Orchid::SkinEngine::ISkinDynamicObjectsDictionary* m_objects;
};
