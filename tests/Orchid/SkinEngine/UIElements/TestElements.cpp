/*
 * Supplies extra skin elements for a window's element handler, together with the log two of them
 * write to. The handlers that make a widget push the element's font and colour first, then read
 * attributes, bind a parameter or action where there is one, and finally move the widget into a
 * placement helper that takes ownership. The native widget logs when its window is created, and
 * the font element logs when it is opened. The table and the log are function statics, so they
 * outlive any one skin window, and a fixture has to clear the log between runs.
 */
#include "tests/Orchid/SkinEngine/UIElements/TestElements.h"

#include "Orchid/DataModel/Controls/ParamControl.h"
#include "Orchid/DataModel/Objects/Action.h"
#include "Orchid/GUI/EventsTargets.h"
#include "Orchid/GUI/Widgets/CustomWidget.h"
#include "Orchid/Graphics/2DGraphicsBase.h"
#include "Orchid/SkinEngine/Parser/AttributeReaders.h"
#include "Orchid/SkinEngine/UIElements/ElementAttributeReaders.h"
#include "Orchid/SkinEngine/UIElements/LayoutCells.h"
#include "Orchid/SkinEngine/UIElements/LayoutElements.h"
#include "Orchid/SkinEngine/UIElements/UIElementHandler.h"
#include "Orchid/SkinEngine/UIElements/WidgetAttributes.h"
#include "Orchid/SkinEngine/UIElements/WidgetPlacement.h"
#include "tests/Support/GUI/TestWidgets.h"

#include <cstdio>
#include <memory>
#include <new>
#include <utility>

namespace SkinUITesting {

using namespace Orchid;
using namespace Orchid::SkinEngine;

// Callers get the one process-wide log by reference, so they can read it and clear it. Entries
// stay until someone clears them, even after the window that caused them is gone.
std::vector<std::string>& Journal()
{
  static std::vector<std::string> journal;
  return journal;
}

namespace {

using K = EAttributeKind;

// The same row objects are listed by GetRows and used for reading, so the declared and the read
// attribute names cannot drift apart. The handlers also pass 10 as the fallback, which has to
// agree with the text here.
SAttributeRow const kWidthRow{"width", K::kInteger, "10", "", "the width of the widget"};
SAttributeRow const kHeightRow{"height", K::kInteger, "10", "", "the height of the widget"};
SAttributeRow const kColorRow{"color", K::kColour, "black", "", "the colour of the box"};
SAttributeRow const kMeterRow{"meter", K::kWord, "false", "true", "mouse input only when asked for, as meters"};
SAttributeRow const kNameRow{"name", K::kText, "", "", "the window's text"};

Core::C2DSize ReadSize(Attributes const& attributes, int fallback)
{
  return Core::C2DSize(kWidthRow.Int(attributes, fallback), kHeightRow.Int(attributes, fallback));
}

std::uint32_t ReadRaw(Attributes const& attributes)
{
  const COLORREF c = ReadColourAttribute(attributes, kColorRow.name, RGB(0, 0, 0));
  // COLORREF keeps red in its lowest byte, while the widget takes opaque alpha, red, green, blue
  // from the top down. So #102030 arrives as 0x00302010 and leaves as 0xFF102030.
  return 0xFF000000u | (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
         (static_cast<std::uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}

class CBoxHandler : public CUIElementHandler
{
public:
  CBoxHandler() : CUIElementHandler(ECloseKind::kWidget) {}
  char const* GetName() const override { return "TEST_BOX"; }
  SElementRows GetRows() const override
  {
    SElementRows rows{{kColorRow, kMeterRow, kWidthRow, kHeightRow}, {}};
    return rows.Add(WidgetGroups());
  }
  bool Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const override
  {
    PushElementFontAndColor(attributes, handler);
    const Core::C2DSize size = ReadSize(attributes, 10);
    auto widget = std::make_unique<GUI::Testing::CTestLightWidget>(size, ReadRaw(attributes));
    SPlacement placement;
    placement.size = size;
    // Mouse input is on by default unless meter is exactly "true"; leaving the attribute out keeps
    // it on.
    placement.mouseDefault = !kMeterRow.Is(attributes, "true");
    return PlaceWidget(handler, attributes, std::move(widget), placement);
  }
};

class CJournalWidget : public GUI::CCustomWidget, public GUI::CWidgetEventsTarget
{
public:
  // The qualified call skips the override below, which returns this object. Without it the target
  // would be handed itself instead of the base widget's target.
  explicit CJournalWidget(std::string name) : CWidgetEventsTarget(&CWidget::GetEventsTarget()), m_name(std::move(name))
  {
  }
  // The window goes while the object is still whole. CWidgetEventsTarget is destroyed before
  // CCustomWidget, so leaving this to the widget's base would let window messages arrive after the
  // target had gone.
  ~CJournalWidget() override { DestroyNativeWindow(); }
  GUI::IWidgetEventsTarget& GetEventsTarget() override { return *this; }
  bool OnCreate(GUI::IWindowCreateEvent const& event) override
  {
    // Logged before the base runs, so an attempt that then fails still leaves an entry. The window
    // text is set only after the base succeeds.
    Journal().push_back("TEST_NATIVE " + m_name);
    if (!CWidgetEventsTarget::OnCreate(event))
      return false;
    SetWindowTextA(GetHandle(), m_name.c_str());
    return true;
  }

private:
  std::string m_name;
};

class CNativeHandler : public CUIElementHandler
{
public:
  CNativeHandler() : CUIElementHandler(ECloseKind::kWidget) {}
  char const* GetName() const override { return "TEST_NATIVE"; }
  SElementRows GetRows() const override
  {
    SElementRows rows{{kNameRow, kWidthRow, kHeightRow}, {}};
    return rows.Add(WidgetGroups());
  }
  bool Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const override
  {
    PushElementFontAndColor(attributes, handler);
    char const* name = kNameRow.Get(attributes);
    // A missing name comes back as null, which std::string must not be built from, so it becomes
    // empty text.
    auto widget = std::make_unique<CJournalWidget>(name ? name : "");
    const Core::C2DSize size = ReadSize(attributes, 10);
    widget->SetSize(size);
    const bool common = ReadWidgetAttributes(*widget, handler, attributes);
    // Placement stands first in the condition so that it runs even when the common attributes
    // failed. Those were read earlier because the move gives the widget away.
    return PlaceNativeWidget(false, false, handler, std::move(widget), attributes, size) && common;
  }
};

class CParamHandler : public CUIElementHandler
{
public:
  CParamHandler() : CUIElementHandler(ECloseKind::kWidget) {}
  char const* GetName() const override { return "TEST_PARAM"; }
  SElementRows GetRows() const override
  {
    SElementRows rows{{}, ControlGroups("")};
    return rows.Add(WidgetGroups());
  }
  bool Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const override
  {
    PushElementFontAndColor(attributes, handler);
    // The control starts on the model's missing-parameter object, so it has a parameter before
    // BindParam looks for the real one.
    auto widget = std::make_unique<CParamWidget>(handler.GetSkinModel().GetMissingParam());
    BindParam(handler, widget->control, attributes);
    bool result = ReadParamControlAttributes(handler, attributes, "", widget->control);
    SPlacement placement;
    placement.size = Core::C2DSize(20, 20);
    // A bad control attribute makes the result false, but the widget is still placed because
    // PlaceWidget is evaluated first.
    return PlaceWidget(handler, attributes, std::move(widget), placement) && result;
  }
};

// Runs its action on a left click.
class CActionWidget : public GUI::Testing::CTestLightWidget,
                      public virtual Core::TIConnect<DataModel::Objects::IConstAction>
{
public:
  explicit CActionWidget(DataModel::Objects::IConstAction* placeholder)
      : CTestLightWidget(Core::C2DSize(30, 20), 0xFF00FF00u), m_action(placeholder), m_clicks(this)
  {
  }
  // Replaces the placeholder given at construction. Null is accepted, and a click then does
  // nothing.
  void Connect(DataModel::Objects::IConstAction* action) override { m_action = action; }
  GUI::IMouseTarget* GetMouseHandler() override { return &m_clicks; }

private:
  class CClicks : public GUI::CMouseTarget
  {
  public:
    explicit CClicks(CActionWidget* owner) : m_owner(owner) {}
    void OnLeftClick(GUI::IMouseEvent const&) override
    {
      if (m_owner->m_action)
        m_owner->m_action->Execute();
    }

  private:
    // A plain back pointer is enough, since this object is a member of its owner and cannot
    // outlive it.
    CActionWidget* m_owner;
  };

  DataModel::Objects::IConstAction* m_action;
  CClicks m_clicks;
};

class CActionHandler : public CUIElementHandler
{
public:
  CActionHandler() : CUIElementHandler(ECloseKind::kWidget) {}
  char const* GetName() const override { return "TEST_ACTION"; }
  SElementRows GetRows() const override
  {
    SElementRows rows{{kActionRow}, {}};
    return rows.Add(WidgetGroups());
  }
  bool Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const override
  {
    PushElementFontAndColor(attributes, handler);
    auto widget = std::make_unique<CActionWidget>(handler.GetSkinModel().GetMissingAction());
    BindAction(handler, *widget, attributes);
    SPlacement placement;
    placement.size = Core::C2DSize(30, 20);
    return PlaceWidget(handler, attributes, std::move(widget), placement);
  }
};

class CFontHandler : public CUIElementHandler
{
public:
  CFontHandler() : CUIElementHandler(ECloseKind::kTableRow) {}
  char const* GetName() const override { return "TEST_FONT"; }
  SElementRows GetRows() const override { return SElementRows{{}, {{&kFontGroup, ""}, {&kTextColourGroup, ""}}}; }
  bool Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const override
  {
    // Pushed before the font is read, so the logged line includes this element's own attributes on
    // top of the inherited ones.
    PushElementFontAndColor(attributes, handler);
    char text[96];
    // The fields are height, width, weight and at least six hex digits of colour, as in "TEST_FONT
    // 12 0 400 000000". Anything past 95 characters would be cut.
    std::snprintf(text, sizeof text, "TEST_FONT %d %d %d %06lX", handler.GetCurrentFont().GetHeight(),
                  handler.GetCurrentFont().GetWidth(), handler.GetCurrentFont().GetWeight(),
                  static_cast<unsigned long>(handler.GetCurrentTextColour()));
    Journal().push_back(text);
    return true;
  }
};

// An element whose handler runs out of memory, as one building a huge widget would.
class COutOfMemoryHandler : public CUIElementHandler
{
public:
  COutOfMemoryHandler() : CUIElementHandler(ECloseKind::kNone) {}
  char const* GetName() const override { return "TEST_OUT_OF_MEMORY"; }
  // Throws before anything is made, so the element leaves nothing of its own to release.
  bool Open(CSkinUIElementsHandler&, Attributes const&) const override { throw std::bad_alloc(); }
};

}  // namespace

CUIElementTable const& TestElements()
{
  // Built once, on the first call. The fixture passes the table's address to the handler, so it
  // has to stay in place for as long as any window may use it.
  static CUIElementTable const table = [] {
    CUIElementTable made;
    made.Add<CBoxHandler>();
    made.Add<CNativeHandler>();
    made.Add<CParamHandler>();
    made.Add<CActionHandler>();
    made.Add<CFontHandler>();
    made.Add<COutOfMemoryHandler>();
    return made;
  }();
  return table;
}

}  // namespace SkinUITesting
