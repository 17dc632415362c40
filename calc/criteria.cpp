#include "calc/criteria.h"

#include "calc/quantities.h"

namespace garno7 {

void setCriteriaValues(const ProjectCriteria &criteria, QuantityValues &values)
{
    const PileTypeInfo &pile = pileTypeInfo(criteria.pileType);
    values[indexOf(Quantity::PileFck)] = pile.fck;
    values[indexOf(Quantity::PileGammaC)] = pile.gammaC;
    values[indexOf(Quantity::StressLimit)] = pile.stressLimit;
    values[indexOf(Quantity::ReinforcedLength)] = pile.reinforcedLength;
    values[indexOf(Quantity::CoverMinimum)] = aggressivenessInfo(criteria.aggressiveness).minimumCover / 10; // mm to cm
    values[indexOf(Quantity::AggregateSize)] = criteria.aggregateSize;
}

} // namespace garno7
