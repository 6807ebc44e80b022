// A table of objects reached through 32-bit handles. A handle carries the
// slot index in its low 16 bits and the slot's generation in its high 16
// bits, so a handle whose object is gone never reaches a newer object that
// took the same slot: it answers null.
#pragma once

#include "pm/types.h"

#include <memory>
#include <vector>

namespace pm::core {

template <typename T> class HandleTable {
  public:
    LHANDLE add(std::shared_ptr<T> object) {
        std::size_t index = 0;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            slots_.push_back({});
            index = slots_.size() - 1;
        }
        Slot& slot = slots_[index];
        slot.generation = static_cast<USHORT>(slot.generation + 1 == 0 ? 1 : slot.generation + 1);
        slot.object = std::move(object);
        // Generations start at 1 so that no handle collides with the small
        // reserved values (HWND_DESKTOP, HWND_TOP and friends).
        return (static_cast<LHANDLE>(slot.generation) << 16) | static_cast<LHANDLE>(index + 1);
    }

    std::shared_ptr<T> get(LHANDLE handle) const {
        const Slot* slot = find(handle);
        return slot ? slot->object : nullptr;
    }

    T* raw(LHANDLE handle) const {
        const Slot* slot = find(handle);
        return slot ? slot->object.get() : nullptr;
    }

    bool remove(LHANDLE handle) {
        Slot* slot = const_cast<Slot*>(find(handle));
        if (!slot) {
            return false;
        }
        slot->object.reset();
        free_.push_back(static_cast<std::size_t>(slot - slots_.data()));
        return true;
    }

    template <typename F> void forEach(F f) const {
        for (const Slot& slot : slots_) {
            if (slot.object) {
                f(*slot.object);
            }
        }
    }

    // Empties the table but keeps each slot's generation, so that a handle
    // from before (a program's end reported after a new session began, say)
    // still finds nothing.
    void clear() {
        free_.clear();
        for (std::size_t i = slots_.size(); i-- > 0;) {
            slots_[i].object.reset();
            free_.push_back(i);
        }
    }

  private:
    struct Slot {
        USHORT generation = 0;
        std::shared_ptr<T> object;
    };

    const Slot* find(LHANDLE handle) const {
        const std::size_t index = (handle & 0xFFFF);
        const USHORT generation = static_cast<USHORT>(handle >> 16);
        if (index == 0 || index > slots_.size() || generation == 0) {
            return nullptr;
        }
        const Slot& slot = slots_[index - 1];
        return (slot.object && slot.generation == generation) ? &slot : nullptr;
    }

    std::vector<Slot> slots_;
    std::vector<std::size_t> free_;
};

} // namespace pm::core
