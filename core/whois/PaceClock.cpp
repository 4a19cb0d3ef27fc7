#include "core/whois/PaceClock.h"

#include <thread>

namespace {

class Steady : public PaceClock {
public:
    SteadyClock::time_point Now() override { return SteadyClock::now(); }
    bool WaitUntil(SteadyClock::time_point until, const CancelFlag& cancel) override {
        for (auto slice = NextWaitSlice(until); slice.count() > 0; slice = NextWaitSlice(until)) {
            if (cancel.IsCancelled())
                return false;
            std::this_thread::sleep_for(slice);
        }
        return !cancel.IsCancelled();
    }
};

}  // namespace

PaceClock& SteadyPaceClock() {
    static Steady clock;
    return clock;
}
