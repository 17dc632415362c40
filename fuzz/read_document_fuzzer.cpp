// Arbitrary bytes as a *.garno7 file. Any bytes give a document or a clear
// refusal, never a crash or a hang:
//
// - a refusal is one line of text, short enough for a message box;
// - a document holds only finite numbers and texts a field can show (no
//   line break, no more characters than a field takes); written and read
//   again it is the same document, and written again the same bytes;
// - a number shown in the window under a comma or a point locale reads back
//   as exactly the number kept, and a text that was no number stays one, so
//   opening and saving never changes a value.
//
// The reader is a pure function over bytes, and the window applies a
// document only once it has been read whole, so a refusal cannot leave the
// window half changed.

#include "command/document.h"
#include "command/numbers.h"
#include "fixtures.h"
#include "require.h"

#include <QByteArray>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace garno7;

using fuzz::require;

void checkRefusal(const DocumentRefusal &refusal)
{
    require(!refusal.cause.isEmpty(), "recusa sem motivo");
    require(!refusal.cause.contains(u'\n') && !refusal.cause.contains(u'\r'), "motivo com quebra de linha");
    require(refusal.cause.size() <= 200, "motivo longo demais");
}

bool isFieldText(const QString &text)
{
    return text.size() <= kLongestDocumentText && !text.contains(u'\n') && !text.contains(u'\r');
}

void checkDocument(const PileDocument &document)
{
    for (const QuantityInfo &row : inputQuantities()) {
        const DocumentInput &input = document.input(row.id);
        if (const double *number = std::get_if<double>(&input)) {
            require(row.input != nullptr, "número num dado que só passa adiante");
            require(std::isfinite(*number), "número não finito");
        } else {
            require(isFieldText(std::get<QString>(input)), "texto de dado que um campo não mostra");
        }
    }
    for (const IdentificationField &field : kIdentificationFields)
        require(isFieldText(document.identification.*field.member), "texto de identificação que um campo não mostra");
    if (document.typedNumbers)
        for (const std::optional<double> &number : *document.typedNumbers)
            require(!number || std::isfinite(*number), "número de um texto não finito");

    const QByteArray written = writeDocument(document);
    auto reread = readDocument(written);
    const auto *again = std::get_if<PileDocument>(&reread);
    require(again != nullptr, "documento gravado recusado ao reabrir");
    // A stale log left out of an older document is said once, on opening;
    // the document saved no longer holds it.
    PileDocument expected = document;
    expected.staleBoringLogDropped = false;
    require(*again == expected, "documento diferente ao reabrir");
    require(writeDocument(*again) == written, "gravação instável");

    for (const QLocale &locale : {kComma, kPoint}) {
        const InputTexts shown = inputTextsOf(document, locale);
        for (const QuantityInfo &row : inputQuantities())
            if (const double *number = std::get_if<double>(&document.input(row.id)))
                require(readNumber(shown[row.id], locale) == *number, "número mostrado não relê o mesmo valor");
        const PileDocument resaved = documentOf(shown, document.identification, locale, keptTextsOf(document, locale));
        for (const QuantityInfo &row : inputQuantities()) {
            if (row.input)
                require(resaved.input(row.id) == document.input(row.id), "dado muda ao salvar de novo");
            else if (document.typedNumbers)
                require((*resaved.typedNumbers)[indexOf(row.id)] == (*document.typedNumbers)[indexOf(row.id)],
                        "número de um texto muda ao salvar de novo");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const auto outcome = readDocument(bytes);
    if (const auto *refusal = std::get_if<DocumentRefusal>(&outcome))
        checkRefusal(*refusal);
    else
        checkDocument(std::get<PileDocument>(outcome));
    return 0;
}
