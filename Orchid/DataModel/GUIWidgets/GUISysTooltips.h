// Standard tooltips whose text is a parameter's value as text or a string object's text; the
// text follows the bound object while the tip is shown. A string tooltip is never a balloon.
//
// GUI thread only.
#pragma once

#include "Orchid/Core/Holder.h"
#include "Orchid/DataModel/Controls/ParamTextViewer.h"
#include "Orchid/DataModel/Controls/StringViewer.h"
#include "Orchid/GUI/TooltipBase.h"

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

// The parameter must not be null and must outlive the tooltip.
class CGUISysParamTooltip : public Core::TRefHolder<Controls::CParamTextViewer, 0>, public GUI::Widgets::CTooltipBase
{
public:
  CGUISysParamTooltip(Controls::IConstCaptureParamObject* param, bool balloon);
  ~CGUISysParamTooltip() override;

  Controls::CParamTextViewer& GetTextViewer() { return GetRef(); }
};

// The string object must not be null and must outlive the tooltip.
class CGUISysStringTooltip : public Core::TRefHolder<Controls::CStringViewer, 0>, public GUI::Widgets::CTooltipBase
{
public:
  explicit CGUISysStringTooltip(Controls::IConstCaptureStringObject* object);
  ~CGUISysStringTooltip() override;

  Controls::CStringViewer& GetStringViewer() { return GetRef(); }
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
