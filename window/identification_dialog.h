#pragma once

#include "command/identification.h"

#include <optional>

class QWidget;

namespace garno7 {

// Identificação…: a dialog with one line per field of kIdentificationFields,
// filled with `current`. Gives the edited identification when the user
// confirms, nothing when they cancel. Every line has an access key; Enter
// confirms, Esc cancels.
std::optional<Identification> askIdentification(QWidget *parent, const Identification &current);

// The name of the dialog's line for `field`: "txt" and the field's key.
QString identificationLineName(const IdentificationField &field);

} // namespace garno7
