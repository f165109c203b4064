// The element handler of a skin's GUI vocabulary: the stacks that tell each element handler
// where the element being opened belongs (parent cell, table, widget parents, 3-D container,
// font, text colour), the widgets whose windows are opened once the skin is read, and the MODEL
// reader through which elements bind to model objects. One per skin (embedded in the skin UI
// factory) and one per collection item while the item is built. GUI thread only.
#pragma once

#include "Orchid/CoreUtilities/MessageLog.h"
#include "Orchid/Graphics/FontDescription.h"
#include "Orchid/Graphics/IFont.h"
#include "Orchid/SkinEngine/Model/Reader/SkinModelFactory.h"
#include "Orchid/SkinEngine/Parser/ElementHandlerTable.h"
#include "Orchid/SkinEngine/UIElements/SkinWidgetOpenList.h"
#include "win32/Windows.h"

#include <memory>
#include <utility>
#include <vector>

namespace Orchid {
namespace GUI {
class CResourcesManager;
class ICreatableWidget;
class ILightWidget;
class IWidget;
namespace OpenGL {
class I3DObject;
}
}  // namespace GUI
namespace Layout {
class CTableLayoutCell;
class IGroupLayoutCell;
class ILayoutCell;
class ITableLayoutRow;
}  // namespace Layout
namespace SkinEngine {

class CSkinUICollectionItemFactory;
class CSkinUIFactory;
class ISkinUI;

class CSkinUIElementsHandler : public virtual ISkinWidgetOpenList
{
public:
  using Attributes = Containers::IConstNamedAttributes;

  // What every stack yields when it is empty, and what a collection item starts from.
  struct CHandlerState
  {
    // The default state: no parents, black text, light mode, the default GUI font with weight
    // 400 and no underline.
    CHandlerState();

    Layout::IGroupLayoutCell* parentCell = nullptr;
    // The parent cell's insertion point: the child cells go after this one (null: first).
    Layout::ILayoutCell* parentCellPosition = nullptr;
    Layout::CTableLayoutCell* table = nullptr;
    // The table's current row.
    Layout::ITableLayoutRow* tablePosition = nullptr;
    GUI::IWidget* nativeParent = nullptr;
    GUI::ILightWidget* lightParent = nullptr;
    GUI::IWidget* previousNative = nullptr;
    GUI::ILightWidget* previousLight = nullptr;
    GUI::OpenGL::I3DObject* container3D = nullptr;
    Graphics::CFontDescription font;
    COLORREF textColour = 0;
    bool lightMode = true;
  };

  // Nothing is owned. With an outer skin UI (a collection item) references resolve in the
  // outer skin model. Registers the main-pass element table at once.
  CSkinUIElementsHandler(ISkinUI& owner, CSkinParser& parser, Core::IMessageLog* log, GUI::CResourcesManager& resources,
                         ISkinUI* outer = nullptr);
  ~CSkinUIElementsHandler() override;
  CSkinUIElementsHandler(CSkinUIElementsHandler const&) = delete;
  CSkinUIElementsHandler& operator=(CSkinUIElementsHandler const&) = delete;

  // The MODEL elements, then the GUI element table (then the extra elements), for the main pass.
  void RegisterElements();
  // The MODEL pre-parse elements, then the GUI reference collectors.
  void RegisterPreParseElements();

  // The end of a skin (or of an item's replay): links, applies the layout once, opens the queued
  // widgets in order; the linking result.
  bool BuildWidgets();

  // The root state (not the stack tops), with the previous sibling and the current positions.
  void SaveState(CHandlerState& state) const;
  // The root state becomes state; its parent cell and table go back to its positions.
  void RestoreState(CHandlerState const& state);
  // A fresh state from the current values (stack tops, else the root state).
  void CaptureState(CHandlerState& state) const;
  // Drops the open list, the stacks and what the MODEL reader holds pending.
  void ResetPendingState();

  // Current values: the top of each stack, or the root state's member.
  Layout::IGroupLayoutCell* GetCurrentParentCell() const;
  Layout::CTableLayoutCell* GetCurrentTable() const;
  GUI::OpenGL::I3DObject* GetCurrent3DContainer() const;
  Graphics::CFontDescription const& GetCurrentFont() const;
  COLORREF GetCurrentTextColour() const;
  GUI::IWidget* GetCurrentNativeParent() const;
  GUI::ILightWidget* GetCurrentLightParent() const;
  bool IsLightMode() const { return m_rootState.lightMode; }
  CHandlerState const& GetRootState() const { return m_rootState; }

  // What element handlers push; the close kinds pop it.
  void PushParentCell(Layout::IGroupLayoutCell* cell) { m_parentCells.push_back(cell); }
  void PushTable(Layout::CTableLayoutCell* table) { m_tables.push_back(table); }
  void Push3DContainer(GUI::OpenGL::I3DObject* container) { m_containers3D.push_back(container); }
  void PushFont(Graphics::CFontDescription const& font) { m_fonts.push_back(font); }
  void PushTextColour(COLORREF colour) { m_textColours.push_back(colour); }
  void PushWidgetParent(GUI::IWidget* native, GUI::ILightWidget* light) { m_widgetParents.emplace_back(native, light); }
  // The top pair becomes the previous sibling; with none, the root state's previous widgets.
  void PopWidgetParent();
  // Font, text colour and parent cell, each when not empty.
  void PopElementState();
  void PopFontAndColour();
  void PopParentCell();
  void PopTable();
  void Pop3DContainer();
  std::size_t GetParentCellDepth() const { return m_parentCells.size(); }

  // Native widgets (and adapters of light widgets) open into the current parent after the
  // previous sibling; with no parent nothing is queued.
  void QueueWidgetOpen(GUI::ICreatableWidget* widget);
  // Tooltips open into the current parent; with none an entry without command is kept.
  void QueueWindowOpen(GUI::ICreatableWidget* widget);

  // ISkinWidgetOpenList: the handler's own list.
  void AddOpenWidget(void const* key, Core::ICommand* command) override;
  bool RemoveOpenWidget(void const* key) override;
  std::size_t GetOpenWidgetCount() const { return m_openList.size(); }

  // Where open commands go: this handler, or, while a skin is first built, the skin's own list.
  void SetOpenListTarget(ISkinWidgetOpenList* target) { m_openListTarget = target ? target : this; }
  ISkinWidgetOpenList* GetOpenListTarget() const { return m_openListTarget; }
  void SetRoot(bool root) { m_root = root; }
  bool IsRoot() const { return m_root; }
  // Kept until the next BuildWidgets clears their open-list target.
  void AddPendingItemFactory(CSkinUICollectionItemFactory* factory) { m_pendingItemFactories.push_back(factory); }

  // The MODEL open handler on the attributes; an item takes over the outer refresh priority.
  bool OpenModelSection(Attributes const& attributes);

  ISkinUI& GetOwner() const { return m_owner; }
  ISkinUI* GetOuter() const { return m_outer; }
  CSkinParser& GetParser() const { return m_parser; }
  Core::IMessageLog* GetLog() const { return m_log; }
  GUI::CResourcesManager& GetResources() const { return m_resources; }
  CSkinModelFactory& GetModelFactory() { return m_modelFactory; }
  // The model the handler builds into (the owner's).
  ISkinModel& GetSkinModel() const;
  // Where references resolve and which names are needed (the outer model's for an item).
  ISkinDynamicObjectsDictionary* GetObjects() const { return m_modelFactory.GetObjectsDictionary(); }
  ISkinModelExposure* GetExposure() const { return m_modelFactory.GetExposure(); }
  // The skin's factory (null in a collection item's handler); the root element reaches the
  // skin window through it.
  CSkinUIFactory* GetFactory() const { return m_factory; }
  void SetFactory(CSkinUIFactory* factory) { m_factory = factory; }

  // More handlers, registered after the GUI element table (later ones win); collection items
  // built by this handler get them too. Not owned; null: none.
  void SetExtraElements(TElementHandlerTable<CSkinUIElementsHandler> const* extra) { m_extra = extra; }
  TElementHandlerTable<CSkinUIElementsHandler> const* GetExtraElements() const { return m_extra; }

  // kind: 0 error, 1 warning, 2 information.
  // Errors and warnings start with where the element being read lies, when it is known.
  void Log(int kind, char const* text) const;
  // What the element tables tell of an opening element's attributes in the main pass: an
  // attribute no handler of its chain reads (information), a value not of its kind (a warning).
  static void ReportUnreadAttribute(CSkinUIElementsHandler& handler, char const* element, char const* attribute);
  static void ReportWrongValue(CSkinUIElementsHandler& handler, char const* element, SElementAttribute const& attribute,
                               char const* value, std::string const& why);

  // The font a tooltip window starts with, made on first use; the tooltips' fonts are copies.
  Graphics::IFont const& GetDefaultTooltipFont();

private:
  struct COpenEntry
  {
    void const* key;
    std::unique_ptr<Core::ICommand> command;
  };

  ISkinUI& m_owner;
  ISkinUI* m_outer;
  CSkinParser& m_parser;
  Core::IMessageLog* m_log;
  GUI::CResourcesManager& m_resources;
  CSkinModelFactory m_modelFactory;
  CSkinUIFactory* m_factory = nullptr;
  TElementHandlerTable<CSkinUIElementsHandler> const* m_extra = nullptr;
  ISkinWidgetOpenList* m_openListTarget;
  bool m_root = true;
  CHandlerState m_rootState;

  std::vector<Layout::IGroupLayoutCell*> m_parentCells;
  std::vector<Layout::CTableLayoutCell*> m_tables;
  std::vector<GUI::OpenGL::I3DObject*> m_containers3D;
  std::vector<std::pair<GUI::IWidget*, GUI::ILightWidget*>> m_widgetParents;
  std::vector<Graphics::CFontDescription> m_fonts;
  std::vector<COLORREF> m_textColours;
  std::pair<GUI::IWidget*, GUI::ILightWidget*> m_previousSibling{nullptr, nullptr};
  std::vector<COpenEntry> m_openList;
  std::vector<CSkinUICollectionItemFactory*> m_pendingItemFactories;
  std::unique_ptr<Graphics::IFont> m_defaultTooltipFont;
};

typedef CSkinUIElementsHandler::CHandlerState CHandlerState;

}  // namespace SkinEngine
}  // namespace Orchid
