// Reads arbitrary bytes as a model file through the MODEL reader, once after its own pre-parse
// and once after a separate one (every object created), then writes every parameter of the
// model, lets the timers tick and tears the model down. A run must never crash, leak or leave
// a queued command behind. The reader and its log are made once per process; the input is read
// from memory, never written to a file.
#include "Orchid/CoreUtilities/MemMessageLog.h"
#include "Orchid/SkinEngine/Model/Reader/SkinModelFactory.h"
#include "Orchid/SkinEngine/Model/SkinModel.h"
#include "Orchid/SkinEngine/Model/SkinModelLookups.h"
#include "Orchid/SkinEngine/Parser/MemorySkinFiles.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Orchid::SkinEngine;

namespace {

// A path under which nothing exists on the disk: the input lives in memory only.
char const kModelPath[] = "/nonexistent/orchid-model-fuzz/model.model";

// Runs its commands only when told to.
class CTimers : public Orchid::System::ITimerProvider
{
public:
  void AddTimer(int milliseconds, Orchid::Core::ICommand* command) override { periods[command] = milliseconds; }
  void RemoveTimer(Orchid::Core::ICommand*& command, bool destroy) override
  {
    periods.erase(command);
    if (destroy) {
      delete command;
      command = nullptr;
    }
  }
  void TickAll()
  {
    std::vector<Orchid::Core::ICommand*> commands;
    for (auto& entry : periods)
      commands.push_back(entry.first);
    for (Orchid::Core::ICommand* command : commands)
      if (periods.count(command))
        command->Execute();
  }
  std::map<Orchid::Core::ICommand*, int> periods;
};

void Exercise(CSkinModel& model)
{
  std::vector<ParamObject*> params;
  std::unique_ptr<Orchid::Runtime::IDynamicObjectsEntriesIterator> entries(model.GetObjects()->CreateEntriesIterator());
  for (; !entries->IsDone(); entries->Next())
    if (ParamObject* param = GetSkinInterface<ParamObject>(entries->Current()))
      params.push_back(param);
  double value = 0.5;
  for (ParamObject* param : params) {
    param->BeginCapture();
    param->SetValue(value);
    param->EndCapture();
    value = value * 3.0 - 1.0;
  }
}

struct SReader
{
  Orchid::CoreUtilities::CMemMessageLog log;
  CSkinParser parser{log};
  CTimers timers;
};

SReader* g_reader = nullptr;

void Run(bool separatePreParse)
{
  SReader& reader = *g_reader;
  reader.log.Clear();
  {
    CSkinModel model(&reader.timers, nullptr, &reader.log);
    {
      CSkinModelFactory factory(nullptr, &reader.log, &reader.parser, &model);
      if (separatePreParse)
        factory.PreParseModel(kModelPath);
      factory.ParseModel(kModelPath);
    }
    Exercise(model);
    reader.timers.TickAll();
    model.SetEnabled(false);
    model.SetEnabled(true);
    Exercise(model);
  }
  if (!reader.timers.periods.empty()) {
    std::fprintf(stderr, "model fuzz: a timer outlived its model\n");
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  g_reader = new SReader;
  g_reader->parser.SetElementLimit(2000);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  SetMemorySkinFile(kModelPath, reinterpret_cast<const char*>(data), size);
  Run(false);
  Run(true);
  return 0;
}
