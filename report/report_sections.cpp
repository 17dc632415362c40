#include "report/report_sections.h"

#include "command/version.h"

#include "command/quantity_text.h"
#include "report/log_sections.h"
#include "report/page_painter.h"

#include <array>

using namespace Qt::StringLiterals;

namespace garno7 {
namespace {

// The identification's fields a blank prints as a line to fill in by hand.
QString filledIn(const QString &value, int blank)
{
    const QString text = value.trimmed();
    return text.isEmpty() ? QString(blank, u'_') : text;
}

bool isRevisionField(const IdentificationField &field)
{
    for (const QStringView key : {u"revisao", u"data", u"descricao", u"verificado", u"aprovado"})
        if (field.key == key)
            return true;
    return false;
}

// Who and what the design is for, two fields to a row, each a label over
// its value; a blank field is a line to fill in by hand. The revision's
// fields are the revision table's.
void writeIdentification(ReportWriter &out, const Identification &identification)
{
    constexpr int kPerRow = 2;
    QList<const IdentificationField *> fields;
    for (const IdentificationField &field : kIdentificationFields)
        if (!isRevisionField(field))
            fields.append(&field);
    const int rows = static_cast<int>((fields.size() + kPerRow - 1) / kPerRow);
    QTextTable *table = out.table({{{}, 50}, {{}, 50}}, rows, {}, false);
    QTextCharFormat value = out.body();
    value.setFontWeight(QFont::Bold);
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const IdentificationField &field = *fields[i];
        const QString text = (identification.*field.member).trimmed();
        const int row = static_cast<int>(i) / kPerRow;
        const int column = static_cast<int>(i) % kPerRow;
        out.cell(table, row, column, RichText(field.label.toString()), &out.small());
        QTextCursor at = table->cellAt(row, column).lastCursorPosition();
        at.insertBlock();
        if (text.isEmpty())
            ReportWriter::insert(at, RichText(QString(56, u'_')), out.small());
        else
            ReportWriter::insert(at, RichText(text), value);
    }
}

// The revisions kept in the document, then the current one, made from the
// identification; a blank is a line to fill in.
void writeRevisions(ReportWriter &out, const Identification &identification)
{
    out.paragraph(u"Revisões:"_s, true);
    const QList<Revision> revisions = revisionTable(identification);
    const std::array<double, kRevisionFields.size()> widths{11, 12, 29, 16, 16, 16};
    QList<Column> columns;
    for (std::size_t i = 0; i < kRevisionFields.size(); ++i)
        columns.append({kRevisionFields[i].label.toString(), widths[i]});
    QTextTable *table = out.table(columns, static_cast<int>(revisions.size()), u"Revisões (continuação)"_s);
    for (int row = 0; row < revisions.size(); ++row)
        for (int column = 0; column < static_cast<int>(kRevisionFields.size()); ++column) {
            const QString text = (revisions[row].*kRevisionFields[static_cast<std::size_t>(column)].member).trimmed();
            if (text.isEmpty())
                out.cell(table, row + 1, column, RichText(QString(column == 2 ? 24 : 10, u'_')), &out.small());
            else
                out.cell(table, row + 1, column, RichText(text));
        }
}

// "CREA SP-123456/D", or the registration as typed when it already names
// its council ("CREA-BA 0512345678/D").
QString registrationText(const QString &crea)
{
    const QString text = crea.trimmed();
    if (text.isEmpty())
        return u"CREA "_s + QString(16, u'_');
    return text.startsWith(u"CREA"_s, Qt::CaseInsensitive) ? text : u"CREA "_s + text;
}

// Two signatures side by side, the engineer in charge's and the checking
// engineer's, in a table without rules so that the block stays on one page.
// A pile that fails gets no signature line: it says it is not to be signed.
void writeSignatures(ReportWriter &out, const ReportContent &content, const Identification &identification)
{
    if (content.verdict.fails) {
        QTextCharFormat warning = out.body();
        warning.setFontWeight(QFont::Bold);
        warning.setForeground(kFailsColour);
        out.paragraph(u"%1: a estaca não atende às verificações acima. Esta memória não deve ser assinada nem "
                      "executada; reveja os dados e emita nova revisão."_s.arg(kFailingMark),
                      false, &warning);
        return;
    }
    // The name and the registration on lines of their own: side by side, a
    // long name or the blanks left to fill by hand broke the registration
    // over two lines. The checking engineer's registration is not in the
    // identification: it is a blank to fill at the signature.
    constexpr QChar kLineBreak = QChar::LineSeparator;
    const QString line = QString(38, u'_');
    QTextTable *table = out.table({{{}, 50}, {{}, 50}}, 1, {}, false, false);
    const QStringList engineer{QString(),
                               QString(),
                               line,
                               filledIn(identification.responsavel, 30),
                               registrationText(identification.crea),
                               u"Responsável técnico — assinatura"_s};
    const QStringList checker{QString(),
                              QString(),
                              line,
                              filledIn(identification.verificado, 30),
                              registrationText({}),
                              u"Verificado por — assinatura"_s};
    out.cell(table, 0, 0, RichText(engineer.join(kLineBreak)));
    out.cell(table, 0, 1, RichText(checker.join(kLineBreak)));
}

void writeFirstPage(ReportWriter &out, const ReportContent &content, const Identification &identification,
                    const QDateTime &issuedAt)
{
    out.title(u"Memória de cálculo — estaca escavada em argila"_s);
    out.paragraph(
        u"Estaca escavada (sem deslocamento) em solo argiloso, com bloco de coroamento quadrado: "
        "capacidade de carga pelo método de Skempton e dimensionamento estrutural do fuste com os "
        "valores de cálculo da ABNT NBR 6118:2023, verificada pelas regras da ABNT NBR 6122:2022 para estacas "
        "escavadas. Programa GARNO7 %1; emitida em %2 às %3."_s.arg(
            QString::fromLatin1(GARNO7_VERSION), issuedAt.toString(u"dd/MM/yyyy"_s), issuedAt.toString(u"HH:mm"_s)));
    writeIdentification(out, identification);
    writeRevisions(out, identification);

    out.heading(u"Resumo das verificações"_s, 1);
    QTextCharFormat verdict = out.body();
    verdict.setFontWeight(QFont::Bold);
    if (content.verdict.fails)
        verdict.setForeground(kFailsColour);
    out.paragraph(
        RichText(u"Veredito: "_s + content.verdict.headline + (content.verdict.items.isEmpty() ? u"."_s : u":"_s)),
        true, &verdict);
    for (const QString &item : content.verdict.items)
        out.bullet(formulaText(item));
    QList<const CheckRow *> rows;
    for (const CheckGroup group : {CheckGroup::Capacity, CheckGroup::Reinforcement, CheckGroup::Detailing})
        for (const CheckRow &check : content.checks)
            if (check.group == group)
                rows.append(&check);
    QTextTable *table = out.table({{u"Grupo"_s, 16}, {u"Verificação"_s, 38}, {u"Fonte"_s, 29}, {u"Situação"_s, 17}},
                                  static_cast<int>(rows.size()), u"Resumo das verificações (continuação)"_s);
    // The summary in the small size, so that it, the note and the signatures
    // share page 1; the checks' section gives each in full.
    QTextCharFormat compact = out.body();
    compact.setFontPointSize(kSmallPointSize);
    for (int row = 0; row < rows.size(); ++row) {
        const CheckRow &check = *rows[row];
        out.cell(table, row + 1, 0, RichText(groupTitle(check.group)), &compact);
        out.cell(table, row + 1, 1, check.rule, &compact);
        out.cell(table, row + 1, 2, RichText(check.shortSource), &out.small());
        QTextCharFormat status = statusFormat(out, check.status);
        status.setFontPointSize(kSmallPointSize);
        out.cell(table, row + 1, 3, RichText(check.statusText), &status);
        for (int column = 0; column < table->columns(); ++column) {
            QTextTableCell cell = table->cellAt(row + 1, column);
            QTextTableCellFormat tight = cell.format().toTableCellFormat();
            tight.setTopPadding(ReportWriter::mm(0.5));
            tight.setBottomPadding(ReportWriter::mm(0.5));
            cell.setFormat(tight);
        }
    }
    out.paragraph(u"Os números de cada verificação estão no item %1. * Item não confirmado num texto público da "
                  "edição vigente da norma (ver as referências)."_s.arg(kChecksSectionNumber),
                  false, &out.small());
    writeSignatures(out, content, identification);
}

// What the drawing shows at which scale, and what it does not draw to scale.
QString figureCaption(const PileDrawing &drawing)
{
    const FigureScales scales = figureScales(drawing);
    QString caption = u"Figura 1 — Elevação (1:%1), planta do bloco (1:%2) e seção transversal da estaca (1:%3), "
                      "com as dimensões como foram digitadas. N.T.: nível do terreno."_s.arg(scales.elevation)
                          .arg(scales.plan)
                          .arg(scales.section);
    if (scales.shaftBroken)
        caption += u" Na elevação o fuste está interrompido: o seu comprimento De está fora de escala, o resto em "
                   "escala."_s;
    if (scales.barsWritten)
        caption += u" Na seção, as barras, próximas demais para desenhar uma a uma nesta escala, estão no círculo "
                   "tracejado, três delas desenhadas, e o seu número está escrito dentro dele."_s;
    if (!scales.blockGiven)
        caption += u" O bloco, sem Bb ou Hb informado, é desenhado em traço e ponto, fora de escala."_s;
    return caption;
}

void writeData(ReportWriter &out, const ReportContent &content)
{
    // Page 1 is the summary a checker signs; the calculation starts on page 2.
    out.heading(u"1. Dados"_s, 1, true);
    out.paragraph(u"Dados digitados, com o texto exatamente como foi digitado:"_s, true);
    QTextTable *inputs = out.table(
        {{u"Símbolo"_s, 10}, {u"Grandeza"_s, 49}, {u"Unidade"_s, 15}, {u"Texto digitado"_s, 26, Qt::AlignRight}},
        static_cast<int>(content.inputs.size()), u"1. Dados (continuação)"_s);
    QTextCharFormat notInformed = out.body();
    notInformed.setFontItalic(true);
    notInformed.setForeground(kMutedText);
    for (int row = 0; row < content.inputs.size(); ++row) {
        const DataRow &data = content.inputs[row];
        out.cell(inputs, row + 1, 0, data.symbol);
        out.cell(inputs, row + 1, 1, RichText(data.description));
        out.cell(inputs, row + 1, 2, RichText(data.unit.isEmpty() ? u"—"_s : data.unit));
        if (data.value.isEmpty())
            out.cell(inputs, row + 1, 3, RichText(u"não informado"_s), &notInformed);
        else
            out.cell(inputs, row + 1, 3, RichText(data.value));
    }
    out.paragraph(u"Bb, Hb, Deb e Det não entram no cálculo; Hb e Deb servem à verificação da altura do bloco "
                  "(item %1), Deb também ao comprimento das barras (item %2)."_s.arg(kChecksSectionNumber)
                      .arg(kChecksSectionNumber + 1),
                  false, &out.small());

    out.paragraph(u"Parâmetros fixos do programa:"_s, true);
    QTextTable *fixed =
        out.table({{u"Símbolo"_s, 10}, {u"Grandeza"_s, 49}, {u"Unidade"_s, 15}, {u"Valor"_s, 26, Qt::AlignRight}},
                  static_cast<int>(content.fixedParameters.size()), u"1. Dados (continuação)"_s);
    for (int row = 0; row < content.fixedParameters.size(); ++row) {
        const DataRow &data = content.fixedParameters[row];
        out.cell(fixed, row + 1, 0, data.symbol);
        out.cell(fixed, row + 1, 1, RichText(data.description));
        out.cell(fixed, row + 1, 2, RichText(data.unit.isEmpty() ? u"—"_s : data.unit));
        out.cell(fixed, row + 1, 3, RichText(data.value));
    }
}

void writeSteps(ReportWriter &out, const QList<ReportStep> &steps, const QString &continuation)
{
    QTextTable *table = out.table({{u"Nº"_s, 6, Qt::AlignRight}, {u"Descrição"_s, 32}, {u"Fórmula e valores"_s, 62}},
                                  static_cast<int>(steps.size()), continuation);
    QTextCharFormat formula = out.body();
    formula.setForeground(kMutedText);
    for (int row = 0; row < steps.size(); ++row) {
        const ReportStep &step = steps[row];
        out.cell(table, row + 1, 0, RichText(QString::number(step.number)));
        out.cell(table, row + 1, 1, RichText(step.title));
        out.cell(table, row + 1, 2, step.formula, &formula);
        out.workingLines(table, row + 1, 2, step.working, false);
    }
}

void writeResults(ReportWriter &out, const ReportContent &content)
{
    out.heading(u"6. Resultados"_s, 1);
    out.paragraph(u"Os catorze resultados, com os algarismos dos passos em que são calculados:"_s, true);
    QTextTable *table = out.table({{u"Símbolo"_s, 11},
                                   {u"Grandeza"_s, 49},
                                   {u"Valor"_s, 20, Qt::AlignRight},
                                   {u"Unidade"_s, 11},
                                   {u"Passo"_s, 9, Qt::AlignRight}},
                                  static_cast<int>(content.results.size()), u"6. Resultados (continuação)"_s);
    for (int row = 0; row < content.results.size(); ++row) {
        const ResultRow &result = content.results[row];
        out.cell(table, row + 1, 0, result.symbol);
        out.cell(table, row + 1, 1, RichText(result.description));
        out.cell(table, row + 1, 2, result.value.styled(kBold));
        out.cell(table, row + 1, 3, RichText(result.unit.isEmpty() ? u"—"_s : result.unit));
        out.cell(table, row + 1, 4, RichText(QString::number(result.step)));
    }
}

void writeChecks(ReportWriter &out, const ReportContent &content)
{
    out.heading(u"%1. Verificações"_s.arg(kChecksSectionNumber), 1);
    out.paragraph(u"Cada verificação põe o que é pedido diante do que a estaca oferece, com os números e a fonte da "
                  "regra. Uma verificação atende quando o pedido não passa do oferecido."_s);
    int subsection = 0;
    for (const CheckGroup group : {CheckGroup::Capacity, CheckGroup::Reinforcement, CheckGroup::Detailing}) {
        QList<const CheckRow *> rows;
        for (const CheckRow &check : content.checks)
            if (check.group == group)
                rows.append(&check);
        if (rows.isEmpty())
            continue;
        const QString title = u"%1.%2 %3"_s.arg(kChecksSectionNumber).arg(++subsection).arg(groupTitle(group));
        out.heading(title, 2);
        QTextTable *table = out.table({{u"Verificação"_s, 34}, {u"Valores"_s, 50}, {u"Situação"_s, 16}},
                                      static_cast<int>(rows.size()), title + u" (continuação)"_s);
        QTextCharFormat rule = out.body();
        rule.setFontWeight(QFont::Bold);
        for (int row = 0; row < rows.size(); ++row) {
            const CheckRow &check = *rows[row];
            out.cell(table, row + 1, 0,
                     {check.rule, RichText(check.description), RichText(u"Fonte: "_s + check.source)});
            // The rule in bold, the description and source smaller.
            QTextCursor at = table->cellAt(row + 1, 0).firstCursorPosition();
            at.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            QTextCharFormat bold;
            bold.setFontWeight(QFont::Bold);
            at.mergeCharFormat(bold);
            at.movePosition(QTextCursor::NextBlock);
            at.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            QTextCharFormat smaller;
            smaller.setFontPointSize(kSmallPointSize);
            smaller.setForeground(kMutedText);
            at.mergeCharFormat(smaller);
            out.workingLines(table, row + 1, 1, check.working, true);
            const QTextCharFormat status = statusFormat(out, check.status);
            out.cell(table, row + 1, 2, RichText(check.statusText), &status);
        }
    }
}

void writeMaterials(ReportWriter &out, const ReportContent &content)
{
    const MaterialSummary &m = content.materials;
    out.heading(u"%1. Resumo de materiais"_s.arg(kChecksSectionNumber + 1), 1);
    if (!m.concreteVolume.isEmpty())
        out.paragraph(RichText(u"Volume de concreto da estaca: "_s) + m.concreteVolume.styled(kBold) + u"."_s);
    if (!m.rows.isEmpty()) {
        out.paragraph(u"Quadro de armadura (massas da ABNT NBR 7480:2007):"_s, true);
        QTextTable *table = out.table({{u"Pos."_s, 7},
                                       {u"Peça"_s, 19},
                                       {u"Aço"_s, 9},
                                       {u"ø (mm)"_s, 8, Qt::AlignRight},
                                       {u"Quant."_s, 9, Qt::AlignRight},
                                       {u"Compr. unit. (m)"_s, 12, Qt::AlignRight},
                                       {u"Compr. total (m)"_s, 13, Qt::AlignRight},
                                       {u"kg/m"_s, 10, Qt::AlignRight},
                                       {u"Massa (kg)"_s, 13, Qt::AlignRight}},
                                      static_cast<int>(m.rows.size()) + 1,
                                      u"%1. Resumo de materiais (continuação)"_s.arg(kChecksSectionNumber + 1));
        for (int row = 0; row < m.rows.size(); ++row) {
            const MaterialRow &item = m.rows[row];
            out.cell(table, row + 1, 0, RichText(item.position));
            out.cell(table, row + 1, 1, RichText(item.item));
            out.cell(table, row + 1, 2, RichText(item.steelClass));
            out.cell(table, row + 1, 3, RichText(item.diameter));
            out.cell(table, row + 1, 4, RichText(item.count));
            out.cell(table, row + 1, 5, item.unitLength);
            out.cell(table, row + 1, 6, item.totalLength);
            out.cell(table, row + 1, 7, item.linearMass);
            out.cell(table, row + 1, 8, item.mass);
        }
        const int total = static_cast<int>(m.rows.size()) + 1;
        QTextCharFormat bold = out.body();
        bold.setFontWeight(QFont::Bold);
        out.cell(table, total, 1, RichText(u"Total de aço"_s), &bold);
        out.cell(table, total, 8, m.steelMass, &bold);
    }
    out.paragraph(u"Contas:"_s, true);
    for (const RichText &line : m.working)
        out.formulaLine(line);
    out.paragraph(u"Hipóteses:"_s, true);
    // The report's own sentences, written so that no word of them reads as a
    // symbol: their symbols take their subscripts.
    for (const QString &assumption : m.assumptions)
        out.bullet(formulaText(assumption));
    out.paragraph(m.leftOut);
}

void writeConstants(ReportWriter &out, const ReportContent &content)
{
    out.heading(u"%1. Constantes do método"_s.arg(kChecksSectionNumber + 2), 1);
    out.paragraph(u"A origem ou o significado de cada constante das fórmulas:"_s, true);
    QTextTable *table = out.table({{u"Constante"_s, 16}, {u"Onde entra"_s, 18}, {u"Origem e significado"_s, 66}},
                                  static_cast<int>(content.constants.size()),
                                  u"%1. Constantes do método (continuação)"_s.arg(kChecksSectionNumber + 2));
    for (int row = 0; row < content.constants.size(); ++row) {
        const ConstantRow &constant = content.constants[row];
        out.cell(table, row + 1, 0, RichText(constant.constant));
        out.cell(table, row + 1, 1, constant.where);
        out.cell(table, row + 1, 2, formulaText(constant.meaning));
    }
}

} // namespace

void writeReport(ReportWriter &out, const ReportContent &content, const Identification &identification,
                 const QDateTime &issuedAt, QSizeF figureSize)
{
    writeFirstPage(out, content, identification, issuedAt);
    writeData(out, content);

    // The conventions before the drawing: their short paragraphs fill what
    // the data leave of the page, where the drawing would not fit.
    out.heading(u"2. Convenções numéricas"_s, 1);
    for (const QString &convention : content.conventions)
        out.paragraph(convention);

    out.heading(u"3. Esquema da estaca e do bloco"_s, 1);
    out.figure(figureSize);
    out.paragraph(figureCaption(content.drawing), false, &out.small());

    out.heading(u"4. Capacidade de carga geotécnica"_s, 1);
    if (content.boringLog)
        writeBoringLogSections(out, *content.boringLog);
    out.paragraph(u"Método de Skempton para argilas, com a coesão obtida do N SPT. Áreas em cm², coesões em kPa, "
                  "cargas em kN."_s,
                  true);
    // With a log the steps are item 4.5, and a page they run onto says so.
    writeSteps(out, content.geotechnicalSteps,
               content.boringLog ? u"4.5 Passos do cálculo (continuação)"_s
                                 : u"4. Capacidade de carga geotécnica (continuação)"_s);

    out.heading(u"5. Dimensionamento estrutural"_s, 1);
    out.paragraph(u"Valores de cálculo da ABNT NBR 6118:2023."_s, true);
    for (const QString &line : content.structuralNotes)
        out.paragraph(line, false, &out.small());
    writeSteps(out, content.structuralSteps, u"5. Dimensionamento estrutural (continuação)"_s);

    writeResults(out, content);
    writeChecks(out, content);
    writeMaterials(out, content);
    writeConstants(out, content);

    out.heading(u"%1. Referências"_s.arg(kChecksSectionNumber + 3), 1);
    for (const RichText &reference : content.references)
        out.paragraph(reference);
}

} // namespace garno7
