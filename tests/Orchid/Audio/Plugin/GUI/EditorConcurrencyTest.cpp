// The editor opened and closed over and over on its GUI thread while a host thread streams
// through the filter, automates its parameters and saves and loads its state under the filter
// lock. Under ThreadSanitizer this also checks the lock order: the host takes the filter lock and
// then the editor's; the GUI thread never holds the editor's while it takes the filter lock.
#include "TestSkinWindow.h"

#include "Orchid/Audio/Plugin/GUI/AudioPluginSkinGUI.h"
#include "Orchid/Audio/Plugin/GUI/SkinEngineEditorWindow.h"
#include "Orchid/SkinEngine/Model/SkinModelLookups.h"
#include "com/MemoryStream.h"
#include "com/Persist.h"
#include "tests/OrchidExt/DXPlugin/FilterFixture.h"
#include "tests/Support/GUI/HostWindow.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>
#include <vector>

namespace {

using namespace DXPluginTest;
using editor_test::CTestSkinWindow;
using Orchid::Audio::Plugin::CAudioPluginSkinGUI;
using Orchid::Audio::Plugin::CSkinEngineEditorWindow;
using Orchid::Audio::Plugin::EditorSkinWindowFactory;

// The window the editor shows its skin in, and a skin that refers to a parameter, a curve, the
// preset's modified flag and a value of its own kept in the state.
struct CWindowCase
{
  char const* name;
  EditorSkinWindowFactory factory;
  char const* skin;
};

void PrintTo(CWindowCase const& c, std::ostream* out) { *out << c.name; }

class EditorConcurrency : public ::testing::TestWithParam<CWindowCase>
{};

TEST_P(EditorConcurrency, OpenAndCloseWhileTheHostStreamsAutomatesAndPersists)
{
  auto* editor = new CAudioPluginSkinGUI(GetParam().factory);
  CFilterFixture f(nullptr, editor);
  std::filesystem::create_directories(f.folder.Path() + "/data/Skins");
  f.folder.MakeFile("data/Skins/default.xml", GetParam().skin);
  const WAVEFORMATEX format = Wave(WAVE_FORMAT_IEEE_FLOAT, 2, 44100, 32);
  ASSERT_EQ(f.Connect(format, nullptr, 256 * 8), S_OK);
  ASSERT_EQ(f.Start(), S_OK);
  IMediaParams* params = nullptr;
  ASSERT_EQ(f.filter->NonDelegatingQueryInterface(IID_IMediaParams, reinterpret_cast<void**>(&params)), S_OK);
  IPersistStream* persist = nullptr;
  ASSERT_EQ(f.filter->NonDelegatingQueryInterface(IID_IPersistStream, reinterpret_cast<void**>(&persist)), S_OK);

  std::atomic<bool> stop{false};
  std::atomic<int> blocks{0};
  std::atomic<int> states{0};
  std::thread hostThread([&] {
    std::vector<float> buffer(256 * 2, 0.25f);
    for (int i = 0; !stop.load(); ++i) {
      f.source->Deliver(buffer.data(), static_cast<LONG>(buffer.size() * sizeof(float)));
      ++blocks;
      params->SetParam(6, static_cast<float>((i % 10) / 10.0));
      if (i % 8 == 0) {
        CMemoryStream* stream = CMemoryStream::Create();
        if (SUCCEEDED(persist->Save(stream, FALSE))) {
          LARGE_INTEGER start{};
          stream->Seek(start, STREAM_SEEK_SET, nullptr);
          if (SUCCEEDED(persist->Load(stream)))
            ++states;
        }
        stream->Release();
      }
    }
  });

  Orchid::GUI::Testing::CHostWindow host(200, 100);
  for (int round = 0; round < 25; ++round) {
    ASSERT_TRUE(editor->OpenWindow(host.GetHandle()));
    Orchid::GUI::Testing::PumpMessages();
    // An edit from the skin: its proxy writes the parameter, which reaches the filter.
    auto* gain = Orchid::SkinEngine::GetSkinInterface<Orchid::SkinEngine::ParamObject>(
        editor->GetSkinWindow().GetSkinModel().GetObjects()->FindObject("dsp.input2"));
    ASSERT_NE(gain, nullptr);
    gain->BeginCapture();
    gain->SetValue(round % 2 ? 3.0 : -3.0);
    gain->EndCapture();
    Orchid::GUI::Testing::PumpMessages();
    // A host's own thread saves its project too, through the filter lock and then the editor's.
    CMemoryStream* project = CMemoryStream::Create();
    EXPECT_EQ(persist->Save(project, FALSE), S_OK);
    project->Release();
    editor->CloseWindow();
    Orchid::GUI::Testing::PumpMessages();
  }
  // Let the host thread finish at least a few state round trips with the editor closed too.
  while (states.load() < 4)
    std::this_thread::yield();
  stop.store(true);
  hostThread.join();
  EXPECT_GT(blocks.load(), 0);
  EXPECT_FALSE(editor->GetSkinWindow().GetWidget().HasNativeWindow());
  persist->Release();
  params->Release();
}

INSTANTIATE_TEST_SUITE_P(
    Windows, EditorConcurrency,
    ::testing::Values(
        CWindowCase{"TestWindow", &CTestSkinWindow::Make,
                    "size 80 40\nrefer dsp.input2\nrefer dsp.output_curve1\nrefer current_preset.modified\n"},
        CWindowCase{
            "SkinEngineWindow", &CSkinEngineEditorWindow::Make,
            "<SKIN width='80' height='40'><MODEL>"
            "<FORMULA_PARAM id='twice' formula='dsp.input2 * 2' exposed='true'/>"
            "<CURVE_VALUE_PARAM id='atFreq' curve_id='dsp.output_curve1' x_param_id='dsp.input3' exposed='true'/>"
            "<FORMULA_PARAM id='flag' formula='current_preset.modified' exposed='true'/>"
            "<PARAM id='zoom' max='8' default='1' persistent='true'/>"
            "</MODEL></SKIN>"}),
    [](::testing::TestParamInfo<CWindowCase> const& info) { return std::string(info.param.name); });

}  // namespace
