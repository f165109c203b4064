#include "Orchid/GUI/Widgets/WidgetAdapter.h"

#include "Orchid/GUI/IEvent.h"
#include "Orchid/GUI/Widgets/WidgetProperty.h"
#include "Orchid/System/CriticalSection.h"

#include <algorithm>
#include <list>

namespace Orchid {
namespace GUI {

namespace {

class CAdapterRegistry
{
public:
  void Register(CWidgetAdapter* adapter)
  {
    m_lock.Lock();
    m_adapters.push_back(adapter);
    m_lock.Unlock();
  }

  void Unregister(CWidgetAdapter* adapter)
  {
    m_lock.Lock();
    m_adapters.remove(adapter);
    m_lock.Unlock();
  }

  // In the order of registration; a detached adapter has no window, so its destructor leaves
  // the list alone while it is walked.
  void DetachAndDeleteAll()
  {
    m_lock.Lock();
    std::list<CWidgetAdapter*> adapters;
    adapters.swap(m_adapters);
    for (CWidgetAdapter* adapter : adapters) {
      adapter->Detach();
      delete adapter;
    }
    m_lock.Unlock();
  }

  int Count()
  {
    m_lock.Lock();
    int const count = static_cast<int>(m_adapters.size());
    m_lock.Unlock();
    return count;
  }

private:
  System::CCriticalSection m_lock;
  std::list<CWidgetAdapter*> m_adapters;
};

CAdapterRegistry& Registry()
{
  static CAdapterRegistry registry;
  return registry;
}

}  // namespace

IWidget* CWidgetAdapter::FromWindow(HWND window)
{
  if (!window || !IsWindow(window))
    return nullptr;
  if (IWidget* widget = Private::GetWidgetProperty(window))
    return widget;
  return new CWidgetAdapter(window);
}

void CWidgetAdapter::InitRegistry() { Registry(); }

void CWidgetAdapter::DestroyRegistry() { Registry().DetachAndDeleteAll(); }

int CWidgetAdapter::CountLive() { return Registry().Count(); }

CWidgetAdapter::CWidgetAdapter(HWND window) : m_ownInvoker(window)
{
  TakeOverWindow(window);
  Registry().Register(this);
}

CWidgetAdapter::~CWidgetAdapter()
{
  // Also after a Detach: the registry must not keep the address of a deleted adapter.
  Registry().Unregister(this);
  if (HasNativeWindow()) {
    m_ownInvoker.SetOwnerWindow(nullptr);
    // The foreign window lives on: give it back instead of destroying it.
    ReleaseWindow();
  }
}

void CWidgetAdapter::Detach()
{
  ReleaseWindow();
  m_ownInvoker.SetOwnerWindow(nullptr);
  m_ownInvoker.Clear();
}

void CWidgetAdapter::HandleMessage(INativeEvent& event)
{
  ++m_depth;
  CWidgetBase::HandleMessage(event);
  if (event.GetMessage() == WM_NCDESTROY)
    m_destroyPending = true;
  --m_depth;
  if (m_destroyPending && m_depth == 0) {
    Registry().Unregister(this);
    delete this;
  }
}

System::IThreadInvoker& CWidgetAdapter::GetThreadInvoker() { return m_ownInvoker; }

void CWidgetAdapter::SetPaintOnErase(bool) {}

void CWidgetAdapter::SetBufferingMode(int) {}

}  // namespace GUI
}  // namespace Orchid
