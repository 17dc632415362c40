#include "calc/method_capacity.h"

#include "calc/capacity_tables.h"
#include "calc/constants.h"

namespace garno7 {

MethodCapacity capacityFrom(CapacityMethod method, double shaft, double tip)
{
    MethodCapacity out;
    out.method = method;
    out.shaft = shaft;
    out.tip = tip;
    out.ultimate = shaft + tip;
    out.allowable = out.ultimate / constantInfo(Constant::SafetyFactor).value;
    out.shaftLimit = kTipShareLimit.value * shaft;
    return out;
}

} // namespace garno7
