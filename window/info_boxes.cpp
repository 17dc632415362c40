#include "window/info_boxes.h"

#include "command/version.h"

#include <QStringList>

namespace garno7 {

using namespace Qt::StringLiterals;

Message helpMessage()
{
    const QStringList lines{
        u"Programa GARNO7"_s,
        u"Preencha os campos conforme indicado"_s,
        u"Tecle Alternar (->|/|<-) para mudar de campo"_s,
        u"Tecle Calcular > Calcular para obter os resultados no Form, abaixo"_s,
        u"dos dados e imprimir os resultados no arquivo GARNO7.TXT"_s,
        u"Altere os dados de entrada até que Pa=>P e Hb=>Deb+lb+cob"_s,
        u"Tecle Arquivo > Sair para sair do programa"_s,
        u"Use o separador decimal do seu sistema operacional"_s,
        u"Tecle Arquivo > Salvar (Ctrl+G) para gravar dados e identificação"_s,
        u"num arquivo .garno7, e Arquivo > Abrir (Ctrl+O) para reabri-lo"_s,
        u"Arquivo > Novo (Ctrl+N) limpa a janela; Salvar como: Ctrl+Shift+G"_s,
        u"Na memória de cálculo (Ctrl+I), Ctrl+P imprime"_s,
        u"Calcular > Dimensionar (Ctrl+D) propõe a estaca e as barras que atendem"_s,
        u"Calcular > Sondagem (Ctrl+L) anexa a sondagem de onde saem Nf e Np"_s,
    };
    return {lines.join(u'\n'), MessageIcon::None, u"Ajuda"_s};
}

Message aboutMessage()
{
    const QStringList lines{
        u"Prgm GARNO7"_s,
        u"Calcula a capacidade de carga de uma estaca escavada (sem deslocamento) por Skempton"_s,
        u"Usa a relação entre N SPT e c (coesão) da US Navy"_s,
        u"Versão %1"_s.arg(QStringLiteral(GARNO7_VERSION)),
        u"Cálculo geotécnico por Skempton para solos argilosos"_s,
        u"Dimensionamento do concreto armado pela NBR-6118"_s,
        u"Revisão 0 de 14/9/2021"_s,
        u"Unidades indicadas"_s,
        u"Autoria: equipe de desenvolvimento do GARNO7"_s,
        u"Contato: garno7@example.org"_s,
    };
    return {lines.join(u'\n'), MessageIcon::None, u"Sobre"_s};
}

} // namespace garno7
