#pragma once

#include "command/modRun.h"

class QWidget;

namespace garno7 {

// The widget a new modal box belongs over: the modal dialog open at the
// time (the report preview, say), else `window`.
QWidget *modalParent(QWidget *window);

// Shows each message in a QMessageBox with one OK button, modal to `parent`
// or to the dialog open over it.
class MessageBoxPresenter final : public MessagePresenter {
public:
    explicit MessageBoxPresenter(QWidget *parent) : parent_(parent) {}
    void show(const Message &message) override;

private:
    QWidget *parent_;
};

} // namespace garno7
