#include "command/modRun.h"

#include "command/fields.h"
#include "command/numbers.h"

#include <QDir>
#include <QSaveFile>
#include <QStringEncoder>

#include <array>
#include <optional>

using namespace Qt::StringLiterals;

namespace garno7 {

QString InMemoryFieldStore::text(QStringView fieldName) const
{
    return texts_.value(fieldName.toString());
}

void InMemoryFieldStore::setText(QStringView fieldName, const QString &text)
{
    texts_.insert(fieldName.toString(), text);
}

namespace {

struct NumericInput {
    QStringView field;
    double PileInputs::*member;
};

// In the window's Tab order, so the first bad field the user meets is the one named.
constexpr std::array<NumericInput, 10> kNumericInputs{{
    {u"txtBe", &PileInputs::Be},
    {u"txtDe", &PileInputs::De},
    {u"txtGamaf", &PileInputs::Gamaf},
    {u"txtP", &PileInputs::P},
    {u"txtM", &PileInputs::M},
    {u"txtNf", &PileInputs::Nf},
    {u"txtNp", &PileInputs::Np},
    {u"txtFil", &PileInputs::Fil},
    {u"txtFit", &PileInputs::Fit},
    {u"txtcob", &PileInputs::cob},
}};

constexpr std::array<QStringView, 14> kInputFields{
    u"txtBe", u"txtDe", u"txtBb", u"txtHb",    u"txtDet", u"txtDeb", u"txtNf",
    u"txtNp", u"txtP",  u"txtM",  u"txtGamaf", u"txtFil", u"txtFit", u"txtcob",
};

// Lines 1 to 9 of GARNO7.TXT; Hb comes before Bb here, unlike the window.
constexpr std::array<QStringView, 9> kFileTextLines{
    u"txtBe", u"txtDe", u"txtHb", u"txtBb", u"txtDet", u"txtDeb", u"txtFil", u"txtFit", u"txtcob",
};

struct ResultField {
    QStringView field;
    DisplayPattern pattern;
    double (*value)(const PileResults &);
};

// In the order Calcular writes them.
constexpr std::array<ResultField, 14> kResultFields{{
    {u"txtAf", DisplayPattern::Whole, [](const PileResults &r) { return r.Af; }},
    {u"txtAp", DisplayPattern::Whole, [](const PileResults &r) { return r.Ap; }},
    {u"txtcf", DisplayPattern::Whole, [](const PileResults &r) { return r.cf; }},
    {u"txtcp", DisplayPattern::Whole, [](const PileResults &r) { return r.cp; }},
    {u"txtPf", DisplayPattern::Whole, [](const PileResults &r) { return r.Pf; }},
    {u"txtPp", DisplayPattern::Whole, [](const PileResults &r) { return r.Pp; }},
    {u"txtPa", DisplayPattern::Whole, [](const PileResults &r) { return r.Pa; }},
    {u"txtPd", DisplayPattern::Whole, [](const PileResults &r) { return r.Pd; }},
    {u"txtAs", DisplayPattern::TwoDecimals, [](const PileResults &r) { return r.As; }},
    {u"txtNl", DisplayPattern::Count, [](const PileResults &r) { return static_cast<double>(r.Nl); }},
    {u"txtNt", DisplayPattern::Count, [](const PileResults &r) { return static_cast<double>(r.Nt); }},
    {u"txtsl", DisplayPattern::Count, [](const PileResults &r) { return static_cast<double>(r.sl); }},
    {u"txtst", DisplayPattern::Count, [](const PileResults &r) { return static_cast<double>(r.st); }},
    {u"txtlb", DisplayPattern::Length, [](const PileResults &r) { return static_cast<double>(r.lb); }},
}};

QString captionOf(QStringView fieldName)
{
    const FieldSpec *spec = findField(fieldName);
    return spec ? spec->caption.trimmed().toString() : fieldName.toString();
}

PreparationFailure describe(const CalculationFailure &failure, const QLocale &locale)
{
    const QString quantity =
        QString::fromUtf8(failure.quantity.data(), static_cast<qsizetype>(failure.quantity.size()));
    const QString half = locale.toString(0.5);
    switch (failure.cause) {
    case FailureCause::DivisionByZero:
        if (quantity == u"P")
            return {u"P não pode ser zero (divisão por zero no cálculo da excentricidade)"_s, u"txtP"_s};
        if (quantity == u"Be")
            return {u"Be não pode ser zero (divisão por zero no cálculo de Nd)"_s, u"txtBe"_s};
        if (quantity == u"Abar")
            return {u"Abar resultou zero: øl não pode ser zero (divisão por zero no cálculo de Nl)"_s, u"txtFil"_s};
        if (quantity == u"Nl")
            return {u"Nl resultou zero: As/Abar menor que %1"_s.arg(half), u"txtFil"_s};
        if (quantity == u"st")
            return {u"st resultou zero: 12·øl/10 menor que %1"_s.arg(half), u"txtFil"_s};
        return {u"%1 resultou zero (divisão por zero)"_s.arg(quantity), {}};
    case FailureCause::NotFinite:
        return {u"%1 fora do intervalo numérico (valor grande demais ou indefinido)"_s.arg(quantity), {}};
    case FailureCause::IntegerOutOfRange:
        return {u"%1 fora do intervalo -32768 a 32767"_s.arg(quantity), {}};
    }
    return {u"Falha no cálculo de %1"_s.arg(quantity), {}};
}

// Replaces the file atomically: a failed write leaves an earlier file as it
// was. Gives the system's reason on failure.
std::optional<QString> saveResultsFile(const QString &path, const QString &text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    QStringEncoder encoder(QStringConverter::System);
    const QByteArray bytes = encoder.encode(text);
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

// Nl, sl, st, lb and Nt: a space or a minus, the digits, one trailing space.
QString integerLine(std::int16_t value)
{
    return (value < 0 ? u"-"_s : u" "_s) + QString::number(std::abs(int{value})) + u' ';
}

} // namespace

QStringList inputFieldNames()
{
    QStringList names;
    for (QStringView name : kInputFields)
        names.append(name.toString());
    return names;
}

std::variant<PreparedCalculation, PreparationFailure> prepareCalculation(const FieldStore &fields,
                                                                         const QLocale &locale)
{
    PreparedCalculation prepared;
    for (QStringView name : kInputFields)
        prepared.typedTexts.insert(name.toString(), fields.text(name));

    for (const NumericInput &input : kNumericInputs) {
        const std::optional<double> number = readNumber(prepared.typedTexts.value(input.field.toString()), locale);
        if (!number)
            return PreparationFailure{u"Campo %1: valor ausente ou inválido"_s.arg(captionOf(input.field)),
                                      input.field.toString()};
        prepared.inputs.*input.member = *number;
    }

    CalculationOutcome outcome = calculate(prepared.inputs, prepared.fixed);
    if (const auto *failure = std::get_if<CalculationFailure>(&outcome))
        return describe(*failure, locale);
    prepared.design = std::get<PileDesign>(outcome);
    return prepared;
}

Message failureMessage(const PreparationFailure &failure)
{
    return {u"Preencha todos os campos dos dados\n"_s + failure.cause, MessageIcon::Critical};
}

QString resultsFileText(const QHash<QString, QString> &typedTexts, const PileResults &results)
{
    QString text;
    for (QStringView name : kFileTextLines)
        text += typedTexts.value(name.toString()) + u"\r\n"_s;
    for (std::int16_t value : {results.Nl, results.sl, results.st, results.lb, results.Nt})
        text += integerLine(value) + u"\r\n"_s;
    return text;
}

QList<std::pair<QString, QString>> resultTexts(const PileResults &results, const QLocale &locale)
{
    QList<std::pair<QString, QString>> texts;
    for (const ResultField &result : kResultFields)
        texts.append({result.field.toString(), formatNumber(result.value(results), result.pattern, locale)});
    return texts;
}

RunOutcome runCalculation(FieldStore &fields, MessagePresenter &messages, const QLocale &locale)
{
    auto prepared = prepareCalculation(fields, locale);
    if (const auto *failure = std::get_if<PreparationFailure>(&prepared)) {
        messages.show(failureMessage(*failure));
        return {RunOutcome::Status::Failed, failure->fieldName};
    }
    const auto &[typedTexts, inputs, fixed, design] = std::get<PreparedCalculation>(prepared);

    for (const auto &[field, text] : resultTexts(design.results, locale))
        fields.setText(field, text);

    const QString path = QDir::current().absoluteFilePath(kResultsFileName.toString());
    if (const auto reason = saveResultsFile(path, resultsFileText(typedTexts, design.results))) {
        messages.show({u"Não foi possível gravar o arquivo GARNO7.TXT\n"_s + *reason, MessageIcon::Critical});
        return {RunOutcome::Status::FileNotSaved, {}};
    }

    messages.show({u"O arquivo GARNO7.TXT foi escrito na pasta do programa\n"_s + QDir::toNativeSeparators(path),
                   MessageIcon::Information});
    return {RunOutcome::Status::Completed, {}};
}

} // namespace garno7
