#pragma once

// The main window's side of an attached boring log: while one is attached,
// the Nf and Np fields show what the log gives for the De and Hb typed (or
// the head's depth given), read-only, tinted and with a tooltip that says
// where they came from and how; detaching gives back what they held before.
// The window's FieldStore::site() is this link's site, so Calcular,
// Imprimir and Dimensionar take Nf and Np from the log too.

#include "command/document.h"
#include "command/pile_site.h"

#include <QColor>
#include <QLocale>
#include <QObject>
#include <QString>

#include <optional>

class QLineEdit;
class QWidget;

namespace garno7 {

class FieldStore;

// The tint of a field whose value comes from the boring log.
inline const QColor kFromLogBase(255, 246, 210);

class BoringLogLink final : public QObject {
    Q_OBJECT

public:
    // The window holds the fields (found by their object names) and is the
    // store the numbers are read from.
    BoringLogLink(QWidget &window, const FieldStore &fields, const QLocale &locale);

    const PileSite *site() const { return site_ ? &*site_ : nullptr; }

    // Attaches `site`; the texts Nf and Np held are kept to be given back,
    // unless a log was attached already. From a document, the texts typed
    // before are the document's.
    void attach(const PileSite &site);
    void attach(const PileSite &site, const QString &typedNf, const QString &typedNp);
    // Gives Nf and Np back as they were typed and makes them editable.
    void detach();
    // Forgets the log and the texts kept, the fields left as they are: Novo
    // and Abrir clear or fill them.
    void forget();

    // The log as the document keeps it; nothing without one.
    std::optional<DocumentLog> documentLog() const;

    // Nf and Np from the log for the De and Hb now typed.
    void refresh();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *field(Quantity quantity) const;
    void setMarked(bool marked);

    QWidget &window_;
    const FieldStore &fields_;
    QLocale locale_;
    std::optional<PileSite> site_;
    QString typedNf_;
    QString typedNp_;
    QString NfTip_; // what the tooltips say
    QString NpTip_;
};

} // namespace garno7
