// A native single-line edit box ("Edit") bound to a writable text value: typed text goes to the
// value, changes of the value come back to the box.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/Core/EventProvider.h"
#include "Orchid/DataModel/Objects/CaptureInterfaces.h"
#include "Orchid/GUI/Widgets/Widget.h"
#include "Orchid/Graphics/RGBColor.h"

#include <memory>
#include <vector>

namespace Orchid {
namespace Graphics {
class CFont;
class IFontDescription;
}  // namespace Graphics

namespace GUI {
namespace Widgets {

class CTextEditBoxBase : public CWidget
{
public:
  // source is borrowed and must outlive the box.
  explicit CTextEditBoxBase(DataModel::TICaptureValue<char const*>& source);
  // Ends the gesture that the focus opened when the window goes with the box.
  ~CTextEditBoxBase() override;

  bool Create(IWidget& parent) override;
  void OnMessage(INativeEvent& event) override;
  // Repaints, then puts the source's value into the box when the box shows another text.
  void InvalidateAll() override;

  // The box's text as it stands (empty without a window); valid until the next call.
  char const* GetText();
  void SetText(char const* text);
  void SelectAll();
  void SetFont(Graphics::IFontDescription const& description);
  // true: every change of the text is written to the source at once; false: on Return and
  // when the box loses the focus.
  void SetUpdateTextOnChange(bool update) { m_updateOnChange = update; }
  void SetClientEdge(bool clientEdge) { m_clientEdge = clientEdge; }
  // true: each time the box takes the source's value its caret goes to the end, so that a text
  // longer than the box shows its end (a path its file's name).
  void SetEndInView(bool endInView) { m_endInView = endInView; }
  DataModel::TICaptureValue<char const*>& GetTextSource() { return m_source; }
  // Notified when Return was pressed in the box.
  Core::IEventProvider& GetEnteredEvents() { return m_enteredEvents; }

  void SetTextColor(Graphics::CRGBColor const& color);
  void SetTextBackgroundColor(Graphics::CRGBColor const& color);
  void SetBackgroundColor(Graphics::CRGBColor const& color);

private:
  void Refresh() { InvalidateAll(); }
  void StoreText();
  void DeleteBrush();
  // Puts the source's value into the box.
  void TakeValue();
  LRESULT OnControlColor(INativeEvent& event);

  DataModel::TICaptureValue<char const*>& m_source;
  Core::TCommand<CTextEditBoxBase> m_refreshCommand;
  std::vector<char> m_buffer;
  bool m_busy = false;
  bool m_captured = false;  // the focus opened a gesture that its loss has not ended yet
  bool m_updateOnChange = true;
  Core::CEventProvider m_enteredEvents;
  Graphics::CRGBColor m_textColor;
  Graphics::CRGBColor m_backgroundColor;
  Graphics::CRGBColor m_textBackgroundColor;
  HBRUSH m_brush = nullptr;
  std::unique_ptr<Graphics::CFont> m_font;
  bool m_clientEdge = true;
  bool m_endInView = false;
};

}  // namespace Widgets
}  // namespace GUI
}  // namespace Orchid
