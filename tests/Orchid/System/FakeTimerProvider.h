// A timer provider that ticks only when the test says so, and records registrations.
#pragma once

#include "Orchid/System/TimerProvider.h"

#include <map>
#include <vector>

namespace testing_support {

class CFakeTimerProvider : public Orchid::System::ITimerProvider
{
public:
  void AddTimer(int milliseconds, Orchid::Core::ICommand* command) override
  {
    // Adding a command again replaces its period, while the counter still records both calls.
    periods[command] = milliseconds;
    ++adds;
  }
  // Takes the pointer by reference so that the caller's copy can be nulled after the delete.
  // Without destroy, the command and the pointer are left alone. The call is counted even if the
  // command was not registered.
  void RemoveTimer(Orchid::Core::ICommand*& command, bool destroy) override
  {
    periods.erase(command);
    ++removes;
    if (destroy) {
      delete command;
      command = nullptr;
    }
  }
  // Runs every registered command once (in registration-map order).
  void TickAll()
  {
    // Works from a copy, because a command may add or remove timers while it runs, which would
    // disturb a loop over the map.
    std::vector<Orchid::Core::ICommand*> commands;
    for (auto& entry : periods)
      commands.push_back(entry.first);
    for (Orchid::Core::ICommand* command : commands)
      command->Execute();
  }
  int PeriodOf(Orchid::Core::ICommand* command) const
  {
    auto found = periods.find(command);
    // A result of -1 means that the command has no timer.
    return found == periods.end() ? -1 : found->second;
  }

  std::map<Orchid::Core::ICommand*, int> periods;
  int adds = 0;
  int removes = 0;
};

// An invoker whose posted commands wait until the test runs them.
class CManualInvoker : public Orchid::System::IThreadInvoker
{
public:
  ~CManualInvoker() override
  {
    // Commands that were posted but not run are deleted here if the invoker owns them.
    for (auto& entry : queue)
      if (entry.second)
        delete entry.first;
  }
  bool SendCommand(Orchid::Core::ICommand* command, bool owned) override
  {
    // Runs at once on the calling thread and passes by the queue.
    command->Execute();
    if (owned)
      delete command;
    return true;
  }
  bool PostCommand(Orchid::Core::ICommand* command, bool owned) override
  {
    queue.emplace_back(command, owned);
    return true;
  }
  void RunAll()
  {
    std::vector<std::pair<Orchid::Core::ICommand*, bool>> pending;
    // Emptying the queue first lets commands post others while they run. Those wait for the next
    // RunAll.
    pending.swap(queue);
    for (auto& entry : pending) {
      entry.first->Execute();
      if (entry.second)
        delete entry.first;
    }
  }

  std::vector<std::pair<Orchid::Core::ICommand*, bool>> queue;
};

// Counts its runs.
class CCountingCommand : public Orchid::Core::ICommand
{
public:
  void Execute() override { ++runs; }
  int runs = 0;
};

}  // namespace testing_support
