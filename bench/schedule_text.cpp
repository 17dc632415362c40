#include "schedule_text.h"

#include <array>
#include <cstdint>

namespace garno7::bench {

QByteArray scheduleText(int rows)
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

    QByteArray text = "estaca;obra;Bb;Be;De;Hb;Deb;Det;gf;P;M;Nf;Np;ol;ot;cob\n";
    text.reserve(static_cast<qsizetype>(rows) * 80 + text.size());
    for (int row = 0; row < rows; ++row) {
        text += "E" + QByteArray::number(row + 1) + ";Edifício Aroeira;60;" + kDiameters[next(4)] + ';' +
                kLengths[next(4)] + ";100;10;20;1,4;" + QByteArray::number(100 + next(800)) + ';' +
                QByteArray::number(next(40)) + ';' + QByteArray::number(5 + next(15)) + ';' +
                QByteArray::number(8 + next(22)) + ';' + kBars[next(4)] + ';' + kStirrups[next(3)] + ";5\n";
    }
    return text;
}

} // namespace garno7::bench
