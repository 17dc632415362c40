#include "window/termination_signals.h"

#include <QObject>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace garno7 {
namespace {

// A signal handler may do next to nothing: it writes the signal's number to
// one end of a socket pair, and the event loop reads it from the other.
int signalSocket[2] = {-1, -1};

void writeSignal(int number)
{
    const char byte = static_cast<char>(number);
    [[maybe_unused]] const ssize_t written = ::write(signalSocket[0], &byte, 1);
}

} // namespace

void onTerminationSignal(QObject *context, std::function<void(int)> handler)
{
    const bool first = signalSocket[0] < 0;
    if (first && ::socketpair(AF_UNIX, SOCK_STREAM, 0, signalSocket) != 0)
        return;
    auto *notifier = new QSocketNotifier(signalSocket[1], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [handler = std::move(handler)] {
        char byte = 0;
        if (::read(signalSocket[1], &byte, 1) == 1)
            handler(byte);
    });
    if (!first)
        return;
    struct sigaction action = {};
    action.sa_handler = writeSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : {SIGTERM, SIGHUP, SIGINT})
        sigaction(number, &action, nullptr);
}

} // namespace garno7
