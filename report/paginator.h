#pragma once

// Where the laid-out report is cut into pages: never inside a stretch that
// must stay together (a row, a heading with what follows it), each table
// taken up again under its header and a continuation title.

#include <QList>
#include <QString>

class QTextDocument;

namespace garno7 {

// A stretch of the laid-out document, top to bottom in document coordinates,
// that no page break may cut.
struct KeepTogether {
    double top = 0;
    double bottom = 0;
};

// Where a table lies and where its header row ends, for the pages it runs on to.
struct TableBand {
    double top = 0;
    double headerBottom = 0;
    double bottom = 0;
    QString continuation;
};

struct LayoutFacts {
    QList<KeepTogether> stretches;
    QList<TableBand> tables;
    QList<double> pageBreaks; // tops of the blocks that start a page
    // Each section, from its level-1 heading to the next: the last, short
    // enough, is kept whole, so that the last page holds no section's tail.
    QList<KeepTogether> sections;
};

// The last section up to this share of a page is kept on one page.
inline constexpr double kShortSectionShare = 0.35;
// The last page is filled at least this much, taking from the one before.
inline constexpr double kLeastLastPageShare = 0.3;

// The stretches, tables and forced breaks of a laid-out document.
LayoutFacts layoutFacts(const QTextDocument &document, double dotsPerMm);

struct Page {
    double start = 0;
    double end = 0;
    const TableBand *continued = nullptr; // the table this page takes up again
};

// The height a table's continuation takes at the top of a page.
double continuationHeight(const TableBand &band, double dotsPerMm);

// Where each page starts and ends in the document.
QList<Page> paginate(const QTextDocument &document, const LayoutFacts &facts, double pageHeight, double dotsPerMm);

} // namespace garno7
