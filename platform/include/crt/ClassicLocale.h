// Makes the C library's number formatting and parsing on the calling thread follow the "C"
// rules for the lifetime of a scope, without touching the process-wide locale.
#pragma once

namespace Platform {

class CClassicLocaleScope
{
public:
  CClassicLocaleScope();
  ~CClassicLocaleScope();

  CClassicLocaleScope(CClassicLocaleScope const&) = delete;
  CClassicLocaleScope& operator=(CClassicLocaleScope const&) = delete;

private:
  void* m_previous;
};

}  // namespace Platform
