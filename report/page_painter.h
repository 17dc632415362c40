#pragma once

// What each page carries besides its part of the document: the running
// header, the footer with "Página N de M", and a table's continuation.

#include "command/identification.h"
#include "report/paginator.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QRectF>

class QPagedPaintDevice;
class QPainter;
class QTextDocument;

namespace garno7 {

// Where things go on a page, in the painter's coordinates (device pixels
// from the corner of the device's paintable area).
struct PageFrame {
    QRectF header;
    QRectF mark; // the band that marks a pile that fails, under the header; empty when it does not
    QRectF body;
    QRectF footer;
};

// `marked`: the pages of a pile that fails carry a band saying so.
PageFrame pageFrame(const QPagedPaintDevice &device, double dotsPerMm, bool marked = false);

// The running header's parts, each "Label: value", a blank value a line to
// fill in. A loose page is traced to its pile by the header, so the pile's
// name is never shortened: the works' name gives way first, then the
// revision.
struct RunningHeader {
    QString works;    // "Obra: …"
    QString pile;     // "Estaca: …"
    QString revision; // "Revisão: …"
};

RunningHeader runningHeader(const Identification &identification);

// "Obra: … · Estaca: … · Revisão: …" within `room` at `metrics`: the works'
// name and the revision cut short with "…" as needed, the revision keeping
// at least a fifth of the line; the pile's part always whole, wider than
// `room` when it alone is.
QString fittedHeader(const RunningHeader &header, const QFontMetricsF &metrics, double room);

// What the band on every page of a pile that fails says.
inline constexpr QStringView kFailingMark = u"NÃO ATENDE — não assinar";

void paintHeaderAndFooter(QPainter &painter, const PageFrame &frame, double dotsPerMm, const RunningHeader &header,
                          const QDateTime &issuedAt, int page, int pageCount);

void paintContinuation(QPainter &painter, QTextDocument &document, const PageFrame &frame, const TableBand &band,
                       double dotsPerMm);

} // namespace garno7
