#pragma once

// The program's one window: the 34 fields of the field table with their
// captions, the pile drawing, and the menu bar whose commands run Calcular,
// Imprimir, Sair and the two information boxes.

#include "command/modRun.h"

#include <QFont>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QMainWindow>

#include <memory>

class QAction;
class QKeyEvent;
class QKeySequence;
class QLineEdit;
class QMenu;

namespace garno7 {

struct FieldSpec;

class FrmIO final : public QMainWindow, public FieldStore {
    Q_OBJECT

public:
    // Numbers are read and shown with `locale`. Messages go to `messages`,
    // which must outlive the window; without one they are shown in message
    // boxes modal to the window.
    explicit FrmIO(const QLocale &locale, MessagePresenter *messages = nullptr, QWidget *parent = nullptr);
    ~FrmIO() override;

    QString text(QStringView fieldName) const override;
    void setText(QStringView fieldName, const QString &text) override;

    // The menu commands; each shortcut runs the same function as its item.
    void printReport();
    void quit();
    void calculate();
    void showHelp();
    void showAbout();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildClientArea();
    struct CaptionFonts {
        QFont caption;
        QFont greekLetter;
    };
    void addCaption(QWidget *clientArea, const FieldSpec &spec, const CaptionFonts &fonts);
    QLineEdit *addField(QWidget *clientArea, const FieldSpec &spec);
    void buildMenus();
    QMenu *addMenu(const QString &objectName, const QString &caption);
    void addCommand(QMenu *menu, const QString &objectName, const QString &caption, const QKeySequence &shortcut,
                    void (FrmIO::*command)());
    void letUserCorrect(const QString &fieldName);
    bool isCommandShortcut(const QKeyEvent &key) const;

    QLocale locale_;
    std::unique_ptr<MessagePresenter> ownMessages_;
    MessagePresenter *messages_;
    QHash<QString, QLineEdit *> fields_;
    QList<QAction *> commands_;
    bool centred_ = false;
};

} // namespace garno7
