#pragma once

// Drives the real window as a user does: types into the focused field and
// moves on with Tab. Answers the window's questions about files from a
// script, and keeps the program's setting out of the user's home.

#include "fixtures.h"
#include "window/document_prompts.h"
#include "window/form_layout.h"
#include "window/frmIO.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace garno7 {

// Types each text into the focused field and moves on with Tab, as a user
// does from the first field; with all fourteen the focus ends back in Bb.
inline void typeWithTab(const TypedTexts &texts)
{
    for (const auto &[quantity, text] : texts) {
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
}

inline QLineEdit *fieldOf(const QWidget &window, Quantity quantity)
{
    return window.findChild<QLineEdit *>(fieldObjectName(quantity));
}

// Answers each question as set and notes it: "alterações: E12.garno7",
// "abrir: <folder>", "salvar: <suggested path>", "pdf: <suggested path>".
class ScriptedPrompts final : public DocumentPrompts {
public:
    UnsavedChanges unsavedChanges = UnsavedChanges::Cancel;
    QString documentToOpenPath; // empty: the dialog is cancelled
    QString documentToSavePath;
    QString pdfToSavePath;
    QStringList asked;

    UnsavedChanges askToSaveChanges(const QString &documentName) override
    {
        asked.append(QStringLiteral("alterações: ") + documentName);
        return unsavedChanges;
    }
    QString documentToOpen(const QString &folder) override
    {
        asked.append(QStringLiteral("abrir: ") + folder);
        return documentToOpenPath;
    }
    QString documentToSave(const QString &suggested) override
    {
        asked.append(QStringLiteral("salvar: ") + suggested);
        return documentToSavePath;
    }
    QString pdfToSave(const QString &suggested) override
    {
        asked.append(QStringLiteral("pdf: ") + suggested);
        return pdfToSavePath;
    }
};

// The program's setting (the recent documents) goes to a folder of its own
// that lives as long as this object. Qt reads where settings go once per
// process, so make one before the first window and keep it to the end.
class IsolatedSettings {
public:
    IsolatedSettings() { qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder_.path())); }
    bool isValid() const { return folder_.isValid(); }

private:
    QTemporaryDir folder_;
};

inline std::unique_ptr<FrmIO> openWindow(const QLocale &locale, MessagePresenter *messages,
                                         DocumentPrompts *prompts = nullptr)
{
    auto window = std::make_unique<FrmIO>(locale, messages, prompts);
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get()))
        return nullptr;
    return window;
}

} // namespace garno7
