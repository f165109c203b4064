// Small doubles shared by the skin model tests: objects that count their deaths, a collection,
// a link that records what the model asks of it, and a counting listener.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/DataModel/Objects/LinkInterfaces.h"
#include "Orchid/Runtime/DynamicObject.h"
#include "Orchid/SkinEngine/Model/Collection.h"

#include <string>
#include <vector>

namespace SkinModelTest {

class CCountingCommand : public Orchid::Core::ICommand
{
public:
  void Execute() override { ++count; }
  int count = 0;
};

// A dynamic object with no interfaces that counts its destruction.
class CMortalObject : public Orchid::Runtime::CDynamicObject
{
public:
  explicit CMortalObject(int* deaths) : m_deaths(deaths) {}
  ~CMortalObject() override { ++*m_deaths; }

private:
  int* m_deaths;
};

class CFakeCollection : public Orchid::DataModel::ICollection
{
public:
  explicit CFakeCollection(int count = 0, int* deaths = nullptr) : m_count(count), m_deaths(deaths) {}
  ~CFakeCollection() override
  {
    if (m_deaths)
      ++*m_deaths;
  }

  int GetCount() const override { return m_count; }
  void SetCount(int count) override
  {
    ++setCountCalls;
    if (count == m_count)
      return;
    m_countChanging.Notify(count);
    m_count = count;
    m_changed.Notify();
  }
  Orchid::Core::TIArgEventProvider<int>* GetCountChangingEvents() const override { return &m_countChanging; }
  Orchid::Core::IEventProvider* GetChangedEvents() const override { return &m_changed; }
  void Disconnect() override { ++disconnects; }

  int setCountCalls = 0;
  int disconnects = 0;

private:
  int m_count;
  int* m_deaths;
  mutable Orchid::Core::TArgEventProvider<int> m_countChanging;
  mutable Orchid::Core::CEventProvider m_changed;
};

// Writes what it is asked into a journal shared by several objects, so that order shows.
class CJournalLink : public Orchid::DataModel::IDisconnectAndPause
{
public:
  CJournalLink(std::string name, std::vector<std::string>* journal) : m_name(std::move(name)), m_journal(journal) {}
  ~CJournalLink() override { m_journal->push_back(m_name + " deleted"); }

  void SetPaused(bool paused) override
  {
    this->paused = paused;
    m_journal->push_back(m_name + (paused ? " paused" : " resumed"));
  }
  void Disconnect() override { m_journal->push_back(m_name + " disconnected"); }

  bool paused = false;

private:
  std::string m_name;
  std::vector<std::string>* m_journal;
};

}  // namespace SkinModelTest

#include "Orchid/DataModel/Objects/CaptureParam.h"
#include "Orchid/DataModel/Objects/CaptureObjectWrapper.h"
#include "Orchid/DataModel/Objects/ProxyValueUpdate.h"
#include "Orchid/DataModel/Objects/TimerProxyInterfaces.h"

namespace SkinModelTest {

// A parameter ranging from -24 to 24 (default 0) that counts its destruction.
class CTestParam : public Orchid::DataModel::Objects::CCaptureParam
{
public:
  explicit CTestParam(const char* name = "Gain", int* deaths = nullptr, double defaultValue = 0.0) : m_deaths(deaths)
  {
    info.SetName(name);
    info.SetMinValue(-24.0);
    info.SetMaxValue(24.0);
    info.SetDefaultValue(defaultValue);
  }
  ~CTestParam() override
  {
    if (m_deaths)
      ++*m_deaths;
  }

private:
  int* m_deaths;
};

// A writable parameter wrapper whose disconnection goes into a journal.
class CJournalParamWrapper
    : public CTestParam,
      public virtual Orchid::DataModel::TICaptureObjectWrapper<double, Orchid::DataModel::Objects::IConstParamInfo>
{
public:
  CJournalParamWrapper(std::string name, std::vector<std::string>* journal)
      : m_name(std::move(name)), m_journal(journal)
  {
  }
  void Disconnect() override { m_journal->push_back(m_name + " disconnected"); }

private:
  std::string m_name;
  std::vector<std::string>* m_journal;
};

// A writable parameter proxy that counts the updates asked of it.
class CCountingParamProxy
    : public CTestParam,
      public virtual Orchid::DataModel::TICaptureObjectProxy<double, Orchid::DataModel::Objects::IConstParamInfo>
{
public:
  void UpdateValue() override { ++updates; }
  int updates = 0;
};

}  // namespace SkinModelTest

namespace SkinModelTest {

class CTestParamTimerProxy
    : public CTestParam,
      public virtual Orchid::DataModel::TICaptureObjectTimerProxy<double, Orchid::DataModel::Objects::IConstParamInfo>
{
public:
  void UpdateValue() override {}
  void SetRefreshTime(int milliseconds) override { m_refreshTime = milliseconds; }
  int GetRefreshTime() const override { return m_refreshTime; }

private:
  int m_refreshTime = 50;
};

}  // namespace SkinModelTest
