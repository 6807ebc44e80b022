// The scheduler's effects as dialog 300 carries them out: its status line,
// its container, its timer, its own message queue and the launchers.
#pragma once

#include "engine/engine_effects.h"
#include "pm/win.h"

class EnginePanelEffects final : public EngineEffects {
  public:
    explicit EnginePanelEffects(HWND hWnd) : hWnd_(hWnd) {}

    void SetStatus(PCSZ text) override;
    void LoadEventList() override;
    void ShowEventList() override;
    PUSERRECORD QueryFirstRecord() override;
    PUSERRECORD QueryNextRecord(PUSERRECORD after) override;
    PCSZ RecordDescription(PUSERRECORD record) override;
    void HighlightRecord(PUSERRECORD record) override;
    BOOL StartCurrentEvent() override;
    HAPP MostRecentApp() override;
    void PostCloseRequest() override;
    void PostProgramEnded(HAPP app) override;
    void StartTick() override;
    void StopTick() override;
    ULONG AskExitQuestion() override;
    ULONG ChooseExitMethod() override;
    BOOL StartDualBootProgram() override;
    ULONG AskShutdownInstead() override;
    void ReleaseShutdownInhibitor() override;

  private:
    HWND hWnd_;
};

// The panel's one timer: the scheduler's tick.
inline constexpr ULONG ENGINE_TICK_TIMER = 1;
inline constexpr ULONG ENGINE_TICK_MS = 1000;
