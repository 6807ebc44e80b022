// The event record, the event table of ten slots and the working record that
// every dialog, the engine and the launcher share. An event is found by its
// title alone: an exact, case-sensitive, byte-for-byte comparison.
//
// The table is an unordered pool. The order of a list lives in its container;
// slots are never compacted, and a new event takes the lowest empty slot.
#pragma once

#include "pm/dos.h"
#include "pm/types.h"

#include <functional>
#include <string>
#include <vector>

// One event. Its field-by-field image is the record of the list files
// (event_record.h); text fields hold NUL-terminated strings.
struct EVENTDATA {
    CHAR PathAndFile[100]; // program path, or "*" for the session's command processor
    ULONG ProgCat;         // session type (program category)
    CHAR Description[50];  // title; a line break is the pair CR LF in memory
    CHAR Parms[30];
    CHAR WorkDir[100];
    USHORT ItemStart;       // 906: after the previous event ended, otherwise by Delay
    ULONG Delay;            // seconds, 0 to 999
    USHORT StartDelay;      // 1: from the previous start, 2 (or 0): from its end
    ULONG DetectedProgType; // type word found by ValidateFile, 39321 for "*"
    BOOL StartMin;
    USHORT CloseOnExit;
    USHORT EnabledEvent; // inverted sense: 0 = enabled, 1 = disabled
};
using PEVENTDATA = EVENTDATA*;

// The longest delay a list holds; a stored delay above it is read as it.
inline constexpr ULONG MAX_EVENT_DELAY = 999;

// Number of slots in the event table.
inline constexpr USHORT MAX_EVENTS = 10;
// GetNextEventID's answer, and CurEventID after AddEventToList or CopyEvent,
// when no slot is free (the table is full, or no memory for a new record).
// It is the table's "none" (-1) seen as a 16-bit unsigned value: compare
// with this constant, or test CurEventID >= MAX_EVENTS, before indexing.
inline constexpr USHORT EVENT_TABLE_FULL = 0xFFFF;

// Values of EventMode.
inline constexpr USHORT EVENTMODE_SHUTDOWN = 1;
inline constexpr USHORT EVENTMODE_STARTUP = 2;

// Values of ItemStart and StartDelay (the ids of their radio buttons / codes).
inline constexpr USHORT ITEMSTART_WAIT = 906;
inline constexpr USHORT ITEMSTART_DELAY = 907;
inline constexpr USHORT STARTDELAY_FROM_START = 1;
inline constexpr USHORT STARTDELAY_FROM_END = 2;

// DetectedProgType of the command processor event "*".
inline constexpr ULONG PROGTYPE_COMMAND_PROCESSOR = 39321; // 0x9999

extern PEVENTDATA EventData[MAX_EVENTS]; // null = empty slot; a slot owns its record
extern SHORT TotalEvents;                // events in the list as its container shows them
extern USHORT CurEventID;                // slot of the event last placed by Add/CopyEvent
extern EVENTDATA CurEventData;           // the working record
extern USHORT EventMode;                 // EVENTMODE_STARTUP or EVENTMODE_SHUTDOWN
extern CHAR buffer[100];                 // scratch text for messages and dialog texts
// The title of the last event whose start was attempted in a run, and the
// title dialog's starting title while it is open.
extern CHAR PrevEventDesc[50];
// The slot of the event a property dialog works on: the list editor sets it
// before it opens a dialog, and the edit dialog writes the event back there.
extern SHORT UpdateItemIndex;

// Table operations. Searches walk slots 0 to 9, skip empty ones and never look
// beyond the tenth; "none" is -1.
USHORT GetNextEventID(void);
void AddEventToList(void);
SHORT DescriptionExists(PCSZ Description);
SHORT DescriptionExistsAfterEdit(PCSZ Description);
void DeleteEvent(PCSZ EventDescription);
void CopyEvent(PCSZ EventDescription);
void FillCurBuffer(PCSZ EventDescription);

// Frees every occupied slot and sets it empty (what a panel does on closing).
void FreeEventTable(void);

// The one way back to the state at program start: every slot freed, and
// TotalEvents, CurEventID, CurEventData, EventMode, buffer, PrevEventDesc,
// PrefData and UndoPrefData set to zero, UpdateItemIndex to -1. For tests and
// for a fresh start of a panel.
void ResetEventState(void);

// Event list files: "STARTUP.DAT" when EventMode is 2, "SHUTDOWN.DAT" otherwise.
PCSZ EventFileName(void);

// Loads the list file of EventMode into the table (emptied first).
// Returns TRUE if at least one event was loaded. A delay above
// MAX_EVENT_DELAY is read as MAX_EVENT_DELAY, and a title that an earlier
// record already has gets a number (":2", ":3" ...), so that every event can
// be found by its title; TitlesMadeUnique lists the titles so made.
BOOL InitEventData(HWND hWnd);

// The titles the last InitEventData gave a number to, in list order.
extern std::vector<std::string> TitlesMadeUnique;

// The list file as the last InitEventData found it, for SaveEvents to tell
// whether another program has changed it since. ListStampFile is the file's
// name, or nullptr before any load.
extern PCSZ ListStampFile;
extern pm::dos::FileStamp ListStamp;

// Yields the titles of the list in display order, one per call, and nullptr
// after the last. The editor walks its container; anything ordered serves.
using NextTitleFn = std::function<PCSZ()>;

// Writes the list file of EventMode: TotalEvents records at most, one for
// each title the walk yields, in that order. The table is left as it was.
// FALSE when the file was not replaced: it could not be, and the user has
// been told, or it changed on disk since it was loaded and the user chose not
// to overwrite it. The old file is then intact.
BOOL SaveEvents(HWND hWnd, const NextTitleFn& nextTitle);

// Program file checks.
BOOL ValidProgramName(PCSZ ProgName);
// Whether the name carries one of the four program extensions (EXE, COM, CMD,
// BAT) by the extension rule of ValidProgramName; a name without an extension
// has none.
BOOL HasProgramExtension(PCSZ ProgName);
SHORT ValidateFile(PCSZ FileBuffer);
