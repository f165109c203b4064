// A skin window in a headless host window, with the test elements available, skin files written
// into a temporary folder, and the parse report read back from the message box it shows.
#pragma once

#include "Orchid/SkinEngine/Window/GUISkinWindow.h"
#include "platform/TempFolder.h"
#include "tests/Orchid/SkinEngine/UIElements/TestElements.h"
#include "tests/Support/GUI/HostWindow.h"

#include <memory>
#include <string>

namespace SkinUITesting {

class SkinWindowTest : public Orchid::GUI::Testing::CHostWindowTest
{
protected:
  SkinWindowTest() : CHostWindowTest(400, 300) { Reset(); }
  ~SkinWindowTest() override { window.reset(); }

  void Reset()
  {
    window.reset();
    window = std::make_unique<Orchid::SkinEngine::CGUISkinWindow>();
    window->GetFactory().GetHandler().SetExtraElements(&TestElements());
    Journal().clear();
  }

  // A skin file in the folder: <SKIN attributes>body</SKIN>.
  std::string Write(std::string const& name, std::string const& body, std::string const& attributes = "")
  {
    folder.MakeFile(name, "<SKIN" + attributes + ">\n" + body + "\n</SKIN>");
    return folder.Path() + "/" + name;
  }

  // The editor's two steps: the pre-parse, then the creation that builds the skin.
  bool Load(std::string const& path)
  {
    window->DestroyNativeWindow();
    if (!window->PreParseSkinFile(path.c_str()))
      return false;
    window->SetSkinFilePath(path.c_str());
    window->SetVisible(true);
    return window->Create(host.GetWidget());
  }

  // The text of the last parse report, "" when none was shown since the mark.
  std::string LastReport()
  {
    PlatformMessageBoxRecord record{};
    PlatformGetLastMessageBox(&record);
    return record.count > m_boxes ? std::string(record.text) : std::string();
  }
  void MarkReports()
  {
    PlatformMessageBoxRecord record{};
    PlatformGetLastMessageBox(&record);
    m_boxes = record.count;
  }

  testing_support::TempFolder folder;
  std::unique_ptr<Orchid::SkinEngine::CGUISkinWindow> window;

private:
  int m_boxes = 0;
};

}  // namespace SkinUITesting
