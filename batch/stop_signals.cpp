#include "batch/stop_signals.h"

namespace garno7 {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

volatile std::sig_atomic_t caught = 0;

extern "C" void remember(int signal)
{
    caught = signal;
}

} // namespace

StopSignals::StopSignals()
{
    caught = 0;
    struct sigaction action {};
    action.sa_handler = remember;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    for (int i = 0; i < 3; ++i) {
        sigaction(kSignals[i], nullptr, &before_[i]);
        // One ignored before the run (nohup's SIGHUP) stays ignored.
        if (before_[i].sa_handler != SIG_IGN)
            sigaction(kSignals[i], &action, nullptr);
    }
}

StopSignals::~StopSignals()
{
    for (int i = 0; i < 3; ++i)
        sigaction(kSignals[i], &before_[i], nullptr);
}

int StopSignals::received()
{
    return caught;
}

void StopSignals::endByReceived()
{
    const int signal = caught;
    if (signal == 0)
        return;
    for (int i = 0; i < 3; ++i)
        sigaction(kSignals[i], &before_[i], nullptr);
    std::raise(signal);
    // The signal was ignored before the run: the run ends as stopped.
}

} // namespace garno7
