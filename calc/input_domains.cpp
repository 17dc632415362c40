#include "calc/input_domains.h"

#include "calc/compiled_formula.h"

#include <cmath>

namespace garno7 {
namespace {

constexpr auto kCompiledValues = compiledFormulas<kInputDomains, &InputDomain::value>();
constexpr auto kCompiledLimits = compiledFormulas<kInputDomains, &InputDomain::limit>();

} // namespace

const InputDomain *firstOutOfDomain(const QuantityValues &values)
{
    for (std::size_t i = 0; i < kInputDomains.size(); ++i) {
        const InputDomain &domain = kInputDomains[i];
        const double value = kCompiledValues[i](values).valueOrNaN();
        const double limit = kCompiledLimits[i](values).valueOrNaN();
        if (std::isnan(value) || std::isnan(limit))
            continue;
        if (!holds(value, domain.relation, limit, Exactness::Exact))
            return &domain;
    }
    return nullptr;
}

} // namespace garno7
