#include "command/document_json.h"

using namespace Qt::StringLiterals;

namespace garno7::documentjson {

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

std::optional<DocumentRefusal> checkText(const QString &text, const QString &name)
{
    if (text.size() > kLongestDocumentText)
        return DocumentRefusal{u"%1 tem mais de %2 caracteres"_s.arg(name).arg(kLongestDocumentText)};
    if (text.contains(u'\n') || text.contains(u'\r'))
        return DocumentRefusal{u"%1 contém uma quebra de linha"_s.arg(name)};
    return std::nullopt;
}

} // namespace garno7::documentjson
