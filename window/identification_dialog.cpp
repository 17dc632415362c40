#include "window/identification_dialog.h"

#include "window/one_line_validator.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace garno7 {
namespace {

// The label with an access key on the first of its letters that no earlier
// label took ("CREA" comes after "&Cliente", "&Responsável" and "&Estaca",
// so it gets "CRE&A"): Alt and a letter reaches every line.
QString withAccessKey(QStringView label, QSet<QChar> &taken)
{
    for (qsizetype i = 0; i < label.size(); ++i) {
        const QChar letter = label[i].toLower();
        if (!label[i].isLetter() || taken.contains(letter))
            continue;
        taken.insert(letter);
        return label.first(i).toString() + u'&' + label.sliced(i).toString();
    }
    return label.toString();
}

} // namespace

QString identificationLineName(const IdentificationField &field)
{
    return u"txt"_s + field.key.toString();
}

std::optional<Identification> askIdentification(QWidget *parent, const Identification &current)
{
    QDialog dialog(parent);
    dialog.setObjectName(u"dlgIdentification"_s);
    dialog.setWindowTitle(u"Identificação — GARNO7"_s);

    auto *form = new QFormLayout;
    // Enter and Esc answer the buttons, so every letter is left for the lines.
    QSet<QChar> taken;
    QList<QLineEdit *> lines;
    auto *oneLineOnly = new OneLineValidator(&dialog);
    for (const IdentificationField &field : kIdentificationFields) {
        auto *line = new QLineEdit(current.*field.member, &dialog);
        line->setValidator(oneLineOnly);
        line->setObjectName(identificationLineName(field));
        line->setMinimumWidth(line->fontMetrics().averageCharWidth() * 48);
        auto *label = new QLabel(withAccessKey(field.label, taken), &dialog);
        label->setBuddy(line);
        form->addRow(label, line);
        lines.append(line);
    }

    auto *buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(u"OK"_s, QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(u"Cancelar"_s, QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto *layout = new QVBoxLayout(&dialog);
    layout->addLayout(form);
    layout->addWidget(buttons);
    lines.constFirst()->setFocus();

    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    Identification edited;
    for (qsizetype i = 0; i < lines.size(); ++i)
        edited.*kIdentificationFields[static_cast<std::size_t>(i)].member = lines[i]->text();
    return edited;
}

} // namespace garno7
