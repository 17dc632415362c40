// Arbitrary bytes as the fourteen input texts of one Calcular run, under a
// comma and a point locale, in a temporary working directory.
//
// The bytes are read as UTF-8 and split on line feeds, one text per line in
// the order Calcular reads them (Be, De, Bb, Hb, Det, Deb, Nf, Np, P, M, γf,
// øl, øt, cob); missing lines are empty fields, extra lines are ignored.
// Carriage returns are dropped too: a single-line field can hold neither, so
// no typed text can contain a line break.
//
// A run must either complete (one information message, every result field
// written, GARNO7.TXT with fourteen CRLF lines: the nine typed texts byte for
// byte, then five integer lines agreeing with the result fields) or fail
// (one critical message, no result field changed, the earlier file intact).

#include "command/modRun.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using namespace garno7;

const QString kUntouched = u"<não escrito>"_s;
const QByteArray kEarlierFile = "arquivo anterior\r\n";

void require(bool holds, const char *what, const QLocale &locale)
{
    if (holds)
        return;
    std::fprintf(stderr, "violado sob %s: %s\n", qPrintable(locale.name()), what);
    std::abort();
}

class RecordingPresenter final : public MessagePresenter {
public:
    void show(const Message &message) override { shown.push_back(message); }
    std::vector<Message> shown;
};

// GARNO7.TXT lands in a temporary directory that is the working directory
// only during a run: libFuzzer reads its corpus and writes its crash files
// relative to the directory it was started in.
class InWorkingDirectory {
public:
    InWorkingDirectory() : previous_(QDir::currentPath())
    {
        static QTemporaryDir dir;
        if (!dir.isValid() || !QDir::setCurrent(dir.path()))
            std::abort();
    }
    ~InWorkingDirectory() { QDir::setCurrent(previous_); }
    InWorkingDirectory(const InWorkingDirectory &) = delete;
    InWorkingDirectory &operator=(const InWorkingDirectory &) = delete;

private:
    QString previous_;
};

QStringList resultFieldNames()
{
    QStringList names;
    for (const auto &[name, text] : resultTexts(PileResults{}, QLocale::c()))
        names.append(name);
    return names;
}

QStringList typedTexts(const std::uint8_t *data, std::size_t size)
{
    const QString all = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QStringList texts = all.split(u'\n');
    for (QString &text : texts)
        text.remove(u'\r');
    texts.resize(inputFieldNames().size());
    return texts;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void checkCompleted(const InMemoryFieldStore &fields, const QString &path, const QLocale &locale)
{
    static const QStringList kFileLines{u"txtBe"_s,  u"txtDe"_s,  u"txtHb"_s,  u"txtBb"_s, u"txtDet"_s,
                                        u"txtDeb"_s, u"txtFil"_s, u"txtFit"_s, u"txtcob"_s};
    static const QStringList kIntegerLines{u"txtNl"_s, u"txtsl"_s, u"txtst"_s, u"txtlb"_s, u"txtNt"_s};
    static const QRegularExpression kIntegerLine(u"^[ -][0-9]+ $"_s);

    for (const QString &name : resultFieldNames())
        require(fields.text(name) != kUntouched, "campo de resultado não escrito", locale);

    const QList<QByteArray> lines = readFile(path).split('\n');
    require(lines.size() == 15 && lines.last().isEmpty(), "o arquivo não tem catorze linhas", locale);
    for (qsizetype i = 0; i < 14; ++i)
        require(lines[i].endsWith('\r') && lines[i].count('\r') == 1, "linha sem CR LF", locale);
    for (qsizetype i = 0; i < kFileLines.size(); ++i)
        require(lines[i].chopped(1) == fields.text(kFileLines[i]).toUtf8(), "linha diferente do texto digitado",
                locale);
    for (qsizetype i = 0; i < kIntegerLines.size(); ++i) {
        const QString line = QString::fromUtf8(lines[kFileLines.size() + i].chopped(1));
        require(kIntegerLine.match(line).hasMatch(), "linha de inteiro mal formada", locale);
        require(line.trimmed() == fields.text(kIntegerLines[i]), "linha de inteiro diferente do campo", locale);
    }
}

void checkRun(const QStringList &typed, const QLocale &locale)
{
    const InWorkingDirectory here;
    const QString path = QDir::current().absoluteFilePath(kResultsFileName.toString());
    {
        QFile earlier(path);
        if (!earlier.open(QIODevice::WriteOnly) || earlier.write(kEarlierFile) != kEarlierFile.size())
            std::abort();
    }

    InMemoryFieldStore fields;
    const QStringList inputs = inputFieldNames();
    for (qsizetype i = 0; i < inputs.size(); ++i)
        fields.setText(inputs[i], typed[i]);
    for (const QString &name : resultFieldNames())
        fields.setText(name, kUntouched);

    RecordingPresenter messages;
    const RunOutcome outcome = runCalculation(fields, messages, locale);

    require(messages.shown.size() == 1, "não foi mostrada exatamente uma mensagem", locale);
    for (qsizetype i = 0; i < inputs.size(); ++i)
        require(fields.text(inputs[i]) == typed[i], "campo de entrada alterado", locale);

    switch (outcome.status) {
    case RunOutcome::Status::Completed:
        require(messages.shown[0].icon == MessageIcon::Information, "confirmação sem ícone de informação", locale);
        checkCompleted(fields, path, locale);
        return;
    case RunOutcome::Status::Failed:
        require(messages.shown[0].icon == MessageIcon::Critical, "falha sem ícone crítico", locale);
        require(messages.shown[0].text.section(u'\n', 0, 0) == u"Preencha todos os campos dos dados",
                "falha com outra mensagem", locale);
        require(outcome.failedField.isEmpty() || inputs.contains(outcome.failedField), "campo culpado desconhecido",
                locale);
        for (const QString &name : resultFieldNames())
            require(fields.text(name) == kUntouched, "campo de resultado alterado numa falha", locale);
        require(readFile(path) == kEarlierFile, "arquivo anterior alterado numa falha", locale);
        return;
    case RunOutcome::Status::FileNotSaved:
        // The working directory is writable and every text encodes.
        require(false, "arquivo não gravado num diretório gravável", locale);
        return;
    }
    require(false, "estado desconhecido", locale);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const QLocale kComma{QLocale::Portuguese, QLocale::Brazil};
    static const QLocale kPoint{QLocale::English, QLocale::UnitedStates};

    const QStringList typed = typedTexts(data, size);
    for (const QLocale &locale : {kComma, kPoint})
        checkRun(typed, locale);
    return 0;
}
