#pragma once

// The lookup every table of named rows shares: the capacity criteria, the
// pile types, the aggressiveness classes, the soil classes. Each row has an
// `id` and the `key` documents and schedules write. Standard library only.

#include <optional>
#include <string_view>

namespace garno7 {

// The id of the row of `rows` whose key is `key`; nothing for a key no row has.
template <typename Rows> constexpr auto idWithKey(const Rows &rows, std::string_view key)
{
    using Id = decltype(rows[0].id);
    for (const auto &row : rows)
        if (row.key == key)
            return std::optional<Id>(row.id);
    return std::optional<Id>();
}

} // namespace garno7
