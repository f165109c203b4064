// Reads arbitrary bytes as a skin file (and, after the first NUL byte, as the file "part.xml"
// beside it) through the skin reader with handlers that note the element tree. Every element
// opened must be closed, a refused run must say why in the log, and the next run of the same
// reader must not see anything of this one. Then the same file goes through a skin window in a
// headless host window, as an editor loads it: pre-parsed, built into its widget tree, laid out,
// painted, unloaded and built again. The reader and the folder of the pictures that the seeds
// name are made once per process; the inputs are read from memory.
#include "Orchid/CoreUtilities/MemMessageLog.h"
#include "Orchid/GUI/Widgets/WidgetAdapter.h"
#include "Orchid/SkinEngine/Parser/MemorySkinFiles.h"
#include "Orchid/SkinEngine/Parser/SkinParser.h"
#include "Orchid/SkinEngine/Window/GUISkinWindow.h"
#include "win32/Input.h"
#include "win32/Windows.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

using namespace Orchid::SkinEngine;
using Orchid::Containers::IConstNamedAttributes;

namespace {

std::string g_folder;
std::string g_main;
std::string g_part;
std::string g_plain;
constexpr int kElementLimit = 20000;

void Fail(const char* what)
{
  std::fprintf(stderr, "skin fuzz: %s\n", what);
  std::abort();
}

void WriteFile(const std::string& path, const char* data, size_t size)
{
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(data, static_cast<std::streamsize>(size));
}

// Counts the element tree it is handed; a closing without an opening is a fault.
class CTreeCounter
{
public:
  bool Open(const IConstNamedAttributes&)
  {
    ++opened;
    ++depth;
    return true;
  }
  bool Close()
  {
    if (--depth < 0)
      Fail("a closing without its opening");
    return true;
  }
  void Register(CSkinParser& parser)
  {
    for (const char* name : {"SKIN", "ROW", "COLUMN", "KNOB", "TEXT", "IMAGE"}) {
      parser.RegisterElementHandler(name, this, &CTreeCounter::Open);
      parser.RegisterElementCloseHandler(name, this, &CTreeCounter::Close);
    }
  }
  int opened = 0;
  int depth = 0;
};

// Records the content of COLLECTION elements and replays it into a counter.
class CCollection : public IParserElementHandler
{
public:
  explicit CCollection(CSkinParser& parser) : m_parser(parser) {}
  bool Open(const IConstNamedAttributes&)
  {
    m_parser.StartRecording(this);
    return true;
  }
  bool Close()
  {
    void* tag = nullptr;
    std::unique_ptr<IParsedTemplate> recorded(m_parser.GetRecordedTemplate(&tag));
    if (recorded != nullptr) {
      Orchid::Containers::CNamedAttributes none;
      delete recorded->Instantiate(none, *this);
    }
    return true;
  }
  bool OpenElement(const char*, const IConstNamedAttributes&) override { return ++m_depth, true; }
  bool CloseElement(const char*) override
  {
    if (--m_depth < 0)
      Fail("a replayed closing without its opening");
    return true;
  }

private:
  CSkinParser& m_parser;
  int m_depth = 0;
};

// One reader for the process; each input registers its handlers afresh.
struct SReader
{
  Orchid::CoreUtilities::CMemMessageLog log;
  CSkinParser parser{log};
  SReader() { parser.SetElementLimit(kElementLimit); }
};

SReader* g_reader = nullptr;

bool HasErrorOrWarning(const Orchid::CoreUtilities::CMemMessageLog& log)
{
  return log.CountMessages(0) + log.CountMessages(1) > 0;
}

// A visible top-level window for one input, gone with its widget adapter at the end of it.
class CHost
{
public:
  CHost()
  {
    static const bool registered = [] {
      WNDCLASSA windowClass = {};
      windowClass.lpfnWndProc = &DefWindowProcA;
      windowClass.lpszClassName = "SkinFuzzHost";
      return RegisterClassA(&windowClass) != 0;
    }();
    if (!registered)
      Fail("no host window class");
    m_window = CreateWindowExA(0, "SkinFuzzHost", "host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 320, 240,
                               nullptr, nullptr, nullptr, nullptr);
    if (m_window == nullptr)
      Fail("no host window");
  }
  ~CHost()
  {
    DestroyWindow(m_window);
    PlatformProcessMessages();
  }
  CHost(const CHost&) = delete;
  CHost& operator=(const CHost&) = delete;
  Orchid::GUI::IWidget& GetWidget() { return *Orchid::GUI::CWidgetAdapter::FromWindow(m_window); }

private:
  HWND m_window = nullptr;
};

// The editor's two steps, twice: the second build restores what the first one's model saved.
void BuildInASkinWindow(const std::string& path)
{
  // A window of its own: an OpenGL context may keep pointers into the host's window data.
  CHost host;
  auto window = std::make_unique<CGUISkinWindow>();
  window->SetReportEnabled(false);
  // The reader's budget of the bare run above: a skin that expands to the default budget takes
  // tens of seconds under the sanitizers.
  window->GetFactory().GetHandler().GetParser().SetElementLimit(kElementLimit);
  for (int load = 0; load < 2; ++load) {
    window->DestroyNativeWindow();
    if (window->IsLoaded())
      Fail("a destroyed skin window still has its skin");
    if (window->PreParseSkinFile(path.c_str()) == nullptr)
      return;
    window->SetSkinFilePath(path.c_str());
    window->SetVisible(true);
    const bool built = window->Create(host.GetWidget());
    if (built != window->IsLoaded())
      Fail("a skin window's creation and its loaded state disagree");
    PlatformProcessMessages();
    if (!built)
      return;
  }
  window.reset();
  PlatformProcessMessages();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  setenv("ORCHID_HEADLESS", "1", 0);
  char folder[] = "/tmp/skin-fuzz-XXXXXX";
  if (mkdtemp(folder) == nullptr)
    Fail("no temporary folder");
  g_folder = folder;
  g_main = g_folder + "/main.xml";
  g_part = g_folder + "/part.xml";
  g_plain = g_folder + "/plain.xml";
  const char plain[] = "<SKIN><KNOB/></SKIN>";
  SetMemorySkinFile(g_plain.c_str(), plain, std::strlen(plain));
  // Pictures the seeds name: a 4-frame strip, a bar and a thumb.
  static const unsigned char kPng[] = {
#include "skin/pictures.inc"
  };
  for (const char* name : {"strip.png", "bar.png", "thumb.png"})
    WriteFile(g_folder + "/" + name, reinterpret_cast<const char*>(kPng), sizeof kPng);
  g_reader = new SReader;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  const char* text = reinterpret_cast<const char*>(data);
  const void* nul = std::memchr(text, 0, size);
  const size_t mainSize = nul != nullptr ? static_cast<size_t>(static_cast<const char*>(nul) - text) : size;
  SetMemorySkinFile(g_main.c_str(), text, mainSize);
  const size_t partStart = nul != nullptr ? mainSize + 1 : size;
  SetMemorySkinFile(g_part.c_str(), text + partStart, size - partStart);

  Orchid::CoreUtilities::CMemMessageLog& log = g_reader->log;
  CSkinParser& parser = g_reader->parser;
  log.Clear();
  parser.ResetState();
  parser.ClearElementHandlers();
  parser.RegisterPreprocessorElements();
  parser.ClearStringTables();
  CTreeCounter tree;
  CCollection collection(parser);
  parser.SetRootElementName("SKIN");
  tree.Register(parser);
  parser.RegisterElementHandler("COLLECTION", &collection, &CCollection::Open);
  parser.RegisterElementCloseHandler("COLLECTION", &collection, &CCollection::Close);

  const bool read = parser.ParseFile(g_main.c_str());
  if (tree.depth != 0)
    Fail("an opened element was not closed");
  if (!read && !HasErrorOrWarning(log))
    Fail("a refused skin without an error or warning");

  // The same reader, its handlers registered again as its owners do, starts afresh.
  log.Clear();
  CTreeCounter second;
  parser.ClearElementHandlers();
  parser.RegisterPreprocessorElements();
  second.Register(parser);
  if (!parser.ParseFile(g_plain.c_str()) || second.opened != 2 || second.depth != 0)
    Fail("a run left state behind");

  BuildInASkinWindow(g_main);
  return 0;
}
