#pragma once

// SIGTERM (what `kill` and a desktop's logout send), SIGHUP (the terminal
// that started the program closed) and SIGINT (Ctrl+C there) reach the
// program as a call from its event loop rather than ending it on the spot.

#include <functional>

class QObject;

namespace garno7 {

// From now on, each of those signals calls `handler` with the signal's
// number, from the event loop of `context`'s thread, while `context` lives.
void onTerminationSignal(QObject *context, std::function<void(int)> handler);

} // namespace garno7
