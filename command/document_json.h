#pragma once

// The document's JSON, as its readers and writers share it: how a refusal
// quotes a text and names a value's kind, a group taken from the root, a
// text checked as a field can show it, and the optional groups (the boring
// log and the project's criteria) read and written. Used by
// command/document.cpp only; the format itself is described there and in
// command/document.h.

#include "command/document.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace garno7::documentjson {

inline const QString kBoringLogKey = QStringLiteral("sondagem");
inline const QString kCriteriaKey = QStringLiteral("criterios");

// A text from the file as a refusal may quote it: on one line and short.
QString quoted(const QString &text);
// A JSON value's kind as a refusal names it: "um número", "uma lista", …
QString kindOf(const QJsonValue &value);
// The group `key` of `root`, refused when missing or not an object.
std::optional<DocumentRefusal> groupOf(const QJsonObject &root, const QString &key, QJsonObject &group);
// A text no longer than a field holds, on one line.
std::optional<DocumentRefusal> checkText(const QString &text, const QString &name);

// The boring log attached to the pile (version 1.2 on), into
// `document.boringLog` and its unknown keys; and written back.
std::optional<DocumentRefusal> readBoringLogGroup(const QJsonObject &root, PileDocument &document);
QJsonObject boringLogGroup(const DocumentLog &attached, const UnknownKeys &unknown);

// The project's criteria (version 1.2 on); a key left out keeps its default.
std::optional<DocumentRefusal> readCriteriaGroup(const QJsonObject &root, PileDocument &document);
QJsonObject criteriaGroup(const ProjectCriteria &criteria, const UnknownKeys &unknown);

} // namespace garno7::documentjson
