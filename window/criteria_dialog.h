#pragma once

#include "calc/criteria.h"

#include <QLocale>

#include <optional>

class QWidget;

namespace garno7 {

// Arquivo > Critérios…: the project's criteria the checks take their limits
// from (pile type, aggressiveness class, largest aggregate, tip cleaning),
// filled with `current`, each with its default and source in its tooltip.
// Gives the edited criteria when the user confirms, nothing when they
// cancel. Every line has an access key; Enter confirms, Esc cancels.
std::optional<ProjectCriteria> askCriteria(QWidget *parent, const ProjectCriteria &current, const QLocale &locale);

} // namespace garno7
