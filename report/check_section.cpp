#include "report/check_section.h"

#include "calc/calculation_steps.h"
#include "calc/decimal_rounding.h"
#include "command/quantity_text.h"

#include <set>

using namespace Qt::StringLiterals;

namespace garno7 {
namespace {

class CheckWriter {
public:
    explicit CheckWriter(PileFigures &figures) : figures_(figures) {}

    PendingCheck write(const DesignCheck &check)
    {
        PendingCheck pending{&check, {}};
        lines_ = &pending.working;
        const CheckRule &rule = check.rule();
        if (check.reason == NotMadeReason::NotApplicable) {
            notMade(check);
            return pending;
        }
        const std::optional<FigureId> left = side(rule.left);
        const std::optional<FigureId> right = side(rule.right);
        if (check.status == CheckStatus::NotChecked) {
            notMade(check);
        } else if (left && right) {
            const bool meets = check.status == CheckStatus::Meets;
            const ShownRelation shown = rule.relation == Relation::AtMost
                                            ? (meets ? ShownRelation::LessOrEqual : ShownRelation::Greater)
                                            : (meets ? ShownRelation::GreaterOrEqual : ShownRelation::Less);
            figures_.table().comparison(*left, shown, *right);
            Deferred line = named(*left);
            line << u" "_s + relationText(shown) + u" "_s << named(*right);
            lines_->append(line);
        }
        return pending;
    }

private:
    // A side of a rule as a figure: a limit prints as a bare number with its
    // unit, a figure of a check is worked out first.
    std::optional<FigureId> side(const Formula &formula)
    {
        if (const std::optional<Constant> constant = formula.constant()) {
            const ConstantInfo &row = constantInfo(*constant);
            return figures_.table().exact({}, row.value, fromUtf8(row.unit));
        }
        const std::optional<Quantity> quantity = formula.quantity();
        if (!quantity)
            return std::nullopt;
        if (*quantity == Quantity::PaAdopted)
            return adoptedAllowable();
        derive(*quantity);
        return figures_.find(*quantity);
    }

    // The figure's working, once in the report, after the figures it is made of.
    void derive(Quantity quantity)
    {
        if (quantity == Quantity::PfAdopted && !derived_.count(quantity)) {
            derived_.insert(quantity);
            adoptedShaft();
            return;
        }
        if (quantity == Quantity::MRd && !derived_.count(quantity)) {
            derived_.insert(quantity);
            deriveResistingMoment();
            return;
        }
        const CheckFigure *row = checkFigureOf(quantity);
        if (!row || derived_.count(quantity) || std::isnan(figures_.values()[indexOf(quantity)]))
            return;
        derived_.insert(quantity);
        forEachQuantity(row->formula, [this](Quantity operand) { derive(operand); });

        // The larger of two prints with that one's digits.
        const std::span<const Token> tokens = row->formula.tokens();
        if (tokens.size() == 3 && tokens[2].op == Op::Maximum) {
            const Quantity a = static_cast<Quantity>(tokens[0].argument);
            const Quantity b = static_cast<Quantity>(tokens[1].argument);
            const QuantityValues &v = figures_.values();
            figures_.alias(quantity, v[indexOf(a)] >= v[indexOf(b)] ? a : b);
        }
        // "Deb + lb + cob = Deb + lb + cob = …" would say the formula twice.
        const QString symbol = symbolOf(quantity);
        const QString written = figures_.table().symbols(figures_.expression(row->formula)).plainText();
        const bool sameText = QString(written).remove(u' ').remove(QChar(0x00A0)) ==
                              withLocaleDecimals(symbol, figures_.locale()).remove(u' ');
        lines_->append(figures_.derivation(quantity, row->formula, !sameText));
        forEachQuantity(row->formula, [this](Quantity operand) {
            if (const CalculationStep *step = stepGiving(operand); step && step->unrounded == operand)
                lines_->append(Deferred() << formulaText(symbolOf(operand))
                                          << u" antes do arredondamento, como no passo %1."_s.arg(step->number));
        });
        if (!row->note.empty())
            lines_->append(Deferred() << formulaText(fromUtf8(row->note)));
    }

    // The allowable load "Pa ≥ P" takes: Skempton's Pa of step 8 without a
    // boring log; with one, the method the criterion adopts, named.
    std::optional<FigureId> adoptedAllowable()
    {
        const std::optional<AdoptedOnLog> &onLog = figures_.prepared().capacityOnLog;
        if (!onLog)
            return figures_.find(Quantity::Pa);
        const QString criterion = fromUtf8(criterionInfo(onLog->criterion).name);
        if (onLog->adopted == CapacityMethod::Skempton) {
            lines_->append(
                Deferred() << u"Pa de Skempton (passo 8), o método adotado pelo critério “%1”."_s.arg(criterion));
            return figures_.find(Quantity::Pa);
        }
        const std::optional<FigureId> adopted = figures_.find(Quantity::PaAdopted);
        if (adopted)
            lines_->append(Deferred() << namedOf(*adopted)
                                      << u": carga admissível de %1, o método adotado pelo critério “%2”."_s.arg(
                                             fromUtf8(methodInfo(onLog->adopted).name), criterion));
        return adopted;
    }

    // The shaft's resistance at failure the tip's share takes: Skempton's Pf
    // of step 5 without a boring log, printed as Pf; with one, the adopted
    // method's R_L, named.
    void adoptedShaft()
    {
        const std::optional<AdoptedOnLog> &onLog = figures_.prepared().capacityOnLog;
        if (!onLog || onLog->adopted == CapacityMethod::Skempton) {
            figures_.sameAs(Quantity::PfAdopted, Quantity::Pf);
            return;
        }
        if (const std::optional<FigureId> adopted = figures_.find(Quantity::PfAdopted))
            lines_->append(
                Deferred() << namedOf(*adopted)
                           << u": resistência lateral na ruptura (RL) de %1, o método adotado pelo "
                              "critério “%2” (seção 4.4)."_s.arg(fromUtf8(methodInfo(onLog->adopted).name),
                                                                 fromUtf8(criterionInfo(onLog->criterion).name)));
    }

    // The section's moment comes from its equilibrium, not a formula: the
    // report says what it stands on and where the neutral axis lies.
    void deriveResistingMoment()
    {
        const QuantityValues &v = figures_.values();
        const QString pd = figures_.constantText(v[indexOf(Quantity::Pd)]);
        const auto kept = [&](double value) {
            return QString::fromStdString(
                plainText(roundedToDecimals(value, 1), figures_.locale().decimalPoint().toStdString().front()));
        };
        // Where the neutral axis lies; without one the section does not carry
        // Pd even without a moment, and MRd is nil.
        const auto whereTheAxisLies = [&] {
            const double x = v[indexOf(Quantity::NeutralAxis)];
            if (std::isnan(x))
                return u"a seção não resiste a Pd nem sem momento: MRd = 0"_s;
            if (std::isinf(x))
                return u"linha neutra a x = ∞ cm"_s;
            return u"linha neutra a x = %1 cm%2"_s.arg(
                kept(x),
                x > v[indexOf(Quantity::Be)] ? u", além do diâmetro: a seção inteira comprimida"_s : QString());
        };
        Deferred line;
        line << formulaText(u"MRd"_s)
             << formulaText(withLocaleDecimals(
                                u": momento resistente da seção circular sob Pd = %1 kN (ABNT NBR 6118:2023, "
                                "17.2.2: diagrama retangular 0,9 × 0,85 fcd em 0,8 x, o fator 0,9 porque o círculo se "
                                "estreita para a borda comprimida, como em EN 1992-1-1, 3.1.7(3); εcu = 3,5 ‰; aço "
                                "CA-50, Es = 210 GPa), concreto fck,e = %2 MPa com γc,e = %3, as %4 barras no círculo "
                                "de raio r, a orientação menos favorável; %5."_s,
                                figures_.locale())
                                .arg(pd, figures_.constantText(v[indexOf(Quantity::PileFck)]),
                                     figures_.constantText(v[indexOf(Quantity::PileGammaC)]),
                                     figures_.constantText(v[indexOf(Quantity::Nl)]), whereTheAxisLies()));
        lines_->append(line);
    }

    Deferred named(FigureId id)
    {
        Deferred text;
        if (figures_.table().symbol(id).isEmpty())
            text << valueOf(id);
        else
            text << namedOf(id);
        return text;
    }

    void notMade(const DesignCheck &check)
    {
        if (check.reason == NotMadeReason::NotApplicable) {
            lines_->append(Deferred() << u"Com uma só barra não há barras vizinhas."_s);
            return;
        }
        if (check.reason == NotMadeReason::ByCriteria) {
            lines_->append(Deferred() << u"Limpeza da ponta garantida, pelos critérios do projeto."_s);
            return;
        }
        forEachConcern(check.rule(), [&](Quantity quantity) {
            if (info(quantity).role == Role::Input && std::isnan(figures_.values()[indexOf(quantity)]))
                lines_->append(Deferred() << formulaText(symbolOf(quantity)) << u" não informado."_s);
        });
    }

    PileFigures &figures_;
    QList<Deferred> *lines_ = nullptr;
    std::set<Quantity> derived_;
};

} // namespace

QList<PendingCheck> pendingChecks(PileFigures &figures)
{
    CheckWriter writer(figures);
    QList<PendingCheck> checks;
    for (const DesignCheck &check : figures.prepared().checks)
        checks.append(writer.write(check));
    return checks;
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
    return check.reason == NotMadeReason::NotInformed ? u"não informado"_s : u"não se aplica"_s;
}

} // namespace garno7
