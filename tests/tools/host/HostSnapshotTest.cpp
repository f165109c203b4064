// halyard-host snapshot end to end: the editor of each edition through its property page, the
// editor's messages printed and its failures in the exit status, a picture drawn off screen
// whatever display the environment names, and written as every output of the host is.
#include "PngFile.h"
#include "WavFile.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using HalyardHost::ReadPngFile;

struct CEditionCase
{
  char const* plugin;
  int width;
  int height;
};

void PrintTo(CEditionCase const& c, std::ostream* out) { *out << c.plugin; }

// The size of each edition's factory skin.
const CEditionCase kDual{"dual", 840, 400};
const CEditionCase kMono{"mono", 440, 400};

class HostSnapshot : public testing::Test
{
protected:
  HostSnapshot()
  {
    setenv("XDG_CONFIG_HOME", (folder.Path() + "/config").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (folder.Path() + "/documents").c_str(), 1);
    setenv("ORCHID_REGISTRY_FILE", (folder.Path() + "/registry").c_str(), 1);
  }

  // Runs the host with `environment` put before it (VAR=value ... or env -u VAR).
  int Host(std::string const& arguments, std::string const& environment = "")
  {
    const std::string command =
        environment + " " + std::string(HALYARD_HOST) + " " + arguments + " > " + folder.Path() + "/log 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string Log() const
  {
    std::ifstream in(folder.Path() + "/log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // The lines the editor's messages were printed on, in order.
  std::vector<std::string> EditorLines() const
  {
    std::vector<std::string> lines;
    std::istringstream in(Log());
    for (std::string line; std::getline(in, line);)
      if (line.rfind("editor: ", 0) == 0)
        lines.push_back(line.substr(8));
    return lines;
  }

  void ExpectPicture(std::string const& path, int width, int height)
  {
    int w = 0, h = 0;
    std::vector<std::uint32_t> pixels;
    std::string error;
    ASSERT_TRUE(ReadPngFile(path, &w, &h, &pixels, &error)) << error;
    EXPECT_EQ(w, width);
    EXPECT_EQ(h, height);
    std::size_t differing = 0;
    for (std::uint32_t p : pixels)
      differing += p != pixels.front();
    EXPECT_GT(differing, pixels.size() / 100) << "the editor drew its skin, not one colour";
  }

  std::string Path(char const* name) const { return folder.Path() + "/" + name; }

  void Write(char const* name, std::string const& text)
  {
    std::ofstream out(Path(name), std::ios::binary);
    out << text;
  }
  static std::string ReadPath(std::string const& path)
  {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::string Read(char const* name) const { return ReadPath(Path(name)); }

  testing_support::TempFolder folder;
};

class HostSnapshotOfEdition : public HostSnapshot, public testing::WithParamInterface<CEditionCase>
{};

TEST_P(HostSnapshotOfEdition, ShowsTheFactoryEditorWithoutAMessage)
{
  ASSERT_EQ(Host("snapshot " + Path("editor.png") + " --plugin " + GetParam().plugin), 0) << Log();
  EXPECT_TRUE(EditorLines().empty()) << Log();
  EXPECT_NE(Log().find("wrote " + Path("editor.png")), std::string::npos) << Log();
  ExpectPicture(Path("editor.png"), GetParam().width, GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(Editions, HostSnapshotOfEdition, testing::Values(kDual, kMono));

TEST_F(HostSnapshot, ABrokenSkinIsReportedFailsTheRunAndTheFactorySkinIsShown)
{
  Write("broken.xml", "<SKIN width='100' height='80'><ROW><TABLE_ROW/></ROW></SKIN>");
  EXPECT_EQ(Host("snapshot " + Path("editor.png") + " --skin " + Path("broken.xml")), 1);
  const std::vector<std::string> lines = EditorLines();
  ASSERT_GE(lines.size(), 2u) << Log();
  EXPECT_EQ(lines.front().rfind("Skin Parsing Error: ", 0), 0u) << lines.front();
  EXPECT_NE(Log().find("Cannot TABLE_ROW element outside a TABLE element."), std::string::npos) << Log();
  EXPECT_EQ(lines.back(), "Error: Could not load skin. Please choose a valid skin file.");
  ExpectPicture(Path("editor.png"), kDual.width, kDual.height);
}

// A page of 20000 x 20000 pixels ended the host with an uncaught std::bad_alloc under an address
// space of 3 GB (not set under AddressSanitizer, whose shadow memory needs more): the editor
// refuses it with its size and shows the factory skin.
TEST_F(HostSnapshot, AHugePageIsRefusedAndTheFactorySkinIsShown)
{
  Write("huge.xml", "<SKIN width='20000' height='20000' background_color='#203040'><TEXT value='big'/></SKIN>");
#if defined(__SANITIZE_ADDRESS__)
  const std::string limit = "";
#else
  const std::string limit = "ulimit -v 3000000;";
#endif
  EXPECT_EQ(Host("snapshot " + Path("editor.png") + " --skin " + Path("huge.xml"), limit), 1) << Log();
  EXPECT_NE(Log().find("The skin's page of 20000 x 20000 pixels is beyond the limit"), std::string::npos) << Log();
  EXPECT_EQ(EditorLines().back(), "Error: Could not load skin. Please choose a valid skin file.");
  ExpectPicture(Path("editor.png"), kDual.width, kDual.height);
}

// A skin tried with --skin is its author's: its warnings and information are printed whatever
// the skin's show_warnings and show_info say, so that a misspelt element or attribute and a
// missing image are not silent; the skin still loads.
TEST_F(HostSnapshot, ASkinTriedByItsAuthorIsReportedInFull)
{
  Write("quiet.xml", "<SKIN width='120' height='60' background_color='#203040' show_warnings='false'>\n"
                     "<KNOBB/>\n<TEXT value='x' colour='#FF0000'/>\n<IMAGE image='missing.png'/>\n"
                     "<IMAGE_PARAM_KNOB param_id='dsp.input1' cursor='system::Hand'/>\n</SKIN>");
  EXPECT_EQ(Host("snapshot " + Path("editor.png") + " --skin " + Path("quiet.xml")), 0) << Log();
  const std::string log = Log();
  EXPECT_NE(log.find("editor: Skin Parsing Warning: There were warnings while parsing the skin:"), std::string::npos)
      << log;
  for (std::string const& line :
       {std::string("- warning: quiet.xml, line 5: 'Hand': unknown system cursor. Using default cursor instead."),
        std::string("- warning: quiet.xml, line 2: Skipping 'KNOBB': unknown tag"),
        std::string("- info: quiet.xml, line 3: TEXT: 'colour' is not an attribute of this element, ignored."),
        "- info: quiet.xml, line 4: '" + Path("missing.png") + "': the image could not be read.",
        std::string("- Skin parsing successful")})
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
  EXPECT_NE(log.find("wrote " + Path("editor.png") + " (120 x 60)"), std::string::npos) << log;
}

// A user's skin reads the data folder's pictures by their absolute path, and nothing else outside
// its own folder: an include beside it is refused with its line, file and path, and not read.
TEST_F(HostSnapshot, ASkinReadsItsFolderAndTheDataFolderOnly)
{
  const std::string data = std::filesystem::path(HALYARD_DUAL_MODULE).parent_path().string() + "/HalyardDual data";
  std::filesystem::create_directories(Path("skin"));
  Write("skin/skin.xml", "<SKIN background_image='" + data + "/Skins/images/background.png'/>");
  EXPECT_EQ(Host("snapshot " + Path("editor.png") + " --skin " + Path("skin/skin.xml")), 0) << Log();
  EXPECT_EQ(Log().find("outside the skin's folders"), std::string::npos) << Log();

  Write("outside.xml", "<TEXT text='outside'/>");
  Write("skin/escape.xml", "<SKIN width='100' height='80'>\n<INCLUDE file='../outside.xml'/>\n</SKIN>");
  EXPECT_EQ(Host("snapshot " + Path("editor.png") + " --skin " + Path("skin/escape.xml")), 1);
  EXPECT_NE(Log().find("- error: escape.xml, line 2: '" + Path("outside.xml") +
                       "': the file lies outside the skin's folders."),
            std::string::npos)
      << Log();
}

TEST_F(HostSnapshot, ASkinFileThatIsNotThereIsRefusedBeforeTheEditorOpens)
{
  EXPECT_NE(Host("snapshot " + Path("editor.png") + " --skin " + Path("none.xml")), 0);
  EXPECT_NE(Log().find("no skin file"), std::string::npos) << Log();
  EXPECT_FALSE(std::ifstream(Path("editor.png")).good());
}

// Two pictures of the factory editor with the first equaliser's mid gain at -12 dB and +12 dB:
// what changes is that knob with its value, and the response graph of that equaliser.
TEST_F(HostSnapshot, TwoValuesOfABandGainDifferInItsKnobAndAlongItsCurveOnly)
{
  struct CArea
  {
    char const* name;
    int left, top, right, bottom;
    int changed;
  };
  CArea areas[] = {{"the Mid (1) knob and its value", 250, 300, 322, 380, 0},
                   {"the first equaliser's graph", 10, 98, 358, 282, 0},
                   {"anywhere else", 0, 0, kDual.width, kDual.height, 0}};
  std::vector<std::uint32_t> pictures[2];
  char const* const gains[] = {"-12", "12"};
  for (int i = 0; i < 2; ++i) {
    const std::string out = Path(i == 0 ? "low.png" : "high.png");
    ASSERT_EQ(Host("snapshot " + out + " --set 'Mid (1)=" + gains[i] + "'"), 0) << Log();
    int width = 0, height = 0;
    std::string error;
    ASSERT_TRUE(ReadPngFile(out, &width, &height, &pictures[i], &error)) << error;
    ASSERT_EQ(width, kDual.width);
    ASSERT_EQ(height, kDual.height);
  }
  for (int y = 0; y < kDual.height; ++y)
    for (int x = 0; x < kDual.width; ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * kDual.width + x;
      if (pictures[0][at] == pictures[1][at])
        continue;
      for (CArea& area : areas)
        if (x >= area.left && x < area.right && y >= area.top && y < area.bottom) {
          ++area.changed;
          break;
        }
    }
  EXPECT_GT(areas[0].changed, 100) << areas[0].name;
  EXPECT_GT(areas[1].changed, 100) << areas[1].name;
  EXPECT_EQ(areas[2].changed, 0) << areas[2].name;
}

// --rate sets the plug-in up at a rate before the picture: the first graph's frequency axis ends
// at half of it (or at 22 kHz), so it has a line at each round frequency up to there. Without
// the option the plug-in runs at the rate it set itself up at, 44100 Hz.
TEST_F(HostSnapshot, ARateSetsThePluginUpBeforeThePicture)
{
  struct SGraph
  {
    CEditionCase edition;
    int left, top;
  } const graphs[] = {{kDual, 74, 110}, {kMono, 82, 115}};
  struct SRate
  {
    char const* rate;
    double end;  // Hz
  } const rates[] = {{"8000", 4000.0}, {"44100", 22000.0}, {"96000", 22000.0}};
  const double kHz[] = {20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000};
  for (SGraph const& g : graphs) {
    SCOPED_TRACE(g.edition.plugin);
    auto picture = [&](std::string const& options) {
      const std::string out = Path("editor.png");
      EXPECT_EQ(Host("snapshot " + out + " --plugin " + g.edition.plugin + options), 0) << Log();
      int width = 0, height = 0;
      std::vector<std::uint32_t> pixels;
      std::string error;
      EXPECT_TRUE(ReadPngFile(out, &width, &height, &pixels, &error)) << error;
      EXPECT_EQ(width, g.edition.width);
      return pixels;
    };
    const std::vector<std::uint32_t> unset = picture("");
    for (SRate const& r : rates) {
      SCOPED_TRACE(r.rate);
      const std::vector<std::uint32_t> pixels = picture(std::string(" --rate ") + r.rate);
      ASSERT_EQ(pixels.size(), static_cast<std::size_t>(g.edition.width) * g.edition.height);
      // The columns where most of the graph's 151 rows are a grid line.
      std::vector<int> columns;
      for (int x = g.left; x < g.left + 254; ++x) {
        int on = 0;
        for (int y = g.top; y < g.top + 151; ++y) {
          const std::uint32_t p = pixels[static_cast<std::size_t>(y) * g.edition.width + x];
          on += p == 0x28323C || p == 0x46525E;
        }
        if (on > 75)
          columns.push_back(x);
      }
      std::vector<int> wanted;
      for (double hz : kHz)
        if (hz <= r.end)
          wanted.push_back(g.left +
                           static_cast<int>(std::lround(253.0 * std::log(hz / 20.0) / std::log(r.end / 20.0))));
      ASSERT_EQ(columns.size(), wanted.size());
      for (std::size_t i = 0; i < columns.size(); ++i)
        EXPECT_NEAR(columns[i], wanted[i], 1) << "line " << i;
      if (std::string(r.rate) == "44100") {
        EXPECT_TRUE(pixels == unset) << "the plug-in's own rate is 44100 Hz";
      }
    }
  }
  for (char const* rate : {"0", "768001", "8k", "-8000"}) {
    EXPECT_EQ(Host("snapshot " + Path("bad.png") + " --rate " + rate), 2) << rate;
    EXPECT_NE(Log().find("--rate wants a sample rate from 1 to 768000 Hz"), std::string::npos) << Log();
  }
}

struct CStateSkinCase
{
  char const* name;
  char const* skinFile;
  int status;
  std::vector<std::string> messages;
};

void PrintTo(CStateSkinCase const& c, std::ostream* out) { *out << c.name; }

class HostSnapshotOfState : public HostSnapshot, public testing::WithParamInterface<CStateSkinCase>
{};

// A state whose preset names its own skin: one that is missing fails and the global skin is
// loaded; one outside the folders a preset skin may come from is not tried at all.
TEST_P(HostSnapshotOfState, APresetSkinThatCannotBeShownFallsBackToTheGlobalSkin)
{
  ASSERT_EQ(Host("demo " + Path("demo.wav") + " --state-out " + Path("saved.state")), 0) << Log();
  std::ifstream in(Path("saved.state"));
  std::string state((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string global = "<GUI version=\"1\" useDefault=\"1\"";
  const std::size_t at = state.find(global);
  ASSERT_NE(at, std::string::npos) << state;
  state.replace(at, global.size(),
                std::string("<GUI version=\"1\" useDefault=\"0\" skinFile=\"") + GetParam().skinFile + "\"");
  // The document is preceded by its length, four bytes, least significant first.
  const std::size_t document = state.find("<?xml");
  ASSERT_NE(document, std::string::npos);
  ASSERT_GE(document, 4u);
  const std::size_t length = state.size() - document;
  for (int i = 0; i < 4; ++i)
    state[document - 4 + i] = static_cast<char>((length >> (8 * i)) & 0xFF);
  Write("preset-skin.state", state);

  EXPECT_EQ(Host("snapshot " + Path("editor.png") + " --state-in " + Path("preset-skin.state")), GetParam().status);
  EXPECT_EQ(EditorLines(), GetParam().messages) << Log();
  ExpectPicture(Path("editor.png"), kDual.width, kDual.height);
}

INSTANTIATE_TEST_SUITE_P(
    Skins, HostSnapshotOfState,
    testing::Values(CStateSkinCase{"missing",
                                   "Skins/missing.xml",
                                   1,
                                   {"Skin Parsing Error: There were errors while parsing the skin:",
                                    "Error: Could not load skin. Please choose a valid skin file.",
                                    "Information: Loading global skin."}},
                    CStateSkinCase{
                        "network", "//server/share/Skins/default.xml", 0, {"Information: Loading global skin."}}),
    [](testing::TestParamInfo<CStateSkinCase> const& info) { return std::string(info.param.name); });

// A TCP port on the loopback interface that nobody answers on: an X display there would take the
// connection.
class CSilentDisplay
{
public:
  CSilentDisplay()
  {
    for (m_display = 40; m_display < 100; ++m_display) {
      m_socket = socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in address{};
      address.sin_family = AF_INET;
      address.sin_port = htons(static_cast<std::uint16_t>(6000 + m_display));
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      if (bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && listen(m_socket, 4) == 0)
        break;
      close(m_socket);
      m_socket = -1;
    }
    if (m_socket >= 0)
      fcntl(m_socket, F_SETFL, O_NONBLOCK);
  }
  ~CSilentDisplay()
  {
    if (m_socket >= 0)
      close(m_socket);
  }
  CSilentDisplay(CSilentDisplay const&) = delete;
  CSilentDisplay& operator=(CSilentDisplay const&) = delete;

  bool Listening() const { return m_socket >= 0; }
  std::string Name() const { return "127.0.0.1:" + std::to_string(m_display); }
  bool Connected() const
  {
    const int client = accept(m_socket, nullptr, nullptr);
    if (client < 0)
      return false;
    close(client);
    return true;
  }

private:
  int m_display = 0;
  int m_socket = -1;
};

TEST_F(HostSnapshot, DrawsOffScreenEvenWhereADisplayIsNamed)
{
  CSilentDisplay display;
  ASSERT_TRUE(display.Listening());
  // A client of that display would wait for its greeting; the run is cut short if it does.
  EXPECT_EQ(Host("snapshot " + Path("editor.png"), "env -u ORCHID_HEADLESS DISPLAY=" + display.Name() + " timeout 20"),
            0)
      << Log();
  EXPECT_FALSE(display.Connected()) << "the snapshot opened the display";
  ExpectPicture(Path("editor.png"), kDual.width, kDual.height);
}

// A picture is written as every output of the host is: through a link to its target, straight
// into a device or a pipe, a regular file replaced whole; a failed write removes nothing that
// the run did not create, and an output that is an input of the run is refused.
TEST_F(HostSnapshot, APictureIsWrittenAsEveryOutputIsAndAFailureRemovesNothing)
{
  namespace fs = std::filesystem;
  ASSERT_EQ(Host("snapshot " + Path("good.png")), 0) << Log();
  const std::string good = Read("good.png");
  ASSERT_GT(good.size(), 16u << 10) << "larger than the file size limit below";

  fs::create_directories(Path("real"));
  fs::create_symlink(Path("real/picture.png"), Path("link.png"));
  ASSERT_EQ(Host("snapshot " + Path("link.png")), 0) << Log();
  EXPECT_TRUE(fs::is_symlink(Path("link.png")));
  ExpectPicture(Path("real/picture.png"), kDual.width, kDual.height);
  EXPECT_FALSE(fs::exists(Path("real/picture.png.partial")));

  // A disk that fills up (here the file size limit of the process): the earlier picture stays,
  // and so does a file that has the side file's name.
  Write("good.png.partial", "not the run's");
  EXPECT_EQ(Host("snapshot " + Path("good.png"), "trap '' XFSZ; ulimit -f 16;"), 1) << Log();
  EXPECT_NE(Log().find("cannot write " + Path("good.png") + ": File too large"), std::string::npos) << Log();
  EXPECT_EQ(Read("good.png"), good);
  EXPECT_EQ(Read("good.png.partial"), "not the run's");
  EXPECT_FALSE(fs::exists(Path("good.png.partial-2")));

  // Devices of its own (the null and the full device), where devices can be made here.
  if (::mknod(Path("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0 &&
      ::mknod(Path("full").c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0 && std::ofstream(Path("null"))) {
    EXPECT_EQ(Host("snapshot " + Path("null")), 0) << Log();
    EXPECT_TRUE(fs::is_character_file(Path("null")));
    EXPECT_EQ(Host("snapshot " + Path("full")), 1) << Log();
    EXPECT_NE(Log().find("No space left on device"), std::string::npos) << Log();
    EXPECT_TRUE(fs::is_character_file(Path("full")));
    std::string error;
    HalyardHost::CAudioData silence;
    silence.channels = 2;
    silence.sampleRate = 44100;
    silence.frames = 100;
    silence.samples.assign(200, 0.0f);
    ASSERT_TRUE(HalyardHost::WriteWav(Path("in.wav"), silence, HalyardHost::ESampleFormat::Float, &error)) << error;
    EXPECT_EQ(Host("process " + Path("in.wav") + " " + Path("full")), 1) << Log();
    EXPECT_TRUE(fs::is_character_file(Path("full")));
  } else {
    std::printf("devices cannot be made here: the device outputs are not tried\n");
  }

  // A pipe gets the whole picture.
  ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
  std::string piped;
  std::thread reader([&] {
    std::ifstream in(Path("pipe"), std::ios::binary);
    piped.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  });
  const int status = Host("snapshot " + Path("pipe"));
  // Should the host not have opened the pipe, the reader still waits for a writer.
  const int unblock = ::open(Path("pipe").c_str(), O_WRONLY | O_NONBLOCK);
  if (unblock >= 0)
    ::close(unblock);
  reader.join();
  ASSERT_EQ(status, 0) << Log();
  EXPECT_TRUE(fs::is_fifo(Path("pipe")));
  Write("from-pipe.png", piped);
  ExpectPicture(Path("from-pipe.png"), kDual.width, kDual.height);

  // The state, the skin or the plug-in the run reads is not written over.
  ASSERT_EQ(Host("demo " + Path("demo.wav") + " --state-out " + Path("saved.state")), 0) << Log();
  Write("skin.xml", "<SKIN width='100' height='80'/>");
  const std::string state = Read("saved.state");
  struct Case
  {
    char const* what;
    std::string arguments;
    std::string path;
  } const cases[] = {
      {"--state-in", "--state-in " + Path("saved.state") + " ", Path("saved.state")},
      {"--skin", "--skin " + Path("skin.xml") + " ", Path("skin.xml")},
      {"the plug-in", "", HALYARD_DUAL_MODULE},
  };
  for (Case const& c : cases) {
    const std::string before = ReadPath(c.path);
    EXPECT_EQ(Host("snapshot " + c.arguments + c.path), 1) << c.what;
    EXPECT_NE(Log().find("refusing to write " + c.path + " (OUT.png)"), std::string::npos) << c.what << ": " << Log();
    EXPECT_EQ(ReadPath(c.path), before) << c.what;
  }
}

}  // namespace
