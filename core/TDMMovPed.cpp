/*
 * Holds the invoice, item, observation, stock, order, customer and title tables of one connection,
 * and installs the rules that run when TNotas is posted, deleted or cancelled and when TNotai is
 * deleted. The delete rules use the invoice's or item's key fields to remove the matching rows of
 * the satellite tables. The post rule keeps the invoice's automatic observation lines in
 * Obserfat.DB. Two positioning helpers range TNotas with TClifor, and TDuplicata on the current
 * row of the title query. The remaining members compute values from a table's current row.
 */
#include "core/TDMMovPed.h"

#include "core/Configuracao.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Rotinas.h"

TDMMovPed* DMMovPed = nullptr;

const QString TextoIpiSuspenso = QStringLiteral("SAIDA COM SUSPENSAO DE IPI, LEI 10.637 ART. 29 DE 30/12/2002.");
const QString MarcaIpiSuspenso = QStringLiteral("SAIDA COM SUSPENSAO DE IPI");
const QString PrefixoOrdemCompra = QStringLiteral("Ord.Compra: ");
const QString PrefixoCodigoCliente = QStringLiteral("Cod Cliente: ");

namespace {
// Name of the per-branch parameter that, with IpiSuspenso set, adds the IPI line even when the
// edition does not ask for it.
const QString ParametroIpiSuspenso = QStringLiteral("InserirAutomaticamenteTextoIpiSuspenso");
// Observation lines from 1000 up are the invoice's complement, not its observation.
constexpr int PrimeiraSeqComplemento = 1000;

const QStringList& CamposNota()
{
    // Key fields of an invoice, in the order the satellite deletes match them; valoresDe reads
    // their values in the same order.
    static const QStringList c{QStringLiteral("Filial"), QStringLiteral("Num_Nota"), QStringLiteral("Tipo_Nota"),
                               QStringLiteral("Cod_Clifor"), QStringLiteral("DT_ENTRADA")};
    return c;
}

QVariantList valoresDe(const Tabela& t, const QStringList& campos)
{
    QVariantList v;
    // Values come out in the order of the field names, matching the placeholders built from the
    // same list.
    for (const QString& c : campos)
        v << t.valor(c);
    return v;
}

// Deletes every row of a satellite table whose fields equal the values.
bool apagaSatelites(BaseDados& base, const QString& arquivo, const QStringList& campos, const QVariantList& valores,
                    QString* erro)
{
    // The satellite's file is declared on the connection before the SQL names its table; a failure
    // stops here.
    if (!base.garanteDeclarada(arquivo, erro))
        return false;
    QStringList cond;
    for (const QString& c : campos)
        cond << c + QStringLiteral(" = ?");
    // With CamposNota this reads DELETE FROM <table> WHERE Filial = ? AND Num_Nota = ? AND
    // Tipo_Nota = ? AND Cod_Clifor = ? AND DT_ENTRADA = ?, with the values bound in order.
    return base.executa(QStringLiteral("DELETE FROM %1 WHERE %2").arg(NomeTabelaSql(arquivo), cond.join(QStringLiteral(" AND "))),
                        valores, erro);
}
}  // namespace

TDMMovPed::TDMMovPed(BaseDados& base)
    : TNotas(base, QStringLiteral("Notas.DB")),
      TNotai(base, QStringLiteral("Notai.DB")),
      TObserfat(base, QStringLiteral("Obserfat.DB")),
      TObsCompl(base, QStringLiteral("Obserfat.DB")),
      TNotas_3(base, QStringLiteral("NOTAS3.DB")),
      TNotasDataSoft(base, QStringLiteral("NotasDataSoft.DB")),
      TCarimbosNotas(base, QStringLiteral("NOTAS_Carimbos.DB")),
      TNotai_3(base, QStringLiteral("NOTAI3.DB")),
      tbNFE_Notai_Veic(base, QStringLiteral("nfe_notai_veic.DB")),
      Tbnfe_notai_medicamentos(base, QStringLiteral("nfe_notai_medicamentos.DB")),
      TNfe_notai_imp(base, QStringLiteral("Nfe_notai_imp.DB")),
      TEstProma(base, QStringLiteral("Estproma.DB")),
      TSaldoProd(base, QStringLiteral("sldpr.DB")),
      TModeloNf(base, QStringLiteral("ModelosNotasFiscais.DB")),
      THistEst(base, QStringLiteral("HISTEST.DB")),
      TPdcps(base, QStringLiteral("Pdcps.DB")),
      TPdcpi(base, QStringLiteral("Pdcpi.DB")),
      TClifor(base, QStringLiteral("Clifor.DB")),
      TDuplicata(base, QStringLiteral("Duplicat.DB")),
      m_base(&base)
{
    // One file split by Seq_Obs: TObserfat takes the observation lines and TObsCompl the
    // complement.
    TObserfat.defineFiltro(QStringLiteral("Seq_Obs < ?"), {PrimeiraSeqComplemento});
    TObsCompl.defineFiltro(QStringLiteral("Seq_Obs > ?"), {PrimeiraSeqComplemento});
    // The lambdas capture this; the tables are members, so they never outlive the module whose
    // methods they call.
    TNotas.aoGravar = [this](Tabela& t, QString* e) { return TNotasAfterPost(t, e); };
    TNotas.antesDeExcluir = [this](Tabela& t, QString* e) { return TNotasBeforeDelete(t, e); };
    TNotas.antesDeCancelar = [this](Tabela& t) { TNotasBeforeCancel(t); };
    TNotai.antesDeExcluir = [this](Tabela& t, QString* e) { return TNotaiBeforeDelete(t, e); };
}

TDMMovPed::~TDMMovPed()
{
    fechaTabelas();
    if (DMMovPed == this)
        DMMovPed = nullptr;
}

void TDMMovPed::fechaTabelas()
{
    for (Tabela* t : {&TNotas, &TNotai, &TObserfat, &TObsCompl, &TNotas_3, &TNotasDataSoft, &TCarimbosNotas, &TNotai_3,
                      &tbNFE_Notai_Veic, &Tbnfe_notai_medicamentos, &TNfe_notai_imp, &TEstProma, &TSaldoProd,
                      &TModeloNf, &THistEst, &TPdcps, &TPdcpi, &TClifor, &TDuplicata})
        t->fecha();
}

bool TDMMovPed::PosicionaNotaDoTitulo(int filial, int numNota, int codClifor, const QDate& dataEnt, QString* erro)
{
    // Type 1 is fixed in the key, and the same list is both start and end of the range, so only
    // that invoice is read.
    const QVariantList chave{filial, numNota, 1, codClifor, dataEnt};
    // Closed first, so the index and range set here apply when it reopens below.
    TNotas.fecha();
    TNotas.defineIndice({});
    TNotas.defineFaixa(chave, chave);
    // A failed open and an empty range both return false, and TClifor is then left as it was.
    if (!TNotas.abre(erro) || TNotas.vazia())
        return false;
    // The customer is keyed by branch and code.
    const QVariantList cliente{filial, codClifor};
    TClifor.fecha();
    TClifor.defineIndice({});
    TClifor.defineFaixa(cliente, cliente);
    return TClifor.abre(erro);
}

bool TDMMovPed::QDupli(Consulta& q, int codFil, const QString& codSis, int clifor)
{
    q.defineSql(QStringLiteral("Select Filial, Sistema, Cod_Clifor, Duplicata, Data_Ent, Nota, Data_Ven\n"
                               "From Duplicat\n"
                               "Where Filial = ?\n"
                               "and Sistema = ?\n"
                               "and Cod_Clifor = ?\n"
                               "Order By Data_Ent, Nota, Data_Ven"),
                {codFil, codSis, clifor});
    // Duplicat.DB is declared on the connection before the query runs; if either step fails, the
    // result is false.
    return m_base->garanteDeclarada(QStringLiteral("Duplicat.DB")) && q.executa();
}

bool TDMMovPed::acompanhaQDupli(const Consulta& q, QString* erro)
{
    // The key is rebuilt from the query's current row, with Data_Ent turned into a date by
    // Consulta::dataDe.
    const QVariantList chave{q.valor(QStringLiteral("Filial")), q.valor(QStringLiteral("Sistema")),
                             q.valor(QStringLiteral("Cod_Clifor")), q.valor(QStringLiteral("Duplicata")),
                             Consulta::dataDe(q.valor(QStringLiteral("Data_Ent")))};
    TDuplicata.fecha();
    TDuplicata.defineFaixa(chave, chave);
    // True only when the title exists: a successful open on an empty range still returns false.
    return TDuplicata.abre(erro) && !TDuplicata.vazia();
}

Dinheiro TDMMovPed::Vlr_TotItem(const Tabela& notai)
{
    Dinheiro total;
    // Sum of these five money fields of the current row, in Dinheiro arithmetic.
    for (const char* campo : {"Bt_Icms", "Bi_Icms", "Bo_Icms", "Vlr_Ipi", "Vlr_IcmSub"})
        total += notai.dinheiro(QString::fromLatin1(campo));
    return total;
}

Dinheiro TDMMovPed::CalcTotalItem(const Tabela& notai)
{
    // Quantity times unit price is multiplied as a double, then converted: 3 at 2.5 gives 7.5.
    return Dinheiro::deDouble(notai.numero(QStringLiteral("QUANTIDADE")) * notai.numero(QStringLiteral("PRECO_UNIT")));
}

double TDMMovPed::SaldoMes() const
{
    if (!TSaldoProd.aberta())
        return 0.0;
    const QVariant v = Consulta::escalar(*m_base,
                                         QStringLiteral("SELECT SUM(Fisico) FROM sldpr WHERE Filial = ? AND Cod_Reduz = ? AND Ano_Mes = ?"),
                                         {TEstProma.valor(QStringLiteral("Filial")), TEstProma.valor(QStringLiteral("Cod_Reduz")),
                                          Hoje().toString(QStringLiteral("yyyyMM"))});
    return v.toDouble();
}

QString TDMMovPed::CALC_DESCRICAO(const Tabela& modelo)
{
    // Model and description are joined by a dash and cut to 50 characters.
    return (modelo.texto(QStringLiteral("Modelo")) + QStringLiteral(" - ") + modelo.texto(QStringLiteral("Descricao"))).left(50);
}

bool TDMMovPed::TNotasAfterPost(Tabela& notas, QString* erro)
{
    // The session's edition decides which automatic lines this installation writes.
    const int edicao = Sessao().EdicaoFilial;
    const QVariant filial = notas.valor(QStringLiteral("Filial"));
    const QVariant cliente = notas.valor(QStringLiteral("Cod_Clifor"));
    const QVariant numero = notas.valor(QStringLiteral("Num_Nota"));
    const QVariant entrada = notas.valor(QStringLiteral("DT_ENTRADA"));

    // IPI line: the invoice must be flagged IpiSuspenso, and either the edition asks for it or the
    // branch's parameter is set.
    const bool ipi = notas.logico(QStringLiteral("IpiSuspenso"))
                     && (EdicaoObsIpiCliente(edicao)
                         || ParametroLogico(QStringLiteral("Norvel"), filial.toString(), ParametroIpiSuspenso));
    const QString ordem = notas.texto(QStringLiteral("OC_DoClie"));
    // An order text that is empty or just a slash writes no line.
    const bool comOrdem = EdicaoObsOrdemCompra(edicao) && !ordem.isEmpty() && ordem != QLatin1String("/");
    const bool comCliente = EdicaoObsIpiCliente(edicao) && !cliente.isNull();
    // With nothing to write, the observation table is not opened at all.
    if (!ipi && !comOrdem && !comCliente)
        return true;

    // The invoice's own branch: a line under another branch would hang on no invoice.
    Tabela obs(*m_base, QStringLiteral("Obserfat.DB"));
    // A local table on Obserfat.DB, so TObserfat keeps its own range and row; it is ranged on this
    // invoice and limited to lines below 1000.
    const QVariantList chave{filial, cliente, numero, entrada};
    obs.defineFaixa(chave, chave);
    obs.defineFiltro(QStringLiteral("Seq_Obs < ?"), {PrimeiraSeqComplemento});
    if (!obs.abre(erro))
        return false;
    auto procura = [&](const QString& trecho) {
        // Scans from the first line and stops on a match, leaving obs on that row for mantem to
        // edit.
        for (obs.primeiro(); !obs.fim(); obs.proximo())
            if (obs.texto(QStringLiteral("OBSERFAT")).contains(trecho))
                return true;
        return false;
    };
    auto acrescenta = [&](const QString& texto) {
        int ultima = 0;
        for (obs.primeiro(); !obs.fim(); obs.proximo())
            ultima = std::max(ultima, int(obs.inteiro(QStringLiteral("Seq_Obs"))));
        obs.insere();
        obs.defineValor(QStringLiteral("Filial"), filial);
        obs.defineValor(QStringLiteral("Cod_Clifor"), cliente);
        obs.defineValor(QStringLiteral("Num_Nota"), numero);
        obs.defineValor(QStringLiteral("DT_Entrada"), entrada);
        obs.defineValor(QStringLiteral("Seq_Obs"), ultima + 1);
        obs.defineValor(QStringLiteral("OBSERFAT"), texto);
        return obs.grava(erro);
    };
    // The first line holding the prefix is rewritten; without one a line is added.
    auto mantem = [&](const QString& prefixo, const QString& texto) {
        if (!procura(prefixo))
            return acrescenta(texto);
        // An identical line is left untouched, so posting again does not rewrite it.
        if (obs.texto(QStringLiteral("OBSERFAT")) == texto)
            return true;
        if (!obs.edita(erro))
            return false;
        obs.defineValor(QStringLiteral("OBSERFAT"), texto);
        return obs.grava(erro);
    };
    // The IPI text is added only when no line holds its shorter mark, and is never rewritten.
    if (ipi && !procura(MarcaIpiSuspenso) && !acrescenta(TextoIpiSuspenso))
        return false;
    // Lines are handled in this order; the first failure returns false, and the lines written
    // before it stay saved.
    if (comOrdem && !mantem(PrefixoOrdemCompra, PrefixoOrdemCompra + ordem))
        return false;
    // Customer 42 gives the line Cod Cliente: 42.
    if (comCliente && !mantem(PrefixoCodigoCliente, PrefixoCodigoCliente + cliente.toString()))
        return false;
    return true;
}

bool TDMMovPed::TNotasBeforeDelete(Tabela& notas, QString* erro)
{
    // The deleted invoice's five key values, read while its row is still current.
    const QVariantList chave = valoresDe(notas, CamposNota());
    // Satellites are cleared one after another; && stops at the first failure and returns false,
    // leaving the later satellites untouched.
    return apagaSatelites(*m_base, QStringLiteral("NOTAS3.DB"), CamposNota(), chave, erro)
           && apagaSatelites(*m_base, QStringLiteral("NotasDataSoft.DB"), CamposNota(), chave, erro)
           && apagaSatelites(*m_base, QStringLiteral("NOTAS_Carimbos.DB"), CamposNota(), chave, erro);
}

void TDMMovPed::TNotasBeforeCancel(Tabela&)
{
    // A pending change to TNotas_3 is discarded along with the invoice's own.
    TNotas_3.cancela();
}

bool TDMMovPed::TNotaiBeforeDelete(Tabela& notai, QString* erro)
{
    // Items add Num_Item to the invoice key; a copy is extended so the shared static list keeps
    // its five fields.
    const QStringList campos = QStringList(CamposNota()) << QStringLiteral("Num_Item");
    const QVariantList chave = valoresDe(notai, campos);
    // The four item satellites are cleared the same way, stopping at the first failure.
    for (const char* arquivo : {"NOTAI3.DB", "nfe_notai_veic.DB", "nfe_notai_medicamentos.DB", "Nfe_notai_imp.DB"})
        if (!apagaSatelites(*m_base, QString::fromLatin1(arquivo), campos, chave, erro))
            return false;
    return true;
}
