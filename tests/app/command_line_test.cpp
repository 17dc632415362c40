#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>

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
    };
    for (const auto &c : cases) {
        const CommandLine line = readCommandLine(argumentsOf(c.arguments));
        EXPECT_EQ(line.mode, CommandLine::Mode::UsageError) << c.says;
        EXPECT_NE(line.text.toStdString().find(c.says), std::string::npos) << line.text.toStdString();
        EXPECT_FALSE(line.text.trimmed().contains(u'\n')) << c.says;
    }
}

} // namespace
} // namespace garno7
