/*
 * Fills a scrollable pane with native controls and text labels and lays them out in rows. The
 * constructor makes the parameters and controls for the values it was given. OnCreate then creates
 * their windows inside the host and sizes the host to the layout. ReleaseControls returns the page
 * to its unbuilt state and runs before each build, when the window is destroyed and in the
 * destructor. The enable link spans these stages: its source lasts as long as the pane, while its
 * targets are bound anew for each window.
 */
#include "Orchid/Audio/Plugin/GUI/GeneralSettingsPane.h"

#include "Orchid/DataModel/GUIWidgets/GUISysParamControls.h"
#include "Orchid/GUI/Dialogs/FileOpenDialog.h"
#include "Orchid/GUI/LightWidgets/LightWidgetLayoutCell.h"
#include "Orchid/GUI/LightWidgets/WidgetLayoutCell.h"
#include "Orchid/SkinEngine/Model/Properties/CaptureValueWrapper.h"
#include "win32/Files.h"

#include <memory>
#include <string>

namespace Orchid {
namespace Audio {
namespace Plugin {

namespace {

using DataModel::Objects::CParamInfo;
using Layout::CGroupLayoutCell;

constexpr double kDefaultRefreshRate = 20.0;

// Null, empty and unreadable paths count as missing. A directory does too, since
// GetFileAttributesA succeeds for directories as well as files.
bool IsExistingFile(char const* path)
{
  if (!path || !path[0])
    return false;
  const DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

CGroupLayoutCell* NewRow(int spacing) { return new CGroupLayoutCell(0, 0, 0, 0, spacing, Layout::kHorizontal); }

GUI::CWidgetLayoutCell* CellOf(GUI::IWidget& widget)
{
  return new GUI::CWidgetLayoutCell(&widget, 0, 0, 0, Layout::kVertical);
}

GUI::CLightWidgetLayoutCell* CellOf(GUI::ILightWidget& widget)
{
  return new GUI::CLightWidgetLayoutCell(&widget, 0, 0, 0, Layout::kVertical);
}

}  // namespace

// The qualified call picks the widget's own events target rather than the override in this class,
// which returns this very object.
CGeneralSettingsPane::CGeneralSettingsPane(DataModel::CCaptureText& skinPath, Core::TIValue<bool>* useGlobalSkin,
                                           Core::TIValue<double>* refreshRate)
    : GUI::CWidgetEventsTarget(&GUI::CWidget::GetEventsTarget()), m_skinPath(skinPath),
      m_browseCommand(this, &CGeneralSettingsPane::BrowseSkinFile), m_host(NewWindowBackground()), m_pathEdit(skinPath),
      m_pathLabel(false), m_useGlobalLabel(false), m_refreshRateLabel(false), m_unitLabel(false)
{
  m_browseButton.GetClickedEvents().AddListener(&m_browseCommand);
  if (useGlobalSkin) {
    m_enableLink = std::make_unique<DataModel::Objects::CMultipleCaptureParamLink>();
    m_enableLink->SetEnabled(true);
    // Reversed because a ticked switch has to disable its targets and a cleared one has to enable
    // them.
    m_enableLink->SetReverse(true);
    m_useGlobalParam = NewBoolParam(*useGlobalSkin);
    m_enableLink->AddSource(m_useGlobalParam.get());
    m_useGlobalCheckBox = std::make_unique<DataModel::GUIWidgets::CGUISysParamCheckBox>(m_useGlobalParam.get());
  }
  if (refreshRate) {
    const CParamInfo info(DataModel::Objects::Real, "Output data refresh rate", nullptr, nullptr, kMinRefreshRate,
                          kMaxRefreshRate, kDefaultRefreshRate);
    // Reads and writes go straight to the given value, and its change events let the edit box
    // follow changes made elsewhere. The description carries the range 1 to 500 and the default
    // 20.
    m_refreshRateParam.reset(DataModel::NewCaptureValueWrapper(
        refreshRate, info, [](Core::TIValue<double>* v) { return v->GetValue(); },
        [](Core::TIValue<double>* v, double rate) { v->SetValue(rate); }, nullptr, nullptr,
        refreshRate->GetValueChangedEvents()));
    m_refreshRateEdit = std::make_unique<DataModel::GUIWidgets::CGUISysParamTextEditBox>(m_refreshRateParam.get());
  }
}

CGeneralSettingsPane::~CGeneralSettingsPane()
{
  // The host is a member and is destroyed before the scrollable pane base, so the pane has to let
  // go of it first.
  SetContent(nullptr);
  m_browseButton.GetClickedEvents().RemoveListener(&m_browseCommand);
  ReleaseControls();
  // The native controls go before the parameters they show, the link before its ends.
  m_useGlobalCheckBox.reset();
  m_refreshRateEdit.reset();
  m_enableLink.reset();
}

// The link receives a raw pointer, so the binding that wraps the control's enabled state is kept
// in m_enableBindings until ReleaseControls. Without a link the control simply keeps its own
// state.
void CGeneralSettingsPane::BindBooleanControl(Core::IEnable& control)
{
  if (!m_enableLink)
    return;
  m_enableBindings.push_back(NewEnableBinding(control));
  m_enableLink->AddTarget(m_enableBindings.back().get());
}

// Copes with a page that was never built or is already released: a missing link, light widget or
// input manager is skipped.
void CGeneralSettingsPane::ReleaseControls()
{
  if (m_enableLink)
    m_enableLink->Disconnect();
  // The source is put back because the constructor adds it once only, whereas each OnCreate binds
  // the targets again. Without this the switch would have no effect in a reopened window.
  if (m_enableLink && m_useGlobalParam)
    m_enableLink->AddSource(m_useGlobalParam.get());
  // The bindings may go only after Disconnect, because the link was given plain pointers to them.
  m_enableBindings.clear();
  if (GUI::ILightWidget* root = m_host.GetLightWidget()) {
    // Capture and focus are cleared before the children leave, so that the input manager does not
    // go on pointing at a removed widget.
    if (GUI::IInputManager* input = root->GetInputManager()) {
      input->SetCaptureWidget(nullptr);
      input->SetFocusWidget(nullptr);
    }
    root->RemoveAllChildren();
  }
}

// The host must have been created before any control, since it is the parent passed to each Create
// call. A refusal by the base or by the host ends the build with false.
bool CGeneralSettingsPane::OnCreate(GUI::IWindowCreateEvent const& event)
{
  if (!GUI::CWidgetEventsTarget::OnCreate(event))
    return false;
  ReleaseControls();
  if (!m_host.Create(*this))
    return false;
  SetContent(&m_host);
  GUI::ILightWidget& labels = *m_host.GetLightWidget();

  std::unique_ptr<CGroupLayoutCell> root(new CGroupLayoutCell(0, 0, 15, 5, 5, Layout::kVertical));
  if (m_useGlobalCheckBox) {
    CGroupLayoutCell* row = NewRow(5);
    m_useGlobalCheckBox->Create(m_host);
    row->AddCell(CellOf(*m_useGlobalCheckBox), Layout::CLayoutOptions(), 1);
    SetUpLabel(m_useGlobalLabel, "Use global skin");
    labels.AddChild(&m_useGlobalLabel, 0);
    row->AddCell(CellOf(m_useGlobalLabel), Layout::CLayoutOptions(), 1);
    root->AddCell(row, LeftAligned(), 1);
  }
  root->AddCell(new CGroupLayoutCell(0, 0, 0, 0, 0, Layout::kVertical), Layout::CLayoutOptions(), 1);

  SetUpLabel(m_pathLabel, "Skin file path:");
  labels.AddChild(&m_pathLabel, 0);
  root->AddCell(CellOf(m_pathLabel), LeftAligned(), 1);

  CGroupLayoutCell* pathRow = NewRow(10);
  m_pathEdit.SetSize(Core::C2DSize(450, 20));
  m_pathEdit.SetEndInView(true);
  m_pathEdit.Create(m_host);
  BindBooleanControl(m_pathEdit);
  pathRow->AddCell(CellOf(m_pathEdit), Layout::CLayoutOptions(), 1);
  m_browseButton.Create(m_host);
  m_browseButton.SetText("Browse...");
  BindBooleanControl(m_browseButton);
  pathRow->AddCell(CellOf(m_browseButton), Layout::CLayoutOptions(), 1);
  root->AddCell(pathRow, LeftAligned(), 1);

  if (m_refreshRateEdit) {
    CGroupLayoutCell* row = NewRow(5);
    SetUpLabel(m_refreshRateLabel, "Output data refresh rate:");
    labels.AddChild(&m_refreshRateLabel, 0);
    row->AddCell(CellOf(m_refreshRateLabel), Layout::CLayoutOptions(), 1);
    // Only the width is changed; the height stays as the control has it.
    m_refreshRateEdit->SetSize(Core::C2DSize(35, m_refreshRateEdit->GetSize().height));
    m_refreshRateEdit->Create(m_host);
    DataModel::Objects::CParamDataToText& format = m_refreshRateEdit->GetTextControl().GetFormatter();
    // The edit box outlives its window, so on a second OnCreate the format is normally in place
    // already and is not set again. With "%.0f" a rate of 59.94 is shown as 60.
    if (std::string(format.GetNumberFormat()) != "%.0f")
      format.SetNumberFormat("%.0f");
    if (std::string(format.GetTextTemplate()) != "{value}")
      format.SetTextTemplate("{value}");
    row->AddCell(CellOf(*m_refreshRateEdit), Layout::CLayoutOptions(), 1);
    SetUpLabel(m_unitLabel, "Hz");
    labels.AddChild(&m_unitLabel, 0);
    row->AddCell(CellOf(m_unitLabel), Layout::CLayoutOptions(), 1);
    root->AddCell(row, LeftAligned(), 1);
  }

  // The layout root is freed on return, so the controls are placed once here and not again when
  // the pane changes size. The host takes the size of the finished layout, which the pane then
  // scrolls.
  root->LayoutAt(Core::C2DVector(0, 0));
  m_host.SetSize(root->GetSize());
  return true;
}

void CGeneralSettingsPane::OnDestroy(GUI::IEvent const& event)
{
  ReleaseControls();
  GUI::CWidgetEventsTarget::OnDestroy(event);
}

void CGeneralSettingsPane::BrowseSkinFile()
{
  GUI::Dialogs::CFileOpenDialog dialog;
  dialog.AddFilter("Skin Files (*.xml)", "xml");
  dialog.SetDefaultExtension("xml");
  char const* current = m_skinPath.GetValue();
  // The dialog starts from the current file only if that file exists; a stale or empty path is not
  // offered.
  if (IsExistingFile(current))
    dialog.SetFileName(current);
  char* chosen = nullptr;
  if (!dialog.Show(this, chosen))
    return;
  // On success the array belongs to the caller. It is owned before SetValue runs and freed when
  // the method returns; on cancel the path is left untouched.
  std::unique_ptr<char[]> owned(chosen);
  m_skinPath.SetValue(chosen);
}

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
