#pragma once

#include "command/modRun.h"

class QWidget;

namespace garno7 {

// Shows each message in a QMessageBox with one OK button, modal to `parent`.
class MessageBoxPresenter final : public MessagePresenter {
public:
    explicit MessageBoxPresenter(QWidget *parent) : parent_(parent) {}
    void show(const Message &message) override;

private:
    QWidget *parent_;
};

} // namespace garno7
