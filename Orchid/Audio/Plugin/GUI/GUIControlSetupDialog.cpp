/*
 * Builds and tears down a tool window that edits one parameter's MIDI CC setting through parameter
 * objects bound to it, with no separate apply step. The constructor makes those bindings once;
 * OnCreate puts controls on top of them inside m_host and lays everything out as one table.
 * ReleaseControls undoes what OnCreate built but keeps the bindings, so the window can be created
 * again. It runs before a build, on destruction of the native window and in the destructor, and so
 * has to cope with an empty or half-built window.
 */
#include "Orchid/Audio/Plugin/GUI/GUIControlSetupDialog.h"

#include "Orchid/DataModel/GUIWidgets/GUIParamTextControl.h"
#include "Orchid/DataModel/GUIWidgets/GUISysParamControls.h"
#include "Orchid/GUI/Cursor.h"
#include "Orchid/GUI/LightWidgets/LightWidgetLayoutCell.h"
#include "Orchid/GUI/LightWidgets/TextLightWidget.h"
#include "Orchid/GUI/LightWidgets/WidgetLayoutCell.h"
#include "Orchid/GUI/Widgets/WindowFunctions.h"
#include "Orchid/Graphics/Font.h"
#include "Orchid/Layout/TableLayoutCell.h"

#include <string>
#include <utility>

namespace Orchid {
namespace Audio {
namespace Plugin {

namespace {

using DataModel::GUIWidgets::CGUIParamTextControl;
using DataModel::GUIWidgets::CGUISysParamCheckBox;
using DataModel::GUIWidgets::CGUISysParamDropDownList;
using DataModel::GUIWidgets::CGUISysParamTextEditBox;
using Layout::CGroupLayoutCell;
using Layout::CLayoutOptions;
using Layout::CTableLayoutCell;
using LightText = GUI::LightWidgets::CTextLightWidget;

}  // namespace

// m_learn is made from m_learner, so m_learner must stay declared before it in the class: members
// are initialised in declaration order, not in the order written here.
CGUIControlSetupDialog::CGUIControlSetupDialog(IConstMIDICCMessage const& lastMessage, IMIDICCSetting& setting,
                                               DataModel::Objects::IConstParamInfo const& param,
                                               System::ILock* skinLock, bool output)
    : GUI::CWindow(), GUI::CWidgetEventsTarget(&GUI::CWindow::GetEventsTarget()), m_setting(setting), m_param(param),
      m_output(output), m_learner(lastMessage, setting),
      m_fields(MakeMIDICCSettingParams(setting, param, output, skinLock)), m_learn(NewEnableBinding(m_learner)),
      m_host(NewWindowBackground())
{
  // Escape closes it, as its close box does; the controls edit the setting directly.
  SetCloseOnEscape(true);
}

CGUIControlSetupDialog::~CGUIControlSetupDialog()
{
  // Done here because virtual calls made from a base destructor no longer reach this class's
  // OnDestroy. The explicit release after it covers a window that was never created.
  DestroyNativeWindow();
  ReleaseControls();
}

bool CGUIControlSetupDialog::Create(HWND owner) { return GUI::CreateFrameWindow(*this, owner, WS_EX_TOOLWINDOW); }

void CGUIControlSetupDialog::ReleaseControls()
{
  // The learner is a member and outlives the Learn button, so it is switched off here rather than
  // left enabled with no control showing it.
  m_learner.SetEnabled(false);
  if (GUI::ILightWidget* root = m_host.GetLightWidget()) {
    if (GUI::IInputManager* input = root->GetInputManager()) {
      // Capture and focus are dropped before the children go, so that the input manager does not
      // keep a pointer to a removed widget.
      input->SetCaptureWidget(nullptr);
      input->SetFocusWidget(nullptr);
    }
    root->RemoveAllChildren();
  }
  // The native controls are children of the host, so they are destroyed before it.
  m_ownedWidgets.clear();
  m_host.DestroyNativeWindow();
  // These are plain pointers into the widgets just released; clearing them leaves none dangling.
  m_controls = SControls();
  m_headings.clear();
}

bool CGUIControlSetupDialog::OnCreate(GUI::IWindowCreateEvent const& event)
{
  if (!GUI::CWidgetEventsTarget::OnCreate(event))
    return false;
  // Starts from nothing even after an earlier creation; otherwise m_headings and m_ownedWidgets
  // would grow with each one.
  ReleaseControls();
  GUI::IWidget* client = GetContent();
  if (!client)
    return false;
  // Laid out to its table once: the size it is given is the only one it has.
  KeepOwnSize(true);
  // A null name becomes an empty one, since a std::string must not be built from null.
  const std::string name = m_param.GetName() ? m_param.GetName() : "";
  SetTitle(("\"" + name + "\" - MIDI & Automation Settings").c_str());

  if (!m_host.Create(*client))
    return false;
  GUI::ILightWidget& labels = *m_host.GetLightWidget();
  const Graphics::CFontDescription plainFont = DialogFont(false);
  const Graphics::CFontDescription boldFont = DialogFont(true);
  auto lightCellOf = [](GUI::ILightWidget& widget) {
    return new GUI::CLightWidgetLayoutCell(&widget, 0, 0, 0, Layout::kVertical);
  };
  auto cellOf = [](GUI::IWidget& widget) { return new GUI::CWidgetLayoutCell(&widget, 0, 0, 0, Layout::kVertical); };

  // The table exists only during this call: it places the widgets once and is then freed, while
  // the widgets stay.
  std::unique_ptr<CTableLayoutCell> table(new CTableLayoutCell(0, 0, 10, 5));
  const CTableLayoutCell::CRowSpec automatic{-1.0f, -1};

  // Headings: two lines per column; the range hints in the plain font.
  table->AddRow(automatic);
  auto heading = [&](char const* first, char const* second, bool hint) {
    auto* column = new CGroupLayoutCell(0, 0, 0, 0, 0, Layout::kVertical);
    auto* top = new LightText(false);
    SetUpLabel(*top, first, &boldFont);
    labels.AddChild(top, 1);
    column->AddCell(lightCellOf(*top), CLayoutOptions(), 1);
    auto* bottom = new LightText(false);
    Graphics::CFontDescription const& secondFont = hint ? plainFont : boldFont;
    SetUpLabel(*bottom, second, &secondFont);
    labels.AddChild(bottom, 1);
    column->AddCell(lightCellOf(*bottom), CLayoutOptions(), 1);
    m_headings.push_back(first);
    m_headings.push_back(second);
    table->AddCell(column, TopAligned(), 1);
  };
  // Both rows need the same number of cells, 8 with output and 7 without. The control row tests
  // m_fields.automationEnabled instead of m_output, so the two must agree or the headings shift
  // against their controls.
  if (m_output)
    heading("Enable", "Autom.", false);
  heading("Enable", "MIDI", false);
  heading("Channel", m_output ? "(1-16)" : "(0-16)", true);
  heading("CC", "(0-127)", true);
  // An empty cell holds the place above the Learn button, which has no heading.
  table->AddCell(new CGroupLayoutCell(0, 0, 0, 0, 0, Layout::kVertical), TopAligned(), 1);
  heading("Control", "Response", false);
  heading("Control", "Min", false);
  heading("Control", "Max", false);

  // The control row.
  table->AddRow(automatic);
  // Takes ownership, creates the native control in the host and appends it to the current row, so
  // the order of calls is the order of columns. The returned pointer is valid until
  // ReleaseControls.
  auto keep = [&](auto widget) {
    auto* raw = widget.get();
    m_ownedWidgets.push_back(std::move(widget));
    raw->Create(m_host);
    table->AddCell(cellOf(*raw), CLayoutOptions(), 1);
    return raw;
  };
  if (m_fields.automationEnabled)
    m_controls.automation = keep(std::make_unique<CGUISysParamCheckBox>(m_fields.automationEnabled.get()));
  m_controls.midi = keep(std::make_unique<CGUISysParamCheckBox>(m_fields.midiEnabled.get()));
  for (auto* field : {&m_fields.channel, &m_fields.number}) {
    auto box = std::make_unique<CGUISysParamTextEditBox>(field->get());
    box->SetSize(Core::C2DSize(30, 20));
    box->GetTextControl().GetFormatter().SetTextTemplate("{value}");
    (field == &m_fields.channel ? m_controls.channel : m_controls.number) = keep(std::move(box));
  }
  auto learn = std::make_unique<CGUISysParamCheckBox>(m_learn.get());
  learn->SetText("Learn");
  learn->SetPushLike(true);
  learn->SetSize(Core::C2DSize(60, 25));
  m_controls.learn = keep(std::move(learn));
  auto list = std::make_unique<CGUISysParamDropDownList>(m_fields.curve.get());
  list->SetSize(Core::C2DSize(72, 22));
  m_controls.curve = keep(std::move(list));
  m_controls.curve->InitStorage(kCurveCount, 0);
  // Items are added in index order, so item n is curve entry n.
  for (int entry = 0; entry < kCurveCount; ++entry)
    m_controls.curve->AddItem(CurveEntryName(entry, m_output));
  m_controls.curve->SetFont(plainFont);
  m_controls.curve->InvalidateAll();
  // These two are light widgets, children of the host's root like the headings, so they bypass
  // keep and m_ownedWidgets and leave with RemoveAllChildren.
  for (auto* field : {&m_fields.min, &m_fields.max}) {
    auto* text = new CGUIParamTextControl(field->get(), false);
    ConfigureRangeText(*text, plainFont, m_param.GetUnit());
    labels.AddChild(text, 1);
    table->AddCell(lightCellOf(*text), CLayoutOptions(), 1);
    (field == &m_fields.min ? m_controls.min : m_controls.max) = text;
  }

  // The table in the host, the host 10 pixels inside the client area, which fits them.
  table->LayoutAt(Core::C2DVector(0, 0));
  // The host needs its final size before the root cell is laid out, because the client area is
  // fitted around it.
  m_host.SetSize(table->GetSize());
  std::unique_ptr<GUI::CWidgetLayoutCell> root(new GUI::CWidgetLayoutCell(client, 10, 10, 0, Layout::kVertical));
  root->SetAutoWidth(true);
  root->SetAutoHeight(true);
  root->AddCell(cellOf(m_host), CLayoutOptions(), 1);
  root->LayoutAt(Core::C2DVector(0, 0));
  return true;
}

void CGUIControlSetupDialog::OnDestroy(GUI::IEvent const& event)
{
  // Released before the base class handles the event, so the controls go first.
  ReleaseControls();
  GUI::CWidgetEventsTarget::OnDestroy(event);
}

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
