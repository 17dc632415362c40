// The document's optional groups: the boring log the pile's Nf and Np come
// from, and the project's criteria.

#include "command/document_json.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace garno7::documentjson {
namespace {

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

} // namespace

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
        const std::optional<PileType> type =
            value.isString() ? pileTypeWithKey(value.toString().toStdString()) : std::nullopt;
        if (!type)
            return DocumentRefusal{u"%1 é %2, não sem_fluido nem com_fluido"_s.arg(where(kPileTypeKey), kindOf(value))};
        criteria.pileType = *type;
    }
    if (group.contains(kAggressivenessKey)) {
        const QJsonValue value = group.take(kAggressivenessKey);
        const std::optional<Aggressiveness> aggressiveness =
            value.isString() ? aggressivenessWithKey(value.toString().toStdString()) : std::nullopt;
        if (!aggressiveness)
            return DocumentRefusal{u"%1 é %2, não I, II, III nem IV"_s.arg(where(kAggressivenessKey), kindOf(value))};
        criteria.aggressiveness = *aggressiveness;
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

} // namespace garno7::documentjson
