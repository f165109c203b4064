// Loads arbitrary text as a saved skin model state into a model with persistent objects of every
// kind. A refused state must leave every value as it was; a taken one must capture, save and
// load back to the same text.
#include "Orchid/DataModel/Objects/CaptureCurve.h"
#include "Orchid/DataModel/Objects/CaptureParam.h"
#include "Orchid/DataModel/Objects/CaptureString.h"
#include "Orchid/Math/Constant.h"
#include "Orchid/Runtime/ObjectsFactory.h"
#include "Orchid/Serialization/XmlDataObject.h"
#include "Orchid/SkinEngine/Model/SkinModel.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

using namespace Orchid;
using namespace Orchid::SkinEngine;

namespace {

void Fail(const char* what)
{
  std::fprintf(stderr, "skin state fuzz: %s\n", what);
  std::abort();
}

// A collection that is nothing but a number, starting at 3, so a loaded count can be seen in the
// saved text.
class CCounter : public DataModel::ICollection
{
public:
  int GetCount() const override { return count; }
  void SetCount(int n) override
  {
    // Counts from 0 to 65536 pass; -1 or 65537 aborts. The model therefore has to stop a wild
    // count from the text before it calls this.
    if (n < 0 || n > (1 << 16))
      Fail("an implausible count reached a collection");
    // Stored before the notification, so a listener that calls GetCount sees the new value.
    count = n;
    changed.Notify();
  }
  Core::TIArgEventProvider<int>* GetCountChangingEvents() const override { return &changing; }
  Core::IEventProvider* GetChangedEvents() const override { return &changed; }
  void Disconnect() override {}

  int count = 3;
  // Mutable because the const getters hand out non-const pointers to these providers.
  mutable Core::TArgEventProvider<int> changing;
  mutable Core::CEventProvider changed;
};

// Every test model starts from the same values, so two models differ only by what was loaded into
// them.
struct CModel
{
  CModel()
  {
    // The range is set before the value; 6 lies inside -24 to 24.
    gain.info.SetMinValue(-24.0);
    gain.info.SetMaxValue(24.0);
    gain.SetValue(6.0);
    mode.info.SetMaxValue(3.0);
    mode.SetValue(2.0);
    curve.SetValue(Math::CConstantFunction(1.5));
    title.SetValue("title");
    model.AddParam("gain", &gain, 1, 0);
    model.AddParam("mode", &mode, 1, 0);
    model.AddCurve("eq", &curve, 1, 0);
    model.AddString("title", &title, 1, 0);
    model.AddCollection("items", &items, 0);
    for (const char* id : {"gain", "mode", "eq", "title", "items"})
      model.MakePersistent(id, true);
  }
  // Empties the model while the objects whose addresses it was given still exist.
  ~CModel() { model.Clear(); }

  // Serializes into a new document each time, so equal model contents can be compared as plain
  // text. The array from SaveToString belongs to the caller and is freed after copying.
  std::string Saved() const
  {
    Serialization::CXmlDataObject xml("Preset");
    if (!model.SerializeTo(xml))
      Fail("a state failed to save");
    char* text = nullptr;
    if (!xml.SaveToString(text))
      Fail("a saved state has no text");
    std::string result(text);
    delete[] text;
    return result;
  }

  DataModel::Objects::CCaptureParam gain, mode;
  DataModel::Objects::CCaptureCurve curve;
  DataModel::Objects::CCaptureString title;
  CCounter items;
  // Declared last, so it is built after the objects above and destroyed before them.
  CSkinModel model{nullptr, nullptr, nullptr};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  // The static initializer registers the curve's function type once per process, before any state
  // is loaded.
  static const bool registered = Runtime::TStaticFactory<Math::CConstantFunction, Math::IFunction>::Register();
  (void)registered;
  // Skips inputs above 1 MiB (1048576 bytes), which also keeps the size casts to int below in
  // range.
  if (size > (1u << 20))
    return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  Serialization::CXmlDataObject input("Preset");
  // The length includes the string's terminating NUL: 10 input bytes are passed as 11.
  if (!input.LoadFromMemory(text.c_str(), static_cast<int>(text.size()) + 1))
    return 0;

  CModel subject;
  // Must be taken before loading, as it is the reference for a refused state.
  const std::string before = subject.Saved();
  if (!subject.model.DeSerializeFrom(input)) {
    if (subject.Saved() != before)
      Fail("a refused state changed the model");
    return 0;
  }
  const std::string taken = subject.Saved();
  Serialization::CXmlDataObject again("Preset");
  if (!again.LoadFromMemory(taken.c_str(), static_cast<int>(taken.size()) + 1))
    Fail("a saved state does not parse");
  // A fresh model still holds the starting values, so a saved value that loading ignores shows up:
  // a gain saved as 3 would come back as 6.
  CModel other;
  if (!other.model.DeSerializeFrom(again))
    Fail("a saved state was refused");
  // Bytes that are not UTF-8 are read as Latin-1 characters, so every state that loads saves
  // into one that loads back to itself.
  if (other.Saved() != taken)
    Fail("a saved state did not load back to itself");
  return 0;
}
