#pragma once

// The report's page geometry, fonts and colours, shared by the document
// writer, the paginator and the page painter.

#include <QColor>
#include <QFont>
#include <QString>
#include <QTextFormat>

namespace garno7 {

inline constexpr int kFigureObjectType = QTextFormat::UserObject + 1;
// The boring log's plots (report/log_sections.h).
inline constexpr int kLogFigureObjectType = QTextFormat::UserObject + 2;
// A block that must stay on the page of what follows it (a heading, the
// sentence that opens a table).
inline constexpr int kKeepWithNextProperty = QTextFormat::UserProperty + 1;
// What a table's continuation on the next page is titled.
inline constexpr int kContinuationProperty = QTextFormat::UserProperty + 2;
// A block that starts a page.
inline constexpr int kPageBreakBeforeProperty = QTextFormat::UserProperty + 3;

// Page margins in millimetres, counted from the paper's edge.
inline constexpr double kMarginLeftMm = 20;
inline constexpr double kMarginRightMm = 15;
inline constexpr double kMarginTopMm = 12;
inline constexpr double kMarginBottomMm = 12;
inline constexpr double kHeaderHeightMm = 10; // header text, its rule and the gap below
inline constexpr double kFooterHeightMm = 9;
// The band "NÃO ATENDE — não assinar" under the header of a pile that fails.
inline constexpr double kMarkHeightMm = 6;
inline constexpr double kMarkGapMm = 3;
inline constexpr double kContinuationCaptionMm = 6;

inline constexpr double kCellPaddingMm = 1.2;
inline constexpr double kBorderMm = 0.15; // one rule between two cells
inline constexpr double kFigureWidthMm = 172;

inline const QString kFontFamily = QStringLiteral("DejaVu Sans");
inline constexpr double kBodyPointSize = 9;
inline constexpr double kSmallPointSize = 7.5;
inline constexpr double kHeaderPointSize = 8;
inline constexpr double kSmallestHeaderPointSize = 4;

inline const QColor kMutedText(0x44, 0x44, 0x44);
inline const QColor kRuleColour(0x88, 0x88, 0x88);
inline const QColor kBorderColour(0x9a, 0x9a, 0x9a);
inline const QColor kHeaderBackground(0xe6, 0xe6, 0xe6);
inline const QColor kMeetsColour(0x1b, 0x6e, 0x1b);
inline const QColor kFailsColour(0xb0, 0x00, 0x00);
inline const QColor kNotCheckedColour(0x8a, 0x5a, 0x00);

// Text shaping turns "fi" into one glyph, and a PDF reader then copies or
// searches "verificação" wrongly. Any letter spacing, however small, keeps
// the letters apart.
void withoutLigatures(QFont &font);

QFont reportFont(double pointSize);

// "GARNO7 1.0.0 — Memória de cálculo — estaca escavada em argila".
QString programLine();

struct Column {
    QString title;
    double percent;
    Qt::Alignment alignment = Qt::AlignLeft;
};

} // namespace garno7
