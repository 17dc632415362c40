#include "calc/cost_model.h"

namespace garno7 {

PileCost pileCost(const CostModel &model, double Be, double De, double concreteVolume, double barsMass,
                  double stirrupsMass)
{
    const double scale = Be / model.drillingReferenceDiameter;
    PileCost cost;
    cost.drilling = model.drillingPerMetre * scale * scale * De / 100;
    cost.concrete = model.concretePerCubicMetre * concreteVolume * (1 + model.overbreak / 100);
    cost.bars = model.barsPerKilogram * barsMass;
    cost.stirrups = model.stirrupsPerKilogram * stirrupsMass;
    cost.fixed = model.fixedPerPile;
    return cost;
}

} // namespace garno7
