// The floor under GARNO7's startup: the least a Qt Widgets program can do to
// show a window of GARNO7's size, one line edit in an otherwise empty window.
// The size matters: the backing store painted on the first expose grows with
// the window's area, and GARNO7's size is fixed by its field layout.

#include "startup_probe.h"

#include <QApplication>
#include <QLineEdit>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // GARNO7's client area: 15060 x 6915 twips at 15 twips a pixel.
    QWidget window;
    window.resize(1004, 461);
    new QLineEdit(&window);
    return garno7::bench::showUntilExposed(window);
}
