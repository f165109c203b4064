#include "Orchid/SkinEngine/Window/GUISkinData.h"

#include "Orchid/GUI/IChildCreate.h"
#include "Orchid/GUI/ILightWidget.h"
#include "Orchid/Layout/ILayoutCell.h"
#include "Orchid/Layout/ITableLayoutRow.h"

#include <algorithm>
#include <memory>
#include <unordered_set>
#include <utility>

namespace Orchid {
namespace SkinEngine {

CGUISkinData::CGUISkinData(System::ITimerProvider* timerProvider, System::IThreadInvoker* threadInvoker,
                           Core::IMessageLog* log, IPrivateFonts* fonts)
    : m_skinModel(timerProvider, threadInvoker, log), m_fonts(fonts), m_beginHandler(this, &CGUISkinData::BeginCapture),
      m_endHandler(this, &CGUISkinData::EndCapture)
{
}

CGUISkinData::~CGUISkinData() { Clear(); }

void CGUISkinData::AddPrivateFont(char const* path) { m_privateFonts.emplace_back(path); }

namespace {

// The lists hold what the skin data owns, deleted in Clear; a widget already held (in held)
// stays so.
template <class W>
void Keep(std::vector<W*>& list, std::unordered_set<void const*>& held, std::unique_ptr<W> widget)
{
  if (widget && held.insert(widget.get()).second)
    list.push_back(widget.get());
  widget.release();
}

}  // namespace

void CGUISkinData::AddWidget(std::unique_ptr<GUI::ICreatableWidget> widget)
{
  Keep(m_widgets, m_heldWidgets, std::move(widget));
}

void CGUISkinData::AddLightWidget(std::unique_ptr<GUI::ILightWidget> widget)
{
  Keep(m_lightWidgets, m_heldLightWidgets, std::move(widget));
}

void CGUISkinData::RemoveWidgetsFromOpenList(ISkinWidgetOpenList& list)
{
  for (GUI::ICreatableWidget* widget : m_widgets)
    list.RemoveOpenWidget(widget);
}

void CGUISkinData::AddRootCell(Layout::ILayoutCell* cell) { m_rootCells.push_back(cell); }

void CGUISkinData::AddTableRow(Layout::ITableLayoutRow* row) { m_tableRows.push_back(row); }

void CGUISkinData::AddDisconnectCommand(Core::ICommand* command) { m_disconnectCommands.push_back(command); }

void CGUISkinData::AddCaptureSource(Core::IConstCapture* source)
{
  m_captureSources.push_back(source);
  source->GetBeginCaptureEvents()->AddListener(&m_beginHandler);
  source->GetEndCaptureEvents()->AddListener(&m_endHandler);
}

void CGUISkinData::RemoveCaptureSource(Core::IConstCapture* source)
{
  m_captureSources.erase(std::remove(m_captureSources.begin(), m_captureSources.end(), source), m_captureSources.end());
  source->GetBeginCaptureEvents()->RemoveListener(&m_beginHandler);
  source->GetEndCaptureEvents()->RemoveListener(&m_endHandler);
}

void CGUISkinData::BeginCapture()
{
  if (m_captureCount++ == 0)
    m_beginEvents.Notify();
}

void CGUISkinData::EndCapture()
{
  if (m_captureCount <= 0)
    return;
  if (--m_captureCount == 0)
    m_endEvents.Notify();
}

void CGUISkinData::Disconnect()
{
  m_skinModel.Disconnect();
  for (auto it = m_rootCells.rbegin(); it != m_rootCells.rend(); ++it)
    (*it)->SetLayoutEnabled(false);
  for (auto it = m_rootCells.rbegin(); it != m_rootCells.rend(); ++it)
    (*it)->Detach();
  for (auto it = m_lightWidgets.rbegin(); it != m_lightWidgets.rend(); ++it)
    if (GUI::ILightWidget* parent = (*it)->GetParent())
      parent->RemoveChild(*it);
  // The connect-back commands are dependents of the entries they were bound to: forgotten
  // before they go.
  m_skinModel.GetObjects()->ForgetDependents(&static_cast<ISkinModel const&>(m_skinModel));
  // A command may hand over another one; index so that growth is safe and later ones run too.
  for (std::size_t i = 0; i < m_disconnectCommands.size(); ++i) {
    Core::ICommand* command = m_disconnectCommands[i];
    m_disconnectCommands[i] = nullptr;
    command->Execute();
    delete command;
  }
  m_disconnectCommands.clear();
}

void CGUISkinData::Clear()
{
  for (Core::IConstCapture* source : m_captureSources) {
    source->GetBeginCaptureEvents()->RemoveListener(&m_beginHandler);
    source->GetEndCaptureEvents()->RemoveListener(&m_endHandler);
  }
  m_captureSources.clear();
  m_captureCount = 0;

  Disconnect();
  m_skinModel.Clear();

  // Rows go first: a row may belong to a table that is itself a root cell.
  for (auto it = m_tableRows.rbegin(); it != m_tableRows.rend(); ++it)
    (*it)->Remove();
  m_tableRows.clear();
  for (auto it = m_rootCells.rbegin(); it != m_rootCells.rend(); ++it)
    delete *it;
  m_rootCells.clear();
  for (auto it = m_widgets.rbegin(); it != m_widgets.rend(); ++it)
    delete *it;
  m_widgets.clear();
  for (auto it = m_lightWidgets.rbegin(); it != m_lightWidgets.rend(); ++it)
    delete *it;
  m_lightWidgets.clear();
  m_heldWidgets.clear();
  m_heldLightWidgets.clear();

  // After every widget that could draw with them is gone; once per hand-over.
  if (m_fonts != nullptr)
    for (Core::CCharString const& path : m_privateFonts)
      m_fonts->RemovePrivateFont(path.CStr());
  m_privateFonts.clear();
}

}  // namespace SkinEngine
}  // namespace Orchid
