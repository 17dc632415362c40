#include "batch/verification.h"

namespace garno7 {
namespace {

QByteArrayView bytesOf(std::string_view text)
{
    return QByteArrayView(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QByteArray verificationText(const std::vector<DesignCheck> &checks)
{
    QByteArray failed;
    QByteArray notChecked;
    for (const DesignCheck &check : checks) {
        switch (check.status) {
        case CheckStatus::Meets:
            break;
        case CheckStatus::Fails:
            failed += (failed.isEmpty() ? "" : ", ") + bytesOf(check.failedName).toByteArray();
            break;
        case CheckStatus::NotChecked:
            notChecked += (notChecked.isEmpty() ? "" : ", ") + bytesOf(check.name).toByteArray();
            break;
        }
    }
    QByteArray text = failed.isEmpty() ? QByteArray("atende") : "não atende: " + failed;
    if (!notChecked.isEmpty())
        text += " (não verificado: " + notChecked + ')';
    return text;
}

} // namespace garno7
