#include "Orchid/Audio/Plugin/MIDIController.h"

#include "PluginTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace Orchid {
namespace Audio {
namespace Plugin {
namespace {

// The editor edits a setting while the MIDI thread matches events against it.
TEST(MIDIConcurrencyTest, SettingsAreReadWhileTheEditorWritesThem)
{
  CMIDIController controller(2, 0);
  IMIDICCSetting& setting = *controller.GetInputSettings().GetAt(1);
  std::atomic<bool> done{false};
  std::thread editor([&] {
    for (int i = 0; i < 2000; ++i) {
      setting.SetNumber(i % 128);
      setting.SetChannel(i % 17);
      setting.SetMIDIEnabled((i & 1) != 0);
      setting.SetMin(-i);
    }
    done.store(true);
  });
  while (!done.load()) {
    IConstMIDICCSettings const& settings = controller.GetInputSettings();
    for (int i = 0; i < settings.GetCount(); ++i) {
      IMIDICCSetting const& s = *settings.GetAt(i);
      EXPECT_LE(s.GetMin(), 0.0);
      EXPECT_LE(s.GetChannel(), 16);
    }
  }
  editor.join();
  EXPECT_EQ(1999 % 128, setting.GetNumber());
}

// The MIDI thread updates the last message while the editor's timer re-publishes it.
TEST(MIDIConcurrencyTest, TimerProxyTicksWhileTheMessageChanges)
{
  CMIDICCMessage message;
  plugin_test::ManualTimerProvider timers;
  CConstMIDICCMessageTimerProxy proxy(message, timers);
  plugin_test::ScopedCounter changed(proxy.GetChangedEvents());
  std::atomic<bool> done{false};
  std::thread midi([&] {
    for (int i = 0; i < 2000; ++i)
      message.SetValue(i % 128);
    done.store(true);
  });
  while (!done.load())
    timers.Tick();
  midi.join();
  timers.Tick();
  EXPECT_GE(changed.Count(), 1);
  EXPECT_EQ(1999 % 128, proxy.GetValue());
}

}  // namespace
}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
