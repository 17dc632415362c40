#pragma once

// Who and what a pile design is for: printed in the report's title block and
// running header, kept in the document. Free texts, as typed.

#include <QString>

#include <array>

namespace garno7 {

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

    friend bool operator==(const Identification &, const Identification &) = default;
};

struct IdentificationField {
    QString Identification::*member;
    QStringView key;   // document key and spreadsheet column, ASCII
    QStringView label; // as the dialog and the report show it
};

inline constexpr std::array<IdentificationField, 10> kIdentificationFields{{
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
}};

} // namespace garno7
