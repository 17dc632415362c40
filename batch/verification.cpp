#include "batch/verification.h"

#include "command/quantity_text.h"

using namespace Qt::StringLiterals;

namespace garno7 {

QString verificationText(const std::vector<DesignCheck> &checks)
{
    QString failed;
    QString notChecked;
    for (const DesignCheck &check : checks) {
        switch (check.status) {
        case CheckStatus::Meets:
            break;
        case CheckStatus::Fails:
            failed += (failed.isEmpty() ? u""_s : u", "_s) + fromUtf8(check.failedName);
            break;
        case CheckStatus::NotChecked:
            notChecked += (notChecked.isEmpty() ? u""_s : u", "_s) + fromUtf8(check.name);
            break;
        }
    }
    QString text = failed.isEmpty() ? u"atende"_s : u"não atende: "_s + failed;
    if (!notChecked.isEmpty())
        text += u" (não verificado: "_s + notChecked + u')';
    return text;
}

} // namespace garno7
