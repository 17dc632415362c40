#include "window/frmIO.h"

#include "command/quantity_text.h"
#include "report/pile_figure.h"
#include "window/form_captions.h"
#include "window/form_layout.h"
#include "window/info_boxes.h"
#include "window/message_box_presenter.h"
#include "window/report_preview.h"

#include <QAction>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QValidator>

#include <QtMath>
#include <optional>

#include <algorithm>

namespace garno7 {

using namespace Qt::StringLiterals;

namespace {

QFont fontOf(const QStringList &families, QFont::StyleHint hint, double pointSize)
{
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(hint);
    font.setPointSizeF(pointSize);
    return font;
}

// The caption boxes were sized for Consolas, whose characters are 0.55 em
// wide; the monospaced faces standing in for it on Linux are wider and would
// run under the fields, so a stand-in is shrunk to Consolas' width.
QFont captionFont(double pointSize)
{
    QFont font = fontOf({u"Consolas"_s, u"Liberation Mono"_s, u"DejaVu Sans Mono"_s}, QFont::Monospace, pointSize);
    constexpr double consolasAdvance = 0.55;
    constexpr int probePixels = 100;
    QFont probe = font;
    probe.setPixelSize(probePixels);
    const double advance = QFontMetricsF(probe).horizontalAdvance(u'0') / probePixels;
    if (advance > consolasAdvance)
        font.setPointSizeF(pointSize * consolasAdvance / advance);
    return font;
}

// The fields' font. Results reach six digits (the shaft area of a long
// pile); the sans faces standing in for MS Sans Serif have wider digits, so a
// stand-in is shrunk until six digits fit inside the field's frame and
// margins. Call it once the field has its size.
QFont fieldFont(const QLineEdit &field)
{
    // Where MS Sans Serif is missing, DejaVu Sans, the face the menus have
    // loaded already, rather than one more face to load at every start.
    QFont font = fontOf({u"MS Sans Serif"_s, u"DejaVu Sans"_s}, QFont::SansSerif, 12);
    constexpr int lineEditMargin = 2; // QLineEdit's own, on each side of the text
    const int frame = field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &field);
    const double room = field.width() - 2 * (frame + lineEditMargin);
    const double sixDigits = QFontMetricsF(font).horizontalAdvance(u"000000"_s);
    if (sixDigits > room)
        font.setPointSizeF(font.pointSizeF() * room / sixDigits);
    return font;
}

// The Greek letters come from the captions' face, which has them: a face of
// their own would cost another font load at every start.
QFont greekLetterFont()
{
    return fontOf({u"Consolas"_s, u"Liberation Mono"_s, u"DejaVu Sans Mono"_s}, QFont::Monospace, 14.25);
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
    const QFont headingFont = captionFont(11.25);
    captions->addCaption(u"Dados"_s, headingFont, kDataHeading.pixels());
    captions->addCaption(u"Resultados"_s, headingFont, kResultsHeading.pixels());
    const QFont plainFont = captionFont(12);
    const QFont letterFont = greekLetterFont();
    for (const FormCell &cell : formCells()) {
        const QString caption = captionOf(cell.quantity);
        const QString toolTip = descriptionOf(cell.quantity);
        if (cell.isGreek()) {
            // The stand-in letters are narrower than their boxes; set to the
            // right they stay next to their subscripts.
            captions->addCaption(caption.first(1), letterFont, cell.caption.pixels(), Qt::AlignRight, toolTip);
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
    fields_[indexOf(quantity)]->setText(text);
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
