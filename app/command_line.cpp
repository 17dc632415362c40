#include "app/command_line.h"

#include "command/version.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QStringDecoder>

#include <cstdio>
#include <optional>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace garno7 {
namespace {

constexpr int kUsageError = static_cast<int>(BatchStatus::NotRun);

const QStringList kHelpNames{u"h"_s, u"help"_s, u"?"_s};
const QStringList kVersionNames{u"v"_s, u"version"_s};
const QString kBatch = u"lote"_s;
const QString kOutput = u"saida"_s;
const QString kReports = u"memorias"_s;
const QString kLocale = u"locale"_s;
const QString kDimension = u"dimensionar"_s;
const QString kLogs = u"sondagens"_s;

// Qt's own options for the window, which its application object takes out
// of the arguments (QGuiApplication and QApplication), read here before it
// exists: with a value, then without one.
const QStringList kQtOptionsWithValue{
    u"platform"_s,        u"platformpluginpath"_s,
    u"platformtheme"_s,   u"plugin"_s,
    u"qwindowgeometry"_s, u"geometry"_s,
    u"qwindowtitle"_s,    u"title"_s,
    u"qwindowicon"_s,     u"icon"_s,
    u"display"_s,         u"session"_s,
    u"style"_s,           u"stylesheet"_s,
    u"qmljsdebugger"_s,
};
const QStringList kQtFlags{u"reverse"_s, u"widgetcount"_s, u"nograb"_s, u"dograb"_s, u"sync"_s, u"testability"_s};

// The option's name as written ("--lote=x.csv" gives "lote"), or nothing for
// an argument that is not an option.
QString optionName(const QString &argument)
{
    if (!argument.startsWith(u'-') || argument.size() < 2)
        return {};
    QString name = argument.mid(argument.startsWith(u"--") ? 2 : 1);
    return name.section(u'=', 0, 0);
}

void addOptions(QCommandLineParser &parser)
{
    parser.setApplicationDescription(
        u"Estaca escavada em argila: capacidade de carga (Skempton) e dimensionamento do concreto armado.\n"
        "\n"
        "Sem opções, abre a janela (com o documento ARQUIVO.garno7, se dado).\n"
        "\n"
        "Com --lote, calcula sem janela uma planilha CSV com uma estaca por linha. A primeira linha dá os\n"
        "nomes das colunas, em qualquer ordem e sem diferença entre maiúsculas e minúsculas: Be, De, gf (ou γf),\n"
        "P, M, Nf, Np, ol (ou øl), ot (ou øt) e cob são obrigatórias; Bb, Hb, Deb, Det, estaca, obra, cliente,\n"
        "local, responsavel e as demais da identificação são lidas quando existem; as outras passam intactas.\n"
        "A saída tem as colunas da entrada, Af;Ap;cf;cp;Pf;Pp;Pa;Pd;As;Nl;sl;st;Nt;lb, verificacao e erro.\n"
        "\n"
        "Uma coluna sondagem que nomeia um arquivo .csv de sondagem (relativo à pasta da planilha), ou qualquer\n"
        "nome com --sondagens PASTA, dá Nf e Np da linha a partir da sondagem; a coluna arrasamento, quando\n"
        "existe, dá a profundidade da cabeça da estaca na sondagem, em m (sem ela, Hb − Det: o fundo do\n"
        "bloco, com o seu topo Det acima do terreno). Com a coluna sondagem, a saída traz antes de\n"
        "verificacao Pa_dq e Pa_av (Pa por Décourt-Quaresma e Aoki-Velloso,\n"
        "kN), Pa_adotado (o Pa da verificação Pa ≥ P, kN) e metodo_adotado (sk, dq ou av), em branco numa\n"
        "linha sem sondagem.\n"
        "\n"
        "Com --dimensionar, propõe para cada linha a estaca de menor custo que atende a todas as verificações,\n"
        "como Calcular > Dimensionar… Colunas obrigatórias: gf (ou γf), P, M, Nf, Np e cob; Hb e Deb, quando\n"
        "existem, decidem a verificação da altura do bloco; as colunas com os nomes da saída são refeitas e as\n"
        "outras passam intactas. A saída tem as colunas da entrada, Be;De;ol;ot;Nl;sl;st;Nt;lb;Pa da estaca\n"
        "proposta, custo (R$), volume_m3 (concreto, m³), aco_kg (aço, kg), taxa_aco (kg/m³), De_Be, ponta_pct\n"
        "(parcela da ponta na carga de ruptura, %), sigma_m (tensão média, MPa), verificacao e erro (por que a\n"
        "linha não tem proposta).\n"
        "\n"
        "Colunas opcionais, em branco para o padrão: tipo_estaca (sem_fluido ou com_fluido), caa (I a IV),\n"
        "dmax (mm), limpeza_ponta (sim ou não), criterio_capacidade (com sondagem, o Pa de Pa ≥ P: menor, o\n"
        "menor dos três métodos, o padrão; sk, Skempton; dq, Décourt-Quaresma; av, Aoki-Velloso); e, para\n"
        "--dimensionar, preco_perfuracao (R$/m, ø 32 cm),\n"
        "preco_concreto (R$/m³), sobreconsumo (%), preco_barras e preco_estribos (R$/kg), custo_fixo (R$),\n"
        "barras_max, esbeltez_max (De/Be) e comprimento_max (cm).\n"
        "\n"
        "Código de saída: 0 todas as estacas calculadas (ou com proposta); 1 alguma linha com erro (a saída\n"
        "fica completa); 2 erro de uso, entrada ilegível ou saída que não pôde ser gravada (nada é gravado)."_s);
    parser.addOption(QCommandLineOption(kHelpNames, u"Mostra esta ajuda."_s));
    parser.addOption(QCommandLineOption(kVersionNames, u"Mostra a versão do programa."_s));
    parser.addOption(QCommandLineOption(
        kBatch, u"Calcula, sem janela, as estacas da planilha ENTRADA.csv, uma por linha."_s, u"ENTRADA.csv"_s));
    parser.addOption(QCommandLineOption(
        kDimension,
        u"Propõe, sem janela, Be, De, øl e øt para as cargas, o solo e o cobrimento de cada linha de ENTRADA.csv."_s,
        u"ENTRADA.csv"_s));
    parser.addOption(QCommandLineOption(
        kOutput,
        u"Grava os resultados de --lote ou --dimensionar em SAIDA.csv, substituindo-o por inteiro ou não o "
        "alterando; - é a saída padrão."_s,
        u"SAIDA.csv"_s));
    parser.addOption(QCommandLineOption(
        kReports,
        u"Grava na PASTA a memória de cálculo em PDF de cada estaca calculada, com o nome da estaca, e apaga "
        "dela as memórias que o programa gravou antes e não gravou de novo."_s,
        u"PASTA"_s));
    parser.addOption(QCommandLineOption(
        kLogs, u"Lê as sondagens nomeadas na coluna sondagem na PASTA: SP-01 é PASTA/SP-01.csv."_s, u"PASTA"_s));
    parser.addOption(QCommandLineOption(
        kLocale,
        u"pt_BR: colunas separadas por ';' e vírgula decimal; en_US: ',' e ponto decimal. Sem esta opção, "
        "a linha dos nomes das colunas decide."_s,
        u"pt_BR|en_US"_s));
    parser.addPositionalArgument(u"arquivo"_s, u"Documento do GARNO7 a abrir na janela."_s, u"[ARQUIVO.garno7]"_s);

    // Written "-platform xcb", as Qt documents them; "--lote" reads the same.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const QString &name : kQtOptionsWithValue) {
        QCommandLineOption option(name, QString(), u"valor"_s);
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const QString &name : kQtFlags) {
        QCommandLineOption option(name, QString());
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

// The first of Qt's window options given, or nothing.
std::optional<QString> qtOptionGiven(const QCommandLineParser &parser)
{
    for (const QStringList *names : {&kQtOptionsWithValue, &kQtFlags})
        for (const QString &name : *names)
            if (parser.isSet(name))
                return name;
    return std::nullopt;
}

// Why a name that is not valid UTF-8 is not written: the program would
// write, or save a document to, a file of another name.
QString notUtf8(const QString &shownName)
{
    return u"o nome %1 não está em UTF-8 e o arquivo ficaria com outro nome; use um nome em UTF-8"_s.arg(shownName);
}

CommandLine usageError(const QString &reason)
{
    return {CommandLine::Mode::UsageError, {}, {}, reason};
}

bool isTerminal(std::FILE *stream)
{
    return ::isatty(::fileno(stream)) == 1;
}

void printLine(std::FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

} // namespace

ApplicationKind applicationKindFor(const QStringList &arguments)
{
    bool console = false;
    bool reports = false;
    for (qsizetype i = 1; i < arguments.size() && arguments[i] != u"--"; ++i) {
        const QString name = optionName(arguments[i]);
        if (kHelpNames.contains(name) || kVersionNames.contains(name))
            return ApplicationKind::Console;
        reports = reports || name == kReports;
        console = console || reports || name == kBatch || name == kOutput || name == kLocale || name == kDimension ||
                  name == kLogs;
    }
    if (reports)
        return ApplicationKind::OffscreenGui;
    return console ? ApplicationKind::Console : ApplicationKind::Widgets;
}

Arguments argumentsOf(int argc, const char *const argv[])
{
    Arguments arguments;
    for (int i = 0; i < argc; ++i) {
        const QByteArray bytes(argv[i]);
        QStringDecoder utf8(QStringConverter::Utf8);
        const QString text = utf8(bytes);
        arguments.texts.append(text);
        if (!utf8.hasError())
            continue;
        arguments.undecodable.insert(text, bytes);
        // "--lote=lat\xe7.csv": the value by itself too.
        const qsizetype equals = bytes.indexOf('=');
        if (bytes.startsWith('-') && equals > 0)
            arguments.undecodable.insert(QString::fromUtf8(bytes.mid(equals + 1)), bytes.mid(equals + 1));
    }
    return arguments;
}

CommandLine readCommandLine(const QStringList &arguments, const QHash<QString, QByteArray> &undecodable)
{
    QCommandLineParser parser;
    addOptions(parser);
    if (!parser.parse(arguments))
        return usageError(parser.errorText());
    for (const QString &option : {kBatch, kDimension, kOutput, kReports, kLocale, kLogs})
        if (parser.values(option).size() > 1)
            return usageError(u"--%1 dada mais de uma vez"_s.arg(option));
    if (parser.isSet(kHelpNames.first()))
        return {CommandLine::Mode::Help, {}, {}, parser.helpText()};
    if (parser.isSet(kVersionNames.first()))
        return {CommandLine::Mode::Version, {}, {}, u"GARNO7 %1"_s.arg(QStringLiteral(GARNO7_VERSION))};

    const QStringList positional = parser.positionalArguments();
    const bool batch = parser.isSet(kBatch);
    const bool dimension = parser.isSet(kDimension);
    if (!batch && !dimension) {
        for (const QString &option : {kOutput, kLocale, kLogs})
            if (parser.isSet(option))
                return usageError(u"--%1 só se usa com --lote ou --dimensionar"_s.arg(option));
        if (parser.isSet(kReports))
            return usageError(u"--memorias só se usa com --lote"_s);
        if (positional.size() > 1)
            return usageError(u"abra um documento de cada vez"_s);
        if (!positional.isEmpty() && undecodable.contains(positional.first()))
            return usageError(notUtf8(positional.first()));
        return {CommandLine::Mode::Window, positional.value(0), {}, {}};
    }
    if (const auto option = qtOptionGiven(parser))
        return usageError(u"-%1 é uma opção da janela; não se usa com --lote ou --dimensionar"_s.arg(*option));

    if (batch && dimension)
        return usageError(u"use --lote ou --dimensionar, não os dois"_s);
    const QString mode = batch ? kBatch : kDimension;
    if (!positional.isEmpty())
        return usageError(u"--%1 não abre documentos: %2 sobra"_s.arg(mode, positional.first()));
    if (!parser.isSet(kOutput))
        return usageError(u"--%1 precisa de --saida SAIDA.csv"_s.arg(mode));
    if (dimension && parser.isSet(kReports))
        return usageError(u"--memorias só se usa com --lote"_s);

    CommandLine commandLine{batch ? CommandLine::Mode::Batch : CommandLine::Mode::Dimension, {}, {}, {}};
    commandLine.batch.mode = batch ? ScheduleMode::Calculate : ScheduleMode::Design;
    commandLine.batch.input = parser.value(mode);
    commandLine.batch.output = parser.value(kOutput);
    commandLine.batch.reportFolder = parser.value(kReports);
    if (parser.isSet(kReports) && commandLine.batch.reportFolder.isEmpty())
        return usageError(u"--memorias precisa do nome de uma pasta"_s);
    if (commandLine.batch.input.isEmpty() || commandLine.batch.output.isEmpty())
        return usageError(u"--%1 e --saida precisam do nome de um arquivo"_s.arg(mode));
    commandLine.batch.inputLocalName = undecodable.value(commandLine.batch.input);
    for (const QString &written : {commandLine.batch.output, commandLine.batch.reportFolder})
        if (undecodable.contains(written))
            return usageError(notUtf8(written));
    if (parser.isSet(kLogs)) {
        commandLine.batch.logFolder = parser.value(kLogs);
        if (commandLine.batch.logFolder.isEmpty())
            return usageError(u"--sondagens precisa do nome de uma pasta"_s);
        if (undecodable.contains(commandLine.batch.logFolder))
            return usageError(u"o nome %1 não está em UTF-8; use um nome em UTF-8 para a pasta das sondagens"_s.arg(
                commandLine.batch.logFolder));
        if (!QFileInfo(commandLine.batch.logFolder).isDir())
            return usageError(u"--sondagens: a pasta %1 não existe"_s.arg(commandLine.batch.logFolder));
    }
    if (parser.isSet(kLocale)) {
        commandLine.batch.convention = conventionNamed(parser.value(kLocale));
        if (!commandLine.batch.convention)
            return usageError(u"--locale aceita pt_BR ou en_US, não %1"_s.arg(parser.value(kLocale)));
    }
    return commandLine;
}

int runWithoutWindow(const CommandLine &commandLine)
{
    switch (commandLine.mode) {
    case CommandLine::Mode::Help:
    case CommandLine::Mode::Version:
        printLine(stdout, commandLine.text.trimmed());
        return 0;
    case CommandLine::Mode::UsageError: {
        QString reason = commandLine.text.trimmed();
        if (reason.endsWith(u'.'))
            reason.chop(1);
        printLine(stderr, u"garno7: %1 — garno7 --help mostra as opções"_s.arg(reason));
    }
        return kUsageError;
    case CommandLine::Mode::Window:
        printLine(stderr, u"garno7: a janela não se abre junto com opções de lote"_s);
        return kUsageError;
    case CommandLine::Mode::Batch:
    case CommandLine::Mode::Dimension:
        break;
    }
    BatchRequest request = commandLine.batch;
    request.showProgress = isTerminal(stderr);
    const BatchOutcome outcome = runBatch(request);
    for (const QString &note : outcome.notes)
        printLine(stderr, u"garno7: "_s + note);
    if (!outcome.message.isEmpty())
        printLine(stderr, u"garno7: "_s + outcome.message);
    return static_cast<int>(outcome.status);
}

} // namespace garno7
