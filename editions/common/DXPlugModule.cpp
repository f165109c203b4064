// The module's class-factory table, filter set-up record and entry points.
#include "Edition.h"

#include "Orchid/Audio/Plugin/AudioPluginInternals.h"
#include "Orchid/Audio/Plugin/GUI/AudioPluginSkinGUI.h"
#include "Orchid/Audio/Plugin/GUI/PluginModelParser.h"
#include "Orchid/Audio/Plugin/GUI/SkinEngineEditorWindow.h"
#include "Orchid/GUI/Widgets/WidgetAdapter.h"
#include "Orchid/Audio/Plugin/StaticRegistration.h"
#include "OrchidExt/DXPlugin/DXInternalsCore.h"
#include "OrchidExt/DXPlugin/DXPlug.h"
#include "OrchidExt/DXPlugin/DXPlugPropPage.h"
#include "OrchidExt/DXPlugin/DXPlugRegistration.h"
#include "com/TextConversion.h"
#include "dshow/ClassFactory.h"

#include <memory>
#include <new>

namespace {

using namespace OrchidExt::DXPlugin;

constexpr double kOutputRefreshRate = 50.0;
constexpr double kInitialSampleRate = 44100.0;

// The product's name as wide text, converted once when the module loads.
struct CDisplayName
{
  CDisplayName()
  {
    const char* name = HalyardEdition::ProductInfo().GetName();
    if (MultiByteToWideChar(CP_ACP, 0, name ? name : "", -1, text, kCapacity) <= 0)
      text[0] = 0;
  }
  static constexpr int kCapacity = 128;
  WCHAR text[kCapacity] = {};
};
CDisplayName g_displayName;

// Builds the plug-in's "model.model" and "shared.model" files.
Orchid::Audio::Plugin::CPluginSkinModelParser g_modelParser;

// The adapters through which the editor sees its hosts' windows, made at load and released at
// unload, so that no host window is left subclassed by code that is gone.
struct CWidgetAdapters
{
  CWidgetAdapters() { Orchid::GUI::CWidgetAdapter::InitRegistry(); }
  ~CWidgetAdapters() { Orchid::GUI::CWidgetAdapter::DestroyRegistry(); }
} g_widgetAdapters;

const AMOVIESETUP_MEDIATYPE kAudioTypes = {&MEDIATYPE_Audio, &MEDIASUBTYPE_NULL};
const AMOVIESETUP_PIN kPins[] = {
    {u"Input", FALSE, FALSE, FALSE, FALSE, &CLSID_NULL, u"Output", 1, &kAudioTypes},
    {u"Output", FALSE, TRUE, FALSE, FALSE, &CLSID_NULL, u"Input", 1, &kAudioTypes},
};
const AMOVIESETUP_FILTER kSetup = {&HalyardEdition::FilterClassId(), g_displayName.text, MERIT_DO_NOT_USE, 2, kPins};

CUnknown* CreateFilterInstance(LPUNKNOWN outer, HRESULT* phr)
{
  Orchid::Audio::Plugin::RegisterStaticFactories();
  Orchid::Audio::Plugin::SetSkinModelParser(&g_modelParser);
  Orchid::Audio::DSP::IFilter* dsp = HalyardEdition::CreateDSP();
  if (!dsp) {
    *phr = E_OUTOFMEMORY;
    return nullptr;
  }
  Orchid::Audio::DSP::CProcessingSetup setup;
  setup.applyDefaultValues = true;
  setup.maxBlockSize = -1;
  setup.maxVariationOrder = 2;
  dsp->SetupProcessing(kInitialSampleRate, setup);
  // The editor shows its skin in the skin engine's window; the filter runs without one when it
  // cannot be made.
  Orchid::Audio::Plugin::IPluginGUI* editor = new (std::nothrow)
      Orchid::Audio::Plugin::CAudioPluginSkinGUI(&Orchid::Audio::Plugin::CSkinEngineEditorWindow::Make);
  auto internals = std::make_unique<Orchid::Audio::Plugin::CAudioPluginInternals>(
      dsp, editor, &HalyardEdition::ProductInfo(), &HalyardEdition::PackageInfo(), kOutputRefreshRate);
  // An edition's parameter list is fixed: a state of the other edition would land its values in
  // the wrong parameters.
  internals->SetRefuseOtherParamLists(true);
  // The rate of the set-up above, until a host sets processing up at its own.
  internals->GetSampleRate().Set(kInitialSampleRate);
  IDXPluginCore* core = new CDXInternalsCore(std::move(internals));
  const DXPlugDefinition definition = {&HalyardEdition::FilterClassId(), &kSetup, &HalyardEdition::PageClassId()};
  return CreateDXPlug(outer, phr, core, definition);
}

CUnknown* CreatePropPageInstance(LPUNKNOWN outer, HRESULT* phr) { return CreateDXPlugPropPage(outer, phr); }

}  // namespace

CFactoryTemplate g_Templates[] = {
    {g_displayName.text, &HalyardEdition::FilterClassId(), CreateFilterInstance, nullptr, &kSetup},
    {g_displayName.text, &HalyardEdition::PageClassId(), CreatePropPageInstance, nullptr, nullptr},
};
int g_cTemplates = sizeof g_Templates / sizeof g_Templates[0];

STDAPI DllRegisterServer()
{
  const HRESULT hr = AMovieDllRegisterServer2(TRUE);
  if (FAILED(hr))
    return hr;
  return RegisterHostKeys(g_Templates, g_cTemplates);
}

STDAPI DllUnregisterServer()
{
  const HRESULT hr = AMovieDllRegisterServer2(FALSE);
  if (FAILED(hr))
    return hr;
  return UnregisterHostKeys(g_Templates, g_cTemplates);
}
