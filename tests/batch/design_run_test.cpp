#include "batch/design_schedule.h"
#include "batch_fixture.h"
#include "fixtures.h"

#include <QBuffer>
#include <QList>

#include <gtest/gtest.h>

#include <string>

using namespace Qt::StringLiterals;

namespace garno7 {
namespace {

// The worked example's loads, soil and cover (P 500, M 20, γf 1,4, Nf 10,
// Np 15, cob 5), worked by hand with αf = αp = 13, fck 12, fyk 500:
// - no block: Be 120, De 150, 74 ø 12,5 (As = 0,8 % of 11309,76 cm² =
//   90,48 cm², 73,7 bars), sl = 338,50 / 74 = 4,6, st = 15, Nt = 140 / 15 + 1
//   = 10,3, lb = 76,8, Pa = (191,05 + 848,26) / 2 = 519,7; concrete
//   11309,76 × 150 = 1,696 m³; steel 74 × 2,218 m × 0,963 + 10 × 3,440 m ×
//   0,154 = 163,36 kg.
// - Hb 80, Deb 10 (lb ≤ 65: ø 10 only): Be 110, De 250, 97 ø 10 (96,8),
//   sl = 307,88 / 97 = 3,2, st = 12, Nt = 21, lb = 61,4, Pa = 502,3;
//   2,376 m³; 97 × 3,0644 m × 0,617 + 21 × 3,1259 m × 0,154 = 199,50 kg.
const QByteArray kNoBlock = "120;150;12,5;5;74;5;15;10;77;520;1,70;163,4;atende ao verificado: Hb ≥ Deb + lb + cob não "
                            "verificada: Hb e Deb não informados;";
const QByteArray kBlock80 = "110;250;10;5;97;3;12;21;61;502;2,38;199,5;atende;";
const QByteArray kDesignColumns = "Be;De;ol;ot;Nl;sl;st;Nt;lb;Pa;volume_m3;aco_kg;verificacao;erro";
// Twelve empty columns of the proposal and an empty verificacao.
const QByteArray kNoProposal = ";;;;;;;;;;;;;";

class DesignRun : public BatchRun {
protected:
    BatchOutcome design(const QByteArray &input, std::optional<CsvConvention> convention = std::nullopt)
    {
        return run(input, convention, ScheduleMode::Design);
    }
};

TEST_F(DesignRun, ProposesAPileForEveryRowInTheInputsConvention)
{
    const ScheduleCase cases[] = {
        {"semicolons and decimal commas, with and without the block",
         "estaca;gf;P;M;Nf;Np;cob;Hb;Deb\nE1;1,4;500;20;10;15;5;;\nE2;1,4;500;20;10;15;5;80;10\n",
         {},
         BatchStatus::AllCalculated,
         "estaca;gf;P;M;Nf;Np;cob;Hb;Deb;" + kDesignColumns + "\nE1;1,4;500;20;10;15;5;;;" + kNoBlock +
             "\nE2;1,4;500;20;10;15;5;80;10;" + kBlock80 + "\n"},
        {"commas and decimal points",
         "estaca,gf,P,M,Nf,Np,cob,Hb,Deb\nE1,1.4,500,20,10,15,5,,\nE2,1.4,500,20,10,15,5,80,10\n",
         {},
         BatchStatus::AllCalculated,
         "estaca,gf,P,M,Nf,Np,cob,Hb,Deb,Be,De,ol,ot,Nl,sl,st,Nt,lb,Pa,volume_m3,aco_kg,verificacao,erro\n"
         "E1,1.4,500,20,10,15,5,,,120,150,12.5,5,74,5,15,10,77,520,1.70,163.4,"
         "atende ao verificado: Hb ≥ Deb + lb + cob não verificada: Hb e Deb não informados,\n"
         "E2,1.4,500,20,10,15,5,80,10,110,250,10,5,97,3,12,21,61,502,2.38,199.5,atende,\n"},
        {"no Hb or Deb column: the block height is left unchecked",
         "\xEF\xBB\xBF"
         "estaca;gf;P;M;Nf;Np;cob\r\nE1;1,4;500;20;10;15;5\r\n",
         {},
         BatchStatus::AllCalculated,
         "\xEF\xBB\xBF"
         "estaca;gf;P;M;Nf;Np;cob;" +
             kDesignColumns + "\r\nE1;1,4;500;20;10;15;5;" + kNoBlock + "\r\n"},
        // Be, De, øl, Pa, Af, volume_m3 and the verdict of a pile typed
        // before are dropped: beside the proposal they would be another pile's.
        {"names in any case, symbols, unknown columns; an earlier output's columns written anew",
         "obs;γf;p;m;NF;np;COB;Be;De;øl;Pa;Af;volume_m3;verificacao;erro;Hb;Deb\n"
         "\"canto; A\";1,4;500;20;10;15;5;40;1000;16;259;125664;3,14;x;y;80;10\n",
         {},
         BatchStatus::AllCalculated,
         "obs;γf;p;m;NF;np;COB;Hb;Deb;" + kDesignColumns + "\n\"canto; A\";1,4;500;20;10;15;5;80;10;" + kBlock80 +
             "\n"},
        // Hand-worked in the search's own tests: at 30 m, Pa = (6,368 Be +
        // 0,01178 Be²) / 2 reaches 300 kN from Be = 85 cm on; Be 90 at
        // 2650 cm, 65 ø 10 (0,8 % of 6361,74 cm²), Nt = 2640 / 12 + 1 = 221;
        // 16,86 m³; 65 × 27,0644 m × 0,617 + 221 × 2,4976 m × 0,154 = 1170,4 kg.
        {"only large diameters fit",
         "estaca;gf;P;M;Nf;Np;cob\nmole;1,4;300;10;2;3;5\n",
         {},
         BatchStatus::AllCalculated,
         "estaca;gf;P;M;Nf;Np;cob;" + kDesignColumns +
             "\nmole;1,4;300;10;2;3;5;90;2650;10;5;65;4;12;221;61;301;16,86;1170,4;"
             "atende ao verificado: Hb ≥ Deb + lb + cob não verificada: Hb e Deb não informados;\n"},
        {"a bad number, a load the search cannot take and a soil that carries nothing fail their rows only",
         "estaca;gf;P;M;Nf;Np;cob;Hb;Deb\n"
         "E1;1,4;500;20;10;15;5;80;10\n"
         "E2;1,4;5OO;20;10;15;5;80;10\n"
         "E3;1,4;0;20;10;15;5;80;10\n"
         "E4;1,4;500;20;0;0;5;80;10\n"
         "E5;1,4;500;20;10;15;5;80;10;;\n"
         "E6;1,4;500;20;10;15;5;80;10;a mais\n",
         {},
         BatchStatus::SomeRowsFailed,
         "estaca;gf;P;M;Nf;Np;cob;Hb;Deb;" + kDesignColumns +
             "\n"
             "E1;1,4;500;20;10;15;5;80;10;" +
             kBlock80 +
             "\n"
             "E2;1,4;5OO;20;10;15;5;80;10;" +
             kNoProposal +
             "Campo P(kN): valor ausente ou inválido\n"
             "E3;1,4;0;20;10;15;5;80;10;" +
             kNoProposal +
             "P deve ser positivo para dimensionar\n"
             "E4;1,4;500;20;0;0;5;80;10;" +
             kNoProposal +
             "Nenhum diâmetro atende. Be 25 a 120 cm: Pa < P mesmo com De = 3000 cm\n"
             "E5;1,4;500;20;10;15;5;80;10;" +
             kBlock80 +
             "\n"
             "E6;1,4;500;20;10;15;5;80;10;" +
             kNoProposal + "\"a linha tem 10 colunas; o cabeçalho tem 9\"\n"},
        {"en_US forced although the header has a semicolon", "estaca,gf,P,M,Nf,Np,cob\n\"E;1\",1.4,500,20,10,15,5\n",
         conventionNamed(u"en_US"_s), BatchStatus::AllCalculated,
         "estaca,gf,P,M,Nf,Np,cob,Be,De,ol,ot,Nl,sl,st,Nt,lb,Pa,volume_m3,aco_kg,verificacao,erro\n"
         "E;1,1.4,500,20,10,15,5,120,150,12.5,5,74,5,15,10,77,520,1.70,163.4,"
         "atende ao verificado: Hb ≥ Deb + lb + cob não verificada: Hb e Deb não informados,\n"},
        {"a header alone gives a header",
         "gf;P;M;Nf;Np;cob\n",
         {},
         BatchStatus::AllCalculated,
         "gf;P;M;Nf;Np;cob;" + kDesignColumns + "\n"},
    };
    for (const auto &c : cases) {
        const BatchOutcome outcome = design(c.input, c.convention);
        EXPECT_EQ(outcome.status, c.status) << c.name << ": " << outcome.message.toStdString();
        EXPECT_EQ(output().toStdString(), c.output.toStdString()) << c.name;
    }
}

TEST_F(DesignRun, SaysHowManyRowsHaveNoProposal)
{
    const BatchOutcome outcome = design("gf;P;M;Nf;Np;cob\n1,4;500;20;10;15;5\n1,4;500;20;0;0;5\n1,4;500;20;10;15;x\n");
    EXPECT_EQ(outcome.status, BatchStatus::SomeRowsFailed);
    EXPECT_EQ(outcome.rows, 3);
    EXPECT_EQ(outcome.failedRows, 2);
    EXPECT_EQ(outcome.message, u"2 de 3 estacas sem proposta; a coluna erro da saída diz por quê"_s);
}

TEST_F(DesignRun, RefusesAHeaderWithoutTheLoadsAndWritesNothing)
{
    const struct {
        QByteArray input;
        std::string message;
    } cases[] = {
        {"estaca;gf;P;M;Nf;Np\nE1;1,4;500;20;10;15\n", "entrada.csv: falta a coluna cob"},
        {"P;M;Nf;cob;Be;De;ol;ot\n500;20;10;5;40;1000;16;5\n", "entrada.csv: faltam as colunas gf (ou γf), Np"},
        {"gf;P;M;Nf;Np;cob;P\n", "P aparece em duas colunas: P (coluna 2) e P (coluna 7)"},
    };
    for (const auto &c : cases) {
        const BatchOutcome outcome = design(c.input);
        EXPECT_EQ(outcome.status, BatchStatus::NotRun) << c.message;
        EXPECT_NE(outcome.message.toStdString().find(c.message), std::string::npos) << outcome.message.toStdString();
        EXPECT_EQ(output(), kEarlierOutput) << c.message;
    }
}

// Varied rows, some without a proposal: enough for many chunks on every core.
QByteArray variedSchedule(int rows)
{
    QByteArray text = "estaca;gf;P;M;Nf;Np;cob;Hb;Deb\n";
    for (int i = 0; i < rows; ++i) {
        const QByteArray blocks[] = {";", "100;10", "80;10", "60;10"}; // 60: no bar anchors in it
        const QByteArray &block = blocks[i % 4];
        const QByteArray load = i % 17 == 5 ? "x" : QByteArray::number(100 + (i * 53) % 900);
        text += "E" + QByteArray::number(i + 1) + ";1,4;" + load + ";" + QByteArray::number((i * 7) % 40) + ";" +
                QByteArray::number(1 + (i * 5) % 20) + ";" + QByteArray::number(2 + (i * 11) % 30) + ";5;" + block +
                "\n";
    }
    return text;
}

// The rows are designed on every core, a chunk at a time: the file must be
// what designing them one after the other writes, row for row.
TEST_F(DesignRun, RowsDesignedOnEveryCoreComeOutInTheirOrder)
{
    const QByteArray input = variedSchedule(150);
    const BatchOutcome outcome = design(input);
    ASSERT_EQ(outcome.status, BatchStatus::SomeRowsFailed) << outcome.message.toStdString();
    EXPECT_EQ(outcome.rows, 150);

    QByteArray data = input;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    CsvReader reader(buffer);
    ASSERT_EQ(reader.readNext(), CsvReader::Result::Record);
    const CsvRecord header = reader.record();
    const auto columns = std::get<ScheduleColumns>(ScheduleColumns::fromHeader(header, ScheduleMode::Design));
    QByteArray expected;
    appendHeader(expected, header, columns, ';', "\n");
    qint64 failed = 0;
    while (reader.readNext() == CsvReader::Result::Record) {
        const ScheduleRow row = designRow(reader.record(), columns, kComma);
        failed += row.calculation ? 0 : 1;
        appendRow(expected, reader.record(), columns, row, kComma, ';', "\n");
    }
    EXPECT_EQ(output().toStdString(), expected.toStdString());
    EXPECT_EQ(outcome.failedRows, failed);
    EXPECT_GT(failed, 9) << "the schedule should hold rows without a proposal";
    EXPECT_LT(failed, 100) << "the schedule should hold proposals";
}

// The fields of every record of `text`, as the reader gives them.
QList<QList<QByteArray>> recordsOf(QByteArray text)
{
    QBuffer buffer(&text);
    buffer.open(QIODevice::ReadOnly);
    CsvReader reader(buffer);
    QList<QList<QByteArray>> records;
    while (reader.readNext() == CsvReader::Result::Record) {
        QList<QByteArray> fields;
        for (qsizetype i = 0; i < reader.record().size(); ++i)
            fields.append(reader.record().field(i).toByteArray());
        records.append(fields);
    }
    return records;
}

// The output, calculated by --lote, is what --dimensionar said of each
// proposal: the same results, and every check met.
TEST_F(DesignRun, LoteCalculatesEachProposalAsProposed)
{
    ASSERT_NE(design(variedSchedule(60)).status, BatchStatus::NotRun);
    const QList<QList<QByteArray>> proposed = recordsOf(output());
    ASSERT_NE(run(output()).status, BatchStatus::NotRun);
    const QList<QList<QByteArray>> calculated = recordsOf(output());
    ASSERT_EQ(proposed.size(), 61);
    ASSERT_EQ(calculated.size(), 61);

    // --dimensionar writes estaca … Deb (0-8), Be De ol ot (9-12), Nl sl st
    // Nt lb Pa (13-18), volume_m3 aco_kg, verificacao (21), erro (22).
    // --lote keeps 0-12 and the materials (15 columns), then writes Af Ap
    // cf cp Pf Pp Pa (21) Pd As Nl (24) sl st Nt lb, verificacao (29), erro.
    const int loteColumnOf[] = {24, 25, 26, 27, 28, 21}; // of Nl sl st Nt lb Pa
    int proposals = 0;
    for (qsizetype line = 1; line < proposed.size(); ++line) {
        const QList<QByteArray> &design = proposed[line];
        const QList<QByteArray> &lote = calculated[line];
        SCOPED_TRACE(design.join(';').toStdString());
        ASSERT_EQ(design.size(), 23);
        ASSERT_EQ(lote.size(), 31);
        if (design[9].isEmpty()) {
            EXPECT_FALSE(design[22].isEmpty()) << "a row without a proposal says why";
            continue;
        }
        ++proposals;
        EXPECT_TRUE(design[21].startsWith("atende")) << "verificacao";
        EXPECT_EQ(design[21], lote[29]) << "verificacao";
        EXPECT_EQ(lote[30], "") << "erro";
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(design[13 + i], lote[loteColumnOf[i]]) << "column " << 13 + i;
    }
    EXPECT_GT(proposals, 20);
}

// Done when: the proposal for the worked example's loads, typed into the
// window's fields, passes every check Calcular makes.
TEST_F(DesignRun, TheWorkedExamplesProposalPassesEveryCheckTypedIntoTheWindow)
{
    const struct {
        const char *name;
        QByteArray block; // Hb;Deb
        QString Hb, Deb;
    } cases[] = {
        {"with the block", "80;10", u"80"_s, u"10"_s},
        {"without the block", ";", QString(), QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(design("P;M;gf;Nf;Np;cob;Hb;Deb\n500;20;1,4;10;15;5;" + c.block + "\n").status,
                  BatchStatus::AllCalculated);
        const QList<QByteArray> lines = output().split('\n');
        ASSERT_EQ(lines.size(), 3);
        const QList<QByteArray> fields = lines[1].split(';');
        ASSERT_EQ(fields.size(), 22);
        const auto text = [&](int column) { return QString::fromUtf8(fields[column]); };

        const InMemoryFieldStore store = workedExampleStore(kComma, {{Quantity::P, u"500"_s},
                                                                     {Quantity::M, u"20"_s},
                                                                     {Quantity::Gamaf, u"1,4"_s},
                                                                     {Quantity::Nf, u"10"_s},
                                                                     {Quantity::Np, u"15"_s},
                                                                     {Quantity::cob, u"5"_s},
                                                                     {Quantity::Hb, c.Hb},
                                                                     {Quantity::Deb, c.Deb},
                                                                     {Quantity::Be, text(8)},
                                                                     {Quantity::De, text(9)},
                                                                     {Quantity::Fil, text(10)},
                                                                     {Quantity::Fit, text(11)}});
        const auto prepared = prepareCalculation(store, kComma);
        ASSERT_TRUE(std::holds_alternative<PreparedCalculation>(prepared))
            << std::get<PreparationFailure>(prepared).cause.toStdString();
        for (const DesignCheck &check : std::get<PreparedCalculation>(prepared).checks) {
            const bool blockUnknown = c.Hb.isEmpty() && check.id == CheckId::AnchorageInBlock;
            EXPECT_EQ(check.status, blockUnknown ? CheckStatus::NotChecked : CheckStatus::Meets) << check.name();
        }
        EXPECT_EQ(fields[20], c.Hb.isEmpty()
                                  ? "atende ao verificado: Hb ≥ Deb + lb + cob não verificada: Hb e Deb não informados"
                                  : "atende");
    }
}

TEST(NoDiameterFits, NeighboursWithTheSameReasonShareOneSentence)
{
    const auto outcome = [](double Be, const char *reason) {
        DiameterOutcome out;
        out.Be = Be;
        out.cause = NoProposalCause::ChecksFail;
        out.reason = reason;
        return out;
    };
    const std::vector<DiameterOutcome> outcomes{outcome(12.5, "A"), outcome(25, "A"), outcome(30, "B; C"),
                                                outcome(40, "A"),   outcome(50, "A"), outcome(60, "A")};
    EXPECT_EQ(noDiameterFitsText(outcomes, kComma),
              u"Nenhum diâmetro atende. Be 12,5 e 25 cm: A. Be 30 cm: B; C. Be 40 a 60 cm: A"_s);
    EXPECT_EQ(noDiameterFitsText({outcome(12.5, "A")}, kPoint), u"Nenhum diâmetro atende. Be 12.5 cm: A"_s);
}

} // namespace
} // namespace garno7
