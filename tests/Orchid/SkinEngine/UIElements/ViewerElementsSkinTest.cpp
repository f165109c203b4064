// A skin of every graph, scale, text and 3-D element: built, painted, unloaded and built again.
#include "Orchid/GUI/OpenGL/3DObjectViewer.h"
#include "tests/Orchid/SkinEngine/UIElements/ElementSkinFixture.h"

namespace SkinUITesting {
namespace {

using namespace Orchid;

// Pixels of a window's surface that differ from colour (0xRRGGBB), in a rectangle.
int PixelsOtherThan(HWND window, std::uint32_t colour, int left, int top, int width, int height)
{
  // The mask drops the top byte of each pixel before comparing, so only the 24 colour bits count.
  // The colour passed in must have a zero top byte too: with 0xFF202020 no pixel could match and
  // the whole rectangle would be counted.
  int count = 0;
  for (int y = top; y < top + height; ++y)
    for (int x = left; x < left + width; ++x)
      count += (PlatformGetWindowPixel(window, x, y) & 0xFFFFFFu) != colour ? 1 : 0;
  return count;
}

// The same skin goes through two full rounds, so whatever the first unload leaves behind meets the
// second build.
TEST_F(ElementSkinTest, EveryViewerElementBuildsPaintsAndUnloads)
{
  const std::string body =
      ("<COLUMN spacing='6'><ROW spacing='6'>"
       "<LAYER_STACK><CURVE_GRID curve_id='dsp.output_curve0' x_positions_count='4' y_positions_count='4' "
       "x_subdiv_count='1' y_subdiv_count='1' color='#606060' subdiv_color='#303030' origin_color='#A0A0A0' "
       "width='100' height='70'/>"
       "<CURVE_GRAPH curve_id='dsp.output_curve0' color='#FF4040' width='100' height='70'/></LAYER_STACK>"
       "<XY_CURVES_GRAPH x_curve_id='dsp.output_curve0' y_curve_id='dsp.output_curve1' graph_style='curve' "
       "color='#40FF40' width='70' height='70'/>"
       "<SURFACE_COLORMAP_2DPLOT surface_id='dsp.output_surface0' low_color='#000080' high_color='#FFFF00' width='70' "
       "height='70'/>"
       "</ROW><ROW spacing='6'>"
       "<COLOR_SCALE param_info_id='dsp.input0.info' low_color='#0000FF' high_color='#FF0000' width='100' height='12'/>"
       "<RULER param_info_id='dsp.input0.info' positions_count='5' width='150' color='#FFFFFF' value_format='.0'/>"
       "<GRID x_param_info_id='dsp.input0.info' x_positions_count='5' color='#8080FF' width='60' height='20'/>"
       "</ROW><ROW spacing='6'>"
       "<TEXT value='Halyard text' text_color='#FFFF80' font_size='16'/>"
       "<PARAM_TEXT param_id='dsp.input1' value_format='.2' content='{value} dB' text_color='#80FFFF'/>"
       "<PARAM_TEXT_CONTROL param_id='dsp.input2' text_color='#FF80FF'/>"
       "<CURVE_XSCALE curve_id='dsp.output_curve0' x_positions_count='4' width='100' height='16' color='#C0C0C0'/>"
       "<CURVE_YSCALE curve_id='dsp.output_curve0' y_positions_count='4' width='30' height='60' color='#C0C0C0'/>"
       "</ROW>"
       "<VIEW_3D width='160' height='110' transform.rx='-60' transform.rz='30' transform.tz='-3'>"
       "<GRID_3D x_param_info_id='dsp.input0.info' y_param_info_id='dsp.input1.info' z_param_info_id='dsp.input2.info' "
       "x_positions_count='4' y_positions_count='4' z_positions_count='4'/>"
       "<COLOR_SURFACE_3D surface_id='dsp.output_surface0' x_positions_count='16' y_positions_count='16' "
       "low_color='#0000FF' high_color='#FF0000' opacity='0.8'/>"
       "</VIEW_3D></COLUMN>");
  for (int load = 0; load < 2; ++load) {
    ASSERT_TRUE(Build(body, " width='400' height='300' background_color='#202020'")) << "load " << load;
    // Painting happens through messages, so they must be handled before pixels are read; otherwise
    // the counts would be taken from an unpainted surface.
    Orchid::GUI::Testing::PumpMessages();
    GUI::IWidget* viewer = nullptr;
    for (GUI::IWidget* widget : window->GetSkinData().GetWidgets())
      if (dynamic_cast<GUI::OpenGL::CGUI3DObjectViewer*>(widget))
        viewer = widget;
    ASSERT_NE(viewer, nullptr);
    // The 3-D scene is counted on the viewer's own window further down, not on the skin's, so its
    // handle has to exist.
    ASSERT_NE(viewer->GetHandle(), nullptr);
    // Each row draws over the background; the 3-D view draws its scene over black.
    struct Band
    {
      char const* what;
      int top, height, least;
    } const bands[] = {{"graphs", 25, 70, 2000}, {"scales", 100, 24, 300}, {"texts", 125, 55, 300}};
    // The bounds are deliberately loose: the graphs' band covers 400 * 70 = 28000 pixels and needs
    // just over 2000 that differ from the background. This detects an unpainted row without
    // depending on exact glyph shapes or line positions.
    for (Band const& band : bands)
      EXPECT_GT(PixelsOtherThan(SkinHandle(), 0x202020, 0, band.top, 400, band.height), band.least) << band.what;
    // The view covers 160 * 110 = 17600 pixels, of which more than 500 must not be black.
    EXPECT_GT(PixelsOtherThan(viewer->GetHandle(), 0x000000, 0, 0, 160, 110), 500) << "the 3-D scene";
    window->DestroyNativeWindow();
    // After the unload no widget may be left in the list, or the next round could find an old
    // viewer.
    EXPECT_TRUE(window->GetSkinData().GetWidgets().empty());
  }
}

}  // namespace
}  // namespace SkinUITesting
