/*
 * Drives a skin through its life inside one native window. The create event leads to BuildSkin,
 * which parses the file, checks the page size, restores m_savedState, reports the log and only
 * then attaches the change listeners and starts the invoker. The destroy event goes the other way:
 * the state is captured while the model still exists, then UnloadSkin stops the timer, drops
 * queued commands and clears the skin data. Opacity is handled apart from this, because it is
 * applied to the top-level window, whose layered style is noted at creation and put back at
 * destruction.
 */
#include "Orchid/SkinEngine/Window/GUISkinWindow.h"

#include "Orchid/GUI/ResourcesManager.h"
#include "Orchid/GUI/WindowBase.h"
#include "Orchid/GUI/Widgets/WindowFunctions.h"
#include "Orchid/Runtime/DynamicObject.h"
#include "Orchid/SkinEngine/Model/SkinModelIds.h"
#include "Orchid/SkinEngine/Window/SkinParseReport.h"
#include "win32/GdiText.h"
#include "win32/Windows.h"

#include <new>

namespace Orchid {
namespace SkinEngine {

// ---- private fonts

bool CPlatformPrivateFonts::AddPrivateFont(char const* path)
{
  // The call returns the number of fonts added, so zero is the failure.
  return path && AddFontResourceExA(path, FR_PRIVATE, nullptr) > 0;
}

bool CPlatformPrivateFonts::RemovePrivateFont(char const* path)
{
  // The flags must match those of the add, or the system does not find the font to remove.
  return path && RemoveFontResourceExA(path, FR_PRIVATE, nullptr) != FALSE;
}

CPlatformPrivateFonts& CPlatformPrivateFonts::Instance()
{
  static CPlatformPrivateFonts fonts;
  return fonts;
}

namespace {

// Notifies a provider that outlives the posted command only while the window lives: the
// window's invoker drops what it has not run when it goes.
class CNotifyCommand : public virtual Core::ICommand
{
public:
  explicit CNotifyCommand(Core::CEventProvider& provider) : m_provider(provider) {}
  void Execute() override { m_provider.Notify(); }

private:
  Core::CEventProvider& m_provider;
};

// A plain native window made layered with the alpha (opaque windows stop being layered).
void ApplyNativeOpacity(HWND window, float alpha)
{
  // The cast truncates: an alpha of 0.5 gives 127. Anything that reaches 255 counts as opaque
  // below, and negative values are raised to 0 before the cast to BYTE.
  const int value = static_cast<int>(static_cast<double>(alpha) * 255.0);
  const LONG style = GetWindowLongA(window, GWL_EXSTYLE);
  if (value >= 255) {
    SetWindowLongA(window, GWL_EXSTYLE, style & ~static_cast<LONG>(WS_EX_LAYERED));
    return;
  }
  SetWindowLongA(window, GWL_EXSTYLE, style | static_cast<LONG>(WS_EX_LAYERED));
  SetLayeredWindowAttributes(window, 0, static_cast<BYTE>(value < 0 ? 0 : value), LWA_ALPHA);
}

}  // namespace

// ---- construction

CGUISkinWindow::CGUISkinWindow()
    : GUI::CCustomWidget(), GUI::CWidgetEventsTarget(&CWidget::GetEventsTarget()), GUI::CMouseTarget(
                                                                                       &CWidget::GetMouseTarget()),
      m_log(), m_stateChangeHandler(this, &CGUISkinWindow::OnStateChange),
      m_trackedChangeHandler(this, &CGUISkinWindow::OnTrackedChange),
      m_gestureBeginHandler(this, &CGUISkinWindow::OnGestureBegin),
      m_gestureEndHandler(this, &CGUISkinWindow::OnGestureEnd), m_threadedTimer(&CWidget::GetThreadInvoker()),
      m_timerSerializer(&CWidget::GetTimerProvider()),
      m_invokerSerializer(&CWidget::GetThreadInvoker(), &m_timerSerializer),
      m_skinData(&m_timerSerializer, &m_invokerSerializer, &m_log, &CPlatformPrivateFonts::Instance()), m_parser(m_log),
      m_factory(*this, m_log, m_parser, GUI::CResourcesManager::Instance())
{
  m_invokerSerializer.SetRefreshTime(50);
  // These two stay attached for the life of the window, unlike the model's change listeners, which
  // come with a successful build and go with the unload.
  m_skinData.GetBeginCaptureEvents()->AddListener(&m_gestureBeginHandler);
  m_skinData.GetEndCaptureEvents()->AddListener(&m_gestureEndHandler);
}

CGUISkinWindow::~CGUISkinWindow()
{
  m_skinData.GetBeginCaptureEvents()->RemoveListener(&m_gestureBeginHandler);
  m_skinData.GetEndCaptureEvents()->RemoveListener(&m_gestureEndHandler);
  // Done here and not left to a base destructor, since the destroy event must still reach this
  // class's OnDestroy.
  DestroyNativeWindow();
  // Covers a window that was only pre-parsed or never created. After a normal destroy m_loaded is
  // already false, so the loaded event is not sent twice.
  UnloadSkin();
  m_background.reset();
  GUI::CResourcesManager::Instance().ReleaseResources();
}

void CGUISkinWindow::SetSkinVariable(char const* name, char const* value)
{
  m_factory.GetVariables().SetAttribute(name, value);
}

// ---- loading

void CGUISkinWindow::Report(bool build)
{
  if (!m_reportEnabled)
    return;
  // A full report shows the build's information; the pre-parse's is only that it ran. The build
  // reads the file again and tells its warnings itself: the pre-parse's show only beside errors,
  // which stop the build.
  const bool warnings =
      (m_showWarnings || m_fullReport) && (build || m_log.CountMessages(CSkinModelFactory::kError) > 0);
  // With the default switches, a pre-parse that logged two warnings and no error shows nothing,
  // while a build that logs the same two shows them.
  ReportSkinParseErrors(this, m_log, warnings, m_showInfo || (m_fullReport && build));
}

ISkinModelExposure* CGUISkinWindow::PreParseSkinFile(char const* path)
{
  bool ok = false;
  // What the last skin's objects logged while it was shown is not this skin's.
  m_log.Clear();
  try {
    ok = m_factory.PreParseModel(path ? path : "");
  } catch (std::bad_alloc const&) {
    m_log.AddMessage(CSkinModelFactory::kError, "Out of memory", 0);
  }
  // A parse that returns true still fails when it logged an error. The report has to come before
  // the log is cleared, as it reads its entries from there.
  ok = ok && m_log.CountMessages(CSkinModelFactory::kError) == 0;
  Report(false);
  m_log.Clear();
  return ok ? m_skinData.GetSkinModel()->GetExposure() : nullptr;
}

bool CGUISkinWindow::OnCreate(GUI::IWindowCreateEvent const& event)
{
  // Noted before the skin can change the opacity, so that OnDestroy can put the style back. The
  // opacity restarts at 1.0 and is not inherited from the previous skin.
  m_topLevelWasLayered = IsTopLevelLayered();
  m_opacity = 1.0;
  if (!CWidgetEventsTarget::OnCreate(event))
    return false;
  // The skin's own widgets take the focus; a press on its background leaves it where it is.
  SetFocusOnPress(false);
  return BuildSkin();
}

bool CGUISkinWindow::BuildSkin()
{
  bool ok = true;
  {
    auto* thread = new Runtime::CDynamicObject();
    Core::IRefreshTime* refresh = &m_invokerSerializer;
    thread->AddObject(new Core::TOwnership<Core::IRefreshTime>(refresh, 0), TSkinObjectKind<Core::IRefreshTime>::Id());
    // In the model before the parse starts, so it is there while the elements are being built. The
    // object is a member of this window.
    m_skinData.GetSkinModel()->GetObjects()->AddObject("model_thread", thread, 1);
  }
  try {
    ok = m_factory.ParseSkin(m_skinFilePath.CStr());
    // Each step runs only if the one before it succeeded. The size check logs its own error, which
    // the report below then shows.
    ok = ok && m_log.CountMessages(CSkinModelFactory::kError) == 0;
    ok = ok && IsPageWithinLimits();
    if (ok) {
      GUI::CResourcesManager::Instance().ReleaseResources();
      // Before the report, which so also names the saved entries that could not be restored.
      m_skinData.GetModel().ApplyState(m_savedState);
    }
  } catch (std::bad_alloc const&) {
    m_log.AddMessage(CSkinModelFactory::kError, "Out of memory", 0);
    ok = false;
  }
  Report(true);
  // A page laid out to 0 x 300 also becomes 20 x 20, although its build succeeded.
  const Core::C2DSize size = GetSize();
  // A refused page does not stay as large as it asked to be.
  if (size.width == 0 || size.height == 0 || !ok)
    SetSize(Core::C2DSize(20, 20));
  ISkinModel* model = m_skinData.GetSkinModel();
  // Attached after ApplyState, so restoring the saved values is not taken for a change.
  if (ok) {
    model->GetStateChangeEvents()->AddListener(&m_stateChangeHandler);
    model->GetTrackedChangeEvents()->AddListener(&m_trackedChangeHandler);
  }
  m_log.Clear();
  if (ok) {
    m_invokerSerializer.Register();
    if (m_skinData.GetRefreshPriority() != 0)
      m_threadedTimer.SetEnabled(true);
    // Set before the notification, so a listener that asks IsLoaded gets the new answer;
    // UnloadSkin keeps the same order.
    m_loaded = true;
    m_loadedEvents.Notify();
  }
  // Runs after a failed build too, because the same parser and factory serve the next skin.
  m_parser.ResetState();
  m_parser.RegisterPreprocessorElements();
  m_parser.ClearStringTables();
  m_factory.ResetHandlerState();
  return ok;
}

bool CGUISkinWindow::IsPageWithinLimits()
{
  const Core::C2DSize size = GetSize();
  // Widened before multiplying, since the sides are not checked yet: 70000 x 70000 is
  // 4,900,000,000, too much for an int.
  const long long pixels = static_cast<long long>(size.width) * size.height;
  // 8192 x 2048 is exactly 16,777,216 pixels and passes; 5000 x 4000 is 20,000,000 and fails,
  // though both sides are within the extent. A page of allowed size can still be refused by the
  // parser's charge.
  if (size.width <= kMaxPageExtent && size.height <= kMaxPageExtent && pixels <= kMaxPagePixels)
    return m_parser.ChargeLaidOutWork();
  Core::CCharString message;
  message.Format("The skin's page of %d x %d pixels is beyond the limit of %d pixels either way and %lld in all.",
                 size.width, size.height, kMaxPageExtent, kMaxPagePixels);
  m_log.AddMessage(CSkinModelFactory::kError, message.CStr(), 0);
  return false;
}

void CGUISkinWindow::OnDestroy(GUI::IEvent const& event)
{
  // Must precede UnloadSkin, which clears the model that the state is read from.
  if (GetHandle())
    m_skinData.GetModel().CaptureState(m_savedState);
  SetTopLevelLayered(m_topLevelWasLayered);
  CWidgetEventsTarget::OnDestroy(event);
  UnloadSkin();
}

void CGUISkinWindow::UnloadSkin()
{
  // The sources of new work stop first, then the queued commands go, since they may refer to
  // objects that Clear destroys.
  m_threadedTimer.SetEnabled(false);
  m_invokerSerializer.Unregister();
  m_invokerSerializer.DeleteCommands();
  ISkinModel* model = m_skinData.GetSkinModel();
  model->GetStateChangeEvents()->RemoveListener(&m_stateChangeHandler);
  model->GetTrackedChangeEvents()->RemoveListener(&m_trackedChangeHandler);
  m_skinData.Clear();
  // Drops whatever was posted while Clear ran the connect-back commands and destroyed the objects.
  m_invokerSerializer.DeleteCommands();
  if (m_loaded) {
    m_loaded = false;
    m_loadedEvents.Notify();
  }
}

void CGUISkinWindow::ApplySkinState(CSkinModel::CState const& state)
{
  ISkinModel* model = m_skinData.GetSkinModel();
  // Only the tracked listener is detached; the state change listener stays, so state changed
  // events can still follow from this.
  model->GetTrackedChangeEvents()->RemoveListener(&m_trackedChangeHandler);
  m_skinData.GetModel().ApplyState(state);
  // Before loading, the listener is left off, because BuildSkin attaches it at the end of a
  // successful build.
  if (m_loaded)
    model->GetTrackedChangeEvents()->AddListener(&m_trackedChangeHandler);
}

// ---- settings

void CGUISkinWindow::SetRefreshPriority(int priority)
{
  if (priority == m_skinData.GetRefreshPriority())
    return;
  m_skinData.StoreRefreshPriority(priority);
  // The serializer is disabled while its provider is exchanged. The thread timer is only selected
  // here; BuildSkin enables it.
  m_timerSerializer.SetEnabled(false);
  if (priority == 1 || priority == 2)
    m_timerSerializer.SetTimerProvider(&m_threadedTimer);
  else
    m_timerSerializer.SetTimerProvider(&CWidget::GetTimerProvider());
  m_timerSerializer.SetEnabled(true);
}

void CGUISkinWindow::SetBackground(Graphics::I2DGraphics* background)
{
  m_background.reset(background);
  // Sized now, because OnSize passes on only later changes.
  if (m_background)
    m_background->SetSize(GetSize());
  InvalidateAll();
}

void CGUISkinWindow::OnSize(GUI::ISizeEvent const& event)
{
  if (m_background)
    m_background->SetSize(event.GetSize());
  CWidgetEventsTarget::OnSize(event);
}

HWND CGUISkinWindow::TopLevel() const { return GetHandle() ? GUI::GetTopLevelOfHandle(GetHandle()) : nullptr; }

bool CGUISkinWindow::IsTopLevelLayered() const
{
  HWND top = TopLevel();
  if (!top)
    return false;
  // A framework window is asked for its own translucency; for a foreign window the style bit
  // decides.
  if (GUI::CWindowBase* framework = GUI::CWindowBase::FromHandle(top))
    return framework->IsTranslucent();
  return (GetWindowLongA(top, GWL_EXSTYLE) & static_cast<LONG>(WS_EX_LAYERED)) != 0;
}

void CGUISkinWindow::SetTopLevelLayered(bool layered)
{
  HWND top = TopLevel();
  if (!top)
    return;
  const LONG style = GetWindowLongA(top, GWL_EXSTYLE);
  const LONG next = layered ? style | static_cast<LONG>(WS_EX_LAYERED) : style & ~static_cast<LONG>(WS_EX_LAYERED);
  if (next != style)
    SetWindowLongA(top, GWL_EXSTYLE, next);
}

void CGUISkinWindow::SetSkinOpacity(double opacity)
{
  const bool changed = !(opacity == m_opacity);
  // Stored even without a top-level window, so OnWidgetEvent can apply it later.
  m_opacity = opacity;
  HWND top = TopLevel();
  if (!top)
    return;
  // Maps 0..1 to about 35..255 of 255, so a skin never fades out entirely within that range.
  // Opacity 0 gives 35.5, truncated to 35 for a native window; 1 gives 255.5, truncated to 255,
  // which counts as opaque.
  const float alpha = static_cast<float>(opacity * 220.0 + 35.5) * 0.003921569f;
  if (GUI::CWindowBase* framework = GUI::CWindowBase::FromHandle(top))
    framework->SetOpacity(alpha);
  else
    ApplyNativeOpacity(top, alpha);
  if (changed)
    m_opacityEvents.Notify();
}

double CGUISkinWindow::GetSkinOpacity() const
{
  // A top-level window that is not layered is drawn opaque, whatever value is stored.
  if (TopLevel() && !IsTopLevelLayered())
    return 1.0;
  return m_opacity;
}

void CGUISkinWindow::OnWidgetEvent(GUI::IEvent const& event)
{
  CWidgetEventsTarget::OnWidgetEvent(event);
  // Puts the stored opacity on the current top-level window again. The value is unchanged, so no
  // opacity event is sent.
  SetSkinOpacity(m_opacity);
}

// ---- mouse

void CGUISkinWindow::RunContextCommand()
{
  if (m_contextCommand)
    m_contextCommand->Execute();
}

void CGUISkinWindow::OnLeftClick(GUI::IMouseEvent const& event)
{
  if (event.IsModifierPressed(GUI::kModifierControl))
    RunContextCommand();
  else
    CMouseTarget::OnLeftClick(event);
}

void CGUISkinWindow::OnRightClick(GUI::IMouseEvent const&) { RunContextCommand(); }

// ---- change tracking

void CGUISkinWindow::OnStateChange()
{
  // Posted to the widget's own invoker and not to m_invokerSerializer, so UnloadSkin does not
  // delete it and listeners run on the window's thread.
  if (GetHandle())
    CWidget::GetThreadInvoker().PostCommand(new CNotifyCommand(m_stateChangedEvents), true);
}

void CGUISkinWindow::OnGestureEnd()
{
  // Ten tracked changes in one drag give one notification. A change outside a gesture sets the
  // flag too, but the next gesture's begin clears it.
  if (!m_changedDuringGesture)
    return;
  m_changedDuringGesture = false;
  m_userStateChangedEvents.Notify();
}

// ---- persistence

bool CGUISkinWindow::SerializeTo(Serialization::IWriteDataStream& stream) const
{
  auto* self = const_cast<CGUISkinWindow*>(this);
  // With a live window the snapshot is refreshed first, hence the const_cast; without one, the
  // state kept from the last destroy is written.
  if (GetHandle())
    m_skinData.GetModel().CaptureState(self->m_savedState);
  stream.WriteInt("version", 2);
  stream.WriteObject("state", m_savedState);
  return true;
}

bool CGUISkinWindow::DeSerializeFrom(Serialization::IReadDataStream const& stream)
{
  // Read into a local, so a failed read cannot leave m_savedState half replaced. Without a built
  // skin the state waits there for BuildSkin.
  CSkinModel::CState read;
  if (stream.ReadObject("state", read))
    m_savedState = read;
  else
    m_savedState.Clear();
  ApplySkinState(m_savedState);
  return true;
}

}  // namespace SkinEngine
}  // namespace Orchid
