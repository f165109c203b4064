// What the settings panes and the control setup dialog are built from: the window-coloured host
// of their labels, labels, the dialog fonts, and values presented as parameters (a bool, a
// control's enabled state) so that links can drive them.
//
// GUI thread only.
#pragma once

#include "Orchid/Containers/Vectors.h"
#include "Orchid/Core/Enable.h"
#include "Orchid/Core/Value.h"
#include "Orchid/DataModel/Objects/CaptureObjectWrapper.h"
#include "Orchid/DataModel/Objects/ParamInfo.h"
#include "Orchid/GUI/LightWidgets/LightWidget.h"
#include "Orchid/Graphics/FontDescription.h"
#include "Orchid/Layout/GroupLayoutCell.h"
#include "Orchid/Layout/LayoutOptions.h"

#include <memory>

namespace Orchid {
namespace GUI {
class IWidget;
namespace LightWidgets {
class CTextLightWidget;
}  // namespace LightWidgets
}  // namespace GUI

namespace Audio {
namespace Plugin {

using ParamWrapper = DataModel::TICaptureObjectWrapper<double, DataModel::Objects::IConstParamInfo>;
using IConstParamInfoList = Containers::IConstVector<DataModel::Objects::IConstParamInfo>;

// The descriptions of a list of parameters (captures), entry by entry; the list is borrowed.
template <class Captures>
class TCaptureInfos : public virtual IConstParamInfoList
{
public:
  explicit TCaptureInfos(Captures const* captures) : m_captures(captures) {}
  std::int32_t GetCount() const override { return m_captures ? m_captures->GetCount() : 0; }
  DataModel::Objects::IConstParamInfo const* GetAt(std::int32_t index) const override
  {
    auto const* capture = m_captures ? m_captures->GetAt(index) : nullptr;
    return capture ? capture->GetInfo() : nullptr;
  }

private:
  Captures const* m_captures;
};

// The root light widget of a pane's host: the system window colour over the whole area.
GUI::ILightWidget* NewWindowBackground();

// A two-state description: 0 to 1, default 0 (a value snaps to the nearer bound).
DataModel::Objects::CParamInfo TwoStateInfo(char const* name);
// An integer description over [min, max].
DataModel::Objects::CParamInfo IntegerInfo(char const* name, double min, double max, double defaultValue);

// A bool presented as a two-state parameter; the value outlives the wrapper.
std::unique_ptr<ParamWrapper> NewBoolParam(Core::TIValue<bool>& value);
// A control's enabled state as a two-state parameter (1 enabled); the control outlives it.
std::unique_ptr<ParamWrapper> NewEnableBinding(Core::IEnable& control);

// The dialogs' fonts: the default GUI font at height 14; bold is weight 700.
Graphics::CFontDescription DialogFont(bool bold, bool italic = false);

// A label sized to its text, in font (the default GUI font when null).
void SetUpLabel(GUI::LightWidgets::CTextLightWidget& label, char const* text,
                Graphics::IFontDescription const* font = nullptr);

// Layout options aligned left (horizontally), or default ones.
Layout::CLayoutOptions LeftAligned();
Layout::CLayoutOptions TopAligned();

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
