// The skin window fixture with what the widget element tests share: PNG pictures and film strips
// written into the skin's folder, the light widgets the skin built, pixels and input of the
// adapter hosting them, model objects looked up by name and the window's log as one text.
#pragma once

#include "Orchid/GUI/LightWidgets/LightWidgetAdapter.h"
#include "Orchid/SkinEngine/Model/SkinModelLookups.h"
#include "tests/Orchid/Graphics/ImageFixtures.h"
#include "tests/Orchid/SkinEngine/UIElements/SkinWindowFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace SkinUITesting {

// Frames of width x height stacked from top to bottom, frame i of colours[i] (0xRRGGBB); with
// alpha, an RGBA picture of that opacity.
inline bool WriteStripPng(std::string const& path, int width, int height, std::vector<std::uint32_t> const& colours,
                          int alpha = -1)
{
  GraphicsTest::PngPicture picture;
  picture.width = width;
  picture.height = height * static_cast<int>(colours.size());
  picture.colourType = alpha >= 0 ? 6 : 2;
  for (std::uint32_t colour : colours)
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        picture.pixels.push_back(static_cast<std::uint8_t>(colour >> 16));
        picture.pixels.push_back(static_cast<std::uint8_t>(colour >> 8));
        picture.pixels.push_back(static_cast<std::uint8_t>(colour));
        if (alpha >= 0)
          picture.pixels.push_back(static_cast<std::uint8_t>(alpha));
      }
  return GraphicsTest::WriteTestPng(path, picture);
}

// The pixels of a window into a PNG in the folder ORCHID_TEST_PICTURES names, when it is set.
inline void SaveWindowPicture(HWND window, std::string const& name, int width, int height)
{
  char const* pictures = std::getenv("ORCHID_TEST_PICTURES");
  if (!pictures)
    return;
  GraphicsTest::PngPicture picture;
  picture.width = width;
  picture.height = height;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint32_t pixel = PlatformGetWindowPixel(window, x, y);
      picture.pixels.push_back(static_cast<std::uint8_t>(pixel >> 16));
      picture.pixels.push_back(static_cast<std::uint8_t>(pixel >> 8));
      picture.pixels.push_back(static_cast<std::uint8_t>(pixel));
    }
  GraphicsTest::WriteTestPng(std::string(pictures) + "/" + name, picture);
}

class ElementTest : public SkinWindowTest
{
protected:
  // As the editor loads a skin; keeps the parse report it shows.
  bool Load(std::string const& path)
  {
    MarkReports();
    const bool loaded = SkinWindowTest::Load(path);
    m_report = LastReport();
    if (!loaded)
      std::fprintf(stderr, "load failed: %s\n", m_report.c_str());
    return loaded;
  }
  // A picture of one colour (0xRRGGBB); with alpha, an RGBA picture of that opacity.
  void WritePng(std::string const& name, int width, int height, std::uint32_t colour, int alpha = -1)
  {
    WriteStrip(name, width, height, {colour}, alpha);
  }
  void WriteStrip(std::string const& name, int width, int height, std::vector<std::uint32_t> const& colours,
                  int alpha = -1)
  {
    ASSERT_TRUE(WriteStripPng(folder.Path() + "/" + name, width, height, colours, alpha));
  }

  std::vector<Orchid::GUI::ILightWidget*> LightWidgets() { return window->GetSkinData().GetLightWidgets(); }
  // The adapter of the light root.
  HWND Handle()
  {
    auto const& widgets = window->GetSkinData().GetWidgets();
    auto* adapter = widgets.empty() ? nullptr : dynamic_cast<Orchid::GUI::CLightWidgetAdapter*>(widgets[0]);
    return adapter ? adapter->GetHandle() : window->GetHandle();
  }
  std::uint32_t Pixel(int x, int y) { return PlatformGetWindowPixel(Handle(), x, y) & 0xFFFFFFu; }

  void SavePicture(std::string const& name, int width, int height) { SaveWindowPicture(Handle(), name, width, height); }

  Orchid::SkinEngine::ParamObject* Param(char const* id)
  {
    return Orchid::SkinEngine::GetSkinInterface<Orchid::SkinEngine::ParamObject>(
        window->GetSkinUI()->GetSkinModel()->GetObjects()->FindObject(id));
  }
  Orchid::SkinEngine::ConstParamObject* ConstParam(char const* id)
  {
    return Orchid::SkinEngine::GetSkinInterface<Orchid::SkinEngine::ConstParamObject>(
        window->GetSkinUI()->GetSkinModel()->GetObjects()->FindObject(id));
  }
  // The last load's report, then what the window logged since.
  std::string LogText()
  {
    std::string text = m_report + "\n";
    auto const& log = window->GetLog();
    for (int i = 0; i < log.GetEntryCount(); ++i)
      text += std::string(log.GetEntry(i).text.CStr()) + "\n";
    return text;
  }

private:
  std::string m_report;
};

}  // namespace SkinUITesting
