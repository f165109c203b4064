// What the tests of the settings panes, the settings dialog and the control setup dialog share:
// parameter descriptions, settings lists, clicks and typing on native controls, and a recorder
// of the file dialogs shown.
#pragma once

#include "Orchid/Audio/Plugin/GUI/SettingsPaneParts.h"
#include "Orchid/Audio/Plugin/MIDIController.h"
#include "Orchid/DataModel/Objects/ParamInfo.h"
#include "Orchid/GUI/ILightWidget.h"
#include "Orchid/GUI/IWidget.h"
#include "tests/Support/GUI/HostWindow.h"
#include "Orchid/GUI/LightWidgetToScreen.h"
#include "tests/Orchid/Graphics/TestBitmaps.h"
#include "win32/Controls.h"
#include "win32/Dialogs.h"
#include "win32/Input.h"
#include "win32/Windows.h"

#include <cstdio>
#include <string>
#include <vector>

namespace settings_test {

namespace O = Orchid;
using O::DataModel::Objects::CParamInfo;
using O::GUI::Testing::PumpMessages;

// A list of parameter descriptions.
class CInfos : public O::Audio::Plugin::IConstParamInfoList
{
public:
  std::int32_t GetCount() const override { return static_cast<std::int32_t>(infos.size()); }
  O::DataModel::Objects::IConstParamInfo const* GetAt(std::int32_t index) const override
  {
    return index >= 0 && index < GetCount() ? &infos[static_cast<std::size_t>(index)] : nullptr;
  }
  void Add(char const* name, char const* unit, double min, double max)
  {
    infos.emplace_back(O::DataModel::Objects::Real, name, unit, nullptr, min, max, min);
  }
  std::vector<CParamInfo> infos;
};

// "Gain" (dB, -24..24), "Frequency" (Hz, 20..20000), "Q" (no unit, 0.1..10).
inline CInfos ThreeParams()
{
  CInfos infos;
  infos.Add("Gain", "dB", -24.0, 24.0);
  infos.Add("Frequency", "Hz", 20.0, 20000.0);
  infos.Add("Q", nullptr, 0.1, 10.0);
  return infos;
}

inline RECT ScreenRectOf(HWND window)
{
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

// A left click in the middle of a native control.
inline void ClickOn(O::GUI::IWidget& widget)
{
  const RECT rect = ScreenRectOf(widget.GetHandle());
  PlatformMouseClick(PlatformLeftButton, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  PumpMessages();
}

inline O::Core::C2DPoint ScreenCentre(O::GUI::ILightWidget& widget)
{
  const O::Core::C2DPoint origin = O::GUI::LightWidgetScreenPosition(widget);
  const O::Core::C2DSize size = widget.GetSize();
  return O::Core::C2DPoint(origin.x + size.width / 2, origin.y + size.height / 2);
}

inline std::string WindowText(HWND window)
{
  char buffer[256] = {};
  GetWindowTextA(window, buffer, sizeof buffer);
  return buffer;
}

// Replaces an edit box's text by typing and presses Return.
inline void TypeInto(O::GUI::IWidget& box, char const* text)
{
  ClickOn(box);
  SendMessageA(box.GetHandle(), EM_SETSEL, 0, -1);
  for (char const* c = text; *c; ++c)
    PlatformTypeCharacter(static_cast<unsigned char>(*c));
  PlatformTypeCharacter(VK_RETURN);
  PumpMessages();
}

// Answers file dialogs with one path (or cancels) and records what each dialog was given.
class CFileDialogs
{
public:
  struct SShown
  {
    bool save;
    std::string title;
    std::string initialFile;
    std::string filter;  // the first description and pattern, "Skin Files (*.xml)|*.xml"
    std::string defaultExtension;
  };

  CFileDialogs() { PlatformSetFileDialogResponder(&CFileDialogs::Respond, this); }
  ~CFileDialogs() { PlatformSetFileDialogResponder(nullptr, nullptr); }
  CFileDialogs(CFileDialogs const&) = delete;
  CFileDialogs& operator=(CFileDialogs const&) = delete;

  // Empty: cancel.
  std::string answer;
  std::vector<SShown> shown;

private:
  static char const* Respond(BOOL save, OPENFILENAMEA const* dialog, void* context)
  {
    auto* self = static_cast<CFileDialogs*>(context);
    SShown record;
    record.save = save != FALSE;
    record.title = dialog->lpstrTitle ? dialog->lpstrTitle : "";
    record.initialFile = dialog->lpstrFile ? dialog->lpstrFile : "";
    if (dialog->lpstrFilter) {
      std::string description = dialog->lpstrFilter;
      std::string pattern = dialog->lpstrFilter + description.size() + 1;
      record.filter = description + "|" + pattern;
    }
    record.defaultExtension = dialog->lpstrDefExt ? dialog->lpstrDefExt : "";
    self->shown.push_back(record);
    return self->answer.empty() ? nullptr : self->answer.c_str();
  }
};

}  // namespace settings_test

namespace settings_test {

// Writes the window's client pixels as a PNG in the temporary folder (for a failing layout's
// message); returns the path.
inline std::string SavePicture(HWND window, std::string const& name)
{
  RECT client{};
  GetClientRect(window, &client);
  GraphicsTest::CTestDIB picture(client.right > 0 ? client.right : 1, client.bottom > 0 ? client.bottom : 1, 32);
  for (int y = 0; y < client.bottom; ++y)
    for (int x = 0; x < client.right; ++x)
      picture.Set(x, y, PlatformGetWindowPixel(window, x, y) | 0xFF000000u);
  return GraphicsTest::SaveForInspection(picture.bitmap(), name);
}

}  // namespace settings_test
