// Commands and listeners that count what reaches them, for checking notifications and command
// runs.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/Core/EventProvider.h"
#include "Orchid/CoreUtilities/2DRectangle.h"

#include <atomic>

namespace Orchid {
namespace GUI {
namespace Testing {

// Counts its executions into an int it does not own.
class CCountingCommand : public Core::ICommand
{
public:
  explicit CCountingCommand(int& count) : m_count(count) {}
  void Execute() override { ++m_count; }

private:
  int& m_count;
};

// Runs and deletions of commands handed to another thread or owner.
struct CCommandCounts
{
  std::atomic<int> runs{0};
  std::atomic<int> deletions{0};
};

class CCountedCommand : public Core::ICommand
{
public:
  explicit CCountedCommand(CCommandCounts& counts) : m_counts(counts) {}
  ~CCountedCommand() override { ++m_counts.deletions; }
  void Execute() override { ++m_counts.runs; }

private:
  CCommandCounts& m_counts;
};

// Counts the notifications of one event provider while it lives.
class CNotificationCounter : public Core::ICommand
{
public:
  explicit CNotificationCounter(Core::IEventProvider& provider) : m_provider(&provider) { provider.AddListener(this); }
  // Not listening anywhere: counts the calls of Execute.
  CNotificationCounter() : m_provider(nullptr) {}
  ~CNotificationCounter() override
  {
    if (m_provider != nullptr)
      m_provider->RemoveListener(this);
  }
  CNotificationCounter(CNotificationCounter const&) = delete;
  CNotificationCounter& operator=(CNotificationCounter const&) = delete;

  void Execute() override { ++count; }
  int count = 0;

private:
  Core::IEventProvider* m_provider;
};

// Counts rectangle notifications (redraw areas) and keeps the last one.
class CRectCounter : public Core::TIArgCommand<Core::C2DRectangle const&>
{
public:
  void Execute(Core::C2DRectangle const& rect) override
  {
    ++count;
    last = rect;
  }
  int count = 0;
  Core::C2DRectangle last;
};

}  // namespace Testing
}  // namespace GUI
}  // namespace Orchid
