#pragma once

class QApplication;

namespace garno7 {

// Names the application and makes Qt's own texts (buttons, print dialogs)
// Portuguese whatever the desktop's language. Call once, before the window
// is built.
void prepareApplication(QApplication &application);

} // namespace garno7
