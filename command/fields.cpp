#include "command/fields.h"

#include <algorithm>
#include <array>

namespace garno7 {
namespace {

constexpr int kFieldWidth = 855;
constexpr int kFieldHeight = 390;

constexpr TwipRect at(int left, int top)
{
    return {left, top, kFieldWidth, kFieldHeight};
}

// A caption sits on its field's row, 120 below the field's top.
constexpr TwipRect caption(int fieldTop, int left, int width, int height)
{
    return {left, fieldTop + 120, width, height};
}

// A Greek letter is top-aligned with its field; its subscript sits 120 lower.
constexpr TwipRect letter(int fieldTop, int left, int width, int height)
{
    return {left, fieldTop, width, height};
}

constexpr auto I = FieldRole::Input;
constexpr auto F = FieldRole::Fixed;
constexpr auto R = FieldRole::Result;

// clang-format off
constexpr std::array<FieldSpec, 34> kFields{{
    {u"txtBb",  u"Bb(cm)",  u"Lado do bloco",                     I, {}, at(1080, 600),  caption(600, 240, 855, 375),  {}},
    {u"txtBe",  u"Be(cm)",  u"Diâmetro da estaca",                I, {}, at(3240, 600),  caption(600, 2400, 855, 375), {}},
    {u"txtDe",  u"De(cm)",  u"comprimento da estaca",             I, {}, at(5400, 600),  caption(600, 4560, 855, 375), {}},

    {u"txtHb",  u"Hb(cm)",  u"Altura do bloco",                   I, {}, at(1080, 1200), caption(1200, 240, 855, 375),  {}},
    {u"txtDeb", u"Deb(cm)", u"Penetração da estaca no bloco",     I, {}, at(3240, 1200), caption(1200, 2280, 975, 375), {}},
    {u"txtDet", u"Det(cm)", u"Distância do solo ao topo do bloco", I, {}, at(5400, 1200), caption(1200, 4440, 975, 375), {}},

    {u"txtGamaf", u"γf",      u"Coeficiente de majoração das ações", I, {}, at(1080, 1800), letter(1800, 720, 135, 375), caption(1800, 840, 255, 255)},
    {u"txtP",     u"P(kN)",   u"Carga axial ",                       I, {}, at(3240, 1800), caption(1800, 2520, 735, 255), {}},
    {u"txtM",     u"M(kN.m)", u"Carga momento",                      I, {}, at(5400, 1800), caption(1800, 4440, 975, 375), {}},

    {u"txtAlfaf", u"αf",      u"Razão N SPT coesão do fuste Alfaf = Nf/cf ", F, u"13", at(1080, 2400), letter(2400, 600, 255, 375),  caption(2400, 840, 255, 255)},
    {u"txtNf",    u"Nf(bpf)", u"Número médio de golpes SPT no fuste",         I, {},    at(3240, 2400), caption(2400, 2280, 975, 375), {}},
    {u"txtAlfap", u"αp",      u"Razão N SPT coesão da ponta Alfap = Np/cp ", F, u"13", at(5400, 2400), letter(2400, 4920, 255, 375), caption(2400, 5160, 255, 375)},
    {u"txtNp",    u"Np(bpf)", u"Número médio de golpes SPT da ponta",         I, {},    at(7560, 2400), caption(2400, 6600, 975, 375), {}},

    {u"txtGamac", u"γc",       u"Fator d eminoração do concreto ",             F, u"1,4",  at(1080, 3000), letter(3000, 720, 135, 375),   caption(3000, 840, 255, 255)},
    {u"txtfck",   u"fck(MPa)", {},                                             F, u"12",   at(3240, 3000), caption(3000, 2160, 1095, 375), {}},
    {u"txtGamas", u"γs",       {},                                             F, u"1,15", at(5400, 3000), letter(3000, 5040, 135, 375),  caption(3000, 5160, 255, 255)},
    {u"txtfyk",   u"fyk(MPa)", u"Resistência característica do aço à tração", F, u"500",  at(7560, 3000), caption(3000, 6480, 1095, 375), {}},

    {u"txtFil", u"øl(mm)",  u"Diâmetro dos ferros longitudinais", I, {}, at(1080, 3600), caption(3600, 240, 855, 375),  {}},
    {u"txtFit", u"øt(mm)",  {},                                   I, {}, at(3240, 3600), caption(3600, 2400, 855, 375), {}},
    {u"txtcob", u"cob(cm)", u"Cobrimento da armadura",            I, {}, at(5400, 3600), caption(3600, 4440, 975, 255), {}},

    // Af and Ap are computed and shown in cm².
    {u"txtAf", u"Af(cm²)", u"Área do fuste",   R, {}, at(1080, 4560), caption(4560, 240, 855, 375),  {}},
    {u"txtAp", u"Ap(cm²)", u"Área da ponta",   R, {}, at(3240, 4560), caption(4560, 2400, 855, 255), {}, true},
    {u"txtcf", u"cf(kPa)", u"Coesão do fuste", R, {}, at(5400, 4560), caption(4560, 4440, 975, 375), {}},
    {u"txtcp", u"cp(kPa)", u"Coesão da ponta", R, {}, at(7560, 4560), caption(4560, 6600, 975, 375), {}},

    {u"txtPf", u"Pf(kN)", u"Carga última do fuste ",   R, {}, at(1080, 5160), caption(5160, 240, 975, 375),  {}},
    {u"txtPp", u"Pp(kN)", u"Carga última da ponta",    R, {}, at(3240, 5160), caption(5160, 2400, 975, 375), {}},
    {u"txtPa", u"Pa(kN)", u"Carga de serviçol total",  R, {}, at(5400, 5160), caption(5160, 4560, 975, 375), {}},
    {u"txtPd", u"Pd(kN)", u"Carga de cálculo total",   R, {}, at(7560, 5160), caption(5160, 6720, 975, 375), {}},

    {u"txtAs", u"As(cm²)", u"Área de armadura longitudinal ",                           R, {}, at(1080, 5760), caption(5760, 120, 975, 375),  {}},
    {u"txtNl", u" Nl",     u"Número de ferros longitudinais",                           R, {}, at(3240, 5760), caption(5760, 2760, 615, 375), {}},
    {u"txtsl", u"sl(cm)",  u"Espaçamento dos ferros longitudinais entre eixos",         R, {}, at(5400, 5760), caption(5760, 4560, 975, 375), {}},
    {u"txtlb", u"lb(cm)",  u"Comprimento de ancoragem dos ferros que penteram no bloco", R, {}, at(7560, 5760), caption(5760, 6720, 975, 375), {}},

    {u"txtNt", u" Nt",    u"Número de estribos",       R, {}, at(3240, 6360), caption(6360, 2760, 615, 375), {}},
    {u"txtst", u"st(cm)", u"Espaçamento dos estribos", R, {}, at(5400, 6360), caption(6360, 4560, 975, 375), {}},
}};
// clang-format on

} // namespace

std::span<const FieldSpec> fieldTable()
{
    return kFields;
}

const FieldSpec *findField(QStringView name)
{
    const auto found =
        std::find_if(kFields.begin(), kFields.end(), [name](const FieldSpec &spec) { return spec.name == name; });
    return found == kFields.end() ? nullptr : &*found;
}

} // namespace garno7
