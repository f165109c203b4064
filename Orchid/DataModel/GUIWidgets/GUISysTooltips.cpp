/*
 * Each tooltip holds its text source in its first base, so the source is built before the tooltip
 * base that refers to it and destroyed after it.
 */
#include "Orchid/DataModel/GUIWidgets/GUISysTooltips.h"

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

// The pointer is dereferenced at once; balloon only chooses the style handed to the tooltip base.
CGUISysParamTooltip::CGUISysParamTooltip(Controls::IConstCaptureParamObject* param, bool balloon)
    : Core::TRefHolder<Controls::CParamTextViewer, 0>(*param), GUI::Widgets::CTooltipBase(GetRef(),
                                                                                          balloon ? kBalloon : kPlain)
{
}

CGUISysParamTooltip::~CGUISysParamTooltip() = default;

CGUISysStringTooltip::CGUISysStringTooltip(Controls::IConstCaptureStringObject* object)
    : Core::TRefHolder<Controls::CStringViewer, 0>(*object), GUI::Widgets::CTooltipBase(GetRef(), kPlain)
{
}

CGUISysStringTooltip::~CGUISysStringTooltip() = default;

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
