#include "calc/input_domains.h"

#include <cmath>

namespace garno7 {

const InputDomain *firstOutOfDomain(const QuantityValues &values)
{
    for (const InputDomain &domain : kInputDomains) {
        const double value = valueOf(domain.value, values);
        const double limit = valueOf(domain.limit, values);
        if (std::isnan(value) || std::isnan(limit))
            continue;
        if (!holds(value, domain.relation, limit, Exactness::Exact))
            return &domain;
    }
    return nullptr;
}

} // namespace garno7
