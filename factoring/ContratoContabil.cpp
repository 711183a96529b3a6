/*
 * Builds, checks and posts the accounting entries of an aditivo's contract. LeContratoAditivo
 * loads the aditivo, its contratante, title sums, extra lines and bank account, and
 * InsereHistPadrao turns the sums into standard lines. LancaContabilAditivo makes one LX entry for
 * the net paid and Ax entries for the rest. The net value's split is kept in Aditivo_Ctb by
 * DesdobramentoAditivo, GravaDesdobramento and ExcluiDesdobramento. BotaoConfirmaCtbClick checks
 * the accounts and that the split adds up to LX, replaces LX with the split lines and writes the
 * batch inside one operation before applying pending batches.
 */
#include "factoring/ContratoContabil.h"

#include "core/Etapas.h"
#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/GuardaOperacao.h"
#include "core/Interacao.h"
#include "factoring/EdicoesFactoring.h"
#include "factoring/Aditivos.h"

namespace {

// Account 0 never exists; any other account must be found by Cod_Reduz in the Contas rows of the
// accounting branch.
bool ContaExiste(BaseDados& base, int filialCtb, int conta)
{
    return conta != 0
           && Consulta::escalar(base, QStringLiteral("SELECT Cod_Reduz FROM Contas WHERE Filial = ? AND Cod_Reduz = ?"),
                                {filialCtb, conta})
                  .isValid();
}

}  // namespace

// Always six lines in a fixed order. The suffix an is the aditivo code as a number plus a space
// and the name, so "00042" becomes "42 " followed by the name. The AD VALOREM line posts to the
// contratante's account minus one.
QList<LinhaCalculoContrato> InsereHistPadrao(const SomasTitulos& s, const ContasFechamento& c, const QString& codAditiv,
                                             const QString& nome, const QDate& dataCad)
{
    const QString an = QString::number(codAditiv.toLongLong()) + QLatin1Char(' ') + nome;
    // For a registration year after 2007 the sixth line is the complementary IOF over the cpmf
    // sum, posted to the cpmf account. Otherwise it is a CPMF line with account 0 and only the
    // code and name as history.
    const bool decreto = dataCad.year() > 2007;
    return {
        {QStringLiteral("Valor Bruto da Operacao"), QStringLiteral("+"), s.valor, c.contratante,
         QStringLiteral("Valor Operacao Desconto Titulos Aditivo Nr. ") + an},
        {QStringLiteral("Valor do Diferencial"), QStringLiteral("-"), s.desagio, c.desagio,
         QStringLiteral("Valor Desagio conforme aditivo nr. ") + an},
        {QStringLiteral("AD VALOREM"), QStringLiteral("-"), s.adValorem, c.contratante - 1,
         QStringLiteral("Valor Prestacao Servicos conforme aditivo nr. ") + an},
        {QStringLiteral("Taxa de Cobranca, Outros"), QStringLiteral("-"), s.taxaCobr, c.reembolsoCobranca,
         QStringLiteral("Vlr.Reembolso Desp.Cobranca cfe aditivo nr. ") + an},
        {QStringLiteral("IOF"), QStringLiteral("-"), s.iof, c.iof, QStringLiteral("Valor Debito Iof cfe Aditivo nr. ") + an},
        decreto ? LinhaCalculoContrato{QStringLiteral("IOF complementar decreto: 6339/08"), QStringLiteral("-"), s.cpmf, c.cpmf,
                                       QStringLiteral("Valor Debito Iof cfe Aditivo nr. ") + an}
                : LinhaCalculoContrato{QStringLiteral("CPMF"), QStringLiteral("-"), s.cpmf, 0, an},
    };
}

// The net of the title sums minus every extra line: net 1000 with extras of 30 and 20 gives 950.
Dinheiro ContratoAditivo::liquidoPago() const
{
    Dinheiro p = somas.liquido;
    for (const LinhaAditivo& o : outros)
        p -= o.valor;
    return p;
}

// Empty when a table cannot be declared, when the query fails, or when no aditivo row or no
// matching Clifor row is found.
std::optional<ContratoAditivo> LeContratoAditivo(BaseDados& base, int filial, const QString& cod, QString* erro)
{
    if (!base.garanteDeclaradas({"Aditivo.DB", "Aditivo_Outros.DB", "Clifor.DB", "Banco.DB", "Aditdupl.DB", "Duplicat.DB"}, erro))
        return std::nullopt;
    Consulta a(base, QStringLiteral("SELECT A.Data_Cad, A.Contratant, A.NomeContratante, A.Banco, C.Cod_Contab, C.Cod_Clifor "
                                    "FROM Aditivo A LEFT JOIN Clifor C ON C.Filial = ? AND C.Cod_Clifor = A.Contratant "
                                    "WHERE A.Filial = ? AND A.Cod_Aditiv = ?"),
               {filial, filial, cod});
    if (!a.executa(erro))
        return std::nullopt;
    // The left join leaves C.Cod_Clifor null when the contratante is missing from Clifor; a
    // missing aditivo gives the same message.
    if (!a.proximo() || a.valor(5).isNull()) {
        DefineErro(erro, QStringLiteral("Erro ao localizar contratante. Saia da tela e tente novamente!"));
        return std::nullopt;
    }
    ContratoAditivo c;
    c.filial = filial;
    c.codAditiv = cod;
    c.dataCad = a.data(QStringLiteral("Data_Cad"));
    c.contratante = int(a.inteiro(QStringLiteral("Contratant")));
    c.nome = a.texto(QStringLiteral("NomeContratante"));
    c.somas = SomaTitulosAditivo(base, filial, cod);
    // Counts only the Aditdupl links that still match a Duplicat row on branch, sistema, sacado,
    // duplicata and entry date.
    c.titulos = Consulta::escalar(base, QStringLiteral("SELECT COUNT(*) FROM Aditdupl A, Duplicat D WHERE A.Aditivo = ? "
                                                       "AND A.Filial = ? AND D.Filial = A.Filial AND D.SISTEMA = A.SISTEMA "
                                                       "AND D.Cod_Clifor = A.Cod_Clifor AND D.DUPLICATA = A.DUPLICATA "
                                                       "AND D.DATA_ENT = A.DATA_ENT"),
                                  {cod, filial})
                    .toInt();
    c.outros = LinhasAditivo(base, QStringLiteral("Aditivo_Outros"), filial, cod);
    ContasFechamento contas;
    // The contratante's Cod_Contab is the account of the gross line and, minus one, of the AD
    // VALOREM line.
    contas.contratante = int(a.inteiro(QStringLiteral("Cod_Contab")));
    contas.desagio = ContaConfigurada(Sessao().ContaCtbDesagio);
    contas.reembolsoCobranca = ContaConfigurada(Sessao().ContaCtbReembolsoCobranca);
    contas.iof = ContaConfigurada(Sessao().ContaCtbIof);
    contas.cpmf = ContaConfigurada(Sessao().ContaCtbCpmf);
    c.linhas = InsereHistPadrao(c.somas, contas, cod, c.nome, c.dataCad);
    // An unknown bank gives an invalid value, which toInt turns into account 0.
    c.contaBanco = Consulta::escalar(base, QStringLiteral("SELECT Contabil FROM Banco WHERE Filial = ? AND Cod_Banco = ?"),
                                     {filial, a.inteiro(QStringLiteral("Banco"))})
                       .toInt();
    return c;
}

// The two arguments are passed to FilialContasFactoring in the reverse order.
int FilialContabilFactoring(int filial, int edicao) { return FilialContasFactoring(edicao, filial); }

// All four session accounts must be configured; one returning 0 is enough to fail.
bool ContasContratoConfiguradas()
{
    const DadosSessao& s = Sessao();
    for (const QString& t : {s.ContaCtbDesagio, s.ContaCtbReembolsoCobranca, s.ContaCtbIof, s.ContaCtbCpmf})
        if (ContaConfigurada(t) == 0)
            return false;
    return true;
}

// Branch 2 and code "00042" give "ADITIVO:2:00042"; the same string tags each entry and names the
// batch's origin in BotaoConfirmaCtbClick.
QString OrigemContratoAditivo(int filial, const QString& cod) { return QStringLiteral("ADITIVO:%1:%2").arg(filial).arg(cod); }

QList<LancamentoContabil> LancaContabilAditivo(BaseDados& base, const ContratoAditivo& c, int filialCtb, int lojaEmpresa,
                                               const QDate& hoje)
{
    base.garanteDeclarada(QStringLiteral("Contas.DB"));
    LancamentoContabil m;
    m.filial = filialCtb;
    // The year and month field is the first six digits of the batch number derived from the
    // registration date.
    m.numLote = NumeroLoteContabil(c.dataCad);
    m.tipoLote = 1;
    m.anoMes = QString::number(m.numLote).left(6);
    m.dtMovim = c.dataCad;
    m.dtLancam = hoje;
    m.codClifor = c.contratante;
    m.codNegocio = lojaEmpresa;
    m.documento = c.codAditiv;
    m.origem = OrigemContratoAditivo(c.filial, c.codAditiv);
    m.sistemaLote = QStringLiteral("C");
    // An account missing from Contas is posted as 0, which BotaoConfirmaCtbClick then counts as an
    // entry without an account.
    auto conta = [&](int x) { return ContaExiste(base, filialCtb, x) ? x : 0; };
    QList<LancamentoContabil> l;
    LancamentoContabil lx = m;
    lx.marcacao = QStringLiteral("LX");
    lx.dC = QStringLiteral("1");
    lx.valor = c.liquidoPago();
    // Unlike the standard lines, the LX history uses the aditivo code as stored, leading zeros
    // included.
    lx.historico = QStringLiteral("Valor Operacao Desconto Titulos Aditivo Nr. ") + c.codAditiv + QLatin1Char(' ') + c.nome;
    lx.codReduz = conta(c.contaBanco);
    l << lx;
    for (const LinhaCalculoContrato& x : c.linhas) {
        LancamentoContabil e = m;
        e.marcacao = QStringLiteral("Ax");
        e.valor = x.valor;
        // A "+" line becomes dC "0" and every other line "1"; LX and the extra lines are always
        // "1".
        e.dC = x.operacao == QLatin1String("+") ? QStringLiteral("0") : QStringLiteral("1");
        e.historico = x.descHistoricoCTB;
        e.codReduz = conta(x.codContaCTB);
        l << e;
    }
    for (const LinhaAditivo& o : c.outros) {
        LancamentoContabil e = m;
        e.marcacao = QStringLiteral("Ax");
        e.valor = o.valor;
        e.dC = QStringLiteral("1");
        e.historico = o.descHistorico + QStringLiteral(" cfe Aditivo nr. ") + c.codAditiv + QLatin1Char(' ') + c.nome;
        e.codReduz = conta(o.codConta);
        l << e;
    }
    return l;
}

// Reads the split ordered by item. When none exists, it seeds item 1 from the given entry, with
// the history cut to 60 characters, then reads again.
QList<DesdobramentoLiquido> DesdobramentoAditivo(BaseDados& base, int filial, const QString& cod,
                                                 const LancamentoContabil& operacao)
{
    QList<DesdobramentoLiquido> r;
    if (!base.garanteDeclarada(QStringLiteral("Aditivo_Ctb.DB")))
        return r;
    auto le = [&] {
        r.clear();
        Consulta q(base, QStringLiteral("SELECT Item, DescHistorico, CodConta, Valor FROM Aditivo_Ctb WHERE Filial = ? "
                                        "AND Cod_Aditiv = ? ORDER BY Item"),
                   {filial, cod});
        if (q.executa())
            while (q.proximo())
                r.append({int(q.inteiro(QStringLiteral("Item"))), q.texto(QStringLiteral("DescHistorico")),
                          int(q.inteiro(QStringLiteral("CodConta"))), q.dinheiro(QStringLiteral("Valor"))});
    };
    le();
    if (r.isEmpty()) {
        // Two desks may prepare at once: whichever comes second keeps the first one's row.
        Consulta i(base, QStringLiteral("INSERT INTO Aditivo_Ctb (Filial, Cod_Aditiv, Item, DescHistorico, CodConta, Valor) "
                                        "SELECT ?, ?, 1, ?, ?, ? WHERE NOT EXISTS (SELECT 1 FROM Aditivo_Ctb WHERE Filial = ? "
                                        "AND Cod_Aditiv = ?)"),
                   {filial, cod, operacao.historico.left(60), operacao.codReduz, operacao.valor.paraVariant(), filial, cod});
        // The insert's result is not checked: the second read returns whatever row is there, or an
        // empty list if none could be written.
        i.executa();
        le();
    }
    return r;
}

// Item 0 means a new item numbered max + 1, so the first one is 1. Deleting and then inserting the
// same item makes the save work as insert or replace. Both run inside the operation, and the
// outcome goes to ConcluiOperacao. The caller's item number is set even when the write fails.
bool GravaDesdobramento(BaseDados& base, int filial, const QString& cod, DesdobramentoLiquido& d)
{
    QString erro;
    if (!base.garanteDeclarada(QStringLiteral("Aditivo_Ctb.DB"), &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    GuardaOperacao operacao(base, &erro, GuardaOperacao::Propria);
    bool ok = operacao.ativa();
    if (ok) {
        if (d.item == 0)
            d.item = Consulta::escalar(base, QStringLiteral("SELECT COALESCE(MAX(Item), 0) + 1 FROM Aditivo_Ctb WHERE Filial = ? "
                                                            "AND Cod_Aditiv = ?"),
                                       {filial, cod})
                         .toInt();
        Consulta apaga(base, QStringLiteral("DELETE FROM Aditivo_Ctb WHERE Filial = ? AND Cod_Aditiv = ? AND Item = ?"),
                       {filial, cod, d.item});
        Consulta insere(base, QStringLiteral("INSERT INTO Aditivo_Ctb (Filial, Cod_Aditiv, Item, DescHistorico, CodConta, Valor) "
                                             "VALUES (?, ?, ?, ?, ?, ?)"),
                        {filial, cod, d.item, d.descHistorico.left(60), d.codConta, d.valor.paraVariant()});
        ok = apaga.executa(&erro) && insere.executa(&erro);
    }
    return ConcluiOperacao(operacao, ok, erro);
}

// Deletes without asking and outside an operation; a missing item still counts as success.
bool ExcluiDesdobramento(BaseDados& base, int filial, const QString& cod, int item)
{
    QString erro;
    Consulta apaga(base, QStringLiteral("DELETE FROM Aditivo_Ctb WHERE Filial = ? AND Cod_Aditiv = ? AND Item = ?"),
                   {filial, cod, item});
    const bool ok = apaga.executa(&erro);
    if (!ok)
        Dialogo().erro(erro);
    return ok;
}

// LX's own account is not checked, because LX is replaced by the split lines, whose accounts are
// checked instead.
bool BotaoConfirmaCtbClick(BaseDados& base, BaseDados& baseLote, const ContratoAditivo& c, int filialCtb,
                           const QList<LancamentoContabil>& lista, const QList<DesdobramentoLiquido>& desdobramento)
{
    baseLote.garanteDeclarada(QStringLiteral("Contas.DB"));
    int semConta = 0;
    const LancamentoContabil* lx = nullptr;
    for (const LancamentoContabil& l : lista) {
        if (l.marcacao == QLatin1String("LX")) {
            lx = &l;
            continue;
        }
        if (!ContaExiste(baseLote, filialCtb, l.codReduz))
            ++semConta;
    }
    Dinheiro soma;
    for (const DesdobramentoLiquido& d : desdobramento) {
        soma += d.valor;
        if (!ContaExiste(baseLote, filialCtb, d.codConta))
            ++semConta;
    }
    // Without an LX entry nothing is posted and no message is shown.
    if (!lx)
        return false;
    if (semConta > 0) {
        Dialogo().erro(QStringLiteral("Existe(m) %1 lançamento(s) sem conta contabil cadastrada, verifique antes de continuar...")
                           .arg(semConta));
        return false;
    }
    // A split of 600 and 350 against LX 950 passes; 600 and 300 reports a difference of -50.
    if (soma != lx->valor) {
        Dialogo().erro(QStringLiteral("Valor desdobramento do valor liquido (") + soma.formata()
                       + QStringLiteral(") é diferente do liquido : ") + lx->valor.formata() + QStringLiteral("\nDiferença : ")
                       + (soma - lx->valor).formata() + QStringLiteral("\n\nVerifique antes de continuar..."));
        return false;
    }
    // The batch holds every non-LX entry as Ax plus one entry per split item. Each split entry
    // copies LX's lot, dates and debit side, with the item's value, account and history.
    MovimentoLote m;
    m.origens << OrigemContratoAditivo(c.filial, c.codAditiv);
    for (const LancamentoContabil& l : lista)
        if (&l != lx) {
            LancamentoContabil e = l;
            e.marcacao = QStringLiteral("Ax");
            m.lancamentos << e;
        }
    for (const DesdobramentoLiquido& d : desdobramento) {
        LancamentoContabil e = *lx;
        e.marcacao = QStringLiteral("Ax");
        e.valor = d.valor;
        e.codReduz = d.codConta;
        e.historico = d.descHistorico;
        m.lancamentos << e;
    }
    m.descricao = QStringLiteral("contrato do aditivo ") + c.codAditiv;
    m.falha = QStringLiteral("O contrato do aditivo ") + c.codAditiv + QStringLiteral(" foi confirmado, mas o lote contábil não: ");
    QString erro;
    GuardaOperacao operacao(base, &erro, GuardaOperacao::Propria);
    // The comma makes the Etapa call a step that always succeeds, placed between writing the batch
    // and confirming the operation; any false result undoes the whole operation.
    const bool ok = operacao.ativa() && GravaMovimentoLote(base, baseLote, m, &erro)
                    && (Etapa(QStringLiteral("factoring"), QStringLiteral("contrato")), true) && operacao.confirma(&erro);
    if (!ok) {
        operacao.desfaz();
        Dialogo().erro(QStringLiteral("Erro ao lançar movimento contabilidade referente a este adivito, lançar manualmente...\n\n")
                       + erro);
        return false;
    }
    // Pending batches are applied only after the operation is confirmed, so an undone contract
    // leaves none to apply.
    MostraLotesAplicados(AplicaLotesPendentes(base, m.chave));
    Dialogo().mensagem(QStringLiteral("Lançamento concluido, selecione o próximo aditivo!"));
    return true;
}
