// Moving the list cursor, and passing over disabled events.
#include "engine/scheduler.h"
#include "events/event_data.h"

namespace {

// Makes the record at the cursor the current event: highlighted in the list
// and copied into CurEventData, where the tick and the launcher read it.
void TakeCursorEvent(EngineEffects& fx) {
    fx.HighlightRecord(FirstRecord);
    FillCurBuffer(fx.RecordDescription(FirstRecord));
}

// Moves the cursor over disabled events until an enabled one is current or
// the run has no more to pass over; each event passed over is accounted for
// by `account`, and `more` says whether another may be.
template <typename More, typename Account>
void SkipDisabled(EngineEffects& fx, More more, Account account) {
    ItemIsEnabled = FALSE;
    while (!ItemIsEnabled && more() && FirstRecord != nullptr) {
        account();
        FirstRecord = fx.QueryNextRecord(FirstRecord);
        if (FirstRecord != nullptr) {
            TakeCursorEvent(fx);
            if (CurEventData.EnabledEvent == 0) {
                ItemIsEnabled = TRUE;
            }
        }
    }
}

} // namespace

void AdvanceCursor(EngineEffects& fx) {
    FirstRecord = fx.QueryNextRecord(FirstRecord);
    if (FirstRecord != nullptr) {
        TakeCursorEvent(fx);
    }
}

// A discounted event is no longer part of the run: TotalEvents drops, so a
// SHUTDOWN run still reaches the exit method when the counted ends meet it.
void SkipByDiscounting(EngineEffects& fx) {
    SkipDisabled(
        fx, [] { return TotalEvents > 0; }, [] { --TotalEvents; });
}

// A counted event stays in TotalEvents as if it had been started, and no end
// is ever counted for it.
void SkipByCounting(EngineEffects& fx) {
    SkipDisabled(
        fx, [] { return NumOfEventsStarted < TotalEvents; }, [] { ++NumOfEventsStarted; });
}
