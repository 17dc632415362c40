#pragma once

// A calculation report painted to a PDF and read back as a reader's tools
// read it: its text by pdftotext, its words' boxes, its pages as images.

#include "command/identification.h"
#include "command/prepared_calculation.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QLocale>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <string>

namespace garno7::test {

inline const QDateTime kIssuedAt{QDate(2025, 3, 5), QTime(14, 30)};

std::string text(const QString &value);

// The standard output of `tool` (from poppler-utils) run with `arguments`.
QString runTool(const QString &tool, const QStringList &arguments);

// The report of `calculation` as a PDF, read back by pdftotext with the
// given options ("-layout", "-bbox"). Pages are separated by form feeds.
class RenderedReport {
public:
    explicit RenderedReport(const PreparedCalculation &calculation, const Identification &identification = {},
                            const QLocale &locale = QLocale(QLocale::Portuguese, QLocale::Brazil));

    QString path() const;
    QString read(const QString &option = QStringLiteral("-layout")) const;
    QStringList pageTexts() const { return read().split(u'\f'); }
    // One page as an image, without smoothing, so that a colour drawn is the
    // colour read.
    QImage image(int page, int dotsPerInch) const;

    QTemporaryDir dir;
    int pages = 0;
};

// The lines of a layout text, trimmed.
QStringList lines(const QString &layoutText);

// The line of the layout text that holds `needle`, or nothing.
QString lineWith(const QString &layoutText, const QString &needle);

struct Word {
    QRectF box; // points, from the page's top left corner
    QString text;
    int page = 0;
};

// The words of `pdftotext -bbox`, page by page, and the page size.
QList<Word> words(const RenderedReport &report, QSizeF *pageSize = nullptr);

} // namespace garno7::test
