// A skin window for the editor's tests. Its "skins" are small text files, one word per line:
//   size W H        the window's size when built
//   color RRGGBB    the colour it paints
//   refer NAME      a name the skin refers to (its exposure)
//   fail            the build fails
//   out_of_memory   the build runs out of memory (throws std::bad_alloc)
// A file that does not exist, or holds "broken", cannot be pre-parsed. The window keeps a skin
// model over its own timers and one persistent integer "value" as its state.
#pragma once

#include "Orchid/Audio/Plugin/GUI/EditorSkinWindow.h"
#include "Orchid/CoreUtilities/MemMessageLog.h"
#include "Orchid/GUI/EventsTargets.h"
#include "Orchid/GUI/Widgets/CustomWidget.h"
#include "Orchid/SkinEngine/Model/SkinModel.h"
#include "Orchid/SkinEngine/Model/SkinModelExposure.h"
#include "tests/Support/GUI/TestGraphics.h"

#include <atomic>
#include <fstream>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <vector>

namespace editor_test {

namespace O = Orchid;

// The state of the test window: one integer, or nothing.
class CTestSkinState : public O::Serialization::ISerializable
{
public:
  bool SerializeTo(O::Serialization::IWriteDataStream& stream) const override
  {
    return !hasValue || stream.WriteInt("value", value);
  }
  bool DeSerializeFrom(O::Serialization::IReadDataStream const& stream) override
  {
    int read = 0;
    hasValue = stream.ReadInt("value", read);
    value = hasValue ? read : 0;
    return true;
  }
  bool hasValue = false;
  int value = 0;
};

struct CCounter : O::Core::ICommand
{
  void Execute() override { ++count; }
  std::atomic<int> count{0};
};

class CTestSkinWindow : public O::GUI::CCustomWidget, public O::Audio::Plugin::IEditorSkinWindow
{
public:
  CTestSkinWindow() : m_events(this), m_model(&GetTimerProvider(), &GetThreadInvoker(), &m_log) { ++Instances(); }
  ~CTestSkinWindow() override
  {
    DestroyNativeWindow();
    --Instances();
  }

  // The window the last editor made, for the tests to reach.
  static CTestSkinWindow*& Last()
  {
    static CTestSkinWindow* last = nullptr;
    return last;
  }
  static int& Instances()
  {
    static int count = 0;
    return count;
  }
  static std::unique_ptr<O::Audio::Plugin::IEditorSkinWindow> Make()
  {
    auto window = std::make_unique<CTestSkinWindow>();
    Last() = window.get();
    return window;
  }

  // IEditorSkinWindow.
  O::GUI::ICreatableWidget& GetWidget() override { return *this; }
  O::SkinEngine::ISkinModelExposure* PreParseSkinFile(char const* path) override
  {
    preParsed.push_back(path ? path : "");
    fullReports.push_back(fullReport);
    m_lines.clear();
    std::ifstream file(path ? path : "");
    if (!file)
      return nullptr;
    std::string line;
    while (std::getline(file, line)) {
      if (line == "broken")
        return nullptr;
      m_lines.push_back(line);
    }
    for (std::string const& entry : m_lines)
      if (entry.rfind("refer ", 0) == 0)
        m_model.GetExposure()->AddExposedName(entry.substr(6).c_str());
    return m_model.GetExposure();
  }
  void SetSkinFile(char const* path) override { skinFile = path ? path : ""; }
  O::SkinEngine::ISkinModel& GetSkinModel() override { return m_model; }
  O::Containers::INamedAttributes& GetVariables() override { return variables; }
  bool IsCaptured() const override { return captured; }
  O::Core::IEventProvider* GetStateChangedEvents() override { return &stateChanged; }
  O::Core::IEventProvider* GetEditCommittedEvents() override { return &editCommitted; }
  O::Core::ICommand* GetModelBeginChangeListener() override { return &beginChange; }
  O::Core::ICommand* GetModelEndChangeListener() override { return &endChange; }
  void SetContextCommand(O::Core::ICommand* command) override { context = command; }
  void SetHistoryManager(O::Serialization::IHistoryManager* manager) override { history = manager; }
  O::Serialization::ISerializable& GetState() override { return state; }
  std::unique_ptr<O::Serialization::ISerializable> NewStateCopy() const override
  {
    return std::make_unique<CTestSkinState>();
  }
  void CopyStateTo(O::Serialization::ISerializable& copy) override
  {
    auto& target = static_cast<CTestSkinState&>(copy);
    target.hasValue = state.hasValue;
    target.value = state.value;
  }
  void ApplyState(O::Serialization::ISerializable const& copy) override
  {
    auto const& source = static_cast<CTestSkinState const&>(copy);
    state.hasValue = source.hasValue;
    state.value = source.value;
    ++applied;
  }
  double GetZoom() const override { return zoom; }
  void SetZoom(double value) override { zoom = value; }
  void SetFullReport(bool on) override { fullReport = on; }

  O::Graphics::I2DGraphics* GetCustomDrawer() override { return m_fill.get(); }
  O::GUI::IWidgetEventsTarget& GetEventsTarget() override { return m_events; }

  // What the tests read and change.
  std::string skinFile;
  std::vector<std::string> preParsed;
  // The full-report switch at each pre-parse, and now.
  std::vector<bool> fullReports;
  bool fullReport = false;
  int builds = 0;
  int applied = 0;
  bool captured = false;
  double zoom = 1.0;
  CTestSkinState state;
  O::Containers::CNamedAttributes variables;
  O::Core::CEventProvider stateChanged;
  O::Core::CEventProvider editCommitted;
  CCounter beginChange;
  CCounter endChange;
  O::Core::ICommand* context = nullptr;
  O::Serialization::IHistoryManager* history = nullptr;

private:
  class CEvents : public O::GUI::CWidgetEventsTarget
  {
  public:
    explicit CEvents(CTestSkinWindow* window)
        : O::GUI::CWidgetEventsTarget(&window->CWidget::GetEventsTarget()), m_window(window)
    {
    }
    bool OnCreate(O::GUI::IWindowCreateEvent const& event) override
    {
      return O::GUI::CWidgetEventsTarget::OnCreate(event) && m_window->Build();
    }
    void OnDestroy(O::GUI::IEvent const& event) override
    {
      O::GUI::CWidgetEventsTarget::OnDestroy(event);
      m_window->m_model.Clear();
    }

  private:
    CTestSkinWindow* m_window;
  };

  bool Build()
  {
    ++builds;
    int width = 100, height = 60;
    unsigned colour = 0x808080;
    for (std::string const& line : m_lines) {
      std::istringstream words(line);
      std::string word;
      words >> word;
      if (word == "fail")
        return false;
      if (word == "out_of_memory")
        throw std::bad_alloc();
      if (word == "size")
        words >> width >> height;
      if (word == "color")
        words >> std::hex >> colour;
    }
    m_fill = std::make_unique<O::GUI::Testing::CFillGraphics>(
        O::Graphics::CRGBColor((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF));
    SetSize(O::Core::C2DSize(width, height));
    m_model.SetEnabled(true);  // as a built skin's model runs
    return true;
  }

  CEvents m_events;
  O::CoreUtilities::CMemMessageLog m_log;
  O::SkinEngine::CSkinModel m_model;
  std::vector<std::string> m_lines;
  std::unique_ptr<O::GUI::Testing::CFillGraphics> m_fill;
};

}  // namespace editor_test
