// The documents' examples, run: README.md's shell blocks in order through the built host; in
// docs/skins.md, every XML block is a piece of the file it names, the parameter and curve tables
// are the editions' own, the example skins load step by step and their pictures show what the
// guide says, and the formulas give the values and the messages the guide gives; in
// docs/architecture.md, the element table names the elements the skin engine registers and
// files that exist; in docs/performance.md, every benchmark case the figures and the instruction
// counts name is one the benchmark programs hold.
#include "Orchid/Math/IConstant.h"
#include "Orchid/Math/IFunction.h"
#include "Orchid/SkinEngine/Formula/FormulaBuilders.h"
#include "Orchid/SkinEngine/UIElements/SkinRootElement.h"
#include "Orchid/SkinEngine/UIElements/UIElementTable.h"
#include "PngFile.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ReadText(std::string const& path)
{
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Source(std::string const& relative) { return std::string(HALYARD_SOURCE_DIR) + "/" + relative; }

std::vector<std::string> Lines(std::string const& text)
{
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

// A fenced block of a Markdown file: its info string ("sh", "xml"), the file named by an HTML
// comment on the line before its fence ("<!-- docs/skins/tutorial/step1.xml -->"), its text.
struct SBlock
{
  std::string info;
  std::string file;
  std::string text;
  int line = 0;
};

// "NAME" of a line "<!-- NAME -->" whose NAME has no space, else "".
std::string MarkerName(std::string const& line)
{
  const std::string open = "<!-- ";
  const std::string close = " -->";
  if (line.size() <= open.size() + close.size() || line.compare(0, open.size(), open) != 0 ||
      line.compare(line.size() - close.size(), close.size(), close) != 0)
    return "";
  const std::string name = line.substr(open.size(), line.size() - open.size() - close.size());
  return name.find(' ') == std::string::npos ? name : "";
}

// The number that starts at `at`, its digits taken off the front; -1 when none.
int TakeNumber(std::string const& text, std::size_t& at)
{
  const std::size_t start = at;
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])))
    ++at;
  return at > start ? std::stoi(text.substr(start, at - start)) : -1;
}

std::vector<SBlock> FencedBlocks(std::string const& markdown)
{
  std::vector<SBlock> blocks;
  std::vector<std::string> const lines = Lines(markdown);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind("```", 0) != 0)
      continue;
    SBlock block;
    block.info = lines[i].substr(3);
    block.line = static_cast<int>(i) + 1;
    if (i > 0)
      block.file = MarkerName(lines[i - 1]);
    for (++i; i < lines.size() && lines[i].rfind("```", 0) != 0; ++i)
      block.text += lines[i] + "\n";
    blocks.push_back(block);
  }
  return blocks;
}

// The rows of the Markdown table between "<!-- NAME -->" and "<!-- end NAME -->", each a list of
// its cells without the surrounding spaces (the header and its rule left out).
std::vector<std::vector<std::string>> TableRows(std::string const& markdown, std::string const& name)
{
  std::vector<std::vector<std::string>> rows;
  bool inside = false;
  int seen = 0;
  for (std::string const& line : Lines(markdown)) {
    if (line == "<!-- " + name + " -->") {
      inside = true;
      continue;
    }
    if (line == "<!-- end " + name + " -->")
      break;
    if (!inside || line.rfind("|", 0) != 0 || ++seen <= 2)
      continue;
    std::vector<std::string> cells;
    std::string cell;
    for (std::size_t i = 1; i < line.size(); ++i) {
      if (line[i] == '|' && line[i - 1] != '\\') {
        cells.push_back(cell);
        cell.clear();
      } else if (!(line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '|')) {
        cell += line[i];
      }
    }
    for (std::string& c : cells) {
      c.erase(0, c.find_first_not_of(' '));
      c.erase(c.find_last_not_of(' ') + 1);
    }
    rows.push_back(cells);
  }
  return rows;
}

// The text between the backticks of a table cell.
std::string Code(std::string const& cell)
{
  const std::size_t open = cell.find('`');
  const std::size_t close = cell.rfind('`');
  return open != std::string::npos && close > open ? cell.substr(open + 1, close - open - 1) : cell;
}

// A folder of its own for each test, with the user's folders and the registry in it.
class DocsTest : public testing::Test
{
protected:
  DocsTest()
      : m_config("XDG_CONFIG_HOME", (folder.Path() + "/config").c_str()),
        m_documents("XDG_DOCUMENTS_DIR", (folder.Path() + "/documents").c_str()),
        m_registry("ORCHID_REGISTRY_FILE", (folder.Path() + "/registry").c_str())
  {
  }

  // Runs `command` through the shell in the test's folder; its output goes to the log.
  int Shell(std::string const& command)
  {
    folder.MakeFile("command.sh", command);
    const std::string line = "cd '" + folder.Path() + "' && /bin/sh -e command.sh > log 2>&1";
    const int status = std::system(line.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  int Host(std::string const& arguments) { return Shell("'" + std::string(HALYARD_HOST) + "' " + arguments); }
  std::string Log() const { return ReadText(Path("log")); }
  std::string Path(std::string const& name) const { return folder.Path() + "/" + name; }

  testing_support::TempFolder folder;

private:
  testing_support::ScopedEnvironment m_config;
  testing_support::ScopedEnvironment m_documents;
  testing_support::ScopedEnvironment m_registry;
};

// ---- README.md

TEST_F(DocsTest, EveryShellBlockOfTheReadmeRunsInOrderAndWritesWhatItNames)
{
  // "scripts/run ARGS" runs the host of this build with ARGS.
  folder.MakeFolder("scripts");
  folder.MakeFolder("build");
  folder.MakeFile("scripts/run", "#!/bin/sh\nexec '" + std::string(HALYARD_HOST) + "' \"$@\"\n");
  chmod(Path("scripts/run").c_str(), 0755);

  std::vector<SBlock> blocks = FencedBlocks(ReadText(Source("README.md")));
  blocks.erase(std::remove_if(blocks.begin(), blocks.end(), [](SBlock const& b) { return b.info != "sh"; }),
               blocks.end());
  ASSERT_GE(blocks.size(), 3u) << "the README's runnable blocks are fenced as sh";
  std::set<std::string> named;
  for (SBlock const& block : blocks) {
    EXPECT_EQ(Shell(block.text), 0) << "README.md line " << block.line << ":\n" << block.text << Log();
    for (std::size_t at = block.text.find("build/"); at != std::string::npos; at = block.text.find("build/", at)) {
      std::size_t end = at + 6;
      while (end < block.text.size() && (std::isalnum(static_cast<unsigned char>(block.text[end])) ||
                                         std::strchr("_.-", block.text[end]) != nullptr))
        ++end;
      named.insert(block.text.substr(at, end - at));
      at = end;
    }
  }
  EXPECT_GE(named.size(), 5u);
  for (std::string const& file : named) {
    std::error_code error;
    EXPECT_GT(std::filesystem::file_size(Path(file), error), 0u) << file;
  }
}

// ---- docs/skins.md

std::string Guide() { return ReadText(Source("docs/skins.md")); }

TEST(SkinsGuide, EveryXmlBlockIsAPieceOfTheFileItNames)
{
  std::set<std::string> quoted;
  int count = 0;
  for (SBlock const& block : FencedBlocks(Guide())) {
    if (block.info != "xml")
      continue;
    ++count;
    ASSERT_FALSE(block.file.empty()) << "docs/skins.md line " << block.line << ": no file named before the block";
    const std::string file = ReadText(Source(block.file));
    ASSERT_FALSE(file.empty()) << block.file;
    EXPECT_NE(file.find(block.text), std::string::npos)
        << "docs/skins.md line " << block.line << " is not a piece of " << block.file << ":\n"
        << block.text;
    quoted.insert(block.file);
  }
  EXPECT_GE(count, 6);
  // Each step of the tutorial is shown.
  for (int step = 1; step <= 5; ++step)
    EXPECT_EQ(quoted.count("docs/skins/tutorial/step" + std::to_string(step) + ".xml"), 1u) << step;
}

// The parameters of `info` are the guide's "dsp.inputN" with the same N.
TEST_F(DocsTest, TheGuidesParameterTablesAreTheEditionsOwn)
{
  for (std::string edition : {"dual", "mono"}) {
    ASSERT_EQ(Host("info --plugin " + edition), 0) << Log();
    std::map<int, std::string> labels;
    bool table = false;
    for (std::string const& line : Lines(Log())) {
      if (line.rfind("  index", 0) == 0) {
        table = true;
        continue;
      }
      // "  5     Low (1)                  dB ...": the index, then the label up to two spaces.
      std::size_t at = line.find_first_not_of(' ');
      const int index = table && at != std::string::npos ? TakeNumber(line, at) : -1;
      if (index < 0)
        continue;
      at = line.find_first_not_of(' ', at);
      const std::size_t end = line.find("  ", at);
      labels[index] = line.substr(at, end == std::string::npos ? std::string::npos : end - at);
    }
    ASSERT_FALSE(labels.empty()) << Log();
    const std::vector<std::vector<std::string>> rows = TableRows(Guide(), "parameters of " + edition);
    EXPECT_EQ(rows.size(), labels.size()) << edition;
    for (std::vector<std::string> const& row : rows) {
      ASSERT_GE(row.size(), 2u);
      const std::string name = Code(row[0]);
      std::size_t at = 9;
      ASSERT_EQ(name.rfind("dsp.input", 0), 0u) << row[0];
      const int index = TakeNumber(name, at);
      ASSERT_TRUE(index >= 0 && at == name.size()) << row[0];
      EXPECT_EQ(row[1], labels[index]) << edition << " " << name;
    }
  }
}

// The last curve of each edition's table is there, the one after it is not.
TEST_F(DocsTest, TheGuidesCurveTablesEndWhereTheEditionsCurvesEnd)
{
  for (std::string edition : {"dual", "mono"}) {
    const std::vector<std::vector<std::string>> rows = TableRows(Guide(), "curves of " + edition);
    ASSERT_FALSE(rows.empty()) << edition;
    const std::string last = Code(rows.back()[0]);
    ASSERT_EQ(last.rfind("dsp.output_curve", 0), 0u) << last;
    const int count = std::stoi(last.substr(16)) + 1;
    EXPECT_EQ(static_cast<int>(rows.size()), count) << edition;
    for (int id : {count - 1, count}) {
      folder.MakeFile("curve.xml", "<SKIN width='100' height='60'><CURVE_GRAPH curve_id='dsp.output_curve" +
                                       std::to_string(id) + "' width='100' height='60'/></SKIN>");
      const int status = Host("snapshot curve.png --plugin " + edition + " --skin curve.xml");
      if (id < count) {
        EXPECT_EQ(status, 0) << edition << " " << id << Log();
      } else {
        EXPECT_EQ(status, 1) << edition << " " << id << Log();
        EXPECT_NE(Log().find("dsp.output_curve" + std::to_string(id) + ": Unknown identifier"), std::string::npos)
            << Log();
      }
    }
  }
}

// The formulas of the guide's table give its values (to the digits it shows), curves at its x.
TEST(SkinsGuide, TheFormulasGiveTheValuesTheGuideGives)
{
  const std::vector<std::vector<std::string>> rows = TableRows(Guide(), "formula values");
  ASSERT_GE(rows.size(), 8u);
  for (std::vector<std::string> const& row : rows) {
    ASSERT_GE(row.size(), 3u);
    const std::string text = Code(row[0]);
    const std::string value = row[2].substr(0, row[2].find(' '));
    const std::size_t point = value.find('.');
    const double tolerance =
        point == std::string::npos ? 1e-12 : 0.5 * std::pow(10.0, -double(value.size() - point - 1));
    double got = 0.0;
    if (row[1].empty()) {
      CConstantFormulaBuilder builder;
      std::unique_ptr<Orchid::Math::IConstant> formula(builder.BuildFromString(text.c_str()));
      ASSERT_NE(formula, nullptr) << text << ": " << builder.GetErrorText();
      got = formula->GetValue();
    } else {
      CFunctionFormulaBuilder builder("x");
      std::unique_ptr<Orchid::Math::IFunction> formula(builder.BuildFromString(text.c_str()));
      ASSERT_NE(formula, nullptr) << text << ": " << builder.GetErrorText();
      got = formula->Evaluate(std::stod(Code(row[1]).substr(Code(row[1]).find('=') + 1)));
    }
    EXPECT_NEAR(got, std::stod(value), tolerance) << text;
  }
}

// Given to a skin's FORMULA_PARAM (where names are objects) and VARIABLE, each fails with the
// element, its id, the formula and the reason the table gives.
TEST_F(DocsTest, TheFormulasThatFailSayWhatTheGuideSaysInASkin)
{
  const std::vector<std::vector<std::string>> rows = TableRows(Guide(), "formula errors");
  ASSERT_GE(rows.size(), 4u);
  for (std::vector<std::string> const& row : rows) {
    ASSERT_GE(row.size(), 2u);
    const std::string text = Code(row[0]);
    const struct
    {
      std::string element;
      std::string named;
    } kUses[] = {
        {"<MODEL><FORMULA_PARAM id='f' formula=\"" + text + "\" exposed='true'/></MODEL>", "FORMULA_PARAM 'f'"},
        {"<VARIABLE id='v' formula=\"" + text + "\"/>", "VARIABLE 'v'"}};
    for (auto const& use : kUses) {
      folder.MakeFile("formula.xml", "<SKIN width='100' height='60'>" + use.element + "</SKIN>");
      EXPECT_EQ(Host("snapshot formula.png --plugin mono --skin formula.xml"), 1) << text << Log();
      const std::string line =
          "- error: formula.xml, line 1: " + use.named + ": formula '" + text + "': " + Code(row[1]);
      EXPECT_NE(Log().find(line), std::string::npos) << line << "\n" << Log();
    }
  }
}

TEST(SkinsGuide, TheFormulasThatFailSayWhatTheGuideSays)
{
  const std::vector<std::vector<std::string>> rows = TableRows(Guide(), "formula errors");
  ASSERT_GE(rows.size(), 4u);
  for (std::vector<std::string> const& row : rows) {
    ASSERT_GE(row.size(), 2u);
    const std::string text = Code(row[0]);
    CConstantFormulaBuilder builder;
    std::unique_ptr<Orchid::Math::IConstant> formula(builder.BuildFromString(text.c_str()));
    EXPECT_EQ(formula, nullptr) << text;
    EXPECT_EQ(builder.GetErrorText(), Code(row[1])) << text;
  }
}

// ---- docs/architecture.md

std::vector<std::vector<std::string>> ElementTable()
{
  return TableRows(ReadText(Source("docs/architecture.md")), "element table");
}

// The root and every handler of the element table, by name.
std::set<std::string> RegisteredElements()
{
  std::set<std::string> names{Orchid::SkinEngine::CSkinRootHandler().GetName()};
  Orchid::SkinEngine::CUIElementTable const& table = Orchid::SkinEngine::SkinUIElementHandlers();
  for (std::size_t i = 0; i < table.GetCount(); ++i)
    names.insert(table.Get(i).GetName());
  return names;
}

// The texts between backticks.
std::vector<std::string> CodeSpans(std::string const& text)
{
  std::vector<std::string> spans;
  for (std::size_t open = text.find('`'); open != std::string::npos;) {
    const std::size_t close = text.find('`', open + 1);
    if (close == std::string::npos)
      break;
    spans.push_back(text.substr(open + 1, close - open - 1));
    open = text.find('`', close + 1);
  }
  return spans;
}

// The texts between backticks that hold a "/": paths from the repository's root.
std::vector<std::string> PathsIn(std::string const& cell)
{
  std::vector<std::string> paths;
  for (std::string const& span : CodeSpans(cell))
    if (span.find('/') != std::string::npos)
      paths.push_back(span);
  return paths;
}

TEST(ArchitectureMap, TheElementTableHasOneRowPerRegisteredElement)
{
  const std::vector<std::vector<std::string>> rows = ElementTable();
  ASSERT_FALSE(rows.empty()) << "docs/architecture.md holds no table between <!-- element table --> and "
                                "<!-- end element table -->";
  std::set<std::string> documented;
  for (std::vector<std::string> const& row : rows) {
    ASSERT_EQ(row.size(), 6u) << "element, handler, widget, graphics, input, tests: " << row[0];
    EXPECT_TRUE(documented.insert(Code(row[0])).second) << Code(row[0]) << " has two rows";
  }
  const std::set<std::string> registered = RegisteredElements();
  for (std::string const& name : registered)
    EXPECT_EQ(documented.count(name), 1u) << name << " is registered and has no row in docs/architecture.md";
  for (std::string const& name : documented)
    EXPECT_EQ(registered.count(name), 1u) << name << " has a row in docs/architecture.md and is no element";
}

TEST(ArchitectureMap, EveryFileTheElementTableNamesExists)
{
  for (std::vector<std::string> const& row : ElementTable()) {
    ASSERT_GE(row.size(), 6u) << row[0];
    EXPECT_FALSE(PathsIn(row[1]).empty()) << Code(row[0]) << ": the handler's file";
    EXPECT_FALSE(PathsIn(row[5]).empty()) << Code(row[0]) << ": the test files";
    for (std::string const& cell : row)
      for (std::string const& path : PathsIn(cell))
        EXPECT_TRUE(std::filesystem::is_regular_file(Source(path))) << Code(row[0]) << ": " << path;
  }
}

// ---- docs/performance.md

#ifdef HALYARD_BENCH_DIR
// The case names a benchmark program lists, or an empty set when it is no program of bench/.
std::set<std::string> const& BenchmarkCases(std::string const& program)
{
  static std::map<std::string, std::set<std::string>> listed;
  auto found = listed.find(program);
  if (found != listed.end())
    return found->second;
  std::set<std::string>& cases = listed[program];
  const std::string path = std::string(HALYARD_BENCH_DIR) + "/" + program;
  if (program.find_first_of("/ '") != std::string::npos || !std::filesystem::is_regular_file(path))
    return cases;
  const std::string command = "ORCHID_HEADLESS=1 '" + path + "' --benchmark_list_tests=true 2>/dev/null";
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char line[4096];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
      std::string name(line);
      name.erase(name.find_last_not_of("\r\n") + 1);
      cases.insert(name);
    }
    pclose(pipe);
  }
  return cases;
}

// Whether `name` is a case of the list, or a family of them ("KnobRepaint" is listed as
// "KnobRepaint/real_time" too).
bool HoldsCase(std::set<std::string> const& cases, std::string const& name)
{
  const auto at = cases.lower_bound(name);
  return at != cases.end() && (*at == name || at->rfind(name + "/", 0) == 0);
}

TEST(PerformanceFigures, EveryBenchmarkCaseTheTableNamesExists)
{
  const std::vector<std::vector<std::string>> rows = TableRows(ReadText(Source("docs/performance.md")), "figures");
  ASSERT_GT(rows.size(), 10u) << "docs/performance.md has no table between <!-- figures --> and <!-- end figures -->";
  int named = 0;
  for (std::vector<std::string> const& row : rows) {
    ASSERT_EQ(row.size(), 4u) << "what, value, aim, measured with: " << row[0];
    std::string program, family;
    for (std::string const& span : CodeSpans(row[3])) {
      if (!BenchmarkCases(span).empty()) {
        program = span;
        ++named;
        continue;
      }
      if (span.rfind("scripts/", 0) == 0) {
        EXPECT_TRUE(std::filesystem::is_regular_file(Source(span.substr(0, span.find(' '))))) << row[0] << ": " << span;
        continue;
      }
      ASSERT_FALSE(program.empty()) << row[0] << ": " << span << " is no benchmark program of bench/";
      // "/1000" is a further argument of the case before it ("GridFarOrigin/0", "/1000").
      const std::string name = span[0] == '/' ? family + span : span;
      family = name.substr(0, name.find('/'));
      EXPECT_TRUE(HoldsCase(BenchmarkCases(program), name)) << row[0] << ": " << program << " has no case " << name;
    }
  }
  EXPECT_GT(named, 10) << "the table names the benchmark programs that measure its figures";
}

TEST(PerformanceFigures, EveryInstructionCountCommandNamesACaseOfItsProgram)
{
  int commands = 0;
  for (std::string const& line : Lines(ReadText(Source("docs/performance.md")))) {
    std::istringstream words(line);
    std::string tool, binary, name;
    if (!(words >> tool >> binary >> name) || tool != "scripts/bench-instructions")
      continue;
    ++commands;
    const std::string program = binary.substr(binary.rfind('/') + 1);
    EXPECT_EQ(binary, "build/release/bench/" + program) << line;
    EXPECT_TRUE(HoldsCase(BenchmarkCases(program), name)) << line;
  }
  EXPECT_GT(commands, 0) << "docs/performance.md says how the instructions are counted";
}
#endif

// ---- the example skins

constexpr std::uint32_t kBackground = 0x1E2A33;
constexpr std::uint32_t kAccent = 0x36C2B4;     // the knob's lit arc and the curve
constexpr std::uint32_t kSwitchOff = 0x465460;  // the dot of a switch that is off
// The same at half opacity over the background, as the collection's item formula draws it.
constexpr std::uint32_t kSwitchOffDimmed = 0x323F49;

int Red(std::uint32_t p) { return static_cast<int>(p >> 16 & 0xFF); }
int Green(std::uint32_t p) { return static_cast<int>(p >> 8 & 0xFF); }
int Blue(std::uint32_t p) { return static_cast<int>(p & 0xFF); }
int Distance(std::uint32_t a, std::uint32_t b)
{
  return std::abs(Red(a) - Red(b)) + std::abs(Green(a) - Green(b)) + std::abs(Blue(a) - Blue(b));
}

struct SPicture
{
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The box around the pixels that differ between two pictures of one size.
struct SBox
{
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  bool Empty() const { return right < 0; }
};

SBox Difference(SPicture const& a, SPicture const& b)
{
  SBox box;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      if (a.At(x, y) != b.At(x, y)) {
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.top = std::min(box.top, y);
        box.bottom = std::max(box.bottom, y);
      }
  return box;
}

// Pixels of a colour, or near it (anti-aliased edges), in a part of the picture.
int Count(SPicture const& picture, std::uint32_t colour, int tolerance, int top = 0, int bottom = 1 << 30, int left = 0,
          int right = 1 << 30)
{
  int count = 0;
  for (int y = std::max(top, 0); y < std::min(bottom, picture.height); ++y)
    for (int x = std::max(left, 0); x < std::min(right, picture.width); ++x)
      count += Distance(picture.At(x, y), colour) <= tolerance;
  return count;
}

class ExampleSkins : public DocsTest
{
protected:
  // The editor of HalyardMono showing the skin, as `snapshot --skin` draws it; the skin must load
  // without an error or a warning.
  SPicture Show(std::string const& skin, std::string const& options = "")
  {
    SPicture picture;
    const int status =
        Host("snapshot shown.png --plugin mono --skin '" + Source("docs/skins/" + skin) + "' " + options);
    EXPECT_EQ(status, 0) << skin << " " << options << "\n" << Log();
    const std::string log = Log();
    for (char const* bad : {"Skin Parsing Error", "Skin Parsing Warning", "- error: ", "- warning: "})
      EXPECT_EQ(log.find(bad), std::string::npos) << skin << " " << options << "\n" << log;
    std::string error;
    EXPECT_TRUE(HalyardHost::ReadPngFile(Path("shown.png"), &picture.width, &picture.height, &picture.pixels, &error))
        << error;
    return picture;
  }
};

class ExampleSkinFiles : public ExampleSkins, public testing::WithParamInterface<char const*>
{};

TEST_P(ExampleSkinFiles, LoadsWithoutAnErrorOrAWarningAtTheSizeItGives)
{
  const SPicture picture = Show(GetParam());
  const std::string text = ReadText(Source(std::string("docs/skins/") + GetParam()));
  const std::size_t root = text.find("<SKIN ");
  ASSERT_NE(root, std::string::npos) << GetParam();
  const std::string tag = text.substr(root, text.find('>', root) - root);
  std::size_t width = tag.find(" width=\"");
  std::size_t height = tag.find(" height=\"");
  ASSERT_TRUE(width != std::string::npos && height != std::string::npos) << tag;
  width += 8;
  height += 9;
  EXPECT_EQ(picture.width, TakeNumber(tag, width));
  EXPECT_EQ(picture.height, TakeNumber(tag, height));
  EXPECT_EQ(picture.At(0, 0), kBackground);
  EXPECT_EQ(picture.At(picture.width - 1, picture.height - 1), kBackground);
}

INSTANTIATE_TEST_SUITE_P(Tutorial, ExampleSkinFiles,
                         testing::Values("tutorial/step1.xml", "tutorial/step2.xml", "tutorial/step3.xml",
                                         "tutorial/step4.xml", "tutorial/step5.xml", "tutorial/collection.xml"));

// Step 1: a title and the preset's name along the top, nothing below.
TEST_F(ExampleSkins, StepOneShowsItsTextsAlongTheTopAndNothingElse)
{
  const SPicture picture = Show("tutorial/step1.xml");
  EXPECT_GT(picture.width * 30 - Count(picture, kBackground, 0, 0, 30), 100);
  EXPECT_EQ(Count(picture, kBackground, 0, 30), picture.width * (picture.height - 30));
}

// Step 2: the knob follows the mid band's gain, its arc lit up to the position.
TEST_F(ExampleSkins, StepTwosKnobLightsUpToTheMidBandsGain)
{
  const SPicture low = Show("tutorial/step2.xml", "--set Mid=-40");
  const SPicture high = Show("tutorial/step2.xml", "--set Mid=40");
  const SBox changed = Difference(low, high);
  ASSERT_FALSE(changed.Empty());
  EXPECT_GE(changed.top, 30);
  EXPECT_GE(changed.left, 100);
  EXPECT_LE(changed.right, 220);
  EXPECT_GT(Count(high, kAccent, 0), Count(low, kAccent, 0) + 200);
}

// Step 3: one band per parameter 4, 5 and 6, from left to right.
TEST_F(ExampleSkins, StepThreesBandsAreLowMidAndHighFromLeftToRight)
{
  const SPicture flat = Show("tutorial/step3.xml");
  const struct
  {
    char const* set;
    int left;
    int right;
  } kBands[] = {{"Low=40", 0, 124}, {"Mid=40", 125, 195}, {"High=40", 196, 320}};
  for (auto const& band : kBands) {
    const SBox changed = Difference(flat, Show("tutorial/step3.xml", std::string("--set ") + band.set));
    ASSERT_FALSE(changed.Empty()) << band.set;
    EXPECT_GE(changed.left, band.left) << band.set;
    EXPECT_LE(changed.right, band.right) << band.set;
  }
}

// The rows of the curve's pixels in the graph (below the bands), left to right.
struct SCurve
{
  int top = 1 << 30;
  int bottom = -1;
  int topColumn = -1;
  int pixels = 0;
};

// A pixel of the accent colour's curve, drawn whole or shared by two rows (anti-aliased); a curve
// at an opacity of 0.3 is too faint to count.
bool IsCurvePixel(std::uint32_t p) { return Green(p) >= 100 && Green(p) - Red(p) >= 40; }

SCurve FindCurve(SPicture const& picture, int graphTop)
{
  SCurve curve;
  for (int y = graphTop; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      if (IsCurvePixel(picture.At(x, y))) {
        ++curve.pixels;
        if (y < curve.top) {
          curve.top = y;
          curve.topColumn = x;
        }
        curve.bottom = std::max(curve.bottom, y);
      }
  return curve;
}

constexpr int kGraphTop = 118;  // below the values of the bands in steps 4 and 5
constexpr int kGraphHeight = 90;

// Step 4: -40 to +40 dB from the graph's bottom to its top, so +20 dB at the bell's 650 Hz stands a
// quarter of the graph's height above the flat line; 20 Hz to 22 kHz from left to right.
TEST_F(ExampleSkins, StepFoursCurveRisesAQuarterOfTheGraphAtTheBellsFrequency)
{
  const SCurve flat = FindCurve(Show("tutorial/step4.xml"), kGraphTop);
  ASSERT_GT(flat.pixels, 250);
  EXPECT_LE(flat.bottom - flat.top, 2);
  const SCurve bell = FindCurve(Show("tutorial/step4.xml", "--set Mid=20"), kGraphTop);
  EXPECT_NEAR(flat.top - bell.top, kGraphHeight / 4, 3);
  // 650 Hz on a log axis from 20 Hz to 22 kHz across 300 pixels that start at 10.
  const int bellColumn = 10 + static_cast<int>(300 * std::log(650.0 / 20.0) / std::log(22000.0 / 20.0));
  EXPECT_NEAR(bell.topColumn, bellColumn, 4);
}

// Step 5: bypassed, the switch shows its second frame, the curve fades and the graph says so.
TEST_F(ExampleSkins, StepFiveShowsTheBypassOnItsSwitchItsCurveAndItsMark)
{
  const SPicture playing = Show("tutorial/step5.xml");
  const SPicture bypassed = Show("tutorial/step5.xml", "--set Bypass=On");
  constexpr std::uint32_t kMark = 0xFFB23E;
  EXPECT_EQ(Count(playing, kAccent, 0, 0, 30, 0, 80), 0);
  EXPECT_GT(Count(bypassed, kAccent, 0, 0, 30, 0, 80), 40);
  EXPECT_EQ(Count(playing, kMark, 60), 0);
  EXPECT_GT(Count(bypassed, kMark, 60), 20);
  const SCurve bright = FindCurve(playing, kGraphTop);
  const SCurve faded = FindCurve(bypassed, kGraphTop);
  EXPECT_GT(bright.pixels, 250);
  EXPECT_LT(faded.pixels, bright.pixels / 10);
}

// Step 5: the star after the preset's name shows once the sound is changed from the preset, as a
// saved state says.
TEST_F(ExampleSkins, StepFiveMarksAChangedPreset)
{
  ASSERT_EQ(Host("demo signal.wav --plugin mono"), 0) << Log();
  ASSERT_EQ(Host("process signal.wav out.wav --plugin mono --preset Scoop --state-out kept.state"), 0) << Log();
  std::string state = ReadText(Path("kept.state"));
  const std::string unchanged = "changedSincePresetLoaded=\"0\"";
  const std::size_t at = state.find(unchanged);
  ASSERT_NE(at, std::string::npos) << state;
  state[at + unchanged.size() - 2] = '1';  // the length before the text stays right
  folder.MakeFile("changed.state", state);
  const SPicture kept = Show("tutorial/step5.xml", "--state-in kept.state");
  const SPicture changed = Show("tutorial/step5.xml", "--state-in changed.state");
  const SBox star = Difference(kept, changed);
  ASSERT_FALSE(star.Empty());
  EXPECT_LT(star.bottom, 30);
  EXPECT_GT(star.left, 200);
}

// The collection: as many switches as the skin's parameter "switch_count" says at first (3),
// each at half opacity while off, by its item's formula of the item's own parameter.
TEST_F(ExampleSkins, TheCollectionShowsOneSwitchPerItemDimmedByItsOwnFormula)
{
  const SPicture picture = Show("tutorial/collection.xml");
  int most = 0;
  for (int y = 0; y < picture.height; ++y) {
    int runs = 0;
    for (int x = 0; x < picture.width; ++x)
      runs += picture.At(x, y) == kSwitchOffDimmed && (x == 0 || picture.At(x - 1, y) != kSwitchOffDimmed);
    most = std::max(most, runs);
  }
  EXPECT_EQ(most, 3);
  EXPECT_EQ(Count(picture, kSwitchOff, 0), 0) << "no switch is drawn in full while off";
}

}  // namespace
