#include "report/report_content.h"

#include "calc/materials.h"
#include "command/numbers.h"
#include "command/quantity_text.h"
#include "report/worked_figures.h"

#include <functional>
#include <map>

using namespace Qt::StringLiterals;

namespace garno7 {
namespace {

constexpr QChar kNoBreakSpace = QChar(0x00A0);

// A text whose numbers are known only once the figures are settled: built
// while the figures and their arithmetic are registered, rendered after.
class Deferred {
public:
    using Piece = std::function<RichText(const FigureTable &)>;

    Deferred &operator<<(const QString &text)
    {
        const RichText rich(text);
        pieces_.append([rich](const FigureTable &) { return rich; });
        return *this;
    }
    Deferred &operator<<(const RichText &rich)
    {
        pieces_.append([rich](const FigureTable &) { return rich; });
        return *this;
    }
    Deferred &operator<<(Piece piece)
    {
        pieces_.append(std::move(piece));
        return *this;
    }
    Deferred &operator<<(const Deferred &other)
    {
        pieces_ += other.pieces_;
        return *this;
    }

    RichText render(const FigureTable &figures) const
    {
        RichText text;
        for (const Piece &piece : pieces_)
            text += piece(figures);
        return text;
    }

private:
    QList<Piece> pieces_;
};

Deferred::Piece symbolOf(FigureId id)
{
    return [id](const FigureTable &t) { return t.symbol(id); };
}
Deferred::Piece valueOf(FigureId id)
{
    return [id](const FigureTable &t) { return t.numberWithUnit(id); };
}
Deferred::Piece resultOf(FigureId id)
{
    return [id](const FigureTable &t) { return t.numberWithUnit(id).styled(kBold); };
}
Deferred::Piece namedOf(FigureId id)
{
    return [id](const FigureTable &t) { return t.named(id); };
}
Deferred::Piece symbolsOf(const Expression &e)
{
    return [e](const FigureTable &t) { return t.symbols(e); };
}
Deferred::Piece numbersOf(const Expression &e)
{
    return [e](const FigureTable &t) { return t.numbers(e); };
}

Expression f(FigureId id)
{
    return Expression::figure(id);
}
Expression c(double value)
{
    return Expression::constant(value);
}

// The checks' texts carry decimal commas ("0,4 % Ap"); a reader under a
// decimal point sees them as the numbers around them.
QString withLocaleDecimals(const QString &text, const QLocale &locale)
{
    QString result = text;
    for (qsizetype at = 1; at + 1 < result.size(); ++at)
        if (result[at] == u',' && result[at - 1].isDigit() && result[at + 1].isDigit())
            result.replace(at, 1, locale.decimalPoint());
    return result;
}

QString plural(int count, const QString &singular, const QString &pluralForm)
{
    return u"%1 %2"_s.arg(count).arg(count == 1 ? singular : pluralForm);
}

QString statusText(const DesignCheck &check)
{
    switch (check.status) {
    case CheckStatus::Meets:
        return u"atende"_s;
    case CheckStatus::Fails:
        return u"não atende"_s;
    case CheckStatus::NotChecked:
        break;
    }
    return fromUtf8(check.notCheckedReason);
}

struct PendingStep {
    int number = 0;
    QString title;
    Deferred formula;
    QList<Deferred> working;
};

struct PendingCheck {
    const DesignCheck *check = nullptr;
    QList<Deferred> working;
};

class ContentBuilder {
public:
    ContentBuilder(const PreparedCalculation &prepared, const QLocale &locale)
        : p_(prepared), locale_(locale), t_(locale)
    {
    }

    ReportContent build();

private:
    FigureId quantity(Quantity q)
    {
        const QuantityInfo &row = info(q);
        const FigureId id =
            t_.exact(fromUtf8(row.symbol), valueOf(row, p_.inputs, p_.fixed, p_.design.results), fromUtf8(row.unit));
        ids_[q] = id;
        return id;
    }
    FigureId result(Quantity q, double value)
    {
        const FigureId id = t_.calculated(symbolOf(q), value, unitOf(q));
        ids_[q] = id;
        return id;
    }
    FigureId count(Quantity q) { return quantity(q); }
    QString k(double constant) const { return t_.constantText(constant); }

    void step(QList<PendingStep> &steps, int number, const QString &title, FigureId result, const Expression &e);
    void integerStep(QList<PendingStep> &steps, int number, const QString &title, FigureId result, FigureId unrounded,
                     const Expression &inner);
    void addSteps();
    void addChecks();
    void addMaterials();
    ReportContent render();

    QList<DataRow> dataRows(std::span<const QuantityInfo> rows) const;
    PileDrawing drawing() const;
    QStringList conventions() const;
    QList<ConstantRow> constants() const;
    QList<RichText> references() const;
    RichText verdict() const;

    const PreparedCalculation &p_;
    QLocale locale_;
    FigureTable t_;
    std::map<Quantity, FigureId> ids_;
    std::map<Quantity, int> stepOf_;

    // Intermediate values of the steps.
    FigureId omega_ = -1, fcd_ = -1, e_ = -1, Nd_ = -1, fyd_ = -1, AsCalc_ = -1, AsMin_ = -1, Abar_ = -1, r_ = -1,
             C_ = -1, fctm_ = -1, fctk_ = -1, fctd_ = -1, fbd_ = -1, lbWorkedOut_ = -1;
    std::optional<FigureId> Hb_, Deb_, Bb_, Det_;

    QList<PendingStep> geotechnical_;
    QList<PendingStep> structural_;
    QList<PendingCheck> checks_;
    struct PendingMaterials {
        struct Row {
            QString item;
            QString count;
            QString diameter;
            FigureId unitLength, totalLength, linearMass, mass;
        };
        QList<Row> rows;
        std::optional<FigureId> steel;
        std::optional<FigureId> volume;
        QList<Deferred> working;
        QStringList assumptions;
    } materials_;
};

void ContentBuilder::step(QList<PendingStep> &steps, int number, const QString &title, FigureId result,
                          const Expression &e)
{
    t_.equation(result, e);
    PendingStep s{number, title, {}, {}};
    s.formula << symbolOf(result) << u" = "_s << symbolsOf(e);
    Deferred working;
    working << symbolOf(result) << u" = "_s << numbersOf(e) << u" = "_s << resultOf(result);
    s.working.append(working);
    steps.append(s);
}

void ContentBuilder::integerStep(QList<PendingStep> &steps, int number, const QString &title, FigureId result,
                                 FigureId unrounded, const Expression &inner)
{
    t_.equation(unrounded, inner);
    t_.equation(result, f(unrounded).nearestInteger());
    PendingStep s{number, title, {}, {}};
    s.formula << symbolOf(result) << u" = "_s << symbolsOf(inner.nearestInteger());
    Deferred working;
    working << symbolOf(result) << u" = "_s << numbersOf(inner.nearestInteger()) << u" = "_s
            << numbersOf(f(unrounded).nearestInteger()) << u" = "_s << resultOf(result);
    s.working.append(working);
    steps.append(s);
}

void ContentBuilder::addSteps()
{
    using enum Quantity;
    const PileResults &res = p_.design.results;
    const IntermediateValues &mid = p_.design.intermediate;
    for (const QuantityInfo &row : inputQuantities())
        if (row.input)
            quantity(row.id);
    for (const QuantityInfo &row : fixedQuantities())
        quantity(row.id);
    auto q = [this](Quantity id) { return f(ids_.at(id)); };

    auto &g = geotechnical_;
    step(g, 1, u"Área lateral do fuste"_s, result(Af, res.Af), c(3.1416) * q(Be) * q(De));
    step(g, 2, u"Área da ponta"_s, result(Ap, res.Ap), c(3.1416) * q(Be).squared() / c(4));
    step(g, 3, u"Coesão no fuste, a partir do N SPT (relação do NAVFAC DM-7)"_s, result(cf, res.cf),
         c(97.6) * q(Nf) / q(Alfaf));
    step(g, 4, u"Coesão na ponta, pela mesma relação"_s, result(cp, res.cp), c(97.6) * q(Np) / q(Alfap));
    step(g, 5, u"Carga última do fuste (adesão %1; a divisão por %2 passa cm² a m²)"_s.arg(k(0.45), k(10000)),
         result(Pf, res.Pf), q(Af) * c(0.45) * q(cf) / c(10000));

    // ω is chosen, not calculated: the working compares Be with 1.
    omega_ = t_.exact(u"ω"_s, mid.omega);
    {
        const bool small = p_.inputs.Be < 1;
        const FigureId one = t_.exact({}, 1);
        t_.comparison(ids_[Quantity::Be], small ? Relation::Less : Relation::GreaterOrEqual, one);
        PendingStep s{6, u"Fator de redução da resistência de ponta (Be em cm, comparado com 1)"_s, {}, {}};
        s.formula << RichText(u"ω"_s) << u" = %1 se "_s.arg(k(0.8)) << symbolText(symbolOf(Quantity::Be))
                  << u" < 1; senão ω = %1"_s.arg(k(0.74));
        Deferred working;
        working << namedOf(ids_[Quantity::Be]) << (small ? u" < 1: "_s : u" ≥ 1: "_s) << RichText(u"ω = "_s)
                << resultOf(omega_);
        s.working.append(working);
        g.append(s);
    }
    step(g, 7, u"Carga última da ponta (fator de capacidade de carga %1)"_s.arg(k(9)), result(Pp, res.Pp),
         q(Ap) * c(9) * f(omega_) * q(cp) / c(10000));
    step(g, 8, u"Carga admissível (fator de segurança global %1)"_s.arg(k(2)), result(Pa, res.Pa),
         (q(Pf) + q(Pp)) / c(2));

    auto &s = structural_;
    step(s, 9, u"Carga de cálculo"_s, result(Pd, res.Pd), q(Gamaf) * q(P));
    fcd_ = t_.calculated(u"fcd"_s, mid.fcd10, u"kN/cm²"_s);
    step(s, 10, u"Resistência de cálculo do concreto à compressão, em kN/cm²"_s, fcd_, q(fck) / q(Gamac) / c(10));
    e_ = t_.calculated(u"e"_s, mid.e, u"cm"_s);
    step(s, 11, u"Excentricidade: o momento em kN·cm sobre a carga, mais %1 cm"_s.arg(k(2)), e_,
         c(2) + c(100) * q(M) / q(P));
    Nd_ = t_.calculated(u"Nd"_s, mid.Nd, u"kN"_s);
    step(s, 12, u"Força normal equivalente de cálculo"_s, Nd_, q(Pd) * (c(1) + c(4) * f(e_) / q(Be)));
    fyd_ = t_.calculated(u"fyd"_s, mid.fyd, u"MPa"_s);
    step(s, 13, u"Resistência de cálculo do aço"_s, fyd_, q(fyk) / q(Gamas));
    AsCalc_ = t_.calculated(u"As,calc"_s, mid.AsCalc, u"cm²"_s);
    step(s, 14, u"Armadura longitudinal calculada (Nd em kN, fcd em kN/cm², fyd em MPa)"_s, AsCalc_,
         (f(Nd_) - c(0.8) * q(Ap) * f(fcd_)) / f(fyd_) * c(10));
    AsMin_ = t_.calculated(u"As,mín"_s, mid.AsMin, u"cm²"_s);
    step(s, 15, u"Armadura longitudinal mínima do programa (%1 % de Ap)"_s.arg(k(0.8)), AsMin_,
         c(0.8) * q(Ap) / c(100));
    {
        // As is one of the two, so it prints with that one's digits.
        const bool calculatedPrevails = mid.AsCalc > mid.AsMin;
        const FigureId adopted = t_.alias(symbolOf(As), calculatedPrevails ? AsCalc_ : AsMin_);
        ids_[As] = adopted;
        const Expression larger = f(AsCalc_).maximumWith(f(AsMin_));
        t_.equation(adopted, larger);
        PendingStep adoption{16, u"Armadura longitudinal adotada: a maior das duas"_s, {}, {}};
        adoption.formula << symbolText(symbolOf(As)) << u" = "_s << symbolsOf(larger);
        Deferred working;
        working << symbolText(symbolOf(As)) << u" = "_s << numbersOf(larger) << u" = "_s << resultOf(adopted);
        adoption.working.append(working);
        adoption.working.append(Deferred() << u"Prevalece "_s
                                           << formulaText(calculatedPrevails ? u"As,calc"_s : u"As,mín"_s) << u"."_s);
        s.append(adoption);
    }
    Abar_ = t_.calculated(u"Abar"_s, mid.Abar, u"cm²"_s);
    step(s, 17, u"Área de uma barra longitudinal"_s, Abar_, (q(Fil) / c(10)).squared() * c(3.1416) / c(4));
    integerStep(s, 18, u"Número de barras longitudinais"_s, count(Nl), t_.calculated({}, mid.unroundedNl),
                q(As) / f(Abar_));
    r_ = t_.calculated(u"r"_s, mid.r, u"cm"_s);
    step(s, 19, u"Raio do círculo dos centros das barras"_s, r_,
         q(Be) / c(2) - q(cob) - q(Fit) / c(10) - q(Fil) / c(20));
    C_ = t_.calculated(u"C"_s, mid.C, u"cm"_s);
    step(s, 20, u"Perímetro desse círculo"_s, C_, c(2) * c(3.1416) * f(r_));
    integerStep(s, 21, u"Espaçamento das barras longitudinais, entre eixos, medido no perímetro"_s, count(sl),
                t_.calculated({}, mid.unroundedSl), f(C_) / q(Nl));
    integerStep(s, 22, u"Espaçamento dos estribos (%1 diâmetros da barra longitudinal)"_s.arg(k(12)), count(st),
                t_.calculated({}, mid.unroundedSt), c(12) * q(Fil) / c(10));
    integerStep(s, 23, u"Número de estribos"_s, count(Nt), t_.calculated({}, mid.unroundedNt),
                (q(De) - c(2) * q(cob)) / q(st) + c(1));
    fctm_ = t_.calculated(u"fctm"_s, mid.fctm, u"MPa"_s);
    step(s, 24, u"Resistência média do concreto à tração"_s, fctm_, c(0.3) * q(fck).toTwoThirds());
    fctk_ = t_.calculated(u"fctk"_s, mid.fctk, u"MPa"_s);
    step(s, 25, u"Resistência característica inferior do concreto à tração"_s, fctk_, c(0.7) * f(fctm_));
    fctd_ = t_.calculated(u"fctd"_s, mid.fctd, u"MPa"_s);
    step(s, 26, u"Resistência de cálculo do concreto à tração"_s, fctd_, f(fctk_) / q(Gamac));
    fbd_ = t_.calculated(u"fbd"_s, mid.fbd, u"MPa"_s);
    step(s, 27, u"Resistência de aderência de cálculo (barras nervuradas, η1 = %1)"_s.arg(k(2.25)), fbd_,
         c(2.25) * f(fctd_));
    lbWorkedOut_ = t_.calculated(symbolOf(lb), mid.unroundedLb, unitOf(lb));
    integerStep(s, 28, u"Comprimento de ancoragem das barras no bloco (øl em mm, lb em cm)"_s, count(lb), lbWorkedOut_,
                q(Fil) * f(fyd_) / c(40) / f(fbd_));

    const std::pair<Quantity, int> resultSteps[] = {{Af, 1},  {Ap, 2},  {cf, 3},  {cp, 4},  {Pf, 5},
                                                    {Pp, 7},  {Pa, 8},  {Pd, 9},  {As, 16}, {Nl, 18},
                                                    {sl, 21}, {st, 22}, {Nt, 23}, {lb, 28}};
    for (const auto &[result, number] : resultSteps)
        stepOf_[result] = number;

    // The block's height and embedment print as typed when they read as numbers.
    if (p_.block.Hb)
        Hb_ = t_.exact(symbolOf(Hb), *p_.block.Hb, unitOf(Hb));
    if (p_.block.Deb)
        Deb_ = t_.exact(symbolOf(Deb), *p_.block.Deb, unitOf(Deb));
    // Bb and Det only label the drawing.
    if (const auto typed = readNumber(p_.typed[Bb], locale_))
        Bb_ = t_.exact(symbolOf(Bb), *typed, unitOf(Bb));
    if (const auto typed = readNumber(p_.typed[Det], locale_))
        Det_ = t_.exact(symbolOf(Det), *typed, unitOf(Det));
}

void ContentBuilder::addChecks()
{
    using enum Quantity;
    // Figures more than one check compares, registered at first use.
    std::optional<FigureId> placedSteel;
    std::optional<FigureId> axisSpacing;
    std::optional<FigureId> clearSpacing;

    for (const DesignCheck &check : p_.checks) {
        PendingCheck pending{&check, {}};
        // The rule reads "left ≥ right", the left side being what is provided,
        // or "left ≤ right", the left side being what is asked for.
        const QString name = withLocaleDecimals(fromUtf8(check.name), locale_);
        const bool atMost = name.contains(u'≤');
        const QString relation = atMost ? u" ≤ "_s : u" ≥ "_s;
        const qsizetype split = name.indexOf(relation);
        const QString leftText = split < 0 ? name : name.first(split);
        const QString rightText = split < 0 ? QString() : name.sliced(split + relation.size());
        const QString &demandText = atMost ? leftText : rightText;
        const QString &capacityText = atMost ? rightText : leftText;

        // A side that is a plain limit ("20 mm", "8 %", "6") prints as a number.
        auto limit = [&](const CheckedValue &value) { return t_.exact({}, value.value, fromUtf8(value.unit)); };
        // A side worked out here: "symbol = formula = numbers = value".
        auto derived = [&](const QString &symbol, double value, const QString &unit, const Expression &e) {
            const FigureId id = t_.calculated(symbol, value, unit);
            t_.equation(id, e);
            Deferred line;
            line << symbolOf(id) << u" = "_s;
            // "Deb + lb + cob = Deb + lb + cob = …" says the formula twice.
            const QString written = t_.symbols(e).plainText().remove(u' ');
            if (written != QString(symbol).remove(u' ').remove(QChar(0x00A0)))
                line << symbolsOf(e) << u" = "_s;
            line << numbersOf(e) << u" = "_s << valueOf(id);
            return std::pair{id, line};
        };
        auto placed = [&] {
            if (!placedSteel) {
                auto [id, line] =
                    derived(withLocaleDecimals(u"Nl·Abar"_s, locale_),
                            check.id == CheckId::SteelPlaced ? check.capacity.value
                                                             : p_.design.results.Nl * p_.design.intermediate.Abar,
                            u"cm²"_s, f(ids_[Nl]) * f(Abar_));
                placedSteel = id;
                pending.working.append(line);
            }
            return *placedSteel;
        };

        std::optional<FigureId> demand;
        std::optional<FigureId> capacity;
        std::optional<Deferred> demandSide;
        switch (check.id) {
        case CheckId::AllowableLoad:
            demand = ids_[P];
            capacity = ids_[Pa];
            break;
        case CheckId::AnchorageInBlock:
            if (Deb_) {
                auto [id, line] =
                    derived(demandText, check.demand.value, u"cm"_s, f(*Deb_) + f(lbWorkedOut_) + f(ids_[cob]));
                demand = id;
                pending.working.append(line);
                pending.working.append(Deferred()
                                       << symbolText(symbolOf(lb)) << u" antes do arredondamento, como no passo 28."_s);
            } else {
                pending.working.append(Deferred() << symbolText(symbolOf(Deb)) << u" não informado."_s);
            }
            if (Hb_)
                capacity = *Hb_;
            else
                pending.working.append(Deferred() << symbolText(symbolOf(Hb)) << u" não informado."_s);
            break;
        case CheckId::SteelPlaced:
            capacity = placed();
            demand = ids_[As];
            break;
        case CheckId::MaximumSteelRatio: {
            auto [id, line] = derived(demandText, check.demand.value, u"%"_s, c(100) * f(placed()) / f(ids_[Ap]));
            pending.working.append(line);
            demand = id;
            capacity = limit(check.capacity);
            break;
        }
        case CheckId::MinimumSteel: {
            const IntermediateValues &mid = p_.design.intermediate;
            auto [forForce, forceLine] =
                derived(withLocaleDecimals(u"0,15 Nd/fyd"_s, locale_), 0.15 * mid.Nd / (mid.fyd / 10), u"cm²"_s,
                        c(0.15) * f(Nd_) / (f(fyd_) / c(10)));
            auto [forSection, sectionLine] =
                derived(withLocaleDecimals(u"0,4 % Ap"_s, locale_), 0.004 * p_.design.results.Ap, u"cm²"_s,
                        c(0.4) / c(100) * f(ids_[Ap]));
            pending.working.append(forceLine);
            pending.working.append(sectionLine);
            // The larger of the two is the demand, printed with its own digits.
            demand = t_.value(forForce) >= t_.value(forSection) ? forForce : forSection;
            const Expression larger = f(forForce).maximumWith(f(forSection));
            t_.equation(*demand, larger);
            Deferred side;
            side << formulaText(demandText) << u" = "_s << numbersOf(larger) << u" = "_s << valueOf(*demand);
            demandSide = side;
            capacity = placed();
            break;
        }
        case CheckId::MinimumBarCount:
            demand = limit(check.demand);
            capacity = ids_[Nl];
            break;
        case CheckId::MinimumBarDiameter:
            demand = limit(check.demand);
            capacity = ids_[Fil];
            break;
        case CheckId::MaximumBarDiameter: {
            demand = ids_[Fil];
            auto [id, line] =
                derived(capacityText, check.capacity.value, u"mm"_s, f(ids_[Quantity::Be]) * c(10) / c(8));
            capacity = id;
            pending.working.append(line);
            pending.working.append(Deferred() << symbolText(symbolOf(Quantity::Be)) << u" em cm, "_s
                                              << symbolText(symbolOf(Fil)) << u" em mm."_s);
            break;
        }
        case CheckId::ClearSpacingOf20mm:
        case CheckId::ClearSpacingOfOneBar:
        case CheckId::AxisSpacingOf40cm:
            if (check.status == CheckStatus::NotChecked) {
                pending.working.append(Deferred() << u"Com uma só barra não há barras vizinhas."_s);
                break;
            }
            if (!axisSpacing) {
                // Neighbouring bars stand a chord apart on the circle of radius r.
                const Expression chord = c(2) * f(r_) * (Expression::pi() / f(ids_[Nl])).sine();
                auto [axis, axisLine] = derived(u"s,eixos"_s, t_.evaluate(chord), u"cm"_s, chord);
                const Expression clear = c(10) * f(axis) - f(ids_[Fil]);
                auto [free, freeLine] = derived(u"s,livre"_s, t_.evaluate(clear), u"mm"_s, clear);
                axisSpacing = axis;
                clearSpacing = free;
                // Worked once, in the first of the three checks.
                pending.working +=
                    {axisLine, freeLine,
                     Deferred() << formulaText(u"s,eixos"_s) << u" em cm, "_s << symbolText(symbolOf(Fil)) << u" e "_s
                                << formulaText(u"s,livre"_s) << u" em mm."_s};
            }
            if (check.id == CheckId::AxisSpacingOf40cm) {
                demand = *axisSpacing;
                capacity = limit(check.capacity);
            } else {
                demand = check.id == CheckId::ClearSpacingOf20mm ? limit(check.demand) : ids_[Fil];
                capacity = *clearSpacing;
            }
            break;
        case CheckId::StirrupDiameterOf5mm:
            demand = limit(check.demand);
            capacity = ids_[Fit];
            break;
        case CheckId::StirrupDiameterOfQuarterBar: {
            auto [id, line] = derived(demandText, check.demand.value, u"mm"_s, f(ids_[Fil]) / c(4));
            pending.working.append(line);
            demand = id;
            capacity = ids_[Fit];
            break;
        }
        case CheckId::StirrupSpacingOf20cm:
            demand = ids_[st];
            capacity = limit(check.capacity);
            break;
        case CheckId::StirrupSpacingOfSection:
            demand = ids_[st];
            capacity = ids_[Quantity::Be];
            break;
        case CheckId::StirrupSpacingOfBars: {
            // 12 or 24 bar diameters, as the check took it from the steel.
            const double diameters = std::round(check.capacity.value * 10 / p_.inputs.Fil);
            auto [id, line] = derived(capacityText, check.capacity.value, u"cm"_s, c(diameters) * f(ids_[Fil]) / c(10));
            pending.working.append(line);
            pending.working.append(Deferred() << symbolText(symbolOf(Fil)) << u" em mm, "_s << symbolText(symbolOf(st))
                                              << u" em cm."_s);
            demand = ids_[st];
            capacity = id;
            break;
        }
        }

        if (check.status != CheckStatus::NotChecked && demand && capacity) {
            const bool meets = check.status == CheckStatus::Meets;
            const Relation shown = atMost ? (meets ? Relation::LessOrEqual : Relation::Greater)
                                          : (meets ? Relation::GreaterOrEqual : Relation::Less);
            const FigureId left = atMost ? *demand : *capacity;
            const FigureId right = atMost ? *capacity : *demand;
            t_.comparison(left, shown, right);
            auto side = [&](FigureId id) {
                if (id == *demand && demandSide)
                    return *demandSide;
                Deferred text;
                if (t_.symbol(id).isEmpty())
                    text << valueOf(id);
                else
                    text << namedOf(id);
                return text;
            };
            Deferred line = side(left);
            line << u" "_s + relationText(shown) + u" "_s << side(right);
            pending.working.append(line);
        }
        checks_.append(pending);
    }
}

void ContentBuilder::addMaterials()
{
    using enum Quantity;
    const MaterialQuantities m = materialQuantities(p_.inputs, p_.design, p_.block);
    auto &out = materials_;
    auto line = [&](const QString &label) {
        Deferred text;
        text << label + u": "_s;
        return text;
    };

    if (m.concreteVolume) {
        const Expression e = f(ids_[Ap]) * f(ids_[Quantity::De]) / c(1e6);
        const FigureId volume = t_.calculated(u"V"_s, *m.concreteVolume, u"m³"_s);
        t_.equation(volume, e);
        out.volume = volume;
        out.working.append(line(u"Volume de concreto"_s)
                           << symbolsOf(e) << u" = "_s << numbersOf(e) << u" = "_s << valueOf(volume));
    }

    auto massPerMetre = [&](double diameter, const LinearMass &mass) {
        if (mass.nominal)
            return t_.exact({}, mass.kgPerMetre, u"kg/m"_s);
        const Expression e = c(0.00617) * Expression::constant(diameter).squared();
        const FigureId id = t_.calculated({}, mass.kgPerMetre, u"kg/m"_s);
        t_.equation(id, e);
        out.working.append(line(u"Massa por metro da barra ø%1"_s.arg(k(diameter)))
                           << numbersOf(e) << u" = "_s << valueOf(id));
        out.working.append(
            Deferred() << u"ø%1 não está na tabela de massas nominais da ABNT NBR 7480:2007 que o "
                          "programa traz: massa de uma seção circular de aço a %2 kg/m³."_s.arg(k(diameter), k(7850)));
        return id;
    };
    // `of` is the plural with its preposition: "das barras".
    auto item = [&](const QString &name, const QString &singular, const QString &pluralName, const QString &of,
                    const BarItem &bar, FigureId count, const QString &lengthLabel, const Expression &length) {
        const FigureId unit = t_.calculated({}, bar.unitLength, u"m"_s);
        t_.equation(unit, length);
        out.working.append(line(lengthLabel)
                           << symbolsOf(length) << u" = "_s << numbersOf(length) << u" = "_s << valueOf(unit));
        const FigureId total = t_.calculated({}, bar.totalLength, u"m"_s);
        t_.equation(total, f(count) * f(unit));
        out.working.append(line(u"Comprimento total %1"_s.arg(of))
                           << numbersOf(f(count) * f(unit)) << u" = "_s << valueOf(total));
        const FigureId perMetre = massPerMetre(bar.diameter, bar.mass);
        const FigureId mass = t_.calculated({}, bar.totalMass, u"kg"_s);
        t_.equation(mass, f(total) * f(perMetre));
        out.working.append(line(u"Massa %1"_s.arg(of))
                           << numbersOf(f(total) * f(perMetre)) << u" = "_s << valueOf(mass));
        out.rows.append({name, plural(bar.count, singular, pluralName), k(bar.diameter), unit, total, perMetre, mass});
        return mass;
    };

    std::optional<FigureId> barsMass;
    std::optional<FigureId> stirrupsMass;
    if (m.longitudinalBars) {
        Expression length = f(ids_[Quantity::De]) - f(ids_[cob]);
        if (Deb_)
            length = length + f(*Deb_);
        length = (length + f(lbWorkedOut_)) / c(100);
        barsMass = item(u"Barras longitudinais"_s, u"barra"_s, u"barras"_s, u"das barras"_s, *m.longitudinalBars,
                        ids_[Nl], u"Comprimento de uma barra"_s, length);
    }
    if (m.stirrups) {
        const Expression length =
            c(3.1416) * (f(ids_[Quantity::Be]) - c(2) * f(ids_[cob]) - f(ids_[Fit]) / c(10)) / c(100);
        stirrupsMass = item(u"Estribos"_s, u"estribo"_s, u"estribos"_s, u"dos estribos"_s, *m.stirrups, ids_[Nt],
                            u"Comprimento desenvolvido de um estribo"_s, length);
    }
    if (barsMass && stirrupsMass) {
        const FigureId steel = t_.calculated({}, m.steelMass(), u"kg"_s);
        t_.equation(steel, f(*barsMass) + f(*stirrupsMass));
        out.steel = steel;
        out.working.append(line(u"Massa total de aço"_s)
                           << numbersOf(f(*barsMass) + f(*stirrupsMass)) << u" = "_s << valueOf(steel));
    } else {
        out.steel = barsMass ? barsMass : stirrupsMass;
    }

    const QString pi = k(3.1416);
    out.assumptions = {
        u"Concreto: o fuste de comprimento De e seção Ap (π = %1). O trecho da estaca dentro do bloco (Deb) "
        "entra no concreto do bloco."_s.arg(pi),
        u"Barra longitudinal: de cob acima da ponta até o fim da ancoragem, Deb + lb acima da face inferior do "
        "bloco, onde a verificação da altura do bloco a termina: De − cob + Deb + lb, com lb antes do "
        "arredondamento."_s +
            (Deb_ ? QString() : u" Deb não informado: tomado como 0."_s),
        u"Estribo: o círculo do seu eixo, com a face externa no cobrimento: π (Be − 2 cob − øt/10), em cm."_s,
        u"Massas por metro: as nominais da ABNT NBR 7480:2007; para um diâmetro fora da tabela que o programa "
        "traz, %1·ø² kg/m, com ø em mm."_s.arg(k(0.00617)),
    };
    if (!m.longitudinalBars)
        out.assumptions.append(u"Barras longitudinais não calculadas: o comprimento resulta nulo ou negativo."_s);
    if (!m.stirrups)
        out.assumptions.append(u"Estribos não calculados: o cobrimento não deixa lugar para o estribo."_s);
    if (!m.concreteVolume)
        out.assumptions.append(u"Volume de concreto não calculado: De ou Ap não é positivo."_s);
}
QList<DataRow> ContentBuilder::dataRows(std::span<const QuantityInfo> rows) const
{
    QList<DataRow> data;
    for (const QuantityInfo &row : rows) {
        const QString value = row.role == Role::Input ? p_.typed[row.id] : k(p_.fixed.*row.fixed);
        data.append({symbolText(fromUtf8(row.symbol)), descriptionOf(row.id), unitOf(row.id), value});
    }
    return data;
}

PileDrawing ContentBuilder::drawing() const
{
    using enum Quantity;
    auto label = [&](std::optional<FigureId> id, const QString &symbol) {
        return id ? t_.named(*id) : formulaText(symbol);
    };
    PileDrawing d;
    d.Bb = label(Bb_, symbolOf(Bb));
    d.Be = t_.named(ids_.at(Quantity::Be));
    d.De = t_.named(ids_.at(Quantity::De));
    d.Hb = label(Hb_, symbolOf(Hb));
    d.Deb = label(Deb_, symbolOf(Deb));
    d.Det = label(Det_, symbolOf(Det));
    d.P = t_.named(ids_.at(P));
    d.M = t_.named(ids_.at(M));
    d.shaftSoil = t_.named(ids_.at(Nf)) + u"; "_s + t_.named(ids_.at(Alfaf));
    d.tipSoil = t_.named(ids_.at(Np)) + u"; "_s + t_.named(ids_.at(Alfap));
    d.reinforcement = t_.number(ids_.at(Nl)) + u" ø"_s + t_.number(ids_.at(Fil)) + u" — estribos ø"_s +
                      t_.number(ids_.at(Fit)) + u" c/"_s + t_.number(ids_.at(st));
    d.cover = t_.named(ids_.at(cob));
    d.diameter = p_.inputs.Be;
    d.coverDepth = p_.inputs.cob;
    d.barDiameter = p_.inputs.Fil;
    d.stirrupDiameter = p_.inputs.Fit;
    d.barCircleRadius = p_.design.intermediate.r;
    d.barCount = p_.design.results.Nl;
    return d;
}

QStringList ContentBuilder::conventions() const
{
    auto separatorName = [](const QString &separator) {
        if (separator == u",")
            return u"vírgula"_s;
        if (separator == u".")
            return u"ponto"_s;
        return u"espaço"_s;
    };
    const QString example = numberText(exactNumber(1256.64), locale_);
    const QString small = numberText(exactNumber(1.5e-7), locale_);
    return {
        u"Dados e parâmetros fixos aparecem com todos os algarismos com que foram digitados ou fixados."_s,
        u"O programa calcula com todos os algarismos (precisão dupla). Cada valor calculado aparece arredondado ao "
        "mais próximo, a metade para longe do zero, com quatro algarismos significativos — nunca com menos "
        "algarismos que a sua parte inteira — e sem zeros à direita depois da vírgula. Um valor que entra em uma "
        "conta recebe os algarismos a mais que forem precisos para que a conta, refeita à mão com os números "
        "impressos, dê o resultado impresso até o seu último algarismo. Cada valor aparece com os mesmos "
        "algarismos em todo o documento."_s,
        u"Separador decimal: %1; milhares separados por %2 (%3); sinal de menos: −. Números menores que %4 ou a "
        "partir de 10¹⁵ são escritos como potência de 10 (%5)."_s.arg(separatorName(locale_.decimalPoint()),
                                                                      separatorName(locale_.groupSeparator()), example,
                                                                      numberText(exactNumber(0.001), locale_), small),
        u"inteiro(x) é o inteiro mais próximo de x; um valor exatamente a meio caminho vai ao inteiro par "
        "(inteiro(%1) = 4; inteiro(%2) = 6)."_s.arg(k(4.5), k(5.5)),
        u"A janela do programa e o arquivo GARNO7.TXT mostram os mesmos resultados no formato de cada campo "
        "(Pa sem casas decimais, As com duas)."_s,
    };
}

QList<ConstantRow> ContentBuilder::constants() const
{
    const QString program = u"Constante do método do programa"_s;
    return {
        {k(3.1416), formulaText(u"Af, Ap, Abar, C; estribos"_s),
         u"π arredondado a quatro casas decimais, como o programa calcula."_s},
        {k(97.6), formulaText(u"cf, cp"_s),
         program + u": com α dá a coesão, em kPa, a partir do N SPT (c = %1 N/α)."_s.arg(k(97.6))},
        {k(13), formulaText(u"αf, αp"_s),
         u"Razão entre o N SPT e a coesão, parâmetro fixo do programa. A figura da janela indica %1 para argila e "
         "%2 para silte argiloso."_s.arg(k(13), k(27))},
        {k(0.45), formulaText(u"Pf"_s),
         u"Fator de adesão de Skempton (1959) para estacas escavadas em argila rija: a adesão no fuste é %1 da "
         "coesão."_s.arg(k(0.45))},
        {k(9), formulaText(u"Pp"_s),
         u"Fator de capacidade de carga Nc = %1 da ponta de fundações profundas em argila (Skempton)."_s.arg(k(9))},
        {u"ω = %1 ou %2"_s.arg(k(0.8), k(0.74)), formulaText(u"Pp"_s),
         u"Fator de redução da resistência de ponta de estacas escavadas (Skempton, 1959); os valores %1 e %2 são "
         "constantes do método do programa. O programa compara Be, em centímetros, com 1: toda estaca de 1 cm ou "
         "mais recebe %2."_s.arg(k(0.8), k(0.74))},
        {k(10000), formulaText(u"Pf, Pp"_s), u"Passa cm² × kPa a kN (1 m² = %1 cm²)."_s.arg(k(10000))},
        {k(2), formulaText(u"Pa"_s), u"Fator de segurança global da carga admissível (ABNT NBR 6122:2022)."_s},
        {k(10), formulaText(u"fcd"_s), u"Passa MPa a kN/cm² (1 kN/cm² = 10 MPa)."_s},
        {u"2 cm"_s, formulaText(u"e"_s),
         program + u": excentricidade somada à do momento; corresponde à excentricidade acidental mínima de 2 cm "
                   "da antiga NB-1 (ABNT NBR 6118:1980)."_s},
        {k(100), formulaText(u"e"_s), u"Passa kN·m a kN·cm."_s},
        {k(4), formulaText(u"Nd"_s), program + u": majora a carga de cálculo pela excentricidade."_s},
        {k(0.8), formulaText(u"As,calc"_s), program + u": parcela da seção de concreto que resiste à compressão."_s},
        {u"%1 %"_s.arg(k(0.8)), formulaText(u"As,mín"_s),
         u"Armadura longitudinal mínima do programa; corresponde ao mínimo de %1 % da seção de pilares da antiga "
         "NB-1 (ABNT NBR 6118:1980). A ABNT NBR 6118:2014 pede ao menos %2 % (verificação do item %3)."_s
             .arg(k(0.8), k(0.4))
             .arg(kChecksSectionNumber)},
        {k(12), symbolText(symbolOf(Quantity::st)),
         u"Espaçamento máximo dos estribos, 12 øl para aço CA-50 (ABNT NBR 6118:2014, 18.4.3)."_s},
        {u"%1 e 2/3"_s.arg(k(0.3)), formulaText(u"fctm"_s),
         u"Resistência média à tração, ABNT NBR 6118:2014, 8.2.5."_s},
        {k(0.7), formulaText(u"fctk"_s), u"Resistência característica inferior à tração, ABNT NBR 6118:2014, 8.2.5."_s},
        {k(2.25), formulaText(u"fbd"_s),
         u"η1 = %1 para barras nervuradas, com η2 = 1 (boa aderência) e η3 = 1 (ø < 32 mm), ABNT NBR 6118:2014, "
         "9.3.2.1."_s.arg(k(2.25))},
        {k(40), symbolText(symbolOf(Quantity::lb)),
         u"lb = (ø/4)·(fyd/fbd), ABNT NBR 6118:2014, 9.4.2.4, com ø em mm e lb em cm: 4 × 10 = 40."_s},
        {u"%1 e %2"_s.arg(k(1.4), k(1.15)), formulaText(u"γc, γs"_s),
         u"Coeficientes de ponderação das resistências do concreto e do aço, ABNT NBR 6118:2014, 12.4.1."_s},
        {u"%1 e %2 MPa"_s.arg(k(12), k(500)), formulaText(u"fck, fyk"_s),
         u"Parâmetros fixos do programa; %1 MPa é o aço CA-50."_s.arg(k(500))},
    };
}

QList<RichText> ContentBuilder::references() const
{
    auto reference = [](const QString &before, const QString &title, const QString &after) {
        return RichText(before) + RichText(title, kItalic) + RichText(after);
    };
    const QString abnt = u"ASSOCIAÇÃO BRASILEIRA DE NORMAS TÉCNICAS. "_s;
    return {
        reference(abnt + u"ABNT NBR 6118:2014: "_s, u"Projeto de estruturas de concreto — Procedimento"_s,
                  u". Rio de Janeiro: ABNT, 2014."_s),
        reference(abnt + u"ABNT NBR 6118:1980 (NB-1/78): "_s,
                  u"Projeto e execução de obras de concreto armado — Procedimento"_s,
                  u". Rio de Janeiro: ABNT, 1980. Origem das constantes 0,8 % e 2 cm do programa."_s),
        reference(abnt + u"ABNT NBR 6122:2022: "_s, u"Projeto e execução de fundações"_s,
                  u". Rio de Janeiro: ABNT, 2022."_s),
        reference(abnt + u"ABNT NBR 7480:2007: "_s,
                  u"Aço destinado a armaduras para estruturas de concreto armado — Especificação"_s,
                  u". Rio de Janeiro: ABNT, 2007. Massas nominais por metro."_s),
        reference(u"U.S. NAVY. NAVFAC DM-7: "_s, u"Design Manual — Soil Mechanics, Foundations, and Earth Structures"_s,
                  u". Washington: Naval Facilities Engineering Command, 1971. Relação entre o N SPT e a coesão."_s),
        reference(u"SKEMPTON, A. W. Cast in-situ bored piles in London clay. "_s, u"Géotechnique"_s,
                  u", v. 9, n. 4, p. 153–173, 1959. Capacidade de carga de estacas escavadas em argila."_s),
    };
}

RichText ContentBuilder::verdict() const
{
    QList<RichText> failed;
    QList<RichText> unchecked;
    // In the order of the summary table: capacity, reinforcement, detailing.
    QList<const DesignCheck *> grouped;
    for (const CheckGroup group : {CheckGroup::Capacity, CheckGroup::Reinforcement, CheckGroup::Detailing})
        for (const DesignCheck &check : p_.checks)
            if (check.group == group)
                grouped.append(&check);
    for (const DesignCheck *each : grouped) {
        const DesignCheck &check = *each;
        const RichText rule = formulaText(withLocaleDecimals(fromUtf8(check.name), locale_));
        if (check.status == CheckStatus::Fails)
            failed.append(rule);
        else if (check.status == CheckStatus::NotChecked)
            unchecked.append(rule + u" (%1)"_s.arg(fromUtf8(check.notCheckedReason)));
    }
    auto joined = [](const QList<RichText> &rules) {
        RichText text;
        for (qsizetype i = 0; i < rules.size(); ++i)
            text += (i > 0 ? RichText(u"; "_s) : RichText()) + rules[i];
        return text;
    };
    RichText sentence;
    if (failed.isEmpty() && unchecked.isEmpty())
        return RichText(u"A estaca atende a todas as verificações."_s);
    if (failed.isEmpty())
        sentence = RichText(u"A estaca atende a todas as verificações feitas."_s);
    else
        sentence = RichText(u"A estaca não atende: "_s) + joined(failed) + u"."_s;
    if (!unchecked.isEmpty())
        sentence += RichText(unchecked.size() == 1 ? u" Não verificada: "_s : u" Não verificadas: "_s) +
                    joined(unchecked) + u"."_s;
    return sentence;
}

ReportContent ContentBuilder::build()
{
    addSteps();
    addChecks();
    addMaterials();
    t_.settle();
    return render();
}

ReportContent ContentBuilder::render()
{
    ReportContent content;
    content.inputs = dataRows(inputQuantities());
    content.fixedParameters = dataRows(fixedQuantities());
    content.drawing = drawing();
    content.conventions = conventions();
    auto steps = [&](const QList<PendingStep> &pending) {
        QList<ReportStep> rendered;
        for (const PendingStep &step : pending) {
            ReportStep out{step.number, step.title, step.formula.render(t_), {}};
            for (const Deferred &line : step.working)
                out.working.append(line.render(t_));
            rendered.append(out);
        }
        return rendered;
    };
    content.geotechnicalSteps = steps(geotechnical_);
    content.structuralSteps = steps(structural_);
    for (const QuantityInfo &row : resultQuantities())
        content.results.append({symbolText(fromUtf8(row.symbol)), descriptionOf(row.id), t_.number(ids_.at(row.id)),
                                unitOf(row.id), stepOf_.at(row.id)});
    for (const PendingCheck &pending : checks_) {
        const DesignCheck &check = *pending.check;
        CheckRow row;
        row.id = check.id;
        row.group = check.group;
        row.status = check.status;
        row.rule = formulaText(withLocaleDecimals(fromUtf8(check.name), locale_));
        row.description = withLocaleDecimals(fromUtf8(check.description), locale_);
        for (const Deferred &line : pending.working)
            row.working.append(line.render(t_));
        row.source = fromUtf8(check.source);
        row.statusText = statusText(check);
        content.checks.append(row);
    }
    content.verdict = verdict();

    MaterialSummary &materials = content.materials;
    for (const auto &row : materials_.rows)
        materials.rows.append({row.item, row.count, row.diameter, t_.number(row.unitLength), t_.number(row.totalLength),
                               t_.number(row.linearMass), t_.number(row.mass)});
    if (materials_.steel)
        materials.steelMass = t_.number(*materials_.steel);
    if (materials_.volume)
        materials.concreteVolume = t_.numberWithUnit(*materials_.volume);
    for (const Deferred &line : materials_.working)
        materials.working.append(line.render(t_));
    materials.assumptions = materials_.assumptions;
    materials.leftOut = u"O resumo não inclui: o concreto e o aço do bloco de coroamento; o sobreconsumo de concreto "
                        "da escavação; emendas por traspasse das barras, ganchos e o traspasse que fecha cada "
                        "estribo; espaçadores, arame de amarração e perdas de corte."_s;

    content.constants = constants();
    content.references = references();
    return content;
}

} // namespace

QString groupTitle(CheckGroup group)
{
    switch (group) {
    case CheckGroup::Capacity:
        return u"Capacidade"_s;
    case CheckGroup::Reinforcement:
        return u"Armadura"_s;
    case CheckGroup::Detailing:
        break;
    }
    return u"Detalhamento"_s;
}

ReportContent reportContent(const PreparedCalculation &prepared, const QLocale &locale)
{
    ContentBuilder builder(prepared, locale);
    return builder.build();
}

} // namespace garno7
