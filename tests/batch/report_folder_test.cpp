// The reports folder of --lote --memorias across runs: a run that fails
// changes nothing in it, and one that succeeds leaves no report of the
// program's that this run did not write.

#include "batch/report_folder.h"
#include "batch_fixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMap>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace garno7 {
namespace {

const QByteArray kHeader = "estaca;Be;De;gf;P;M;Nf;Np;ol;ot;cob;Hb;Deb\n";

QByteArray pile(const QByteArray &estaca, const QByteArray &P = "300", const QByteArray &Be = "40")
{
    return estaca + ";" + Be + ";1000;1,4;" + P + ";20;10;15;16;5;5;80;10\n";
}

class ReportFolderRun : public BatchRun {
protected:
    QString reports() const { return path(u"memorias"_s); }

    BatchOutcome runWithReports(const QByteArray &input)
    {
        write(path(u"entrada.csv"_s), input);
        BatchRequest request;
        request.input = path(u"entrada.csv"_s);
        request.output = path(u"saida.csv"_s);
        request.reportFolder = reports();
        return runBatch(request);
    }

    // Every entry of the reports folder, hidden ones too, with its bytes.
    QMap<QString, QByteArray> folderContents() const
    {
        QMap<QString, QByteArray> contents;
        const QDir folder(reports());
        for (const QString &name : folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            contents.insert(name, read(folder.filePath(name)));
        return contents;
    }
};

// Done when: --lote with --memorias and a bad last row exits 2 and leaves
// the reports folder byte for byte as it was, the output too; a folder the
// run would have made is not left behind.
TEST_F(ReportFolderRun, ARunThatFailsChangesNothingInTheFolder)
{
    ASSERT_EQ(runWithReports(kHeader + pile("E1") + pile("E2")).status, BatchStatus::AllCalculated);
    const QMap<QString, QByteArray> before = folderContents();
    const QByteArray outputBefore = output();
    ASSERT_EQ(before.keys(), (QStringList{kReportListName.toString(), u"E1.pdf"_s, u"E2.pdf"_s}));

    const struct {
        const char *name;
        QByteArray input;
    } failures[] = {
        {"a quote never closed on the last row", kHeader + pile("E1", "450") + pile("E2") + "\"E3;40\n"},
        {"a row wider than a spreadsheet", kHeader + pile("E1", "450") + QByteArray(20000, ';') + "\n"},
    };
    for (const auto &failure : failures) {
        const BatchOutcome outcome = runWithReports(failure.input);
        EXPECT_EQ(outcome.status, BatchStatus::NotRun) << failure.name;
        EXPECT_EQ(folderContents(), before) << failure.name;
        EXPECT_EQ(output(), outputBefore) << failure.name;
    }

    QDir(reports()).removeRecursively();
    EXPECT_EQ(runWithReports(kHeader + pile("E1") + "\"E3;40\n").status, BatchStatus::NotRun);
    EXPECT_FALSE(QFileInfo::exists(reports())) << "the folder the failed run made";
}

// Done when: a pile that now fails has no report left, nor does a pile that
// changed its name; files the program did not write, or that were changed
// since, stay.
TEST_F(ReportFolderRun, APileThatNowFailsOrWasRenamedHasNoReportLeft)
{
    ASSERT_EQ(runWithReports(kHeader + pile("E1") + pile("E2") + pile("E3") + pile("E4")).status,
              BatchStatus::AllCalculated);
    write(QDir(reports()).filePath(u"nota.pdf"_s), "do engenheiro");
    write(QDir(reports()).filePath(u"E4.pdf"_s), "editada depois");

    const BatchOutcome outcome =
        runWithReports(kHeader + pile("E1", "300", "") + pile("E2") + pile("E3b") + pile("E4", "300", ""));
    ASSERT_EQ(outcome.status, BatchStatus::SomeRowsFailed) << outcome.message.toStdString();
    EXPECT_EQ(QDir(reports()).entryList(QDir::Files, QDir::Name),
              (QStringList{u"E2.pdf"_s, u"E3b.pdf"_s, u"E4.pdf"_s, u"nota.pdf"_s}));
    const QString shownFolder = QDir::toNativeSeparators(reports());
    EXPECT_EQ(
        outcome.notes,
        (QStringList{u"memória antiga removida: %1/E1.pdf (a estaca não foi calculada nesta execução ou mudou "
                     "de nome)"_s.arg(shownFolder),
                     u"memória antiga removida: %1/E3.pdf (a estaca não foi calculada nesta execução ou mudou "
                     "de nome)"_s.arg(shownFolder),
                     u"memória antiga mantida: %1/E4.pdf (mudou depois que o GARNO7 a gravou)"_s.arg(shownFolder)}));
    EXPECT_EQ(read(QDir(reports()).filePath(u"nota.pdf"_s)), "do engenheiro");
}

// The list is the one sha256sum writes and checks: the reports this run
// wrote, each with its digest.
TEST_F(ReportFolderRun, TheFolderListsTheReportsItHoldsWithTheirDigests)
{
    ASSERT_EQ(runWithReports(kHeader + pile("E2") + pile("E1")).status, BatchStatus::AllCalculated);
    QByteArray expected;
    for (const char *name : {"E1.pdf", "E2.pdf"})
        expected += QCryptographicHash::hash(read(QDir(reports()).filePath(QString::fromLatin1(name))),
                                             QCryptographicHash::Sha256)
                        .toHex() +
                    "  " + name + "\n";
    EXPECT_EQ(read(QDir(reports()).filePath(kReportListName.toString())).toStdString(), expected.toStdString());
}

// A list edited by hand names nothing outside the folder: its entries are
// plain report names, and a file is removed only when it is still the one
// the program wrote.
TEST_F(ReportFolderRun, AListEditedByHandReachesNothingElse)
{
    const QByteArray precious = "de outra pessoa";
    write(path(u"precioso.pdf"_s), precious);
    ASSERT_TRUE(QDir().mkpath(reports()));
    const QByteArray digest = QCryptographicHash::hash(precious, QCryptographicHash::Sha256).toHex();
    write(QDir(reports()).filePath(kReportListName.toString()), digest + "  ../precioso.pdf\n" + digest + "  " +
                                                                    path(u"precioso.pdf"_s).toUtf8() + "\n" + digest +
                                                                    "  .oculto.pdf\n");
    ASSERT_EQ(runWithReports(kHeader + pile("E1")).status, BatchStatus::AllCalculated);
    EXPECT_EQ(read(path(u"precioso.pdf"_s)), precious);
}

} // namespace
} // namespace garno7
