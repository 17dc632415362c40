// The boring log in the document: kept whole and read back, refused with
// the metre named when it breaks a rule, left out of a document an older
// program saved, and what a newer version wrote beside it kept.

#include "command/boring_log_file.h"
#include "document_fixtures.h"

#include <QJsonArray>

namespace garno7 {
namespace {

using namespace document_test;

DocumentLog exampleLog()
{
    const QByteArray file = "sondagem;SP-01\nnivel_agua;3,5\nprof;N;classe;descricao\n"
                            "1;3;argila;Argila siltosa mole, marrom\n2;30/15;argila siltosa;Argila \"rija\"\n"
                            "3;imp;areia;Areia compacta\n";
    return {std::get<BoringLog>(readBoringLog(file, u"sp01.csv"_s)), 0.8, u"10"_s, u"dez"_s};
}

PileDocument withLog()
{
    PileDocument document = workedExampleDocument();
    document.boringLog = exampleLog();
    return document;
}

TEST(DocumentLog, KeptWholeAndReadBack)
{
    const QByteArray bytes = writeDocument(withLog());
    const QJsonObject group = rootOf(bytes).value(u"sondagem"_s).toObject();
    EXPECT_EQ(group.value(u"nome"_s), u"SP-01"_s);
    EXPECT_EQ(group.value(u"nivel_agua"_s), 3.5);
    EXPECT_EQ(group.value(u"profundidade_cabeca"_s), 0.8);
    EXPECT_EQ(group.value(u"Nf_digitado"_s), u"10"_s);
    const QJsonArray metres = group.value(u"metros"_s).toArray();
    ASSERT_EQ(metres.size(), 3);
    EXPECT_EQ(metres[1].toObject(), (QJsonObject{{u"prof"_s, 2},
                                                 {u"N"_s, u"30/15"_s},
                                                 {u"classe"_s, u"argila siltosa"_s},
                                                 {u"descricao"_s, u"Argila \"rija\""_s}}));
    EXPECT_EQ(metres[2].toObject().value(u"N"_s), u"imp"_s);
    EXPECT_EQ(read(bytes), withLog());

    // No water found and the head at its default: null, and no key.
    PileDocument dry = withLog();
    dry.boringLog->log.waterLevel.reset();
    dry.boringLog->headDepth.reset();
    const QJsonObject dryGroup = rootOf(writeDocument(dry)).value(u"sondagem"_s).toObject();
    EXPECT_TRUE(dryGroup.value(u"nivel_agua"_s).isNull());
    EXPECT_FALSE(dryGroup.contains(u"profundidade_cabeca"_s));
    EXPECT_EQ(read(writeDocument(dry)), dry);
    // Without a log, no key at all.
    EXPECT_FALSE(rootOf(writeDocument(workedExampleDocument())).contains(u"sondagem"_s));
}

QByteArray withLogEdited(const std::function<void(QJsonObject &group)> &edit)
{
    QJsonObject root = rootOf(writeDocument(withLog()));
    editGroup(root, u"sondagem"_s, edit);
    return QJsonDocument(root).toJson();
}

void editMetre(QJsonObject &group, int index, const QString &key, const QJsonValue &value)
{
    QJsonArray metres = group.value(u"metros"_s).toArray();
    QJsonObject metre = metres[index].toObject();
    metre.insert(key, value);
    metres[index] = metre;
    group.insert(u"metros"_s, metres);
}

TEST(DocumentLog, ABrokenLogIsRefusedNamingTheMetre)
{
    const std::pair<QByteArray, QString> cases[] = {
        {withLogEdited([](QJsonObject &g) { editMetre(g, 1, u"prof"_s, 3); }),
         u"\"sondagem\", metro 2 de \"metros\": falta o metro de 2 m: a profundidade passa de 1 m para 3 m"_s},
        {withLogEdited([](QJsonObject &g) { editMetre(g, 0, u"N"_s, u"-2"_s); }),
         u"\"sondagem\", metro 1 de \"metros\": N \"-2\": não pode ser negativo"_s},
        {withLogEdited([](QJsonObject &g) { editMetre(g, 0, u"N"_s, 3); }),
         u"\"N\" em \"sondagem\", metro 1 de \"metros\" é um número, não um texto"_s},
        {withLogEdited([](QJsonObject &g) { editMetre(g, 2, u"classe"_s, u"rocha"_s); }),
         u"\"sondagem\", metro 3 de \"metros\": a classe \"rocha\" não é da lista do programa"_s},
        {withLogEdited([](QJsonObject &g) { editMetre(g, 0, u"prof"_s, -1); }),
         u"\"prof\" em \"sondagem\", metro 1 de \"metros\" é negativa"_s},
        {withLogEdited([](QJsonObject &g) { g.insert(u"nivel_agua"_s, u"fundo"_s); }),
         u"\"nivel_agua\" em \"sondagem\" é \"fundo\", não uma profundidade em metros"_s},
        {withLogEdited([](QJsonObject &g) { g.remove(u"nome"_s); }), u"Falta \"nome\" em \"sondagem\""_s},
        {withLogEdited([](QJsonObject &g) { g.insert(u"metros"_s, QJsonArray()); }),
         u"\"sondagem\", metro 1 de \"metros\": a sondagem não tem nenhum metro"_s},
        {editedExample([](QJsonObject &root) { root.insert(u"sondagem"_s, u"SP-01"_s); }),
         u"\"sondagem\" é \"SP-01\", não um grupo de valores"_s},
    };
    for (const auto &[bytes, expected] : cases)
        EXPECT_EQ(refusalOf(bytes), expected);
}

TEST(DocumentLog, AnOlderProgramsCopyIsLeftOutAndSaid)
{
    QJsonObject root = rootOf(writeDocument(withLog()));
    root.insert(u"versao"_s, u"1.1"_s);
    const PileDocument older = read(QJsonDocument(root).toJson());
    EXPECT_FALSE(older.boringLog);
    EXPECT_TRUE(older.staleBoringLogDropped);
    EXPECT_FALSE(older.unknown.document.contains(u"sondagem"_s));
    const std::optional<QString> notice = openingNotice(older, {});
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->contains(u"não foi anexada"_s)) << notice->toStdString();
}

TEST(DocumentLog, WhatANewerVersionWroteBesideTheLogIsKept)
{
    QJsonObject root = rootOf(writeDocument(withLog()));
    root.insert(u"versao"_s, u"1.9"_s);
    editGroup(root, u"sondagem"_s, [](QJsonObject &g) {
        g.insert(u"cota_boca"_s, 712.4);
        editMetre(g, 1, u"umidade"_s, u"úmida"_s);
    });
    const PileDocument newer = read(QJsonDocument(root).toJson());
    ASSERT_TRUE(newer.boringLog);
    const QJsonObject written = rootOf(writeDocument(newer)).value(u"sondagem"_s).toObject();
    EXPECT_EQ(written.value(u"cota_boca"_s), 712.4);
    EXPECT_EQ(written.value(u"metros"_s).toArray()[1].toObject().value(u"umidade"_s), u"úmida"_s);
    EXPECT_FALSE(written.value(u"metros"_s).toArray()[0].toObject().contains(u"umidade"_s));
}

} // namespace
} // namespace garno7
