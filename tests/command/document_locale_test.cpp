// A document typed under one decimal separator and opened under another.

#include "command/design_inputs.h"
#include "command/document.h"
#include "command/modRun.h"
#include "command/quantity_text.h"
#include "document_fixtures.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace garno7 {
namespace {

using namespace document_test;

// The window's fields after opening a document: the texts shown and the
// ones kept as texts.
class OpenedFields final : public FieldStore {
public:
    OpenedFields(const PileDocument &document, const QLocale &locale) : kept_(keptTextsOf(document, locale))
    {
        const InputTexts shown = inputTextsOf(document, locale);
        for (const QuantityInfo &row : inputQuantities())
            texts_.setText(row.id, shown[row.id]);
    }
    QString text(Quantity quantity) const override { return texts_.text(quantity); }
    void setText(Quantity quantity, const QString &text) override { texts_.setText(quantity, text); }
    bool isKeptText(Quantity quantity) const override { return kept_.holds(quantity, text(quantity)); }
    const KeptTexts &kept() const { return kept_; }

private:
    InMemoryFieldStore texts_;
    KeptTexts kept_;
};

// Typed under one locale, saved, opened under another: a number is the same
// number, and a text that was no number where it was typed is never read as
// one, shown as it was and saved again as it was.
TEST(DocumentLocales, ATextThatWasNoNumberIsNeverReadAsOne)
{
    struct Case {
        const char *what;
        Quantity quantity;
        QString typed;
        const QLocale &typedUnder;
        const QLocale &openedUnder;
        QString shown;
        bool kept;
        QJsonValue savedAgain; // in "dados" for the ten numbers, in "numeros" for the four texts
    };
    const Case cases[] = {
        {"grouped P, en_US to pt_BR", Quantity::P, u"1,000"_s, kPoint, kComma, u"1,000"_s, true, u"1,000"_s},
        {"grouped P, pt_BR to en_US", Quantity::P, u"1.000"_s, kComma, kPoint, u"1.000"_s, true, u"1.000"_s},
        {"grouped P, pt_BR to pt_BR", Quantity::P, u"1.000"_s, kComma, kComma, u"1.000"_s, false, u"1.000"_s},
        {"a word", Quantity::Nf, u"dez"_s, kPoint, kComma, u"dez"_s, false, u"dez"_s},
        {"decimal P", Quantity::P, u"1,5"_s, kComma, kPoint, u"1.5"_s, false, 1.5},
        {"grouped Hb", Quantity::Hb, u"1,000"_s, kPoint, kComma, u"1,000"_s, true, QJsonValue::Undefined},
        {"grouped Deb", Quantity::Deb, u"1.000"_s, kComma, kPoint, u"1.000"_s, true, QJsonValue::Undefined},
        {"decimal Hb, pt_BR to en_US", Quantity::Hb, u"80,50"_s, kComma, kPoint, u"80.5"_s, false, 80.5},
        {"decimal Hb, pt_BR to pt_BR", Quantity::Hb, u"80,50"_s, kComma, kComma, u"80,50"_s, false, 80.5},
        {"whole Bb", Quantity::Bb, u"60"_s, kComma, kPoint, u"60"_s, false, 60},
        {"Det in words", Quantity::Det, u"vinte"_s, kComma, kPoint, u"vinte"_s, false, QJsonValue::Undefined},
    };
    for (const Case &c : cases) {
        const PileDocument document = read(
            writeDocument(documentOf(workedExampleInputs(c.typedUnder, {{c.quantity, c.typed}}), {}, c.typedUnder)));
        const OpenedFields opened(document, c.openedUnder);
        EXPECT_EQ(opened.text(c.quantity), c.shown) << c.what;
        EXPECT_EQ(opened.isKeptText(c.quantity), c.kept) << c.what;

        const bool numeric = info(c.quantity).input != nullptr;
        const QJsonObject savedAgain =
            rootOf(writeDocument(documentOf(InputTexts::readFrom(opened), {}, c.openedUnder, opened.kept())));
        const QString key = fromUtf8(info(c.quantity).column);
        EXPECT_EQ(savedAgain.value(numeric ? u"dados"_s : u"numeros"_s).toObject().value(key), c.savedAgain) << c.what;
        if (!numeric) {
            EXPECT_EQ(savedAgain.value(u"dados"_s).toObject().value(key), c.shown) << c.what;
        }
    }
}

TEST(DocumentLocales, CalcularNamesAKeptTextAndDoesNotCheckWithOne)
{
    const PileDocument document = read(writeDocument(
        documentOf(workedExampleInputs(kPoint, {{Quantity::P, u"1,000"_s}, {Quantity::Hb, u"1,000"_s}}), {}, kPoint)));
    OpenedFields opened(document, kComma);
    auto prepared = prepareCalculation(opened, kComma);
    ASSERT_TRUE(std::holds_alternative<PreparationFailure>(prepared));
    const PreparationFailure &failure = std::get<PreparationFailure>(prepared);
    EXPECT_EQ(failure.field, Quantity::P);
    EXPECT_EQ(failure.cause.toStdString(),
              "Campo P(kN): \"1,000\" não era número onde o documento foi salvo; digite o valor");
    auto loads = readSearchLoads(opened, kComma);
    ASSERT_TRUE(std::holds_alternative<PreparationFailure>(loads));
    EXPECT_EQ(std::get<PreparationFailure>(loads).cause, failure.cause);

    // Typed again, P is the user's; Hb, still as it was, leaves its check undone.
    opened.setText(Quantity::P, u"1000"_s);
    prepared = prepareCalculation(opened, kComma);
    ASSERT_TRUE(std::holds_alternative<PreparedCalculation>(prepared));
    EXPECT_EQ(std::get<PreparedCalculation>(prepared).inputs.P, 1000);
    EXPECT_EQ(std::get<PreparedCalculation>(prepared).block.Hb, std::nullopt);
    EXPECT_EQ(std::get<PreparedCalculation>(prepared).block.Deb, 10);
}

TEST(DocumentLocales, OpeningSaysWhatItDidNotRead)
{
    const PileDocument kept =
        read(writeDocument(documentOf(workedExampleInputs(kPoint, {{Quantity::Deb, u"1,000"_s}}), {}, kPoint)));
    EXPECT_EQ(openingNotice(kept, keptTextsOf(kept, kComma)).value_or(QString()).toStdString(),
              "Estes textos não eram números onde o documento foi salvo (outro separador\n"
              "decimal?) e não são lidos como números aqui; digite os valores:\n"
              "Deb(cm): \"1,000\"");
    EXPECT_EQ(openingNotice(kept, keptTextsOf(kept, kPoint)), std::nullopt);

    const PileDocument newer = read(editedExample([](QJsonObject &root) { root.insert(u"versao"_s, u"1.7"_s); }));
    EXPECT_EQ(openingNotice(newer, keptTextsOf(newer, kComma)).value_or(QString()).toStdString(),
              "O documento é da versão 1.7 do formato, mais nova que a deste programa (1.2),\n"
              "e foi aberto só para leitura: Salvar pede um novo nome e grava na versão 1.2,\n"
              "com o que este programa não lê guardado como estava. O arquivo aberto não muda.");
}

// A document of version 1.0 does not say what Bb, Hb, Deb and Det read as
// where they were typed; they are read as whoever opens it reads them.
TEST(DocumentLocales, TextsOfAnOlderDocumentAreReadHere)
{
    const QByteArray older = editedExample([](QJsonObject &root) {
        root.insert(u"versao"_s, u"1.0"_s);
        root.remove(u"criterios"_s);                            // which 1.0 did not have
        root.insert(u"numeros"_s, QJsonObject{{u"Hb"_s, 999}}); // kept by an older program, maybe stale
        editGroup(root, u"dados"_s, [](QJsonObject &inputs) { inputs.insert(u"Hb"_s, u"80,5"_s); });
    });
    const PileDocument document = read(older);
    EXPECT_EQ(document.typedNumbers, std::nullopt);
    EXPECT_TRUE(document.unknown.document.isEmpty());
    EXPECT_EQ(inputTextsOf(document, kPoint)[Quantity::Hb], u"80,5"_s);
    EXPECT_TRUE(keptTextsOf(document, kPoint).isEmpty());
    EXPECT_EQ(read(writeDocument(document)), document);
}

} // namespace
} // namespace garno7
