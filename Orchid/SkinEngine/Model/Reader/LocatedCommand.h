// Deferred commands that remember where their element was read: a message a command writes to
// the dictionary's log when it runs starts with that place ("skin.xml, line 12: PARAM_LINK: ").
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/CoreUtilities/MessageLog.h"
#include "Orchid/SkinEngine/Model/ISkinDynamicObjectsDictionary.h"

#include <memory>
#include <string>

namespace Orchid {
namespace SkinEngine {

// Forwards every message to another log with a fixed text in front of it.
class CPrefixedLog : public virtual Core::IMessageLog
{
public:
  CPrefixedLog(Core::IMessageLog& target, std::string prefix) : m_target(target), m_prefix(std::move(prefix)) {}
  void AddMessage(int kind, char const* text, std::uint32_t level) override;
  void RemoveMessages(int kind) override { m_target.RemoveMessages(kind); }
  void Clear() override { m_target.Clear(); }
  int CountMessages(int kind) const override { return m_target.CountMessages(kind); }
  int CountAllMessages() const override { return m_target.CountAllMessages(); }

private:
  Core::IMessageLog& m_target;
  std::string m_prefix;
};

// Runs the inner command (owned) with the dictionary's log replaced by one that puts the prefix
// in front of each message and writes it to target (the dictionary's own log when null).
class CLocatedCommand : public virtual Core::TIReturnCommand<bool>
{
public:
  CLocatedCommand(Core::TIReturnCommand<bool>* inner, ISkinDynamicObjectsDictionary* dictionary, std::string prefix,
                  Core::IMessageLog* target);
  bool Execute() override;

private:
  std::unique_ptr<Core::TIReturnCommand<bool>> m_inner;
  ISkinDynamicObjectsDictionary* m_dictionary;  // not owned
  std::string m_prefix;
  Core::IMessageLog* m_target;  // not owned
};

}  // namespace SkinEngine
}  // namespace Orchid
