#include "report/report_content.h"

#include "command/numbers.h"
#include "report/report_numbers.h"

#include <QRegularExpression>

#include <optional>

using namespace Qt::StringLiterals;

namespace garno7 {
namespace {

// Formats this calculation's numbers and builds "symbol = value unit" texts.
class Writer {
public:
    explicit Writer(const QLocale &locale) : locale_(locale) {}

    QString operator()(double value) const { return formatQuantity(value, locale_); }

    QString result(const QString &symbol, double value, const QString &unit = {}) const
    {
        QString text = symbol + u" = "_s + (*this)(value);
        if (!unit.isEmpty())
            text += u' ' + unit;
        return text;
    }

    // Each {} of the pattern, in turn, takes the next of the numbers given.
    QString formula(QString pattern, std::initializer_list<double> values) const
    {
        qsizetype from = 0;
        for (double value : values) {
            const qsizetype at = pattern.indexOf(u"{}"_s, from);
            if (at < 0)
                break;
            const QString text = (*this)(value);
            pattern.replace(at, 2, text);
            from = at + text.size();
        }
        return pattern;
    }

private:
    QLocale locale_;
};

QString verdictText(CheckVerdict verdict)
{
    switch (verdict) {
    case CheckVerdict::Meets:
        return u"atende"_s;
    case CheckVerdict::Fails:
        return u"não atende"_s;
    case CheckVerdict::NotChecked:
        break;
    }
    return u"não verificado"_s;
}

ReportCheck atLeast(const QString &requirement, const QString &leftText, double left, const QString &rightText,
                    double right)
{
    const bool meets = left >= right;
    const CheckVerdict verdict = meets ? CheckVerdict::Meets : CheckVerdict::Fails;
    return {requirement, leftText + (meets ? u" ≥ "_s : u" < "_s) + rightText, verdict, verdictText(verdict)};
}

ReportCheck atMost(const QString &requirement, const QString &leftText, double left, const QString &rightText,
                   double right)
{
    const bool meets = left <= right;
    const CheckVerdict verdict = meets ? CheckVerdict::Meets : CheckVerdict::Fails;
    return {requirement, leftText + (meets ? u" ≤ "_s : u" > "_s) + rightText, verdict, verdictText(verdict)};
}

// The constants in the formula texts are written with a point; the reader
// sees them with the same separator as the numbers substituted.
QList<ReportStep> withLocaleDecimals(QList<ReportStep> steps, const QLocale &locale)
{
    static const QRegularExpression decimalPoint(u"(?<=\\d)\\.(?=\\d)"_s);
    const QString separator = locale.decimalPoint();
    for (ReportStep &step : steps) {
        for (QString *text : {&step.title, &step.formula, &step.substitution, &step.result})
            text->replace(decimalPoint, separator);
    }
    return steps;
}

} // namespace

QList<ReportStep> geotechnicalSteps(const PreparedCalculation &prepared, const QLocale &locale)
{
    const FixedParameters &fixed = prepared.fixed;
    const Writer w(locale);
    const PileInputs &in = prepared.inputs;
    const PileResults &out = prepared.design.results;
    const double omega = prepared.design.intermediate.omega;

    return withLocaleDecimals(
        {
            {1, u"Área lateral do fuste"_s, u"Af = 3.1416 × Be × De"_s,
             w.formula(u"Af = 3.1416 × {} × {}"_s, {in.Be, in.De}), w.result(u"Af"_s, out.Af, u"cm²"_s)},
            {2, u"Área da ponta"_s, u"Ap = 3.1416 × Be² / 4"_s, w.formula(u"Ap = 3.1416 × {}² / 4"_s, {in.Be}),
             w.result(u"Ap"_s, out.Ap, u"cm²"_s)},
            {3, u"Coesão do fuste, pela relação N SPT–coesão da US Navy"_s, u"cf = 97.6 × Nf / αf"_s,
             w.formula(u"cf = 97.6 × {} / {}"_s, {in.Nf, fixed.Alfaf}), w.result(u"cf"_s, out.cf, u"kPa"_s)},
            {4, u"Coesão da ponta, pela mesma relação"_s, u"cp = 97.6 × Np / αp"_s,
             w.formula(u"cp = 97.6 × {} / {}"_s, {in.Np, fixed.Alfap}), w.result(u"cp"_s, out.cp, u"kPa"_s)},
            {5, u"Carga última do fuste (adesão 0.45; a divisão por 10000 passa cm² a m²)"_s,
             u"Pf = Af × 0.45 × cf / 10000"_s, w.formula(u"Pf = {} × 0.45 × {} / 10000"_s, {out.Af, out.cf}),
             w.result(u"Pf"_s, out.Pf, u"kN"_s)},
            {6, u"Fator de redução da ponta"_s, u"ω = 0.8 se Be < 1; senão ω = 0.74"_s,
             w.formula(in.Be < 1 ? u"Be = {} < 1"_s : u"Be = {} ≥ 1"_s, {in.Be}), w.result(u"ω"_s, omega)},
            {7, u"Carga última da ponta (fator de capacidade de carga 9)"_s, u"Pp = Ap × 9 × ω × cp / 10000"_s,
             w.formula(u"Pp = {} × 9 × {} × {} / 10000"_s, {out.Ap, omega, out.cp}),
             w.result(u"Pp"_s, out.Pp, u"kN"_s)},
            {8, u"Carga de serviço (fator de segurança global 2)"_s, u"Pa = (Pf + Pp) / 2"_s,
             w.formula(u"Pa = ({} + {}) / 2"_s, {out.Pf, out.Pp}), w.result(u"Pa"_s, out.Pa, u"kN"_s)},
        },
        locale);
}

QList<ReportStep> structuralSteps(const PreparedCalculation &prepared, const QLocale &locale)
{
    const FixedParameters &fixed = prepared.fixed;
    const Writer w(locale);
    const PileInputs &in = prepared.inputs;
    const PileResults &out = prepared.design.results;
    const IntermediateValues &mid = prepared.design.intermediate;
    const bool calculatedGoverns = mid.AsCalc > mid.AsMin;

    return withLocaleDecimals(
        {
            {9, u"Carga de cálculo"_s, u"Pd = γf × P"_s, w.formula(u"Pd = {} × {}"_s, {in.Gamaf, in.P}),
             w.result(u"Pd"_s, out.Pd, u"kN"_s)},
            {10, u"Resistência de cálculo do concreto à compressão, em kN/cm²"_s, u"fcd = fck / γc / 10"_s,
             w.formula(u"fcd = {} / {} / 10"_s, {fixed.fck, fixed.Gamac}), w.result(u"fcd"_s, mid.fcd10, u"kN/cm²"_s)},
            {11, u"Excentricidade (momento em kN·cm, acrescida de 2 cm)"_s, u"e = 2 + 100 × M / P"_s,
             w.formula(u"e = 2 + 100 × {} / {}"_s, {in.M, in.P}), w.result(u"e"_s, mid.e, u"cm"_s)},
            {12, u"Força normal equivalente de cálculo"_s, u"Nd = Pd × (1 + 4 × e / Be)"_s,
             w.formula(u"Nd = {} × (1 + 4 × {} / {})"_s, {out.Pd, mid.e, in.Be}), w.result(u"Nd"_s, mid.Nd, u"kN"_s)},
            {13, u"Resistência de cálculo do aço"_s, u"fyd = fyk / γs"_s,
             w.formula(u"fyd = {} / {}"_s, {fixed.fyk, fixed.Gamas}), w.result(u"fyd"_s, mid.fyd, u"MPa"_s)},
            {14, u"Armadura longitudinal calculada"_s, u"As,calc = (Nd − 0.8 × Ap × fcd) / fyd × 10"_s,
             w.formula(u"As,calc = ({} − 0.8 × {} × {}) / {} × 10"_s, {mid.Nd, out.Ap, mid.fcd10, mid.fyd}),
             w.result(u"As,calc"_s, mid.AsCalc, u"cm²"_s)},
            {15, u"Armadura longitudinal mínima (0.8 % de Ap)"_s, u"As,mín = 0.8 × Ap / 100"_s,
             w.formula(u"As,mín = 0.8 × {} / 100"_s, {out.Ap}), w.result(u"As,mín"_s, mid.AsMin, u"cm²"_s)},
            {16, u"Armadura longitudinal adotada"_s, u"As = As,calc se As,calc > As,mín; senão As = As,mín"_s,
             calculatedGoverns ? w.formula(u"As,calc = {} > As,mín = {}: governa As,calc"_s, {mid.AsCalc, mid.AsMin})
                               : w.formula(u"As,calc = {} ≤ As,mín = {}: governa As,mín"_s, {mid.AsCalc, mid.AsMin}),
             w.result(u"As"_s, out.As, u"cm²"_s)},
            {17, u"Área de uma barra longitudinal"_s, u"Abar = (øl / 10)² × 3.1416 / 4"_s,
             w.formula(u"Abar = ({} / 10)² × 3.1416 / 4"_s, {in.Fil}), w.result(u"Abar"_s, mid.Abar, u"cm²"_s)},
            {18, u"Número de barras longitudinais"_s, u"Nl = inteiro(As / Abar)"_s,
             w.formula(u"Nl = inteiro({} / {}) = inteiro({})"_s, {out.As, mid.Abar, mid.unroundedNl}),
             w.result(u"Nl"_s, out.Nl, u"barras"_s)},
            {19, u"Raio do círculo que passa pelos centros das barras"_s, u"r = Be / 2 − cob − øt / 10 − øl / 20"_s,
             w.formula(u"r = {} / 2 − {} − {} / 10 − {} / 20"_s, {in.Be, in.cob, in.Fit, in.Fil}),
             w.result(u"r"_s, mid.r, u"cm"_s)},
            {20, u"Comprimento desse círculo"_s, u"C = 6.2832 × r"_s, w.formula(u"C = 6.2832 × {}"_s, {mid.r}),
             w.result(u"C"_s, mid.C, u"cm"_s)},
            {21, u"Espaçamento das barras longitudinais, entre eixos"_s, u"sl = inteiro(C / Nl)"_s,
             w.formula(u"sl = inteiro({} / {}) = inteiro({})"_s, {mid.C, static_cast<double>(out.Nl), mid.unroundedSl}),
             w.result(u"sl"_s, out.sl, u"cm"_s)},
            {22, u"Espaçamento dos estribos (12 diâmetros da barra longitudinal)"_s, u"st = inteiro(12 × øl / 10)"_s,
             w.formula(u"st = inteiro(12 × {} / 10) = inteiro({})"_s, {in.Fil, mid.unroundedSt}),
             w.result(u"st"_s, out.st, u"cm"_s)},
            {23, u"Número de estribos"_s, u"Nt = inteiro((De − 2 × cob) / st + 1)"_s,
             w.formula(u"Nt = inteiro(({} − 2 × {}) / {} + 1) = inteiro({})"_s,
                       {in.De, in.cob, static_cast<double>(out.st), mid.unroundedNt}),
             w.result(u"Nt"_s, out.Nt, u"estribos"_s)},
            {24, u"Resistência média do concreto à tração"_s, u"fctm = 0.3 × fck^(2/3)"_s,
             w.formula(u"fctm = 0.3 × {}^(2/3)"_s, {fixed.fck}), w.result(u"fctm"_s, mid.fctm, u"MPa"_s)},
            {25, u"Resistência característica inferior do concreto à tração"_s, u"fctk = 0.7 × fctm"_s,
             w.formula(u"fctk = 0.7 × {}"_s, {mid.fctm}), w.result(u"fctk"_s, mid.fctk, u"MPa"_s)},
            {26, u"Resistência de cálculo do concreto à tração"_s, u"fctd = fctk / γc"_s,
             w.formula(u"fctd = {} / {}"_s, {mid.fctk, fixed.Gamac}), w.result(u"fctd"_s, mid.fctd, u"MPa"_s)},
            {27, u"Resistência de aderência de cálculo (barras nervuradas, η1 = 2.25)"_s, u"fbd = 2.25 × fctd"_s,
             w.formula(u"fbd = 2.25 × {}"_s, {mid.fctd}), w.result(u"fbd"_s, mid.fbd, u"MPa"_s)},
            {28, u"Comprimento de ancoragem das barras no bloco"_s, u"lb = inteiro(øl × fyd / 40 / fbd)"_s,
             w.formula(u"lb = inteiro({} × {} / 40 / {}) = inteiro({})"_s, {in.Fil, mid.fyd, mid.fbd, mid.unroundedLb}),
             w.result(u"lb"_s, out.lb, u"cm"_s)},
        },
        locale);
}

QList<ReportCheck> designChecks(const PreparedCalculation &prepared, const QLocale &locale)
{
    const Writer w(locale);
    const PileInputs &in = prepared.inputs;
    const PileResults &out = prepared.design.results;

    QList<ReportCheck> checks;
    checks.append(atLeast(u"Carga de serviço não menor que a carga axial: Pa ≥ P"_s, w.result(u"Pa"_s, out.Pa, u"kN"_s),
                          out.Pa, w.result(u"P"_s, in.P, u"kN"_s), in.P));

    const QString requirement = u"Altura do bloco suficiente para a penetração e a ancoragem: Hb ≥ Deb + lb + cob"_s;
    const std::optional<double> Hb = readNumber(prepared.typed[Quantity::Hb], locale);
    const std::optional<double> Deb = readNumber(prepared.typed[Quantity::Deb], locale);
    if (!Hb || !Deb) {
        checks.append({requirement,
                       u"Hb = “%1”, Deb = “%2”"_s.arg(prepared.typed[Quantity::Hb], prepared.typed[Quantity::Deb]),
                       CheckVerdict::NotChecked, u"não verificado: Hb ou Deb não numérico"_s});
        return checks;
    }
    const double needed = *Deb + out.lb + in.cob;
    checks.append(atLeast(
        requirement, w.result(u"Hb"_s, *Hb, u"cm"_s), *Hb,
        w.formula(u"Deb + lb + cob = {} + {} + {} = {} cm"_s, {*Deb, static_cast<double>(out.lb), in.cob, needed}),
        needed));
    return checks;
}

QList<ReportCheck> detailingChecks(const PreparedCalculation &prepared, const QLocale &locale)
{
    const Writer w(locale);
    const PileInputs &in = prepared.inputs;
    const PileResults &out = prepared.design.results;
    const double clearSpacing = out.sl - in.Fil / 10;
    const double steelRatio = 100 * out.As / out.Ap;
    const double minimumRatio = 100 * prepared.design.intermediate.AsMin / out.Ap;
    constexpr double kMaximumRatio = 8;

    const QString st = w.result(u"st"_s, out.st, u"cm"_s);
    const QString ft = w.result(u"øt"_s, in.Fit, u"mm"_s);
    const QString clear =
        w.formula(u"sl − øl/10 = {} − {} = {} cm"_s, {static_cast<double>(out.sl), in.Fil / 10, clearSpacing});
    const QString ratio = w.formula(u"As/Ap = {} %"_s, {steelRatio});

    return {
        atMost(u"Espaçamento dos estribos: st ≤ 20 cm"_s, st, out.st, u"20 cm"_s, 20),
        atMost(u"Espaçamento dos estribos: st ≤ Be"_s, st, out.st, w.result(u"Be"_s, in.Be, u"cm"_s), in.Be),
        atLeast(u"Seção circular: no mínimo 6 barras longitudinais"_s, w.result(u"Nl"_s, out.Nl), out.Nl, u"6"_s, 6),
        atLeast(u"Diâmetro das barras longitudinais: øl ≥ 10 mm"_s, w.result(u"øl"_s, in.Fil, u"mm"_s), in.Fil,
                u"10 mm"_s, 10),
        atLeast(u"Diâmetro dos estribos: øt ≥ 5 mm"_s, ft, in.Fit, u"5 mm"_s, 5),
        atLeast(u"Diâmetro dos estribos: øt ≥ øl/4"_s, ft, in.Fit, w.formula(u"øl/4 = {} mm"_s, {in.Fil / 4}),
                in.Fil / 4),
        atLeast(u"Espaçamento livre entre barras: sl − øl/10 ≥ 2 cm"_s, clear, clearSpacing, u"2 cm"_s, 2),
        atLeast(u"Espaçamento livre entre barras: sl − øl/10 ≥ øl/10"_s, clear, clearSpacing,
                w.formula(u"øl/10 = {} cm"_s, {in.Fil / 10}), in.Fil / 10),
        atLeast(u"Taxa de armadura: As/Ap ≥ mínimo do programa (As,mín/Ap)"_s, ratio, steelRatio,
                w.formula(u"{} %"_s, {minimumRatio}), minimumRatio),
        atMost(u"Taxa de armadura: As/Ap ≤ 8 %"_s, ratio, steelRatio, u"8 %"_s, kMaximumRatio),
    };
}

} // namespace garno7
