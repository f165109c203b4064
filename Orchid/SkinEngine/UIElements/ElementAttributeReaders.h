// The attribute readers the GUI element handlers share, with the rows they read: the element's
// font and text colour, cursors, pen and draw styles, the bindings of widget parts to model
// objects by identifier, parameter-viewer settings, the published value and pushed state of a
// control, and the layout options of the cell an element adds to its parent. Readers never fail
// on a bad value (the default stays); a false answer means a publication the skin model refused.
#pragma once

#include "Orchid/Containers/NamedAttributes.h"
#include "Orchid/Core/CharString.h"
#include "Orchid/Core/Connect.h"
#include "Orchid/DataModel/Objects/CaptureInterfaces.h"
#include "Orchid/DataModel/Objects/ParamInfo.h"
#include "Orchid/Graphics/IFontDescription.h"
#include "Orchid/SkinEngine/Model/ConnectCommand.h"
#include "Orchid/SkinEngine/Model/ISkinModel.h"
#include "Orchid/SkinEngine/Model/Properties/CaptureValueWrapper.h"
#include "Orchid/SkinEngine/Parser/AttributeRows.h"
#include "Orchid/SkinEngine/UIElements/SkinUIElementsHandler.h"
#include "Orchid/SkinEngine/Window/ISkinUI.h"

#include <memory>

namespace Orchid {
namespace DataModel {
namespace Controls {
class CParamControl;
class CParamViewerConfig;
class IParamViewerConfig;
}  // namespace Controls
namespace GUIWidgets {
class CPushableWidgetState;
}
}  // namespace DataModel
namespace GUI {
class CCursor;
}
namespace Layout {
class ILayoutOptions;
}
namespace SkinEngine {

using Attributes = Containers::IConstNamedAttributes;

// ---- rows

// "id": the name the element publishes its properties under ("<id>.<property>").
extern SAttributeRow const kIdRow;
// What the binders below read (the prefixed ones under their prefix).
extern SAttributeRow const kParamIdRow;
extern SAttributeRow const kCurveIdRow;
extern SAttributeRow const kStringIdRow;
extern SAttributeRow const kSurfaceIdRow;
extern SAttributeRow const kParamInfoIdRow;
extern SAttributeRow const kActionRow;
extern SAttributeRow const kActionIdRow;
// The two rows above as groups, for the elements that read them under prefixes.
extern SAttributeGroup const kCurveIdGroup;
extern SAttributeGroup const kParamInfoIdGroup;
extern SAttributeRow const kCursorRow;
extern SAttributeRow const kDrawStyleRow;
// font_face … font_escapement (ReadFontAttributes); text_color (PushElementFontAndColor).
extern SAttributeGroup const kFontGroup;
extern SAttributeRow const kTextColorRow;
extern SAttributeGroup const kTextColourGroup;
// ReadViewerConfig, under its prefix.
extern SAttributeRow const kPositionsCountRow;
extern SAttributeGroup const kViewerSettingsGroup;
// ReadLayoutOptions.
extern SAttributeGroup const kLayoutOptionsGroup;

// ---- publishing ("<id>." + name, only when the exposure asks for it)

// id + "." + suffix; empty when the element has no "id" or an empty one.
Core::CCharString PublishedName(Attributes const& attributes, char const* suffix);
// The exposure's parameter flags of name; 0 for an empty name or one nobody needs.
int PublishedFlags(CSkinUIElementsHandler& handler, Core::CCharString const& name);
// A parameter description for a published property; format is a "%.0f"-style number format
// with the template "{value}", items a ";"-separated value-text list (each may be null).
DataModel::Objects::CParamInfo PublishedDescription(char const* name, int type, double min, double max,
                                                    double defaultValue, char const* items = nullptr,
                                                    char const* format = nullptr);
// Hands the wrapper to the handler's skin model, owned; a refused wrapper is disconnected.
bool AddPublishedParam(CSkinUIElementsHandler& handler, char const* name, int flags, ParamForms::Wrapper* wrapper);
bool AddPublishedConstParam(CSkinUIElementsHandler& handler, char const* name, int flags,
                            ParamForms::ConstWrapper* wrapper);

// ---- font and colour

// A copy of the current font changed by the element's font attributes, and the element's text
// colour ("text_color" "#RRGGBB", else the current one); pushed on the handler's stacks.
void PushElementFontAndColor(Attributes const& attributes, CSkinUIElementsHandler& handler);
// font_face, font_size, font_height, font_width, font_weight, text_decoration, font_style,
// font_quality, font_escapement, each only when present.
void ReadFontAttributes(Graphics::IFontDescription& font, Attributes const& attributes);
// "#RRGGBB" (after the first character, as hexadecimal) as a COLORREF; fallback without '#'.
COLORREF ReadColourAttribute(Attributes const& attributes, char const* name, COLORREF fallback);

// ---- cursors and styles

// "cursor": "system::<name>" or a cursor file below the skin's folder; null when absent, and
// null with a warning when unknown or unreadable. The caller owns the cursor.
std::unique_ptr<GUI::CCursor> ReadCursor(CSkinUIElementsHandler& handler, Attributes const& attributes);
// "dash" 1, "dot" 2, "dash_dot" 3, "dash_dot_dot" 4, anything else 0.
int ParsePenStyle(char const* text);
// "draw_style": "points" 0, "wireframe" 1, anything else 2.
int ReadDrawStyle(Attributes const& attributes);
bool IsCurveGraphStyle(char const* text);
bool IsBarGraphStyle(char const* text);

// ---- bindings by identifier

namespace Detail {

// Connects the target to its placeholder when the skin is disconnected, or when the object it
// was bound to leaves the model first (an item of a collection going).
template <class T>
class TConnectBackCommand : public virtual Core::ICommand, public virtual Core::IDisconnect
{
public:
  TConnectBackCommand(Core::TIConnect<T>* target, T* placeholder) : m_target(target), m_placeholder(placeholder) {}
  void Execute() override { m_target->Connect(m_placeholder); }
  void Disconnect() override { Execute(); }

private:
  Core::TIConnect<T>* m_target;
  T* m_placeholder;
};

// Queues a binding's connect command for the next linking step; a lookup error it writes then
// starts with where the element was read, its name and the attribute ("skin.xml, line 4: TEXT,
// string_id: "). Once connected, back becomes a dependent of the bound entry (the owner skin UI
// keeps it).
void QueueBinding(CSkinUIElementsHandler& handler, Core::TIReturnCommand<bool>* command, char const* id,
                  Core::IDisconnect* back, char const* attribute);

// The connect command (queued for the next linking step) and the connect-back command (handed
// to the owner skin UI) of one binding; attribute names where the identifier came from.
template <class T>
void Bind(CSkinUIElementsHandler& handler, Core::TIConnect<T>& target, char const* id, T* placeholder,
          char const* attribute)
{
  auto* back = new TConnectBackCommand<T>(&target, placeholder);
  QueueBinding(
      handler,
      new TConnectByRefCommand<Core::TIConnect<T>, T>(handler.GetObjects(), &target, &Core::TIConnect<T>::Connect, id),
      id, back, attribute);
  handler.GetOwner().AddDisconnectCommand(back);
}

}  // namespace Detail

// prefix + "param_id" to a writable parameter.
void BindParam(CSkinUIElementsHandler& handler, Core::TIConnect<ParamObject>& target, Attributes const& attributes,
               char const* prefix = "");
// "param_id" to a read-only parameter.
void BindConstParam(CSkinUIElementsHandler& handler, Core::TIConnect<ConstParamObject>& target,
                    Attributes const& attributes);
// prefix + "curve_id".
void BindConstCurve(CSkinUIElementsHandler& handler, Core::TIConnect<ConstCurveObject>& target,
                    Attributes const& attributes, char const* prefix = "");
// "string_id".
void BindString(CSkinUIElementsHandler& handler, Core::TIConnect<StringObject>& target, Attributes const& attributes);
void BindConstString(CSkinUIElementsHandler& handler, Core::TIConnect<ConstStringObject>& target,
                     Attributes const& attributes);
// "surface_id".
void BindSurface(CSkinUIElementsHandler& handler, Core::TIConnect<ConstSurfaceObject>& target,
                 Attributes const& attributes);
// prefix + "param_info_id" to a parameter description.
void BindParamInfo(CSkinUIElementsHandler& handler, DataModel::Controls::CParamViewerConfig& target,
                   Attributes const& attributes, char const* prefix = "");
// "action", else "action_id".
void BindAction(CSkinUIElementsHandler& handler, Core::TIConnect<DataModel::Objects::IConstAction>& target,
                Attributes const& attributes);

// ---- viewer settings and control properties

// prefix + positions_count, response_curve, reverse, zoom, offset, zoom_positions, scale,
// use_parameter_curve; publishes "<id>." + prefix + positions_count, zoom (up to max_zoom) and
// offset.
bool ReadViewerConfig(CSkinUIElementsHandler& handler, DataModel::Controls::IParamViewerConfig& config,
                      Attributes const& attributes, char const* prefix = "");
// "<id>." + prefix + "value": the control's position, 0 to 1, with its gestures; written through
// the control's SetPosition.
bool PublishValue(Attributes const& attributes, DataModel::Controls::CParamControl& control,
                  CSkinUIElementsHandler& handler, char const* prefix = "");
// "<id>.pushed", read-only.
bool PublishPushed(Attributes const& attributes, DataModel::GUIWidgets::CPushableWidgetState& state,
                   CSkinUIElementsHandler& handler);

// h_align, v_align, h_position, v_position, relative width and height ("50%"), flex; publishes
// "<id>.h_align", "<id>.v_align" and "<id>.flex". True at once without options.
bool ReadLayoutOptions(CSkinUIElementsHandler& handler, Layout::ILayoutOptions* options, Attributes const& attributes);

}  // namespace SkinEngine
}  // namespace Orchid
