// The time source of the message loop. Timers keep absolute deadlines on it;
// tests replace it with a clock they move themselves.
#pragma once

#include <chrono>

namespace pm::core {

using Nanos = std::chrono::nanoseconds;

class Clock {
  public:
    virtual ~Clock() = default;
    virtual Nanos now() const = 0;
};

class SteadyClock final : public Clock {
  public:
    Nanos now() const override {
        return std::chrono::duration_cast<Nanos>(
            std::chrono::steady_clock::now().time_since_epoch());
    }
};

class ManualClock final : public Clock {
  public:
    Nanos now() const override { return now_; }
    void advance(Nanos d) { now_ += d; }

  private:
    Nanos now_{0};
};

} // namespace pm::core
