#include "batch/row_settings.h"

#include "command/numbers.h"
#include "command/quantity_text.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>

using namespace Qt::StringLiterals;

namespace garno7 {
namespace {

enum class Setting {
    PileType,
    Aggressiveness,
    AggregateSize,
    TipCleaned,
    CapacityCriterion,
    Drilling,
    Concrete,
    Overbreak,
    Bars,
    Stirrups,
    Fixed,
    MaximumBars,
    MaximumSlenderness,
    MaximumLength,
};

enum class LetterCase { Lower, Upper };

// A key typed in any case, in the case the tables write it; empty where the
// text holds anything but ASCII, which no key does (and which a Unicode case
// mapping could turn into one: the Kelvin sign lowers to k).
std::string asciiLetters(const QString &typed, LetterCase letterCase)
{
    std::string out;
    out.reserve(static_cast<std::size_t>(typed.size()));
    for (const QChar c : typed) {
        if (c.unicode() >= 0x80)
            return {};
        const char ascii = static_cast<char>(c.unicode());
        if (letterCase == LetterCase::Lower)
            out += ascii >= 'A' && ascii <= 'Z' ? static_cast<char>(ascii - 'A' + 'a') : ascii;
        else
            out += ascii >= 'a' && ascii <= 'z' ? static_cast<char>(ascii - 'a' + 'A') : ascii;
    }
    return out;
}

constexpr std::array<std::u16string_view, kSettingCount> kNames{u"tipo_estaca",
                                                                u"caa",
                                                                u"dmax",
                                                                u"limpeza_ponta",
                                                                u"criterio_capacidade",
                                                                u"preco_perfuracao",
                                                                u"preco_concreto",
                                                                u"sobreconsumo",
                                                                u"preco_barras",
                                                                u"preco_estribos",
                                                                u"custo_fixo",
                                                                u"barras_max",
                                                                u"esbeltez_max",
                                                                u"comprimento_max"};

QString cell(const CsvRecord &record, qsizetype column)
{
    if (column < 0 || column >= record.size())
        return {};
    const QByteArrayView bytes = record.field(column);
    return QString::fromUtf8(bytes.data(), bytes.size()).trimmed();
}

} // namespace

QStringList settingColumnNames()
{
    QStringList names;
    for (const std::u16string_view name : kNames)
        names.append(QString::fromUtf16(name.data(), static_cast<qsizetype>(name.size())));
    return names;
}

std::optional<qsizetype> SettingColumns::take(const QString &name, qsizetype column)
{
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (name.compare(QStringView(kNames[i]), Qt::CaseInsensitive) == 0)
            return std::exchange(columns_[i], column);
    return std::nullopt;
}

std::variant<RowSettings, QString> SettingColumns::settingsOf(const CsvRecord &record, const QLocale &locale) const
{
    RowSettings settings;
    const auto text = [&](Setting setting) { return cell(record, columns_[static_cast<std::size_t>(setting)]); };
    const auto name = [](Setting setting) {
        const std::u16string_view n = kNames[static_cast<std::size_t>(setting)];
        return QString::fromUtf16(n.data(), static_cast<qsizetype>(n.size()));
    };
    QString problem;
    // A positive number, or the default when blank.
    const auto number = [&](Setting setting, double &into, bool zeroAllowed) {
        const QString typed = text(setting);
        if (typed.isEmpty() || !problem.isEmpty())
            return;
        const std::optional<double> value = readNumber(typed, locale);
        if (!value || *value < 0 || (!zeroAllowed && *value == 0))
            problem = u"%1: “%2” não é um número %3"_s.arg(name(setting), typed,
                                                           zeroAllowed ? u"maior ou igual a zero"_s : u"positivo"_s);
        else
            into = *value;
    };

    if (const QString typed = text(Setting::PileType); !typed.isEmpty()) {
        const std::optional<PileType> type = pileTypeWithKey(asciiLetters(typed, LetterCase::Lower));
        if (!type)
            return u"tipo_estaca: “%1” não é sem_fluido nem com_fluido"_s.arg(typed);
        settings.criteria.pileType = *type;
    }
    if (const QString typed = text(Setting::Aggressiveness); !typed.isEmpty()) {
        const std::optional<Aggressiveness> aggressiveness =
            aggressivenessWithKey(asciiLetters(typed, LetterCase::Upper));
        if (!aggressiveness)
            return u"caa: “%1” não é I, II, III nem IV"_s.arg(typed);
        settings.criteria.aggressiveness = *aggressiveness;
    }
    if (const QString typed = text(Setting::TipCleaned); !typed.isEmpty()) {
        if (typed.compare(u"sim"_s, Qt::CaseInsensitive) == 0)
            settings.criteria.tipCleaned = true;
        else if (typed.compare(u"não"_s, Qt::CaseInsensitive) == 0 || typed.compare(u"nao"_s, Qt::CaseInsensitive) == 0)
            settings.criteria.tipCleaned = false;
        else
            return u"limpeza_ponta: “%1” não é sim nem não"_s.arg(typed);
    }
    if (const QString typed = text(Setting::CapacityCriterion); !typed.isEmpty()) {
        const std::optional<garno7::CapacityCriterion> criterion =
            criterionWithKey(asciiLetters(typed, LetterCase::Lower));
        if (!criterion)
            return u"criterio_capacidade: “%1” não é menor, sk, dq nem av"_s.arg(typed);
        settings.criteria.capacity = *criterion;
    }
    number(Setting::AggregateSize, settings.criteria.aggregateSize, false);
    CostModel &prices = settings.candidates.prices;
    number(Setting::Drilling, prices.drillingPerMetre, true);
    number(Setting::Concrete, prices.concretePerCubicMetre, true);
    number(Setting::Overbreak, prices.overbreak, true);
    number(Setting::Bars, prices.barsPerKilogram, true);
    number(Setting::Stirrups, prices.stirrupsPerKilogram, true);
    number(Setting::Fixed, prices.fixedPerPile, true);
    double bars = settings.candidates.maximumBars;
    number(Setting::MaximumBars, bars, false);
    // A count of bars is whole, and a cage holds far fewer than a thousand.
    if (problem.isEmpty() && (bars != std::floor(bars) || bars > 1000))
        problem = u"barras_max: “%1” não é um número inteiro de 1 a 1000"_s.arg(text(Setting::MaximumBars));
    else
        settings.candidates.maximumBars = static_cast<int>(bars);
    number(Setting::MaximumSlenderness, settings.candidates.maximumSlenderness, false);
    number(Setting::MaximumLength, settings.candidates.maximumLength, false);
    if (!problem.isEmpty())
        return problem;
    return settings;
}

} // namespace garno7
