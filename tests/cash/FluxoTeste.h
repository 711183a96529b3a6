/*
 * Fixture shared by the cash-flow tests, built on ListagemTeste. SetUp sets branch 1 and edition
 * 0, then seeds two history codes and client 10. The helpers each write one row into the bank,
 * title or settlement table. titulo and baixa share defaults for branch 1, client 10 and entry
 * date 5 January 2026, so a settlement written with the defaults carries the same keys as a title
 * written with them. corpo cuts one page out of a printed listing.
 */
#pragma once
// What the cash-flow tests share: titles, settlements, banks and the chart, on the listing
// fixture (print file, fixed clock), branch 1.

#include "../reports/ListagemTeste.h"

#include <QDate>

class FluxoTeste : public ListagemTeste {
protected:
    void SetUp() override
    {
        ListagemTeste::SetUp();
        inst.sessao.CodigoFilial = 1;
        inst.sessao.EdicaoFilial = 0;
        // baixa defaults to history 1. FluxoCaixa_test uses history 2 (JUROS) for a settlement
        // that leaves the open amount unchanged.
        GravaLinha(*base, "HISTCC.DB", {{"Cod_Histo", 1}, {"DESC_HISTO", "PAGAMENTO"}, {"TIPO_HISTO", "1"}});
        GravaLinha(*base, "HISTCC.DB", {{"Cod_Histo", 2}, {"DESC_HISTO", "JUROS"}, {"TIPO_HISTO", "2"}});
        GravaLinha(*base, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", 10}, {"NOME", "ANA"}});
    }
    // March 2026: Monday the 2nd.
    static QDate dia(int d, int mes = 3) { return QDate(2026, mes, d); }
    void banco(int codigo, int dias, const char* abrev = "BCO", int filial = 1, const char* nome = "BANCO")
    {
        GravaLinha(*base, "Banco.DB", {{"Filial", filial}, {"Cod_Banco", codigo}, {"ABREV", abrev}, {"NOME", nome}, {"DIA_ACREC", dias}});
    }
    void titulo(const char* sistema, const char* dup, QDate ven, double valor, int banco = 0, qint64 cli = 10,
                QDate ent = QDate(2026, 1, 5), int reduzido = 0, int tdoc = 1)
    {
        QVariantMap m{{"Filial", 1}, {"SISTEMA", sistema}, {"Cod_Clifor", cli}, {"DUPLICATA", dup}, {"DATA_ENT", ent},
                      {"DATA_VEN", ven}, {"VALOR", valor}, {"TDoc_Cod", tdoc}, {"Reduzido", reduzido}};
        // A bank of zero leaves Cod_Banco out of the row entirely rather than storing 0.
        if (banco)
            m.insert(QStringLiteral("Cod_Banco"), banco);
        GravaLinha(*base, "Duplicat.DB", m);
    }
    void baixa(const char* sistema, const char* dup, QDate pag, double valor, int seq = 1, int histo = 1, qint64 cli = 10,
               QDate ent = QDate(2026, 1, 5))
    {
        GravaLinha(*base, "BAIXADPL.DB", {{"Filial", 1}, {"SISTEMA", sistema}, {"Cod_Clifor", cli}, {"DUPLICATA", dup},
                                          {"DATA_ENT", ent}, {"Num_Seq", seq}, {"VALOR", valor}, {"DATA_PAG", pag},
                                          {"DATA_CON", pag}, {"Cod_Histo", histo}});
    }
    static QString linha(std::initializer_list<std::pair<int, const char*>> t) { return LinhaColunas(t); }
    // The body of a page: its lines from `primeira` (1-based) up to the last non-blank one.
    static QStringList corpo(const QStringList& p, int primeira, int pagina = 1, int tamanho = 66)
    {
        QStringList l = p.mid((pagina - 1) * tamanho + primeira - 1, tamanho - primeira + 1);
        // Trailing blank lines are dropped, so the page's length does not depend on padding.
        while (!l.isEmpty() && l.last().isEmpty())
            l.removeLast();
        return l;
    }
};

// Lets gtest print QString values, quoted, in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
