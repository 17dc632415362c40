#pragma once

// Ctrl+C (SIGINT), SIGTERM and SIGHUP while a schedule stages its reports:
// the run stops at the next row, takes back what it staged, and then ends by
// the same signal, as if it had not been caught. Without this a signal would
// leave the staging folder behind; the schedule's output needs none (its
// temporary file has no name).

#include <csignal>

namespace garno7 {

class StopSignals {
public:
    StopSignals();  // catches the signals
    ~StopSignals(); // gives them back their earlier handling
    StopSignals(const StopSignals &) = delete;
    StopSignals &operator=(const StopSignals &) = delete;

    // The signal caught, or 0.
    static int received();
    // Ends the process by the signal caught, once what was staged is gone.
    void endByReceived();

private:
    struct sigaction before_[3];
};

} // namespace garno7
