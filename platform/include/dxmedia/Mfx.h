// The soft-synth host interfaces: the host connects its services, sends time-stamped MIDI
// through event and data queues, converts between its time and samples, takes MIDI output
// through an output port, asks for instrument names, and may mark media samples with flags.
#pragma once

#include "com/Unknown.h"

#include <cstddef>

// The host's event record (20 bytes). The event type is unaligned, at offset 6.
#pragma pack(push, 1)
struct ControllerEventRecord
{
  LONG lTime;  // host time units
  BYTE byPort;
  BYTE byChannel;  // low 4 bits
  DWORD eType;     // MFX_EVENT_CONTROLLER for controllers
  BYTE byNumber;   // controller number
  BYTE byValue;    // controller value
  BYTE abyReserved[8];
};
#pragma pack(pop)
static_assert(sizeof(ControllerEventRecord) == 20, "ControllerEventRecord is 20 bytes on the wire");
static_assert(offsetof(ControllerEventRecord, eType) == 6, "the event type sits unaligned at offset 6");
static_assert(offsetof(ControllerEventRecord, byNumber) == 10 && offsetof(ControllerEventRecord, byValue) == 11,
              "controller number and value at offsets 10 and 11");

#define MFX_EVENT_NOTE 1u
#define MFX_EVENT_CONTROLLER 2u

// One short MIDI message of a data queue (8 bytes).
struct MIDIDataRecord
{
  LONG lTime;
  BYTE byStatus;
  BYTE byData1;
  BYTE byData2;
  BYTE byReserved;
};
static_assert(sizeof(MIDIDataRecord) == 8, "MIDIDataRecord is 8 bytes on the wire");

// Time formats of the host's time converter.
#define MFX_TIME_FORMAT_MILLISECONDS 1
#define MFX_TIME_FORMAT_SAMPLES 2
#define MFX_TIME_FORMAT_TICKS 3

struct MfxTime
{
  LONG lFormat;
  LONG lReserved;
  LONGLONG llValue;  // ticks are 32-bit values
};
static_assert(sizeof(MfxTime) == 16, "MfxTime is 16 bytes on the wire");

struct IMfxEventQueue : public IUnknown
{
  STDMETHOD(Add)(const ControllerEventRecord& event) = 0;
  STDMETHOD(GetCount)(int* pnCount) = 0;
  STDMETHOD(GetAt)(int nIndex, ControllerEventRecord* pEvent) = 0;
};

struct IMfxDataQueue : public IUnknown
{
  STDMETHOD(Add)(const MIDIDataRecord& record) = 0;
  STDMETHOD(GetCount)(int* pnCount) = 0;
  // E_FAIL for an index at or after the count.
  STDMETHOD(GetAt)(int nIndex, MIDIDataRecord* pRecord) = 0;
};

struct IMfxInputPort;

// The host's output port: receives the MIDI events a plug-in sends.
struct IMfxOutputPort : public IUnknown
{
  STDMETHOD(OnEvent)(IMfxInputPort* pFrom, const ControllerEventRecord& event) = 0;
};

// Where a plug-in sends its MIDI output.
struct IMfxInputPort : public IUnknown
{
  STDMETHOD(SetOutputTarget)(IMfxOutputPort* pTarget) = 0;
  // S_FALSE and null without a target.
  STDMETHOD(GetOutputTarget)(IMfxOutputPort** ppTarget) = 0;
};

// The older converter: host ticks to and from milliseconds.
struct IMfxTimeConverter : public IUnknown
{
  STDMETHOD_(LONG, TicksToMsecs)(LONG lTicks) = 0;
  STDMETHOD_(LONG, MsecsToTicks)(LONG lMsecs) = 0;
};

// The newer converter: converts *pTime into `targetFormat` in place.
struct IMfxTimeConverter2 : public IUnknown
{
  STDMETHOD(ConvertMfxTime)(MfxTime* pTime, LONG targetFormat) = 0;
};

// Opaque iteration position of a name list.
typedef LONG_PTR MFX_POSITION;

// Names by number (patches, notes, controllers), read by the host; texts are narrow.
struct IMfxNameList : public IUnknown
{
  STDMETHOD(GetTitle)(char* pszTitle, int capacity) = 0;
  // The number of addressable slots, 0 to size - 1.
  STDMETHOD(GetSize)(int* pnSize) = 0;
  STDMETHOD(GetNameAt)(int nIndex, char* pszName, int capacity) = 0;
};

struct IMfxNameList2 : public IMfxNameList
{
  // The number of names actually stored.
  STDMETHOD(GetCount)(int* pnCount) = 0;
  STDMETHOD(GetFirst)(MFX_POSITION* pPosition) = 0;
  // S_FALSE at the end.
  STDMETHOD(GetNext)(MFX_POSITION* pPosition, int* pnKey, char* pszName, int capacity) = 0;
  // S_FALSE when the key has no name.
  STDMETHOD(Lookup)(int nKey, char* pszName, int capacity) = 0;
};

// Banks run from -1 to 16383, patches from -1 to 127 (-1: none).
struct IMfxInstrument : public IUnknown
{
  STDMETHOD(GetName)(char* pszName, int capacity) = 0;
  // *ppBanks is task memory, freed by the caller.
  STDMETHOD(GetBankList)(int** ppBanks, int* pnCount) = 0;
  STDMETHOD(QueryPatchOption)(int nBank, int nPatch) = 0;
  STDMETHOD(ValidatePatch)(int nBank, int nPatch) = 0;
  STDMETHOD(GetPatchNames)(int nBank, IMfxNameList2** ppList) = 0;
  STDMETHOD(GetNoteNames)(int nBank, int nPatch, IMfxNameList2** ppList) = 0;
  STDMETHOD(GetControllerNames)(IMfxNameList2** ppList) = 0;
  STDMETHOD(GetRPNNames)(IMfxNameList2** ppList) = 0;
  STDMETHOD(GetNRPNNames)(IMfxNameList2** ppList) = 0;
};

// The plug-in side of a soft synth.
struct IMfxSoftSynth : public IUnknown
{
  // The host context offers the output port and the time converters through QueryInterface.
  STDMETHOD(Connect)(IUnknown* pContext) = 0;
  STDMETHOD(Disconnect)() = 0;
  STDMETHOD(StartPlayback)(LONG lTime) = 0;
  STDMETHOD(LoopPlayback)(LONG lTimeRestart, LONG lTimeStop) = 0;
  STDMETHOD(StopPlayback)(LONG lTime) = 0;
  STDMETHOD(OnInput)(LONG lTimeFrom, LONG lTimeThru, DWORD dwFlags, IMfxEventQueue* pqIn) = 0;
  STDMETHOD(OnEvents)(LONG lTime, IMfxDataQueue* pqData) = 0;
  STDMETHOD(GetBankList)(int** ppBanks, int* pnCount) = 0;
  STDMETHOD(QueryPatchOption)(int nBank, int nPatch) = 0;
  STDMETHOD(ValidatePatch)(int nBank, int nPatch) = 0;
  STDMETHOD(GetPatchNames)(int nBank, IMfxNameList2** ppList) = 0;
  STDMETHOD(GetNoteNames)(int nBank, int nPatch, IMfxNameList2** ppList) = 0;
  STDMETHOD(GetControllerNames)(IMfxNameList2** ppList) = 0;
  STDMETHOD(GetRPNNames)(IMfxNameList2** ppList) = 0;
  STDMETHOD(GetNRPNNames)(IMfxNameList2** ppList) = 0;
};

// Flags that a host attaches to the media samples it hands to a plug-in.
#define HOST_SAMPLE_FLAG_UNWRITTEN 1u

struct IHostSampleFlags : public IUnknown
{
  STDMETHOD_(DWORD, GetFlags)() = 0;
  STDMETHOD_(void, SetFlags)(DWORD dwFlags) = 0;
};
