// Schedules whose rows name boring logs: Nf and Np from the log written in
// the row, a missing or broken log as that row's erro, the logs found
// beside the schedule or in --sondagens' folder and read once, and
// --dimensionar keeping every tip inside its log.

#include "batch/schedule_logs.h"
#include "batch_fixture.h"
#include "calc/boring_log.h"
#include "command/boring_log_file.h"
#include "command/csv_reader.h"
#include "fixtures.h"

#include <QBuffer>
#include <QDir>
#include <QHash>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace garno7 {
namespace {

// N: 3 4 5 6 8 10 12 14 16 18 20 22, from 1 to 12 m.
const QByteArray &kLog = kClayLogSP01;
const QByteArray kBrokenLog = "sondagem;SP-09\nnivel_agua;não encontrado\nprof;N;classe\n1;3;argila\n3;4;argila\n";

// The rows of a schedule output, each by its column names.
QList<QHash<QString, QString>> rowsOf(const QByteArray &output)
{
    QByteArray data = output;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    CsvReader reader(buffer);
    QStringList names;
    QList<QHash<QString, QString>> rows;
    while (reader.readNext() == CsvReader::Result::Record) {
        const CsvRecord &record = reader.record();
        QStringList fields;
        for (qsizetype i = 0; i < record.size(); ++i)
            fields.append(QString::fromUtf8(record.field(i).toByteArray()));
        if (names.isEmpty()) {
            names = fields;
            continue;
        }
        QHash<QString, QString> row;
        for (qsizetype i = 0; i < names.size(); ++i)
            row.insert(names[i], fields.value(i));
        rows.append(row);
    }
    return rows;
}

class ScheduleWithLogs : public BatchRun {
protected:
    void SetUp() override
    {
        BatchRun::SetUp();
        ASSERT_TRUE(QDir(dir.path()).mkdir(u"sondagens"_s));
        write(path(u"sondagens/SP-01.csv"_s), kLog);
        write(path(u"sondagens/ruim.csv"_s), kBrokenLog);
    }

    BatchOutcome runWith(const QByteArray &input, ScheduleMode mode = ScheduleMode::Calculate,
                         const QString &logFolder = {})
    {
        write(path(u"entrada.csv"_s), input);
        BatchRequest request;
        request.input = path(u"entrada.csv"_s);
        request.output = path(u"saida.csv"_s);
        request.mode = mode;
        request.logFolder = logFolder;
        return runBatch(request);
    }
};

const QByteArray kPile = "40;1,4;300;15;12;18;5";

TEST_F(ScheduleWithLogs, RowsTakeNfAndNpFromTheirLogAndABadLogIsThatRowsErro)
{
    const QByteArray input = "estaca;sondagem;De;Hb;arrasamento;Nf;Np;Be;gf;P;M;ol;ot;cob\n"
                             // Head at Hb = 1 m, tip at 7 m: Nf = (4+5+6+8+10+12)/6 = 7,5, Np = (10+12+14)/3 = 12.
                             "E1;sondagens/SP-01.csv;600;100;;;;" +
                             kPile +
                             "\n"
                             // Head at 0 m given, tip at 6 m: Nf = 36/6 = 6, Np = (8+10+12)/3 = 10.
                             "E2;sondagens/SP-01.csv;600;100;0;;;" +
                             kPile +
                             "\n"
                             "E3;sondagens/SP-01.csv;1200;100;;;;" +
                             kPile +
                             "\n"
                             "E4;sondagens/ausente.csv;600;100;;;;" +
                             kPile +
                             "\n"
                             "E5;sondagens/ruim.csv;600;100;;;;" +
                             kPile +
                             "\n"
                             // A reference borehole only, as schedules wrote it before logs were read.
                             "E6;SP-03;600;100;;10;15;" +
                             kPile +
                             "\n"
                             "E7;sondagens/SP-01.csv;600;100;-1;;;" +
                             kPile + "\n";
    const BatchOutcome outcome = runWith(input);
    EXPECT_EQ(outcome.status, BatchStatus::SomeRowsFailed) << outcome.message.toStdString();
    const QList<QHash<QString, QString>> rows = rowsOf(output());
    ASSERT_EQ(rows.size(), 7);

    EXPECT_EQ(rows[0][u"Nf"_s], u"7,5"_s);
    EXPECT_EQ(rows[0][u"Np"_s], u"12"_s);
    EXPECT_EQ(rows[0][u"erro"_s], QString());
    EXPECT_EQ(rows[1][u"Nf"_s], u"6"_s);
    EXPECT_EQ(rows[1][u"Np"_s], u"10"_s);
    EXPECT_EQ(rows[2][u"erro"_s], u"a sondagem SP-01 termina a 12 m; a ponta estaria a 13 m"_s);
    EXPECT_TRUE(rows[3][u"erro"_s].startsWith(u"sondagem sondagens/ausente.csv: o arquivo "_s))
        << rows[3][u"erro"_s].toStdString();
    EXPECT_TRUE(rows[3][u"erro"_s].endsWith(u"ausente.csv não existe"_s));
    EXPECT_EQ(rows[4][u"erro"_s],
              u"sondagem SP-09 (ruim.csv), linha 5: falta o metro de 2 m: a profundidade passa de 1 m para 3 m"_s);
    EXPECT_EQ(rows[5][u"Nf"_s], u"10"_s);
    EXPECT_EQ(rows[5][u"erro"_s], QString());
    EXPECT_EQ(rows[6][u"erro"_s], u"Campo arrasamento: a profundidade da cabeça da estaca não pode ser negativa"_s);

    // The same pile typed by hand gives the same results, and the same
    // verdict when the log's row adopts Skempton's Pa, the only one by hand.
    const QByteArray typed = "estaca;De;Hb;Nf;Np;Be;gf;P;M;ol;ot;cob\nE1;600;100;7,5;12;" + kPile + "\n";
    ASSERT_EQ(runWith(typed).status, BatchStatus::AllCalculated);
    const QHash<QString, QString> byHand = rowsOf(output()).front();
    for (const QString &result : {u"Pf"_s, u"Pp"_s, u"Pa"_s, u"As"_s})
        EXPECT_EQ(rows[0][result], byHand[result]) << result.toStdString();
    const QByteArray bySkempton =
        "estaca;sondagem;criterio_capacidade;De;Hb;Be;gf;P;M;ol;ot;cob\nE1;sondagens/SP-01.csv;sk;600;100;" + kPile +
        "\n";
    ASSERT_EQ(runWith(bySkempton).status, BatchStatus::AllCalculated);
    EXPECT_EQ(rowsOf(output()).front()[u"verificacao"_s], byHand[u"verificacao"_s]);
}

TEST_F(ScheduleWithLogs, NoNfOrNpColumnsWithLogsGetsThemWrittenAndItsOutputCalculatesAlike)
{
    const QByteArray input = "estaca,sondagem,De,Hb,Be,gf,P,M,ol,ot,cob\n"
                             "E1,sondagens/SP-01.csv,600,100,40,1.4,300,15,12,18,5\n";
    ASSERT_EQ(runWith(input).status, BatchStatus::AllCalculated);
    const QByteArray first = output();
    EXPECT_TRUE(first.contains("estaca,sondagem,De,Hb,Be,gf,P,M,ol,ot,cob,Nf,Np,Af,")) << first.toStdString();
    EXPECT_TRUE(first.contains("E1,sondagens/SP-01.csv,600,100,40,1.4,300,15,12,18,5,7.5,12,")) << first.toStdString();
    // The output calculated again gives the same file.
    ASSERT_EQ(runWith(first.sliced(3)).status, BatchStatus::AllCalculated);
    EXPECT_EQ(output(), first);
}

TEST_F(ScheduleWithLogs, TheLogFolderOptionNamesLogsByTheirName)
{
    const QByteArray input = "estaca;sondagem;De;Hb;Be;gf;P;M;ol;ot;cob\n"
                             "E1;SP-01;600;100;" +
                             kPile + "\nE2;SP-01.csv;600;100;" + kPile + "\nE3;;600;100;" + kPile + "\n";
    EXPECT_EQ(runWith(input, ScheduleMode::Calculate, path(u"sondagens"_s)).status, BatchStatus::SomeRowsFailed);
    const QList<QHash<QString, QString>> rows = rowsOf(output());
    EXPECT_EQ(rows[0][u"Nf"_s], u"7,5"_s);
    EXPECT_EQ(rows[1][u"Nf"_s], u"7,5"_s);
    // No log and no Nf column: Nf is blank, as a window's field would be.
    EXPECT_TRUE(rows[2][u"erro"_s].contains(u"Nf"_s)) << rows[2][u"erro"_s].toStdString();
}

TEST_F(ScheduleWithLogs, EachLogIsReadOnceHoweverManyRowsShareIt)
{
    const QByteArray header = "estaca;sondagem;De;Hb;Be;gf;P;M;ol;ot;cob\n";
    QByteArray text = header + "E1;sondagens/SP-01.csv;600;100;" + kPile + "\n";
    QByteArray data = text;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    CsvReader reader(buffer);
    ASSERT_EQ(reader.readNext(), CsvReader::Result::Record);
    const ScheduleColumns columns = std::get<ScheduleColumns>(ScheduleColumns::fromHeader(reader.record()));
    ASSERT_EQ(reader.readNext(), CsvReader::Result::Record);
    const CsvRecord row = reader.record();

    ScheduleLogs logs(dir.path(), {});
    const RowSite first = logs.siteOf(row, columns, kComma);
    ASSERT_TRUE(first.site) << first.error.toStdString();
    // Gone from the disk, the log is still the one read.
    ASSERT_TRUE(QFile::remove(path(u"sondagens/SP-01.csv"_s)));
    for (int i = 0; i < 3; ++i) {
        const RowSite again = logs.siteOf(row, columns, kComma);
        ASSERT_TRUE(again.site);
        EXPECT_EQ(again.site->log.get(), first.site->log.get());
    }
    EXPECT_EQ(logs.filesRead(), 1);
}

TEST_F(ScheduleWithLogs, DesignKeepsEveryTipInItsLogAndLoteGivesTheSame)
{
    const QByteArray input = "estaca;sondagem;Hb;gf;P;M;cob\n"
                             "E1;sondagens/SP-01.csv;100;1,4;300;15;5\n"
                             "E2;sondagens/SP-01.csv;100;1,4;3000;15;5\n";
    EXPECT_EQ(runWith(input, ScheduleMode::Design).status, BatchStatus::SomeRowsFailed);
    const QByteArray designed = output();
    const QList<QHash<QString, QString>> rows = rowsOf(designed);
    ASSERT_EQ(rows.size(), 2);
    const double De = rows[0][u"De"_s].toDouble();
    ASSERT_GT(De, 0) << rows[0][u"erro"_s].toStdString();
    EXPECT_LE(1 + De / 100, 12);
    // Nf and Np are those of the log at the proposed length.
    const BoringLog log = std::get<BoringLog>(readBoringLog(kLog, u"SP-01.csv"_s));
    const SoilAverages soil = std::get<SoilAverages>(soilAverages(log, 1, De / 100));
    EXPECT_EQ(rows[0][u"Nf"_s], kComma.toString(soil.Nf));
    EXPECT_EQ(rows[0][u"Np"_s], kComma.toString(soil.Np));
    EXPECT_TRUE(rows[1][u"erro"_s].contains(u"onde a sondagem SP-01 termina"_s)) << rows[1][u"erro"_s].toStdString();

    // The designed schedule, calculated, gives the proposal's Pa and verdict.
    ASSERT_EQ(runWith(designed.sliced(3)).status, BatchStatus::SomeRowsFailed);
    const QList<QHash<QString, QString>> calculated = rowsOf(output());
    EXPECT_EQ(calculated[0][u"Pa"_s], rows[0][u"Pa"_s]);
    EXPECT_EQ(calculated[0][u"Nf"_s], rows[0][u"Nf"_s]);
    EXPECT_EQ(calculated[0][u"verificacao"_s], rows[0][u"verificacao"_s]);
}

// Twelve metres of sand, N = 30, and the worked example's pile 8 m long
// under 560 kN: Pa = 603,71 kN by Skempton, 168π = 527,79 kN by
// Décourt-Quaresma and 312π = 980,18 kN by Aoki-Velloso (worked in
// tests/calc/capacity_methods_test.cpp). The row's criterion picks the one
// "Pa ≥ P" takes; a row without a log leaves the methods' columns blank.
TEST_F(ScheduleWithLogs, EachRowsCriterionPicksThePaOfItsVerdict)
{
    QByteArray sand = "sondagem;SP-A\nnivel_agua;não encontrado\nprof;N;classe\n";
    for (int depth = 1; depth <= 12; ++depth)
        sand += QByteArray::number(depth) + ";30;areia\n";
    write(path(u"sondagens/areia.csv"_s), sand);
    const QByteArray pile = ";800;40;1,4;560;20;12,5;5;5;0;120;10\n";
    const QByteArray input = "estaca;sondagem;criterio_capacidade;De;Be;gf;P;M;ol;ot;cob;arrasamento;Hb;Deb;Nf;Np\n"
                             "E1;sondagens/areia.csv;" +
                             pile.chopped(1) + ";;\nE2;sondagens/areia.csv;sk" + pile.chopped(1) +
                             ";;\nE3;sondagens/areia.csv;AV" + pile.chopped(1) + ";;\nE4;sondagens/areia.csv;Aoki" +
                             pile.chopped(1) + ";;\nE5;;sk" + pile.chopped(1) +
                             // "sK" with the Kelvin sign, which a Unicode lowering turns into "sk".
                             ";30;30\nE6;sondagens/areia.csv;s\xE2\x84\xAA" + pile.chopped(1) + ";;\n";
    EXPECT_EQ(runWith(input).status, BatchStatus::SomeRowsFailed);
    const QByteArray first = output();
    const QList<QHash<QString, QString>> rows = rowsOf(first);
    ASSERT_EQ(rows.size(), 6);
    struct Expected {
        QString adopted, method, verification;
    };
    const Expected expected[] = {
        // Décourt-Quaresma's shaft, RL = 301,59 kN, leaves the tip more than a fifth of P.
        {u"527,79"_s, u"dq"_s,
         u"não atende: Pa ≥ P não atendida: 527,79 kN < 560 kN | P ≤ 1,25 Pf não atendida: 560 kN > 376,99 kN"_s},
        {u"603,71"_s, u"sk"_s, u"atende"_s},
        {u"980,18"_s, u"av"_s, u"atende"_s},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i][u"erro"_s], QString());
        EXPECT_EQ(rows[i][u"Pa"_s], u"604"_s); // the results are Skempton's
        EXPECT_EQ(rows[i][u"Pa_dq"_s], u"527,79"_s);
        EXPECT_EQ(rows[i][u"Pa_av"_s], u"980,18"_s);
        EXPECT_EQ(rows[i][u"Pa_adotado"_s], expected[i].adopted);
        EXPECT_EQ(rows[i][u"metodo_adotado"_s], expected[i].method);
        EXPECT_EQ(rows[i][u"verificacao"_s], expected[i].verification);
    }
    EXPECT_EQ(rows[3][u"erro"_s], u"criterio_capacidade: “Aoki” não é menor, sk, dq nem av"_s);
    EXPECT_EQ(rows[3][u"Pa_adotado"_s], QString());
    EXPECT_EQ(rows[4][u"erro"_s], QString());
    EXPECT_EQ(rows[4][u"verificacao"_s], u"atende"_s);
    for (const QString &column : {u"Pa_dq"_s, u"Pa_av"_s, u"Pa_adotado"_s, u"metodo_adotado"_s})
        EXPECT_EQ(rows[4][column], QString()) << column.toStdString();
    EXPECT_EQ(rows[5][u"erro"_s], u"criterio_capacidade: “s\u212A” não é menor, sk, dq nem av"_s);

    // The output calculated again gives the same file: the methods' columns are written anew.
    EXPECT_EQ(runWith(first.sliced(3)).status, BatchStatus::SomeRowsFailed);
    EXPECT_EQ(output(), first);
}

} // namespace
} // namespace garno7
