// The window's document: Novo, Abrir, Salvar, Salvar como, the recent
// documents, Identificação, and the question before unsaved changes go.

#include "command/file_names.h"
#include "window/form_view.h"
#include "window/frmIO.h"

#include "window/boring_log_link.h"
#include "window/criteria_dialog.h"
#include "window/identification_dialog.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>

namespace garno7 {

using namespace Qt::StringLiterals;

namespace {

// A recent document's name in the menu: a long one keeps its start and its
// end, so the menu stays narrower than any screen; its tooltip has it whole.
constexpr int kRecentNameCharacters = 48;

} // namespace

void FrmIO::newDocument()
{
    if (!settleUnsavedChanges())
        return;
    boringLog_->forget();
    for (const QuantityInfo &row : inputQuantities())
        form_->field(row.id)->clear();
    clearResults();
    identification_ = {};
    criteria_ = {};
    unknownKeys_ = {};
    keptTexts_ = {};
    readOnly_ = false;
    documentPath_.clear();
    saved_ = {InputTexts::readFrom(*this), identification_, std::nullopt, criteria_};
    updateModified();
    updateTitle();
    updateRecoveryCopy();
    form_->firstInput()->setFocus();
}

void FrmIO::open()
{
    if (!settleUnsavedChanges())
        return;
    const QString path = prompts_->documentToOpen(documentFolder());
    if (!path.isEmpty())
        openDocument(path);
}

bool FrmIO::openDocument(const QString &path)
{
    const auto outcome = readDocumentFile(path);
    if (const auto *refusal = std::get_if<DocumentRefusal>(&outcome)) {
        messages_->show(
            {u"Não foi possível abrir o arquivo %1\n%2"_s.arg(QDir::toNativeSeparators(path), refusal->cause),
             MessageIcon::Critical});
        return false;
    }
    const PileDocument &document = std::get<PileDocument>(outcome);
    showDocument(document);
    markSaved(documentFileOf(path));
    form_->firstInput()->setFocus();
    if (const std::optional<QString> notice = openingNotice(document, keptTexts_))
        messages_->show({*notice, MessageIcon::Information});
    return true;
}

void FrmIO::showDocument(const PileDocument &document)
{
    const InputTexts texts = inputTextsOf(document, locale_);
    boringLog_->forget();
    for (const QuantityInfo &row : inputQuantities())
        form_->field(row.id)->setText(texts[row.id]);
    if (const std::optional<DocumentLog> &attached = document.boringLog)
        boringLog_->attach({std::make_shared<const BoringLog>(attached->log), attached->headDepth}, attached->typedNf,
                           attached->typedNp);
    identification_ = document.identification;
    criteria_ = document.criteria;
    unknownKeys_ = document.unknown;
    keptTexts_ = keptTextsOf(document, locale_);
    readOnly_ = document.version > kDocumentVersion;
    recalculateResults();
}

void FrmIO::openRecent(const QString &path)
{
    if (!settleUnsavedChanges())
        return;
    if (!openDocument(path) && !QFileInfo::exists(path)) {
        recent_.remove(path);
        refreshRecentDocuments();
    }
}

void FrmIO::save()
{
    saveDocument(false);
}

void FrmIO::saveAs()
{
    saveDocument(true);
}

bool FrmIO::saveDocument(bool choosePath)
{
    QString path = documentPath_;
    if (choosePath || path.isEmpty() || readOnly_) {
        const QString name = documentPath_.isEmpty() ? fileNameFor(identification_, kUntitled, kDocumentSuffix)
                                                     : QFileInfo(documentPath_).fileName();
        path = prompts_->documentToSave(QDir(documentFolder()).filePath(name));
        if (path.isEmpty())
            return false;
    }
    PileDocument document = documentOf(InputTexts::readFrom(*this), identification_, locale_, keptTexts_);
    document.unknown = unknownKeys_;
    document.boringLog = boringLog_->documentLog();
    document.criteria = criteria_;
    if (const auto reason = saveDocumentFile(path, document)) {
        messages_->show({u"Não foi possível gravar o arquivo %1\n%2"_s.arg(QDir::toNativeSeparators(path), *reason),
                         MessageIcon::Critical});
        return false;
    }
    readOnly_ = false;
    markSaved(path);
    return true;
}

bool FrmIO::settleUnsavedChanges()
{
    if (!hasUnsavedChanges())
        return true;
    switch (prompts_->askToSaveChanges(documentName())) {
    case UnsavedChanges::Save:
        return saveDocument(false);
    case UnsavedChanges::Discard:
        return true;
    case UnsavedChanges::Cancel:
        break;
    }
    return false;
}

void FrmIO::editIdentification()
{
    if (const auto edited = askIdentification(this, identification_))
        setIdentification(*edited);
}

// Critérios…: the limits the checks take; the results on view were
// checked with the old ones, so they go stale until Calcular.
void FrmIO::editCriteria()
{
    const std::optional<ProjectCriteria> edited = askCriteria(this, criteria_, locale_);
    if (!edited || *edited == criteria_)
        return;
    criteria_ = *edited;
    updateModified();
    showResultsState();
    recoveryTimer_.start();
}

void FrmIO::setIdentification(const Identification &identification)
{
    identification_ = identification;
    updateModified();
    recoveryTimer_.start();
}

void FrmIO::quit()
{
    close();
}

void FrmIO::closeEvent(QCloseEvent *event)
{
    if (endingWithoutAsking_) {
        event->accept(); // the recovery copy keeps the work
        return;
    }
    if (!settleUnsavedChanges()) {
        event->ignore();
        return;
    }
    event->accept();
    recoveryTimer_.stop();
    recovery_.discard();
}

void FrmIO::markSaved(const QString &path)
{
    documentPath_ = QFileInfo(path).absoluteFilePath();
    saved_ = {InputTexts::readFrom(*this), identification_, boringLog_->documentLog(), criteria_};
    recent_.add(documentPath_);
    refreshRecentDocuments();
    updateModified();
    updateTitle();
    updateRecoveryCopy();
}

bool FrmIO::hasUnsavedChanges() const
{
    return InputTexts::readFrom(*this) != saved_.inputs || identification_ != saved_.identification ||
           (boringLog_ && boringLog_->documentLog() != saved_.boringLog) || criteria_ != saved_.criteria;
}

void FrmIO::updateModified()
{
    setWindowModified(hasUnsavedChanges());
}

void FrmIO::updateTitle()
{
    setWindowTitle(documentName() + (readOnly_ ? u" (somente leitura)"_s : QString()) + u"[*] — "_s +
                   kProgramTitle.toString());
}

QString FrmIO::documentName() const
{
    return documentPath_.isEmpty() ? kUntitled.toString() : QFileInfo(documentPath_).fileName();
}

QString FrmIO::documentFolder() const
{
    if (!documentPath_.isEmpty())
        return QFileInfo(documentPath_).absolutePath();
    const QStringList recent = recent_.paths();
    if (!recent.isEmpty())
        return QFileInfo(recent.constFirst()).absolutePath();
    return QDir::currentPath();
}

void FrmIO::refreshRecentDocuments()
{
    // An entry may be the one being triggered, so it goes once its signal is done.
    for (QAction *old : std::as_const(recentActions_)) {
        fileMenu_->removeAction(old);
        old->setObjectName(QString());
        old->deleteLater();
    }
    recentActions_.clear();
    const QStringList paths = recent_.paths();
    const QFontMetrics metrics = fileMenu_->fontMetrics();
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QString path = paths[i];
        QString name = metrics.elidedText(QFileInfo(path).fileName(), Qt::ElideMiddle,
                                          kRecentNameCharacters * metrics.averageCharWidth());
        name.replace(u'&', u"&&"_s); // a name's own ampersand is no access key
        auto *action = new QAction(u"&%1 %2"_s.arg(i + 1).arg(name), fileMenu_);
        action->setObjectName(u"mnuRecent%1"_s.arg(i + 1));
        action->setToolTip(QDir::toNativeSeparators(path));
        connect(action, &QAction::triggered, this, [this, path] { openRecent(path); });
        fileMenu_->insertAction(recentStart_, action);
        recentActions_.append(action);
    }
}

} // namespace garno7
