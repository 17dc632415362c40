#pragma once

// The pile design document, *.garno7: UTF-8 JSON with the format's name and
// version, the fourteen inputs and the identification; nothing derived, so
// the results are recalculated whenever a document is opened.
//
//   {"formato": "GARNO7", "versao": "1.0",
//    "dados": {"Be": 40, "gf": 1.4, "Bb": "60", ...},
//    "identificacao": {"obra": "...", "estaca": "E12", ...}}
//
// "dados" is keyed by the quantity table's document key (`column`),
// "identificacao" by kIdentificationFields' key. A numeric input holds its
// number, written with a decimal point whatever the locale; when the field
// held no number (blank, or a text that did not read as one) it holds the
// text as typed, so saving never loses what was typed. Bb, Hb, Deb and Det
// are always texts as typed. Keys this version does not know are kept and
// written back. Reading and writing are pure functions over bytes.

#include "calc/quantities.h"
#include "command/field_store.h"
#include "command/identification.h"

#include <QByteArray>
#include <QJsonObject>
#include <QLocale>
#include <QString>

#include <array>
#include <optional>
#include <variant>

namespace garno7 {

inline constexpr QStringView kDocumentSuffix = u"garno7";
inline constexpr QStringView kDocumentFormatName = u"GARNO7";
inline constexpr int kDocumentMajorVersion = 1;
inline constexpr int kDocumentMinorVersion = 0;

// A QLineEdit holds no more characters, so no longer text can have been
// typed, and a longer one would be cut when shown.
inline constexpr qsizetype kLongestDocumentText = 32767;

// A document is a few kilobytes; a file far larger than any is refused
// before it is read into memory.
inline constexpr qint64 kLargestDocumentFile = 16 * 1024 * 1024;

// One input as a document keeps it: the number a numeric input held, or the
// text as typed.
using DocumentInput = std::variant<double, QString>;

// What a newer version wrote that this one does not read, by where it was.
struct UnknownKeys {
    QJsonObject document;       // beside "formato", "versao", "dados", "identificacao"
    QJsonObject inputs;         // inside "dados"
    QJsonObject identification; // inside "identificacao"

    friend bool operator==(const UnknownKeys &, const UnknownKeys &) = default;
};

struct PileDocument {
    std::array<DocumentInput, kInputCount> inputs; // by indexOf(quantity)
    Identification identification;
    UnknownKeys unknown;

    const DocumentInput &input(Quantity quantity) const { return inputs[indexOf(quantity)]; }
    DocumentInput &input(Quantity quantity) { return inputs[indexOf(quantity)]; }

    friend bool operator==(const PileDocument &, const PileDocument &) = default;
};

// Why a file is not opened: one line of Portuguese naming the problem.
struct DocumentRefusal {
    QString cause;
};

// A document, or the refusal of bytes that are not JSON, not a GARNO7
// document, of a newer major version, truncated, missing a key or holding a
// value of the wrong kind.
std::variant<PileDocument, DocumentRefusal> readDocument(const QByteArray &bytes);

// The document as UTF-8 JSON, indented, keys in alphabetical order.
QByteArray writeDocument(const PileDocument &document);

// The document of what the window holds: a numeric input's text that reads
// as a number under `locale` is kept as that number, any other text as typed.
PileDocument documentOf(const InputTexts &typed, const Identification &identification, const QLocale &locale);

// The texts the window shows for a document's inputs: numbers in their
// shortest form with the locale's decimal separator, texts as kept.
InputTexts inputTextsOf(const PileDocument &document, const QLocale &locale);

// Reads the document file at `path`; the refusal gives the system's reason
// when the file cannot be read.
std::variant<PileDocument, DocumentRefusal> readDocumentFile(const QString &path);

// The file a document read from `path` is saved back to: the regular file a
// symbolic link names, resolved when the document is opened, as editors do,
// so that Salvar replaces the document and leaves the link as it is; `path`
// itself otherwise (a link to anything else is then refused when saving).
QString documentFileOf(const QString &path);

// Replaces the file at `path` with the document as one step; the system's
// reason when it could not.
std::optional<QString> saveDocumentFile(const QString &path, const PileDocument &document);

} // namespace garno7
