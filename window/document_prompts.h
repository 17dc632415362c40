#pragma once

// The questions the window asks before it drops or writes a file, behind
// one interface so that tests can answer them.

#include <QDateTime>
#include <QString>

class QWidget;

namespace garno7 {

enum class UnsavedChanges { Save, Discard, Cancel };

// What to do with the recovery copy an earlier run left: put it in the
// window, delete it, or keep it for the next start.
enum class RecoveryChoice { Restore, Discard, Keep };

class DocumentPrompts {
public:
    virtual ~DocumentPrompts() = default;

    // "Salvar as alterações em “name”?", answered with Salvar, Descartar or
    // Cancelar.
    virtual UnsavedChanges askToSaveChanges(const QString &documentName) = 0;

    // The document to open, looking first in `folder`; empty when cancelled.
    virtual QString documentToOpen(const QString &folder) = 0;

    // Where to save the document or the PDF, offering `suggested` (a path);
    // empty when cancelled. Overwriting a file has been confirmed.
    virtual QString documentToSave(const QString &suggested) = 0;
    virtual QString pdfToSave(const QString &suggested) = 0;

    // "Recuperar as alterações não salvas em “name”?", for the copy kept at
    // `keptAt` by a run that ended without saving them.
    virtual RecoveryChoice askToRecover(const QString &documentName, const QDateTime &keptAt) = 0;
};

// Asks with a QMessageBox and with file dialogs, modal to the dialog open at
// the time (the report preview) or else to `window`.
class DialogPrompts final : public DocumentPrompts {
public:
    explicit DialogPrompts(QWidget *window) : window_(window) {}

    UnsavedChanges askToSaveChanges(const QString &documentName) override;
    QString documentToOpen(const QString &folder) override;
    QString documentToSave(const QString &suggested) override;
    QString pdfToSave(const QString &suggested) override;
    RecoveryChoice askToRecover(const QString &documentName, const QDateTime &keptAt) override;

private:
    QWidget *window_;
};

} // namespace garno7
