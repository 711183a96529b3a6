/*
 * Builds and saves the accounting closing lines of an aditivo. GeraMovimentosContabeis checks the
 * tables and the aditivo, asks for confirmation, then gathers the accounts from the contratante,
 * the session settings and the bank; SomaTitulosAditivo sums the linked titles, LinhasAditivo
 * reads the other debits, and MontaFechamento turns both into numbered lines that replace the
 * stored ones inside one GuardaOperacao. The edition changes only the wording of the other debits'
 * lines, through TextoFechamento.
 */
#include "factoring/FechamentoAditivo.h"

#include "core/Etapas.h"
#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/GuardaOperacao.h"
#include "core/Interacao.h"
#include "factoring/Aditivos.h"
#include "factoring/EdicoesFactoring.h"

namespace {
constexpr int CodigoTextoSemNumero = 94;  // edition 78: text and name only
constexpr int CodigoTextoNumeroCurto = 95;  // edition 78: the number without leading zeros
}  // namespace

// The table's .DB declaration is ensured first; an undeclared table or failed query returns an
// empty list, otherwise lines come back in Item order.
QList<LinhaAditivo> LinhasAditivo(BaseDados& base, const QString& tabela, int filial, const QString& codAditiv)
{
    QList<LinhaAditivo> l;
    if (!base.garanteDeclarada(tabela + QStringLiteral(".DB")))
        return l;
    Consulta q(base,
               QStringLiteral("SELECT Item, CodHistorico, DescHistorico, CodConta, Valor, Operacao FROM %1 "
                              "WHERE Filial = ? AND Cod_Aditiv = ? ORDER BY Item")
                   .arg(tabela),
               {filial, codAditiv});
    if (!q.executa())
        return l;
    while (q.proximo()) {
        LinhaAditivo x;
        x.item = int(q.inteiro(QStringLiteral("Item")));
        x.codHistorico = int(q.inteiro(QStringLiteral("CodHistorico")));
        x.descHistorico = q.texto(QStringLiteral("DescHistorico"));
        x.codConta = int(q.inteiro(QStringLiteral("CodConta")));
        x.valor = q.dinheiro(QStringLiteral("Valor"));
        x.operacao = q.texto(QStringLiteral("Operacao"));
        l << x;
    }
    return l;
}

// An undeclared table and a table with no lines for this aditivo (MAX is null, read as 0) both
// give 1; with items 1 to 4 stored it gives 5.
int ProximoItemAditivo(BaseDados& base, const QString& tabela, int filial, const QString& codAditiv)
{
    if (!base.garanteDeclarada(tabela + QStringLiteral(".DB")))
        return 1;
    return Consulta::escalar(base, QStringLiteral("SELECT MAX(Item) FROM %1 WHERE Filial = ? AND Cod_Aditiv = ?").arg(tabela),
                             {filial, codAditiv})
               .toInt()
        + 1;
}

// Code 95 parses the aditivo code as a number, so "000123" prints 123 and a code with non-digits
// prints 0; codes 94 and 95 in any other edition fall through to the "cfe Aditivo Nr." form with
// the code as stored.
QString TextoFechamento(const QString& texto, int codHistorico, const QString& codAditiv, const QString& nome, int edicao)
{
    if (edicao == EdicaoFomento && codHistorico == CodigoTextoSemNumero)
        return texto + QStringLiteral(" ") + nome;
    if (edicao == EdicaoFomento && codHistorico == CodigoTextoNumeroCurto)
        return texto + QStringLiteral(" ") + QString::number(codAditiv.toLongLong()) + QStringLiteral(" ") + nome;
    return texto + QStringLiteral(" cfe Aditivo Nr. ") + codAditiv + QStringLiteral(" ") + nome;
}

// A line whose operation is neither "-" nor "+" counts in neither total.
TotaisFechamento SomaTotais(const QList<LinhaAditivo>& linhas)
{
    TotaisFechamento t;
    for (const LinhaAditivo& l : linhas) {
        if (l.operacao == QLatin1String("-"))
            t.debitos += l.valor;
        else if (l.operacao == QLatin1String("+"))
            t.creditos += l.valor;
    }
    return t;
}

QList<LinhaAditivo> MontaFechamento(const SomasTitulos& s, const QList<LinhaAditivo>& outros, const ContasFechamento& c,
                                    const QString& cod, const QString& nome, int edicao)
{
    const QString sufixo = cod + QStringLiteral(" ") + nome;
    const QString textoOperacao = QStringLiteral("Valor Operacao Desconto Titulos cfe Aditivo Nr. ") + sufixo;
    const QString textoIof = QStringLiteral("Valor Debito Iof cfe Aditivo Nr. ") + sufixo;
    QList<LinhaAditivo> l;
    auto linha = [&](int conta, int hist, const QString& texto, const char* op, Dinheiro valor) {
        LinhaAditivo x;
        x.item = int(l.size()) + 1;
        x.codConta = conta;
        x.codHistorico = hist;
        x.descHistorico = texto;
        x.operacao = QString::fromLatin1(op);
        x.valor = valor;
        l << x;
    };
    linha(c.contratante, 0, textoOperacao, "-", s.valor);
    linha(c.desagio, 0, QStringLiteral("Valor Desagio cfe aditivo Nr. ") + sufixo, "+", s.desagio);
    linha(c.contratante2, 0, QStringLiteral("Valor Prestacao Servicos cfe aditivo Nr. ") + sufixo, "+", s.adValorem);
    linha(c.reembolsoCobranca, 0, QStringLiteral("Vlr.Reembolso Desp.Cobranca cfe aditivo Nr. ") + sufixo, "+", s.taxaCobr);
    linha(c.iof, 0, textoIof, "+", s.iof);
    // IOF and CPMF share one description and differ only by account and amount.
    linha(c.cpmf, 0, textoIof, "+", s.cpmf);
    Dinheiro liquido = s.liquido;
    // Each other debit is posted with its sign reversed and moves the bank amount by the same
    // value: s.liquido 900 and one "-" line of 50 give a "+" line of 50 and a bank line of 850.
    for (const LinhaAditivo& o : outros) {
        const bool debito = o.operacao == QLatin1String("-");
        liquido += debito ? -o.valor : o.valor;
        linha(o.codConta, o.codHistorico, TextoFechamento(o.descHistorico, o.codHistorico, cod, nome, edicao),
              debito ? "+" : "-", o.valor);
    }
    linha(c.banco, 0, textoOperacao, "+", liquido);
    return l;
}

SomasTitulos SomaTitulosAditivo(BaseDados& base, int filial, const QString& cod)
{
    // Each stored amount has at most four decimals: the sums come back exact once read to four.
    SomasTitulos s;
    Consulta q(base,
               QStringLiteral("SELECT SUM(D.VALOR), SUM(D.Vlr_Desag), SUM(D.Vlr_AdVal), SUM(D.Taxa_Cobr), SUM(D.Vlr_IOF), "
                              "SUM(D.Vlr_CPMF), SUM(D.Vlr_MP135) FROM Aditdupl A, Duplicat D WHERE A.Aditivo = ? "
                              "AND A.Filial = ? AND D.Filial = A.Filial AND D.SISTEMA = A.SISTEMA "
                              "AND D.Cod_Clifor = A.Cod_Clifor AND D.DUPLICATA = A.DUPLICATA AND D.DATA_ENT = A.DATA_ENT"),
               {cod, filial});
    // A failed query returns every sum at its default.
    if (!q.executa() || !q.proximo())
        return s;
    // The pointers follow the SELECT's column order; both lists must keep the same order for each
    // sum to land in its field.
    Dinheiro* campos[] = {&s.valor, &s.desagio, &s.adValorem, &s.taxaCobr, &s.iof, &s.cpmf, &s.mp135};
    for (int i = 0; i < 7; ++i)
        *campos[i] = Dinheiro::deVariant(q.valor(i));
    // Titles of 1000 less 10 collection fee, 50 deságio, 20 ad valorem, 5 IOF and no CPMF give
    // 915; MP135 is added back, not taken off.
    s.liquido = s.valor - s.taxaCobr - s.desagio - s.adValorem - s.iof - s.cpmf + s.mp135;
    return s;
}

// Blank or non-numeric settings give 0: " 12 " gives 12, "abc" gives 0.
int ContaConfigurada(const QString& texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}

bool GeraMovimentosContabeis(BaseDados& base, int filial, const QString& cod, int edicao)
{
    QString erro;
    if (!base.garanteDeclaradas({QStringLiteral("Aditivo.DB"), QStringLiteral("Aditivo_Fechamento.DB"),
                                 QStringLiteral("Aditivo_Outros.DB"), QStringLiteral("Clifor.DB"),
                                 QStringLiteral("Banco.DB")}, &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    Consulta a(base,
               QStringLiteral("SELECT A.NomeContratante, A.Banco, C.Cod_Contab, C.CODCONTABI FROM Aditivo A "
                              "LEFT JOIN Clifor C ON C.Filial = A.Filial AND C.Cod_Clifor = A.Contratant "
                              "WHERE A.Filial = ? AND A.Cod_Aditiv = ?"),
               {filial, cod});
    if (!a.executa(&erro) || !a.proximo()) {
        // A query error is shown as is; only a lookup that ran but found no row gets the not-found
        // text.
        Dialogo().erro(erro.isEmpty() ? QStringLiteral("Aditivo não encontrado: ") + cod : erro);
        return false;
    }
    bool numero = false;
    ContasFechamento c;
    c.contratante2 = a.texto(QStringLiteral("CODCONTABI")).trimmed().toInt(&numero);
    // Unlike the other accounts, a non-numeric contratante2 account stops the run here, before the
    // confirmation and before anything is deleted.
    if (!numero) {
        Dialogo().erro(QStringLiteral("Favor associar o codigo contabil 2 no cadastro do contratante!"));
        return false;
    }
    if (!Dialogo().confirma(
            QStringLiteral("Tem certeza que deseja excluir e gerar novamente os movimentos contabeis para este adivito?")))
        return false;
    const QString nome = a.texto(QStringLiteral("NomeContratante"));
    c.contratante = int(a.inteiro(QStringLiteral("Cod_Contab")));
    c.desagio = ContaConfigurada(Sessao().ContaCtbDesagio);
    c.reembolsoCobranca = ContaConfigurada(Sessao().ContaCtbReembolsoCobranca);
    c.iof = ContaConfigurada(Sessao().ContaCtbIof);
    c.cpmf = ContaConfigurada(Sessao().ContaCtbCpmf);
    // A bank with no matching row or no Contabil value gives account 0.
    c.banco = Consulta::escalar(base, QStringLiteral("SELECT Contabil FROM Banco WHERE Filial = ? AND Cod_Banco = ?"),
                                {filial, a.inteiro(QStringLiteral("Banco"))})
                  .toInt();
    const SomasTitulos s = SomaTitulosAditivo(base, filial, cod);
    const QList<LinhaAditivo> linhas =
        MontaFechamento(s, LinhasAditivo(base, QStringLiteral("Aditivo_Outros"), filial, cod), c, cod, nome, edicao);
    // Deletes all stored closing lines of the aditivo, then inserts the new ones; any failure
    // returns false with erro set.
    auto grava = [&]() {
        Consulta apaga(base, QStringLiteral("DELETE FROM Aditivo_Fechamento WHERE Filial = ? AND Cod_Aditiv = ?"), {filial, cod});
        if (!apaga.executa(&erro))
            return false;
        for (const LinhaAditivo& l : linhas) {
            // Descriptions are cut to 90 characters and the value is stored as a double.
            Consulta i(base,
                       QStringLiteral("INSERT INTO Aditivo_Fechamento (Filial, Cod_Aditiv, Item, CodHistorico, DescHistorico, "
                                      "CodConta, Valor, Operacao) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                       {filial, cod, l.item, l.codHistorico, l.descHistorico.left(90), l.codConta, l.valor.paraDouble(),
                        l.operacao});
            if (!i.executa(&erro))
                return false;
            // MontaFechamento always yields at least seven lines, so this runs once per save,
            // after the third line is inserted.
            if (l.item == 3)
                Etapa(QStringLiteral("factoring"), QStringLiteral("fechamento"));
        }
        return true;
    };
    GuardaOperacao operacao(base, &erro, GuardaOperacao::Propria);
    // grava runs only when the guard is active; ConcluiOperacao receives the result and any error
    // text.
    const bool ok = operacao.ativa() && grava();
    return ConcluiOperacao(operacao, ok, erro);
}
