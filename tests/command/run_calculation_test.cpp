#include "command/modRun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace garno7 {
namespace {

const QLocale kComma{QLocale::Portuguese, QLocale::Brazil};
const QLocale kPoint{QLocale::English, QLocale::UnitedStates};

class RecordingPresenter final : public MessagePresenter {
public:
    void show(const Message &message) override { shown.push_back(message); }
    std::vector<Message> shown;
};

// Each test runs in a working directory of its own.
class RunCalculation : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
    }
    void TearDown() override { QDir::setCurrent(previous); }

    void typeWorkedExample(const QString &gamaf = QStringLiteral("1,4"))
    {
        const std::pair<const char *, QString> texts[] = {
            {"txtBb", u"60"_s},  {"txtBe", u"40"_s},  {"txtDe", u"1000"_s}, {"txtHb", u"80"_s}, {"txtDeb", u"10"_s},
            {"txtDet", u"20"_s}, {"txtGamaf", gamaf}, {"txtP", u"500"_s},   {"txtM", u"20"_s},  {"txtNf", u"10"_s},
            {"txtNp", u"15"_s},  {"txtFil", u"16"_s}, {"txtFit", u"5"_s},   {"txtcob", u"5"_s},
        };
        for (const auto &[name, text] : texts)
            fields.setText(QString::fromLatin1(name), text);
    }

    QByteArray fileBytes() const
    {
        QFile file(dir.filePath(u"GARNO7.TXT"_s));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    static QString allResults(const FieldStore &store)
    {
        QString joined;
        for (const char *name : {"txtAf", "txtAp", "txtcf", "txtcp", "txtPf", "txtPp", "txtPa", "txtPd", "txtAs",
                                 "txtNl", "txtNt", "txtsl", "txtst", "txtlb"})
            joined += store.text(QString::fromLatin1(name)) + u'|';
        return joined;
    }

    QTemporaryDir dir;
    QString previous;
    InMemoryFieldStore fields;
    RecordingPresenter messages;
};

constexpr const char kWorkedExampleFile[] = "40\r\n1000\r\n80\r\n60\r\n20\r\n10\r\n16\r\n5\r\n5\r\n"
                                            " 5 \r\n 17 \r\n 19 \r\n 98 \r\n 53 \r\n";

TEST_F(RunCalculation, WorkedExampleUnderACommaLocale)
{
    typeWorkedExample();
    const RunOutcome outcome = runCalculation(fields, messages, kComma);

    EXPECT_EQ(outcome.status, RunOutcome::Status::Completed);
    EXPECT_EQ(allResults(fields), u"125664|1257|75|113|425|94|259|700|10,05|5|53|17|19|98|"_s);
    EXPECT_EQ(fileBytes(), QByteArray(kWorkedExampleFile));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Information);
    EXPECT_EQ(messages.shown[0].title, u"GARNO7"_s);
    const QStringList lines = messages.shown[0].text.split(u'\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], u"O arquivo GARNO7.TXT foi escrito na pasta do programa"_s);
    EXPECT_EQ(QDir::fromNativeSeparators(lines[1]), QDir(dir.path()).absoluteFilePath(u"GARNO7.TXT"_s));
}

TEST_F(RunCalculation, WorkedExampleUnderAPointLocale)
{
    typeWorkedExample(u"1.4"_s);
    EXPECT_EQ(runCalculation(fields, messages, kPoint).status, RunOutcome::Status::Completed);
    EXPECT_EQ(fields.text(u"txtAs"), u"10.05"_s);
}

TEST_F(RunCalculation, TextsPassToTheFileAsTyped)
{
    typeWorkedExample();
    fields.setText(u"txtBe", u" 40,0 "_s);
    fields.setText(u"txtBb", u"60 (bloco) ção"_s);
    for (const char *name : {"txtHb", "txtDeb", "txtDet"})
        fields.setText(QString::fromLatin1(name), QString());

    EXPECT_EQ(runCalculation(fields, messages, kComma).status, RunOutcome::Status::Completed);
    const QList<QByteArray> lines = fileBytes().split('\n');
    ASSERT_EQ(lines.size(), 15); // fourteen CR LF lines and nothing after the last
    EXPECT_EQ(lines[0], " 40,0 \r");
    EXPECT_EQ(lines[2], "\r");
    EXPECT_EQ(lines[3], "60 (bloco) \xc3\xa7\xc3\xa3o\r"); // UTF-8, the system encoding here
    EXPECT_EQ(lines[4], "\r");
    EXPECT_EQ(lines[5], "\r");
}

TEST_F(RunCalculation, DesignLoadShowsHalvesAwayFromZero)
{
    typeWorkedExample();
    fields.setText(u"txtGamaf", u"1"_s);
    fields.setText(u"txtP", u"2,5"_s);
    fields.setText(u"txtM", u"0"_s);
    EXPECT_EQ(runCalculation(fields, messages, kComma).status, RunOutcome::Status::Completed);
    EXPECT_EQ(fields.text(u"txtPd"), u"3"_s);
}

TEST_F(RunCalculation, FailuresNameTheirCauseAndChangeNothing)
{
    struct Case {
        const char *field;
        const char *text;
        const char *cause;
        const char *focus;
    };
    const Case cases[] = {
        {"txtBe", "", "Campo Be(cm): valor ausente ou inválido", "txtBe"},
        {"txtGamaf", "1.4", "Campo γf: valor ausente ou inválido", "txtGamaf"},
        {"txtcob", "cinco", "Campo cob(cm): valor ausente ou inválido", "txtcob"},
        {"txtP", "0", "P não pode ser zero (divisão por zero no cálculo da excentricidade)", "txtP"},
        {"txtFil", "0", "Abar resultou zero: øl não pode ser zero (divisão por zero no cálculo de Nl)", "txtFil"},
        {"txtFil", "100", "Nl resultou zero: As/Abar menor que 0,5", "txtFil"},
        {"txtDe", "1e9", "Nt fora do intervalo -32768 a 32767", ""},
    };
    // An earlier good run leaves results and a file behind.
    typeWorkedExample();
    ASSERT_EQ(runCalculation(fields, messages, kComma).status, RunOutcome::Status::Completed);
    const QString earlierResults = allResults(fields);

    for (const Case &c : cases) {
        typeWorkedExample();
        fields.setText(QString::fromLatin1(c.field), QString::fromUtf8(c.text));
        messages.shown.clear();

        const RunOutcome outcome = runCalculation(fields, messages, kComma);

        EXPECT_EQ(outcome.status, RunOutcome::Status::Failed) << c.field << " = " << c.text;
        EXPECT_EQ(outcome.failedField, QString::fromLatin1(c.focus)) << c.field << " = " << c.text;
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].icon, MessageIcon::Critical);
        EXPECT_EQ(messages.shown[0].title, u"GARNO7"_s);
        EXPECT_EQ(messages.shown[0].text, u"Preencha todos os campos dos dados\n"_s + QString::fromUtf8(c.cause));
        EXPECT_EQ(allResults(fields), earlierResults);
        EXPECT_EQ(fileBytes(), QByteArray(kWorkedExampleFile));
    }
}

TEST_F(RunCalculation, FileThatCannotBeWrittenKeepsNewResultsOnView)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"GARNO7.TXT"_s)); // stops root as well as anyone
    typeWorkedExample();

    const RunOutcome outcome = runCalculation(fields, messages, kComma);

    EXPECT_EQ(outcome.status, RunOutcome::Status::FileNotSaved);
    EXPECT_EQ(fields.text(u"txtlb"), u"98"_s);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Critical);
    const QStringList lines = messages.shown[0].text.split(u'\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], u"Não foi possível gravar o arquivo GARNO7.TXT"_s);
    EXPECT_FALSE(lines[1].isEmpty());
    // No temporary file left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

TEST_F(RunCalculation, ReplacesAnEarlierFileWhole)
{
    {
        QFile earlier(dir.filePath(u"GARNO7.TXT"_s));
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write(QByteArray(4096, 'x'));
    }
    typeWorkedExample();
    EXPECT_EQ(runCalculation(fields, messages, kComma).status, RunOutcome::Status::Completed);
    EXPECT_EQ(fileBytes(), QByteArray(kWorkedExampleFile));
}

TEST(ResultsFileText, WritesIntegersWithTheirSignAndOneTrailingSpace)
{
    PileResults results;
    results.Nl = 5;
    results.sl = -3;
    results.st = 0;
    results.lb = 32767;
    results.Nt = -32768;
    const QString text = resultsFileText({}, results);
    EXPECT_EQ(text, u"\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n 5 \r\n-3 \r\n 0 \r\n 32767 \r\n-32768 \r\n"_s);
}

} // namespace
} // namespace garno7
