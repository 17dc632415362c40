#include "calc/step_inputs.h"

#include <initializer_list>
#include <iterator>

namespace garno7 {
namespace {

struct StepInputs {
    int step;
    std::initializer_list<Quantity> inputs;
};

using enum Quantity;

// One row a step of design() in pile_design.cpp, with the step's formula: an
// operand worked out by an earlier step brings that step's inputs along.
// clang-format off
constexpr StepInputs kSteps[] = {
    {1,  {Be, De}},                          // Af = π Be De
    {2,  {Be}},                              // Ap = π Be² / 4
    {3,  {Nf}},                              // cf = 97,6 Nf / αf
    {4,  {Np}},                              // cp = 97,6 Np / αp
    {5,  {Be, De, Nf}},                      // Pf = 0,45 Af cf / 10000
    {6,  {Be}},                              // omega = 0,8 when Be < 1, else 0,74
    {7,  {Be, Np}},                          // Pp = 9 Ap omega cp / 10000
    {8,  {Be, De, Nf, Np}},                  // Pa = (Pf + Pp) / 2
    {9,  {Gamaf, P}},                        // Pd = γf P
    {10, {}},                                // fcd10 = fck / γc / 10
    {11, {P, M}},                            // e = 2 + 100 M / P
    {12, {Be, Gamaf, P, M}},                 // Nd = Pd (1 + 4 e / Be)
    {13, {}},                                // fyd = fyk / γs
    {14, {Be, Gamaf, P, M}},                 // AsCalc = (Nd − 0,8 Ap fcd10) / fyd · 10
    {15, {Be}},                              // AsMin = 0,8 Ap / 100
    {16, {Be, Gamaf, P, M}},                 // As = the larger of AsCalc and AsMin
    {17, {Fil}},                             // Abar = π (øl / 10)² / 4
    {18, {Be, Gamaf, P, M, Fil}},            // Nl = As / Abar
    {19, {Be, Fil, Fit, cob}},               // r = Be / 2 − cob − øt / 10 − øl / 20
    {20, {Be, Fil, Fit, cob}},               // C = 2 π r
    {21, {Be, Gamaf, P, M, Fil, Fit, cob}},  // sl = C / Nl
    {22, {Fil}},                             // st = 12 øl / 10
    {23, {De, Fil, cob}},                    // Nt = (De − 2 cob) / st + 1
    {24, {}},                                // fctm = 0,3 fck^(2/3)
    {25, {}},                                // fctk = 0,7 fctm
    {26, {}},                                // fctd = fctk / γc
    {27, {}},                                // fbd = 2,25 fctd
    {28, {Fil}},                             // lb = øl fyd / 40 / fbd
};
// clang-format on

constexpr bool stepsInOrderWithInputsInTabOrder()
{
    int step = 0;
    for (const StepInputs &row : kSteps) {
        if (row.step != ++step)
            return false;
        const Quantity *previous = nullptr;
        for (const Quantity &input : row.inputs) {
            if (info(input).role != Role::Input || (previous && indexOf(*previous) >= indexOf(input)))
                return false;
            previous = &input;
        }
    }
    return step == 28;
}
static_assert(stepsInOrderWithInputsInTabOrder(), "steps 1 to 28 in order, each row's inputs in Tab order");

} // namespace

std::span<const Quantity> inputsOfStep(int step)
{
    if (step < 1 || step > static_cast<int>(std::size(kSteps)))
        return {};
    const std::initializer_list<Quantity> &inputs = kSteps[step - 1].inputs;
    return {inputs.begin(), inputs.size()};
}

} // namespace garno7
