// The native child window that shows one skin and owns everything built from it: the message
// log of the load, the skin data with its skin model, the skin parser and the skin UI factory,
// the timers and the hand-over to its thread that the skin's objects run on, and the skin
// model's state, which survives unloads and is saved with the owner. Loading is two steps:
// PreParseSkinFile (the names the skin refers to, for the owner to publish), then creating the
// native window, whose create event builds the skin. Destroying the native window unloads it.
// Everything runs on the thread that owns the native window.
#pragma once

#include "Orchid/Core/CharString.h"
#include "Orchid/Core/Command.h"
#include "Orchid/CoreUtilities/MemMessageLog.h"
#include "Orchid/GUI/EventsTargets.h"
#include "Orchid/GUI/Widgets/CustomWidget.h"
#include "Orchid/Serialization/Serializable.h"
#include "Orchid/SkinEngine/Model/SkinModel.h"
#include "Orchid/SkinEngine/Parser/SkinParser.h"
#include "Orchid/SkinEngine/UIElements/SkinUIFactory.h"
#include "Orchid/SkinEngine/Window/GUISkinData.h"
#include "Orchid/SkinEngine/Window/ISkinWindow.h"
#include "Orchid/System/ThreadInvokerSerializer.h"
#include "Orchid/System/ThreadedTimer.h"
#include "Orchid/System/TimerSerializer.h"

#include <memory>

namespace Orchid {
namespace SkinEngine {

// Private fonts through the platform's process-wide, counted registry.
class CPlatformPrivateFonts : public IPrivateFonts
{
public:
  bool AddPrivateFont(char const* path) override;
  bool RemovePrivateFont(char const* path) override;
  static CPlatformPrivateFonts& Instance();
};

class CGUISkinWindow : public GUI::CCustomWidget,
                       public virtual ISkinWindow,
                       public virtual Serialization::ISerializable,
                       public GUI::CWidgetEventsTarget,
                       public GUI::CMouseTarget
{
public:
  // A page (the skin's laid-out size) is at most kMaxPageExtent pixels either way and
  // kMaxPagePixels in all (64 MiB at 32 bits a pixel, one of each of the buffers it is drawn
  // through); a larger one fails the build with an error.
  static constexpr int kMaxPageExtent = 32767;
  static constexpr long long kMaxPagePixels = 4096LL * 4096LL;

  CGUISkinWindow();
  ~CGUISkinWindow() override;
  CGUISkinWindow(CGUISkinWindow const&) = delete;
  CGUISkinWindow& operator=(CGUISkinWindow const&) = delete;

  // The pre-parse: null when it failed or logged an error (the report is shown and the log
  // cleared either way); otherwise the exposure holding the names the skin refers to. Running
  // out of memory here or in the build is the error "Out of memory" and a failed step.
  ISkinModelExposure* PreParseSkinFile(char const* path);
  // The file the next creation builds.
  void SetSkinFilePath(char const* path) { m_skinFilePath = path ? path : ""; }
  char const* GetSkinFilePath() const { return m_skinFilePath.CStr(); }
  // Applies a saved state without counting it as a change by the user.
  void ApplySkinState(CSkinModel::CState const& state);
  CSkinModel::CState const& GetSavedState() const { return m_savedState; }

  char const* GetSkinAuthor() const { return m_author.CStr(); }
  char const* GetSkinComment() const { return m_comment.CStr(); }
  char const* GetSkinName() const { return m_name.CStr(); }
  char const* GetLanguageVersion() const { return m_languageVersion.CStr(); }
  char const* GetEngineVersion() const { return m_engineVersion.CStr(); }
  bool GetShowInfo() const { return m_showInfo; }
  bool GetShowWarnings() const { return m_showWarnings; }
  // Off: no parse report is shown (the log is still cleared).
  void SetReportEnabled(bool enabled) { m_reportEnabled = enabled; }
  // On: the reports show warnings, and the build's report information, whatever the skin's
  // "show_warnings" and "show_info" say.
  void SetFullReport(bool on) { m_fullReport = on; }
  int GetRefreshPriority() const { return m_skinData.GetRefreshPriority(); }
  Core::IEventProvider& GetSkinOpacityEvents() { return m_opacityEvents; }
  // Fired on the window's thread after any persistent object changed.
  Core::IEventProvider& GetStateChangedEvents() { return m_stateChangedEvents; }
  // Fired when a user gesture that changed a tracked object ends.
  Core::IEventProvider& GetUserStateChangedEvents() { return m_userStateChangedEvents; }
  // Run by Control + left click and right click; not owned.
  void SetContextCommand(Core::ICommand* command) { m_contextCommand = command; }
  // Skin variables the parser gets before every pass ("SOFTWARE_NAME" …).
  void SetSkinVariable(char const* name, char const* value);
  CSkinUIFactory& GetFactory() { return m_factory; }
  CoreUtilities::CMemMessageLog& GetLog() { return m_log; }
  CGUISkinData& GetSkinData() { return m_skinData; }
  // The skin's timers: the serializer they run on, and the timer of its own thread that drives
  // it at a refresh priority of 1 or 2.
  System::CTimerSerializer& GetTimerSerializer() { return m_timerSerializer; }
  System::CThreadedTimer& GetThreadedTimer() { return m_threadedTimer; }

  // ISkinWindow
  void SetSkinAuthor(char const* text) override { m_author = text ? text : ""; }
  void SetSkinComment(char const* text) override { m_comment = text ? text : ""; }
  void SetSkinName(char const* text) override { m_name = text ? text : ""; }
  void SetLanguageVersion(char const* text) override { m_languageVersion = text ? text : ""; }
  void SetEngineVersion(char const* text) override { m_engineVersion = text ? text : ""; }
  void SetShowInfo(bool show) override { m_showInfo = show; }
  void SetShowWarnings(bool show) override { m_showWarnings = show; }
  ISkinUI const* GetSkinUI() const override { return &m_skinData; }
  ISkinUI* GetSkinUI() override { return &m_skinData; }
  void SetRefreshPriority(int priority) override;
  bool IsLoaded() const override { return m_loaded; }
  Core::IEventProvider& GetLoadedEvents() override { return m_loadedEvents; }
  void SetBackground(Graphics::I2DGraphics* background) override;
  void SetSkinOpacity(double opacity) override;
  double GetSkinOpacity() const override;
  void RunContextCommand() override;

  // CWidget
  Graphics::I2DGraphics* GetCustomDrawer() override { return m_background.get(); }
  GUI::IWidgetEventsTarget& GetEventsTarget() override { return *this; }
  GUI::IMouseTarget& GetMouseTarget() override { return *this; }

  // Events: the create event builds the skin, the destroy event unloads it.
  bool OnCreate(GUI::IWindowCreateEvent const& event) override;
  void OnDestroy(GUI::IEvent const& event) override;
  void OnSize(GUI::ISizeEvent const& event) override;
  void OnWidgetEvent(GUI::IEvent const& event) override;
  void OnLeftClick(GUI::IMouseEvent const& event) override;
  void OnRightClick(GUI::IMouseEvent const& event) override;

  // "version" 2 and the object "state"; a read without a readable "state" clears the saved
  // state, and the saved state is applied to the current model.
  bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
  bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override;

private:
  bool BuildSkin();
  // The laid-out page against kMaxPageExtent and kMaxPagePixels; an error in the log when not.
  bool IsPageWithinLimits();
  void UnloadSkin();
  // The parse report of the pre-parse (build false) or of the build.
  void Report(bool build);
  HWND TopLevel() const;
  bool IsTopLevelLayered() const;
  void SetTopLevelLayered(bool layered);
  void OnStateChange();
  void OnTrackedChange() { m_changedDuringGesture = true; }
  void OnGestureBegin() { m_changedDuringGesture = false; }
  void OnGestureEnd();

  CoreUtilities::CMemMessageLog m_log;
  std::unique_ptr<Graphics::I2DGraphics> m_background;
  Core::TCommand<CGUISkinWindow> m_stateChangeHandler;
  Core::TCommand<CGUISkinWindow> m_trackedChangeHandler;
  Core::TCommand<CGUISkinWindow> m_gestureBeginHandler;
  Core::TCommand<CGUISkinWindow> m_gestureEndHandler;
  bool m_changedDuringGesture = false;
  Core::CCharString m_author;
  Core::CCharString m_name;
  Core::CCharString m_comment;
  Core::CCharString m_languageVersion;
  Core::CCharString m_engineVersion;
  Core::CCharString m_skinFilePath;
  bool m_showWarnings = true;
  bool m_showInfo = false;
  bool m_reportEnabled = true;
  bool m_fullReport = false;
  bool m_loaded = false;
  Core::CEventProvider m_loadedEvents;
  Core::CEventProvider m_stateChangedEvents;
  Core::CEventProvider m_opacityEvents;
  System::CThreadedTimer m_threadedTimer;
  System::CTimerSerializer m_timerSerializer;
  System::CThreadInvokerSerializer m_invokerSerializer;
  CGUISkinData m_skinData;
  CSkinParser m_parser;
  CSkinUIFactory m_factory;
  double m_opacity = 1.0;
  bool m_topLevelWasLayered = false;
  Core::CEventProvider m_userStateChangedEvents;
  Core::ICommand* m_contextCommand = nullptr;
  CSkinModel::CState m_savedState;
};

}  // namespace SkinEngine
}  // namespace Orchid
