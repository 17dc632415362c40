// Ending without the user's Sair: the desktop's logout asks as closing
// does where the session manager lets the program ask; a termination signal
// cannot wait for an answer, so the work goes to the recovery copy, which
// the next start offers to restore. The copy is also kept a moment after
// each change, so a crash or a power cut loses only that moment.

#include "window/frmIO.h"

#include "window/boring_log_link.h"

#include <QApplication>
#include <QFileInfo>
#include <QSessionManager>

namespace garno7 {

using namespace Qt::StringLiterals;

void FrmIO::updateRecoveryCopy()
{
    if (!hasUnsavedChanges()) {
        recovery_.discard();
        return;
    }
    PileDocument document = documentOf(InputTexts::readFrom(*this), identification_, locale_, keptTexts_);
    document.unknown = unknownKeys_;
    document.boringLog = boringLog_->documentLog();
    document.criteria = criteria_;
    if (const std::optional<QString> reason = recovery_.keep(document, documentPath_))
        qWarning("GARNO7: cópia de recuperação não gravada: %s", qUtf8Printable(*reason));
}

bool FrmIO::offerRecovery()
{
    for (const RecoveredWork &work : recovery_.orphans()) {
        const QString name =
            work.documentPath.isEmpty() ? kUntitled.toString() : QFileInfo(work.documentPath).fileName();
        switch (prompts_->askToRecover(name, work.keptAt)) {
        case RecoveryChoice::Keep:
            continue;
        case RecoveryChoice::Discard:
            RecoveryCopy::remove(work);
            continue;
        case RecoveryChoice::Restore:
            break;
        }
        // What counts as saved is the document's file as it is now, or an
        // empty window for work never saved: the restored work shows as
        // changes until it is saved.
        SavedState saved;
        if (!work.documentPath.isEmpty()) {
            const auto onDisk = readDocumentFile(work.documentPath);
            if (const auto *document = std::get_if<PileDocument>(&onDisk))
                saved = {inputTextsOf(*document, locale_), document->identification, document->boringLog,
                         document->criteria};
        }
        showDocument(work.document);
        documentPath_ = work.documentPath;
        saved_ = saved;
        updateModified();
        updateTitle();
        // Now this run's copy; removed first, as an earlier run of the same
        // process number left it under this run's name.
        RecoveryCopy::remove(work);
        updateRecoveryCopy();
        return true;
    }
    return false;
}

void FrmIO::endWithoutAsking()
{
    recoveryTimer_.stop();
    updateRecoveryCopy();
    endingWithoutAsking_ = true;
    // Dialogs first: each one's loop ends, then the window closes.
    QApplication::closeAllWindows();
    close();
}

void FrmIO::commitSessionData(QSessionManager &manager)
{
    if (!hasUnsavedChanges())
        return;
    // Asking the session manager for leave to ask may take a while.
    recoveryTimer_.stop();
    updateRecoveryCopy();
    const bool ends = endSession(manager.allowsInteraction());
    if (!ends)
        manager.cancel();
    manager.release();
}

bool FrmIO::endSession(bool mayAsk)
{
    if (!hasUnsavedChanges())
        return true;
    // Kept before asking: a session manager may end the program while the
    // question is still up.
    recoveryTimer_.stop();
    updateRecoveryCopy();
    if (!mayAsk)
        return true;
    if (!settleUnsavedChanges())
        return false;
    recovery_.discard(); // saved, or dropped by the user's own answer
    return true;
}

} // namespace garno7
