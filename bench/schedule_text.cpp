#include "schedule_text.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace garno7::bench {

namespace {

QByteArray piles(int rows, int logs)
{
    constexpr std::array kDiameters{"30", "40", "50", "60"};
    constexpr std::array kLengths{"800", "1000", "1200", "1500"};
    constexpr std::array kBars{"10", "12,5", "16", "20"};
    constexpr std::array kStirrups{"5", "6,3", "8"};
    // A fixed linear congruential sequence: the same piles on every run.
    std::uint32_t state = 12345;
    const auto next = [&state](std::uint32_t below) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % below;
    };

    QByteArray text =
        QByteArray("estaca;obra;") + (logs > 0 ? "sondagem;" : "") + "Bb;Be;De;Hb;Deb;Det;gf;P;M;Nf;Np;ol;ot;cob\n";
    text.reserve(static_cast<qsizetype>(rows) * 100 + text.size());
    for (int row = 0; row < rows; ++row) {
        text += "E" + QByteArray::number(row + 1) + ";Edifício Aroeira;";
        if (logs > 0)
            text += "sondagens/SP-" + QByteArray::number(row % logs + 1) + ".csv;";
        text += "60;" + QByteArray(kDiameters[next(4)]) + ';' + kLengths[next(4)] + ";100;10;20;1,4;" +
                QByteArray::number(100 + next(800)) + ';' + QByteArray::number(next(40)) + ';' +
                QByteArray::number(5 + next(15)) + ';' + QByteArray::number(8 + next(22)) + ';' + kBars[next(4)] + ';' +
                kStirrups[next(3)] + ";5\n";
    }
    return text;
}

} // namespace

QByteArray scheduleText(int rows)
{
    return piles(rows, 0);
}

QByteArray scheduleTextWithLogs(int rows, int logs)
{
    return piles(rows, logs);
}

QByteArray boringLogText(int index, int metres)
{
    constexpr std::array kSoils{"argila", "argila siltosa", "silte argiloso", "areia argilosa", "areia"};
    QByteArray text = "sondagem;SP-" + QByteArray::number(index) + "\nnivel_agua;" + QByteArray::number(1 + index % 5) +
                      "\nprof;N;classe;descricao\n";
    for (int depth = 1; depth <= metres; ++depth) {
        const int N = std::min(2 + depth / 4 + (depth + index) % 7, 45);
        text += QByteArray::number(depth) + ';' +
                (depth % 9 == 0 ? QByteArray::number(N) + "/20" : QByteArray::number(N)) + ';' +
                kSoils[static_cast<std::size_t>(depth / 15 + index) % kSoils.size()] + ";Solo do metro " +
                QByteArray::number(depth) + '\n';
    }
    return text;
}

} // namespace garno7::bench
