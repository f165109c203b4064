/*
 * Passes each call to the operating system's section, which lives from constructor to destructor,
 * so no thread may hold it or wait for it at destruction.
 */
#include "Orchid/System/CriticalSection.h"

namespace Orchid {
namespace System {

CCriticalSection::CCriticalSection() { InitializeCriticalSection(&m_section); }

CCriticalSection::~CCriticalSection() { DeleteCriticalSection(&m_section); }

bool CCriticalSection::TryEnter() { return TryEnterCriticalSection(&m_section) != FALSE; }

void CCriticalSection::Lock() { EnterCriticalSection(&m_section); }

void CCriticalSection::Unlock() { LeaveCriticalSection(&m_section); }

}  // namespace System
}  // namespace Orchid
