#include "rendered_report.h"

#include "report/calculation_report.h"

#include <QPageSize>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace garno7::test {

std::string text(const QString &value)
{
    return value.toStdString();
}

QString runTool(const QString &tool, const QStringList &arguments)
{
    const QString path = QStandardPaths::findExecutable(tool);
    if (path.isEmpty()) {
        ADD_FAILURE() << text(tool) << " not found: install poppler-utils (tools/install-deps.sh --tests)";
        return {};
    }
    QProcess process;
    process.start(path, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

RenderedReport::RenderedReport(const PreparedCalculation &calculation, const Identification &identification,
                               const QLocale &locale)
{
    QPdfWriter writer(path());
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    pages = paintCalculationReport(writer, calculation, identification, locale, kIssuedAt);
}

QString RenderedReport::path() const
{
    return dir.filePath(u"memoria.pdf"_s);
}

QString RenderedReport::read(const QString &option) const
{
    return runTool(u"pdftotext"_s, {option, path(), u"-"_s});
}

QImage RenderedReport::image(int page, int dotsPerInch) const
{
    const QString stem = dir.filePath(u"page"_s);
    runTool(u"pdftoppm"_s,
            {u"-r"_s, QString::number(dotsPerInch), u"-f"_s, QString::number(page), u"-l"_s, QString::number(page),
             u"-aa"_s, u"no"_s, u"-aaVector"_s, u"no"_s, u"-png"_s, u"-singlefile"_s, path(), stem});
    return QImage(stem + u".png"_s).convertToFormat(QImage::Format_RGB32);
}

QStringList lines(const QString &layoutText)
{
    QStringList result;
    for (const QString &line : layoutText.split(u'\n'))
        result.append(line.trimmed());
    return result;
}

QString lineWith(const QString &layoutText, const QString &needle)
{
    for (const QString &line : layoutText.split(u'\n'))
        if (line.contains(needle))
            return line;
    return {};
}

QList<Word> words(const RenderedReport &report, QSizeF *pageSize)
{
    static const QRegularExpression pageTag(u"<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">"_s);
    static const QRegularExpression tag(u"<page |<word xMin=\"([\\d.-]+)\" yMin=\"([\\d.-]+)\" "
                                        "xMax=\"([\\d.-]+)\" yMax=\"([\\d.-]+)\">([^<]*)</word>"_s);
    const QString boxes = report.read(u"-bbox"_s);
    if (pageSize) {
        const QRegularExpressionMatch page = pageTag.match(boxes);
        *pageSize = QSizeF(page.captured(1).toDouble(), page.captured(2).toDouble());
    }
    QList<Word> result;
    int page = 0;
    for (const QRegularExpressionMatch &match : tag.globalMatch(boxes)) {
        if (match.captured(0).startsWith(u"<page")) {
            ++page;
            continue;
        }
        result.append({QRectF(QPointF(match.captured(1).toDouble(), match.captured(2).toDouble()),
                              QPointF(match.captured(3).toDouble(), match.captured(4).toDouble())),
                       match.captured(5), page});
    }
    return result;
}

} // namespace garno7::test
