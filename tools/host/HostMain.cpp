// halyard-host: runs a plug-in module from the command line.
#include "Editor.h"
#include "HostSession.h"
#include "OutputFile.h"
#include "PluginHost.h"
#include "Snapshot.h"
#include "TestSignal.h"

#include "com/Registry.h"
#include "win32/Environment.h"
#include "win32/Presenter.h"
#include "dshow/Interfaces.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

using namespace HalyardHost;

namespace {

// Turns a command line into one use of a plug-in session and an exit status: 0 for success, 1 for
// a failed command, 2 for a command line that is wrong. Run looks the command up in the usage
// table, parses the rest into a COptions and branches to the command's function. Commands that
// take files have their paths checked against each other before the session opens; the session is
// then opened, prepared from what Setup returns, and used. Errors travel as false plus a text,
// which Fail or UsageError prints and turns into the status. The process and demo commands share
// Process and differ in their audio source.
struct CCommandUsage
{
  char const* command;
  char const* text;
};

// Each command's usage; `halyard-host COMMAND --help` prints its own.
const CCommandUsage kCommands[] = {
    {"process", "  process IN.wav OUT.wav [--plugin PATH] [--set NAME=VALUE]... [--block FRAMES]\n"
                "                         [--format pcm8|pcm16|float] [--preset NAME|INDEX]\n"
                "                         [--state-in FILE] [--state-out FILE] [--automation FILE.json]\n"
                "                         [--midi FILE.json] [--midi-out FILE.json]\n"
                "      runs IN.wav through the plug-in into OUT.wav; NAME is a parameter label or index,\n"
                "      VALUE is in the parameter's own unit, or a value text for a switch or list (see\n"
                "      info); IN.wav may be a pipe (default: float, 512 frames); the state is\n"
                "      restored before and saved after the run; automation envelopes (at most 1000000\n"
                "      segments) and MIDI controller events come from JSON files (MIDI needs the plug-in\n"
                "      registered as a soft synth); the controllers the plug-in sends are printed or\n"
                "      written to --midi-out; no output may be a file the run reads\n"},
    {"presets", "  presets [--plugin PATH]  the plug-in's built-in presets\n"},
    {"snapshot", "  snapshot OUT.png [--plugin PATH] [--skin FILE.xml] [--set NAME=VALUE]... [--preset NAME]\n"
                 "                   [--state-in FILE] [--rate HZ]\n"
                 "      shows the plug-in's editor through its property page as a host does and writes the\n"
                 "      picture; --skin tries a skin file without installing it; --rate sets the plug-in\n"
                 "      up at HZ first, as a host does before it streams (default: the rate the plug-in\n"
                 "      sets itself up at, 44100 Hz); the messages the editor shows are printed, and a\n"
                 "      skin that fails gives exit status 1\n"},
    {"edit", "  edit [IN.wav OUT.wav] [--plugin PATH] [--skin FILE.xml] [--preset NAME] [--state-in FILE]\n"
             "               [--state-out FILE] [--set NAME=VALUE]... [--block FRAMES] [--format pcm8|pcm16|float]\n"
             "      shows the plug-in's editor in a window on the display, through its property page as\n"
             "      a host does, until the window is closed; then saves the state to --state-out and\n"
             "      runs IN.wav through the plug-in into OUT.wav with the final settings. While the\n"
             "      window is open IN.wav plays through the plug-in in a loop, in real time, so that\n"
             "      the editor shows live data (the sound goes nowhere). --skin tries a skin file\n"
             "      without installing it. Needs a display (DISPLAY, ORCHID_HEADLESS unset)\n"},
    {"demo", "  demo [OUT.wav] [--plugin PATH] [options of process]\n"
             "      runs a built-in three-second stereo test signal (sweep and noise) through the\n"
             "      plug-in with its default settings (default OUT.wav: halyard-demo.wav)\n"},
    {"info", "  info [--plugin PATH]     the filter's name, class id, accepted formats and parameters\n"},
    {"register", "  register [--plugin PATH]     calls DllRegisterServer and prints the keys written\n"},
    {"unregister", "  unregister [--plugin PATH]   calls DllUnregisterServer and prints the keys removed\n"},
};

char const kUsageHead[] = "usage: halyard-host <command> [options]\n";
char const kUsageTail[] = "PATH may also be dual or mono for the HalyardDual or HalyardMono module of this build,\n"
                          "which is the default plug-in (HalyardDual).\n";

// The whole usage, or one command's.
void PrintUsage(std::FILE* to, char const* command)
{
  std::fputs(kUsageHead, to);
  // A null command prints all rows; a name prints its own row, still between the head and the
  // tail.
  for (CCommandUsage const& usage : kCommands)
    if (!command || std::strcmp(command, usage.command) == 0)
      std::fputs(usage.text, to);
  std::fputs(kUsageTail, to);
}

// Searches the usage table, so a command exists exactly when it has a usage row. Run relies on
// this: whatever its named branches leave over goes to Register, so a new row also needs its own
// branch in Run, or it would be treated as unregister.
bool IsCommand(std::string const& name)
{
  for (CCommandUsage const& usage : kCommands)
    if (name == usage.command)
      return true;
  return false;
}

// Returns the status so that a caller can end with `return Fail(error)`. Status 1 means the
// command was understood but did not succeed; a wrong command line gives 2 through UsageError.
int Fail(std::string const& message)
{
  std::fprintf(stderr, "halyard-host: %s\n", message.c_str());
  return 1;
}

// A command line that does not say what to do: exit status 2.
int UsageError(std::string const& message, std::string const& command)
{
  std::fprintf(stderr, "halyard-host: %s (see 'halyard-host %s --help')\n", message.c_str(), command.c_str());
  return 2;
}

// One set of options serves all commands, and the parser does not check whether the command reads
// the ones it is given. In the text fields from preset to skin, empty means not given.
struct COptions
{
  std::string plugin = HALYARD_DEFAULT_PLUGIN;
  std::vector<std::string> positional;
  std::vector<CParamSetting> settings;
  int block = 512;
  int rate = 0;  // snapshot: the plug-in's own set-up
  ESampleFormat format = ESampleFormat::Float;
  std::string preset;
  std::string stateIn;
  std::string stateOut;
  std::string automation;
  std::string midi;
  std::string midiOut;
  std::string skin;
  bool help = false;
};

// The options that take one text value as it stands, or null.
std::string COptions::*TextOption(std::string const& name)
{
  // Pointers to members let one branch of ParseOptions store all of these. A new plain text option
  // needs a field in COptions and a row here; if it names a file, it also belongs in
  // CheckRunFiles.
  static const struct
  {
    const char* name;
    std::string COptions::*field;
  } kTextOptions[] = {{"--preset", &COptions::preset},      {"--state-in", &COptions::stateIn},
                      {"--state-out", &COptions::stateOut}, {"--automation", &COptions::automation},
                      {"--midi", &COptions::midi},          {"--midi-out", &COptions::midiOut},
                      {"--skin", &COptions::skin}};
  for (auto const& option : kTextOptions)
    if (name == option.name)
      return option.field;
  // Null counts as false in the condition in ParseOptions, so the parser goes on to the options
  // whose values need a check.
  return nullptr;
}

// Starts at argument 2, behind the program and the command, and stops at the first error; what was
// parsed before it stays in the options. A repeated option replaces its earlier value, except
// --set, whose entries add up in the order given.
bool ParseOptions(int argc, char** argv, COptions* options, std::string* error)
{
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the argument after the option and moves i onto it, so that the loop does not read it a
    // second time. Whatever follows is the value, even with a leading dash: `--skin --rate` stores
    // "--rate" as the skin.
    auto next = [&](std::string* value) {
      if (i + 1 >= argc) {
        *error = arg + " needs a value";
        return false;
      }
      *value = argv[++i];
      return true;
    };
    std::string value;
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on, but Run looks at this flag before the parse result: `process --help
      // --block 0` prints the help, while `process --block 0 --help` stops at the block size and
      // reports that instead.
      options->help = true;
    } else if (arg == "--plugin") {
      if (!next(&options->plugin))
        return false;
      // The two words are replaced before anything looks at the path, so a module file really
      // called "dual" has to be given as "./dual".
      if (options->plugin == "dual")
        options->plugin = HALYARD_DUAL_PLUGIN;
      else if (options->plugin == "mono")
        options->plugin = HALYARD_MONO_PLUGIN;
    } else if (std::string COptions::*field = TextOption(arg)) {
      if (!next(&(options->*field)))
        return false;
    } else if (arg == "--block") {
      if (!next(&value))
        return false;
      char* end = nullptr;
      const long n = std::strtol(value.c_str(), &end, 10);
      // strtol stops at the first character it cannot use, so *end refuses "512x". Text without
      // digits gives 0 and fails the lower bound; a number too large for a long comes back as the
      // largest long and fails the upper one. The limit, 1 << 20 or 1048576, also keeps the cast
      // to int exact.
      if (value.empty() || *end != 0 || n < 1 || n > 1 << 20) {
        *error = "--block wants a frame count from 1 to 1048576";
        return false;
      }
      options->block = static_cast<int>(n);
    } else if (arg == "--rate") {
      if (!next(&value))
        return false;
      char* end = nullptr;
      const long n = std::strtol(value.c_str(), &end, 10);
      // Checked as --block is. Zero has to be refused because a rate of 0 in COptions means that
      // none was given, and Snapshot then leaves the plug-in's own rate alone.
      if (value.empty() || *end != 0 || n < 1 || n > 768000) {
        *error = "--rate wants a sample rate from 1 to 768000 Hz";
        return false;
      }
      options->rate = static_cast<int>(n);
    } else if (arg == "--format") {
      if (!next(&value))
        return false;
      if (!ParseFormat(value, &options->format)) {
        *error = "--format wants pcm8, pcm16 or float";
        return false;
      }
    } else if (arg == "--set") {
      if (!next(&value))
        return false;
      // The value is read against its parameter when the plug-in is loaded.
      const std::size_t eq = value.find('=');
      // The first = splits the text, so "Low=3=4" sets Low to "3=4". Refused are a text without =,
      // an empty name as in "=3" and an empty value as in "Low=".
      if (eq == std::string::npos || eq == 0 || eq + 1 == value.size()) {
        *error = "--set wants NAME=VALUE, not '" + value + "'";
        return false;
      }
      options->settings.push_back({value.substr(0, eq), value.substr(eq + 1)});
    } else if (arg.size() > 1 && arg[0] == '-') {
      *error = "unknown option " + arg;
      return false;
    } else {
      // A lone "-" arrives here too, since the branch above wants more than one character. The
      // commands check how many of these there are and give them their meaning by position.
      options->positional.push_back(arg);
    }
  }
  return true;
}

// What the options give the filter before the command uses it: the state, then the preset, then
// for the `process` or `demo` run `run` its MIDI and automation (the run applies the settings as
// it starts), else the settings.
CSessionSetup Setup(COptions const& options, IAudioSource const* run)
{
  CSessionSetup setup;
  setup.stateIn = options.stateIn;
  setup.preset = options.preset;
  // For a run the settings stay out of the set-up, because Process hands them to session.Run.
  // Snapshot and Edit pass null, so their settings go in here; their set-up carries no MIDI,
  // automation or sample rate.
  if (run) {
    setup.midi = options.midi;
    setup.sampleRate = run->SampleRate();
    setup.automation = options.automation;
  } else {
    setup.settings = options.settings;
  }
  return setup;
}

// The files the run reads and writes; false with a message when an output would overwrite an
// input or another output. When one goes to the standard output, the messages go to the
// standard error.
bool CheckRunFiles(COptions const& options, std::string const& inPath, std::string const& outPath, std::string* error,
                   char const* outName = "OUT.wav")
{
  // Options that were not given, and the input path of demo, snapshot and an edit without files,
  // come in as empty strings.
  CRunFiles files;
  files.AddInput("IN.wav", inPath);
  files.AddInput("--state-in", options.stateIn);
  files.AddInput("--automation", options.automation);
  files.AddInput("--midi", options.midi);
  files.AddInput("--skin", options.skin);
  // The module counts as an input, so that no output can take the place of the plug-in the command
  // is about to load.
  files.AddInput("the plug-in", options.plugin);
  files.AddOutput(outName, outPath);
  files.AddOutput("--state-out", options.stateOut);
  files.AddOutput("--midi-out", options.midiOut);
  if (!files.Check(error))
    return false;
  // Comes after the check and before the callers open the session or print results, so that the
  // messages of the whole command are covered.
  files.KeepMessagesOffOutputs();
  return true;
}

// Two channels when the plug-in takes them, else one (the one-channel edition).
int DemoChannels(CHostSession const& session)
{
  // Searches the text of the accepted formats, so it depends on the wording "2 channels" in those
  // lines. The rate asked about is the 44100 Hz at which Run makes the demo signal.
  bool stereo = false;
  for (std::string const& line : AcceptedFormats(session.Filter(), 44100))
    stereo = stereo || line.find("2 channels") != std::string::npos;
  return stereo ? 2 : 1;
}

// The common path of process and demo: prepare, run, finish MIDI, save the state, write or print
// the MIDI events, commit. Any failure on the way returns 1 before the commit is reached.
int Process(COptions const& options, CHostSession& session, IAudioSource& input, std::string const& outPath)
{
  std::string error;
  if (!session.Prepare(Setup(options, &input), &error))
    return Fail(error);
  // The output is kept only when the whole run succeeds.
  const bool processed = session.Run(input, outPath, options.format, options.block, options.settings, &error);
  // Called before the result of the run is tested, so the MIDI side is finished after a failed run
  // as well. It does not touch the error text, which still holds the message from Run.
  const std::vector<CMIDIControllerEvent> midiSent = session.FinishMIDI();
  // Evaluation stops at the first failure: after a failed run the state is not saved, and the
  // message printed is the run's own.
  if (!processed || !(options.stateOut.empty() || session.SaveState(options.stateOut, &error)))
    return Fail(error);
  if (!options.midiOut.empty()) {
    if (!WriteMIDIFile(options.midiOut, midiSent, &error))
      return Fail(error);
  } else {
    for (CMIDIControllerEvent const& event : midiSent)
      std::printf("midi out: %.3f s  channel %d  controller %d  value %d\n", event.time, event.channel,
                  event.controller, event.value);
  }
  // The commit has to stay last. If the state or the MIDI file cannot be written, the function has
  // already returned and OUT.wav is not committed.
  return session.Commit(&error) ? 0 : Fail(error);
}

int Info(CHostSession const& session)
{
  IBaseFilter* filter = session.Filter();
  // A class id in braces is 38 characters long, 39 with the terminating zero.
  char text[40];
  StringFromGUIDA(session.ClassId(), text, sizeof text);
  std::printf("filter: %s\nclass id: %s\naccepts, %s:\n", FilterName(filter).c_str(), text,
              AcceptedRates(filter).c_str());
  for (std::string const& line : AcceptedFormats(filter, 44100))
    std::printf("  %s\n", line.c_str());
  std::vector<CParamRow> rows;
  std::string error;
  // Read only after the name and the formats are printed, so a filter whose table cannot be read
  // still shows those before the command ends with status 1.
  if (!ReadParamTable(filter, &rows, &error))
    return Fail(error);
  std::printf("media parameters:\n  %-5s %-24s %-6s %10s %10s %10s  %s\n", "index", "label", "unit", "min", "max",
              "neutral", "values");
  for (CParamRow const& row : rows) {
    const std::string texts = ValueTextsList(row);
    std::printf("  %-5u %-24s %-6s %10g %10g %10g%s%s\n", static_cast<unsigned>(row.index), row.label.c_str(),
                row.unit.c_str(), row.minValue, row.maxValue, row.neutral, texts.empty() ? "" : "  ", texts.c_str());
  }
  return 0;
}

int Presets(CHostSession const& session)
{
  std::vector<std::string> names;
  std::string error;
  if (!ListPresets(session.Filter(), &names, &error))
    return Fail(error);
  std::printf("%s\n", CountText(static_cast<long long>(names.size()), "built-in preset").c_str());
  // The numbers shown start at 0.
  for (std::size_t i = 0; i < names.size(); ++i)
    std::printf("  %-3zu %s\n", i, names[i].c_str());
  return 0;
}

int Snapshot(COptions const& options)
{
  if (options.positional.size() != 1)
    return UsageError("snapshot wants OUT.png", "snapshot");
  std::string error;
  if (!CheckRunFiles(options, "", options.positional[0], &error, "OUT.png"))
    return Fail(error);
  // The picture is drawn off screen, whether or not a display exists; set before the plug-in
  // makes its first window.
  SetEnvironmentVariableA("ORCHID_HEADLESS", "1");
  CHostSession session;
  if (!session.Open(options.plugin, &error) || !session.Prepare(Setup(options, nullptr), &error))
    return Fail(error);
  NotifySettingsChanged(session.Filter(), options.settings);
  // Declared after the session, so the graph is destroyed before the session whose filter it runs.
  // It has to live until the picture is taken; a narrower scope would end it before TakeSnapshot.
  std::unique_ptr<CHostGraph> running;
  if (options.rate > 0 && !(running = StartAtRate(session.Filter(), options.rate, &error)))
    return Fail(error);
  CSnapshotRequest request;
  request.out = options.positional[0];
  request.skin = options.skin;
  CSnapshotResult result;
  const bool taken = TakeSnapshot(session.Module(), session.Filter(), request, &result, &error);
  // Printed before the result is tested, so that what the editor said also appears when no picture
  // could be taken.
  for (std::string const& message : result.messages)
    std::printf("editor: %s\n", message.c_str());
  if (!taken)
    return Fail(error);
  std::printf("wrote %s (%d x %d)\n", request.out.c_str(), result.width, result.height);
  // A picture can be written and the status still be 1: `taken` tells whether there is a picture,
  // `failed` whether the editor reported a failure.
  return result.failed ? 1 : 0;
}

int Edit(COptions const& options)
{
  // One file alone is refused, because the input and the output are only useful together here.
  if (options.positional.size() != 0 && options.positional.size() != 2)
    return UsageError("edit wants no files, or IN.wav and OUT.wav", "edit");
  const std::string inPath = options.positional.empty() ? "" : options.positional[0];
  const std::string outPath = options.positional.empty() ? "" : options.positional[1];
  std::string error;
  if (!CheckRunFiles(options, inPath, outPath, &error))
    return Fail(error);
  // IN.wav is read while the window is open and again after it closed.
  std::error_code unknown;
  // Refuses only what exists and is not a regular file. A path that does not exist passes, and its
  // error is left to the code that opens it. The error_code overloads keep a failed query from
  // throwing.
  if (!inPath.empty() && std::filesystem::exists(inPath, unknown) && !std::filesystem::is_regular_file(inPath, unknown))
    return Fail("edit reads IN.wav more than once: " + inPath + " is not a regular file (a pipe is read once)");
  // RunEditor makes the same test, but asking here ends the command before the module is loaded
  // and the state and preset are applied.
  if (!PlatformPresenterActive())
    return Fail(kNoDisplayMessage);
  CHostSession session;
  if (!session.Open(options.plugin, &error) || !session.Prepare(Setup(options, nullptr), &error))
    return Fail(error);

  CEditRequest request;
  request.skin = options.skin;
  request.liveInput = inPath;
  request.format = options.format;
  request.blockFrames = options.block;
  CEditResult result;
  if (!RunEditor(session.Module(), session.Filter(), request, &result, &error))
    return Fail(error);
  if (!inPath.empty())
    std::printf("played %s through the plug-in while the editor was open\n",
                CountText(result.liveFrames, "frame").c_str());
  // Saved before the run below, so the file holds the state as the editor left it, not as it is
  // after the audio has gone through.
  if (!options.stateOut.empty()) {
    if (!session.SaveState(options.stateOut, &error))
      return Fail(error);
    std::printf("saved the state to %s\n", options.stateOut.c_str());
  }
  if (!inPath.empty()) {
    // The run takes the settings the editor left.
    CWavReader input;
    // The settings list is empty on purpose. Prepare already applied the --set values before the
    // window opened; passing them again would undo what the user changed there. With `--set` at 3
    // and the control then moved to 5, the run has to use 5.
    if (!input.Open(inPath, &error) || !session.Run(input, outPath, options.format, options.block, {}, &error) ||
        !session.Commit(&error))
      return Fail(error);
  }
  // Decided last, so an editor that opened with an error still gets its state saved and its file
  // rendered before the status becomes 1.
  return result.openFailed ? 1 : 0;
}

int Register(CHostSession& session, bool registering)
{
  // Only the class id was wanted.
  session.ReleaseFilter();
  const HRESULT hr = session.Module().Register(registering);
  if (FAILED(hr)) {
    char code[16];
    // HRESULT is signed, and the cast gives the usual unsigned form: E_FAIL prints as 0x80004005,
    // 10 characters and a terminator in the 16 bytes.
    std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(hr));
    return Fail(std::string(registering ? "DllRegisterServer" : "DllUnregisterServer") + " failed (" + code + ")");
  }
  char text[40];
  StringFromGUIDA(session.ClassId(), text, sizeof text);
  const std::string clsid = text;
  // The keys are looked up again after the module's call, so the list shows what the registry
  // holds and not just what was asked for.
  const std::string keys[] = {"CLSID\\" + clsid, "CLSID\\" + clsid + "\\InprocServer32", "DXPlugins\\" + clsid,
                              "MfxSoftSynths\\" + clsid};
  std::printf("%s HKEY_CLASSES_ROOT keys:\n", registering ? "written" : "removed");
  for (std::string const& key : keys) {
    HKEY handle = nullptr;
    const bool present = RegOpenKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &handle) == ERROR_SUCCESS;
    if (present)
      RegCloseKey(handle);
    // A key gets a remark only when its presence differs from what was wanted: absent after
    // registering is "(missing)", present after unregistering is "(still present)".
    std::printf("  %s%s\n", key.c_str(),
                present == registering ? "" : (registering ? "  (missing)" : "  (still present)"));
  }
  return 0;
}

int Run(int argc, char** argv)
{
  if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0 ||
      std::strcmp(argv[1], "help") == 0) {
    // "help COMMAND" tells about one command.
    char const* command = argc > 2 && IsCommand(argv[2]) ? argv[2] : nullptr;
    // Asking for help is a success and goes to the standard output with status 0; a call without
    // arguments is an error and goes to the standard error with status 2. An unknown name after
    // help leaves the command null, which prints the whole usage.
    PrintUsage(argc < 2 ? stderr : stdout, command);
    return argc < 2 ? 2 : 0;
  }
  const std::string command = argv[1];
  if (!IsCommand(command)) {
    std::fprintf(stderr, "halyard-host: unknown command '%s'\n", command.c_str());
    PrintUsage(stderr, nullptr);
    return 2;
  }
  COptions options;
  std::string error;
  const bool parsed = ParseOptions(argc, argv, &options, &error);
  // Has to come before the test of `parsed`, or an error behind --help would hide the help.
  if (options.help) {
    PrintUsage(stdout, command.c_str());
    return 0;
  }
  if (!parsed)
    return UsageError(error, command);
  if (command == "process") {
    if (options.positional.size() != 2)
      return UsageError("process wants IN.wav and OUT.wav", command);
    if (!CheckRunFiles(options, options.positional[0], options.positional[1], &error))
      return Fail(error);
    CWavReader input;
    // Opened before the session, so an unreadable input ends the command before the module is
    // loaded.
    if (!input.Open(options.positional[0], &error))
      return Fail(error);
    // A short file is only a warning: with 1000 frames announced and 800 present, the run goes on
    // with the 800. The warning goes to the standard error, away from any output on the standard
    // output.
    if (input.AnnouncedFrames() > input.Frames())
      std::fprintf(stderr, "halyard-host: warning: %s is cut short: read %s of the %lld its header announces\n",
                   options.positional[0].c_str(), CountText(input.Frames(), "frame").c_str(),
                   static_cast<long long>(input.AnnouncedFrames()));
    CHostSession session;
    if (!session.Open(options.plugin, &error))
      return Fail(error);
    return Process(options, session, input, options.positional[1]);
  }
  if (command == "demo") {
    if (options.positional.size() > 1)
      return UsageError("demo wants at most one output file", command);
    const std::string out = options.positional.empty() ? "halyard-demo.wav" : options.positional[0];
    if (!CheckRunFiles(options, "", out, &error))
      return Fail(error);
    CHostSession session;
    if (!session.Open(options.plugin, &error))
      return Fail(error);
    // The session must be open first, because the channel count comes from the plug-in. Three
    // seconds at 44100 Hz make 132300 frames. The signal is declared before the source that reads
    // it and so outlives it.
    const CAudioData signal = MakeTestSignal(44100, 3.0, DemoChannels(session));
    CMemorySource input(signal);
    return Process(options, session, input, out);
  }
  if (command == "snapshot")
    return Snapshot(options);
  if (command == "edit")
    return Edit(options);
  // Only info, presets, register and unregister get this far.
  if (!options.positional.empty())
    return UsageError(command + " takes no file names", command);
  CHostSession session;
  if (!session.Open(options.plugin, &error))
    return Fail(error);
  if (command == "info")
    return Info(session);
  if (command == "presets")
    return Presets(session);
  // IsCommand has refused unknown names and the branches above have returned, so the command is
  // register or unregister and one comparison tells them apart.
  return Register(session, command == "register");
}

}  // namespace

// An allocation that fails anywhere in a command ends that command with a message, not the
// process with an uncaught exception.
int main(int argc, char** argv)
{
  try {
    return Run(argc, argv);
  } catch (std::bad_alloc const&) {
    // The stack is unwound by now: the session, readers and buffers of the command are destroyed
    // and their memory is free again before Fail builds its message.
    return Fail("out of memory");
  }
}
