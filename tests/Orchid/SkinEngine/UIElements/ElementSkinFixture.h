// Skins of widget elements built in a headless skin window the way the editor builds them: the
// pre-parse, then the plug-in's objects that the skin refers to under the editor's names
// ("dsp.input<n>" with their descriptions, "dsp.output_curve<n>", "dsp.output_surface<n>"), then
// the build. Widgets are read back by type. What the fixture offers is public, so that the rows
// of ElementRows.h reach it.
#pragma once

#include "Orchid/DataModel/Objects/CaptureCurve.h"
#include "Orchid/DataModel/Objects/CaptureParam.h"
#include "Orchid/DataModel/Objects/CaptureSurface.h"
#include "Orchid/GUI/LightWidgets/LightWidgetAdapter.h"
#include "Orchid/SkinEngine/Model/SkinModelLookups.h"
#include "Orchid/SkinEngine/UIElements/UIElementTable.h"
#include "tests/Orchid/SkinEngine/UIElements/SkinWindowFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace SkinUITesting {

class ElementSkinTest : public SkinWindowTest
{
public:
  using SkinWindowTest::folder;
  using SkinWindowTest::LastReport;
  using SkinWindowTest::Reset;
  using SkinWindowTest::window;

  ElementSkinTest()
  {
    using namespace Orchid::DataModel::Objects;
    static char const* const kNames[] = {"Gain", "Freq", "Q"};
    for (int i = 0; i < 3; ++i) {
      inputs[i].info = CParamInfo(Real, kNames[i], "dB", nullptr, -10.0, 10.0, 0.0);
      inputs[i].SetValue(0.0);
    }
    const CParamInfo x(Real, "Frequency", "Hz", nullptr, 0.0, 1.0, 0.0);
    const CParamInfo y(Real, "Level", "dB", nullptr, 0.0, 1.0, 0.0);
    for (auto& curve : curves)
      curve.info = CCurveInfo("Response", x, y);
    for (IParamInfo* axis :
         {dynamic_cast<IParamInfo*>(surface.info.GetXInfo()), dynamic_cast<IParamInfo*>(surface.info.GetYInfo()),
          dynamic_cast<IParamInfo*>(surface.info.GetZInfo())})
      axis->SetMaxValue(1.0);
  }
  ~ElementSkinTest() override { window.reset(); }

  // Writes <SKIN rootAttributes>body</SKIN> and builds it; the report (warnings shown) is then in
  // LastReport(). A skin that does not build is a test failure showing the report.
  bool Build(std::string const& body, std::string const& rootAttributes = " width='200' height='150'")
  {
    const bool built = TryBuild(body, rootAttributes);
    if (!built)
      ADD_FAILURE() << "the skin did not build: " << LastReport();
    return built;
  }
  // The same for a skin that may fail.
  bool TryBuild(std::string const& body, std::string const& rootAttributes = " width='200' height='150'")
  {
    return TryBuildAsWritten(body, rootAttributes + " show_warnings='true'");
  }
  // The same with the root's attributes as given (the report shows what they ask for).
  bool TryBuildAsWritten(std::string const& body, std::string const& rootAttributes)
  {
    MarkReports();
    const std::string path = Write("element.skin", body, rootAttributes);
    window->DestroyNativeWindow();
    Orchid::SkinEngine::ISkinModelExposure* exposure = window->PreParseSkinFile(path.c_str());
    if (!exposure)
      return false;
    AddPluginObjects(*exposure);
    window->SetSkinFilePath(path.c_str());
    window->SetVisible(true);
    return window->Create(host.GetWidget());
  }

  // The widgets of type W in the order the skin built them, the light ones first.
  template <class W>
  std::vector<W*> Widgets()
  {
    std::vector<W*> found;
    for (Orchid::GUI::ILightWidget* light : window->GetSkinData().GetLightWidgets())
      if (auto* widget = dynamic_cast<W*>(light))
        found.push_back(widget);
    for (Orchid::GUI::IWidget* native : window->GetSkinData().GetWidgets())
      if (auto* widget = dynamic_cast<W*>(native))
        found.push_back(widget);
    return found;
  }
  template <class W>
  W* First()
  {
    const std::vector<W*> all = Widgets<W>();
    return all.empty() ? nullptr : all.front();
  }

  Orchid::SkinEngine::ISkinModel& Model() { return *window->GetSkinData().GetSkinModel(); }
  Orchid::SkinEngine::ParamObject* Param(char const* id)
  {
    return Orchid::SkinEngine::GetSkinInterface<Orchid::SkinEngine::ParamObject>(Model().GetObjects()->FindObject(id));
  }
  Orchid::SkinEngine::ConstParamObject* ConstParam(char const* id)
  {
    return Orchid::SkinEngine::GetSkinInterface<Orchid::SkinEngine::ConstParamObject>(
        Model().GetObjects()->FindObject(id));
  }
  HWND SkinHandle()
  {
    auto const& widgets = window->GetSkinData().GetWidgets();
    return widgets.empty() ? nullptr : widgets.front()->GetHandle();
  }
  // 0xRRGGBB of the skin's first native window.
  std::uint32_t Pixel(int x, int y) { return PlatformGetWindowPixel(SkinHandle(), x, y) & 0xFFFFFFu; }

  Orchid::DataModel::Objects::CCaptureParam inputs[3];
  Orchid::DataModel::Objects::CConstCaptureCurve curves[2]{{nullptr, true}, {nullptr, true}};
  Orchid::DataModel::Objects::CConstCaptureSurface surface{nullptr, true};

private:
  // What the editor publishes of its plug-in: each object the skin refers to, not owned.
  void AddPluginObjects(Orchid::SkinEngine::ISkinModelExposure& exposure)
  {
    Orchid::SkinEngine::ISkinModel& model = Model();
    for (int i = 0; i < 3; ++i) {
      const std::string name = "dsp.input" + std::to_string(i);
      if (const int flags = exposure.GetParamFlags(name.c_str()))
        model.AddParam(name.c_str(), &inputs[i], flags, 0);
    }
    for (int i = 0; i < 2; ++i) {
      const std::string name = "dsp.output_curve" + std::to_string(i);
      if (const int flags = exposure.GetCurveFlags(name.c_str()))
        model.AddConstCurve(name.c_str(), &curves[i], flags, 0);
    }
    if (const int flags = exposure.GetSurfaceFlags("dsp.output_surface0"))
      model.AddConstSurface("dsp.output_surface0", &surface, flags, 0);
  }
};

}  // namespace SkinUITesting
