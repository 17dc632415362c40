#pragma once

// The project's criteria and Dimensionar's prices and limits, read from a
// schedule's optional columns, one row at a time: a blank cell or a missing
// column keeps the default, as the window's dialogs start.
//
//   tipo_estaca (sem_fluido | com_fluido), caa (I … IV), dmax (mm),
//   limpeza_ponta (sim | não), criterio_capacidade (menor | sk | dq | av:
//   which method's Pa "Pa ≥ P" takes with a boring log)
//   --dimensionar: preco_perfuracao (R$/m at 32 cm), preco_concreto (R$/m³),
//   sobreconsumo (%), preco_barras (R$/kg), preco_estribos (R$/kg),
//   custo_fixo (R$), barras_max, esbeltez_max (De/Be), comprimento_max (cm)

#include "calc/design_search.h"
#include "command/csv_reader.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <variant>

namespace garno7 {

inline constexpr std::size_t kSettingCount = 14;

struct RowSettings {
    ProjectCriteria criteria;
    SearchCandidates candidates;
};

// The optional columns' names, in the order above.
QStringList settingColumnNames();

class SettingColumns {
public:
    // Notes the column `column` when `name` is one of the settings and
    // returns the column that held it before (-1 for none); nothing when
    // `name` is not a setting.
    std::optional<qsizetype> take(const QString &name, qsizetype column);
    // The row's settings, or why a cell cannot be read ("tipo_estaca: \"x\" …").
    std::variant<RowSettings, QString> settingsOf(const CsvRecord &record, const QLocale &locale) const;

private:
    std::array<qsizetype, kSettingCount> columns_ = [] {
        std::array<qsizetype, kSettingCount> none{};
        none.fill(-1);
        return none;
    }();
};

} // namespace garno7
