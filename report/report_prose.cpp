#include "report/report_prose.h"

#include "calc/calculation_steps.h"
#include "calc/check_rules.h"
#include "calc/comparison.h"
#include "calc/materials.h"
#include "command/quantity_text.h"
#include "report/pile_figures.h"
#include "report/report_numbers.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace garno7 {
namespace {

bool uses(const Formula &formula, Constant constant)
{
    const std::span<const Token> tokens = formula.tokens();
    return std::any_of(tokens.begin(), tokens.end(), [constant](const Token &token) {
        return token.op == Op::Constant && token.argument == static_cast<std::uint8_t>(constant);
    });
}

// The symbols of the steps, figures and rules whose formulas use `constant`.
QStringList whereUsed(Constant constant)
{
    QStringList symbols;
    auto add = [&](const QString &symbol) {
        if (!symbol.isEmpty() && !symbols.contains(symbol))
            symbols.append(symbol);
    };
    for (const CalculationStep &step : kSteps)
        if (uses(step.formula, constant))
            add(symbolOf(step.result));
    for (const CheckFigure &figure : kCheckFigures)
        if (uses(figure.formula, constant))
            add(symbolOf(figure.figure));
    for (const CheckRule &rule : kCheckRules)
        if (uses(rule.left, constant) || uses(rule.right, constant))
            add(fromUtf8(rule.name));
    for (const MaterialFigure &figure : kMaterialFigures)
        if (uses(figure.formula, constant))
            add(descriptionOf(figure.figure).section(u' ', 0, 0).toLower());
    if (uses(kMassOfDiameter, constant))
        add(u"massa por metro"_s);
    return symbols;
}

} // namespace

QStringList conventions(const QLocale &locale)
{
    auto separatorName = [](const QString &separator) {
        if (separator == u",")
            return u"vírgula"_s;
        if (separator == u".")
            return u"ponto"_s;
        return u"espaço"_s;
    };
    const QString example = numberText(exactNumber(1256.64), locale);
    const QString small = numberText(exactNumber(1.5e-7), locale);
    auto k = [&](double value) { return numberText(exactNumber(value), locale); };
    return {
        u"Dados e parâmetros fixos aparecem com todos os algarismos com que foram digitados ou fixados."_s,
        u"O programa calcula com todos os algarismos (precisão dupla). Cada valor calculado aparece arredondado ao "
        "mais próximo, a metade para longe do zero, com quatro algarismos significativos — nunca com menos "
        "algarismos que a sua parte inteira — e sem zeros à direita depois da vírgula. Um valor que entra em uma "
        "conta recebe os algarismos a mais que forem precisos para que a conta, refeita à mão com os números "
        "impressos, dê o resultado impresso até o seu último algarismo, contados os zeros que não se escrevem "
        "(817 vale 817%1), e que uma conta com ⌈ ⌉, ⌊ ⌋ ou inteiro( ) dê o mesmo inteiro. Cada valor aparece com "
        "os mesmos algarismos em todo o documento."_s.arg(locale.decimalPoint() + u"0"_s),
        u"Separador decimal: %1; milhares separados por %2 (%3); sinal de menos: −. Números menores que %4 ou a "
        "partir de 10¹⁵ são escritos como potência de 10 (%5)."_s.arg(separatorName(locale.decimalPoint()),
                                                                      separatorName(locale.groupSeparator()), example,
                                                                      numberText(exactNumber(0.001), locale), small),
        u"inteiro(x) é o inteiro mais próximo de x; um valor exatamente a meio caminho vai ao inteiro par "
        "(inteiro(%1) = 4; inteiro(%2) = 6). ⌈x⌉ é o menor inteiro não menor que x e ⌊x⌋, o maior inteiro não "
        "maior que x."_s.arg(k(4.5), k(5.5)),
        u"Um dado digitado é comparado com um limite da norma exatamente: øl = %1 mm não atende a øl ≥ 10 mm. Onde "
        "entra um valor calculado, dois valores que diferem em menos de uma parte em %2 são tomados como iguais: "
        "dois caminhos para o mesmo valor podem diferir nos últimos algarismos da precisão dupla, e ninguém constrói "
        "com essa precisão. O mesmo vale para ⌈x⌉ e ⌊x⌋ junto a um inteiro."_s.arg(
            k(9.99999), u"10"_s + superscriptInteger(static_cast<int>(std::log10(1 / kRelativeTolerance)))),
        u"A janela do programa e o arquivo GARNO7.TXT mostram os mesmos resultados no formato de cada campo "
        "(Pa sem casas decimais, As com duas)."_s,
    };
}

QList<ConstantRow> constantRows(const QLocale &locale)
{
    QList<ConstantRow> rows;
    for (const ConstantInfo &row : kConstants) {
        if (row.meaning.empty())
            continue;
        const QStringList where = whereUsed(row.id);
        if (where.isEmpty())
            continue;
        QString value = numberText(exactNumber(row.value), locale);
        if (!row.unit.empty())
            value += QChar(0x00A0) + fromUtf8(row.unit);
        QString meaning = withLocaleDecimals(fromUtf8(row.meaning), locale);
        if (row.source.document != Document::Conversion)
            meaning += u" Fonte: "_s + fromUtf8(sourceText(row.source)) + u'.';
        rows.append({value, formulaText(where.join(u"; "_s)), meaning});
    }
    return rows;
}

QList<RichText> references(bool withBoringLog)
{
    QList<RichText> list;
    for (const DocumentInfo &document : kDocuments) {
        // The methods compared over a boring log are cited where a report shows them.
        if (document.title.empty() || (document.cited == Cited::WithBoringLog && !withBoringLog))
            continue;
        RichText reference = RichText(fromUtf8(document.author)) + RichText(fromUtf8(document.title), kItalic) +
                             RichText(fromUtf8(document.rest));
        if (!document.use.empty())
            reference += u' ' + fromUtf8(document.use);
        list.append(reference);
    }
    return list;
}

} // namespace garno7
