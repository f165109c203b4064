// Reads arbitrary bytes as a model file through the MODEL reader, once after its own pre-parse
// and once after a separate one (every object created), then writes every parameter of the
// model, lets the timers tick and tears the model down. A run must never crash, leak or leave
// a queued command behind.
#include "Orchid/CoreUtilities/MemMessageLog.h"
#include "Orchid/SkinEngine/Model/Reader/SkinModelFactory.h"
#include "Orchid/SkinEngine/Model/SkinModel.h"
#include "Orchid/SkinEngine/Model/SkinModelLookups.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Orchid::SkinEngine;

namespace {

std::string g_folder;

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

void Run(const std::string& path, bool separatePreParse)
{
  CTimers timers;
  Orchid::CoreUtilities::CMemMessageLog log;
  {
    CSkinModel model(&timers, nullptr, &log);
    CSkinParser parser(log);
    parser.SetElementLimit(2000);
    {
      CSkinModelFactory factory(nullptr, &log, &parser, &model);
      if (separatePreParse)
        factory.PreParseModel(path.c_str());
      factory.ParseModel(path.c_str());
    }
    Exercise(model);
    timers.TickAll();
    model.SetEnabled(false);
    model.SetEnabled(true);
    Exercise(model);
  }
  if (!timers.periods.empty()) {
    std::fprintf(stderr, "model fuzz: a timer outlived its model\n");
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  if (g_folder.empty()) {
    char pattern[] = "/tmp/orchid-model-fuzz-XXXXXX";
    if (!mkdtemp(pattern))
      std::abort();
    g_folder = pattern;
  }
  const std::string path = g_folder + "/model.model";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  Run(path, false);
  Run(path, true);
  return 0;
}
