#pragma once

// What each rule, step and constant rests on: a standard with its edition
// and item, a published method, or the program's own rule. The report's
// citations and its list of references are both read from here.
// Standard library only; texts are UTF-8 Portuguese.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace garno7 {

enum class Document : std::uint8_t {
    Program,      // regra do programa
    Conversion,   // a change of units or plain geometry: rests on nothing
    NBR6118_2023, // projeto de estruturas de concreto
    NBR6118_1980, // NB-1, for the program's historical constants
    NBR6122_2022, // projeto e execução de fundações
    NBR7480_2007, // aço para armaduras
    EN1992_1_1,   // the block stress of a section narrowing toward its compressed edge
    NavfacDM7,    // N SPT to cohesion
    Skempton1959, // bored piles in London clay
    // The semi-empirical methods set beside Skempton's over a boring log.
    DecourtQuaresma1978, // shaft and tip from the SPT
    Decourt1982,         // the shaft's stress as a formula in N, and the limits of N
    Decourt1996,         // α and β for piles other than displacement piles
    AokiVelloso1975,     // K and α by soil, F1 and F2 by pile
    CintraAoki2010,      // the tables of both methods as practice uses them, F1 and F2 of bored piles
};

inline constexpr std::size_t kDocumentCount = 14;

// Which reports list a document among their references.
enum class Cited : std::uint8_t {
    Always,        // every report
    WithBoringLog, // a report whose pile has a boring log, and so the methods compared over it
};

struct DocumentInfo {
    Document id;
    std::string_view citation; // as a rule cites it: "ABNT NBR 6118:2014"
    std::string_view author;   // the reference's lead, up to its title
    std::string_view title;    // set in italics
    std::string_view rest;     // after the title, ending with the year
    std::string_view use;      // what the program takes from it; may be empty
    Cited cited = Cited::Always;
};

// clang-format off
inline constexpr std::array<DocumentInfo, kDocumentCount> kDocuments{{
    {Document::Program, "regra do programa", "", "", "", ""},
    {Document::Conversion, "conversão de unidades ou geometria", "", "", "", ""},
    {Document::NBR6118_2023, "ABNT NBR 6118:2023", "ASSOCIAÇÃO BRASILEIRA DE NORMAS TÉCNICAS. ABNT NBR 6118:2023: ",
     "Projeto de estruturas de concreto", ". Rio de Janeiro: ABNT, 2023.",
     "Os itens citados seguem a numeração da edição de 2014; nenhum texto público da edição de 2023 ao alcance "
     "dos autores a confirmou, e por isso vão marcados como item não confirmado."},
    {Document::NBR6118_1980, "ABNT NBR 6118:1980", "ASSOCIAÇÃO BRASILEIRA DE NORMAS TÉCNICAS. ABNT NBR 6118:1980 (NB-1/78): ",
     "Projeto e execução de obras de concreto armado — Procedimento", ". Rio de Janeiro: ABNT, 1980.",
     "Origem das constantes 0,8 % e 2 cm do programa."},
    {Document::NBR6122_2022, "ABNT NBR 6122:2022", "ASSOCIAÇÃO BRASILEIRA DE NORMAS TÉCNICAS. ABNT NBR 6122:2022: ",
     "Projeto e execução de fundações", ". Rio de Janeiro: ABNT, 2022.",
     "Os itens vêm de textos públicos que citam as edições de 2010 e 2019 (definição de fundação profunda, "
     "limite da ponta de estacas escavadas, Tabela 4); onde nenhum confirmou o item na edição vigente, vão "
     "marcados como item não confirmado."},
    {Document::NBR7480_2007, "ABNT NBR 7480:2007", "ASSOCIAÇÃO BRASILEIRA DE NORMAS TÉCNICAS. ABNT NBR 7480:2007: ",
     "Aço destinado a armaduras para estruturas de concreto armado — Especificação", ". Rio de Janeiro: ABNT, 2007.",
     "Massas nominais por metro, da tabela desta edição, a que o programa traz."},
    {Document::EN1992_1_1, "EN 1992-1-1:2004", "EUROPEAN COMMITTEE FOR STANDARDIZATION. EN 1992-1-1:2004: ",
     "Eurocode 2: Design of concrete structures — Part 1-1: General rules and rules for buildings",
     ". Bruxelas: CEN, 2004.",
     "Item 3.1.7(3): a tensão do diagrama retangular reduzida a 0,9 quando a largura da seção diminui para a "
     "borda comprimida, como na seção circular."},
    {Document::NavfacDM7, "NAVFAC DM-7", "U.S. NAVY. NAVFAC DM-7: ",
     "Design Manual — Soil Mechanics, Foundations, and Earth Structures",
     ". Washington: Naval Facilities Engineering Command, 1971.", "Relação entre o N SPT e a coesão."},
    {Document::Skempton1959, "Skempton (1959)", "SKEMPTON, A. W. Cast in-situ bored piles in London clay. ",
     "Géotechnique", ", v. 9, n. 4, p. 153–173, 1959.", "Capacidade de carga de estacas escavadas em argila."},
    {Document::DecourtQuaresma1978, "Décourt e Quaresma (1978)",
     "DÉCOURT, L.; QUARESMA, A. R. Capacidade de carga de estacas a partir de valores de SPT. In: ",
     "Congresso Brasileiro de Mecânica dos Solos e Engenharia de Fundações, 6.", ", Rio de Janeiro: ABMS, 1978.",
     "Método Décourt-Quaresma: o coeficiente C do solo e o N da ponta.", Cited::WithBoringLog},
    {Document::Decourt1982, "Décourt (1982)",
     "DÉCOURT, L. Prediction of the bearing capacity of piles based exclusively on N values of the SPT. In: ",
     "European Symposium on Penetration Testing, 2.", ", Amsterdã, 1982.",
     "A tensão de atrito lateral 10 (N/3 + 1) kPa e os limites de N no fuste.", Cited::WithBoringLog},
    {Document::Decourt1996, "Décourt (1996)",
     "DÉCOURT, L. Análise e projeto de fundações profundas: estacas. In: HACHICH, W. et al. (ed.). ",
     "Fundações: teoria e prática", ". São Paulo: Pini, 1996.",
     "Os fatores α e β de estacas escavadas.", Cited::WithBoringLog},
    {Document::AokiVelloso1975, "Aoki e Velloso (1975)",
     "AOKI, N.; VELLOSO, D. A. An approximate method to estimate the bearing capacity of piles. In: ",
     "Panamerican Conference on Soil Mechanics and Foundation Engineering, 5.", ", Buenos Aires, 1975.",
     "Método Aoki-Velloso: K e α de cada solo.", Cited::WithBoringLog},
    {Document::CintraAoki2010, "Cintra e Aoki (2010)", "CINTRA, J. C. A.; AOKI, N. ",
     "Fundações por estacas: projeto geotécnico", ". São Paulo: Oficina de Textos, 2010.",
     "As tabelas dos dois métodos; F1 e F2 de estacas escavadas.", Cited::WithBoringLog},
}};
// clang-format on

constexpr const DocumentInfo &documentInfo(Document document)
{
    return kDocuments[static_cast<std::size_t>(document)];
}

// Where a rule comes from. `item` is empty where the document as a whole is
// meant; `confirmed` is false for an item that no public text available to
// the program's authors could confirm, and the report says so.
struct Source {
    Document document = Document::Program;
    std::string_view item = {};
    bool confirmed = true;
};

// "ABNT NBR 6118:2014, 18.4.3", "regra do programa", with
// " (item não confirmado)" where the item could not be confirmed.
inline std::string sourceText(const Source &source)
{
    std::string text(documentInfo(source.document).citation);
    if (!source.item.empty()) {
        text += ", ";
        text += source.item;
    }
    if (!source.confirmed)
        text += " (item não confirmado)";
    return text;
}

// As a summary table cites it: the citation and item, with "*" for an item
// not confirmed (the table explains the mark once).
inline std::string shortSourceText(const Source &source)
{
    std::string text(documentInfo(source.document).citation);
    if (!source.item.empty()) {
        text += ", ";
        text += source.item;
    }
    if (!source.confirmed)
        text += " *";
    return text;
}

namespace detail {
constexpr bool documentsInOrder()
{
    for (std::size_t i = 0; i < kDocuments.size(); ++i)
        if (static_cast<std::size_t>(kDocuments[i].id) != i)
            return false;
    return true;
}
} // namespace detail
static_assert(detail::documentsInOrder(), "one row per document, in Document order");

} // namespace garno7
