#include "command/document.h"

#include "command/atomic_file.h"
#include "command/numbers.h"
#include "command/quantity_text.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace garno7 {
namespace {

const QString kFormatKey = u"formato"_s;
const QString kVersionKey = u"versao"_s;
const QString kInputsKey = u"dados"_s;
const QString kIdentificationKey = u"identificacao"_s;
const QString kTypedNumbersKey = u"numeros"_s;
const QString kBoringLogKey = u"sondagem"_s;
const QString kCriteriaKey = u"criterios"_s;
const QString kPileTypeKey = u"tipo_estaca"_s;
const QString kAggressivenessKey = u"caa"_s;
const QString kAggregateKey = u"dmax"_s;
const QString kTipCleanedKey = u"limpeza_ponta"_s;
const QString kCapacityCriterionKey = u"criterio_capacidade"_s;
const QString kLogNameKey = u"nome"_s;
const QString kLogWaterKey = u"nivel_agua"_s;
const QString kLogHeadKey = u"profundidade_cabeca"_s;
const QString kLogMetresKey = u"metros"_s;
const QString kLogTypedNfKey = u"Nf_digitado"_s;
const QString kLogTypedNpKey = u"Np_digitado"_s;
const QString kMetreDepthKey = u"prof"_s;
const QString kMetreNKey = u"N"_s;
const QString kMetreSoilKey = u"classe"_s;
const QString kMetreDescriptionKey = u"descricao"_s;
const QString kRevisionsKey = u"revisoes"_s;

QString documentKeyOf(const QuantityInfo &row)
{
    return fromUtf8(row.column);
}

// A key as a refusal names it: "gf" (γf, Coeficiente de majoração das
// ações), "Bb" (Lado do bloco), "obra" (Obra).
QString named(const QuantityInfo &row)
{
    const QString key = documentKeyOf(row);
    const QString symbol = fromUtf8(row.symbol);
    const QString description = fromUtf8(row.description);
    if (key == symbol)
        return u"\"%1\" (%2)"_s.arg(key, description);
    return u"\"%1\" (%2, %3)"_s.arg(key, symbol, description);
}

QString named(const IdentificationField &field)
{
    return u"\"%1\" (%2)"_s.arg(field.key, field.label);
}

// A text from the file as a refusal may quote it: on one line and short.
QString quoted(const QString &text)
{
    constexpr qsizetype kShown = 24;
    QString shown = text.left(kShown);
    for (QChar &character : shown)
        if (character.category() == QChar::Other_Control || character.isSurrogate())
            character = QChar::ReplacementCharacter;
    return u'"' + shown + (text.size() > kShown ? u"…\""_s : u"\""_s);
}

QString kindOf(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Null:
        return u"null"_s;
    case QJsonValue::Bool:
        return value.toBool() ? u"true"_s : u"false"_s;
    case QJsonValue::Double:
        return u"um número"_s;
    case QJsonValue::String:
        return quoted(value.toString());
    case QJsonValue::Array:
        return u"uma lista"_s;
    case QJsonValue::Object:
        return u"um grupo de valores"_s;
    case QJsonValue::Undefined:
        break;
    }
    return u"indefinido"_s;
}

QString parseProblem(QJsonParseError::ParseError error)
{
    switch (error) {
    case QJsonParseError::NoError:
        break;
    case QJsonParseError::UnterminatedObject:
        return u"objeto sem fim"_s;
    case QJsonParseError::MissingNameSeparator:
        return u"falta \":\" depois de um nome"_s;
    case QJsonParseError::UnterminatedArray:
        return u"lista sem fim"_s;
    case QJsonParseError::MissingValueSeparator:
        return u"falta \",\" entre dois valores"_s;
    case QJsonParseError::IllegalValue:
        return u"valor inválido"_s;
    case QJsonParseError::TerminationByNumber:
        return u"número no fim do arquivo"_s;
    case QJsonParseError::IllegalNumber:
        return u"número inválido ou grande demais"_s;
    case QJsonParseError::IllegalEscapeSequence:
        return u"sequência de escape inválida"_s;
    case QJsonParseError::IllegalUTF8String:
        return u"texto que não é UTF-8"_s;
    case QJsonParseError::UnterminatedString:
        return u"texto sem aspas de fechamento"_s;
    case QJsonParseError::MissingObject:
        return u"falta um objeto"_s;
    case QJsonParseError::DeepNesting:
        return u"valores aninhados em profundidade demais"_s;
    case QJsonParseError::DocumentTooLarge:
        return u"documento grande demais"_s;
    case QJsonParseError::GarbageAtEnd:
        return u"conteúdo depois do fim do documento"_s;
    }
    return u"erro de sintaxe"_s;
}

// The bytes are the start of one UTF-8 character and no more.
bool isCutCharacter(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return false;
    const auto lead = static_cast<unsigned char>(bytes.front());
    const qsizetype length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return bytes.size() < length && std::all_of(bytes.begin() + 1, bytes.end(), [](char byte) {
               return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
           });
}

// Cut short, the file ends where the parser still wanted more: at its last
// byte, inside a word such as "tru", or inside a letter such as "á".
bool endsTooSoon(const QByteArray &bytes, const QJsonParseError &error)
{
    if (error.offset >= bytes.trimmed().size())
        return true;
    const QByteArray rest = bytes.sliced(error.offset).trimmed();
    constexpr std::array<const char *, 3> kWords{"true", "false", "null"};
    const auto beginsAWord = [&kWords](const QByteArray &text) {
        return std::any_of(kWords.begin(), kWords.end(),
                           [&text](const char *word) { return QByteArray(word).startsWith(text); });
    };
    // A word cut short ("fa" of false) at the end, wherever in it Qt points.
    const QByteArray trimmed = bytes.trimmed();
    qsizetype wordStart = trimmed.size();
    while (wordStart > 0 && std::isalpha(static_cast<unsigned char>(trimmed[wordStart - 1])))
        --wordStart;
    const QByteArray tail = trimmed.sliced(wordStart);
    return isCutCharacter(rest) || beginsAWord(rest) ||
           (!tail.isEmpty() && error.offset >= wordStart && beginsAWord(tail));
}

DocumentRefusal notJson(const QByteArray &bytes, const QJsonParseError &error)
{
    if (bytes.trimmed().isEmpty())
        return {u"O arquivo está vazio"_s};
    if (endsTooSoon(bytes, error))
        return {u"O documento está incompleto: o arquivo termina no byte %1"_s.arg(bytes.size())};
    // Qt points at or just past the first byte it could not take.
    return {
        u"O conteúdo não é JSON: %1 perto do byte %2"_s.arg(parseProblem(error.error)).arg(std::max(error.offset, 1))};
}

constexpr QByteArrayView kByteOrderMark = "\xEF\xBB\xBF";

// QJsonValue::toString() decodes a text kept as UTF-8 with QString::fromUtf8,
// which drops a byte order mark at its start: a text or a name beginning
// with U+FEFF would lose it, and a document would change when saved. A text
// written with the escape \uFEFF is kept as it is. The mark's three bytes
// are one character that no other contains, and outside a text they are no
// JSON (the document parsed without them), so only texts change.
QByteArray withEscapedByteOrderMarks(QByteArray json)
{
    return json.replace(kByteOrderMark, "\\uFEFF");
}

std::optional<DocumentRefusal> checkText(const QString &text, const QString &name)
{
    if (text.size() > kLongestDocumentText)
        return DocumentRefusal{u"%1 tem mais de %2 caracteres"_s.arg(name).arg(kLongestDocumentText)};
    if (text.contains(u'\n') || text.contains(u'\r'))
        return DocumentRefusal{u"%1 contém uma quebra de linha"_s.arg(name)};
    return std::nullopt;
}

// Digits as a number, the largest int for more: "1.99999999999" is a
// newer minor version, not a malformed one.
int saturatedNumber(QStringView digits)
{
    qint64 number = 0;
    for (const QChar digit : digits) {
        number = number * 10 + (digit.unicode() - u'0');
        if (number > std::numeric_limits<int>::max())
            return std::numeric_limits<int>::max();
    }
    return static_cast<int>(number);
}

std::optional<DocumentVersion> versionOf(const QJsonValue &value)
{
    static const QRegularExpression kForm(u"^([0-9]+)\\.([0-9]+)$"_s);
    if (!value.isString())
        return std::nullopt;
    const QRegularExpressionMatch match = kForm.match(value.toString());
    if (!match.hasMatch())
        return std::nullopt;
    return DocumentVersion{saturatedNumber(match.capturedView(1)), saturatedNumber(match.capturedView(2))};
}

std::optional<DocumentRefusal> checkHeader(const QJsonObject &root, DocumentVersion &version)
{
    const QString notOurs = u"O conteúdo não é um documento do GARNO7: "_s;
    if (!root.contains(kFormatKey))
        return DocumentRefusal{notOurs + u"falta \"formato\""_s};
    const QJsonValue format = root.value(kFormatKey);
    if (format != QJsonValue(kDocumentFormatName.toString()))
        return DocumentRefusal{notOurs + u"\"formato\" é %1"_s.arg(kindOf(format))};

    const std::optional<DocumentVersion> read = versionOf(root.value(kVersionKey));
    if (!read)
        return DocumentRefusal{
            u"A versão do formato (\"versao\") falta ou não tem a forma \"%1\""_s.arg(versionText(kDocumentVersion))};
    if (read->major > kDocumentVersion.major)
        return DocumentRefusal{u"O documento é da versão %1 do formato, mais nova que a que este programa lê (%2.x): "
                               "abra-o com um GARNO7 mais novo"_s.arg(versionText(*read))
                                   .arg(kDocumentVersion.major)};
    if (read->major < kDocumentVersion.major)
        return DocumentRefusal{u"A versão %1 do formato não existe"_s.arg(versionText(*read))};
    version = *read;
    return std::nullopt;
}

std::optional<DocumentRefusal> groupOf(const QJsonObject &root, const QString &key, QJsonObject &group)
{
    if (!root.contains(key))
        return DocumentRefusal{u"Falta o grupo \"%1\""_s.arg(key)};
    const QJsonValue value = root.value(key);
    if (!value.isObject())
        return DocumentRefusal{u"\"%1\" é %2, não um grupo de valores"_s.arg(key, kindOf(value))};
    group = value.toObject();
    return std::nullopt;
}

std::optional<DocumentRefusal> readInputs(QJsonObject group, PileDocument &document)
{
    for (const QuantityInfo &row : inputQuantities()) {
        const QString key = documentKeyOf(row);
        if (!group.contains(key))
            return DocumentRefusal{u"Falta %1 em \"%2\""_s.arg(named(row), kInputsKey)};
        const QJsonValue value = group.take(key);
        const bool numeric = row.input != nullptr;
        if (numeric && value.isDouble()) {
            if (!std::isfinite(value.toDouble()))
                return DocumentRefusal{u"%1 está fora do intervalo numérico"_s.arg(named(row))};
            document.input(row.id) = value.toDouble();
            continue;
        }
        if (!value.isString())
            return DocumentRefusal{(numeric ? u"%1 é %2, não um número nem um texto"_s : u"%1 é %2, não um texto"_s)
                                       .arg(named(row), kindOf(value))};
        if (auto refusal = checkText(value.toString(), named(row)))
            return refusal;
        document.input(row.id) = value.toString();
    }
    document.unknown.inputs = group;
    return std::nullopt;
}

std::optional<DocumentRefusal> readRevisions(const QJsonValue &value, QList<Revision> &revisions)
{
    const QString where = u"\"%1\" em \"%2\""_s.arg(kRevisionsKey, kIdentificationKey);
    if (!value.isArray())
        return DocumentRefusal{u"%1 é %2, não uma lista"_s.arg(where, kindOf(value))};
    const QJsonArray list = value.toArray();
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString item = u"revisão %1 de %2"_s.arg(i + 1).arg(where);
        if (!list[i].isObject())
            return DocumentRefusal{u"A %1 é %2, não um grupo de valores"_s.arg(item, kindOf(list[i]))};
        QJsonObject group = list[i].toObject();
        Revision revision;
        for (const RevisionField &field : kRevisionFields) {
            const QString key = field.key.toString();
            if (!group.contains(key))
                return DocumentRefusal{u"Falta \"%1\" (%2) na %3"_s.arg(key, field.label, item)};
            const QJsonValue text = group.take(key);
            const QString name = u"\"%1\" (%2) da %3"_s.arg(key, field.label, item);
            if (!text.isString())
                return DocumentRefusal{u"%1 é %2, não um texto"_s.arg(name, kindOf(text))};
            if (auto refusal = checkText(text.toString(), name))
                return refusal;
            revision.*field.member = text.toString();
        }
        revision.otherKeys = group;
        revisions.append(revision);
    }
    return std::nullopt;
}

std::optional<DocumentRefusal> readIdentification(QJsonObject group, PileDocument &document)
{
    // A document older than the revisions has only the first fields, and
    // whatever else it holds is some newer program's, kept as it was.
    const bool withRevisions = document.version >= kVersionWithRevisions;
    const std::size_t fields = withRevisions ? kIdentificationFields.size() : kFieldsBeforeRevisions;
    for (std::size_t i = 0; i < fields; ++i) {
        const IdentificationField &field = kIdentificationFields[i];
        const QString key = field.key.toString();
        if (!group.contains(key))
            return DocumentRefusal{u"Falta %1 em \"%2\""_s.arg(named(field), kIdentificationKey)};
        const QJsonValue value = group.take(key);
        if (!value.isString())
            return DocumentRefusal{u"%1 é %2, não um texto"_s.arg(named(field), kindOf(value))};
        if (auto refusal = checkText(value.toString(), named(field)))
            return refusal;
        document.identification.*field.member = value.toString();
    }
    if (withRevisions) {
        if (!group.contains(kRevisionsKey))
            return DocumentRefusal{
                u"Falta \"%1\" (revisões anteriores) em \"%2\""_s.arg(kRevisionsKey, kIdentificationKey)};
        if (auto refusal = readRevisions(group.take(kRevisionsKey), document.identification.revisoes))
            return refusal;
    }
    document.unknown.identification = group;
    return std::nullopt;
}

// What Bb, Hb, Deb and Det read as where they were typed, from a document
// that says. In an older document "numeros" can only be one that an older
// program kept without knowing it while it changed those texts, so it is
// dropped there.
std::optional<DocumentRefusal> readTypedNumbers(const QJsonObject &root, PileDocument &document)
{
    if (document.version < kVersionWithTypedNumbers || !root.contains(kTypedNumbersKey))
        return std::nullopt;
    QJsonObject group;
    if (auto refusal = groupOf(root, kTypedNumbersKey, group))
        return refusal;
    TypedNumbers numbers;
    for (const QuantityInfo &row : inputQuantities()) {
        const QString key = documentKeyOf(row);
        if (row.input || !group.contains(key))
            continue;
        const QJsonValue value = group.take(key);
        if (!value.isDouble())
            return DocumentRefusal{
                u"%1 em \"%2\" é %3, não um número"_s.arg(named(row), kTypedNumbersKey, kindOf(value))};
        numbers[indexOf(row.id)] = value.toDouble();
    }
    document.typedNumbers = numbers;
    document.unknown.typedNumbers = group;
    return std::nullopt;
}

// A depth of the boring log group: a finite number, not negative.
std::optional<DocumentRefusal> logDepth(const QJsonValue &value, const QString &name, double &depth)
{
    if (!value.isDouble() || !std::isfinite(value.toDouble()))
        return DocumentRefusal{u"%1 é %2, não uma profundidade em metros"_s.arg(name, kindOf(value))};
    if (value.toDouble() < 0)
        return DocumentRefusal{u"%1 é negativa"_s.arg(name)};
    depth = value.toDouble();
    return std::nullopt;
}

std::optional<DocumentRefusal> logText(QJsonObject &group, const QString &key, const QString &name, QString &text,
                                       bool required)
{
    if (!group.contains(key)) {
        if (required)
            return DocumentRefusal{u"Falta \"%1\" em %2"_s.arg(key, name)};
        return std::nullopt;
    }
    const QJsonValue value = group.take(key);
    const QString where = u"\"%1\" em %2"_s.arg(key, name);
    if (!value.isString())
        return DocumentRefusal{u"%1 é %2, não um texto"_s.arg(where, kindOf(value))};
    if (auto refusal = checkText(value.toString(), where))
        return refusal;
    text = value.toString();
    return std::nullopt;
}

std::optional<DocumentRefusal> readMetre(QJsonValue value, qsizetype index, DocumentLog &attached, UnknownKeys &unknown)
{
    const QString name = u"\"%1\", metro %2 de \"%3\""_s.arg(kBoringLogKey).arg(index + 1).arg(kLogMetresKey);
    if (!value.isObject())
        return DocumentRefusal{u"%1 é %2, não um grupo de valores"_s.arg(name, kindOf(value))};
    QJsonObject metre = value.toObject();
    if (!metre.contains(kMetreDepthKey))
        return DocumentRefusal{u"Falta \"%1\" em %2"_s.arg(kMetreDepthKey, name)};
    double depth = 0;
    if (auto refusal = logDepth(metre.take(kMetreDepthKey), u"\"%1\" em %2"_s.arg(kMetreDepthKey, name), depth))
        return refusal;
    QString N, soil, description;
    if (auto refusal = logText(metre, kMetreNKey, name, N, true))
        return refusal;
    if (auto refusal = logText(metre, kMetreSoilKey, name, soil, true))
        return refusal;
    if (auto refusal = logText(metre, kMetreDescriptionKey, name, description, false))
        return refusal;
    const auto count = readBlowCount(N.toStdString());
    if (const auto *why = std::get_if<std::string>(&count))
        return DocumentRefusal{u"%1: N %2: %3"_s.arg(name, quoted(N), QString::fromStdString(*why))};
    const std::optional<SoilClass> soilClass = soilClassNamed(soil.toStdString());
    if (!soilClass)
        return DocumentRefusal{u"%1: a classe %2 não é da lista do programa"_s.arg(name, quoted(soil))};
    attached.log.metres.push_back(logMetre(depth, std::get<BlowCount>(count), *soilClass, description.toStdString()));
    unknown.metres.append(metre);
    return std::nullopt;
}

// The boring log attached to the pile. In a document older than the
// boring log, "sondagem" can only be one that an older program kept without
// reading it while the data it gives Nf and Np to may have changed: it is
// left out, and the window says so.
std::optional<DocumentRefusal> readBoringLogGroup(const QJsonObject &root, PileDocument &document)
{
    if (!root.contains(kBoringLogKey))
        return std::nullopt;
    if (document.version < kVersionWithBoringLog) {
        document.staleBoringLogDropped = true;
        return std::nullopt;
    }
    QJsonObject group;
    if (auto refusal = groupOf(root, kBoringLogKey, group))
        return refusal;
    const QString name = u"\"%1\""_s.arg(kBoringLogKey);
    DocumentLog attached;
    QString logName;
    if (auto refusal = logText(group, kLogNameKey, name, logName, true))
        return refusal;
    attached.log.name = logName.toStdString();
    if (!group.contains(kLogWaterKey))
        return DocumentRefusal{u"Falta \"%1\" em %2"_s.arg(kLogWaterKey, name)};
    if (const QJsonValue water = group.take(kLogWaterKey); !water.isNull()) {
        double level = 0;
        if (auto refusal = logDepth(water, u"\"%1\" em %2"_s.arg(kLogWaterKey, name), level))
            return refusal;
        attached.log.waterLevel = level;
    }
    if (group.contains(kLogHeadKey)) {
        double head = 0;
        if (auto refusal = logDepth(group.take(kLogHeadKey), u"\"%1\" em %2"_s.arg(kLogHeadKey, name), head))
            return refusal;
        attached.headDepth = head;
    }
    if (auto refusal = logText(group, kLogTypedNfKey, name, attached.typedNf, false))
        return refusal;
    if (auto refusal = logText(group, kLogTypedNpKey, name, attached.typedNp, false))
        return refusal;
    if (!group.contains(kLogMetresKey))
        return DocumentRefusal{u"Falta \"%1\" em %2"_s.arg(kLogMetresKey, name)};
    const QJsonValue metres = group.take(kLogMetresKey);
    if (!metres.isArray())
        return DocumentRefusal{u"\"%1\" em %2 é %3, não uma lista"_s.arg(kLogMetresKey, name, kindOf(metres))};
    const QJsonArray list = metres.toArray();
    if (list.size() > static_cast<qsizetype>(kMostMetres))
        return DocumentRefusal{u"%1 tem mais de %2 metros"_s.arg(name).arg(kMostMetres)};
    UnknownKeys &unknown = document.unknown;
    unknown.metres.clear();
    for (qsizetype i = 0; i < list.size(); ++i)
        if (auto refusal = readMetre(list[i], i, attached, unknown))
            return refusal;
    if (const std::optional<LogProblem> problem = logProblem(attached.log))
        return DocumentRefusal{u"%1, metro %2 de \"%3\": %4"_s.arg(name)
                                   .arg(problem->metre + 1)
                                   .arg(kLogMetresKey, QString::fromStdString(problem->text))};
    if (std::all_of(unknown.metres.begin(), unknown.metres.end(), [](const QJsonObject &m) { return m.isEmpty(); }))
        unknown.metres.clear();
    unknown.boringLog = group;
    document.boringLog = std::move(attached);
    return std::nullopt;
}

QJsonObject boringLogGroup(const DocumentLog &attached, const UnknownKeys &unknown)
{
    QJsonObject group = unknown.boringLog;
    group.insert(kLogNameKey, QString::fromStdString(attached.log.name));
    group.insert(kLogWaterKey, attached.log.waterLevel ? QJsonValue(*attached.log.waterLevel) : QJsonValue());
    if (attached.headDepth)
        group.insert(kLogHeadKey, *attached.headDepth);
    group.insert(kLogTypedNfKey, attached.typedNf);
    group.insert(kLogTypedNpKey, attached.typedNp);
    QJsonArray metres;
    const std::vector<LogMetre> &list = attached.log.metres;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto index = static_cast<qsizetype>(i);
        // What a newer version wrote beside a metre goes back with that metre.
        QJsonObject metre = index < unknown.metres.size() ? unknown.metres[index] : QJsonObject();
        metre.insert(kMetreDepthKey, list[i].depth);
        metre.insert(kMetreNKey, QString::fromStdString(blowCountText(list[i])));
        metre.insert(kMetreSoilKey, QString::fromUtf8(soilClassInfo(list[i].soil).key));
        metre.insert(kMetreDescriptionKey, QString::fromStdString(list[i].description));
        metres.append(metre);
    }
    group.insert(kLogMetresKey, metres);
    return group;
}

// The project's criteria; a key left out keeps its default.
std::optional<DocumentRefusal> readCriteriaGroup(const QJsonObject &root, PileDocument &document)
{
    if (document.version < kVersionWithCriteria || !root.contains(kCriteriaKey))
        return std::nullopt;
    QJsonObject group;
    if (auto refusal = groupOf(root, kCriteriaKey, group))
        return refusal;
    const auto where = [](const QString &key) { return u"\"%1\" em \"%2\""_s.arg(key, kCriteriaKey); };
    ProjectCriteria &criteria = document.criteria;
    if (group.contains(kPileTypeKey)) {
        const QJsonValue value = group.take(kPileTypeKey);
        const auto found = std::find_if(kPileTypes.begin(), kPileTypes.end(), [&](const PileTypeInfo &type) {
            return value.isString() && value.toString() == QString::fromUtf8(type.key);
        });
        if (found == kPileTypes.end())
            return DocumentRefusal{u"%1 é %2, não sem_fluido nem com_fluido"_s.arg(where(kPileTypeKey), kindOf(value))};
        criteria.pileType = found->id;
    }
    if (group.contains(kAggressivenessKey)) {
        const QJsonValue value = group.take(kAggressivenessKey);
        const auto found =
            std::find_if(kAggressiveness.begin(), kAggressiveness.end(), [&](const AggressivenessInfo &item) {
                return value.isString() && value.toString() == QString::fromUtf8(item.key);
            });
        if (found == kAggressiveness.end())
            return DocumentRefusal{u"%1 é %2, não I, II, III nem IV"_s.arg(where(kAggressivenessKey), kindOf(value))};
        criteria.aggressiveness = found->id;
    }
    if (group.contains(kAggregateKey)) {
        const QJsonValue value = group.take(kAggregateKey);
        if (!value.isDouble() || !(value.toDouble() > 0) || !std::isfinite(value.toDouble()))
            return DocumentRefusal{u"%1 é %2, não um número positivo"_s.arg(where(kAggregateKey), kindOf(value))};
        criteria.aggregateSize = value.toDouble();
    }
    if (group.contains(kTipCleanedKey)) {
        const QJsonValue value = group.take(kTipCleanedKey);
        if (!value.isBool())
            return DocumentRefusal{u"%1 é %2, não true nem false"_s.arg(where(kTipCleanedKey), kindOf(value))};
        criteria.tipCleaned = value.toBool();
    }
    if (group.contains(kCapacityCriterionKey)) {
        const QJsonValue value = group.take(kCapacityCriterionKey);
        const std::optional<CapacityCriterion> criterion =
            value.isString() ? criterionWithKey(value.toString().toStdString()) : std::nullopt;
        if (!criterion)
            return DocumentRefusal{
                u"%1 é %2, não menor, sk, dq nem av"_s.arg(where(kCapacityCriterionKey), kindOf(value))};
        criteria.capacity = *criterion;
    }
    document.unknown.criteria = group;
    return std::nullopt;
}

QJsonObject criteriaGroup(const ProjectCriteria &criteria, const UnknownKeys &unknown)
{
    QJsonObject group = unknown.criteria;
    group.insert(kPileTypeKey, QString::fromUtf8(pileTypeInfo(criteria.pileType).key));
    group.insert(kAggressivenessKey,
                 QString::fromUtf8(kAggressiveness[static_cast<std::size_t>(criteria.aggressiveness)].key));
    group.insert(kAggregateKey, criteria.aggregateSize);
    group.insert(kTipCleanedKey, criteria.tipCleaned);
    group.insert(kCapacityCriterionKey, QString::fromUtf8(criterionInfo(criteria.capacity).key));
    return group;
}

} // namespace

QString versionText(DocumentVersion version)
{
    return u"%1.%2"_s.arg(version.major).arg(version.minor);
}

std::variant<PileDocument, DocumentRefusal> readDocument(const QByteArray &bytes)
{
    // Some editors begin UTF-8 files with a byte order mark; JSON has none.
    const QByteArray json = bytes.startsWith(kByteOrderMark) ? bytes.sliced(3) : bytes;
    QJsonParseError error;
    QJsonDocument parsed = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        return notJson(json, error);
    if (json.contains(kByteOrderMark))
        parsed = QJsonDocument::fromJson(withEscapedByteOrderMarks(json));
    if (!parsed.isObject())
        return DocumentRefusal{u"O conteúdo não é um documento do GARNO7: o JSON não é um objeto"_s};

    QJsonObject root = parsed.object();
    PileDocument document;
    if (auto refusal = checkHeader(root, document.version))
        return *refusal;
    QJsonObject group;
    if (auto refusal = groupOf(root, kInputsKey, group))
        return *refusal;
    if (auto refusal = readInputs(group, document))
        return *refusal;
    if (auto refusal = groupOf(root, kIdentificationKey, group))
        return *refusal;
    if (auto refusal = readIdentification(group, document))
        return *refusal;
    if (auto refusal = readTypedNumbers(root, document))
        return *refusal;
    if (auto refusal = readBoringLogGroup(root, document))
        return *refusal;
    if (auto refusal = readCriteriaGroup(root, document))
        return *refusal;

    for (const QString &known :
         {kFormatKey, kVersionKey, kInputsKey, kIdentificationKey, kTypedNumbersKey, kBoringLogKey})
        root.remove(known);
    if (document.version >= kVersionWithCriteria)
        root.remove(kCriteriaKey);
    document.unknown.document = root;
    return document;
}

QByteArray writeDocument(const PileDocument &document)
{
    QJsonObject inputs = document.unknown.inputs;
    for (const QuantityInfo &row : inputQuantities())
        inputs.insert(documentKeyOf(row),
                      std::visit([](const auto &value) { return QJsonValue(value); }, document.input(row.id)));

    QJsonObject identification = document.unknown.identification;
    const bool withRevisions = document.version >= kVersionWithRevisions;
    const std::size_t fields = withRevisions ? kIdentificationFields.size() : kFieldsBeforeRevisions;
    for (std::size_t i = 0; i < fields; ++i)
        identification.insert(kIdentificationFields[i].key.toString(),
                              document.identification.*kIdentificationFields[i].member);
    if (withRevisions) {
        QJsonArray revisions;
        for (const Revision &revision : document.identification.revisoes) {
            QJsonObject item = revision.otherKeys;
            for (const RevisionField &field : kRevisionFields)
                item.insert(field.key.toString(), revision.*field.member);
            revisions.append(item);
        }
        identification.insert(kRevisionsKey, revisions);
    }

    QJsonObject root = document.unknown.document;
    root.insert(kFormatKey, kDocumentFormatName.toString());
    root.insert(kVersionKey, versionText(document.version));
    root.insert(kInputsKey, inputs);
    root.insert(kIdentificationKey, identification);
    if (document.typedNumbers) {
        QJsonObject numbers = document.unknown.typedNumbers;
        for (const QuantityInfo &row : inputQuantities())
            if (const std::optional<double> number = (*document.typedNumbers)[indexOf(row.id)]; number && !row.input)
                numbers.insert(documentKeyOf(row), *number);
        root.insert(kTypedNumbersKey, numbers);
    }
    if (document.boringLog)
        root.insert(kBoringLogKey, boringLogGroup(*document.boringLog, document.unknown));
    if (document.version >= kVersionWithCriteria)
        root.insert(kCriteriaKey, criteriaGroup(document.criteria, document.unknown));
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

PileDocument documentOf(const InputTexts &typed, const Identification &identification, const QLocale &locale,
                        const KeptTexts &kept)
{
    PileDocument document;
    TypedNumbers numbers;
    for (const QuantityInfo &row : inputQuantities()) {
        const QString &text = typed[row.id];
        const std::optional<double> number = kept.holds(row.id, text) ? std::nullopt : readNumber(text, locale);
        if (row.input && number)
            document.input(row.id) = *number;
        else
            document.input(row.id) = text;
        if (!row.input)
            numbers[indexOf(row.id)] = number;
    }
    document.typedNumbers = numbers;
    document.identification = identification;
    return document;
}

InputTexts inputTextsOf(const PileDocument &document, const QLocale &locale)
{
    InputTexts texts;
    for (const QuantityInfo &row : inputQuantities()) {
        const DocumentInput &input = document.input(row.id);
        if (const double *number = std::get_if<double>(&input)) {
            texts[row.id] = formatNumber(*number, DisplayFormat::Shortest, locale);
            continue;
        }
        const QString &text = std::get<QString>(input);
        const std::optional<double> typedNumber =
            document.typedNumbers ? (*document.typedNumbers)[indexOf(row.id)] : std::nullopt;
        const bool readsAlike = !typedNumber || readNumber(text, locale) == typedNumber;
        texts[row.id] = readsAlike ? text : formatNumber(*typedNumber, DisplayFormat::Shortest, locale);
    }
    return texts;
}

KeptTexts keptTextsOf(const PileDocument &document, const QLocale &locale)
{
    KeptTexts kept;
    for (const QuantityInfo &row : inputQuantities()) {
        const QString *text = std::get_if<QString>(&document.input(row.id));
        if (!text)
            continue;
        // A numeric input's text was no number where it was saved, or it
        // would have been saved as one.
        const bool wasNoNumber = row.input || (document.typedNumbers && !(*document.typedNumbers)[indexOf(row.id)]);
        if (wasNoNumber && readNumber(*text, locale))
            kept.keep(row.id, *text);
    }
    return kept;
}

std::optional<double> readFieldNumber(const FieldStore &fields, Quantity quantity, const QLocale &locale)
{
    return fields.isKeptText(quantity) ? std::nullopt : readNumber(fields.text(quantity), locale);
}

QString keptTextCause(Quantity quantity, const QString &text)
{
    return u"Campo %1: %2 não era número onde o documento foi salvo; digite o valor"_s.arg(captionOf(quantity),
                                                                                           quoted(text));
}

// Short lines: a message box keeps each line whole.
std::optional<QString> openingNotice(const PileDocument &document, const KeptTexts &kept)
{
    QStringList lines;
    if (document.version > kDocumentVersion) {
        const QString newer = versionText(document.version);
        const QString ours = versionText(kDocumentVersion);
        lines << u"O documento é da versão %1 do formato, mais nova que a deste programa (%2),"_s.arg(newer, ours)
              << u"e foi aberto só para leitura: Salvar pede um novo nome e grava na versão %1,"_s.arg(ours)
              << u"com o que este programa não lê guardado como estava. O arquivo aberto não muda."_s;
    }
    if (document.staleBoringLogDropped) {
        if (!lines.isEmpty())
            lines << QString();
        lines << u"O documento traz uma sondagem gravada por um programa que não a lia (versão %1):"_s.arg(
                     versionText(document.version))
              << u"os dados podem ter mudado depois dela, e ela não foi anexada. Importe-a de novo em"_s
              << u"Calcular > Sondagem… se for a desta estaca."_s;
    }
    if (!kept.isEmpty()) {
        if (!lines.isEmpty())
            lines << QString();
        lines << u"Estes textos não eram números onde o documento foi salvo (outro separador"_s
              << u"decimal?) e não são lidos como números aqui; digite os valores:"_s;
        for (const QuantityInfo &row : inputQuantities())
            if (const std::optional<QString> &text = kept[row.id])
                lines << u"%1: %2"_s.arg(captionOf(row.id), quoted(*text));
    }
    if (lines.isEmpty())
        return std::nullopt;
    return lines.join(u'\n');
}

std::variant<PileDocument, DocumentRefusal> readDocumentFile(const QString &path)
{
    const QFileInfo about(path);
    if (about.exists() && !about.isFile())
        return DocumentRefusal{u"Não é um arquivo comum (é uma pasta ou um dispositivo)"_s};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return DocumentRefusal{file.errorString()};
    const QByteArray bytes = file.read(kLargestDocumentFile + 1);
    if (file.error() != QFileDevice::NoError)
        return DocumentRefusal{file.errorString()};
    if (bytes.size() > kLargestDocumentFile)
        return DocumentRefusal{u"O arquivo tem mais de %1 MiB, grande demais para um documento do GARNO7"_s.arg(
            kLargestDocumentFile / (1024 * 1024))};
    return readDocument(bytes);
}

QString documentFileOf(const QString &path)
{
    const QFileInfo about(path);
    if (!about.isSymLink())
        return path;
    const QString target = about.canonicalFilePath();
    if (target.isEmpty() || !QFileInfo(target).isFile())
        return path;
    return target;
}

std::optional<QString> saveDocumentFile(const QString &path, const PileDocument &document)
{
    return writeFileAtomically(path, writeDocument(document));
}

} // namespace garno7
