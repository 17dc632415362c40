// Arbitrary bytes as a boring log's CSV file. Any bytes give a log or a
// refusal, never a crash or a hang:
//
// - a refusal is one line that names the log or its file;
// - a log keeps every rule of calc/boring_log.h (depths one metre apart
//   from at least 1 m, refusal only last, each N its count's by the rule and
//   within 0 to 50), and its texts fit a window's field;
// - written in either convention and read again it is the same log;
// - Nf and Np of a pile anywhere in it lie within the N of the log, and a
//   tip past its end is refused.

#include "calc/boring_log.h"
#include "command/boring_log_file.h"
#include "require.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

using namespace garno7;
using namespace Qt::StringLiterals;

using fuzz::require;

void checkRefusal(const LogRefusal &refusal)
{
    require(!refusal.text.isEmpty(), "recusa sem motivo");
    require(!refusal.text.contains(u'\n') && !refusal.text.contains(u'\r'), "motivo com quebra de linha");
    require(refusal.text.size() <= 400, "motivo longo demais");
    require(refusal.text.startsWith(u"sondagem"_s) || refusal.text.startsWith(u"fuzz.csv"_s),
            "recusa que não nomeia a sondagem nem o arquivo");
}

void checkLog(const BoringLog &log)
{
    require(!logProblem(log), "sondagem lida fora das suas regras");
    require(!log.name.empty(), "sondagem sem nome");
    require(!log.waterLevel || (std::isfinite(*log.waterLevel) && *log.waterLevel >= 0), "nível d'água inválido");
    for (std::size_t i = 0; i < log.metres.size(); ++i) {
        const LogMetre &metre = log.metres[i];
        require(metre.N >= 0 && metre.N <= kLargestN, "N fora de 0 a 50");
        require(metre.N == nOf({metre.blows, metre.penetration, metre.refusal}), "N que não é o da regra");
        require(!metre.refusal || i + 1 == log.metres.size(), "impenetrável antes do último metro");
        require(metre.description.find('\n') == std::string::npos, "descrição com quebra de linha");
    }

    for (const char separator : {';', ','}) {
        const auto again = readBoringLog(writeBoringLog(log, separator), u"fuzz.csv"_s);
        const auto *reread = std::get_if<BoringLog>(&again);
        require(reread != nullptr, "sondagem gravada recusada ao reler");
        require(*reread == log, "sondagem diferente ao reler");
    }

    // A pile from the top of the log to a few depths, and one past its end.
    const double top = logTop(log);
    const double bottom = logBottom(log);
    for (const double fraction : {0.01, 0.5, 1.0}) {
        const double length = (bottom - top) * fraction;
        if (!(length > 0))
            continue;
        const auto soil = soilAverages(log, top, length);
        const auto *averages = std::get_if<SoilAverages>(&soil);
        require(averages != nullptr, "estaca dentro da sondagem recusada");
        require(averages->Nf >= 0 && averages->Nf <= kLargestN, "Nf fora do que a sondagem tem");
        require(averages->Np >= 0 && averages->Np <= kLargestN, "Np fora do que a sondagem tem");
        require(averages->tipMetre < log.metres.size(), "metro da ponta fora da sondagem");
    }
    require(std::holds_alternative<PlacementFailure>(soilAverages(log, top, bottom - top + 0.5)),
            "ponta abaixo da sondagem aceita");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const auto outcome = readBoringLog(bytes, u"fuzz.csv"_s);
    if (const auto *refusal = std::get_if<LogRefusal>(&outcome))
        checkRefusal(*refusal);
    else
        checkLog(std::get<BoringLog>(outcome));
    return 0;
}
