#include "window/frmIO.h"

#include "command/quantity_text.h"
#include "command/verdict.h"
#include "report/pile_figure.h"
#include "window/form_captions.h"
#include "window/form_layout.h"
#include "window/info_boxes.h"
#include "window/message_box_presenter.h"
#include "window/report_preview.h"

#include <QAction>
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
#include <QValidator>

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
// run under the fields, so a stand-in is shrunk to Consolas' width. The
// face's width is read once, at the size the captions use.
double captionShrink()
{
    const QFont font = fontOf({u"Consolas"_s, u"DejaVu Sans Mono"_s}, QFont::Monospace, 12);
    const QFontMetricsF metrics(font);
    constexpr double consolasAdvance = 0.55;
    const double emPixels = font.pointSizeF() * metrics.fontDpi() / 72;
    const double advance = metrics.horizontalAdvance(u'0') / emPixels;
    return advance > consolasAdvance ? consolasAdvance / advance : 1;
}

QFont captionFont(double pointSize, double shrink)
{
    QFont font = fontOf({u"Consolas"_s, u"DejaVu Sans Mono"_s}, QFont::Monospace, pointSize);
    font.setLetterSpacing(QFont::PercentageSpacing, shrink * 100);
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

// Keeps a field on one line however its text arrives: typed, pasted,
// dropped or set by a command.
class OneLineValidator final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString &input, int &pos) const override
    {
        pos = static_cast<int>(oneLine(input.left(pos)).size());
        input = oneLine(input);
        return Acceptable;
    }
};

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

FrmIO::FrmIO(const QLocale &locale, MessagePresenter *messages, QWidget *parent)
    : QMainWindow(parent), locale_(locale), messages_(messages)
{
    if (!messages_) {
        ownMessages_ = std::make_unique<MessageBoxPresenter>(this);
        messages_ = ownMessages_.get();
    }
    setObjectName(u"frmIO"_s);
    setWindowTitle(kProgramTitle.toString());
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
    layout()->setSizeConstraint(QLayout::SetFixedSize);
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
    const QFont plainFont = captionFont(12, captionShrink());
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

void FrmIO::showChecks(const std::vector<DesignCheck> &checks)
{
    clearChecks();
    QMap<Quantity, QStringList> failures;
    bool anyFailed = false;
    for (const DesignCheck &check : checks) {
        if (check.status != CheckStatus::Fails)
            continue;
        anyFailed = true;
        for (const Quantity quantity : fieldsToMark(check))
            failures[quantity].append(checkWithFigures(check, locale_));
    }
    for (auto it = failures.cbegin(); it != failures.cend(); ++it)
        markField(it.key(), it.value());

    verdict_->setText(verdictLine(checks));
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
    const QString words = u"Não atende: "_s + failures.join(u"; não atende: "_s);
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
    QMenu *file = addMenu(u"mnuFile"_s, u"&Arquivo"_s);
    addCommand(file, u"mnuPrint"_s, u"&Imprimir"_s, QKeySequence(Qt::CTRL | Qt::Key_I), &FrmIO::printReport);
    addCommand(file, u"mnuExit"_s, u"&Sair"_s, QKeySequence(Qt::CTRL | Qt::Key_S), &FrmIO::quit);

    QMenu *run = addMenu(u"mnuRun"_s, u"&Calcular"_s);
    addCommand(run, u"mnuStart"_s, u"&Calcular"_s, QKeySequence(Qt::CTRL | Qt::Key_C), &FrmIO::calculate);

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

void FrmIO::printReport()
{
    auto prepared = prepareCalculation(*this, locale_);
    if (const auto *failure = std::get_if<PreparationFailure>(&prepared)) {
        messages_->show(failureMessage(*failure));
        letUserCorrect(failure->field);
        return;
    }
    showReportPreview(this, std::get<PreparedCalculation>(prepared), identification_, locale_);
}

void FrmIO::quit()
{
    close();
}

void FrmIO::calculate()
{
    const RunOutcome outcome = runCalculation(*this, *messages_, locale_);
    if (outcome.status == RunOutcome::Status::Failed)
        letUserCorrect(outcome.failedField);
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
