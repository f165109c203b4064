/*
 * Keeps the context in which skin elements are opened and closed, and delays the opening of
 * widgets until the whole content is read. Element handlers push parents, cells, fonts and
 * colours; an empty stack falls back to the root state, which is how a collection item inherits
 * the place where its collection stood. Widgets are queued with the parent and sibling current at
 * that moment, and BuildWidgets links the model and then runs the queue. SaveState and
 * RestoreState carry the root context from one handler to the next.
 */
#include "Orchid/SkinEngine/UIElements/SkinUIElementsHandler.h"

#include <cstring>

#include "Orchid/GUI/Tooltip.h"

#include "Orchid/GUI/ResourcesManager.h"
#include "Orchid/GUI/Widgets/WidgetAdapter.h"
#include "Orchid/Graphics/FontManager.h"
#include "Orchid/Graphics/IFont.h"
#include "Orchid/Layout/IGroupLayoutCell.h"
#include "Orchid/Layout/TableLayoutCell.h"
#include "Orchid/SkinEngine/UIElements/OpenWidgetCommands.h"
#include "Orchid/SkinEngine/UIElements/SkinUICollectionItemFactory.h"
#include "Orchid/SkinEngine/UIElements/UIElementTable.h"
#include "Orchid/SkinEngine/Window/ISkinUI.h"

namespace Orchid {
namespace SkinEngine {

CSkinUIElementsHandler::CHandlerState::CHandlerState()
{
  // The description starts from its defaults, so whatever is not copied from the system font below
  // keeps a default value.
  font = Graphics::CFontDescription();
  Graphics::IFont const& system = Graphics::GetDefaultFont();
  font.SetFaceName(system.GetFaceName());
  font.SetWidth(system.GetWidth());
  font.SetHeight(system.GetHeight());
  font.SetQuality(system.GetQuality());
  font.SetItalic(system.GetItalic());
  font.SetStrikeOut(system.GetStrikeOut());
  font.SetAngle(system.GetAngle());
  font.SetWeight(400);
  font.SetUnderline(false);
}

// The open-list target is this handler until SetOpenListTarget names another. Extra elements are
// not known yet, so whoever sets them later has to call RegisterElements again for them to take
// effect.
CSkinUIElementsHandler::CSkinUIElementsHandler(ISkinUI& owner, CSkinParser& parser, Core::IMessageLog* log,
                                               GUI::CResourcesManager& resources, ISkinUI* outer)
    : m_owner(owner), m_outer(outer), m_parser(parser), m_log(log), m_resources(resources),
      m_modelFactory(outer ? outer->GetSkinModel() : nullptr, log, &parser, owner.GetSkinModel()),
      m_openListTarget(this)
{
  ResetPendingState();
  RegisterElements();
}

CSkinUIElementsHandler::~CSkinUIElementsHandler() { ResetPendingState(); }

ISkinModel& CSkinUIElementsHandler::GetSkinModel() const { return *m_owner.GetSkinModel(); }

void CSkinUIElementsHandler::Log(int kind, char const* text) const
{
  if (!m_log)
    return;
  // Information goes out as given; a caller that wants the place in it adds it, as
  // ReportUnreadAttribute does.
  if (kind == CSkinModelFactory::kInformation)
    m_log->AddMessage(kind, text, 0);
  else
    m_log->AddMessage(kind, m_parser.Located(text).c_str(), 0);
}

Graphics::IFont const& CSkinUIElementsHandler::GetDefaultTooltipFont()
{
  // A tooltip that has no window yet holds the font its window starts with.
  if (!m_defaultTooltipFont) {
    GUI::Widgets::CTooltip probe;
    // A copy is kept because the probe, and its font with it, ends with this block.
    m_defaultTooltipFont.reset(probe.GetFont().Clone());
  }
  return *m_defaultTooltipFont;
}

// ---- registration

namespace {

// The element's name as the skin writes it (a definition's, not its base type's).
char const* WrittenName(CSkinUIElementsHandler& handler, char const* element)
{
  char const* written = handler.GetParser().GetCurrentElementName();
  // The parser may have no current name, or an empty one; the handler's own element name then
  // serves.
  return written && *written ? written : element;
}

}  // namespace

void CSkinUIElementsHandler::ReportUnreadAttribute(CSkinUIElementsHandler& handler, char const* element,
                                                   char const* attribute)
{
  // A misspelt attribute is not silent for the skin's author ("base_type" is the definitions').
  if (std::strcmp(attribute, "base_type") == 0)
    return;
  element = WrittenName(handler, element);
  Core::CCharString text;
  // The attribute's name is cut to 60 characters in the message.
  text.Format("%s: '%.60s' is not an attribute of this element, ignored.", element, attribute);
  handler.Log(CSkinModelFactory::kInformation, handler.GetParser().Located(text.CStr()).c_str());
}

void CSkinUIElementsHandler::ReportWrongValue(CSkinUIElementsHandler& handler, char const* element,
                                              SElementAttribute const& attribute, char const* value,
                                              std::string const& why)
{
  handler.Log(CSkinModelFactory::kWarning,
              WrongValueMessage(WrittenName(handler, element), attribute, value, why).c_str());
}

void CSkinUIElementsHandler::RegisterElements()
{
  m_modelFactory.RegisterElements();
  SkinUIElementHandlers().RegisterInto(m_parser, *this, EReadPass::kMain, ReportUnreadAttribute, ReportWrongValue);
  if (m_extra)
    m_extra->RegisterInto(m_parser, *this, EReadPass::kMain, ReportUnreadAttribute, ReportWrongValue);
}

// No report functions are passed for this pass; RegisterElements hands them over for the main one.
void CSkinUIElementsHandler::RegisterPreParseElements()
{
  m_modelFactory.RegisterPreParseElements();
  SkinUIElementHandlers().RegisterInto(m_parser, *this, EReadPass::kPreParse);
  if (m_extra)
    m_extra->RegisterInto(m_parser, *this, EReadPass::kPreParse);
}

// ---- build

bool CSkinUIElementsHandler::BuildWidgets()
{
  // A failed linking does not stop the build: the widgets still open, and the caller learns of the
  // failure from the result.
  const bool linked = m_modelFactory.LinkObjects();
  // The skin applies its whole layout once, here. An item built while the skin is read leaves it
  // to the skin's build; one built later (a count raised) is laid out at once, as the layout it
  // joins already is.
  if (Layout::IGroupLayoutCell* cell = m_rootState.parentCell)
    cell->SetLayoutEnabled(m_root || cell->IsLayoutEnabled());
  Log(CSkinModelFactory::kInformation, "Building widgets...");
  // A command may queue others (a collection replayed at once); they run in turn.
  for (std::size_t i = 0; i < m_openList.size(); ++i) {
    std::unique_ptr<Core::ICommand> command(std::move(m_openList[i].command));
    if (command)
      command->Execute();
  }
  m_openList.clear();
  // This comes after the loop, since a collection replayed by a command still has to queue its
  // widgets here. Items created from now on open their own.
  for (CSkinUICollectionItemFactory* factory : m_pendingItemFactories)
    factory->SetOpenListTarget(nullptr);
  m_pendingItemFactories.clear();
  return linked;
}

// ---- states

namespace {

// Both overloads give null for a missing container, so states without a cell or table can be saved
// too.
Layout::ILayoutCell* PositionOf(Layout::IGroupLayoutCell* cell) { return cell ? cell->GetCurrentCell() : nullptr; }

Layout::ITableLayoutRow* PositionOf(Layout::CTableLayoutCell* table)
{
  return table ? table->GetCurrentRow() : nullptr;
}

}  // namespace

// Flattens the context at this point of the reading: inside two nested cells, the inner one
// becomes the state's parentCell. A handler restored from it can start with empty stacks. Light
// mode has no stack and comes from the root state.
void CSkinUIElementsHandler::CaptureState(CHandlerState& state) const
{
  state = CHandlerState();
  state.parentCell = GetCurrentParentCell();
  state.table = GetCurrentTable();
  state.nativeParent = GetCurrentNativeParent();
  state.lightParent = GetCurrentLightParent();
  state.previousNative = m_previousSibling.first;
  state.previousLight = m_previousSibling.second;
  state.container3D = GetCurrent3DContainer();
  state.textColour = GetCurrentTextColour();
  state.font = GetCurrentFont();
  state.lightMode = m_rootState.lightMode;
  state.parentCellPosition = PositionOf(state.parentCell);
  state.tablePosition = PositionOf(state.table);
}

void CSkinUIElementsHandler::SaveState(CHandlerState& state) const
{
  // The root's parents, font and colour are kept as they were; only the sibling and the positions
  // are taken anew, so that the next item goes after what this one added.
  state = m_rootState;
  state.previousNative = m_previousSibling.first;
  state.previousLight = m_previousSibling.second;
  state.parentCellPosition = PositionOf(state.parentCell);
  state.tablePosition = PositionOf(state.table);
}

// The stacks are left alone, and an entry on them hides the restored value, so the state shows
// through only where they are empty.
void CSkinUIElementsHandler::RestoreState(CHandlerState const& state)
{
  m_rootState = state;
  // The row first: a table that is also the parent cell then finds its cell in that row. No
  // position (nothing before it when saved) is the beginning.
  if (state.table)
    state.table->SetCurrentRow(state.tablePosition);
  if (state.parentCell)
    state.parentCell->FindCell(state.parentCellPosition);
  m_previousSibling = std::make_pair(state.previousNative, state.previousLight);
}

// Commands still queued are destroyed without being run. The root state, the previous sibling, the
// open-list target and the pending item factories stay as they are.
void CSkinUIElementsHandler::ResetPendingState()
{
  m_openList.clear();
  m_parentCells.clear();
  m_tables.clear();
  m_containers3D.clear();
  m_widgetParents.clear();
  m_fonts.clear();
  m_textColours.clear();
  m_modelFactory.DiscardPending();
}

// ---- current values

Layout::IGroupLayoutCell* CSkinUIElementsHandler::GetCurrentParentCell() const
{
  return m_parentCells.empty() ? m_rootState.parentCell : m_parentCells.back();
}

Layout::CTableLayoutCell* CSkinUIElementsHandler::GetCurrentTable() const
{
  return m_tables.empty() ? m_rootState.table : m_tables.back();
}

GUI::OpenGL::I3DObject* CSkinUIElementsHandler::GetCurrent3DContainer() const
{
  return m_containers3D.empty() ? m_rootState.container3D : m_containers3D.back();
}

// The reference may point into the font stack, so it holds only until the next font is pushed or
// popped.
Graphics::CFontDescription const& CSkinUIElementsHandler::GetCurrentFont() const
{
  return m_fonts.empty() ? m_rootState.font : m_fonts.back();
}

COLORREF CSkinUIElementsHandler::GetCurrentTextColour() const
{
  return m_textColours.empty() ? m_rootState.textColour : m_textColours.back();
}

// Native and light parents are pushed as a pair, and the top pair alone decides. If its native
// half is null the result is null, even when the root state has a native parent.
GUI::IWidget* CSkinUIElementsHandler::GetCurrentNativeParent() const
{
  return m_widgetParents.empty() ? m_rootState.nativeParent : m_widgetParents.back().first;
}

GUI::ILightWidget* CSkinUIElementsHandler::GetCurrentLightParent() const
{
  return m_widgetParents.empty() ? m_rootState.lightParent : m_widgetParents.back().second;
}

// ---- pops

void CSkinUIElementsHandler::PopWidgetParent()
{
  if (m_widgetParents.empty()) {
    m_previousSibling = std::make_pair(m_rootState.previousNative, m_rootState.previousLight);
    return;
  }
  m_previousSibling = m_widgetParents.back();
  m_widgetParents.pop_back();
}

// Each stack is checked for itself, so an element that pushed only one of the two relies on the
// other being empty; otherwise an enclosing element's entry is popped.
void CSkinUIElementsHandler::PopFontAndColour()
{
  if (!m_fonts.empty())
    m_fonts.pop_back();
  if (!m_textColours.empty())
    m_textColours.pop_back();
}

// Tables, widget parents and 3-D containers are not touched; they have pops of their own.
void CSkinUIElementsHandler::PopElementState()
{
  PopFontAndColour();
  if (!m_parentCells.empty())
    m_parentCells.pop_back();
}

void CSkinUIElementsHandler::PopParentCell()
{
  if (!m_parentCells.empty())
    m_parentCells.pop_back();
}

void CSkinUIElementsHandler::PopTable()
{
  if (!m_tables.empty())
    m_tables.pop_back();
}

void CSkinUIElementsHandler::Pop3DContainer()
{
  if (!m_containers3D.empty())
    m_containers3D.pop_back();
}

// ---- open list

void CSkinUIElementsHandler::QueueWidgetOpen(GUI::ICreatableWidget* widget)
{
  // Parent and sibling are read now and stored in the command, as both will have changed by the
  // time it runs. A light parent wins over a native one, and the sibling passed is the native half
  // in either case.
  GUI::IWidget* previous = m_previousSibling.first;
  if (GUI::ILightWidget* light = GetCurrentLightParent())
    m_openListTarget->AddOpenWidget(widget, new TOpenWidgetCommand<GUI::ILightWidget>(widget, light, previous));
  else if (GUI::IWidget* native = GetCurrentNativeParent())
    m_openListTarget->AddOpenWidget(widget, new TOpenWidgetCommand<GUI::IWidget>(widget, native, previous));
}

// Unlike QueueWidgetOpen, no sibling is passed. The entry without a command opens nothing in
// BuildWidgets, but it is counted and can be removed by its key.
void CSkinUIElementsHandler::QueueWindowOpen(GUI::ICreatableWidget* widget)
{
  if (GUI::ILightWidget* light = GetCurrentLightParent())
    m_openListTarget->AddOpenWidget(widget, new TOpenWindowCommand<GUI::ILightWidget>(widget, light));
  else if (GUI::IWidget* native = GetCurrentNativeParent())
    m_openListTarget->AddOpenWidget(widget, new TOpenWindowCommand<GUI::IWidget>(widget, native));
  else
    m_openListTarget->AddOpenWidget(widget, nullptr);
}

// Takes ownership of the command, which may be null. Keys are not checked for duplicates, and
// entries run in the order they were added.
void CSkinUIElementsHandler::AddOpenWidget(void const* key, Core::ICommand* command)
{
  m_openList.push_back(COpenEntry{key, std::unique_ptr<Core::ICommand>(command)});
}

// Erases the first entry with this key, and its command is destroyed without being run. The result
// is false when the key is not queued.
bool CSkinUIElementsHandler::RemoveOpenWidget(void const* key)
{
  for (auto it = m_openList.begin(); it != m_openList.end(); ++it) {
    if (it->key == key) {
      m_openList.erase(it);
      return true;
    }
  }
  return false;
}

// ---- MODEL

bool CSkinUIElementsHandler::OpenModelSection(Attributes const& attributes)
{
  const bool opened = m_modelFactory.OpenModelElement(attributes);
  // The outer priority is stored after the section has been opened, whether or not that succeeded.
  // CreateItem calls this with no attributes, so an item gets the priority without a MODEL element
  // of its own.
  if (m_outer)
    m_owner.StoreRefreshPriority(m_outer->GetRefreshPriority());
  return opened;
}

}  // namespace SkinEngine
}  // namespace Orchid
