// The program itself, run as a user runs it, with no display at all: no
// DISPLAY, no WAYLAND_DISPLAY, no QT_QPA_PLATFORM.

#include "command/version.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

using namespace Qt::StringLiterals;

namespace {

const QString kProgram = QStringLiteral(GARNO7_BINARY);
const QString kExamples = QStringLiteral(EXAMPLES_DIR);

struct Finished {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

QProcessEnvironment headless()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &name : {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s})
        environment.remove(name);
    return environment;
}

Finished run(const QString &program, const QStringList &arguments, const QString &directory)
{
    QProcess process;
    process.setProcessEnvironment(headless());
    process.setWorkingDirectory(directory);
    process.start(program, arguments);
    if (!process.waitForFinished(120000))
        process.kill();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
            process.readAllStandardError()};
}

Finished garno7(const QStringList &arguments, const QString &directory)
{
    return run(kProgram, arguments, directory);
}

QByteArray read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<ausente>");
}

QString pdfTool(const QString &tool, const QStringList &arguments)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) {
        ADD_FAILURE() << tool.toStdString() << " not found: install poppler-utils (tools/install-deps.sh --tests)";
        return {};
    }
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
}

class Garno7 : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QTemporaryDir dir;
};

// In the design, E4 carries 1500 kN in soft clay: no diameter of the lists
// does, and the run says so in its exit status and on stderr.
TEST_F(Garno7, TheExamplesGiveTheirCheckedOutputsByteForByte)
{
    const struct {
        QString mode;
        QString input;
        QString output;
        int exitCode;
        std::string stderrText;
    } cases[] = {
        {u"--lote"_s, u"estacas.csv"_s, u"estacas-saida.csv"_s, 0, ""},
        {u"--dimensionar"_s, u"dimensionar.csv"_s, u"dimensionar-saida.csv"_s, 1,
         "garno7: 1 de 4 estacas sem proposta; a coluna erro da saída diz por quê\n"},
        // Three piles on one boring log beside the schedule; E3's tip would pass its end.
        {u"--lote"_s, u"estacas-sondagem.csv"_s, u"estacas-sondagem-saida.csv"_s, 1,
         "garno7: 1 de 3 estacas não calculadas; a coluna erro da saída diz por quê\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode.toStdString());
        const Finished result = garno7({c.mode, kExamples + u'/' + c.input, u"--saida"_s, u"saida.csv"_s}, dir.path());
        EXPECT_EQ(result.exitCode, c.exitCode) << result.err.toStdString();
        EXPECT_EQ(result.err.toStdString(), c.stderrText);
        EXPECT_EQ(read(dir.filePath(u"saida.csv"_s)).toStdString(), read(kExamples + u'/' + c.output).toStdString());
    }
}

TEST_F(Garno7, TheExampleSchedulesReportsHoldEachPileAndItsVerdict)
{
    const Finished result = garno7(
        {u"--lote"_s, kExamples + u"/estacas.csv"_s, u"--saida"_s, u"saida.csv"_s, u"--memorias"_s, u"memorias"_s},
        dir.path());
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.err.toStdString(), "");
    const QDir reports(dir.filePath(u"memorias"_s));
    // Each named as the window names it, after the pile and the works.
    EXPECT_EQ(
        reports.entryList(QDir::Files, QDir::Name),
        (QStringList{u"E1 - Edifício Aroeira.pdf"_s, u"E2 - Edifício Aroeira.pdf"_s, u"E3 - Edifício Aroeira.pdf"_s}));

    // The schedule says E2 carries less than its load; its report says so
    // in the check of Pa ≥ P.
    const struct {
        QString estaca;
        QString allowableLoad;
    } piles[] = {{u"E1"_s, u"atende"_s}, {u"E2"_s, u"não atende"_s}, {u"E3"_s, u"atende"_s}};
    for (const auto &pile : piles) {
        const QString pdf = reports.filePath(pile.estaca + u" - Edifício Aroeira.pdf"_s);
        EXPECT_TRUE(pdfTool(u"pdfinfo"_s, {pdf})
                        .contains(u"Memória de cálculo — estaca "_s + pile.estaca + u" — Edifício Aroeira"_s))
            << pile.estaca.toStdString();
        const QString text = pdfTool(u"pdftotext"_s, {pdf, u"-"_s}).simplified();
        // The row of Pa ≥ P in page 1's summary of the checks.
        const qsizetype check = text.indexOf(u"Capacidade Pa ≥ P"_s);
        ASSERT_GE(check, 0) << pile.estaca.toStdString();
        const QString verdict = text.mid(check, 60);
        EXPECT_EQ(verdict.contains(u"não atende"_s), pile.allowableLoad == u"não atende")
            << pile.estaca.toStdString() << ": " << verdict.toStdString();
        EXPECT_TRUE(verdict.contains(u"atende"_s)) << verdict.toStdString();
    }
}

TEST_F(Garno7, HelpAndVersionNeedNoDisplay)
{
    const Finished help = garno7({u"--help"_s}, dir.path());
    EXPECT_EQ(help.exitCode, 0);
    const QString text = QString::fromUtf8(help.out);
    for (const QString &option : {u"--lote <ENTRADA.csv>"_s, u"--dimensionar <ENTRADA.csv>"_s, u"--saida <SAIDA.csv>"_s,
                                  u"--memorias <PASTA>"_s, u"--locale <pt_BR|en_US>"_s, u"[ARQUIVO.garno7]"_s,
                                  u"Código de saída"_s, u"Be;De;ol;ot;Nl;sl;st;Nt;lb;Pa"_s})
        EXPECT_TRUE(text.contains(option)) << option.toStdString();

    const Finished version = garno7({u"--version"_s}, dir.path());
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.toStdString(), "GARNO7 " GARNO7_VERSION "\n");
}

TEST_F(Garno7, AUsageErrorIsOneLineOnStderrAndExitTwo)
{
    QFile withoutCover(dir.filePath(u"sem-cob.csv"_s));
    ASSERT_TRUE(withoutCover.open(QIODevice::WriteOnly));
    withoutCover.write("estaca;gf;P;M;Nf;Np\nE1;1,4;500;20;10;15\n");
    withoutCover.close();
    const struct {
        QStringList arguments;
        std::string says;
    } cases[] = {
        {{u"--lote"_s, u"a.csv"_s}, "--lote precisa de --saida SAIDA.csv"},
        {{u"--lote"_s, u"a.csv"_s, u"--saida"_s, u"b.csv"_s, u"--desconhecida"_s}, "desconhecida"},
        {{u"--lote"_s, u"nenhuma.csv"_s, u"--saida"_s, u"b.csv"_s}, "não foi possível abrir a entrada nenhuma.csv"},
        {{u"--dimensionar"_s, u"a.csv"_s, u"--saida"_s, u"b.csv"_s, u"--memorias"_s, u"m"_s},
         "--memorias só se usa com --lote"},
        {{u"--dimensionar"_s, u"nenhuma.csv"_s, u"--saida"_s, u"b.csv"_s},
         "não foi possível abrir a entrada nenhuma.csv"},
        {{u"--dimensionar"_s, u"sem-cob.csv"_s, u"--saida"_s, u"b.csv"_s}, "sem-cob.csv: falta a coluna cob"},
        {{u"--lote"_s, u"a.csv"_s, u"--saida"_s, u"b.csv"_s, u"--memorias"_s, u"m"_s, u"--locale"_s, u"pt"_s},
         "--locale aceita pt_BR ou en_US"},
        // Read before the window's application object, which would need a display.
        {{u"--bogus"_s}, "Opção desconhecida 'bogus'"},
        {{u"--lotes"_s, u"x.csv"_s}, "Opção desconhecida 'lotes'"},
        {{u"--help-all"_s}, "Opção desconhecida 'help-all'"},
        {{u"obra.garno7"_s, u"--memorias"_s, u"m"_s}, "--memorias só se usa com --lote"},
        {{u"--lote"_s, u"a.csv"_s, u"--lote"_s, u"b.csv"_s, u"--saida"_s, u"b.csv"_s}, "--lote dada mais de uma vez"},
    };
    for (const auto &c : cases) {
        const Finished result = garno7(c.arguments, dir.path());
        EXPECT_EQ(result.exitCode, 2) << c.says;
        EXPECT_EQ(result.out.toStdString(), "") << c.says;
        const std::string error = result.err.toStdString();
        EXPECT_TRUE(error.starts_with("garno7: ")) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(u"b.csv"_s)));
    EXPECT_FALSE(QFile::exists(dir.filePath(u"m"_s)));
}

// --saida - and --saida /dev/stdout feed a pipe; a run that fails sends
// nothing down it, as it writes no file.
TEST_F(Garno7, StandardOutputFeedsAPipe)
{
    QFile unclosed(dir.filePath(u"aspas.csv"_s));
    ASSERT_TRUE(unclosed.open(QIODevice::WriteOnly));
    unclosed.write(read(kExamples + u"/estacas.csv"_s) + "\"E9;");
    unclosed.close();
    for (const QString &output : {u"-"_s, u"/dev/stdout"_s}) {
        SCOPED_TRACE(output.toStdString());
        const Finished result = garno7({u"--lote"_s, kExamples + u"/estacas.csv"_s, u"--saida"_s, output}, dir.path());
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_EQ(result.out.toStdString(), read(kExamples + u"/estacas-saida.csv"_s).toStdString());

        const Finished failed = garno7({u"--lote"_s, unclosed.fileName(), u"--saida"_s, output}, dir.path());
        EXPECT_EQ(failed.exitCode, 2);
        EXPECT_EQ(failed.out.toStdString(), "");
        EXPECT_NE(failed.err.toStdString().find("aspas abertas"), std::string::npos) << failed.err.toStdString();
    }
}

// A name from another system (Latin-1 bytes) is read as it is; the program
// writes no file by such a name, which would come out as another.
TEST_F(Garno7, ANameThatIsNotUtf8IsReadButNeverWritten)
{
    const QString script = uR"sh(set -e
cp "$1" "$(printf 'lat\347.csv')"
set +e
"$2" --lote "$(printf 'lat\347.csv')" --saida saida.csv; echo "read=$?"
"$2" --lote "$(printf 'lat\347.csv')" --saida "$(printf 'sa\355da.csv')"; echo "written=$?"
"$2" --lote saida.csv --saida "$(printf 'sa\355da.csv')" --memorias "$(printf 'mem\363rias')"; echo "reports=$?"
echo "entries=$(ls -A | wc -l)")sh"_s;
    const Finished result =
        run(u"sh"_s, {u"-c"_s, script, u"sh"_s, kExamples + u"/estacas.csv"_s, kProgram}, dir.path());
    const std::string out = result.out.toStdString();
    // The input, and the output of the first run: nothing by another name.
    EXPECT_EQ(out, "read=0\nwritten=2\nreports=2\nentries=2\n") << result.err.toStdString();
    EXPECT_EQ(read(dir.filePath(u"saida.csv"_s)).toStdString(),
              read(kExamples + u"/estacas-saida.csv"_s).toStdString());
    const QString error = QString::fromUtf8(result.err);
    EXPECT_EQ(error.count(u"não está em UTF-8"_s), 2) << error.toStdString();
}

// Ctrl+C or SIGTERM while the reports are being painted: the run takes back
// what it staged and ends by the signal; the reports folder and the output
// are as they were.
TEST_F(Garno7, ASignalMidRunLeavesTheReportsFolderAsItWas)
{
    QFile input(dir.filePath(u"entrada.csv"_s));
    ASSERT_TRUE(input.open(QIODevice::WriteOnly));
    input.write("estaca;Be;De;gf;P;M;Nf;Np;ol;ot;cob\n");
    for (int row = 1; row <= 2000; ++row)
        input.write("E" + QByteArray::number(row) + ";40;1000;1,4;300;15;12;18;10;5;5\n");
    input.close();
    const QDir reports(dir.filePath(u"memorias"_s));
    ASSERT_TRUE(reports.mkpath(u"."_s));
    QFile own(reports.filePath(u"E1.pdf"_s));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("anterior");
    own.close();

    QProcess process;
    process.setProcessEnvironment(headless());
    process.setWorkingDirectory(dir.path());
    process.start(kProgram,
                  {u"--lote"_s, input.fileName(), u"--saida"_s, u"saida.csv"_s, u"--memorias"_s, u"memorias"_s});
    ASSERT_TRUE(process.waitForStarted());
    // Until a report is staged, so that there is something to take back.
    const auto staged = [&] {
        for (const QString &folder : reports.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
            if (!QDir(reports.filePath(folder)).isEmpty())
                return true;
        return false;
    };
    while (!staged() && process.state() == QProcess::Running)
        process.waitForFinished(20);
    ASSERT_EQ(process.state(), QProcess::Running) << "the run ended before a report was staged";
    process.terminate();
    ASSERT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitStatus(), QProcess::CrashExit) << "ended by the signal";
    EXPECT_EQ(reports.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{u"E1.pdf"_s});
    EXPECT_EQ(read(reports.filePath(u"E1.pdf"_s)), "anterior");
    EXPECT_FALSE(QFile::exists(dir.filePath(u"saida.csv"_s)));
}

QString writeSchedule(const QTemporaryDir &dir, int rows)
{
    QFile input(dir.filePath(u"entrada.csv"_s));
    if (!input.open(QIODevice::WriteOnly))
        return {};
    input.write("estaca;Be;De;gf;P;M;Nf;Np;ol;ot;cob\n");
    for (int row = 1; row <= rows; ++row)
        input.write("E" + QByteArray::number(row) + ";40;1000;1,4;300;15;12;18;10;5;5\n");
    return input.fileName();
}

// 1,500 rows to design, all but every hundredth without a number for P:
// past 1,000 rows at the cost of 15 searches.
QString writeQuickDesignSchedule(const QTemporaryDir &dir)
{
    QFile input(dir.filePath(u"dimensionar.csv"_s));
    if (!input.open(QIODevice::WriteOnly))
        return {};
    input.write("estaca;gf;P;M;Nf;Np;cob\n");
    for (int row = 1; row <= 1500; ++row)
        input.write("E" + QByteArray::number(row) + (row % 100 == 0 ? ";1,4;300;15;12;18;5\n" : ";1,4;;15;12;18;5\n"));
    return input.fileName();
}

// Past 1,000 rows a terminal shows how far the schedule has gone; a file
// that keeps stderr gets no such line. Designing, the count goes up a chunk
// of rows at a time.
TEST_F(Garno7, ShowsProgressOnATerminalOnly)
{
    const QString script = QStandardPaths::findExecutable(u"script"_s);
    if (script.isEmpty())
        GTEST_SKIP() << "script not found (bsdutils): no terminal to run the program on";
    const struct {
        QString mode;
        QString input;
        int exitCode;
        QByteArray firstCount;
        std::string stderrToFile;
    } cases[] = {
        {u"--lote"_s, writeSchedule(dir, 1500), 0, "\rgarno7: 1001 linhas, ", ""},
        {u"--dimensionar"_s, writeQuickDesignSchedule(dir), 1, "\rgarno7: 10",
         "garno7: 1485 de 1500 estacas sem proposta; a coluna erro da saída diz por quê\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode.toStdString());
        const QString command = u"'%1' %2 '%3' --saida saida.csv"_s.arg(kProgram, c.mode, c.input);
        const Finished onTerminal = run(script, {u"-qec"_s, command, u"/dev/null"_s}, dir.path());
        EXPECT_EQ(onTerminal.exitCode, c.exitCode) << onTerminal.out.toStdString();
        EXPECT_TRUE(onTerminal.out.contains(c.firstCount)) << onTerminal.out.toStdString();
        EXPECT_TRUE(onTerminal.out.contains("\rgarno7: 1500 linhas, 100 %\r\n")) << onTerminal.out.toStdString();

        const Finished toFile = garno7({c.mode, c.input, u"--saida"_s, u"saida.csv"_s}, dir.path());
        EXPECT_EQ(toFile.exitCode, c.exitCode);
        EXPECT_EQ(toFile.err.toStdString(), c.stderrToFile);
    }
}

// A schedule whose every row is the worked example's loads with a note of
// 1,500 bytes: wide enough that its output passes 256 KiB, where the output
// is first written, while rows are still being designed.
QString writeWideDesignSchedule(const QTemporaryDir &dir, int rows)
{
    QFile input(dir.filePath(u"dimensionar.csv"_s));
    if (!input.open(QIODevice::WriteOnly))
        return {};
    input.write("estaca;obs;gf;P;M;Nf;Np;cob\n");
    const QByteArray note(1500, 'n');
    for (int row = 1; row <= rows; ++row)
        input.write("E" + QByteArray::number(row) + ";" + note + ";1,4;500;20;10;15;5\n");
    return input.fileName();
}

// A full disk for real: a 64 KiB tmpfs, mounted in a mount namespace of the
// test's own, holding an earlier output; the schedule's output is larger.
TEST_F(Garno7, AFullDiskLeavesTheEarlierOutputAsItWas)
{
    const QString unshare = QStandardPaths::findExecutable(u"unshare"_s);
    if (unshare.isEmpty())
        GTEST_SKIP() << "unshare not found (util-linux): cannot mount a small tmpfs";
    const QString disk = dir.filePath(u"disco"_s);
    ASSERT_TRUE(QDir().mkpath(disk));

    const struct {
        const char *name;
        QString mode;
        QString input;
    } cases[] = {
        {"a schedule written at its end", u"--lote"_s, writeSchedule(dir, 2000)},
        {"a design failing while chunks are still designed", u"--dimensionar"_s, writeWideDesignSchedule(dir, 200)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Fills nothing but the tmpfs: the earlier output is written inside the
        // namespace, then the program runs there, then what is left is listed.
        const QString script = uR"(set -e
mount -t tmpfs -o size=64k tmpfs "$1"
printf 'saída anterior\n' > "$1/saida.csv"
set +e
"$2" "$3" "$4" --saida "$1/saida.csv"
echo "status=$?"
ls -a "$1"
cat "$1/saida.csv")"_s;
        const Finished result =
            run(unshare, {u"-rm"_s, u"sh"_s, u"-c"_s, script, u"sh"_s, disk, kProgram, c.mode, c.input}, dir.path());
        if (result.out.isEmpty() || !result.out.contains("status="))
            GTEST_SKIP() << "no private mount namespace here (unshare -rm): " << result.err.toStdString();

        const QString out = QString::fromUtf8(result.out);
        EXPECT_TRUE(out.contains(u"status=2\n"_s)) << out.toStdString();
        EXPECT_TRUE(out.endsWith(u"saída anterior\n"_s)) << out.toStdString();
        EXPECT_EQ(out.section(u"status=2\n"_s, 1).section(u"saída anterior"_s, 0, 0), u".\n..\nsaida.csv\n"_s)
            << "a temporary file was left behind";
        const std::string error = result.err.toStdString();
        EXPECT_NE(error.find("garno7: não foi possível gravar a saída"), std::string::npos) << error;
    }
}

} // namespace
