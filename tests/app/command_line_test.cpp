#include "app/command_line.h"

#include <QDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace garno7 {
namespace {

QStringList argumentsOf(std::initializer_list<const char *> given)
{
    QStringList arguments{u"garno7"_s};
    for (const char *argument : given)
        arguments.append(QString::fromUtf8(argument));
    return arguments;
}

TEST(ApplicationKind, OnlyTheWindowMayAskForADisplay)
{
    const struct {
        std::initializer_list<const char *> arguments;
        ApplicationKind kind;
    } cases[] = {
        {{}, ApplicationKind::Widgets},
        {{"obra.garno7"}, ApplicationKind::Widgets},
        {{"-platform", "xcb", "obra.garno7"}, ApplicationKind::Widgets},
        {{"--help"}, ApplicationKind::Console},
        {{"-h"}, ApplicationKind::Console},
        {{"-?"}, ApplicationKind::Console},
        {{"--version"}, ApplicationKind::Console},
        {{"--lote", "a.csv", "--saida", "b.csv"}, ApplicationKind::Console},
        {{"--lote=a.csv", "--saida=b.csv"}, ApplicationKind::Console},
        {{"--saida", "b.csv"}, ApplicationKind::Console},
        {{"--lote"}, ApplicationKind::Console},
        {{"--dimensionar", "a.csv", "--saida", "b.csv"}, ApplicationKind::Console},
        {{"--lote", "a.csv", "--saida", "b.csv", "--memorias", "m"}, ApplicationKind::OffscreenGui},
        {{"--memorias=m", "--lote", "a.csv", "--saida", "b.csv"}, ApplicationKind::OffscreenGui},
        {{"--memorias", "m", "--help"}, ApplicationKind::Console},
        {{"--", "--lote"}, ApplicationKind::Widgets},
    };
    for (const auto &c : cases) {
        const QStringList arguments = argumentsOf(c.arguments);
        EXPECT_EQ(applicationKindFor(arguments), c.kind) << arguments.join(u' ').toStdString();
    }
}

TEST(CommandLine, ReadsTheBatchRequest)
{
    CommandLine line = readCommandLine(argumentsOf({"--lote", "a.csv", "--saida", "b.csv"}));
    ASSERT_EQ(line.mode, CommandLine::Mode::Batch) << line.text.toStdString();
    EXPECT_EQ(line.batch.input, u"a.csv");
    EXPECT_EQ(line.batch.output, u"b.csv");
    EXPECT_EQ(line.batch.reportFolder, u"");
    EXPECT_FALSE(line.batch.convention);

    line = readCommandLine(argumentsOf({"--saida=b.csv", "--locale", "en_US", "--memorias", "m", "--lote=a.csv"}));
    ASSERT_EQ(line.mode, CommandLine::Mode::Batch) << line.text.toStdString();
    EXPECT_EQ(line.batch.reportFolder, u"m");
    ASSERT_TRUE(line.batch.convention);
    EXPECT_EQ(line.batch.convention->separator, ',');
    EXPECT_EQ(line.batch.convention->locale.decimalPoint(), u".");

    line = readCommandLine(argumentsOf({"obra.garno7"}));
    EXPECT_EQ(line.mode, CommandLine::Mode::Window);
    EXPECT_EQ(line.document, u"obra.garno7");
    EXPECT_EQ(readCommandLine(argumentsOf({})).document, u"");

    line = readCommandLine(argumentsOf({"--dimensionar", "a.csv", "--saida", "b.csv", "--locale=pt_BR"}));
    ASSERT_EQ(line.mode, CommandLine::Mode::Dimension) << line.text.toStdString();
    EXPECT_EQ(line.batch.mode, ScheduleMode::Design);
    EXPECT_EQ(line.batch.input, u"a.csv");
    EXPECT_EQ(line.batch.output, u"b.csv");
    ASSERT_TRUE(line.batch.convention);
    EXPECT_EQ(line.batch.convention->separator, ';');
    EXPECT_EQ(readCommandLine(argumentsOf({"--lote", "a.csv", "--saida", "b.csv"})).batch.mode,
              ScheduleMode::Calculate);
}

TEST(CommandLine, NamesWhatIsWrongInOneLine)
{
    const struct {
        std::initializer_list<const char *> arguments;
        std::string says;
    } cases[] = {
        {{"--lote", "a.csv"}, "--lote precisa de --saida SAIDA.csv"},
        {{"--saida", "b.csv"}, "--saida só se usa com --lote ou --dimensionar"},
        {{"--locale", "pt_BR"}, "--locale só se usa com --lote ou --dimensionar"},
        {{"--memorias", "m", "obra.garno7"}, "--memorias só se usa com --lote"},
        {{"--dimensionar", "a.csv", "--saida", "b.csv", "--memorias", "m"}, "--memorias só se usa com --lote"},
        {{"--dimensionar", "a.csv"}, "--dimensionar precisa de --saida SAIDA.csv"},
        {{"--dimensionar", "a.csv", "--saida", "b.csv", "obra.garno7"},
         "--dimensionar não abre documentos: obra.garno7 sobra"},
        {{"--lote", "a.csv", "--saida", "b.csv", "--locale", "fr_FR"}, "--locale aceita pt_BR ou en_US, não fr_FR"},
        {{"--lote", "a.csv", "--saida", "b.csv", "obra.garno7"}, "--lote não abre documentos: obra.garno7 sobra"},
        {{"--lote", "a.csv", "--dimensionar", "c.csv", "--saida", "b.csv"}, "use --lote ou --dimensionar"},
        {{"--lote", "", "--saida", "b.csv"}, "--lote e --saida precisam do nome de um arquivo"},
        {{"--lote", "a.csv", "--saida", "b.csv", "--memorias="}, "--memorias precisa do nome de uma pasta"},
        {{"um.garno7", "dois.garno7"}, "abra um documento de cada vez"},
        {{"--lote", "a.csv", "--saida", "b.csv", "--apagar"}, "apagar"},
        {{"--lote"}, "--lote"},
        {{"--lotes", "x.csv"}, "lotes"},
        {{"--bogus"}, "bogus"},
        {{"--help-all"}, "help-all"},
        {{"--lote", "a.csv", "--lote", "b.csv", "--saida", "c.csv"}, "--lote dada mais de uma vez"},
        {{"--lote", "a.csv", "--saida", "b.csv", "--saida=c.csv"}, "--saida dada mais de uma vez"},
        {{"--dimensionar", "a.csv", "--dimensionar", "a.csv", "--saida", "c.csv"},
         "--dimensionar dada mais de uma vez"},
        {{"--lote", "a.csv", "--saida", "b.csv", "--memorias", "m", "--memorias", "n"},
         "--memorias dada mais de uma vez"},
        {{"--lote", "a.csv", "--saida", "b.csv", "--locale", "pt_BR", "--locale", "en_US"},
         "--locale dada mais de uma vez"},
        {{"--lote", "a.csv", "--saida", "b.csv", "-platform", "xcb"}, "-platform é uma opção da janela"},
    };
    for (const auto &c : cases) {
        const CommandLine line = readCommandLine(argumentsOf(c.arguments));
        EXPECT_EQ(line.mode, CommandLine::Mode::UsageError) << c.says;
        EXPECT_NE(line.text.toStdString().find(c.says), std::string::npos) << line.text.toStdString();
        EXPECT_FALSE(line.text.trimmed().contains(u'\n')) << c.says;
    }
}

// Qt's own options for the window are read with the rest, before Qt's
// application object would take them out, and leave the document alone.
TEST(CommandLine, TakesQtsWindowOptionsForTheWindow)
{
    const struct {
        std::initializer_list<const char *> arguments;
        const char *document;
    } cases[] = {
        {{"-platform", "xcb", "obra.garno7"}, "obra.garno7"},
        {{"obra.garno7", "-style=fusion", "-reverse"}, "obra.garno7"},
        {{"--platform", "offscreen", "-qwindowgeometry", "800x600+0+0"}, ""},
        {{"--", "-obra.garno7"}, "-obra.garno7"},
    };
    for (const auto &c : cases) {
        const CommandLine line = readCommandLine(argumentsOf(c.arguments));
        EXPECT_EQ(line.mode, CommandLine::Mode::Window) << line.text.toStdString();
        EXPECT_EQ(line.document.toStdString(), c.document);
    }
}

TEST(CommandLine, StandardOutputIsAnOutput)
{
    for (const char *output : {"-", "/dev/stdout"}) {
        const CommandLine line = readCommandLine(argumentsOf({"--lote", "a.csv", "--saida", output}));
        ASSERT_EQ(line.mode, CommandLine::Mode::Batch) << line.text.toStdString();
        EXPECT_EQ(line.batch.output.toStdString(), output);
    }
}

// A name that is not UTF-8 is read when it names an input, and refused
// where the program would write a file by it: the file would get another
// name.
TEST(CommandLine, ANameThatIsNotUtf8IsReadButNeverWritten)
{
    const QByteArray latin1 = "lat\xe7.csv";
    const auto read = [](std::initializer_list<QByteArray> given) {
        QList<QByteArray> bytes{"garno7"};
        for (const QByteArray &argument : given)
            bytes.append(argument);
        std::vector<const char *> argv;
        for (const QByteArray &argument : std::as_const(bytes))
            argv.push_back(argument.constData());
        const Arguments arguments = garno7::argumentsOf(static_cast<int>(argv.size()), argv.data());
        return readCommandLine(arguments.texts, arguments.undecodable);
    };

    for (const auto &given : {std::initializer_list<QByteArray>{"--lote", latin1, "--saida", "b.csv"},
                              std::initializer_list<QByteArray>{"--lote=" + latin1, "--saida", "b.csv"}}) {
        const CommandLine line = read(given);
        ASSERT_EQ(line.mode, CommandLine::Mode::Batch) << line.text.toStdString();
        EXPECT_EQ(line.batch.inputLocalName, latin1);
    }
    EXPECT_EQ(read({"--lote", "a.csv", "--saida", "b.csv"}).batch.inputLocalName, QByteArray());

    for (const auto &given :
         {std::initializer_list<QByteArray>{"--lote", "a.csv", "--saida", latin1},
          std::initializer_list<QByteArray>{"--lote", "a.csv", "--saida=" + latin1},
          std::initializer_list<QByteArray>{"--lote", "a.csv", "--saida", "b.csv", "--memorias", "mem\xf3rias"},
          std::initializer_list<QByteArray>{"obra\xe7.garno7"}}) {
        const CommandLine line = read(given);
        EXPECT_EQ(line.mode, CommandLine::Mode::UsageError);
        EXPECT_TRUE(line.text.contains(u"não está em UTF-8"_s)) << line.text.toStdString();
    }
}

} // namespace
} // namespace garno7

namespace garno7 {
namespace {

TEST(CommandLine, TheLogFolderGoesWithEitherBatchModeAndMustExist)
{
    const QByteArray folder = QDir::tempPath().toUtf8();
    for (const char *mode : {"--lote", "--dimensionar"}) {
        const CommandLine line =
            readCommandLine(argumentsOf({mode, "a.csv", "--saida", "b.csv", "--sondagens", folder.constData()}));
        ASSERT_NE(line.mode, CommandLine::Mode::UsageError) << line.text.toStdString();
        EXPECT_EQ(line.batch.logFolder, QString::fromUtf8(folder));
    }
    const struct {
        std::initializer_list<const char *> arguments;
        std::string says;
    } cases[] = {
        {{"--sondagens", folder.constData()}, "--sondagens só se usa com --lote ou --dimensionar"},
        {{"--lote", "a.csv", "--saida", "b.csv", "--sondagens", "/não/existe"},
         "--sondagens: a pasta /não/existe não existe"},
        {{"--lote", "a.csv", "--saida", "b.csv", "--sondagens="}, "--sondagens precisa do nome de uma pasta"},
        {{"--lote", "a.csv", "--saida", "b.csv", "--sondagens", folder.constData(), "--sondagens", folder.constData()},
         "--sondagens dada mais de uma vez"},
    };
    for (const auto &c : cases) {
        const CommandLine line = readCommandLine(argumentsOf(c.arguments));
        EXPECT_EQ(line.mode, CommandLine::Mode::UsageError) << c.says;
        EXPECT_NE(line.text.toStdString().find(c.says), std::string::npos) << line.text.toStdString();
    }
    EXPECT_EQ(applicationKindFor({u"garno7"_s, u"--sondagens"_s, u"x"_s}), ApplicationKind::Console);
}

} // namespace
} // namespace garno7
