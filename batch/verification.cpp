#include "batch/verification.h"

#include "calc/verdict_text.h"

namespace garno7 {

QByteArray verificationText(const PreparedCalculation &calculation, const QLocale &locale)
{
    const std::string text =
        verdictText(verdictOf(calculation.checks), calculation.values, locale.decimalPoint().toStdString());
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace garno7
