#pragma once

// The program's one window: a field for each quantity with its caption, the
// pile drawing, and the menu bar whose commands open and save the pile's
// document, edit its identification, run Calcular, Imprimir and Exportar PDF,
// Sair, and show the two information boxes.

#include "command/document.h"
#include "command/identification.h"
#include "command/modRun.h"
#include "window/document_prompts.h"
#include "window/recent_documents.h"

#include <QFont>
#include <QList>
#include <QLocale>
#include <QMainWindow>

#include <array>
#include <memory>
#include <optional>

class QAction;
class QCloseEvent;
class QKeyEvent;
class QKeySequence;
class QLabel;
class QLineEdit;
class QMenu;

namespace garno7 {

// The name of a document never saved, in the title and the questions.
inline constexpr QStringView kUntitled = u"Sem título";

struct FormCell;
class FormCaptions;
class BoringLogLink;

class FrmIO final : public QMainWindow, public FieldStore {
    Q_OBJECT

public:
    // Numbers are read and shown with `locale`. Messages go to `messages`
    // and questions about files to `prompts`, which must outlive the window;
    // without them they are shown in boxes and dialogs modal to the window.
    explicit FrmIO(const QLocale &locale, MessagePresenter *messages = nullptr, DocumentPrompts *prompts = nullptr,
                   QWidget *parent = nullptr);
    ~FrmIO() override;

    const Identification &identification() const { return identification_; }
    void setIdentification(const Identification &identification);

    QString text(Quantity quantity) const override;
    void setText(Quantity quantity, const QString &text) override;
    bool isKeptText(Quantity quantity) const override;
    const PileSite *site() const override;
    // The verdict line under the form, and the fields of each failed check
    // marked in red with the check's figures in their tooltip.
    void showVerdict(const PreparedCalculation &calculation) override;
    void clearChecks();

    // Opens the document at `path` into the window, recalculating its
    // results, without asking about unsaved changes. A file that cannot be
    // opened is refused with a message naming the problem, and the window
    // keeps what it had. Abrir, the recent documents and the command line
    // come here.
    bool openDocument(const QString &path);

    // The open document's path; empty before the first save.
    const QString &documentPath() const { return documentPath_; }

    // The menu commands; each shortcut runs the same function as its item.
    void newDocument();
    void open();
    void save();
    void saveAs();
    void editIdentification();
    void printReport();
    void exportPdf();
    void quit();
    void calculate();
    void designPile();
    void editBoringLog();
    void showHelp();
    void showAbout();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Sair, Ctrl+S and the title bar's close button all end here.
    void closeEvent(QCloseEvent *event) override;

private:
    // What the window held when it was last started, cleared, opened or
    // saved: the document counts as modified while the window differs.
    struct SavedState {
        InputTexts inputs;
        Identification identification;
        std::optional<DocumentLog> boringLog = std::nullopt;
    };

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

    // True when the window's content may go: nothing changed since the last
    // save, or the user saved or discarded the changes.
    bool settleUnsavedChanges();
    bool saveDocument(bool choosePath);
    // The inputs read and calculated for Imprimir and Exportar PDF; nothing
    // after the failure was shown and the focus put on the field to correct.
    std::optional<PreparedCalculation> calculationForReport();
    void exportReport(const PreparedCalculation &prepared, const QDateTime &issuedAt);
    void recalculateResults();
    bool hasUnsavedChanges() const;
    void markSaved(const QString &path);
    void updateModified();
    void updateTitle();
    QString documentName() const;
    QString documentFolder() const;
    void refreshRecentDocuments();
    void openRecent(const QString &path);

    QLocale locale_;
    std::unique_ptr<MessagePresenter> ownMessages_;
    MessagePresenter *messages_;
    std::unique_ptr<DocumentPrompts> ownPrompts_;
    DocumentPrompts *prompts_;
    std::array<QLineEdit *, kFieldCount> fields_{};
    Identification identification_;
    QLabel *verdict_ = nullptr;
    QList<QAction *> commands_;
    bool centred_ = false;

    QString documentPath_;
    UnknownKeys unknownKeys_;
    KeptTexts keptTexts_;
    bool readOnly_ = false; // a newer version's document: Salvar asks for a new name
    SavedState saved_;
    RecentDocuments recent_;
    QMenu *fileMenu_ = nullptr;
    QAction *recentStart_ = nullptr; // the recent documents go just before it
    QList<QAction *> recentActions_;
    BoringLogLink *boringLog_ = nullptr; // Nf and Np from an attached boring log
};

} // namespace garno7
