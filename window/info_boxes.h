#pragma once

#include "command/modRun.h"

namespace garno7 {

// Conteúdo (F1): the help box.
Message helpMessage();

// Sobre (F2): the about box, ending with the authors' credit.
Message aboutMessage();

} // namespace garno7
