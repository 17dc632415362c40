#pragma once

// Who and what a pile design is for: printed in the report's title block,
// revision table and running header, kept in the document. Free texts, as
// typed.

#include <QJsonObject>
#include <QList>
#include <QString>

#include <array>

namespace garno7 {

// One revision of the design as the report's revision table lists it.
struct Revision {
    QString revisao;    // "R0"
    QString data;       // as the engineer writes it
    QString descricao;  // what changed ("Emissão inicial")
    QString elaborado;  // who made it
    QString verificado; // who checked it
    QString aprovado;   // who approved it
    // What a newer version of the document wrote in this revision that this
    // one does not read: kept and written back.
    QJsonObject otherKeys;

    friend bool operator==(const Revision &, const Revision &) = default;
};

struct RevisionField {
    QString Revision::*member;
    QStringView key;   // document key, ASCII
    QStringView label; // the revision table's column
};

inline constexpr std::array<RevisionField, 6> kRevisionFields{{
    {&Revision::revisao, u"revisao", u"Revisão"},
    {&Revision::data, u"data", u"Data"},
    {&Revision::descricao, u"descricao", u"Descrição"},
    {&Revision::elaborado, u"elaborado", u"Elaborado"},
    {&Revision::verificado, u"verificado", u"Verificado"},
    {&Revision::aprovado, u"aprovado", u"Aprovado"},
}};

struct Identification {
    QString obra;        // the building or works
    QString cliente;     // the client
    QString local;       // the site's address
    QString estaca;      // the pile's name in the foundation plan ("E12")
    QString sondagem;    // the reference borehole ("SP-03")
    QString responsavel; // the engineer in charge
    QString crea;        // the engineer's registration
    QString art;         // the technical responsibility record
    QString revisao;     // the revision ("R0")
    QString data;        // the date the engineer gives the design
    QString descricao;   // what this revision changed
    QString verificado;  // the engineer who checked the design
    QString aprovado;    // who approved it
    // The revisions before this one, oldest first; this one is made of
    // revisao, data, descricao, responsavel, verificado and aprovado.
    QList<Revision> revisoes;

    friend bool operator==(const Identification &, const Identification &) = default;
};

struct IdentificationField {
    QString Identification::*member;
    QStringView key;   // document key and spreadsheet column, ASCII
    QStringView label; // as the dialog and the report show it
};

inline constexpr std::array<IdentificationField, 13> kIdentificationFields{{
    {&Identification::obra, u"obra", u"Obra"},
    {&Identification::cliente, u"cliente", u"Cliente"},
    {&Identification::local, u"local", u"Local"},
    {&Identification::estaca, u"estaca", u"Estaca"},
    {&Identification::sondagem, u"sondagem", u"Sondagem de referência"},
    {&Identification::responsavel, u"responsavel", u"Responsável técnico"},
    {&Identification::crea, u"crea", u"CREA"},
    {&Identification::art, u"art", u"ART"},
    {&Identification::revisao, u"revisao", u"Revisão"},
    {&Identification::data, u"data", u"Data"},
    {&Identification::descricao, u"descricao", u"Descrição da revisão"},
    {&Identification::verificado, u"verificado", u"Verificado por"},
    {&Identification::aprovado, u"aprovado", u"Aprovado por"},
}};

// The fields a document of a version before revisions lacks.
inline constexpr std::size_t kFieldsBeforeRevisions = 10;

// The revision table: the earlier revisions, then this one.
inline QList<Revision> revisionTable(const Identification &identification)
{
    QList<Revision> table = identification.revisoes;
    table.append({identification.revisao,
                  identification.data,
                  identification.descricao,
                  identification.responsavel,
                  identification.verificado,
                  identification.aprovado,
                  {}});
    return table;
}

} // namespace garno7
