#include "Orchid/SkinEngine/UIElements/UIElementTable.h"

#include "Orchid/SkinEngine/UIElements/ActionButtonElements.h"
#include "Orchid/SkinEngine/UIElements/CollectionElements.h"
#include "Orchid/SkinEngine/UIElements/EditBoxElements.h"
#include "Orchid/SkinEngine/UIElements/FilmStripElements.h"
#include "Orchid/SkinEngine/UIElements/GraphElements.h"
#include "Orchid/SkinEngine/UIElements/ImageElement.h"
#include "Orchid/SkinEngine/UIElements/LayoutElements.h"
#include "Orchid/SkinEngine/UIElements/LinearSliderElements.h"
#include "Orchid/SkinEngine/UIElements/LoadFontElement.h"
#include "Orchid/SkinEngine/UIElements/PadElements.h"
#include "Orchid/SkinEngine/UIElements/ParamButtonElements.h"
#include "Orchid/SkinEngine/UIElements/ScaleElements.h"
#include "Orchid/SkinEngine/UIElements/TextElements.h"
#include "Orchid/SkinEngine/UIElements/UIElementHandler.h"
#include "Orchid/SkinEngine/UIElements/View3DElements.h"

namespace Orchid {
namespace SkinEngine {

namespace {

// The element table of the skin language. Elements whose widgets are built elsewhere stand here
// as reference collectors (pre-parse only) until their handlers take their places; a name not
// in the table is an unknown element.
CUIElementTable BuildUIElementTable()
{
  CUIElementTable table;
  table.Add<CLoadFontHandler>();
  table.Add<CGroupCellHandler>("COLUMN", CGroupCellHandler::kColumn);
  table.Add<CGroupCellHandler>("ROW", CGroupCellHandler::kRow);
  table.Add<CGroupCellHandler>("CELL", CGroupCellHandler::kFromAttribute);
  table.Add<CGroupCellHandler>("LAYER_STACK", CGroupCellHandler::kStack);
  table.Add<CTableHandler>();
  table.Add<CTableRowHandler>();
  table.Add<CImageHandler>();
  table.Add<CTextHandler>();
  table.Add<CTextFieldHandler>();
  table.Add<CReferenceCollector>("TEXT_EDIT_BOX", std::initializer_list<char const*>{"string_id"});
  for (char const* name : {"IMAGE_PARAM_BUTTON", "IMAGE_PARAM_TOGGLE_SWITCH", "INVISIBLE_PARAM_TOGGLE_SWITCH",
                           "IMAGE_PARAM_SLIDER", "IMAGE_PARAM_METER", "IMAGE_PARAM_LINEAR_METER", "IMAGE_PARAM_KNOB",
                           "IMAGE_PARAM_MENU_BUTTON", "INVISIBLE_PARAM_MENU_BUTTON"})
    table.Add<CReferenceCollector>(name, std::initializer_list<char const*>{"param_id"});
  for (char const* name : {"XYZ_PARAM_SCRATCH_PAD", "XYZ_IMAGE_PARAM_JOYSTICK", "XY_PARAM_PAD"})
    table.Add<CReferenceCollector>(name, std::initializer_list<char const*>{"x_param_id", "y_param_id", "z_param_id"});
  table.Add<CReferenceCollector>("XY_ZOOM_SELECT_PAD",
                                 std::initializer_list<char const*>{"x_param_id", "y_param_id", "x_zoom_param_id",
                                                                    "y_zoom_param_id", "x_offset_param_id",
                                                                    "y_offset_param_id"});
  table.Add<CParamTextHandler>();
  for (char const* name : {"PARAM_TEXT_EDIT_BOX", "INVISIBLE_PARAM_BUTTON"})
    table.Add<CReferenceCollector>(name, std::initializer_list<char const*>{"param_id"});
  table.Add<CParamTextControlHandler>();
  table.Add<CParamTooltipHandler>();
  table.Add<CTooltipHandler>();
  table.Add<CRulerHandler>();
  table.Add<CColorScaleHandler>();
  table.Add<CGridHandler>();
  table.Add<CCurveGraphHandler>();
  table.Add<CXYCurvesGraphHandler>();
  table.Add<CCurveGridHandler>();
  table.Add<CCurveScaleHandler>(false);
  table.Add<CCurveScaleHandler>(true);
  table.Add<CImageGroupBoxHandler>();
  table.Add<CSurfaceColorMapHandler>();
  for (char const* name : {"IMAGE_ACTION_BUTTON", "INVISIBLE_ACTION_BUTTON"})
    table.Add<CReferenceCollector>(name, std::initializer_list<char const*>{"action_id", "action"});
  table.Add<CView3DHandler>();
  table.Add<CXYCurves3DHandler>();
  table.Add<CColorSurface3DHandler>();
  table.Add<CGrid3DHandler>();
  table.Add<CUICollectionHandler>();
  table.Add<CUIForEachHandler>();
  // Parameter controls, pads, edit boxes and action buttons (each replaces its reference
  // collector in place).
  table.Add<CImageParamButtonHandler>();
  table.Add<CImageParamToggleSwitchHandler>();
  table.Add<CInvisibleParamToggleSwitchHandler>();
  table.Add<CImageParamSliderHandler>();
  table.Add<CImageParamMeterHandler>();
  table.Add<CImageParamLinearMeterHandler>();
  table.Add<CImageParamKnobHandler>();
  table.Add<CImageParamMenuButtonHandler>();
  table.Add<CInvisibleParamMenuButtonHandler>();
  table.Add<CInvisibleParamButtonHandler>();
  table.Add<CXYZParamScratchPadHandler>();
  table.Add<CXYZImageParamJoystickHandler>();
  table.Add<CXYParamPadHandler>();
  table.Add<CXYZoomSelectPadHandler>();
  table.Add<CTextEditBoxHandler>();
  table.Add<CParamTextEditBoxHandler>();
  table.Add<CImageActionButtonHandler>();
  table.Add<CInvisibleActionButtonHandler>();
  return table;
}

}  // namespace

CUIElementTable const& SkinUIElementHandlers()
{
  static CUIElementTable const table = BuildUIElementTable();
  return table;
}

}  // namespace SkinEngine
}  // namespace Orchid
