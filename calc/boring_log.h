#pragma once

// A boring log (sondagem à percussão, SPT, ABNT NBR 6484): the blow count N
// of each metre, its soil and the water level. The capacity methods read the
// metres a pile crosses and the metres around its tip. Standard library
// only; texts are UTF-8 Portuguese.
//
// The rules this program takes N, Nf and Np by:
//
// - A metre's depth is the depth of its bottom: the metre at 5 m is the soil
//   from 4 m to 5 m below the boring's mouth. The first depth is at least
//   1 m, and each depth is the one before plus one metre.
// - "12": 12 blows drove the sampler the full 30 cm; N = 12.
// - "30/15": 30 blows drove it 15 cm only; N is the count carried to 30 cm,
//   rounded down to a whole blow: ⌊30 × 30 / 15⌋ = 60, then limited to 50.
// - Every N is limited to 50 (kLargestN): a count carried past it is no
//   measure of the soil, and the methods' correlations stop there.
// - "imp" (or "impenetrável"), alone or after a count ("30/5 imp"): the
//   sampler met refusal; that metre counts as N = 50 and is the log's last.
// - Nf is the mean N of the metres the shaft crosses, from the pile's head to
//   its tip, each metre weighted by the length of shaft in it; Np is the mean
//   N of the metre holding the tip and of the metres just above and below it,
//   of those the log has. Both are rounded down to one decimal place, to the
//   safe side, and so are numbers one can type and read back.
// - A shaft starting above the log's first metre, or a tip below its last, is
//   refused: there is no N there to take.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace garno7 {

// The classes the capacity methods' tables are given for.
enum class SoilClass : std::uint8_t {
    Argila,
    ArgilaSiltosa,
    ArgilaArenosa,
    SilteArgiloso,
    SilteArenoso,
    AreiaArgilosa,
    AreiaSiltosa,
    Areia,
};

inline constexpr std::size_t kSoilClassCount = 8;

struct SoilClassInfo {
    SoilClass id;
    std::string_view key;  // as a log file writes it: "argila siltosa"
    std::string_view name; // as a report writes it: "Argila siltosa"
};

inline constexpr std::array<SoilClassInfo, kSoilClassCount> kSoilClasses{{
    {SoilClass::Argila, "argila", "Argila"},
    {SoilClass::ArgilaSiltosa, "argila siltosa", "Argila siltosa"},
    {SoilClass::ArgilaArenosa, "argila arenosa", "Argila arenosa"},
    {SoilClass::SilteArgiloso, "silte argiloso", "Silte argiloso"},
    {SoilClass::SilteArenoso, "silte arenoso", "Silte arenoso"},
    {SoilClass::AreiaArgilosa, "areia argilosa", "Areia argilosa"},
    {SoilClass::AreiaSiltosa, "areia siltosa", "Areia siltosa"},
    {SoilClass::Areia, "areia", "Areia"},
}};

constexpr const SoilClassInfo &soilClassInfo(SoilClass soil)
{
    return kSoilClasses[static_cast<std::size_t>(soil)];
}

// The class a log names, in any case and with single spaces or more:
// "argila siltosa", "Argila Siltosa". Nothing for a name not on the list.
std::optional<SoilClass> soilClassNamed(std::string_view name);

// One metre of the log: the blow count as the log notes it and the N the
// methods take from it.
struct LogMetre {
    double depth = 0;     // m below the boring's mouth, the metre's bottom
    int blows = 0;        // blows counted
    int penetration = 30; // cm the blows drove the sampler; 30 for a full count ("30/15": 30 blows, 15 cm)
    bool refusal = false; // the log marks refusal (impenetrável)
    double N = 0;         // golpes/30 cm the methods take (see boring_log's rule for partial counts)
    SoilClass soil = SoilClass::Argila;
    std::string description; // as the log describes the soil
};

struct BoringLog {
    std::string name;                 // "SP-01"
    std::optional<double> waterLevel; // m below the mouth; none when not found
    std::vector<LogMetre> metres;     // depths increasing by one metre

    friend bool operator==(const BoringLog &, const BoringLog &) = default;
};

inline bool operator==(const LogMetre &a, const LogMetre &b)
{
    return a.depth == b.depth && a.blows == b.blows && a.penetration == b.penetration && a.refusal == b.refusal &&
           a.N == b.N && a.soil == b.soil && a.description == b.description;
}

// ---------------------------------------------------------------------------
// One metre's count.

inline constexpr int kLargestN = 50;             // every N is limited to this
inline constexpr int kFullPenetration = 30;      // cm of one full count
inline constexpr int kMostBlows = 999;           // more is a typing slip
inline constexpr std::size_t kMostMetres = 1000; // a log of a kilometre is no SPT log

struct BlowCount {
    int blows = 0;
    int penetration = kFullPenetration; // cm; 0 with refusal and no count
    bool refusal = false;
};

// "12", "30/15", "30 / 15", "imp", "impenetrável", "30/5 imp"; otherwise
// why not, in Portuguese, to follow the notation quoted: "não pode ser
// negativo", "penetração de 45 cm: N conta os golpes de 30 cm no máximo".
std::variant<BlowCount, std::string> readBlowCount(std::string_view notation);

// The N the methods take from a count, by the rules above.
double nOf(const BlowCount &count);

// The count as a log writes it back: "12", "30/15", "imp", "30/5 imp".
std::string blowCountText(const LogMetre &metre);

// A metre with its N worked out from its count.
LogMetre logMetre(double depth, const BlowCount &count, SoilClass soil, std::string description);

// ---------------------------------------------------------------------------
// The log as a whole.

struct LogProblem {
    std::size_t metre = 0; // index into metres
    std::string text;      // "falta o metro de 4 m: a profundidade passa de 3 para 5 m"
};

// The first metre that breaks the rules of a log (a first depth above 1 m,
// a gap, a repeated or decreasing depth, a metre below refusal, too many
// metres); nothing for a sound log. An empty log is a problem at metre 0.
std::optional<LogProblem> logProblem(const BoringLog &log);

// Where the log's soil starts and ends, m below the mouth: the top of its
// first metre and the bottom of its last. For a sound log only.
double logTop(const BoringLog &log);
double logBottom(const BoringLog &log);

// ---------------------------------------------------------------------------
// Where a pile sits in the log.

// Depths within this are the same depth: a head of 0,8 m and a length of
// 10,2 m put the tip at 11 m, whatever the last bit of the sum.
inline constexpr double kDepthTolerance = 1e-9;

struct ShaftShare {
    std::size_t metre = 0; // index into metres
    double length = 0;     // m of shaft in that metre
};

struct SoilAverages {
    double head = 0;   // m below the mouth
    double tip = 0;    // m below the mouth
    double Nf = 0;     // the mean along the shaft, rounded down to one decimal place
    double Np = 0;     // the mean around the tip, rounded down to one decimal place
    double NfMean = 0; // before rounding
    double NpMean = 0;
    std::vector<ShaftShare> shaft;      // the metres the shaft crosses, top down
    std::size_t tipMetre = 0;           // the metre holding the tip
    std::vector<std::size_t> tipMetres; // the metres Np is the mean of, top down
};

struct PlacementFailure {
    enum class Kind : std::uint8_t {
        HeadAboveLog, // the shaft would start above the log's first metre
        TipBelowLog,  // the tip would lie below the log's last metre
    };
    Kind kind = Kind::TipBelowLog;
    double logDepth = 0;  // where the log starts (HeadAboveLog) or ends (TipBelowLog), m
    double pileDepth = 0; // the head's or the tip's depth, m
};

// Nf and Np of a pile whose head is `head` m below the log's mouth and whose
// length is `length` m, by the rules above; or why the log cannot give them.
// `length` is positive and `log` sound (logProblem() gives nothing).
std::variant<SoilAverages, PlacementFailure> soilAverages(const BoringLog &log, double head, double length);

// Why the log cannot give Nf and Np, as the program says it:
// "a sondagem SP-01 termina a 15 m; a ponta estaria a 18 m".
std::string placementText(const BoringLog &log, const PlacementFailure &failure, char decimalPoint = ',');

// `value` rounded down to one decimal place, a value within the depth
// tolerance below a tenth counting as that tenth.
double downToTenths(double value);

} // namespace garno7
