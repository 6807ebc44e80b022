// A stand-in for the engine panel that records what the scheduler does, on a
// test clock. Posted inputs are handled in order right after the input that
// posted them and before the next tick, as the panel's message queue does;
// the modal questions run the test's own code while they are "open".
#pragma once

#include "engine/scheduler.h"
#include "events/event_data.h"
#include "events/preferences.h"
#include "pm/win.h"

#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

EVENTDATA WaitEvent(const char* title);
EVENTDATA DelayFromStart(const char* title, ULONG seconds);
EVENTDATA DelayFromEnd(const char* title, ULONG seconds, USHORT startDelay = STARTDELAY_FROM_END);
EVENTDATA Disabled(EVENTDATA event);

// The defaults a run uses without PREF.DAT: system shutdown, no prompt,
// minimised panel, STARTUP panel closing by itself.
PREFERENCE DefaultPrefs();

class RecordingPanel : public EngineEffects {
  public:
    RecordingPanel(USHORT mode, std::vector<EVENTDATA> list, PREFERENCE prefs = DefaultPrefs());
    ~RecordingPanel() override;
    RecordingPanel(const RecordingPanel&) = delete;
    RecordingPanel& operator=(const RecordingPanel&) = delete;

    // Script.
    std::set<std::string> failingStarts;   // titles whose start fails
    ULONG exitAnswer = MBID_NO;            // the answer to the exit question
    ULONG methodChoice = 2;                // the result of the exit-method dialog
    bool dualBootFails = false;            // the dual-boot program cannot start
    ULONG shutdownInsteadAnswer = MBID_NO; // the answer when it cannot
    std::function<void()> whileModal;      // runs while a question or dialog is open

    // Driving. Times are milliseconds since the panel opened.
    void Open();
    void Advance(long ms);
    void RunSeconds(int seconds) { Advance(seconds * 1000L); }
    void EndProgram(HAPP app);
    void EndProgramOf(const std::string& title);
    void ExitCommand();

    // What happened. Timeline entries read "<t> <what>", t as "3s" on whole
    // seconds and as "3500ms" otherwise.
    const std::vector<std::string>& Timeline() const { return timeline_; }
    std::vector<std::string> TimelineFrom(std::size_t index) const;
    const std::string& Status() const { return status_; }
    std::vector<std::string> StartedTitles() const;
    std::vector<long> StartTimes() const;
    HAPP AppOf(const std::string& title) const;
    long now = 0;
    bool tickRunning = false;
    bool closed = false;
    int closeRequests = 0;
    int dualBoots = 0;
    int methodDialogs = 0;
    int questions = 0;
    int shutdownInsteadQuestions = 0;
    int inhibitorReleases = 0;
    std::vector<std::string> highlights;
    static constexpr HAPP kDualBootApp = 900;

    // EngineEffects.
    void SetStatus(PCSZ text) override;
    void LoadEventList() override;
    void ShowEventList() override;
    PUSERRECORD QueryFirstRecord() override;
    PUSERRECORD QueryNextRecord(PUSERRECORD after) override;
    PCSZ RecordDescription(PUSERRECORD record) override;
    void HighlightRecord(PUSERRECORD record) override;
    BOOL StartCurrentEvent() override;
    HAPP MostRecentApp() override { return prevEventHandle_; }
    void PostCloseRequest() override;
    void PostProgramEnded(HAPP app) override;
    void StartTick() override;
    void StopTick() override;
    ULONG AskExitQuestion() override;
    ULONG ChooseExitMethod() override;
    BOOL StartDualBootProgram() override;
    ULONG AskShutdownInstead() override;
    void ReleaseShutdownInhibitor() override { ++inhibitorReleases; }

  private:
    struct Posted {
        bool close;
        HAPP app;
    };
    struct Start {
        long at;
        std::string title;
        HAPP app;
    };
    void Log(const std::string& what);
    void Pump();
    PUSERRECORD RecordAt(std::size_t index);

    std::vector<EVENTDATA> list_;
    // The container's records: each names its event by the title inside the
    // event's slot, as the real records do.
    std::vector<PCSZ> records_;
    std::deque<Posted> queue_;
    std::vector<Start> starts_;
    std::vector<std::string> timeline_;
    std::string status_;
    long nextTick_ = 0;
    HAPP nextApp_ = 100;
    HAPP prevEventHandle_ = 0; // the launcher's record of its last start
};
