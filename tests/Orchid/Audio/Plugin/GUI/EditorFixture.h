// A plug-in core over the test DSP whose editor shows the test skin window inside a host window,
// with skins written into the data folder and every message box recorded.
#pragma once

#include "TestSkinWindow.h"

#include "Orchid/Audio/Plugin/GUI/AudioPluginSkinGUI.h"
#include "tests/Orchid/Audio/Plugin/InternalsFixture.h"
#include "tests/Support/GUI/HostWindow.h"
#include "win32/Dialogs.h"
#include "win32/Windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace editor_test {

using Orchid::Audio::Plugin::CAudioPluginSkinGUI;

// The message boxes shown while it lives: "Error: text", "Information: text".
class CMessages
{
public:
  CMessages() { PlatformSetMessageBoxObserver(&CMessages::Observe, this); }
  ~CMessages() { PlatformSetMessageBoxObserver(nullptr, nullptr); }
  CMessages(CMessages const&) = delete;
  CMessages& operator=(CMessages const&) = delete;
  std::vector<std::string> seen;

private:
  static void Observe(void* context, HWND, LPCSTR text, LPCSTR caption, UINT)
  {
    static_cast<CMessages*>(context)->seen.push_back(std::string(caption) + ": " + text);
  }
};

// Answers file dialogs with the paths given, in order, then cancels.
class CDialogAnswers
{
public:
  CDialogAnswers() { PlatformSetFileDialogResponder(&CDialogAnswers::Respond, this); }
  ~CDialogAnswers() { PlatformSetFileDialogResponder(nullptr, nullptr); }
  CDialogAnswers(CDialogAnswers const&) = delete;
  CDialogAnswers& operator=(CDialogAnswers const&) = delete;
  std::vector<std::string> answers;
  std::vector<std::string> titles;
  std::vector<std::string> filters;  // the first description and pattern, "Skin Files (*.xml)|*.xml"

private:
  static char const* Respond(BOOL, OPENFILENAMEA const* dialog, void* context)
  {
    auto* self = static_cast<CDialogAnswers*>(context);
    self->titles.push_back(dialog->lpstrTitle ? dialog->lpstrTitle : "");
    std::string filter;
    if (dialog->lpstrFilter) {
      filter = dialog->lpstrFilter;
      filter += "|";
      filter += dialog->lpstrFilter + filter.size();
    }
    self->filters.push_back(filter);
    if (self->next >= self->answers.size())
      return nullptr;
    return self->answers[self->next++].c_str();
  }
  std::size_t next = 0;
};

class EditorFixture : public Orchid::GUI::Testing::CHostWindowTest, public plugin_test::InternalsFixture
{
protected:
  EditorFixture() : CHostWindowTest(400, 300)
  {
    folder.MakeFolder("data/Skins");
    WriteSkin("data/Skins/default.xml", "size 120 80\ncolor 204060\n");
    makeEditor = [] {
      return static_cast<Orchid::Audio::Plugin::IPluginGUI*>(new CAudioPluginSkinGUI(&CTestSkinWindow::Make));
    };
  }
  ~EditorFixture() override { internals.reset(); }

  void WriteSkin(std::string const& relative, std::string const& text) { folder.MakeFile(relative, text); }
  CAudioPluginSkinGUI& Editor() { return *dynamic_cast<CAudioPluginSkinGUI*>(internals->GetEditor()); }
  CTestSkinWindow& Skin() { return *CTestSkinWindow::Last(); }
  bool Open()
  {
    const bool opened = Editor().OpenWindow(host.GetHandle());
    Orchid::GUI::Testing::PumpMessages();
    return opened;
  }
  std::string DefaultSkin() const { return Path("data/Skins/default.xml"); }
};

}  // namespace editor_test
