#pragma once

class QCoreApplication;

namespace garno7 {

// Makes Qt's own texts Portuguese whatever the desktop's language: the
// system's reasons for a file that could not be written ("Permissão negada",
// "Não há mais espaço no dispositivo") and, in the window, the buttons and
// print dialogs. False when Qt's Portuguese translation is not installed; Qt
// then keeps its English texts. Call once, before anything is shown.
bool installQtPortugueseTranslation(QCoreApplication &application);

} // namespace garno7
