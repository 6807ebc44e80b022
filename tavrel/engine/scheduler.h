// The scheduler of a STARTUP or SHUTDOWN run: steps over the run state that
// the engine panel calls for its inputs (its creation, the tick, the end of a
// program, the Exit button, its close). Each step does a small, fixed amount
// of work and acts on the world only through EngineEffects.
#pragma once

#include "engine/engine_effects.h"
#include "pm/types.h"
#include "resources/tavrel_ids.h"

// The program-ended input the engine posts to itself after a failed start,
// so that the failed event counts as ended at once.
inline constexpr HAPP FAILED_START_APP = static_cast<HAPP>(-1);
// hApp of an empty SHUTDOWN run: it must not match the handle 0 that the
// empty run posts, so that input is counted and leads to the exit method.
inline constexpr HAPP EMPTY_SHUTDOWN_RUN_APP = 1;

// Results of the exit-method dialog: the ids of its two buttons.
inline constexpr ULONG EXIT_METHOD_SHUTDOWN = ID_SD_SYSTEM;
inline constexpr ULONG EXIT_METHOD_DUAL_BOOT = ID_SD_DUALBOOT;

// The run's start-up once the panel is placed: loads and shows the list,
// puts the cursor on the first enabled event and starts the tick.
void EngineStartUp(EngineEffects& fx);

// The list cursor. Advancing moves to the next record and loads its event;
// the two skips pass over disabled events from the cursor on, either taking
// them out of the run (discounting) or counting them as started (counting).
void AdvanceCursor(EngineEffects& fx);
void SkipByDiscounting(EngineEffects& fx);
void SkipByCounting(EngineEffects& fx);

void EngineTick(EngineEffects& fx);
void EngineStartStep(EngineEffects& fx);
void EngineProgramEnded(EngineEffects& fx, HAPP app);
void EngineExitMethod(EngineEffects& fx);
void EngineExitCommand(EngineEffects& fx);
void EngineClose(EngineEffects& fx);
