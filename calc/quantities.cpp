#include "calc/quantities.h"

#include <algorithm>

namespace garno7 {

std::optional<Quantity> findQuantity(std::string_view name)
{
    const auto found = std::find_if(kQuantities.begin(), kQuantities.end(), [name](const QuantityInfo &row) {
        return row.key == name || row.column == name || row.symbol == name;
    });
    if (found == kQuantities.end())
        return std::nullopt;
    return found->id;
}

} // namespace garno7
