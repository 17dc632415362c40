#include "calc/verdict.h"

namespace garno7 {

Verdict verdictOf(const DesignChecks &checks)
{
    Verdict verdict;
    for (const CheckGroup group : kCheckGroups)
        for (const DesignCheck &check : checks) {
            if (check.group() != group)
                continue;
            switch (check.status) {
            case CheckStatus::Meets:
                verdict.met.add(check);
                break;
            case CheckStatus::Fails:
                verdict.failed.add(check);
                break;
            case CheckStatus::NotChecked:
                (check.reason == NotMadeReason::NotInformed ? verdict.notInformed : verdict.notApplicable).add(check);
                break;
            }
        }
    verdict.outcome = !verdict.failed.empty()        ? VerdictOutcome::Fails
                      : !verdict.notInformed.empty() ? VerdictOutcome::MeetsWhatWasMade
                                                     : VerdictOutcome::Meets;
    return verdict;
}

} // namespace garno7
