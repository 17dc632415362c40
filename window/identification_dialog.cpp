#include "window/identification_dialog.h"

#include "window/one_line_validator.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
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

// Where a row's revision was in the identification the dialog opened with.
constexpr int kRevisionIndexRole = Qt::UserRole;

// The revisions before the current one, a row each, a column per field.
QTableWidget *revisionsTable(QDialog &dialog, const QList<Revision> &revisions)
{
    auto *table =
        new QTableWidget(static_cast<int>(revisions.size()), static_cast<int>(kRevisionFields.size()), &dialog);
    table->setObjectName(u"tblRevisions"_s);
    QStringList titles;
    for (const RevisionField &field : kRevisionFields)
        titles.append(field.label.toString());
    table->setHorizontalHeaderLabels(titles);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->verticalHeader()->setVisible(false);
    table->setMinimumHeight(table->fontMetrics().height() * 5);
    table->setMaximumHeight(table->fontMetrics().height() * 8);
    table->setTabKeyNavigation(false);
    for (int row = 0; row < revisions.size(); ++row) {
        for (int column = 0; column < static_cast<int>(kRevisionFields.size()); ++column)
            table->setItem(
                row, column,
                new QTableWidgetItem(revisions[row].*kRevisionFields[static_cast<std::size_t>(column)].member));
        table->item(row, 0)->setData(kRevisionIndexRole, row);
    }
    return table;
}

// What the table holds, each text on one line as every kept text is; a row
// left wholly blank is no revision.
QList<Revision> revisionsIn(const QTableWidget &table, const QList<Revision> &before)
{
    QList<Revision> revisions;
    for (int row = 0; row < table.rowCount(); ++row) {
        // A row that was there keeps what a newer program wrote in it.
        const QTableWidgetItem *first = table.item(row, 0);
        const QVariant index = first ? first->data(kRevisionIndexRole) : QVariant();
        Revision revision = index.isValid() ? before[index.toInt()] : Revision{};
        bool blank = true;
        for (int column = 0; column < table.columnCount(); ++column) {
            const QTableWidgetItem *item = table.item(row, column);
            const QString text = item ? oneLine(item->text()) : QString();
            revision.*kRevisionFields[static_cast<std::size_t>(column)].member = text;
            blank = blank && text.trimmed().isEmpty();
        }
        if (!blank)
            revisions.append(revision);
    }
    return revisions;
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

    // Earlier revisions: the report's revision table lists them above the
    // current one, which the lines above describe.
    auto *earlier = new QLabel(withAccessKey(u"Revisões anteriores (a atual é a dos campos acima)", taken), &dialog);
    QTableWidget *revisions = revisionsTable(dialog, current.revisoes);
    earlier->setBuddy(revisions);
    auto *add = new QPushButton(u"Acrescentar revisão"_s, &dialog);
    add->setObjectName(u"btnAddRevision"_s);
    add->setAutoDefault(false);
    auto *remove = new QPushButton(u"Remover revisão"_s, &dialog);
    remove->setObjectName(u"btnRemoveRevision"_s);
    remove->setAutoDefault(false);
    QObject::connect(add, &QPushButton::clicked, revisions, [revisions] {
        const int row = revisions->rowCount();
        revisions->insertRow(row);
        revisions->setCurrentCell(row, 0);
        revisions->editItem(revisions->item(row, 0) ? revisions->item(row, 0) : [&] {
            revisions->setItem(row, 0, new QTableWidgetItem);
            return revisions->item(row, 0);
        }());
    });
    QObject::connect(remove, &QPushButton::clicked, revisions, [revisions] {
        if (revisions->currentRow() >= 0)
            revisions->removeRow(revisions->currentRow());
    });
    auto *revisionButtons = new QHBoxLayout;
    revisionButtons->addWidget(add);
    revisionButtons->addWidget(remove);
    revisionButtons->addStretch();

    auto *buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(u"OK"_s, QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(u"Cancelar"_s, QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto *layout = new QVBoxLayout(&dialog);
    layout->addLayout(form);
    layout->addWidget(earlier);
    layout->addWidget(revisions);
    layout->addLayout(revisionButtons);
    layout->addWidget(buttons);
    lines.constFirst()->setFocus();

    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    Identification edited;
    for (qsizetype i = 0; i < lines.size(); ++i)
        edited.*kIdentificationFields[static_cast<std::size_t>(i)].member = lines[i]->text();
    edited.revisoes = revisionsIn(*revisions, current.revisoes);
    return edited;
}

} // namespace garno7
