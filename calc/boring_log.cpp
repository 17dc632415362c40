#include "calc/boring_log.h"

#include "calc/decimal_rounding.h"
#include "calc/keyed_rows.h"

#include <algorithm>
#include <cmath>

namespace garno7 {
namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// ASCII letters in lower case, "Á" as "á", runs of spaces as one space.
std::string folded(std::string_view text)
{
    std::string out;
    bool space = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (isSpace(c)) {
            space = !out.empty();
            continue;
        }
        if (space)
            out += ' ';
        space = false;
        if (c == '\xC3' && i + 1 < text.size() && text[i + 1] == '\x81') {
            out += "\xC3\xA1";
            ++i;
            continue;
        }
        out += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return out;
}

bool isRefusalWord(std::string_view word)
{
    const std::string w = folded(word);
    return w == "imp" || w == "impenetrável" || w == "impenetravel";
}

// A whole number of at most four digits; nothing otherwise.
std::optional<int> wholeNumber(std::string_view text)
{
    text = trimmed(text);
    if (text.empty() || text.size() > 4)
        return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::string decimal(double value, char point)
{
    return plainText(roundedToDecimals(value, 2), point);
}

std::string depthText(double value)
{
    return decimal(value, ',') + " m";
}

const std::string kNotACount =
    "escreva um número inteiro de golpes (12), golpes por penetração em cm (30/15) ou imp (impenetrável)";

} // namespace

std::optional<SoilClass> soilClassNamed(std::string_view name)
{
    return idWithKey(kSoilClasses, folded(name));
}

std::variant<BlowCount, std::string> readBlowCount(std::string_view notation)
{
    std::string_view text = trimmed(notation);
    if (text.empty())
        return "em branco: " + kNotACount;
    BlowCount count;
    // A refusal word closes the notation, alone or after the count.
    const std::size_t lastSpace = text.find_last_of(" \t");
    const std::string_view lastWord = lastSpace == std::string_view::npos ? text : text.substr(lastSpace + 1);
    if (isRefusalWord(text)) {
        count.refusal = true;
        count.penetration = 0;
        return count;
    }
    if (lastSpace != std::string_view::npos && isRefusalWord(lastWord)) {
        count.refusal = true;
        text = trimmed(text.substr(0, lastSpace));
    }
    if (!text.empty() && text.front() == '-')
        return std::string("não pode ser negativo");
    const std::size_t slash = text.find('/');
    const std::optional<int> blows = wholeNumber(text.substr(0, slash));
    if (!blows)
        return kNotACount;
    if (*blows > kMostBlows)
        return "mais de " + std::to_string(kMostBlows) + " golpes não é uma contagem";
    count.blows = *blows;
    if (slash == std::string_view::npos)
        return count;
    const std::optional<int> penetration = wholeNumber(text.substr(slash + 1));
    if (!penetration)
        return "penetração de " + std::string(trimmed(text.substr(slash + 1))) +
               ": escreva golpes/centímetros, como 30/15";
    if (*penetration == 0)
        return std::string("penetração de 0 cm: o amostrador não desceu; escreva imp (impenetrável)");
    if (*penetration > kFullPenetration)
        return "penetração de " + std::to_string(*penetration) + " cm: N conta os golpes de 30 cm no máximo";
    count.penetration = *penetration;
    return count;
}

double nOf(const BlowCount &count)
{
    if (count.refusal)
        return kLargestN;
    // Integer arithmetic: the count carried to 30 cm, rounded down.
    const int carried = count.blows * kFullPenetration / count.penetration;
    return std::min(carried, kLargestN);
}

std::string blowCountText(const LogMetre &metre)
{
    if (metre.refusal && metre.blows == 0 && metre.penetration == 0)
        return "imp";
    std::string text = std::to_string(metre.blows);
    if (metre.penetration != kFullPenetration)
        text += "/" + std::to_string(metre.penetration);
    if (metre.refusal)
        text += " imp";
    return text;
}

LogMetre logMetre(double depth, const BlowCount &count, SoilClass soil, std::string description)
{
    LogMetre metre;
    metre.depth = depth;
    metre.blows = count.blows;
    metre.penetration = count.penetration;
    metre.refusal = count.refusal;
    metre.N = nOf(count);
    metre.soil = soil;
    metre.description = std::move(description);
    return metre;
}

std::optional<LogProblem> logProblem(const BoringLog &log)
{
    if (log.metres.empty())
        return LogProblem{0, "a sondagem não tem nenhum metro"};
    if (log.metres.size() > kMostMetres)
        return LogProblem{kMostMetres, "a sondagem tem mais de " + std::to_string(kMostMetres) + " metros"};
    for (std::size_t i = 0; i < log.metres.size(); ++i) {
        const double depth = log.metres[i].depth;
        if (!std::isfinite(depth) || depth > 1e6)
            return LogProblem{i, "profundidade fora do intervalo numérico"};
        if (i == 0) {
            if (depth < 1)
                return LogProblem{i, "a primeira profundidade é " + depthText(depth) +
                                         "; deve ser pelo menos 1 m, o fundo do metro que começa na boca do furo"};
            continue;
        }
        const double previous = log.metres[i - 1].depth;
        if (log.metres[i - 1].refusal)
            return LogProblem{i, "metro abaixo do impenetrável de " + depthText(previous) +
                                     ": a sondagem termina no impenetrável"};
        const double step = depth - previous;
        if (std::fabs(step - 1) <= kDepthTolerance)
            continue;
        if (std::fabs(step) <= kDepthTolerance)
            return LogProblem{i, "a profundidade " + depthText(depth) + " se repete"};
        if (step < 0)
            return LogProblem{i, "a profundidade " + depthText(depth) + " vem depois de " + depthText(previous) +
                                     ": as profundidades crescem de metro em metro"};
        if (std::fabs(step - std::round(step)) <= kDepthTolerance)
            return LogProblem{i, "falta o metro de " + depthText(previous + 1) + ": a profundidade passa de " +
                                     depthText(previous) + " para " + depthText(depth)};
        return LogProblem{i, "a profundidade passa de " + depthText(previous) + " para " + depthText(depth) +
                                 ": as profundidades crescem de metro em metro"};
    }
    return std::nullopt;
}

double logTop(const BoringLog &log)
{
    return log.metres.front().depth - 1;
}

double logBottom(const BoringLog &log)
{
    return log.metres.back().depth;
}

double downToTenths(double value)
{
    return std::floor(value * 10 + kDepthTolerance) / 10;
}

std::variant<SoilAverages, PlacementFailure> soilAverages(const BoringLog &log, double head, double length)
{
    const double top = logTop(log);
    const double bottom = logBottom(log);
    const double tip = head + length;
    if (head < top - kDepthTolerance)
        return PlacementFailure{PlacementFailure::Kind::HeadAboveLog, top, head};
    if (tip > bottom + kDepthTolerance)
        return PlacementFailure{PlacementFailure::Kind::TipBelowLog, bottom, tip};

    SoilAverages soil;
    soil.head = head;
    soil.tip = tip;
    const std::size_t count = log.metres.size();
    // Metre i holds the soil from top + i to top + i + 1.
    const auto metreAt = [&](double depth, double bias) {
        const double index = std::floor(depth - top + bias);
        return static_cast<std::size_t>(std::clamp(index, 0.0, static_cast<double>(count - 1)));
    };
    const std::size_t first = metreAt(head, kDepthTolerance);
    soil.tipMetre = metreAt(tip, -kDepthTolerance);
    double weighted = 0;
    for (std::size_t i = first; i <= soil.tipMetre; ++i) {
        const double metreTop = top + static_cast<double>(i);
        const double inMetre = std::min(metreTop + 1, tip) - std::max(metreTop, head);
        if (inMetre <= kDepthTolerance)
            continue;
        soil.shaft.push_back({i, inMetre});
        weighted += log.metres[i].N * inMetre;
    }
    soil.NfMean = weighted / length;

    double tipSum = 0;
    const std::size_t above = soil.tipMetre > 0 ? soil.tipMetre - 1 : soil.tipMetre;
    const std::size_t below = std::min(soil.tipMetre + 1, count - 1);
    for (std::size_t i = above; i <= below; ++i) {
        soil.tipMetres.push_back(i);
        tipSum += log.metres[i].N;
    }
    soil.NpMean = tipSum / static_cast<double>(soil.tipMetres.size());
    soil.Nf = downToTenths(soil.NfMean);
    soil.Np = downToTenths(soil.NpMean);
    return soil;
}

std::string placementText(const BoringLog &log, const PlacementFailure &failure, char decimalPoint)
{
    const std::string name = log.name.empty() ? "a sondagem" : "a sondagem " + log.name;
    const auto metres = [&](double value) { return decimal(value, decimalPoint) + " m"; };
    if (failure.kind == PlacementFailure::Kind::HeadAboveLog)
        return name + " começa a " + metres(failure.logDepth) + "; a cabeça da estaca estaria a " +
               metres(failure.pileDepth);
    return name + " termina a " + metres(failure.logDepth) + "; a ponta estaria a " + metres(failure.pileDepth);
}

} // namespace garno7
