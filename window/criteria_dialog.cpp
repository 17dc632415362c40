#include "window/criteria_dialog.h"

#include "window/screen_fit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace garno7 {

std::optional<ProjectCriteria> askCriteria(QWidget *parent, const ProjectCriteria &current, const QLocale &locale)
{
    QDialog dialog(parent);
    dialog.setObjectName(u"dlgCriteria"_s);
    dialog.setWindowTitle(u"Critérios do projeto"_s);
    auto *form = new QFormLayout;

    auto *pileType = new QComboBox(&dialog);
    pileType->setObjectName(u"cmbPileType"_s);
    for (const PileTypeInfo &type : kPileTypes)
        pileType->addItem(QString::fromUtf8(type.name));
    pileType->setCurrentIndex(static_cast<int>(current.pileType));
    pileType->setToolTip(u"ABNT NBR 6122:2022, tabela 4: fck e γc do concreto, tensão média e comprimento armado. "
                         "Padrão: sem fluido."_s);
    form->addRow(u"&Tipo de estaca:"_s, pileType);

    auto *aggressiveness = new QComboBox(&dialog);
    aggressiveness->setObjectName(u"cmbAggressiveness"_s);
    for (const AggressivenessInfo &item : kAggressiveness)
        aggressiveness->addItem(QString::fromUtf8(item.name));
    aggressiveness->setCurrentIndex(static_cast<int>(current.aggressiveness));
    aggressiveness->setToolTip(u"ABNT NBR 6118:2023, tabela 7.2: o cobrimento mínimo. Padrão: II (urbana)."_s);
    form->addRow(u"Classe de &agressividade ambiental:"_s, aggressiveness);

    auto *aggregate = new QDoubleSpinBox(&dialog);
    aggregate->setObjectName(u"spnAggregate"_s);
    aggregate->setLocale(locale); // the decimal separator the user types
    aggregate->setRange(4.8, 100);
    aggregate->setDecimals(1);
    aggregate->setSuffix(u" mm"_s);
    aggregate->setValue(current.aggregateSize);
    aggregate->setToolTip(u"ABNT NBR 6118:2023, 18.4.2.2: o espaçamento livre das barras é ao menos 1,2 vez esta "
                          "dimensão. Padrão: 19 mm (brita 1)."_s);
    form->addRow(u"Dimensão máxima do a&gregado:"_s, aggregate);

    auto *tipCleaned = new QCheckBox(u"&Limpeza da ponta assegurada"_s, &dialog);
    tipCleaned->setObjectName(u"chkTipCleaned"_s);
    tipCleaned->setChecked(current.tipCleaned);
    tipCleaned->setToolTip(u"ABNT NBR 6122:2022, 8.2.1.2: sem ela, a carga admissível de uma estaca escavada é no "
                           "máximo 1,25 vez a resistência lateral (a ponta leva até 20 % da carga). Padrão: não."_s);
    form->addRow(QString(), tipCleaned);

    auto *capacity = new QComboBox(&dialog);
    capacity->setObjectName(u"cmbCapacityCriterion"_s);
    for (const CapacityCriterionInfo &criterion : kCapacityCriteria)
        capacity->addItem(QString::fromUtf8(criterion.name));
    capacity->setCurrentIndex(static_cast<int>(current.capacity));
    capacity->setToolTip(u"Com uma sondagem anexada, a carga admissível que a verificação Pa ≥ P usa: a de um dos "
                         "métodos (Skempton, Décourt-Quaresma, Aoki-Velloso) ou a menor delas. Sem sondagem, vale a "
                         "de Skempton. Padrão: a menor."_s);
    form->addRow(u"Carga admissível (com &sondagem):"_s, capacity);

    auto *note = new QLabel(u"Os critérios mudam só os limites das verificações; os catorze resultados não mudam. "
                            "Ficam gravados no documento."_s,
                            &dialog);
    note->setWordWrap(true);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Cancel)->setText(u"Cancelar"_s);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto *layout = new QVBoxLayout(&dialog);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(buttons);
    keepFittedToScreen(dialog);

    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    ProjectCriteria edited = current;
    edited.pileType = kPileTypes[static_cast<std::size_t>(pileType->currentIndex())].id;
    edited.aggressiveness = kAggressiveness[static_cast<std::size_t>(aggressiveness->currentIndex())].id;
    edited.aggregateSize = aggregate->value();
    edited.tipCleaned = tipCleaned->isChecked();
    edited.capacity = kCapacityCriteria[static_cast<std::size_t>(capacity->currentIndex())].id;
    return edited;
}

} // namespace garno7
