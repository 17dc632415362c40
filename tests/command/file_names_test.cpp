#include "command/file_names.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace garno7 {
namespace {

TEST(FileNames, ComeFromTheEstacaAndTheObraMadeSafe)
{
    struct Case {
        QString estaca, obra, expected;
    };
    const Case cases[] = {
        {u"E12"_s, u"Edifício Aurora"_s, u"E12 - Edifício Aurora.pdf"_s},
        {u"E12"_s, u""_s, u"E12.pdf"_s},
        {u""_s, u"  Edifício   Aurora "_s, u"Edifício Aurora.pdf"_s},
        {u""_s, u""_s, u"memoria-de-calculo.pdf"_s},
        {u"  "_s, u"\t"_s, u"memoria-de-calculo.pdf"_s},
        {u"E12/E13"_s, u"Bloco A: \"torre\" <1>?"_s, u"E12-E13 - Bloco A- -torre- -1--.pdf"_s},
        {u"..\\..\\etc"_s, u""_s, u"etc.pdf"_s},
        {u"--help"_s, u".oculto"_s, u"help - oculto.pdf"_s},
        {u"E1\nE2"_s, u"obra."_s, u"E1-E2 - obra.pdf"_s},
        {u"..."_s, u"/"_s, u"memoria-de-calculo.pdf"_s},
        // Names Windows keeps for its devices, whatever their case.
        {u"CON"_s, u""_s, u"CON_.pdf"_s},
        {u""_s, u"lpt1"_s, u"lpt1_.pdf"_s},
        {u"Aux"_s, u"Obra"_s, u"Aux - Obra.pdf"_s},
        // What cannot be seen: a right-to-left override would show "E1-fdp.exe" as "E1-exe.pdf".
        {u"E1\u202Efdp.exe"_s, u""_s, u"E1-fdp.exe.pdf"_s},
    };
    for (const Case &c : cases) {
        Identification identification;
        identification.estaca = c.estaca;
        identification.obra = c.obra;
        EXPECT_EQ(fileNameFor(identification, u"memoria-de-calculo", u"pdf").toStdString(), c.expected.toStdString())
            << c.estaca.toStdString() << " | " << c.obra.toStdString();
    }
}

TEST(FileNames, ALongObraIsCutWithoutSplittingACharacter)
{
    Identification identification;
    // A letter outside the BMP takes two UTF-16 units: it stays whole when
    // both fit and goes when the cut falls between them.
    identification.obra = QString(98, u'a') + u"\U0001D400 fim"_s;
    EXPECT_EQ(fileNameFor(identification, u"x", u"garno7"), QString(98, u'a') + u"\U0001D400.garno7"_s);

    identification.obra = QString(99, u'b') + u"\U0001D400"_s;
    EXPECT_EQ(fileNameFor(identification, u"x", u"garno7"), QString(99, u'b') + u".garno7"_s);
}

} // namespace
} // namespace garno7
