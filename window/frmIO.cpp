#include "window/frmIO.h"

#include "command/fields.h"
#include "report/pile_figure.h"
#include "window/info_boxes.h"
#include "window/message_box_presenter.h"
#include "window/report_preview.h"

#include <QAction>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QStyle>

#include <QtMath>
#include <optional>

#include <algorithm>

namespace garno7 {

using namespace Qt::StringLiterals;

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr TwipRect kClientArea{0, 0, 15060, 6915};
constexpr TwipRect kPictureArea{8640, 360, 420 * kTwipsPerPixel, 427 * kTwipsPerPixel};
constexpr TwipRect kDataHeading{120, 240, 1695, 375};
constexpr TwipRect kResultsHeading{120, 4200, 1695, 375};

QRect pixels(const TwipRect &twips)
{
    return {twips.left / kTwipsPerPixel, twips.top / kTwipsPerPixel, twips.width / kTwipsPerPixel,
            twips.height / kTwipsPerPixel};
}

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

// A label never cuts its text: the stand-in fonts run a pixel or two taller
// than the boxes drawn for the original ones, and a caption longer than its
// box ("Af(cm²)" in a box drawn for "Af(m²)") grows to the left, away from
// its field.
QLabel *addLabel(QWidget *parent, const QString &text, const QFont &font, const TwipRect &box)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFont(font);
    const QFontMetricsF metrics(font);
    QRect geometry = pixels(box);
    geometry.setHeight(std::max(geometry.height(), qCeil(metrics.height())));
    geometry.setLeft(std::min(geometry.left(), geometry.right() + 1 - qCeil(metrics.horizontalAdvance(text))));
    label->setGeometry(geometry);
    return label;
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
    fields_.value(fieldTable().front().name.toString())->setFocus();
}

FrmIO::~FrmIO() = default;

void FrmIO::buildClientArea()
{
    auto *clientArea = new QWidget(this);
    clientArea->setFixedSize(pixels(kClientArea).size());
    setCentralWidget(clientArea);

    const QFont headingFont = captionFont(11.25);
    addLabel(clientArea, u"Dados"_s, headingFont, kDataHeading);
    addLabel(clientArea, u"Resultados"_s, headingFont, kResultsHeading);

    // Fonts are worked out once: each one costs a font lookup.
    const CaptionFonts captionFonts{captionFont(12), greekLetterFont()};
    // Captions first, so that a field covers a caption reaching under it.
    for (const FieldSpec &spec : fieldTable())
        addCaption(clientArea, spec, captionFonts);
    std::optional<QFont> textFont;
    QWidget *previousInput = nullptr;
    for (const FieldSpec &spec : fieldTable()) {
        QLineEdit *field = addField(clientArea, spec);
        if (!textFont)
            textFont = fieldFont(*field); // every field has the same size
        field->setFont(*textFont);
        if (spec.role != FieldRole::Input)
            continue;
        if (previousInput)
            setTabOrder(previousInput, field);
        previousInput = field;
    }

    auto *picture = new PileFigureView(clientArea);
    picture->setObjectName(u"picPile"_s);
    picture->setGeometry(pixels(kPictureArea));
}

void FrmIO::addCaption(QWidget *clientArea, const FieldSpec &spec, const CaptionFonts &fonts)
{
    const QString tooltip = spec.tooltip.toString();
    if (spec.isGreek()) {
        // The stand-in letters are narrower than their boxes; set to the right
        // they stay next to their subscripts.
        QLabel *letter = addLabel(clientArea, spec.caption.first(1).toString(), fonts.greekLetter, spec.captionBox);
        letter->setAlignment(Qt::AlignRight | Qt::AlignTop);
        letter->setToolTip(tooltip);
        addLabel(clientArea, spec.caption.sliced(1).toString(), fonts.caption, spec.subscriptBox);
    } else {
        addLabel(clientArea, spec.caption.toString(), fonts.caption, spec.captionBox)->setToolTip(tooltip);
    }
}

QLineEdit *FrmIO::addField(QWidget *clientArea, const FieldSpec &spec)
{
    auto *field = new QLineEdit(spec.initialText.toString(), clientArea);
    field->setObjectName(spec.name.toString());
    field->setGeometry(pixels(spec.field));
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Text, QColor(0, 0, 255));
    field->setPalette(palette);
    if (spec.role != FieldRole::Input) {
        field->setReadOnly(true);
        field->setFocusPolicy(Qt::ClickFocus);
    }
    field->setAccessibleName(spec.caption.trimmed().toString());
    field->setAccessibleDescription(spec.tooltip.trimmed().toString());
    if (spec.tooltipOnField)
        field->setToolTip(spec.tooltip.toString());
    field->installEventFilter(this);
    fields_.insert(field->objectName(), field);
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
        letUserCorrect(failure->fieldName);
        return;
    }
    showReportPreview(this, std::get<PreparedCalculation>(prepared), locale_);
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

void FrmIO::letUserCorrect(const QString &fieldName)
{
    QLineEdit *field = fields_.value(fieldName);
    if (!field)
        return;
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
}

QString FrmIO::text(QStringView fieldName) const
{
    const QLineEdit *field = fields_.value(fieldName.toString());
    return field ? field->text() : QString();
}

void FrmIO::setText(QStringView fieldName, const QString &text)
{
    if (QLineEdit *field = fields_.value(fieldName.toString()))
        field->setText(text);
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
