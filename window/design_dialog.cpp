#include "window/design_dialog.h"

#include "command/design_inputs.h"
#include "command/numbers.h"
#include "command/quantity_text.h"
#include "command/verdict.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace garno7 {
namespace {

enum Column { BeColumn, DeColumn, BarsColumn, StirrupsColumn, ConcreteColumn, SteelColumn, VerdictColumn };

QString shortest(double value, const QLocale &locale)
{
    return formatNumber(value, DisplayFormat::Shortest, locale);
}

// "γf = 1,4; P = 500 kN; ...": the typed values the search keeps.
QString loadsText(const SearchLoads &loads, const QLocale &locale)
{
    const std::pair<Quantity, double> typed[] = {{Quantity::Gamaf, loads.Gamaf}, {Quantity::P, loads.P},
                                                 {Quantity::M, loads.M},         {Quantity::Nf, loads.Nf},
                                                 {Quantity::Np, loads.Np},       {Quantity::cob, loads.cob}};
    QStringList parts;
    for (const auto &[quantity, value] : typed) {
        const bool fromLog = loads.log && (quantity == Quantity::Nf || quantity == Quantity::Np);
        if (!fromLog)
            parts.append(measureText(value, info(quantity).unit, locale).prepend(symbolOf(quantity) + u" = "_s));
    }
    if (loads.log)
        parts.append(u"Nf e Np da sondagem %1 para cada De, com a cabeça a %2 m"_s.arg(
            QString::fromStdString(loads.log->name), shortest(loads.headDepth, locale)));
    QString text = u"Dados da janela: "_s + parts.join(u"; "_s) + u'.';
    if (loads.block.Hb && loads.block.Deb)
        text += u" Bloco: Hb = %1 cm, Deb = %2 cm."_s.arg(shortest(*loads.block.Hb, locale),
                                                          shortest(*loads.block.Deb, locale));
    else
        text += u" Hb e Deb não informados: a altura do bloco não é verificada."_s;
    return text;
}

QTableWidgetItem *cell(const QString &text, Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment);
    return item;
}

} // namespace

DesignDialog::DesignDialog(const SearchLoads &loads, const QLocale &locale, QWidget *parent)
    : QDialog(parent), loads_(loads), locale_(locale)
{
    setObjectName(u"dlgDesign"_s);
    setWindowTitle(u"Dimensionar"_s);

    auto *loadsLabel = new QLabel(loadsText(loads_, locale_), this);
    loadsLabel->setObjectName(u"lblLoads"_s);
    loadsLabel->setWordWrap(true);

    const SearchCandidates defaults;
    auto *lists = new QGroupBox(u"Candidatos (valores separados por ponto e vírgula)"_s, this);
    auto *form = new QFormLayout(lists);
    diameters_ = addListField(u"txtCandidatesBe"_s, u"Be"_s, numberListText(defaults.Be, locale_));
    bars_ = addListField(u"txtCandidatesFil"_s, u"øl"_s, numberListText(defaults.Fil, locale_));
    stirrups_ = addListField(u"txtCandidatesFit"_s, u"øt"_s, numberListText(defaults.Fit, locale_));
    lengthStep_ = addListField(u"txtLengthStep"_s, u"Passo de De"_s, shortest(defaults.lengthStep, locale_));
    maximumLength_ = addListField(u"txtMaximumLength"_s, u"De máximo"_s, shortest(defaults.maximumLength, locale_));
    form->addRow(u"&Be (cm):"_s, diameters_);
    form->addRow(u"ø&l (mm):"_s, bars_);
    form->addRow(u"ø&t (mm):"_s, stirrups_);
    auto *lengths = new QHBoxLayout;
    auto *stepLabel = new QLabel(u"&Passo de De (cm):"_s, lists);
    stepLabel->setBuddy(lengthStep_);
    auto *maximumLabel = new QLabel(u"De má&ximo (cm):"_s, lists);
    maximumLabel->setBuddy(maximumLength_);
    lengthStep_->setMaximumWidth(90);
    maximumLength_->setMaximumWidth(90);
    lengths->addWidget(lengthStep_);
    lengths->addSpacing(24);
    lengths->addWidget(maximumLabel);
    lengths->addWidget(maximumLength_);
    lengths->addStretch();
    form->addRow(stepLabel, lengths);

    auto *tableLabel = new QLabel(u"Pr&opostas, uma por diâmetro, a de menor volume de concreto primeiro:"_s, this);
    table_ = new QTableWidget(0, VerdictColumn + 1, this);
    table_->setObjectName(u"tblProposals"_s);
    table_->setAccessibleName(u"Propostas"_s);
    tableLabel->setBuddy(table_);
    table_->setHorizontalHeaderLabels(
        {u"Be (cm)"_s, u"De (cm)"_s, u"Barras"_s, u"Estribos"_s, u"Concreto (m³)"_s, u"Aço (kg)"_s, u"Verificação"_s});
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setTabKeyNavigation(false);
    table_->setAlternatingRowColors(true);
    table_->setWordWrap(false);
    // Room for the twelve default diameters without scrolling.
    const int rowHeight = fontMetrics().height() + 8;
    table_->verticalHeader()->setDefaultSectionSize(rowHeight);
    table_->setMinimumSize(1000, 14 * rowHeight);

    status_ = new QLabel(this);
    status_->setObjectName(u"lblSearchStatus"_s);
    status_->setWordWrap(true);

    auto *buttons = new QDialogButtonBox(this);
    apply_ = buttons->addButton(u"&Aplicar"_s, QDialogButtonBox::AcceptRole);
    apply_->setObjectName(u"btnApply"_s);
    apply_->setToolTip(u"Escreve Be, De, øl e øt da linha escolhida nos dados e calcula"_s);
    QPushButton *close = buttons->addButton(u"&Fechar"_s, QDialogButtonBox::RejectRole);
    close->setObjectName(u"btnClose"_s);
    close->setAutoDefault(false);
    apply_->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &DesignDialog::apply);
    connect(buttons, &QDialogButtonBox::rejected, this, &DesignDialog::reject);
    connect(table_, &QTableWidget::currentCellChanged, this, &DesignDialog::updateApply);
    connect(table_, &QTableWidget::cellDoubleClicked, this, &DesignDialog::apply);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(loadsLabel);
    layout->addWidget(lists);
    layout->addWidget(tableLabel);
    layout->addWidget(table_, 1);
    layout->addWidget(status_);
    layout->addWidget(buttons);

    setTabOrder(diameters_, bars_);
    setTabOrder(bars_, stirrups_);
    setTabOrder(stirrups_, lengthStep_);
    setTabOrder(lengthStep_, maximumLength_);
    setTabOrder(maximumLength_, table_);
    setTabOrder(table_, apply_);
    setTabOrder(apply_, close);

    search();
    table_->setFocus();
}

QLineEdit *DesignDialog::addListField(const QString &objectName, const QString &name, const QString &text)
{
    auto *field = new QLineEdit(text, this);
    field->setObjectName(objectName);
    field->setAccessibleName(name);
    // Each change searches again: one search takes about a millisecond.
    connect(field, &QLineEdit::textChanged, this, &DesignDialog::search);
    return field;
}

void DesignDialog::search()
{
    SearchCandidates candidates;
    const std::pair<QLineEdit *, std::vector<double> *> lists[] = {
        {diameters_, &candidates.Be}, {bars_, &candidates.Fil}, {stirrups_, &candidates.Fit}};
    for (const auto &[field, values] : lists) {
        auto read = readNumberList(field->text(), locale_);
        if (const QString *error = std::get_if<QString>(&read))
            return showProblem(field->accessibleName() + u": "_s + *error);
        *values = std::get<std::vector<double>>(std::move(read));
    }
    const std::pair<QLineEdit *, double *> lengths[] = {{lengthStep_, &candidates.lengthStep},
                                                        {maximumLength_, &candidates.maximumLength}};
    for (const auto &[field, value] : lengths) {
        const std::optional<double> number = readNumber(field->text(), locale_);
        if (!number)
            return showProblem(field->accessibleName() + u": “%1” não é um número"_s.arg(field->text().trimmed()));
        *value = *number;
    }
    if (const std::optional<SearchProblem> problem = searchProblem(loads_, candidates))
        return showProblem(fromUtf8(problem->text));

    outcomes_ = searchDesigns(loads_, candidates);
    showOutcomes();
}

void DesignDialog::showOutcomes()
{
    table_->setRowCount(0);
    table_->setRowCount(static_cast<int>(outcomes_.size()));
    int proposals = 0;
    for (int row = 0; row < table_->rowCount(); ++row) {
        const DiameterOutcome &outcome = outcomes_[static_cast<std::size_t>(row)];
        table_->setItem(row, BeColumn, cell(shortest(outcome.Be, locale_)));
        table_->setItem(row, DeColumn, cell(outcome.De ? shortest(*outcome.De, locale_) : u"—"_s));
        QString verdict;
        QString verdictTip;
        if (const std::optional<PileProposal> &proposal = outcome.proposal) {
            ++proposals;
            const PileResults &res = proposal->design.results;
            table_->setItem(row, BarsColumn,
                            cell(u"%1 × ø %2 mm"_s.arg(res.Nl).arg(shortest(proposal->inputs.Fil, locale_))));
            table_->setItem(row, StirrupsColumn,
                            cell(u"ø %1 mm c/ %2 cm"_s.arg(shortest(proposal->inputs.Fit, locale_)).arg(res.st)));
            table_->setItem(row, ConcreteColumn,
                            cell(formatDecimals(proposal->concreteVolume(), kConcreteVolumeDecimals, locale_)));
            table_->setItem(row, SteelColumn, cell(formatDecimals(proposal->steelMass(), kSteelMassDecimals, locale_)));
            // The block-height check is the one a proposal can leave
            // unchecked; the line above the lists says why.
            const bool blockChecked =
                proposal->checks[static_cast<std::size_t>(CheckId::AnchorageInBlock)].status != CheckStatus::NotChecked;
            verdict = blockChecked ? u"Atende"_s : u"Atende, sem verificar a altura do bloco"_s;
            verdictTip = verdictText(proposal->checks, proposal->values, locale_);
        } else {
            verdict = fromUtf8(outcome.reason);
            verdictTip = verdict;
            for (const int column : {BarsColumn, StirrupsColumn, ConcreteColumn, SteelColumn})
                table_->setItem(row, column, cell(u"—"_s));
            for (int column = BeColumn; column < VerdictColumn; ++column)
                table_->item(row, column)->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
        }
        QTableWidgetItem *verdictItem = cell(verdict, Qt::AlignLeft | Qt::AlignVCenter);
        verdictItem->setToolTip(verdictTip);
        table_->setItem(row, VerdictColumn, verdictItem);
    }
    if (proposals > 0)
        table_->setCurrentCell(0, BeColumn);
    status_->setPalette(palette());
    status_->setText(proposals == 0 ? u"Nenhum diâmetro atende; veja o motivo de cada um."_s
                                    : u"%1 de %2 diâmetros com proposta. Aplicar escreve Be, De, øl e øt da linha "
                                      u"escolhida nos dados e calcula."_s.arg(proposals)
                                          .arg(outcomes_.size()));
    updateApply();
}

void DesignDialog::showProblem(const QString &problem)
{
    outcomes_.clear();
    table_->setRowCount(0);
    status_->setText(problem);
    QPalette palette = status_->palette();
    palette.setColor(QPalette::WindowText, QColor(176, 0, 0));
    status_->setPalette(palette);
    updateApply();
}

void DesignDialog::updateApply()
{
    const int row = table_->currentRow();
    apply_->setEnabled(row >= 0 && static_cast<std::size_t>(row) < outcomes_.size() &&
                       outcomes_[static_cast<std::size_t>(row)].proposal);
}

void DesignDialog::apply()
{
    const int row = table_->currentRow();
    if (row < 0 || static_cast<std::size_t>(row) >= outcomes_.size())
        return;
    const std::optional<PileProposal> &proposal = outcomes_[static_cast<std::size_t>(row)].proposal;
    if (!proposal)
        return;
    chosen_ = proposal->inputs;
    accept();
}

} // namespace garno7
