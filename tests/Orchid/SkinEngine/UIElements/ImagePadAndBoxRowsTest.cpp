// The rows of IMAGE (with every row of the widget, placement and image groups, typed on its
// picture), of the pads and of the edit boxes (ElementRows.h).
#include "Orchid/DataModel/GUIWidgets/GUIImageParamJoystick.h"
#include "Orchid/DataModel/GUIWidgets/GUIParamMouseCoordinates.h"
#include "Orchid/DataModel/GUIWidgets/GUISysParamControls.h"
#include "Orchid/DataModel/GUIWidgets/GUISysStringEditBox.h"
#include "Orchid/DataModel/GUIWidgets/GUIXYZoomSelector.h"
#include "Orchid/DataModel/GUIWidgets/ParamScratchPad.h"
#include "Orchid/GUI/LightWidgets/BitmapLightWidget.h"
#include "Orchid/GUI/Widgets/ControlMessages.h"
#include "Orchid/GUI/Widgets/TextEditBoxBase.h"
#include "tests/Orchid/Graphics/ImageFixtures.h"
#include "tests/Orchid/SkinEngine/UIElements/ElementRows.h"
#include "tests/Orchid/SkinEngine/UIElements/ElementTestSupport.h"
#include "tests/Support/GUI/TestWidgets.h"

namespace SkinUITesting {
namespace {

using namespace Orchid;
using namespace Orchid::DataModel::GUIWidgets;
using GUI::LightWidgets::CBitmapLightWidget;

// A 4 x 4 picture whose left half is black and right half white: a mask that holds half.
void WriteHalf(ElementSkinTest& test, std::string const& name)
{
  GraphicsTest::PngPicture picture;
  picture.width = 4;
  picture.height = 4;
  // The index runs row by row, so i % 4 is the column: i = 5 is column 1 and gives 0, i = 6 is
  // column 2 and gives 255. Each pixel pushes its value three times, once per channel, which keeps
  // the picture pure black and white.
  for (int i = 0; i < 16; ++i)
    for (int c = 0; c < 3; ++c)
      picture.pixels.push_back(static_cast<std::uint8_t>(i % 4 < 2 ? 0 : 255));
  // A failed ASSERT_TRUE returns only from the function it stands in, which must therefore return
  // void; the caller carries on with the failure recorded.
  ASSERT_TRUE(GraphicsTest::WriteTestPng(test.folder.Path() + "/" + name, picture));
}

// Set-up step handed to both the IMAGE and the XYZ_IMAGE_PARAM_JOYSTICK registrations, whose
// attributes name these files. The sizes matter: red.png is 4 x 4 and thumb.png 6 x 6, so the
// "image" row can tell by size alone which picture was loaded.
void WritePictures(ElementSkinTest& test)
{
  ASSERT_TRUE(WriteStripPng(test.folder.Path() + "/red.png", 4, 4, {0xFF0000}));
  ASSERT_TRUE(WriteStripPng(test.folder.Path() + "/thumb.png", 6, 6, {0xFFFFFF}));
  WriteHalf(test, "half.png");
  WriteHalf(test, "half_mask.png");
}

// The adapter that hosts a windowless widget in a window of its own, or null.
GUI::CWidget* HostOf(ElementSkinTest& test, GUI::ILightWidget& widget)
{
  // Native widgets that are not adapters give a null cast and are passed over. The match is by
  // address, so an adapter that hosts some other light widget does not count.
  for (GUI::ICreatableWidget* native : test.window->GetSkinData().GetWidgets())
    if (auto* adapter = dynamic_cast<GUI::CLightWidgetAdapter*>(native))
      if (adapter->GetLightWidget() == &widget)
        return adapter;
  return nullptr;
}

// The mouse mask holds the right half of the picture only.
bool HalfTakesTheMouse(CBitmapLightWidget& image)
{
  Graphics::CImageGraphics& graphics = image.GetImageGraphics();
  // Both points are needed: (0, 1) lies in the black half and must miss, (3, 1) lies in the white
  // half and must hit. A picture that takes the mouse everywhere fails the first test, one that
  // takes it nowhere fails the second.
  return !graphics.HitTest(Core::C2DPoint(0, 1)) && graphics.HitTest(Core::C2DPoint(3, 1));
}

using Image = CBitmapLightWidget;

// The registration happens as a side effect of initialising this constant. Each row pairs an
// attribute and a value with a check on the built widget, and the values are chosen to differ from
// what red.png gives by itself: a width of 37 cannot come from a picture 4 pixels wide.
const bool kImage = RegisterElementRows({
    "IMAGE",
    "image='red.png'",
    "<ROW>@</ROW>",
    {
        Row<Image>("repeat", "true",
                   [](Image& i) { return i.GetImageGraphics().GetMode() == Graphics::CImageGraphics::kTiled; }),
        Row<Image>("stretch", "true",
                   [](Image& i) { return i.GetImageGraphics().GetMode() == Graphics::CImageGraphics::kStretched; }),
        Row<Image>("width", "37", [](Image& i) { return i.GetSize().width == 37; }),
        Row<Image>("height", "23", [](Image& i) { return i.GetSize().height == 23; }),
        // The image group.
        Row<Image>("image", "thumb.png",
                   [](Image& i) { return i.GetImageGraphics().GetImageSize() == Core::C2DSize(6, 6); }),
        Row<Image>("image_mask", "half.png", [](Image& i) { return i.GetImageGraphics().IsTransparent(); }),
        Row<Image>("image_mouse", "half.png", HalfTakesTheMouse),
        Row<Image>("image_mouse_mask", "half.png", HalfTakesTheMouse),
        // The widget group.
        Row<Image>("cursor", "system::hand", [](Image& i) { return i.GetCursor() != nullptr; }),
        Row<Image>("visible", "false", [](Image& i) { return !i.GetVisible(); }),
        Row<Image>("auto_focus", "true", [](Image& i) { return i.GetAutoFocus(); }),
        Row<Image>("enabled", "false", [](Image& i) { return !i.IsEnabled(); }),
        Row<Image>("opacity", "50%", [](Image& i) { return i.GetOpacity() == 0.5f; }),
        Row<Image>(
            "offscreen_type", "card",
            [](ElementSkinTest& t, Image& i) {
              // The buffering mode is read from the hosting window, not from the picture, so this
              // row also passes system_widget='true'; without a host the check fails instead of
              // dereferencing null.
              GUI::CWidget* host = HostOf(t, i);
              return host != nullptr && host->GetBufferingMode() == 1;
            },
            "system_widget='true'"),
        Row<Image>("anti_flicker", "true", [](Image& i) { return i.IsCaching(); }),
        Row<Image>("buffered", "true", [](Image& i) { return i.IsCaching(); }),
        // The placement group: a picture takes the mouse only when asked.
        Row<Image>("system_widget", "true", [](ElementSkinTest& t, Image& i) { return HostOf(t, i) != nullptr; }),
        Row<Image>("mouse_sensitive", "true", [](Image& i) { return i.IsHitTestable(); }),
        // The layout type of its cell: what it holds side by side.
        [] {
          SRow row{"layout_type", "row", [](ElementSkinTest& t) {
                     // The count is tested before the boxes are indexed. With the first box at x =
                     // 10 and 2 pixels wide, the second must start at 12 or beyond on the same y;
                     // boxes stacked in a column would differ in y and fail.
                     std::vector<SBox> const boxes = Boxes(t);
                     return boxes.size() == 2 && boxes[1].x >= boxes[0].x + boxes[0].width && boxes[1].y == boxes[0].y;
                   }};
          row.inner = "<TEST_BOX width='2' height='2'/><TEST_BOX width='2' height='2'/>";
          return row;
        }(),
    },
    {},
    WidgetOf<Image>(),
    WritePictures,
});

// DrawsRed scans exactly 20 x 20 pixels, so its loops have to follow any change of this size. The
// size also differs from the 37 and 23 that the XY_PARAM_PAD rows set, so those checks cannot pass
// on the starting size.
char const kPadSize[] = "width='20' height='20'";

const bool kXYPad = RegisterElementRows({
    "XY_PARAM_PAD",
    std::string("x_param_id='dsp.input0' y_param_id='dsp.input1' ") + kPadSize,
    "<ROW>@</ROW>",
    {
        Row<CGUIParamMouseCoordinates>("width", "37",
                                       [](CGUIParamMouseCoordinates& p) { return p.GetSize().width == 37; }),
        Row<CGUIParamMouseCoordinates>("height", "23",
                                       [](CGUIParamMouseCoordinates& p) { return p.GetSize().height == 23; }),
    },
    {},
    WidgetOf<CGUIParamMouseCoordinates>(),
});

const bool kScratchPad = RegisterElementRows({
    "XYZ_PARAM_SCRATCH_PAD",
    std::string("x_param_id='dsp.input0' ") + kPadSize,
    "<ROW>@</ROW>",
    {Row<CParamScratchPad>("x_pixel_range", "50", [](CParamScratchPad& p) { return p.GetPixelRangeX() == 50; })},
    {},
    WidgetOf<CParamScratchPad>(),
});

// The two margins use different values, 3 and 4, so mixing up the horizontal and the vertical one
// would show. The beyond_color check only asks whether a mark exists, not which colour it has.
const bool kJoystick = RegisterElementRows({
    "XYZ_IMAGE_PARAM_JOYSTICK",
    std::string("x_param_id='dsp.input0' thumb_image='thumb.png' ") + kPadSize,
    "<ROW>@</ROW>",
    {
        Row<CGUIImageParamJoystick>(
            "h_margin", "3", [](CGUIImageParamJoystick& j) { return j.GetJoystickGraphics().GetHMargin() == 3; }),
        Row<CGUIImageParamJoystick>(
            "v_margin", "4", [](CGUIImageParamJoystick& j) { return j.GetJoystickGraphics().GetVMargin() == 4; }),
        Row<CGUIImageParamJoystick>("x_enabled", "false",
                                    [](CGUIImageParamJoystick& j) { return !j.GetXControl().IsEnabled(); }),
        Row<CGUIImageParamJoystick>("thumb_inside", "true",
                                    [](CGUIImageParamJoystick& j) { return j.GetJoystickGraphics().IsThumbInside(); }),
        Row<CGUIImageParamJoystick>("beyond_color", "#102030",
                                    [](CGUIImageParamJoystick& j) { return j.GetJoystickGraphics().HasBeyondMark(); }),
        Row<CGUIImageParamJoystick>(
            "readout", "{x} Hz",
            [](CGUIImageParamJoystick& j) { return std::string(j.GetJoystickGraphics().GetReadout()) == "{x} Hz"; }),
        Row<CGUIImageParamJoystick>(
            "readout_color", "#102030",
            [](CGUIImageParamJoystick& j) {
              Graphics::CRGBColor background;
              // The getter fills background and reports whether there is one; the colour is
              // compared only after it says yes. The three channels of #102030 all differ, so
              // swapped channels would fail.
              return j.GetJoystickGraphics().GetReadoutBackground(background) &&
                     background == Graphics::CRGBColor(0x10, 0x20, 0x30);
            },
            "readout='{x}'"),
    },
    {},
    WidgetOf<CGUIImageParamJoystick>(),
    WritePictures,
});

// The selection drawn in the colour.
bool DrawsRed(ElementSkinTest& test, CGUIXYZoomSelector& pad)
{
  pad.GetSelectorGraphics().SetSelection(Core::C2DRectangle(2, 2, 10, 10));
  // Painting is driven by messages, so they have to be processed before the pixels are read.
  GUI::Testing::PumpMessages();
  const Core::C2DPoint at = pad.GetAbsolutePosition();
  int red = 0;
  // The pad's absolute position turns pad coordinates into the coordinates that Pixel reads. One
  // pixel of exactly 0xFF0000 is enough, so the check does not depend on how the selection is
  // shaped or filled.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x)
      red += test.Pixel(at.x + x, at.y + y) == 0xFF0000u ? 1 : 0;
  return red > 0;
}

const bool kZoomSelectPad = RegisterElementRows({
    "XY_ZOOM_SELECT_PAD",
    std::string("x_param_id='dsp.input0' ") + kPadSize,
    "<ROW>@</ROW>",
    {Row<CGUIXYZoomSelector>("color", "#FF0000", DrawsRed)},
    {},
    WidgetOf<CGUIXYZoomSelector>(),
});

// ---- edit boxes

using Box = GUI::Widgets::CTextEditBoxBase;

// The background colour and the colour behind the text the box hands out for painting.
COLORREF TextBackground(Box& box)
{
  // The message is sent by hand with a memory device context that serves only to receive the
  // colours. A new context has a white background colour, so a box that sets nothing yields white
  // and fails the comparison with green.
  HDC dc = CreateCompatibleDC(nullptr);
  SendMessageA(box.GetHandle(), GUI::Widgets::kReflectedColorStatic, reinterpret_cast<WPARAM>(dc),
               reinterpret_cast<LPARAM>(box.GetHandle()));
  // SendMessageA returns after the box has handled the message, so the colour is already set here.
  // It is a plain value and stays valid once the context is deleted.
  const COLORREF colour = GetBkColor(dc);
  DeleteDC(dc);
  return colour;
}

std::uint32_t BoxPixel(Box& box, int x, int y)
{
  GUI::Testing::PumpMessages();
  // The mask drops the top byte and leaves red in the highest remaining one, so red is 0xFF0000.
  // TextBackground returns a COLORREF, which keeps red in the lowest byte, and is therefore
  // compared with RGB().
  return PlatformGetWindowPixel(box.GetHandle(), x, y) & 0xFFFFFFu;
}

// The edit box group, typed on a box whose text source is source.
template <class W>
std::vector<SRow> EditBoxRows(std::function<char const*(W&)> source)
{
  // The change_on_type row captures source by value, because the rows are used after this function
  // has returned. The pixel at (50, 10) lies well inside the box, while (0, 10) is on its leftmost
  // column, where an edge would show.
  return {
      Row<W>("background_color", "#FF0000", [](W& b) { return BoxPixel(b, 50, 10) == 0xFF0000u; }),
      Row<W>("background_edit_color", "#00FF00", [](W& b) { return TextBackground(b) == RGB(0, 255, 0); }),
      // The edge is drawn inside the box's rectangle.
      Row<W>("show_edges", "false", [](W& b) { return BoxPixel(b, 0, 10) == 0xFFFFFFu; }),
      Row<W>("change_on_type", "true",
             [source](W& b) {
               // Only the character is sent, with no Enter and no change of focus, so the text has
               // to reach the source through typing alone.
               SendMessageA(b.GetHandle(), WM_CHAR, 'x', 0);
               GUI::Testing::PumpMessages();
               // Looking for the letter anywhere avoids assuming where the caret stands. The
               // starting text must not contain an x: TEXT_EDIT_BOX begins with 'abc'.
               return std::string(source(b)).find('x') != std::string::npos;
             }),
      Row<W>("width", "77", [](W& b) { return b.GetSize().width == 77; }),
      Row<W>("height", "23", [](W& b) { return b.GetSize().height == 23; }),
  };
}

using StringBox = CGUISysStringEditBox;

// The model declares two strings with different defaults, so the string_id row passes only if the
// box shows 'Other' and not the 'abc' of the string it is otherwise bound to.
const bool kTextEditBox = RegisterElementRows({
    "TEXT_EDIT_BOX",
    "string_id='name'",
    "<MODEL><STRING id='name' default='abc'/><STRING id='other' default='Other'/></MODEL><ROW>@</ROW>",
    Joined({Row<StringBox>("string_id", "other", [](StringBox& b) { return std::string(b.GetText()) == "Other"; })},
           EditBoxRows<StringBox>([](StringBox& b) { return b.GetStringControl().GetValue(); })),
    {NativeChildrenInARow()},
    WidgetOf<StringBox>(),
});

const bool kParamTextEditBox = RegisterElementRows({
    "PARAM_TEXT_EDIT_BOX",
    "param_id='dsp.input0'",
    "<ROW>@</ROW>",
    {Row<CGUISysParamTextEditBox>("param_id", "dsp.input1",
                                  [](ElementSkinTest& t, CGUISysParamTextEditBox& b) {
                                    // The parameters are compared by address, so two inputs that
                                    // hold equal values cannot be confused. The element's usual
                                    // attributes bind dsp.input0, which makes inputs[1] proof that
                                    // the row's own value was used.
                                    return b.GetTextControl().GetWritableParam() == &t.inputs[1];
                                  })},
    {NativeChildrenInARow()},
    WidgetOf<CGUISysParamTextEditBox>(),
});

}  // namespace
}  // namespace SkinUITesting
