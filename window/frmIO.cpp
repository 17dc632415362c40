#include "window/frmIO.h"

#include "command/atomic_file.h"
#include "command/design_inputs.h"
#include "command/file_names.h"
#include "command/quantity_text.h"
#include "command/verdict.h"
#include "report/pile_figure.h"
#include "report/report_pdf.h"
#include "window/boring_log_dialog.h"
#include "window/boring_log_link.h"
#include "window/design_dialog.h"
#include "window/form_captions.h"
#include "window/form_layout.h"
#include "window/identification_dialog.h"
#include "window/info_boxes.h"
#include "window/message_box_presenter.h"
#include "window/one_line_validator.h"
#include "window/report_preview.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMap>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>

#include <QtMath>
#include <optional>

#include <algorithm>

namespace garno7 {

using namespace Qt::StringLiterals;

namespace {

// The first of `families` installed here. A font asked for by a family that
// is missing costs a fallback search through every installed face, several
// milliseconds at startup, so only an installed family is ever asked for.
// QFontDatabase::hasFamily would resolve each name through fontconfig's
// aliases; the list of installed families is already at hand.
QString installedFamily(const QStringList &families)
{
    const QStringList installed = QFontDatabase::families();
    for (const QString &family : families)
        if (installed.contains(family, Qt::CaseInsensitive))
            return family;
    return families.back();
}

QFont fontOf(const QStringList &families, QFont::StyleHint hint, double pointSize)
{
    QFont font;
    font.setFamilies({installedFamily(families)});
    font.setStyleHint(hint);
    font.setPointSizeF(pointSize);
    return font;
}

// The caption boxes were sized for Consolas, whose characters are 0.55 em
// wide; the monospaced faces standing in for it on Linux are wider and would
// run under the fields, so a stand-in's letters are set closer, to Consolas'
// width, at the same size (a smaller size would be one more font to load).
QFont captionFont()
{
    QFont font = fontOf({u"Consolas"_s, u"DejaVu Sans Mono"_s}, QFont::Monospace, 12);
    const QFontMetricsF metrics(font);
    constexpr double consolasAdvance = 0.55;
    const double emPixels = font.pointSizeF() * metrics.fontDpi() / 72;
    const double advance = metrics.horizontalAdvance(u'0') / emPixels;
    if (advance > consolasAdvance)
        font.setLetterSpacing(QFont::PercentageSpacing, 100 * consolasAdvance / advance);
    return font;
}

// The fields' font: the desktop's own, the one the menus have loaded
// already, rather than one more face to load at every start. Results reach
// six digits (the shaft area of a long pile), so where the desktop's font is
// too large for six digits inside the field's frame and margins it is
// shrunk until they fit. Call it once the field has its size.
QFont fieldFont(const QLineEdit &field)
{
    QFont font = field.font();
    constexpr int lineEditMargin = 2; // QLineEdit's own, on each side of the text
    const int frame = field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &field);
    const double room = field.width() - 2 * (frame + lineEditMargin);
    const double sixDigits = QFontMetricsF(font).horizontalAdvance(u"000000"_s);
    if (sixDigits > room)
        font.setPointSizeF(font.pointSizeF() * room / sixDigits);
    return font;
}

class PileFigureView final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintPileFigure(painter, QRectF(rect()));
    }
};

} // namespace

FrmIO::FrmIO(const QLocale &locale, MessagePresenter *messages, DocumentPrompts *prompts, QWidget *parent)
    : QMainWindow(parent), locale_(locale), messages_(messages), prompts_(prompts)
{
    if (!messages_) {
        ownMessages_ = std::make_unique<MessageBoxPresenter>(this);
        messages_ = ownMessages_.get();
    }
    if (!prompts_) {
        ownPrompts_ = std::make_unique<DialogPrompts>(this);
        prompts_ = ownPrompts_.get();
    }
    setObjectName(u"frmIO"_s);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // QIcon decodes every file it is given at once; title bars and task
    // switchers need no more than 64 pixels even at 200 %, and launchers take
    // the larger renderings from the installed icon theme.
    QIcon icon;
    for (const int size : {16, 32, 48, 64})
        icon.addFile(u":/icons/garno7-%1.png"_s.arg(size), QSize(size, size));
    setWindowIcon(icon);

    buildClientArea();
    buildMenus();
    buildVerdictLine();
    boringLog_ = new BoringLogLink(*this, *this, locale_);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    saved_ = {InputTexts::readFrom(*this), identification_};
    updateTitle();
    fields_[indexOf(formCells().front().quantity)]->setFocus();
}

FrmIO::~FrmIO() = default;

void FrmIO::buildClientArea()
{
    auto *clientArea = new QWidget(this);
    clientArea->setFixedSize(kClientArea.pixels().size());
    setCentralWidget(clientArea);

    // Captions first, so that a field covers a caption reaching under it.
    auto *captions = new FormCaptions(clientArea);
    captions->setObjectName(u"captions"_s);
    captions->setGeometry(clientArea->rect());
    // One face at one size for every caption: headings (11.25 pt) and Greek
    // letters (14.25 pt) are the 12 pt captions drawn scaled.
    const QFont plainFont = captionFont();
    constexpr double headingScale = 11.25 / 12;
    constexpr double letterScale = 14.25 / 12;
    captions->addCaption(u"Dados"_s, plainFont, kDataHeading.pixels(), Qt::AlignLeft, {}, headingScale);
    captions->addCaption(u"Resultados"_s, plainFont, kResultsHeading.pixels(), Qt::AlignLeft, {}, headingScale);
    for (const FormCell &cell : formCells()) {
        const QString caption = captionOf(cell.quantity);
        const QString toolTip = descriptionOf(cell.quantity);
        if (cell.isGreek()) {
            // The stand-in letters are narrower than their boxes; set to the
            // right they stay next to their subscripts.
            captions->addCaption(caption.first(1), plainFont, cell.caption.pixels(), Qt::AlignRight, toolTip,
                                 letterScale);
            captions->addCaption(caption.sliced(1), plainFont, cell.subscript.pixels());
        } else {
            captions->addCaption(caption, plainFont, cell.caption.pixels(), Qt::AlignLeft, toolTip);
        }
    }

    std::optional<QFont> textFont;
    QWidget *previousInput = nullptr;
    auto *oneLineOnly = new OneLineValidator(this);
    for (const FormCell &cell : formCells()) {
        QLineEdit *field = addField(clientArea, cell);
        field->setValidator(oneLineOnly);
        if (!textFont)
            textFont = fieldFont(*field); // every field has the same size
        field->setFont(*textFont);
        if (info(cell.quantity).role != Role::Input)
            continue;
        if (previousInput)
            setTabOrder(previousInput, field);
        previousInput = field;
    }

    auto *picture = new PileFigureView(clientArea);
    picture->setObjectName(u"picPile"_s);
    picture->setGeometry(kPictureArea.pixels());
}

QLineEdit *FrmIO::addField(QWidget *clientArea, const FormCell &cell)
{
    const QuantityInfo &row = info(cell.quantity);
    auto *field =
        new QLineEdit(row.role == Role::Fixed ? fixedParameterText(cell.quantity, locale_) : QString(), clientArea);
    field->setObjectName(fieldObjectName(cell.quantity));
    field->setGeometry(cell.field.pixels());
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Text, QColor(0, 0, 255));
    field->setPalette(palette);
    if (row.role != Role::Input) {
        field->setReadOnly(true);
        field->setFocusPolicy(Qt::ClickFocus);
    } else {
        connect(field, &QLineEdit::textChanged, this, &FrmIO::updateModified);
    }
    field->setAccessibleName(captionOf(cell.quantity));
    field->setAccessibleDescription(descriptionOf(cell.quantity));
    if (cell.tooltipOnField)
        field->setToolTip(descriptionOf(cell.quantity));
    field->installEventFilter(this);
    fields_[indexOf(cell.quantity)] = field;
    return field;
}

void FrmIO::buildVerdictLine()
{
    verdict_ = new QLabel(this);
    verdict_->setObjectName(u"lblVerdict"_s);
    verdict_->setTextFormat(Qt::PlainText);
    verdict_->setAccessibleName(u"Veredito das verificações"_s);
    statusBar()->setSizeGripEnabled(false);
    statusBar()->addWidget(verdict_, 1);
    // Any change to the data makes the verdict on view stale.
    for (const QuantityInfo &row : inputQuantities())
        connect(fields_[indexOf(row.id)], &QLineEdit::textChanged, this, &FrmIO::clearChecks);
}

void FrmIO::showVerdict(const PreparedCalculation &calculation)
{
    clearChecks();
    QMap<Quantity, QStringList> failures;
    bool anyFailed = false;
    for (const DesignCheck &check : calculation.checks) {
        if (check.status != CheckStatus::Fails)
            continue;
        anyFailed = true;
        for (const Quantity quantity : fieldsToMark(check))
            failures[quantity].append(failedCheckText(check, locale_));
    }
    for (auto it = failures.cbegin(); it != failures.cend(); ++it)
        markField(it.key(), it.value());

    verdict_->setText(verdictLine(calculation, locale_));
    // Bold from the first verdict on: a bold face loaded at startup would
    // only slow the first frame.
    QFont font = verdict_->font();
    font.setBold(true);
    verdict_->setFont(font);
    QPalette palette = verdict_->palette();
    palette.setColor(QPalette::WindowText, anyFailed ? QColor(176, 0, 0) : QColor(0, 110, 0));
    verdict_->setPalette(palette);
}

void FrmIO::markField(Quantity quantity, const QStringList &failures)
{
    QLineEdit *field = fields_[indexOf(quantity)];
    QPalette palette = field->palette();
    palette.setColor(QPalette::Text, QColor(200, 0, 0));
    field->setPalette(palette);
    const QString words = failures.join(u'\n');
    field->setToolTip(words);
    field->setAccessibleDescription(descriptionOf(quantity) + u". "_s + words);
}

void FrmIO::clearChecks()
{
    if (!verdict_)
        return;
    verdict_->clear();
    for (const FormCell &cell : formCells()) {
        QLineEdit *field = fields_[indexOf(cell.quantity)];
        QPalette palette = field->palette();
        palette.setColor(QPalette::Text, QColor(0, 0, 255));
        field->setPalette(palette);
        field->setToolTip(cell.tooltipOnField ? descriptionOf(cell.quantity) : QString());
        field->setAccessibleDescription(descriptionOf(cell.quantity));
    }
}

void FrmIO::buildMenus()
{
    // Ctrl+S is Sair and the fields keep Ctrl+A, Ctrl+V, Ctrl+X, Ctrl+Z and
    // Ctrl+E, so Salvar takes Ctrl+G, for "gravar". Sair has S and Imprimir
    // has I, so Salvar and Identificação take other letters.
    QMenu *file = addMenu(u"mnuFile"_s, u"&Arquivo"_s);
    fileMenu_ = file;
    addCommand(file, u"mnuNew"_s, u"&Novo"_s, QKeySequence(Qt::CTRL | Qt::Key_N), &FrmIO::newDocument);
    addCommand(file, u"mnuOpen"_s, u"&Abrir…"_s, QKeySequence(Qt::CTRL | Qt::Key_O), &FrmIO::open);
    addCommand(file, u"mnuSave"_s, u"Sa&lvar"_s, QKeySequence(Qt::CTRL | Qt::Key_G), &FrmIO::save);
    addCommand(file, u"mnuSaveAs"_s, u"Salvar &como…"_s, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G),
               &FrmIO::saveAs);
    file->addSeparator();
    addCommand(file, u"mnuIdentification"_s, u"I&dentificação…"_s, QKeySequence(), &FrmIO::editIdentification);
    file->addSeparator();
    // The recent documents go here; a menu shows two separators in a row as one.
    recentStart_ = file->addSeparator();
    addCommand(file, u"mnuPrint"_s, u"&Imprimir"_s, QKeySequence(Qt::CTRL | Qt::Key_I), &FrmIO::printReport);
    addCommand(file, u"mnuExportPdf"_s, u"&Exportar PDF…"_s, QKeySequence(), &FrmIO::exportPdf);
    file->addSeparator();
    addCommand(file, u"mnuExit"_s, u"&Sair"_s, QKeySequence(Qt::CTRL | Qt::Key_S), &FrmIO::quit);
    file->setToolTipsVisible(true);
    connect(file, &QMenu::aboutToShow, this, &FrmIO::refreshRecentDocuments);
    refreshRecentDocuments();

    QMenu *run = addMenu(u"mnuRun"_s, u"&Calcular"_s);
    addCommand(run, u"mnuStart"_s, u"&Calcular"_s, QKeySequence(Qt::CTRL | Qt::Key_C), &FrmIO::calculate);
    addCommand(run, u"mnuDesign"_s, u"&Dimensionar…"_s, QKeySequence(Qt::CTRL | Qt::Key_D), &FrmIO::designPile);
    addCommand(run, u"mnuBoringLog"_s, u"&Sondagem…"_s, QKeySequence(Qt::CTRL | Qt::Key_L), &FrmIO::editBoringLog);

    QMenu *help = addMenu(u"mnuHelp"_s, u"&Ajuda"_s);
    addCommand(help, u"mnuContents"_s, u"&Conteúdo"_s, QKeySequence(Qt::Key_F1), &FrmIO::showHelp);
    addCommand(help, u"mnuAbout"_s, u"&Sobre"_s, QKeySequence(Qt::Key_F2), &FrmIO::showAbout);
}

QMenu *FrmIO::addMenu(const QString &objectName, const QString &caption)
{
    QMenu *menu = menuBar()->addMenu(caption);
    menu->setObjectName(objectName);
    return menu;
}

void FrmIO::addCommand(QMenu *menu, const QString &objectName, const QString &caption, const QKeySequence &shortcut,
                       void (FrmIO::*command)())
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(objectName);
    action->setShortcut(shortcut);
    connect(action, &QAction::triggered, this, command);
    commands_.append(action);
}

void FrmIO::newDocument()
{
    if (!settleUnsavedChanges())
        return;
    boringLog_->forget();
    for (const QuantityInfo &row : fieldQuantities())
        if (row.role != Role::Fixed)
            fields_[indexOf(row.id)]->clear();
    identification_ = {};
    unknownKeys_ = {};
    keptTexts_ = {};
    readOnly_ = false;
    documentPath_.clear();
    saved_ = {InputTexts::readFrom(*this), identification_};
    updateModified();
    updateTitle();
    fields_[indexOf(formCells().front().quantity)]->setFocus();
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
    const InputTexts texts = inputTextsOf(document, locale_);
    boringLog_->forget();
    for (const QuantityInfo &row : inputQuantities())
        fields_[indexOf(row.id)]->setText(texts[row.id]);
    if (const std::optional<DocumentLog> &attached = document.boringLog)
        boringLog_->attach({std::make_shared<const BoringLog>(attached->log), attached->headDepth}, attached->typedNf,
                           attached->typedNp);
    identification_ = document.identification;
    unknownKeys_ = document.unknown;
    keptTexts_ = keptTextsOf(document, locale_);
    readOnly_ = document.version > kDocumentVersion;
    recalculateResults();
    markSaved(documentFileOf(path));
    fields_[indexOf(formCells().front().quantity)]->setFocus();
    if (const std::optional<QString> notice = openingNotice(document, keptTexts_))
        messages_->show({*notice, MessageIcon::Information});
    return true;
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

void FrmIO::setIdentification(const Identification &identification)
{
    identification_ = identification;
    updateModified();
}

std::optional<PreparedCalculation> FrmIO::calculationForReport()
{
    auto prepared = prepareCalculation(*this, locale_);
    if (const auto *failure = std::get_if<PreparationFailure>(&prepared)) {
        messages_->show(failureMessage(*failure));
        letUserCorrect(failure->field);
        return std::nullopt;
    }
    return std::get<PreparedCalculation>(std::move(prepared));
}

void FrmIO::printReport()
{
    const std::optional<PreparedCalculation> calculation = calculationForReport();
    if (!calculation)
        return;
    // Taken once, so every repaint of the preview, the print and the PDF
    // show the same time of issue.
    const QDateTime issuedAt = QDateTime::currentDateTime();
    showReportPreview(this, *calculation, identification_, locale_, issuedAt,
                      [&] { exportReport(*calculation, issuedAt); });
}

void FrmIO::exportPdf()
{
    if (const std::optional<PreparedCalculation> calculation = calculationForReport())
        exportReport(*calculation, QDateTime::currentDateTime());
}

void FrmIO::exportReport(const PreparedCalculation &prepared, const QDateTime &issuedAt)
{
    const QString suggested =
        QDir(documentFolder()).filePath(fileNameFor(identification_, u"memoria-de-calculo", u"pdf"));
    const QString path = prompts_->pdfToSave(suggested);
    if (path.isEmpty())
        return;
    const QByteArray pdf = calculationReportPdf(prepared, identification_, locale_, issuedAt);
    const std::optional<QString> reason = pdf.isEmpty()
                                              ? std::optional(u"A memória de cálculo não pôde ser desenhada"_s)
                                              : writeFileAtomically(path, pdf);
    if (reason) {
        messages_->show({u"Não foi possível gravar o arquivo %1\n%2"_s.arg(QDir::toNativeSeparators(path), *reason),
                         MessageIcon::Critical});
        return;
    }
    messages_->show({u"A memória de cálculo foi gravada no arquivo\n%1"_s.arg(QDir::toNativeSeparators(path)),
                     MessageIcon::Information});
}

void FrmIO::quit()
{
    close();
}

void FrmIO::closeEvent(QCloseEvent *event)
{
    if (settleUnsavedChanges())
        event->accept();
    else
        event->ignore();
}

void FrmIO::recalculateResults()
{
    for (const QuantityInfo &row : resultQuantities())
        fields_[indexOf(row.id)]->clear();
    const auto prepared = prepareCalculation(*this, locale_);
    if (const auto *calculation = std::get_if<PreparedCalculation>(&prepared)) {
        for (const auto &[quantity, text] : resultTexts(calculation->design.results, locale_))
            setText(quantity, text);
        showVerdict(*calculation);
    }
}

void FrmIO::markSaved(const QString &path)
{
    documentPath_ = QFileInfo(path).absoluteFilePath();
    saved_ = {InputTexts::readFrom(*this), identification_, boringLog_->documentLog()};
    recent_.add(documentPath_);
    refreshRecentDocuments();
    updateModified();
    updateTitle();
}

bool FrmIO::hasUnsavedChanges() const
{
    return InputTexts::readFrom(*this) != saved_.inputs || identification_ != saved_.identification ||
           (boringLog_ && boringLog_->documentLog() != saved_.boringLog);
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
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QString path = paths[i];
        QString name = QFileInfo(path).fileName();
        name.replace(u'&', u"&&"_s); // a name's own ampersand is no access key
        auto *action = new QAction(u"&%1 %2"_s.arg(i + 1).arg(name), fileMenu_);
        action->setObjectName(u"mnuRecent%1"_s.arg(i + 1));
        action->setToolTip(QDir::toNativeSeparators(path));
        connect(action, &QAction::triggered, this, [this, path] { openRecent(path); });
        fileMenu_->insertAction(recentStart_, action);
        recentActions_.append(action);
    }
}

void FrmIO::calculate()
{
    const RunOutcome outcome = runCalculation(*this, *messages_, locale_);
    if (outcome.status == RunOutcome::Status::Failed)
        letUserCorrect(outcome.failedField);
}

// Dimensionar: the search over the loads typed here; the pile applied is
// written into the fields and calculated.
void FrmIO::designPile()
{
    const auto loads = readSearchLoads(*this, locale_);
    if (const auto *failure = std::get_if<PreparationFailure>(&loads)) {
        messages_->show(designFailureMessage(*failure));
        letUserCorrect(failure->field);
        return;
    }
    DesignDialog dialog(std::get<SearchLoads>(loads), locale_, this);
    if (dialog.exec() != QDialog::Accepted || !dialog.chosen())
        return;
    writeProposal(*this, *dialog.chosen(), locale_);
    calculate();
}

// Sondagem…: the log typed, pasted or imported, attached to the pile or
// taken off it; Nf and Np follow.
void FrmIO::editBoringLog()
{
    BoringLogDialog dialog(*this, locale_, site(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const bool sameLog =
        site() && dialog.choice() == BoringLogDialog::Choice::Attach && *site()->log == *dialog.site()->log;
    if (!sameLog) {
        // What a newer version wrote beside the log was about the log that goes.
        unknownKeys_.boringLog = {};
        unknownKeys_.metres.clear();
    }
    if (dialog.choice() == BoringLogDialog::Choice::Detach)
        boringLog_->detach();
    else
        boringLog_->attach(*dialog.site());
    updateModified();
}

void FrmIO::showHelp()
{
    messages_->show(helpMessage());
}

void FrmIO::showAbout()
{
    messages_->show(aboutMessage());
}

void FrmIO::letUserCorrect(std::optional<Quantity> quantity)
{
    if (!quantity)
        return;
    QLineEdit *field = fields_[indexOf(*quantity)];
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
}

QString FrmIO::text(Quantity quantity) const
{
    return fields_[indexOf(quantity)]->text();
}

void FrmIO::setText(Quantity quantity, const QString &text)
{
    fields_[indexOf(quantity)]->setText(oneLine(text));
}

const PileSite *FrmIO::site() const
{
    return boringLog_ ? boringLog_->site() : nullptr;
}

bool FrmIO::isKeptText(Quantity quantity) const
{
    return keptTexts_.holds(quantity, text(quantity));
}

bool FrmIO::isCommandShortcut(const QKeyEvent &key) const
{
    const QKeySequence pressed(key.keyCombination());
    return std::any_of(commands_.begin(), commands_.end(),
                       [&pressed](const QAction *command) { return command->shortcut() == pressed; });
}

// A QLineEdit claims keys such as Ctrl+C (Copy) by accepting the shortcut
// override; the window's commands come first, so the claim is refused.
bool FrmIO::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride && isCommandShortcut(*static_cast<QKeyEvent *>(event))) {
        event->ignore();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void FrmIO::showEvent(QShowEvent *event)
{
    if (!centred_) {
        centred_ = true;
        move(screen()->availableGeometry().center() - rect().center());
    }
    QMainWindow::showEvent(event);
}

} // namespace garno7
