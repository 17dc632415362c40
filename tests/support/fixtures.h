#pragma once

// What tests, benchmarks and fuzz targets share: the test locales, the
// worked example and a message presenter that records instead of showing.

#include "calc/pile_design.h"
#include "calc/quantities.h"
#include "command/field_store.h"
#include "command/identification.h"
#include "command/message.h"
#include "pile_examples.h"

#include <QByteArray>
#include <QList>
#include <QLocale>
#include <QString>

#include <initializer_list>
#include <utility>

namespace garno7 {

// A decimal comma and a decimal point.
inline const QLocale kComma{QLocale::Portuguese, QLocale::Brazil};
inline const QLocale kPoint{QLocale::English, QLocale::UnitedStates};

using TypedTexts = QList<std::pair<Quantity, QString>>;

// A boring log file the tests of each layer read: clay with N 3 4 5 6 8 10
// 12 14 16 18 20 22 from 1 to 12 m, the water at 2 m.
inline const QByteArray kClayLogSP01 = "sondagem;SP-01\nnivel_agua;2\nprof;N;classe;descricao\n"
                                       "1;3;argila;Argila mole\n2;4;argila;\n3;5;argila;\n4;6;argila;\n"
                                       "5;8;argila siltosa;\n6;10;argila siltosa;\n7;12;argila siltosa;\n"
                                       "8;14;argila;\n9;16;argila;\n10;18;argila;\n11;20;argila;\n"
                                       "12;22;argila;Argila rija\n";

// The worked example's fourteen texts in Tab order, as a user of `locale`
// types them, with Bb 60, Hb 80, Deb 10 and Det 20; `changes` replace texts.
TypedTexts workedExampleTexts(const QLocale &locale = kComma, const TypedTexts &changes = {});

// A store holding those texts.
InMemoryFieldStore workedExampleStore(const QLocale &locale = kComma, const TypedTexts &changes = {});

// An identification as an engineer fills it in: accents, a dash, slashes.
inline Identification exampleIdentification()
{
    using namespace Qt::StringLiterals;
    return {.obra = u"Edifício Aurora"_s,
            .cliente = u"Construtora Exemplo Ltda."_s,
            .local = u"Rua das Acácias, 120 — São Paulo/SP"_s,
            .estaca = u"E12"_s,
            .sondagem = u"SP-03"_s,
            .responsavel = u"Eng.ª Ana Souza"_s,
            .crea = u"SP-123456/D"_s,
            .art = u"2026/0001"_s,
            .revisao = u"R1"_s,
            .data = u"12/12/2026"_s,
            .descricao = u"Carga revista pelo projeto estrutural"_s,
            .verificado = u"Eng. Carlos Lima"_s,
            .aprovado = u"Eng.ª Ana Souza"_s,
            .revisoes = {{u"R0"_s,
                          u"01/12/2026"_s,
                          u"Emissão inicial"_s,
                          u"Eng.ª Ana Souza"_s,
                          u"Eng. Carlos Lima"_s,
                          u"Eng.ª Ana Souza"_s,
                          {}}}};
}

class RecordingPresenter final : public MessagePresenter {
public:
    void show(const Message &message) override { shown.append(message); }
    QList<Message> shown;
};

} // namespace garno7
