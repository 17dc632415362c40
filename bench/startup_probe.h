#pragma once

// The shared end of the two startup probes: each builds its window, then
// hands it here to be shown; the process quits as soon as the window has been
// exposed and painted, and prints its peak resident set size in KiB on
// standard output for bench/compare_startup.sh.

class QWidget;

namespace garno7::bench {

int showUntilExposed(QWidget &window);

} // namespace garno7::bench
