// Test helpers of the plug-in core: counting listeners, parameter captures, a manual timer.
#pragma once

#include "Orchid/Audio/Plugin/ParamCaptures.h"
#include "Orchid/Core/Command.h"
#include "Orchid/Core/EventProvider.h"
#include "Orchid/DataModel/Objects/CaptureParam.h"
#include "Orchid/System/TimerProvider.h"

#include <memory>
#include <vector>

namespace plugin_test {

struct CountingCommand : Orchid::Core::ICommand
{
  void Execute() override { ++count; }
  int count = 0;
};

// Registers a counter on a provider for the scope.
class ScopedCounter
{
public:
  // The provider isn't owned and must outlive this object. The counter is registered by its
  // address, so the object has to stay where it was built.
  explicit ScopedCounter(Orchid::Core::IEventProvider* provider) : m_provider(provider)
  {
    m_provider->AddListener(&m_counter);
  }
  // Runs before m_counter is destroyed, so the provider isn't left with a pointer to a dead
  // counter.
  ~ScopedCounter() { m_provider->RemoveListener(&m_counter); }
  int Count() const { return m_counter.count; }

private:
  Orchid::Core::IEventProvider* m_provider;
  CountingCommand m_counter;
};

// Captures over copies of descriptions, as the host adapter keeps them; counts gestures.
class TestCaptures : public Orchid::Audio::Plugin::IParamCaptures
{
public:
  TestCaptures() = default;
  explicit TestCaptures(Orchid::Containers::IConstVector<Orchid::DataModel::Objects::IConstParamInfo> const& infos)
  {
    for (int i = 0; i < infos.GetCount(); ++i)
      Add(*infos.GetAt(i));
  }

  // The returned reference stays good after further calls, because each capture has its own heap
  // object and only the pointers move when the vector grows.
  Orchid::DataModel::Objects::CCaptureParam& Add(Orchid::DataModel::Objects::IConstParamInfo const& info)
  {
    m_captures.push_back(std::make_unique<Orchid::DataModel::Objects::CCaptureParam>());
    auto& capture = *m_captures.back();
    // The description goes in before the value, since the capture limits values to the described
    // range.
    capture.info = info;
    capture.SetValue(info.GetDefaultValue());
    return capture;
  }

  std::int32_t GetCount() const override { return static_cast<std::int32_t>(m_captures.size()); }
  Orchid::Audio::Plugin::IParamCapture const* GetAt(std::int32_t index) const override
  {
    return m_captures[static_cast<std::size_t>(index)].get();
  }
  Orchid::Audio::Plugin::IParamCapture* GetAt(std::int32_t index) override
  {
    return m_captures[static_cast<std::size_t>(index)].get();
  }
  Orchid::DataModel::Objects::CCaptureParam& operator[](int index)
  {
    return *m_captures[static_cast<std::size_t>(index)];
  }

private:
  std::vector<std::unique_ptr<Orchid::DataModel::Objects::CCaptureParam>> m_captures;
};

// Keeps the registered commands; the test ticks them by hand.
class ManualTimerProvider : public Orchid::System::ITimerProvider
{
public:
  struct Entry
  {
    int period;
    Orchid::Core::ICommand* command;
  };

  // A command has at most one entry: adding it again only changes the period, so a tick still runs
  // it once.
  void AddTimer(int milliseconds, Orchid::Core::ICommand* command) override
  {
    for (Entry& entry : entries)
      if (entry.command == command) {
        entry.period = milliseconds;
        return;
      }
    entries.push_back({milliseconds, command});
  }
  // With destroy set, the command is deleted and the caller's pointer becomes null, even if it had
  // no entry. The entry goes first, so the list never holds a deleted command.
  void RemoveTimer(Orchid::Core::ICommand*& command, bool destroy) override
  {
    for (auto it = entries.begin(); it != entries.end(); ++it)
      if (it->command == command) {
        entries.erase(it);
        break;
      }
    if (destroy) {
      delete command;
      command = nullptr;
    }
  }
  // Ignores the periods and runs each command once in the order added. A command must not add a
  // new timer or remove one from here, since that would alter the vector under the loop.
  void Tick()
  {
    for (Entry& entry : entries)
      entry.command->Execute();
  }

  std::vector<Entry> entries;
};

}  // namespace plugin_test
