/*
 * Queries and recalculations over titles in Duplicat and their settlements in BAIXADPL. For a
 * customer's account, leTitulosConta reads titles and their settlements. gravaConta then locks
 * each title, recomputes balance and days, writes them in one transaction and folds the sums into
 * TotaisConta. RecalculaDuplicatasCliente retries locked titles one by one while the user agrees.
 * ValoresLinhaConta later fills each displayed row from those totals' daily rate and out-of-range
 * keys. The due-date list recomputes balances and re-reads the rows, and the other functions list
 * titles by bank, number, ICMS transfer, stores' payments and pending orders, or pick a code.
 */
#include "titles/ConsultasDuplicatas.h"

#include "titles/EdicoesTitulos.h"
#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/GuardaOperacao.h"
#include "core/Interacao.h"
#include "core/LogSistema.h"
#include "core/Rotinas.h"
#include "core/SelecaoMultipla.h"
#include "titles/RegrasTitulos.h"
#include "core/UniaoLojas.h"

#include <QHash>
#include <QLocale>
#include <QMap>

namespace {

// The lock namespace shared by every title lock taken and released here.
const QString kTrava = QStringLiteral("duplicat");

// Aberto adds a non-zero test on the given column, Pagas adds a zero test, and Todas adds nothing.
// Every non-empty result starts with " AND ", so it can follow an existing WHERE.
QString condicaoFiltro(FiltroSaldo f, const QString& campo)
{
    switch (f) {
    case FiltroSaldo::Aberto:
        return QStringLiteral(" AND ") + campo + QStringLiteral(" <> 0");
    case FiltroSaldo::Pagas:
        return QStringLiteral(" AND ") + campo + QStringLiteral(" = 0");
    case FiltroSaldo::Todas:
        break;
    }
    return {};
}

QVariantMap linhaDe(const Consulta& q)
{
    QVariantMap m;
    const QSqlRecord r = q.registro();
    // Names are upper-cased, so callers read "DATA_VEN" whatever case the driver reports. Columns
    // starting with DATA or DT_ are turned into QDate through Consulta::dataDe.
    for (int i = 0; i < r.count(); ++i) {
        const QString n = r.fieldName(i).toUpper();
        m.insert(n, n.startsWith(QLatin1String("DATA")) || n.startsWith(QLatin1String("DT_"))
                        ? QVariant(Consulta::dataDe(q.valor(i)))
                        : q.valor(i));
    }
    return m;
}

// A title's figures as the account reads them.
struct TituloConta {
    ChaveDuplicata chave;
    Dinheiro valor;
    QDate vencimento;
    QList<BaixaParaSaldo> baixas;
};

bool leTitulosConta(BaseDados& base, const ChaveDuplicata& modelo, bool umTitulo, QList<TituloConta>* titulos,
                    QString* erro)
{
    QString cond = QStringLiteral("Filial = ? AND SISTEMA = ? AND Cod_Clifor = ?");
    QVariantList v{modelo.filial, modelo.sistema, modelo.codClifor};
    // Without umTitulo every title of the customer in that ledger is read. With it, the model's
    // number and entry date narrow the read to one title.
    if (umTitulo) {
        cond += QStringLiteral(" AND DUPLICATA = ? AND DATA_ENT = ?");
        v << modelo.duplicata << modelo.dataEnt;
    }
    Consulta t(base, QStringLiteral("SELECT DUPLICATA, DATA_ENT, VALOR, DATA_VEN FROM Duplicat WHERE ") + cond
                         + QStringLiteral(" ORDER BY DUPLICATA, DATA_ENT"),
               v);
    if (!t.executa(erro))
        return false;
    QHash<QString, int> porChave;
    // The separator character keeps the number and date apart in the lookup key, e.g. "123" plus
    // the separator plus "2020-01-05".
    auto chave = [](const QString& d, const QDate& e) { return d + QChar(0x1f) + e.toString(Qt::ISODate); };
    while (t.proximo()) {
        TituloConta c;
        c.chave = modelo;
        c.chave.duplicata = t.texto(QStringLiteral("DUPLICATA"));
        c.chave.dataEnt = t.data(QStringLiteral("DATA_ENT"));
        c.valor = t.dinheiro(QStringLiteral("VALOR"));
        c.vencimento = t.data(QStringLiteral("DATA_VEN"));
        // Indexes are recorded before the append, so each one points at the title just added.
        porChave.insert(chave(c.chave.duplicata, c.chave.dataEnt), int(titulos->size()));
        titulos->append(c);
    }
    // Each column is prefixed with B. so the same condition applies to BAIXADPL in the join. The
    // bind values v fit unchanged because the placeholders keep their order, e.g. "Filial = ? AND
    // SISTEMA = ?" becomes "B.Filial = ? AND B.SISTEMA = ?".
    QString condB = cond;
    condB.replace(QLatin1String("Filial"), QLatin1String("B.Filial"))
        .replace(QLatin1String("SISTEMA"), QLatin1String("B.SISTEMA"))
        .replace(QLatin1String("Cod_Clifor"), QLatin1String("B.Cod_Clifor"))
        .replace(QLatin1String("DUPLICATA"), QLatin1String("B.DUPLICATA"))
        .replace(QLatin1String("DATA_ENT"), QLatin1String("B.DATA_ENT"));
    // The LEFT JOIN keeps settlements whose history code has no HISTCC row, and HC is then NULL.
    Consulta b(base,
               QStringLiteral("SELECT B.DUPLICATA, B.DATA_ENT, B.VALOR, B.DATA_PAG, B.Cod_Histo, H.Cod_Histo AS HC, "
                              "H.TIPO_HISTO FROM BAIXADPL B LEFT JOIN HISTCC H ON H.Cod_Histo = B.Cod_Histo WHERE ")
                   + condB + QStringLiteral(" ORDER BY B.DUPLICATA, B.DATA_ENT, B.Num_Seq"),
               v);
    if (!b.executa(erro))
        return false;
    while (b.proximo()) {
        const int i = porChave.value(chave(b.texto(QStringLiteral("DUPLICATA")), b.data(QStringLiteral("DATA_ENT"))), -1);
        // A settlement whose title was not read is ignored.
        if (i < 0)
            continue;
        BaixaParaSaldo s;
        s.valor = b.dinheiro(QStringLiteral("VALOR"));
        s.dataPag = b.data(QStringLiteral("DATA_PAG"));
        s.codHisto = int(b.inteiro(QStringLiteral("Cod_Histo")));
        // This tells the balance rule whether the history exists, even when Cod_Histo itself is
        // filled.
        s.historicoExiste = !b.valor(QStringLiteral("HC")).isNull();
        s.tipoHisto = b.texto(QStringLiteral("TIPO_HISTO"));
        (*titulos)[i].baixas.append(s);
    }
    return true;
}

// What one pass leaves for its caller: warnings to show, and keys whose lock was refused.
struct PassoConta {
    QStringList avisos;
    QList<ChaveDuplicata> travados;
};

// One transaction over the titles read: locks, recompute, write, sums.
bool gravaConta(BaseDados& base, const QList<TituloConta>& titulos, double taxaMes, int diasSemJuro, int edicao,
                const QDate& hoje, bool somaValor, TotaisConta* tot, PassoConta* passo, QString* erro)
{
    // The daily rate is worked out once per pass.
    const Dinheiro r = TaxaDiariaConta(taxaMes);
    GuardaOperacao operacao(base, erro, GuardaOperacao::Propria);
    if (!operacao.ativa())
        return false;
    TotaisConta parcial;
    QStringList travas;
    bool ok = true;
    // Sums go to a local TotaisConta and reach tot only if the transaction commits, so a failed
    // pass adds nothing.
    for (const TituloConta& t : titulos) {
        // The face value is counted before the lock test, so a locked title is already in total.
        // For that reason retries pass somaValor false.
        if (somaValor)
            parcial.total += t.valor;
        const QString trava = ChaveTravaDuplicata(t.chave);
        // A refused lock skips the title and leaves its saldo, pago and row untouched. The key
        // goes to travados for a retry.
        if (!base.travaRegistro(kTrava, trava)) {
            passo->travados << t.chave;
            continue;
        }
        travas << trava;
        const SaldoCalculado s =
            CalculaSaldoDuplicata(t.valor, t.vencimento, 0, t.baixas, edicao, hoje, RegraSaldoConta(), &passo->avisos);
        parcial.pago += s.pago;
        parcial.saldo += s.saldo;
        // Titles with a zero balance still have Saldo and Dias written, but nothing is added to
        // the balance with interest.
        switch (s.saldo.sinal()) {
        case Dinheiro::Sinal::ForaDoLimite:
            // No number to save: the title keeps what it had, named, and the walk goes on; the
            // totals that take it in are out of range too.
            passo->avisos << t.chave.duplicata + QStringLiteral(": ") + MensagemValorForaDoLimite;
            parcial.saldoComJuros += s.saldo;
            parcial.saldoForaDoLimite << t.chave;
            continue;
        case Dinheiro::Sinal::Zero:
            break;
        case Dinheiro::Sinal::Negativo:
        case Dinheiro::Sinal::Positivo:
            parcial.saldoComJuros += ComJuroConta(s.saldo, s.dias, diasSemJuro, r);
            break;
        }
        // The new balance and days are bound first, then the five key values in the order
        // ChaveDuplicata::condicao expects.
        Consulta u(base,
                   QStringLiteral("UPDATE Duplicat SET Saldo = ?, Dias = ? WHERE ") + ChaveDuplicata::condicao(),
                   QVariantList{s.saldo.paraVariant(), double(s.dias)} + t.chave.valores());
        if (!u.executa(erro)) {
            ok = false;
            break;
        }
    }
    // Every lock taken is released before the commit or rollback, including when an update failed
    // part way.
    for (const QString& k : std::as_const(travas))
        base.liberaRegistro(kTrava, k);
    ok = operacao.conclui(ok, erro);
    if (ok) {
        tot->total += parcial.total;
        tot->pago += parcial.pago;
        tot->saldo += parcial.saldo;
        tot->saldoComJuros += parcial.saldoComJuros;
        tot->saldoForaDoLimite += parcial.saldoForaDoLimite;
    }
    return ok;
}

}  // namespace

FiltroSaldo FiltroSaldoDoTexto(const QString& texto)
{
    // The match is exact and case-sensitive; any other text, empty included, gives the open
    // titles.
    if (texto == QLatin1String("PAGAS"))
        return FiltroSaldo::Pagas;
    if (texto == QLatin1String("TODAS"))
        return FiltroSaldo::Todas;
    return FiltroSaldo::Aberto;
}

bool InteiroDaCaixa(const QString& texto, qint64* valor, QString* mensagem)
{
    const QString t = texto.trimmed();
    // Blank input counts as 0 and is accepted.
    if (t.isEmpty()) {
        *valor = 0;
        return true;
    }
    bool ok = false;
    *valor = t.toLongLong(&ok);
    if (!ok && mensagem)
        *mensagem = QStringLiteral("'") + texto + QStringLiteral("' não é um número inteiro válido");
    return ok;
}

Dinheiro TaxaDiariaConta(double taxaMes)
{
    // taxa x 10^4 / 3000 gives the daily rate in ten-thousandths.
    const int64_t t = Dinheiro::deDouble(taxaMes).decimos4();
    const int64_t a = t < 0 ? -t : t;
    int64_t q = a / 3000;
    const int64_t resto = a % 3000;
    // Halves round to even. Taking 2.0 as 20000 ten-thousandths: 20000/3000 gives 6 with remainder
    // 2000, and 4000 > 3000 gives 7. For 4500, the tie with odd 1 gives 2, and for 1500, the tie
    // with even 0 stays 0.
    if (resto * 2 > 3000 || (resto * 2 == 3000 && (q % 2) == 1))
        ++q;
    // The sign is taken off for the rounding and put back, so negative rates round symmetrically.
    return Dinheiro::deDecimos4(t < 0 ? -q : q);
}

Dinheiro ComJuroConta(Dinheiro saldo, qint64 dias, int diasSemJuro, Dinheiro taxaDiaria)
{
    // Interest starts only once days exceed diasSemJuro strictly. With diasSemJuro 5, a title 5
    // days late keeps its balance unchanged.
    if (!(dias > diasSemJuro))
        return saldo;
    // days x rate, then the balance x that to cents; past the range, or of a balance out of it, the mark.
    const Dinheiro fator = taxaDiaria.vezes(Dinheiro::deDecimos4(dias), Dinheiro::deDecimos4(1));
    return saldo + saldo.vezes(fator, Dinheiro::deInteiro(1), 2);
}

void ValoresLinhaConta(QVariantMap& linha, const TotaisConta& totais, int diasSemJuro)
{
    // A title whose balance was out of range in the last recalculation shows the mark in both
    // SALDO and COMJURO, not the stored figures.
    if (totais.saldoForaDoLimite.contains(ChaveDuplicata::daLinha(linha))) {
        const QVariant semNumero = Dinheiro::marca().paraVariant();
        linha.insert(QStringLiteral("SALDO"), semNumero);
        linha.insert(QStringLiteral("COMJURO"), semNumero);
        return;
    }
    // DIAS comes from the stored row and is rounded to a whole count before the interest is
    // applied.
    linha.insert(QStringLiteral("COMJURO"),
                 ComJuroConta(Dinheiro::deVariant(linha.value(QStringLiteral("SALDO"))),
                              qRound64(linha.value(QStringLiteral("DIAS")).toDouble()), diasSemJuro, totais.taxaDiaria)
                     .paraVariant());
}

const RegraSaldo& RegraSaldoConta()
{
    static const RegraSaldo r{{10, 78, 121, 212, 260}, {10, 78, 121, 126}, true,
                              QStringLiteral("Historico nao cadastrado: ")};
    return r;
}

bool RecalculaDuplicatasCliente(BaseDados& base, int filial, const QString& sistema, qint64 codClifor,
                                double taxaMes, int diasSemJuro, int edicao, const QDate& hoje, TotaisConta* totais)
{
    *totais = {};
    // The daily rate is kept in the totals so that ValoresLinhaConta can use the same rate for
    // each row.
    totais->taxaDiaria = TaxaDiariaConta(taxaMes);
    QString erro;
    if (!base.garanteDeclaradas({"Duplicat.DB", "BAIXADPL.DB", "HISTCC.DB"}, &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    // The model carries only branch, ledger and customer. Number and date stay empty because the
    // first read covers all titles.
    const ChaveDuplicata modelo{filial, sistema, int(codClifor), {}, {}};
    QList<TituloConta> titulos;
    PassoConta passo;
    bool ok = leTitulosConta(base, modelo, false, &titulos, &erro)
              && gravaConta(base, titulos, taxaMes, diasSemJuro, edicao, hoje, true, totais, &passo, &erro);
    // Warnings are shown even when the pass failed, before the error.
    for (const QString& a : std::as_const(passo.avisos))
        Dialogo().mensagem(a);
    if (!ok) {
        Dialogo().erro(erro);
        return false;
    }
    for (const ChaveDuplicata& k : std::as_const(passo.travados)) {
        // Each locked title is offered again until it is written or the user cancels. A cancelled
        // title stays out of pago, saldo and the balance with interest, and the function still
        // returns true.
        while (Dialogo().okCancela(QStringLiteral("Existe outro usuário alterando este registro"),
                                   QStringLiteral("Registro bloqueado"))) {
            QList<TituloConta> um;
            PassoConta de;
            // Retries pass somaValor false because the first pass already added the face value.
            if (!leTitulosConta(base, k, true, &um, &erro)
                || !gravaConta(base, um, taxaMes, diasSemJuro, edicao, hoje, false, totais, &de, &erro)) {
                Dialogo().erro(erro);
                return false;
            }
            for (const QString& a : std::as_const(de.avisos))
                Dialogo().mensagem(a);
            if (de.travados.isEmpty())
                break;
        }
    }
    return true;
}

SqlComValores SqlTitulosConta(int filial, const QString& sistema, qint64 codClifor, FiltroSaldo filtro,
                              const QDate& desde, const QString& ordem)
{
    SqlComValores r;
    r.sql = QStringLiteral("SELECT * FROM Duplicat WHERE Filial = ? AND SISTEMA = ? AND Cod_Clifor = ?")
            + condicaoFiltro(filtro, QStringLiteral("Saldo"));
    r.valores = {filial, sistema, codClifor};
    // An invalid date leaves the due date without a lower bound.
    if (desde.isValid()) {
        r.sql += QStringLiteral(" AND DATA_VEN >= ?");
        r.valores << desde;
    }
    // Any order text other than DUPLICATA or EMISSAO sorts by due date, then number.
    if (ordem == QLatin1String("DUPLICATA"))
        r.sql += QStringLiteral(" ORDER BY DUPLICATA");
    else if (ordem == QLatin1String("EMISSAO"))
        r.sql += QStringLiteral(" ORDER BY DATA_ENT, DUPLICATA");
    else
        r.sql += QStringLiteral(" ORDER BY DATA_VEN, DUPLICATA");
    return r;
}

bool LePedidosPendentes(BaseDados& base, int filial, qint64 codClifor, PedidosPendentes* p, QString* erro)
{
    *p = {};
    if (!base.garanteDeclaradas({"Pdcps.DB", "Pdcpi.DB"}, erro))
        return false;
    Consulta q(base,
               QStringLiteral("SELECT P.Num_PdCp, P.Dt_Emissao, I.Quantidade, I.Qt_Entrege, I.Qt_Cancela, I.Preco_Unit "
                              "FROM Pdcps P JOIN Pdcpi I ON I.Filial = P.Filial AND I.SISTEMA = P.SISTEMA "
                              "AND I.Num_PdCp = P.Num_PdCp AND I.Cod_Clifor = P.Cod_Clifor "
                              "WHERE P.Filial = ? AND P.SISTEMA = '0' AND P.Cod_Clifor = ? AND P.Tipo = 'VAL' "
                              "AND (P.Situacao IS NULL OR P.Situacao <= '2')"),
               {filial, codClifor});
    if (!q.executa(erro))
        return false;
    while (q.proximo()) {
        // The pending quantity is the ordered amount less the delivered and cancelled amounts,
        // e.g. 10 − (4 + 1) = 5. Nothing pending, or an over-delivery, skips the item.
        const Dinheiro pendente = Dinheiro::deDouble(q.numero(QStringLiteral("Quantidade"))
                                                     - (q.numero(QStringLiteral("Qt_Entrege"))
                                                        + q.numero(QStringLiteral("Qt_Cancela"))));
        if (!(pendente > Dinheiro()))
            continue;
        // For example, 5 pending at 2.50 adds 12.50 to one of the two buckets.
        const Dinheiro v = Dinheiro::deDouble(pendente.paraDouble() * q.numero(QStringLiteral("Preco_Unit")));
        const QDate e = q.data(QStringLiteral("Dt_Emissao"));
        (e.isValid() && e.day() <= 15 ? p->dia15 : p->dia30) += v;
    }
    return true;
}

// --- titles by due or issue date

const QStringList ColunasListaVencimento{
    QStringLiteral("Filial"),     QStringLiteral("SISTEMA"),    QStringLiteral("Cod_Clifor"),
    QStringLiteral("DUPLICATA"),  QStringLiteral("DATA_ENT"),   QStringLiteral("DATA_EMI"),
    QStringLiteral("DATA_VEN"),   QStringLiteral("VALOR"),      QStringLiteral("Saldo"),
    QStringLiteral("Dias"),       QStringLiteral("Cod_Banco"),  QStringLiteral("OBS1"),
    QStringLiteral("Nota"),       QStringLiteral("Contrato"),   QStringLiteral("Contratant"),
    QStringLiteral("Dias_Prorr"), QStringLiteral("Vlr_Desag"), QStringLiteral("Vlr_AdVal"),
    QStringLiteral("Taxa_Cobr"),  QStringLiteral("Vlr_IOF"),    QStringLiteral("Vlr_CPMF"),
    QStringLiteral("VALOR_NOTA"), QStringLiteral("C.Nome AS NomeCli"),
};

// The share overdue is shown as a Brazilian-formatted percentage, e.g. 25 overdue of 200 gives
// "12,50".
QString TotaisVencimento::percentual() const
{
    // A zero or negative total gives "0,00" without dividing.
    if (!(total > Dinheiro()))
        return QStringLiteral("0,00");
    const double p = emAtraso.paraDouble() * 100.0 / total.paraDouble();
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(p, 'f', 2);
}

CorLinha CorDaLinha(Dinheiro saldo, const QDate& vencimento, const QDate& hoje)
{
    // The tests run in order, so a zero balance is settled even when it is past due. Negative
    // balances and titles with an invalid due date fall through to Normal.
    if (saldo.zero())
        return CorLinha::Liquidada;
    if (saldo > Dinheiro() && vencimento == hoje)
        return CorLinha::VencendoHoje;
    if (saldo > Dinheiro() && vencimento.isValid() && vencimento < hoje)
        return CorLinha::Vencida;
    return CorLinha::Normal;
}

namespace {
bool leListaVencimento(BaseDados& base, int filial, const QString& sistema, const FiltroVencimento& f,
                       QList<TituloComBaixas>* titulos, QString* erro)
{
    // Issue and due ranges are always bound, so both must be valid dates for rows to match.
    QString filtro = QStringLiteral(" AND D.DATA_EMI >= ? AND D.DATA_EMI <= ? AND D.DATA_VEN >= ? AND D.DATA_VEN <= ?");
    QVariantList v{f.emissaoIni, f.emissaoFim, f.vencimentoIni, f.vencimentoFim};
    filtro += condicaoFiltro(f.filtro, QStringLiteral("D.Saldo"));
    if (f.cliente != 0) {
        filtro += QStringLiteral(" AND D.Cod_Clifor = ?");
        v << f.cliente;
    }
    // For these editions, customers whose name starts with "FUNC " are left out, while customers
    // with no name are kept.
    if (EdicaoVendaFuncionario(f.edicao)) {
        filtro += QStringLiteral(" AND (C.Nome IS NULL OR NOT (C.Nome LIKE ?))");
        v << QStringLiteral("FUNC %");
    }
    if (f.contratante != 0) {
        filtro += QStringLiteral(" AND D.Contratant = ?");
        v << f.contratante;
    }
    // Leaves out titles whose issue and due dates are the same.
    if (f.soAPrazo)
        filtro += QStringLiteral(" AND D.DATA_EMI <> D.DATA_VEN");
    const QString ordem = f.porEmissao ? QStringLiteral("D.Filial, D.SISTEMA, D.DATA_EMI, D.Cod_Clifor, D.DUPLICATA")
                                       : QStringLiteral("D.Filial, D.SISTEMA, D.DATA_VEN, D.Cod_Clifor, D.DUPLICATA");
    return LeTitulosComBaixas(base, filial, sistema, ColunasListaVencimento, filtro, v, ordem, CorteBaixas{}, titulos,
                              erro, QStringLiteral(" JOIN Clifor C ON C.Filial = D.Filial AND C.Cod_Clifor = D.Cod_Clifor"));
}
}  // namespace

bool ConsultaVencimento(BaseDados& base, int filial, const QString& sistema, const FiltroVencimento& f,
                        bool atualizaSaldo, const QDate& hoje, QList<QVariantMap>* linhas, TotaisVencimento* totais,
                        QString* erro)
{
    linhas->clear();
    *totais = {};
    if (!base.garanteDeclaradas({"Clifor.DB"}, erro))
        return false;
    QList<TituloComBaixas> titulos;
    if (!leListaVencimento(base, filial, sistema, f, &titulos, erro))
        return false;
    // Stored balances are recomputed for exactly the titles the list shows, with keys built from
    // the upper-cased column names.
    if (atualizaSaldo && !titulos.isEmpty()) {
        QList<ChaveDuplicata> chaves;
        for (const TituloComBaixas& t : std::as_const(titulos))
            chaves << ChaveDuplicata{t.campo(QStringLiteral("FILIAL")).toInt(), t.campo(QStringLiteral("SISTEMA")).toString(),
                                     t.campo(QStringLiteral("COD_CLIFOR")).toInt(),
                                     t.campo(QStringLiteral("DUPLICATA")).toString(),
                                     Consulta::dataDe(t.campo(QStringLiteral("DATA_ENT")))};
        if (RecalculaSaldoTitulos(chaves, &base) < 0) {
            DefineErro(erro, QStringLiteral("Falha ao atualizar o saldo da consulta."));
            return false;
        }
    }
    for (const TituloComBaixas& t : std::as_const(titulos)) {
        const QDate venc = Consulta::dataDe(t.campo(QStringLiteral("DATA_VEN")));
        // A title counts as overdue only from the day after its due date.
        const bool vencido = venc.isValid() && hoje > venc;
        totais->total += t.valor();
        totais->pago += t.soma.pago;
        if (vencido)
            totais->emAtraso += t.valor() - t.soma.pago;
    }
    // The list is read again so that each row shows the balance just written. The totals above
    // come from the first read.
    if (atualizaSaldo && !titulos.isEmpty()) {
        titulos.clear();
        if (!leListaVencimento(base, filial, sistema, f, &titulos, erro))
            return false;
    }
    for (const TituloComBaixas& t : std::as_const(titulos)) {
        QVariantMap m = t.mapa();
        // Dates in the rows become QDate values, the same normalisation linhaDe applies.
        for (const char* d : {"DATA_ENT", "DATA_EMI", "DATA_VEN"})
            m.insert(QString::fromLatin1(d), Consulta::dataDe(m.value(QString::fromLatin1(d))));
        m.insert(QStringLiteral("PAGO"), t.soma.pago.paraVariant());
        linhas->append(m);
    }
    return true;
}

int AlteraBancoDuplicatas(BaseDados& base, const QList<ChaveDuplicata>& titulos, int novoBanco, const QString& resumo,
                          QString* erro)
{
    if (!base.garanteDeclaradas({"Duplicat.DB"}, erro))
        return -1;
    const DadosSessao& s = Sessao();
    const QDateTime agora = QDateTime::currentDateTime();
    const QString janela = QStringLiteral("FoConsDupliVencto");
    GuardaOperacao operacao(base, erro, GuardaOperacao::Propria);
    if (!operacao.ativa())
        return -1;
    int n = 0;
    // One summary line for the whole change is logged first. If that log write fails, no title is
    // changed and the transaction is rolled back.
    bool ok = GravaLinhaLogSistema(agora, s.CodigoFilial, janela, QStringLiteral("E"), s.CodigoUsuario, QString(),
                                   QStringLiteral("Edição de duplicatas troca de banco para codigo ")
                                       + QString::number(novoBanco) + resumo,
                                   erro);
    for (int i = 0; ok && i < titulos.size(); ++i) {
        const ChaveDuplicata& k = titulos[i];
        Consulta q(base,
                   QStringLiteral("SELECT Cod_Banco, DATA_VEN FROM Duplicat WHERE ") + ChaveDuplicata::condicao(),
                   k.valores());
        if (!q.executa(erro)) {
            ok = false;
            break;
        }
        // A key with no matching title is skipped and not counted. The progress step is not
        // advanced for it.
        if (!q.proximo())
            continue;
        // The old bank is read before the update so that the log line can name both codes.
        const QString linha = QStringLiteral("Edição de duplicatas troca de banco de ")
                              + QString::number(q.inteiro(QStringLiteral("Cod_Banco"))) + QStringLiteral(" para codigo ")
                              + QString::number(novoBanco) + QStringLiteral(" Duplicata ") + k.duplicata
                              + QStringLiteral(" Clifor ") + QString::number(k.codClifor) + QStringLiteral(" Data Ent ")
                              + k.dataEnt.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" Vencto ")
                              + q.data(QStringLiteral("DATA_VEN")).toString(QStringLiteral("dd/MM/yyyy"));
        ok = GravaLinhaLogSistema(agora, s.CodigoFilial, QStringLiteral("QDupli"), QStringLiteral("E"), s.CodigoUsuario,
                                  QString(), linha, erro);
        if (!ok)
            break;
        Consulta u(base,
                   QStringLiteral("UPDATE Duplicat SET Cod_Banco = ? WHERE ") + ChaveDuplicata::condicao(),
                   QVariantList{novoBanco} + k.valores());
        ok = u.executa(erro);
        if (ok)
            ++n;
        Dialogo().avancaProgresso(i + 1);
    }
    // Any failure rolls back every change, and the result is then -1 instead of a partial count.
    ok = operacao.conclui(ok, erro);
    return ok ? n : -1;
}

// --- other queries

bool ConsultaTransfIcms(BaseDados& base, int filial, const QDate& de, const QDate& ate, QList<TotalCliente>* linhas,
                        Dinheiro* total, QString* erro)
{
    linhas->clear();
    *total = {};
    if (!base.garanteDeclaradas({"Duplicat.DB", "Clifor.DB"}, erro))
        return false;
    // LIKE ignores case on SQLite: the capital letters are checked here.
    Consulta q(base,
               QStringLiteral("SELECT D.Cod_Clifor, C.Nome, D.DUPLICATA, D.VALOR FROM Duplicat D JOIN Clifor C "
                              "ON C.Filial = D.Filial AND C.Cod_Clifor = D.Cod_Clifor WHERE D.Filial = ? "
                              "AND D.SISTEMA = '0' AND D.DUPLICATA LIKE '%TI%' AND D.DATA_ENT >= ? AND D.DATA_ENT <= ?"),
               {filial, de, ate});
    if (!q.executa(erro))
        return false;
    // The map groups by name and customer code, so the result comes out ordered by name and then
    // by code.
    QMap<QPair<QString, qint64>, Dinheiro> grupos;
    while (q.proximo()) {
        // For example, "ti12" can pass LIKE on SQLite but is dropped here.
        if (!q.texto(QStringLiteral("DUPLICATA")).contains(QLatin1String("TI")))
            continue;
        grupos[{q.texto(QStringLiteral("Nome")), q.inteiro(QStringLiteral("Cod_Clifor"))}] +=
            q.dinheiro(QStringLiteral("VALOR"));
    }
    for (auto i = grupos.cbegin(); i != grupos.cend(); ++i) {
        linhas->append({i.key().second, i.key().first, i.value()});
        *total += i.value();
    }
    return true;
}

bool ConsultaPorBanco(BaseDados& base, int filial, const QString& sistema, int bancoIni, int bancoFim,
                      const QDate& vencIni, const QDate& vencFim, FiltroSaldo filtro, qint64 cliente,
                      QList<QVariantMap>* linhas, Dinheiro* total, Dinheiro* pago, QString* erro)
{
    linhas->clear();
    *total = {};
    *pago = {};
    QString f = QStringLiteral(" AND D.Cod_Banco >= ? AND D.Cod_Banco <= ? AND D.DATA_VEN >= ? AND D.DATA_VEN <= ?")
                + condicaoFiltro(filtro, QStringLiteral("D.Saldo"));
    QVariantList v{bancoIni, bancoFim, vencIni, vencFim};
    if (cliente != 0) {
        f += QStringLiteral(" AND D.Cod_Clifor = ?");
        v << cliente;
    }
    QList<TituloComBaixas> titulos;
    // The last column, the Clifor name alias, is swapped for the plain Nome column, because this
    // read has no customer join. That relies on the alias staying last in ColunasListaVencimento.
    QStringList colunas = ColunasListaVencimento;
    colunas.removeLast();
    colunas << QStringLiteral("Nome");
    if (!LeTitulosComBaixas(base, filial, sistema, colunas, f, v,
                            QStringLiteral("D.Filial, D.SISTEMA, D.Cod_Banco, D.Nome, D.DATA_VEN"), CorteBaixas{},
                            &titulos, erro))
        return false;
    // The total and paid sums cover every title the filter returns, before any row is shown.
    for (const TituloComBaixas& t : std::as_const(titulos)) {
        *total += t.valor();
        *pago += t.soma.pago;
        QVariantMap m = t.mapa();
        for (const char* d : {"DATA_ENT", "DATA_EMI", "DATA_VEN"})
            m.insert(QString::fromLatin1(d), Consulta::dataDe(m.value(QString::fromLatin1(d))));
        linhas->append(m);
    }
    return true;
}

bool ConsultaPorNumero(BaseDados& base, int filial, const QString& sistema, const QString& numero,
                       QList<QVariantMap>* linhas, QString* erro)
{
    linhas->clear();
    if (!base.garanteDeclaradas({"Duplicat.DB", "Clifor.DB"}, erro))
        return false;
    Consulta q(base,
               QStringLiteral("SELECT D.Cod_Clifor, C.Nome AS NomeCli, D.DUPLICATA, D.DATA_ENT, D.Nota, D.VALOR, D.DATA_VEN "
                              "FROM Duplicat D JOIN Clifor C ON C.Filial = D.Filial AND C.Cod_Clifor = D.Cod_Clifor "
                              "WHERE D.Filial = ? AND D.SISTEMA = ? AND D.DUPLICATA = ? ORDER BY D.Cod_Clifor, D.DATA_ENT"),
               {filial, sistema, numero});
    if (!q.executa(erro))
        return false;
    while (q.proximo())
        linhas->append(linhaDe(q));
    return true;
}

bool ConsultaPagamentosLojas(const QList<FonteLoja>& fontes, int filial, const QString& sistema, qint64 cliente,
                             const QDate& de, const QDate& ate, QList<QVariantMap>* linhas, TmpValores* tmp,
                             QString* erro)
{
    linhas->clear();
    // Slot 1 of the temporary values holds the sum of the listed payments, reset even when the
    // call then fails.
    tmp->valor(1) = {};
    if (fontes.isEmpty()) {
        DefineErro(erro, QStringLiteral("Nenhuma empresa na lista de empresas."));
        return false;
    }
    const ResultadoUniao r = UniaoLojas(
        fontes, {QStringLiteral("DUPLICATA"), QStringLiteral("DATA_ENT"), QStringLiteral("DATA_PAG"), QStringLiteral("VALOR")},
        QStringLiteral("FROM BAIXADPL WHERE Filial = ? AND SISTEMA = ? AND Cod_Clifor = ? AND DATA_PAG >= ? AND DATA_PAG <= ?"),
        {filial, sistema, cliente, de, ate},
        {QStringLiteral("LOJA"), QStringLiteral("DUPLICATA"), QStringLiteral("DATA_ENT"), QStringLiteral("DATA_PAG")});
    for (QVariantMap m : r.linhas) {
        // The store shown is ENTRADA plus one, so entry 0 shows "1".
        m.insert(QStringLiteral("LOJA"), QString::number(m.value(QStringLiteral("ENTRADA")).toInt() + 1));
        tmp->valor(1) += Dinheiro::deVariant(m.value(QStringLiteral("VALOR")));
        linhas->append(m);
    }
    // Rows merged by store code; the list keeps the entries' order.
    std::stable_sort(linhas->begin(), linhas->end(), [](const QVariantMap& a, const QVariantMap& b) {
        return a.value(QStringLiteral("ENTRADA")).toInt() < b.value(QStringLiteral("ENTRADA")).toInt();
    });
    // When some stores failed, the rows that were read and their sum are still returned, but the
    // result is false and the message names the failures.
    if (!r.falhas.isEmpty()) {
        DefineErro(erro, r.mensagemFalhas());
        return false;
    }
    return true;
}

namespace {
QString escolheCodigo(BaseDados* base, const QString& tabela, const QString& chave, int filial, const QString& janela)
{
    ArgsSelecaoMultipla a;
    a.base = base;
    // The table name is repeated as its own alias, and the key column is returned as Codigo with
    // Nome as Descricao.
    a.selecao = QStringLiteral(" SELECT ") + chave + QStringLiteral(" as Codigo, Nome as Descricao FROM ") + tabela
                + QLatin1Char(' ') + tabela;
    a.condicao = QStringLiteral(" Where filial=?");
    a.valoresCondicao = {filial};
    a.campoChave = chave;
    a.campoDescricao = QStringLiteral("Nome");
    // Only one code can be picked. The result is empty when the selection is cancelled or nothing
    // was chosen.
    a.maximo = 1;
    a.janela = janela;
    const ResultadoSelecaoMultipla r = SelecaoMultipla(a);
    return r.confirmado && !r.codigos.isEmpty() ? r.codigos.first() : QString();
}
}  // namespace

QString EscolheCodigoClifor(BaseDados* base, int filial, const QString& janela)
{
    return escolheCodigo(base, QStringLiteral("Clifor"), QStringLiteral("Cod_Clifor"), filial, janela);
}

QString EscolheCodigoBanco(BaseDados* base, int filial, const QString& janela)
{
    return escolheCodigo(base, QStringLiteral("Banco"), QStringLiteral("Cod_Banco"), filial, janela);
}
