#pragma once

namespace garno7 {
class FieldStore;
}

namespace garno7::bench {

// Types the worked example (Be 40, De 1000, γf 1,4, P 500, M 20, ...) as a
// user of a comma locale would.
void typeWorkedExample(FieldStore &fields);

} // namespace garno7::bench
