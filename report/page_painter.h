#pragma once

// What each page carries besides its part of the document: the running
// header, the footer with "Página N de M", and a table's continuation.

#include "command/identification.h"
#include "report/paginator.h"

#include <QDateTime>
#include <QRectF>

class QPagedPaintDevice;
class QPainter;
class QTextDocument;

namespace garno7 {

// Where things go on a page, in the painter's coordinates (device pixels
// from the corner of the device's paintable area).
struct PageFrame {
    QRectF header;
    QRectF body;
    QRectF footer;
};

PageFrame pageFrame(const QPagedPaintDevice &device, double dotsPerMm);

// "Obra: … · Estaca: … · Revisão: …": a blank field is a line to fill in.
QString runningHeader(const Identification &identification);

void paintHeaderAndFooter(QPainter &painter, const PageFrame &frame, double dotsPerMm, const QString &header,
                          const QDateTime &issuedAt, int page, int pageCount);

void paintContinuation(QPainter &painter, QTextDocument &document, const PageFrame &frame, const TableBand &band,
                       double dotsPerMm);

} // namespace garno7
