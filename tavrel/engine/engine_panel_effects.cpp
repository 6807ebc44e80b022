/*
 * Carries out the scheduler's requests on the panel window: text and records go to its controls,
 * and inputs the panel gives itself go through its message queue. Program starts, close requests
 * and exit choices are reported to the run record on the way. The panel builds a new object for
 * each message, so anything that must outlast one message lives elsewhere, as PrevEventHandle
 * does.
 */
#include "engine/engine_panel_effects.h"

#include "common/app_globals.h"
#include "common/window_helpers.h"
#include "engine/exit_methods.h"
#include "engine/run_record.h"
#include "engine/sdmethod_dialog.h"
#include "events/event_container.h"
#include "events/event_data.h"
#include "launcher/launcher.h"
#include "resources/tavrel_ids.h"

#include "pm/container.h"
#include "pm/gpi.h"
#include "pm/system.h"

#include <cstring>

namespace {

// With CMA_FIRST the record passed in plays no part, so nullptr will do there.
PUSERRECORD QueryRecord(HWND hWnd, PUSERRECORD after, USHORT which) {
    return static_cast<PUSERRECORD>(
        PVOIDFROMMR(WinSendDlgItemMsg(hWnd, ID_EVENT_CONTAINER, CM_QUERYRECORD, MPFROMP(after),
                                      MPFROM2SHORT(which, CMA_ITEMORDER))));
}

} // namespace

void EnginePanelEffects::SetStatus(PCSZ text) {
    // While an event waits, every tick sets the same text again. Setting it
    // would redraw the line, and wake the display connection, each second
    // for nothing; a panel waiting out a delay should cost only its tick.
    CHAR shown[sizeof buffer + 1] = {};
    // A text too long for the copy arrives cut, compares unequal and is simply set again.
    WinQueryDlgItemText(hWnd_, ID_ENGINE_STATUS, sizeof shown, shown);
    if (std::strcmp(shown, text) != 0) {
        WinSetDlgItemText(hWnd_, ID_ENGINE_STATUS, text);
    }
}

void EnginePanelEffects::LoadEventList() {
    InitEventData(hWnd_);
}

void EnginePanelEffects::ShowEventList() {
    InitEventContainer(hWnd_);
    SetControlBColor(hWnd_, ID_EVENT_CONTAINER, CLR_WHITE);
}

PUSERRECORD EnginePanelEffects::QueryFirstRecord() {
    return QueryRecord(hWnd_, nullptr, CMA_FIRST);
}

PUSERRECORD EnginePanelEffects::QueryNextRecord(PUSERRECORD after) {
    return QueryRecord(hWnd_, after, CMA_NEXT);
}

PCSZ EnginePanelEffects::RecordDescription(PUSERRECORD record) {
    return record->Description;
}

void EnginePanelEffects::HighlightRecord(PUSERRECORD record) {
    WinSendDlgItemMsg(hWnd_, ID_EVENT_CONTAINER, CM_SETRECORDEMPHASIS, MPFROMP(record),
                      MPFROM2SHORT(TRUE, CRA_SELECTED | CRA_CURSORED));
}

// The handle and error are read straight after StartEvent, so that they belong to this start and
// not to a later one.
BOOL EnginePanelEffects::StartCurrentEvent() {
    RunRecordStarting();
    const BOOL Started = StartEvent(hWnd_);
    RunRecordStarted(Started, PrevEventHandle, PrevEventError);
    return Started;
}

HAPP EnginePanelEffects::MostRecentApp() {
    return PrevEventHandle;
}

void EnginePanelEffects::PostCloseRequest() {
    RunRecordCloseRequested();
    WinPostMsg(hWnd_, WM_QUIT, MPVOID, MPVOID);
}

// Takes the same message as a real program end, so a failed start reported as -1 runs through the
// same handler.
void EnginePanelEffects::PostProgramEnded(HAPP app) {
    WinPostMsg(hWnd_, WM_APPTERMINATENOTIFY, MPFROMLONG(app), MPVOID);
}

// Starting a timer ID that is already running resets it instead of adding a second timer.
void EnginePanelEffects::StartTick() {
    WinStartTimer(hAB, hWnd_, ENGINE_TICK_TIMER, ENGINE_TICK_MS);
}

void EnginePanelEffects::StopTick() {
    WinStopTimer(hAB, hWnd_, ENGINE_TICK_TIMER);
}

ULONG EnginePanelEffects::AskExitQuestion() {
    return WinMessageBox(HWND_DESKTOP, hWnd_, "Are You Sure You Want To Exit?\n", "ATTENTION", 0,
                         MB_YESNO | MB_ICONEXCLAMATION);
}

ULONG EnginePanelEffects::ChooseExitMethod() {
    const ULONG Choice =
        WinDlgBox(HWND_DESKTOP, hWnd_, SDMethodControl, NULLHANDLE, DLG_SDMETHOD, nullptr);
    // Any result but the two choices, such as 2 for a closed dialog, counts as withdrawn.
    RunRecordExitMethod(Choice == ID_SD_SYSTEM     ? "system shutdown"
                        : Choice == ID_SD_DUALBOOT ? "dual boot chosen"
                                                   : "withdrawn: the user chose no exit method");
    return Choice;
}

BOOL EnginePanelEffects::StartDualBootProgram() {
    const BOOL Started = StartDualBoot(hWnd_);
    // The second report for a dual boot: ChooseExitMethod reported the choice, this one its
    // outcome.
    RunRecordExitMethod(Started ? "dual boot: its program was started"
                                : "dual boot: its program could not be started");
    return Started;
}

ULONG EnginePanelEffects::AskShutdownInstead() {
    return WinMessageBox(HWND_DESKTOP, hWnd_, DUAL_BOOT_FAILED_QUESTION, "ATTENTION", 0,
                         MB_YESNO | MB_ICONEXCLAMATION);
}

void EnginePanelEffects::ReleaseShutdownInhibitor() {
    pm::releaseShutdownInhibitor();
}
