// Test support for the MODEL reader: model files written into a temporary folder, a skin model
// on a fake timer provider, and the log's messages by kind.
#pragma once

#include "Orchid/CoreUtilities/MemMessageLog.h"
#include "Orchid/SkinEngine/Model/Reader/SkinModelFactory.h"
#include "Orchid/SkinEngine/Model/SkinModel.h"
#include "Orchid/SkinEngine/Model/SkinModelLookups.h"
#include "platform/TempFolder.h"
#include "tests/Orchid/System/FakeTimerProvider.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace model_reader_testing {

using Orchid::SkinEngine::CSkinModel;
using Orchid::SkinEngine::CSkinModelFactory;

class ModelReaderTest : public ::testing::Test
{
protected:
  ModelReaderTest() { Reset(); }

  // A fresh model, parser and factory (the previous ones are dropped, factory first).
  void Reset()
  {
    factory.reset();
    parser.reset();
    model.reset();
    log = std::make_unique<Orchid::CoreUtilities::CMemMessageLog>();
    model = std::make_unique<CSkinModel>(&timer, nullptr, log.get());
    parser = std::make_unique<Orchid::SkinEngine::CSkinParser>(*log);
    factory = std::make_unique<CSkinModelFactory>(nullptr, log.get(), parser.get(), model.get());
  }

  std::string Write(std::string const& body, std::string const& rootAttributes = "")
  {
    const std::string name = "model" + std::to_string(++files) + ".model";
    folder.MakeFile(name, "<MODEL" + rootAttributes + ">" + body + "</MODEL>");
    return folder.Path() + "/" + name;
  }

  // The main pass alone: only what somebody needs is created.
  bool Parse(std::string const& body, std::string const& rootAttributes = "")
  {
    return factory->ParseModel(Write(body, rootAttributes).c_str());
  }

  // A separate pre-parse first: every object of the file is created.
  bool ParseAll(std::string const& body, std::string const& rootAttributes = "")
  {
    const std::string path = Write(body, rootAttributes);
    return factory->PreParseModel(path.c_str()) && factory->ParseModel(path.c_str());
  }

  std::vector<std::string> Messages(int kind) const
  {
    std::vector<std::string> texts;
    for (int i = 0; i < log->GetEntryCount(); ++i)
      if (log->GetEntry(i).kind == kind)
        texts.push_back(log->GetEntry(i).text.CStr());
    return texts;
  }
  std::vector<std::string> Errors() const { return Messages(0); }
  // A message about an element on line 1 of the last file written: "modelN.model, line 1: " + text.
  std::string AtLine1(std::string const& text) const
  {
    return "model" + std::to_string(files) + ".model, line 1: " + text;
  }
  std::vector<std::string> Warnings() const { return Messages(1); }

  Orchid::SkinEngine::ISkinDynamicObjectsDictionary* Objects() { return model->GetObjects(); }
  Orchid::SkinEngine::ParamObject* Param(char const* id)
  {
    return Orchid::SkinEngine::GetSkinInterface<Orchid::SkinEngine::ParamObject>(Objects()->FindObject(id));
  }
  Orchid::SkinEngine::ConstParamObject* ConstParam(char const* id)
  {
    return Orchid::SkinEngine::GetSkinInterface<Orchid::SkinEngine::ConstParamObject>(Objects()->FindObject(id));
  }
  Orchid::SkinEngine::StringObject* String(char const* id)
  {
    return Orchid::SkinEngine::GetSkinInterface<Orchid::SkinEngine::StringObject>(Objects()->FindObject(id));
  }
  Orchid::SkinEngine::ConstStringObject* ConstString(char const* id)
  {
    return Orchid::SkinEngine::GetSkinInterface<Orchid::SkinEngine::ConstStringObject>(Objects()->FindObject(id));
  }
  Orchid::SkinEngine::ConstCurveObject* ConstCurve(char const* id)
  {
    return Orchid::SkinEngine::GetSkinInterface<Orchid::SkinEngine::ConstCurveObject>(Objects()->FindObject(id));
  }
  Orchid::SkinEngine::ConstSurfaceObject* ConstSurface(char const* id)
  {
    return Orchid::SkinEngine::GetSkinInterface<Orchid::SkinEngine::ConstSurfaceObject>(Objects()->FindObject(id));
  }
  bool Has(char const* id) { return Objects()->FindObject(id) != nullptr; }

  testing_support::TempFolder folder;
  testing_support::CFakeTimerProvider timer;
  std::unique_ptr<Orchid::CoreUtilities::CMemMessageLog> log;
  std::unique_ptr<CSkinModel> model;
  std::unique_ptr<Orchid::SkinEngine::CSkinParser> parser;
  std::unique_ptr<CSkinModelFactory> factory;
  int files = 0;
};

}  // namespace model_reader_testing
