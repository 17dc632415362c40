#pragma once

// The program's one window: a field for each quantity with its caption, the
// pile drawing, and the menu bar whose commands run Calcular, Imprimir, Sair
// and the two information boxes.

#include "command/identification.h"
#include "command/modRun.h"

#include <QFont>
#include <QList>
#include <QLocale>
#include <QMainWindow>

#include <array>
#include <memory>
#include <optional>

class QAction;
class QKeyEvent;
class QKeySequence;
class QLabel;
class QLineEdit;
class QMenu;

namespace garno7 {

struct FormCell;
class FormCaptions;

class FrmIO final : public QMainWindow, public FieldStore {
    Q_OBJECT

public:
    // Numbers are read and shown with `locale`. Messages go to `messages`,
    // which must outlive the window; without one they are shown in message
    // boxes modal to the window.
    explicit FrmIO(const QLocale &locale, MessagePresenter *messages = nullptr, QWidget *parent = nullptr);
    ~FrmIO() override;

    const Identification &identification() const { return identification_; }
    void setIdentification(const Identification &identification) { identification_ = identification; }

    QString text(Quantity quantity) const override;
    void setText(Quantity quantity, const QString &text) override;
    // The verdict line under the form, and the fields of each failed check
    // marked in red with the check's figures in their tooltip.
    void showChecks(const std::vector<DesignCheck> &checks) override;
    void clearChecks();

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
    QLineEdit *addField(QWidget *clientArea, const FormCell &cell);
    void buildMenus();
    QMenu *addMenu(const QString &objectName, const QString &caption);
    void addCommand(QMenu *menu, const QString &objectName, const QString &caption, const QKeySequence &shortcut,
                    void (FrmIO::*command)());
    void letUserCorrect(std::optional<Quantity> field);
    void buildVerdictLine();
    void markField(Quantity quantity, const QStringList &failures);
    bool isCommandShortcut(const QKeyEvent &key) const;

    QLocale locale_;
    std::unique_ptr<MessagePresenter> ownMessages_;
    MessagePresenter *messages_;
    std::array<QLineEdit *, kQuantityCount> fields_{};
    Identification identification_;
    QLabel *verdict_ = nullptr;
    QList<QAction *> commands_;
    bool centred_ = false;
};

} // namespace garno7
