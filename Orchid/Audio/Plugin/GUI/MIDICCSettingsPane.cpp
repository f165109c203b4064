/*
 * Builds a table with one row per MIDI CC setting, plus a row that writes a whole column at once.
 * Wrappers present the settings' fields as parameters, controls show those parameters, and links
 * between parameters do the rest: they copy the last message into a learning row, keep one Learn
 * pressed at a time, spread the values of the all-row and disable controls under use-global.
 * OnCreate builds the parts and keeps them in the member lists. ReleaseControls empties those
 * lists in a fixed order, since controls and links hold plain pointers to the parameters.
 */
#include "Orchid/Audio/Plugin/GUI/MIDICCSettingsPane.h"

#include "Orchid/DataModel/GUIWidgets/GUIParamTextControl.h"
#include "Orchid/DataModel/GUIWidgets/GUISysParamControls.h"
#include "Orchid/GUI/Cursor.h"
#include "Orchid/GUI/LightWidgets/LightWidgetLayoutCell.h"
#include "Orchid/GUI/LightWidgets/TextLightWidget.h"
#include "Orchid/GUI/LightWidgets/WidgetLayoutCell.h"
#include "Orchid/GUI/Widgets/WindowFunctions.h"
#include "Orchid/Graphics/Font.h"
#include "Orchid/Layout/TableLayoutCell.h"
#include "Orchid/SkinEngine/Model/Properties/CaptureValueWrapper.h"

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
using DataModel::Objects::CMultipleCaptureParamLink;
using DataModel::Objects::CParamInfo;
using Layout::CGroupLayoutCell;
using Layout::CLayoutOptions;
using Layout::CTableLayoutCell;
using LightText = GUI::LightWidgets::CTextLightWidget;

using ParamObject = DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>;

// Ignores the source values, so the Learn buttons written by the link get 0 whatever value
// triggered it.
double Released(DataModel::Objects::IConstDoubleValueIterator&) { return 0.0; }

// Fills a table column that has nothing to show, so that the cells after it land in their proper
// columns.
CGroupLayoutCell* EmptyCell() { return new CGroupLayoutCell(0, 0, 0, 0, 0, Layout::kVertical); }

}  // namespace

CMIDICCSettingsPane::CMIDICCSettingsPane(IConstMIDICCMessage const& lastMessage, IConstParamInfoList const& params,
                                         IMIDICCSettings& settings, Core::TIValue<bool>* useGlobal)
    : GUI::CWidgetEventsTarget(&GUI::CWidget::GetEventsTarget()), m_lastMessage(lastMessage), m_params(params),
      m_settings(settings), m_useGlobal(useGlobal), m_host(NewWindowBackground())
{
  SetHorizontalStep(5);
  SetVerticalStep(20);
}

CMIDICCSettingsPane::~CMIDICCSettingsPane()
{
  // The host is destroyed before the pane's base class, which must not still have it as content by
  // then.
  SetContent(nullptr);
  ReleaseControls();
}

// Ownership goes to m_ownedWidgets, while m_nativeControls keeps a plain pointer in creation
// order. Moving the unique_ptr does not move the widget, so the returned pointer holds until
// ReleaseControls.
template <class Widget, class... Args>
Widget* CMIDICCSettingsPane::AddNative(Args&&... args)
{
  auto widget = std::make_unique<Widget>(std::forward<Args>(args)...);
  Widget* raw = widget.get();
  m_ownedWidgets.push_back(std::move(widget));
  m_nativeControls.push_back(raw);
  return raw;
}

// Makes a parameter with a value of its own that is not backed by a setting. The Learn buttons and
// the all-row use it, so their states are lost when the page is released.
DataModel::Objects::CCaptureParam* CMIDICCSettingsPane::AddFreeParam(CParamInfo const& info, double value)
{
  auto param = std::make_unique<DataModel::Objects::CCaptureParam>();
  param->info = info;
  param->SetValue(value);
  m_ownedFreeParams.push_back(std::move(param));
  return m_ownedFreeParams.back().get();
}

// The wrappers of a row start out in a struct local to one loop pass; moved here, they last as
// long as the controls and links that point at them.
ParamWrapper* CMIDICCSettingsPane::Keep(std::unique_ptr<ParamWrapper> wrapper)
{
  m_ownedWrappers.push_back(std::move(wrapper));
  return m_ownedWrappers.back().get();
}

// Pass true for a link that must act only when a source is changed, as for the all-row, where
// building the page must not overwrite the settings. The links that mirror a state, use-global and
// a row's learning, pass false.
CMultipleCaptureParamLink* CMIDICCSettingsPane::AddMultiLink(bool triggerOnModify)
{
  m_multiLinks.push_back(std::make_unique<CMultipleCaptureParamLink>());
  CMultipleCaptureParamLink* link = m_multiLinks.back().get();
  link->SetTriggerOnModify(triggerOnModify);
  link->SetEnabled(true);
  return link;
}

// Without a use-global value nothing is bound and the controls keep their own enabled state.
void CMIDICCSettingsPane::BindBooleanControl(Core::IEnable& control, CMultipleCaptureParamLink& link)
{
  if (!m_useGlobal)
    return;
  m_enableBindings.push_back(NewEnableBinding(control));
  link.AddTarget(m_enableBindings.back().get());
}

void CMIDICCSettingsPane::ReleaseControls()
{
  // Switched off before its ends are taken away, so that the teardown itself cannot copy a channel
  // or number into a setting.
  for (auto& link : m_learnLinks) {
    link->SetEnabled(false);
    link->SetTarget(nullptr);
    link->SetSource(nullptr);
  }
  for (auto& link : m_multiLinks)
    link->Disconnect();
  // The enabled states of controls and links first, then the controls, then the parameters
  // they show, then the links.
  m_enableBindings.clear();
  m_ownedWidgets.clear();
  if (GUI::ILightWidget* root = m_host.GetLightWidget()) {
    if (GUI::IInputManager* input = root->GetInputManager()) {
      input->SetCaptureWidget(nullptr);
      input->SetFocusWidget(nullptr);
    }
    root->RemoveAllChildren();
  }
  // The wrappers can go only now, because the Min and Max texts just removed from the root pointed
  // at them.
  m_ownedWrappers.clear();
  m_ownedConstWrappers.clear();
  m_ownedFreeParams.clear();
  m_learnLinks.clear();
  m_multiLinks.clear();
  // The rows, the all-row and the control lists hold plain pointers to deleted widgets by now, so
  // they are cleared with them.
  m_rows.clear();
  m_allRow = SRowControls();
  m_useGlobalCheckBox = nullptr;
  m_nativeControls.clear();
  m_lightControls.clear();
}

bool CMIDICCSettingsPane::OnCreate(GUI::IWindowCreateEvent const& event)
{
  if (!GUI::CWidgetEventsTarget::OnCreate(event))
    return false;
  // Starts from empty lists even if an earlier window left something behind; otherwise the rows
  // would be added a second time.
  ReleaseControls();
  const bool output = m_isOutput;
  const double firstChannel = output ? 1.0 : 0.0;

  // 1. The last message's channel and number, the sources of every row's learning.
  auto* message = const_cast<IConstMIDICCMessage*>(&m_lastMessage);
  // The cast only gives the factory the pointer type it takes; the message is read through
  // GetChannel and GetNumber and not written here.
  m_ownedConstWrappers.emplace_back(
      DataModel::NewConstCaptureValueWrapper(message, IntegerInfo("Channel", firstChannel, 16.0, firstChannel),
                                             &IConstMIDICCMessage::GetChannel, m_lastMessage.GetChangedEvents()));
  // Points at the wrapper itself, not at the list's element, so it stays valid when the next
  // emplace_back makes the list grow.
  auto* lastChannel = m_ownedConstWrappers.back().get();
  m_ownedConstWrappers.emplace_back(DataModel::NewConstCaptureValueWrapper(
      message, IntegerInfo("CC", 0.0, 127.0, 0.0), &IConstMIDICCMessage::GetNumber, m_lastMessage.GetChangedEvents()));
  auto* lastNumber = m_ownedConstWrappers.back().get();

  // 2. One "Learn" at a time: a pressed one writes 0 to all the others.
  CMultipleCaptureParamLink* learnExclusive = AddMultiLink(true);
  // The link writes the function's result to its targets, here 0 in place of the pressed button's
  // 1.
  learnExclusive->SetMuxFunction(&Released);

  // 3., 4.
  if (!m_host.Create(*this))
    return false;
  SetContent(&m_host);
  GUI::ILightWidget& labels = *m_host.GetLightWidget();
  std::unique_ptr<CGroupLayoutCell> root(new CGroupLayoutCell(0, 0, 15, 5, 15, Layout::kVertical));

  auto cellOf = [](GUI::IWidget& widget) { return new GUI::CWidgetLayoutCell(&widget, 0, 0, 0, Layout::kVertical); };
  auto lightCellOf = [](GUI::ILightWidget& widget) {
    return new GUI::CLightWidgetLayoutCell(&widget, 0, 0, 0, Layout::kVertical);
  };
  const Graphics::CFontDescription dataFont = DialogFont(false);
  const Graphics::CFontDescription headerFont = DialogFont(true);
  const Graphics::CFontDescription allFont = DialogFont(true, true);
  // The labels are allocated here and handed to the root light widget; no list of the pane keeps
  // them.
  auto label = [&](char const* text, Graphics::CFontDescription const& font) {
    auto* widget = new LightText(false);
    SetUpLabel(*widget, text, &font);
    labels.AddChild(widget, 1);
    return widget;
  };

  // 5. "Use global setting" greys every control of the table.
  CMultipleCaptureParamLink* globalFlag = AddMultiLink(false);
  // Reversed so that a ticked "Use global setting" disables the bound controls. Without a
  // use-global value the link gets neither source nor targets.
  globalFlag->SetReverse(true);
  if (m_useGlobal) {
    ParamWrapper* flag = Keep(NewBoolParam(*m_useGlobal));
    globalFlag->AddSource(flag);
    auto* row = new CGroupLayoutCell(0, 0, 0, 0, 5, Layout::kHorizontal);
    m_useGlobalCheckBox = AddNative<CGUISysParamCheckBox>(flag);
    m_useGlobalCheckBox->Create(m_host);
    row->AddCell(cellOf(*m_useGlobalCheckBox), CLayoutOptions(), 1);
    row->AddCell(lightCellOf(*label("Use global setting", dataFont)), CLayoutOptions(), 1);
    root->AddCell(row, LeftAligned(), 1);
  }
  auto bind = [&](Core::IEnable& control) { BindBooleanControl(control, *globalFlag); };

  // 6. The table.
  auto* table = new CTableLayoutCell(0, 0, 10, 5);
  root->AddCell(table, CLayoutOptions(), 1);
  const CTableLayoutCell::CRowSpec automatic{-1.0f, -1};

  // 7. Header row.
  table->AddRow(automatic);
  auto twoLines = [&](char const* first, char const* second, Graphics::CFontDescription const& secondFont) {
    auto* column = new CGroupLayoutCell(0, 0, 0, 0, 0, Layout::kVertical);
    column->AddCell(lightCellOf(*label(first, headerFont)), CLayoutOptions(), 1);
    column->AddCell(lightCellOf(*label(second, secondFont)), CLayoutOptions(), 1);
    table->AddCell(column, TopAligned(), 1);
  };
  table->AddCell(lightCellOf(*label("Parameter Name", headerFont)), TopAligned(), 1);
  table->AddCell(EmptyCell(), TopAligned(), 1);
  if (output)
    twoLines("Enable", "Autom.", headerFont);
  twoLines("Enable", "MIDI", headerFont);
  twoLines("Channel", output ? "(1-16)" : "(0-16)", dataFont);
  twoLines("CC", "(0-127)", dataFont);
  // These stand above the Learn button and the two spacer cells of each row. For inputs the
  // columns run name, spacer, MIDI, channel, CC and three empty ones, so Response is the ninth;
  // for outputs the automation column makes it the tenth. Header, all-row and parameter rows must
  // keep the same count up to that point.
  for (int i = 0; i < 3; ++i)
    table->AddCell(EmptyCell(), TopAligned(), 1);
  twoLines("Control", "Response", headerFont);
  twoLines("Control", "Min", headerFont);
  twoLines("Control", "Max", headerFont);

  auto editBox = [&](ParamObject* param) {
    auto* box = AddNative<CGUISysParamTextEditBox>(param);
    box->SetSize(Core::C2DSize(30, 20));
    box->Create(m_host);
    box->GetTextControl().GetFormatter().SetTextTemplate("{value}");
    bind(*box);
    table->AddCell(cellOf(*box), CLayoutOptions(), 1);
    return box;
  };
  auto checkBox = [&](ParamObject* param) {
    auto* box = AddNative<CGUISysParamCheckBox>(param);
    box->Create(m_host);
    bind(*box);
    table->AddCell(cellOf(*box), CLayoutOptions(), 1);
    return box;
  };
  auto curveList = [&](ParamObject* param) {
    auto* list = AddNative<CGUISysParamDropDownList>(param);
    list->SetSize(Core::C2DSize(72, 22));
    list->Create(m_host);
    list->InitStorage(kCurveCount, 0);
    // The position in the list is the value the parameter stores, so all 13 entries are added in
    // index order, even one whose name comes back empty.
    for (int entry = 0; entry < kCurveCount; ++entry)
      list->AddItem(CurveEntryName(entry, output));
    list->SetFont(dataFont);
    list->InvalidateAll();
    bind(*list);
    table->AddCell(cellOf(*list), CLayoutOptions(), 1);
    return list;
  };

  // 8. The "All Parameters " row: its controls write one column of every row when changed,
  // never when built.
  table->AddRow(automatic);
  // Opening another row at once leaves the one before it without cells, as a gap below the header.
  table->AddRow(automatic);
  table->AddCell(lightCellOf(*label("All Parameters ", allFont)), LeftAligned(), 1);
  table->AddCell(EmptyCell(), CLayoutOptions(), 1);
  // Returns the source parameter for the control and the link to which each row later adds its own
  // field as a target. Entering 5 under the channel column, for example, writes 5 to the channel
  // of every row. The source starts at its default and does not reflect what the rows hold.
  auto allColumn = [&](CParamInfo const& info) {
    DataModel::Objects::CCaptureParam* source = AddFreeParam(info, info.GetDefaultValue());
    CMultipleCaptureParamLink* link = AddMultiLink(true);
    link->AddSource(source);
    return std::make_pair(source, link);
  };
  // Stays null for inputs, so it may be used only where output is true.
  CMultipleCaptureParamLink* allAutomation = nullptr;
  if (output) {
    auto column = allColumn(TwoStateInfo("All Automation"));
    m_allRow.automation = checkBox(column.first);
    allAutomation = column.second;
  }
  auto midiColumn = allColumn(TwoStateInfo("All MIDI"));
  m_allRow.midi = checkBox(midiColumn.first);
  auto channelColumn = allColumn(IntegerInfo("All Channels", firstChannel, 16.0, firstChannel));
  m_allRow.channel = editBox(channelColumn.first);
  // Covers the CC, Learn and two spacer columns, so that the curve list falls under Response.
  // Controller numbers have no common control.
  for (int i = 0; i < 4; ++i)
    table->AddCell(EmptyCell(), CLayoutOptions(), 1);
  auto curveColumn = allColumn(IntegerInfo("All Responses", 0.0, kCurveCount - 1, kLinearCurve));
  m_allRow.curve = curveList(curveColumn.first);

  // 9. A separator, then one row per parameter.
  table->AddRow(CTableLayoutCell::CRowSpec{-1.0f, 5});
  // The shorter list decides: 10 settings and 8 parameters give 8 rows. A null on either side
  // skips the pair, so an index into m_rows need not match the parameter's index.
  const std::int32_t count = m_settings.GetCount() < m_params.GetCount() ? m_settings.GetCount() : m_params.GetCount();
  for (std::int32_t i = 0; i < count; ++i) {
    IMIDICCSetting* setting = m_settings.GetAt(i);
    DataModel::Objects::IConstParamInfo const* info = m_params.GetAt(i);
    if (!setting || !info)
      continue;
    // No write lock is passed, so edits in this table store their values without taking one.
    SMIDICCSettingParams fields = MakeMIDICCSettingParams(*setting, *info, output, nullptr);
    SRowControls row;
    table->AddRow(automatic);

    // Two links per row, one for the channel and one for the number, because a link of this kind
    // has a single source and a single target.
    m_learnLinks.push_back(std::make_unique<DataModel::Objects::CCaptureParamLink>(lastChannel));
    DataModel::Objects::CCaptureParamLink* learnChannel = m_learnLinks.back().get();
    m_learnLinks.push_back(std::make_unique<DataModel::Objects::CCaptureParamLink>(lastNumber));
    DataModel::Objects::CCaptureParamLink* learnNumber = m_learnLinks.back().get();
    // Turns the link's own enabled state into a parameter, so that the row's Learn button can
    // switch the copying on and off through another link.
    m_enableBindings.push_back(NewEnableBinding(*learnChannel));
    ParamWrapper* learnChannelOn = m_enableBindings.back().get();
    m_enableBindings.push_back(NewEnableBinding(*learnNumber));
    ParamWrapper* learnNumberOn = m_enableBindings.back().get();

    table->AddCell(lightCellOf(*label(info->GetName() ? info->GetName() : "", dataFont)), LeftAligned(), 1);
    table->AddCell(EmptyCell(), CLayoutOptions(), 1);
    if (output) {
      ParamWrapper* automation = Keep(std::move(fields.automationEnabled));
      row.automation = checkBox(automation);
      allAutomation->AddTarget(automation);
    }
    ParamWrapper* midi = Keep(std::move(fields.midiEnabled));
    row.midi = checkBox(midi);
    midiColumn.second->AddTarget(midi);
    ParamWrapper* channel = Keep(std::move(fields.channel));
    row.channel = editBox(channel);
    // The wrapper shown in the edit box is also the target here and of the all-row. A typed, a
    // learned and a spread channel thus all reach the setting by the same path.
    learnChannel->SetTarget(channel);
    channelColumn.second->AddTarget(channel);
    ParamWrapper* number = Keep(std::move(fields.number));
    row.number = editBox(number);
    learnNumber->SetTarget(number);

    // Starts at 0, so a freshly built table has no row learning.
    DataModel::Objects::CCaptureParam* learn = AddFreeParam(TwoStateInfo("Learn"), 0.0);
    learnExclusive->AddSource(learn);
    // Each button is both source and target, so it can release the others and be released by them.
    // With row 2 learning, a press on row 5 sets row 2's parameter to 0, and row 2's own link
    // below then turns off its channel and number copying.
    learnExclusive->AddTarget(learn);
    CMultipleCaptureParamLink* learning = AddMultiLink(false);
    learning->AddSource(learn);
    learning->AddTarget(learnChannelOn);
    learning->AddTarget(learnNumberOn);
    row.learn = AddNative<CGUISysParamCheckBox>(learn);
    row.learn->SetText("Learn");
    row.learn->SetPushLike(true);
    row.learn->SetSize(Core::C2DSize(60, 25));
    row.learn->Create(m_host);
    bind(*row.learn);
    table->AddCell(cellOf(*row.learn), CLayoutOptions(), 1);

    // The two spacer cells counted in the header; dropping one would shift the curve, Min and Max
    // out of their columns.
    table->AddCell(EmptyCell(), CLayoutOptions(), 1);
    table->AddCell(EmptyCell(), CLayoutOptions(), 1);
    ParamWrapper* curve = Keep(std::move(fields.curve));
    row.curve = curveList(curve);
    curveColumn.second->AddTarget(curve);

    // Handles both ends of the range alike. The test at the end compares the address of the field,
    // not its content, so it still tells Min from Max after the wrapper has been moved out.
    for (auto* bound : {&fields.min, &fields.max}) {
      ParamWrapper* param = Keep(std::move(*bound));
      auto* text = new CGUIParamTextControl(param, false);
      ConfigureRangeText(*text, dataFont, param->GetInfo()->GetUnit());
      labels.AddChild(text, 1);
      // Only a plain pointer is kept; the text control is held by the root light widget and goes
      // when its children are removed.
      m_lightControls.push_back(text);
      bind(*text);
      table->AddCell(lightCellOf(*text), CLayoutOptions(), 1);
      (bound == &fields.min ? row.min : row.max) = text;
    }
    // Stored once all pointers of the row are set, since the list receives a copy.
    m_rows.push_back(row);
  }

  // 10. Laid out once; both scroll bars are offered.
  root->LayoutAt(Core::C2DVector(0, 0));
  m_host.SetSize(root->GetSize());
  ShowVerticalScrollBar();
  ShowHorizontalScrollBar();
  return true;
}

void CMIDICCSettingsPane::OnDestroy(GUI::IEvent const& event)
{
  // The controls go before the base handles the event, and the destructor's own ReleaseControls
  // then finds the lists empty.
  ReleaseControls();
  GUI::CWidgetEventsTarget::OnDestroy(event);
}

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
