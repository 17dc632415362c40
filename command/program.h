#pragma once

class QCoreApplication;

namespace garno7 {

// Names the program and makes Qt's own texts (command-line errors, buttons,
// print dialogs) Portuguese whatever the system's language. Call once, right
// after the application object is made, whichever kind it is.
void prepareProgram(QCoreApplication &application);

} // namespace garno7
