#pragma once

// The worked example's document and small edits of its JSON, for the
// document tests.

#include "command/document.h"
#include "fixtures.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace garno7 {

inline void PrintTo(const DocumentInput &input, std::ostream *out)
{
    if (const double *number = std::get_if<double>(&input))
        *out << "number " << *number;
    else
        *out << "text \"" << std::get<QString>(input).toStdString() << '"';
}

inline void PrintTo(const DocumentVersion &version, std::ostream *out)
{
    *out << versionText(version).toStdString();
}

namespace document_test {

using namespace Qt::StringLiterals;

inline InputTexts workedExampleInputs(const QLocale &locale, const TypedTexts &changes = {})
{
    return InputTexts::readFrom(workedExampleStore(locale, changes));
}

inline PileDocument workedExampleDocument()
{
    return documentOf(workedExampleInputs(kComma), exampleIdentification(), kComma);
}

inline PileDocument read(const QByteArray &bytes)
{
    auto outcome = readDocument(bytes);
    if (const auto *refusal = std::get_if<DocumentRefusal>(&outcome))
        ADD_FAILURE() << "refused: " << refusal->cause.toStdString();
    return std::get_if<PileDocument>(&outcome) ? std::get<PileDocument>(outcome) : PileDocument{};
}

inline QString refusalOf(const QByteArray &bytes)
{
    auto outcome = readDocument(bytes);
    if (const auto *refusal = std::get_if<DocumentRefusal>(&outcome))
        return refusal->cause;
    return u"<aceito>"_s;
}

inline QJsonObject rootOf(const QByteArray &bytes)
{
    return QJsonDocument::fromJson(bytes).object();
}

// The worked example's file with one change made to its JSON.
inline QByteArray editedExample(const std::function<void(QJsonObject &root)> &edit)
{
    QJsonObject root = rootOf(writeDocument(workedExampleDocument()));
    edit(root);
    return QJsonDocument(root).toJson();
}

inline void editGroup(QJsonObject &root, const QString &group, const std::function<void(QJsonObject &)> &edit)
{
    QJsonObject inner = root.value(group).toObject();
    edit(inner);
    root.insert(group, inner);
}

} // namespace document_test
} // namespace garno7
