#pragma once

// The quantity table's texts as QStrings, and the texts the window shows for
// a value of a quantity.

#include "calc/quantities.h"

#include <QLocale>
#include <QString>

#include <string_view>

namespace garno7 {

inline QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline QString symbolOf(Quantity quantity)
{
    return fromUtf8(info(quantity).symbol);
}

inline QString unitOf(Quantity quantity)
{
    return fromUtf8(info(quantity).unit);
}

inline QString descriptionOf(Quantity quantity)
{
    return fromUtf8(info(quantity).description);
}

// "Be(cm)", "γf", "Nl": the symbol with its unit in brackets, as a caption.
QString captionOf(Quantity quantity);

// A value of `quantity` in the quantity's display format.
QString displayText(Quantity quantity, double value, const QLocale &locale);

// The text of a fixed parameter's field: the value the calculation uses,
// shown with the locale's decimal separator.
QString fixedParameterText(Quantity quantity, const QLocale &locale);

} // namespace garno7
