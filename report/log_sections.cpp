#include "report/log_sections.h"

#include "report/report_style.h"

#include <QPainter>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace garno7 {

LogFigureObject::LogFigureObject(QSizeF size, LogPlot plot, const QLocale &locale)
    : size_(size), plot_(std::move(plot)), locale_(locale)
{
}

void LogFigureObject::drawObject(QPainter *painter, const QRectF &rect, QTextDocument *, int, const QTextFormat &)
{
    paintLogPlots(*painter, rect, plot_, PlotStyle{reportFont(kSmallPointSize)}, locale_);
}

QSizeF logFigureSize(double bodyWidth, double dotsPerMm)
{
    const double width = std::min(kFigureWidthMm * dotsPerMm, bodyWidth);
    return {width, width * 0.8};
}

namespace {

// 4.4: the three methods at the pile's length side by side, then each
// method's working and the metres it reads.
void writeMethodSection(ReportWriter &out, const MethodReport &methods)
{
    out.heading(u"4.4 Capacidade pelos três métodos"_s, 2);
    out.paragraph(methods.introduction, true);
    QTextTable *table =
        out.table({{u"Método"_s, 17},
                   {u"RL (kN)"_s, 11, Qt::AlignRight},
                   {u"RP (kN)"_s, 11, Qt::AlignRight},
                   {u"R (kN)"_s, 11, Qt::AlignRight},
                   {u"Pa (kN)"_s, 11, Qt::AlignRight},
                   {u"Coeficientes"_s, 39}},
                  static_cast<int>(methods.rows.size()), u"4.4 Capacidade pelos três métodos (continuação)"_s);
    QTextCharFormat bold = out.body();
    bold.setFontWeight(QFont::Bold);
    for (int row = 0; row < methods.rows.size(); ++row) {
        const MethodRow &line = methods.rows[row];
        const QTextCharFormat *format = line.adopted ? &bold : nullptr;
        const QString values[] = {line.method, line.shaft, line.tip, line.ultimate, line.allowable};
        for (int column = 0; column < 5; ++column)
            out.cell(table, row + 1, column, RichText(values[column]), format);
        out.cell(table, row + 1, 5, RichText(line.coefficients), &out.small());
    }
    out.paragraph(methods.adoption);
    for (const MethodWorking &method : methods.methods) {
        out.paragraph(method.title + u":"_s, true);
        for (const RichText &line : method.working)
            out.formulaLine(line);
        if (!method.metres.isEmpty()) {
            QList<Column> columns;
            for (const QString &heading : method.columns)
                columns.append({heading, 100.0 / static_cast<double>(method.columns.size()),
                                heading == u"Classe"_s ? Qt::AlignLeft : Qt::AlignRight});
            QTextTable *metres =
                out.table(columns, static_cast<int>(method.metres.size()), method.title + u" (continuação)"_s);
            for (int row = 0; row < method.metres.size(); ++row)
                for (int column = 0; column < method.metres[row].size(); ++column)
                    out.cell(metres, row + 1, column, formulaText(method.metres[row][column]));
        }
        for (const QString &note : method.notes)
            out.paragraph(note, false, &out.small());
    }
}

} // namespace

void writeBoringLogSections(ReportWriter &out, const LogReport &log)
{
    out.heading(u"4.1 %1"_s.arg(log.title), 2);
    out.paragraph(u"Nível d'água: %1. A coluna Uso diz o que cada metro dá à estaca."_s.arg(log.waterLevel), true);
    QTextTable *table = out.table({{u"Prof. (m)"_s, 10, Qt::AlignRight},
                                   {u"Registro"_s, 12, Qt::AlignRight},
                                   {u"N"_s, 7, Qt::AlignRight},
                                   {u"Classe"_s, 16},
                                   {u"Descrição"_s, 37},
                                   {u"Uso"_s, 18}},
                                  static_cast<int>(log.metres.size()), log.title + u" (continuação)"_s);
    for (int row = 0; row < log.metres.size(); ++row) {
        const LogTableRow &metre = log.metres[row];
        out.cell(table, row + 1, 0, RichText(metre.depth));
        out.cell(table, row + 1, 1, RichText(metre.notation));
        out.cell(table, row + 1, 2, RichText(metre.N));
        out.cell(table, row + 1, 3, RichText(metre.soil));
        out.cell(table, row + 1, 4, RichText(metre.description), &out.small());
        out.cell(table, row + 1, 5, formulaText(metre.use));
    }
    out.paragraph(u"Regras de leitura da sondagem:"_s, true);
    for (const QString &rule : log.rules)
        out.bullet(formulaText(rule));

    out.heading(u"4.2 Nf e Np tirados da sondagem"_s, 2);
    out.paragraph(log.placement, true);
    out.formulaLine(log.NfWorking);
    out.paragraph(log.NpMetres, true);
    out.formulaLine(log.NpWorking);
    out.paragraph(u"Nf e Np entram nos passos abaixo como dados; o método é o mesmo de uma estaca com Nf e Np "
                  "digitados."_s,
                  false, &out.small());

    out.heading(u"4.3 Capacidade ao longo da profundidade"_s, 2);
    out.figure({}, kLogFigureObjectType);
    out.paragraph(log.figureCaption, false, &out.small());
    out.paragraph(
        u"Pf, Pp e Pa de Skempton a cada metro de comprimento, pelos passos 1 a 8 com Nf e Np da sondagem; em negrito, "
        "a estaca calculada; em verde, Pa ≥ P:"_s,
        true);
    QTextTable *capacity =
        out.table({{u"De (m)"_s, 12, Qt::AlignRight},
                   {u"Ponta (m)"_s, 13, Qt::AlignRight},
                   {u"Nf"_s, 11, Qt::AlignRight},
                   {u"Np"_s, 11, Qt::AlignRight},
                   {u"Pf (kN)"_s, 17, Qt::AlignRight},
                   {u"Pp (kN)"_s, 17, Qt::AlignRight},
                   {u"Pa (kN)"_s, 19, Qt::AlignRight}},
                  static_cast<int>(log.capacity.size()), u"4.3 Capacidade ao longo da profundidade (continuação)"_s);
    QTextCharFormat bold = out.body();
    bold.setFontWeight(QFont::Bold);
    for (int row = 0; row < log.capacity.size(); ++row) {
        const CapacityRow &line = log.capacity[row];
        const QTextCharFormat *format = line.isPile ? &bold : nullptr;
        const QString values[] = {line.length, line.tip, line.Nf, line.Np, line.Pf, line.Pp};
        for (int column = 0; column < 6; ++column)
            out.cell(capacity, row + 1, column, RichText(values[column]), format);
        // Pa in the colour of a check met where it carries P.
        QTextCharFormat Pa = format ? *format : out.body();
        if (line.carries)
            Pa.setForeground(kMeetsColour);
        out.cell(capacity, row + 1, 6, RichText(line.Pa), &Pa);
    }
    out.paragraph(log.capacityNote);

    if (log.methods)
        writeMethodSection(out, *log.methods);

    out.heading(u"4.5 Passos do cálculo"_s, 2);
}

} // namespace garno7
