/*
 * Lists one branch's receivable titles (Sistema "0") together with their aditivo, sacado and
 * contratante, in two forms. MontaConsultaTitulosAditivos builds the SQL and its positional values
 * for a chosen order. LeTitulosAditivos runs that query and turns each row into a map whose Ordem,
 * Dado1 and Dado2 keys carry the sort. MontaRelTitulosDeAditivos lays those maps out as a banded
 * landscape report with per-group and overall sums. ImprimeTitulosPorContratante instead prints
 * straight to the text printer, one contratante per section, looking up each title's payment dates
 * in BAIXADPL as it goes; ConfereTitulosContratante checks its filter's date ranges first.
 */
#include "factoring/TitulosDeAditivos.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Dinheiro.h"
#include "core/Formata.h"
#include "core/Impressao.h"
#include "core/Interacao.h"
#include "core/LogSistema.h"
#include "core/RelatorioBandas.h"
#include "titles/ChaveDuplicata.h"

#include <QFont>

namespace {

// These are the aliases the query gives its three sort columns. LeTitulosAditivos and the report
// bands read the same names, so renaming one means renaming all of them.
const QString kOrdem = QStringLiteral("Ordem");
const QString kDado1 = QStringLiteral("Dado1");
const QString kDado2 = QStringLiteral("Dado2");
// The Sistema value of the receivable titles; every query in this file filters on it.
const QString kSistemaReceber = QStringLiteral("0");

// The result names of the titles' columns (aliased, so both backends read them alike).
const char* const kCamposTitulo[] = {"Filial",    "Duplicata", "Num_Regist", "Valor",    "Data_Ent",   "Data_Ven",
                                     "Contrato",  "Contratant", "Vlr_Desag", "Vlr_AdVal", "Taxa_Cobr", "Vlr_IOF",
                                     "Vlr_CPMF",  "Dias_Prorr", "Saldo"};

// The FROM clause shared by both queries, with d as the Duplicat alias. Outer joins keep a title
// whose aditivo, sacado or contratante row is missing; its Taxa_Mes and names then come back null.
// Each join also matches on Filial.
QString Juncoes(const QString& d)
{
    return QStringLiteral("FROM Duplicat AS %1 "
                          "LEFT OUTER JOIN Aditivo AS Adi ON (%1.Filial = Adi.Filial) AND (%1.Contrato = Adi.Cod_Aditiv) "
                          "LEFT OUTER JOIN Clifor AS Sac ON (%1.Filial = Sac.Filial) AND (%1.Cod_Clifor = Sac.Cod_Clifor) "
                          "LEFT OUTER JOIN Clifor AS Con ON (%1.Filial = Con.Filial) AND (%1.Contratant = Con.Cod_Clifor) ")
        .arg(d);
}

QString CondicaoPosicao(PosicaoTitulos p, const QString& d)
{
    switch (p) {
    case PosicaoTitulos::EmAberto:
        return QStringLiteral(" AND %1.Saldo > 0").arg(d);
    case PosicaoTitulos::Pagos:
        return QStringLiteral(" AND %1.Saldo <= 0").arg(d);
    case PosicaoTitulos::SaldoNegativo:
        return QStringLiteral(" AND %1.Saldo < 0").arg(d);
    case PosicaoTitulos::Todos:
        break;
    }
    return {};
}

// Tables made sure of before either query runs; BAIXADPL is read only by
// ImprimeTitulosPorContratante.
const QStringList Tabelas{"Duplicat.DB", "Aditivo.DB", "Clifor.DB", "BAIXADPL.DB"};

// Formatter for money columns: a null value prints blank rather than zero.
QString Valor2(const QVariant& v) { return v.isNull() ? QString() : Dinheiro::deVariant(v).formata(); }

}  // namespace

// Headings and labels for each order, lined up with the Dado1/Dado2 choice in
// MontaConsultaTitulosAditivos. For Contratante, Dado1 is the due date and Dado2 the sacado's
// name, so the column heads read Vencimento and Sacado. Emissao, and any value outside the switch,
// takes the texts after it. Their date column is Vencimento, because Data_Ent is already the group
// key.
TextosTitulosAditivos TextosDaOrdem(OrdemTitulosAditivos o)
{
    switch (o) {
    case OrdemTitulosAditivos::Contratante:
        return {QStringLiteral("CONTRATANTE"), QStringLiteral("Contratante: "), QStringLiteral("Vencimento"),
                QStringLiteral("Sacado"), QStringLiteral("DO CONTRATANTE: "), QStringLiteral("Entrada")};
    case OrdemTitulosAditivos::Sacado:
        return {QStringLiteral("SACADO"), QStringLiteral("Sacado: "), QStringLiteral("Vencimento"),
                QStringLiteral("Contratante"), QStringLiteral("DO SACADO: "), QStringLiteral("Entrada")};
    case OrdemTitulosAditivos::Vencimento:
        return {QStringLiteral("VENCIMENTO"), QStringLiteral("Vencimento: "), QStringLiteral("Contratante"),
                QStringLiteral("Sacado"), QStringLiteral("DO VENCIMENTO: "), QStringLiteral("Entrada")};
    case OrdemTitulosAditivos::Emissao:
        break;
    }
    return {QStringLiteral("EMISSÃO"), QStringLiteral("Emissão "), QStringLiteral("Contratante"), QStringLiteral("Sacado"),
            QStringLiteral("DA EMISSÃO: "), QStringLiteral("Vencimento")};
}

// Builds the query into sql and valores; on false only erro is set. Placeholders run in the order
// inicio, fim, optional value floor, optional person, Sistema, Filial, and valores is appended in
// exactly that order. Example: order Sacado with pessoa 15 and no value floor gives {inicio, fim,
// 15, "0", filial}.
bool MontaConsultaTitulosAditivos(const FiltroTitulosAditivos& f, QString* sql, QVariantList* valores, QString* erro)
{
    QString ordem, dado1, dado2;
    switch (f.ordem) {
    case OrdemTitulosAditivos::Contratante:
        ordem = QStringLiteral("Con.Nome"), dado1 = QStringLiteral("D.Data_Ven"), dado2 = QStringLiteral("Sac.Nome");
        break;
    case OrdemTitulosAditivos::Sacado:
        ordem = QStringLiteral("Sac.Nome"), dado1 = QStringLiteral("D.Data_Ven"), dado2 = QStringLiteral("Con.Nome");
        break;
    case OrdemTitulosAditivos::Vencimento:
        ordem = QStringLiteral("D.Data_Ven"), dado1 = QStringLiteral("Con.Nome"), dado2 = QStringLiteral("Sac.Nome");
        break;
    case OrdemTitulosAditivos::Emissao:
        ordem = QStringLiteral("D.Data_Ent"), dado1 = QStringLiteral("Con.Nome"), dado2 = QStringLiteral("Sac.Nome");
        break;
    }
    QString s = QStringLiteral("SELECT ");
    for (const char* c : kCamposTitulo)
        s += QStringLiteral("D.%1 AS %1, ").arg(QLatin1String(c));
    s += QStringLiteral("Sac.Nome AS NomeSacado, Adi.Taxa_Mes AS Taxa_Mes, Con.Nome AS NomeContratante, "
                        "%1 AS Ordem, %2 AS Dado1, %3 AS Dado2 ")
             .arg(ordem, dado1, dado2);
    s += Juncoes(QStringLiteral("D"));
    // The date range filters Data_Ent for Emissao and Data_Ven for every other order, Contratante
    // and Sacado included.
    const QString data = f.ordem == OrdemTitulosAditivos::Emissao ? QStringLiteral("D.Data_Ent") : QStringLiteral("D.Data_Ven");
    s += QStringLiteral("WHERE %1 >= ? AND %1 <= ?").arg(data);
    QVariantList v{f.inicio, f.fim};
    const QString maior = f.valorMaior.trimmed();
    // A blank floor or the literal "0" means no value filter. Any other text must parse as money,
    // or the call fails with a message naming that text.
    if (!maior.isEmpty() && maior != QLatin1String("0")) {
        bool ok = false;
        const Dinheiro valor = Dinheiro::deTexto(maior, &ok);
        if (!ok) {
            if (erro)
                *erro = QStringLiteral("Valor inválido: ") + maior;
            return false;
        }
        s += QStringLiteral(" AND D.Valor > ?");
        v << valor.paraDouble();
    }
    // The person code narrows by contratante or by sacado only in those two orders; with
    // Vencimento or Emissao it is ignored.
    if (f.pessoa != 0 && f.ordem == OrdemTitulosAditivos::Contratante) {
        s += QStringLiteral(" AND D.Contratant = ?");
        v << f.pessoa;
    } else if (f.pessoa != 0 && f.ordem == OrdemTitulosAditivos::Sacado) {
        s += QStringLiteral(" AND D.Cod_Clifor = ?");
        v << f.pessoa;
    }
    // SaldoNegativo adds no saldo condition here, so that position returns every saldo.
    s += CondicaoPosicao(f.posicao == PosicaoTitulos::SaldoNegativo ? PosicaoTitulos::Todos : f.posicao, QStringLiteral("D"));
    // ORDER BY uses the aliases, so rows come grouped on the order's key and then sorted by Dado1
    // and Dado2.
    s += QStringLiteral(" AND D.Sistema = ? AND D.Filial = ? ORDER BY Ordem, Dado1, Dado2");
    v << kSistemaReceber << f.filial;
    *sql = s;
    *valores = v;
    return true;
}

// Runs the query and fills registros with one map per row. On any failure it returns false and
// leaves registros as it was, since clearing happens only after the query succeeds. Each map holds
// the title columns under their aliases, plus Taxa_Mes, both trimmed names and the Ordem, Dado1
// and Dado2 keys.
bool LeTitulosAditivos(BaseDados& base, const FiltroTitulosAditivos& f, QList<QVariantMap>* registros, QString* erro)
{
    QString sql;
    QVariantList valores;
    if (!base.garanteDeclaradas(Tabelas, erro) || !MontaConsultaTitulosAditivos(f, &sql, &valores, erro))
        return false;
    Consulta q(base, sql, valores);
    if (!q.executa(erro))
        return false;
    // In date orders Ordem is a date and Dado1 a name; in name orders it is the reverse, with
    // Dado1 holding Data_Ven. Dado2 is always a name. Each is converted to its type so that equal
    // keys compare equal when grouping.
    const bool ordemData = f.ordem == OrdemTitulosAditivos::Vencimento || f.ordem == OrdemTitulosAditivos::Emissao;
    registros->clear();
    while (q.proximo()) {
        QVariantMap r;
        for (const char* c : kCamposTitulo)
            r.insert(QString::fromLatin1(c), q.valor(QString::fromLatin1(c)));
        // Overwrites the raw date values from the first loop with QDate, so the report's toDate
        // check sees real dates.
        for (const char* c : {"Data_Ent", "Data_Ven"})
            r.insert(QString::fromLatin1(c), Consulta::dataDe(q.valor(QString::fromLatin1(c))));
        r.insert(QStringLiteral("Taxa_Mes"), q.valor(QStringLiteral("Taxa_Mes")));
        r.insert(QStringLiteral("NomeSacado"), q.texto(QStringLiteral("NomeSacado")).trimmed());
        r.insert(QStringLiteral("NomeContratante"), q.texto(QStringLiteral("NomeContratante")).trimmed());
        r.insert(kOrdem, ordemData ? QVariant(Consulta::dataDe(q.valor(kOrdem))) : QVariant(q.texto(kOrdem).trimmed()));
        r.insert(kDado1, ordemData ? QVariant(q.texto(kDado1).trimmed()) : QVariant(Consulta::dataDe(q.valor(kDado1))));
        r.insert(kDado2, q.texto(kDado2).trimmed());
        registros->append(r);
    }
    return true;
}

// Builds a landscape banded report over registros in the query's order, so each Ordem value forms
// one run for the group bands. The caller owns the returned report. agora stamps the header's date
// and time, while the page number is computed as each page prints.
std::unique_ptr<RelatorioBandas> MontaRelTitulosDeAditivos(OrdemTitulosAditivos ordem, const QList<QVariantMap>& registros,
                                                          const QString& tituloSistema, const QString& nomeFilial,
                                                          const QDateTime& agora)
{
    const TextosTitulosAditivos t = TextosDaOrdem(ordem);
    auto rel = std::make_unique<RelatorioBandas>();
    rel->titulo = QStringLiteral("Relação de Títulos de Aditivos");
    rel->paisagem = true;
    // The usable width between the margins; the header's right-hand texts and the last column are
    // placed against it.
    const double largura = rel->pagina().width() - 2 * rel->margem;
    QFont fonte(QStringLiteral("Liberation Sans"));
    fonte.setPointSizeF(7);
    QFont negrito = fonte;
    negrito.setBold(true);
    QFont grande = negrito;
    grande.setPointSize(14);
    const Qt::Alignment dir = Qt::AlignRight | Qt::AlignTop, esq = Qt::AlignLeft | Qt::AlignTop;

    Banda& cab = rel->adicionaBanda(TipoBanda::CabecalhoPagina, 48);
    cab.texto(QRectF(0, 0, 300, 16), tituloSistema, negrito);
    cab.texto(QRectF(0, 18, 300, 16), nomeFilial, negrito);
    cab.texto(QRectF(300, 6, largura - 460, 26), QStringLiteral("TITULOS POR ") + t.titulo, grande, Qt::AlignHCenter | Qt::AlignTop);
    const QDateTime momento = agora;
    cab.texto(QRectF(largura - 150, 0, 150, 14), QStringLiteral("DATA: ") + momento.toString(QStringLiteral("dd/MM/yyyy")), fonte, dir);
    cab.texto(QRectF(largura - 150, 14, 150, 14), QStringLiteral("HORA: ") + momento.toString(QStringLiteral("HH:mm:ss")), fonte, dir);
    cab.calculado(QRectF(largura - 150, 28, 150, 14),
                  [](const RelatorioBandas& r) { return QStringLiteral("PAG.: ") + QString::number(r.paginaAtual()); }, fonte, dir);
    cab.molduraBase = true;

    // Columns: title, result field, left edge, width, right-aligned, format.
    struct Coluna {
        QString titulo, campo;
        double x, w;
        bool direita;
        std::function<QString(const QVariant&)> formata;
    };
    // Dates print as dd/MM/yyyy and anything else as plain text, so Dado1 and Dado2 can share this
    // formatter whether the order makes them a date or a name.
    auto data = [](const QVariant& v) { return v.toDate().isValid() ? v.toDate().toString(QStringLiteral("dd/MM/yyyy")) : v.toString(); };
    // Whole days: Dias_Prorr is rounded, so 2.6 prints as 3; null prints blank.
    auto inteiro = [](const QVariant& v) { return v.isNull() ? QString() : QString::number(qRound64(v.toDouble())); };
    // Monthly rate with four decimals; null, as for a title with no aditivo row, prints blank.
    auto taxa = [](const QVariant& v) { return v.isNull() ? QString() : FormataPadrao(u"%12.4n", Dinheiro::deVariant(v)).trimmed(); };
    // Column x positions are fixed points on the page, and the last column, Saldo, takes whatever
    // width remains after 989. Entries from index 8 onward are the money columns summed in the
    // footers.
    const QList<Coluna> colunas{
        {QStringLiteral("Prr"), QStringLiteral("Dias_Prorr"), 0, 24, true, inteiro},
        {t.campo1, kDado1, 28, 150, false, data},
        {t.campo2, kDado2, 182, 160, false, data},
        {QStringLiteral("Nr.Reg.Banco"), QStringLiteral("Num_Regist"), 346, 95, false, {}},
        {QStringLiteral("Documento"), QStringLiteral("Duplicata"), 445, 62, false, {}},
        {t.colunaData, ordem == OrdemTitulosAditivos::Emissao ? QStringLiteral("Data_Ven") : QStringLiteral("Data_Ent"), 511, 58, false, data},
        {QStringLiteral("Adit."), QStringLiteral("Contrato"), 573, 50, false, {}},
        {QStringLiteral("Tx.Mes"), QStringLiteral("Taxa_Mes"), 625, 45, true, taxa},
        {QStringLiteral("Valor"), QStringLiteral("Valor"), 672, 65, true, Valor2},
        {QStringLiteral("Desagio"), QStringLiteral("Vlr_Desag"), 739, 55, true, Valor2},
        {QStringLiteral("Comiss."), QStringLiteral("Vlr_AdVal"), 796, 50, true, Valor2},
        {QStringLiteral("Tx.Cob."), QStringLiteral("Taxa_Cobr"), 848, 45, true, Valor2},
        {QStringLiteral("IOF"), QStringLiteral("Vlr_IOF"), 895, 45, true, Valor2},
        {QStringLiteral("IOF CPL."), QStringLiteral("Vlr_CPMF"), 942, 45, true, Valor2},
        {QStringLiteral("Saldo"), QStringLiteral("Saldo"), 989, largura - 989, true, Valor2},
    };
    // Each band filled before the next is added (adding may move the bands).
    Banda& tit = rel->adicionaBanda(TipoBanda::CabecalhoColunas, 16);
    for (const Coluna& c : colunas)
        tit.texto(QRectF(c.x, 2, c.w, 12), c.titulo, negrito, c.direita ? dir : esq);
    tit.molduraBase = true;
    Banda& det = rel->adicionaBanda(TipoBanda::Detalhe, 13);
    for (const Coluna& c : colunas)
        det.campo(QRectF(c.x, 0, c.w, 12), c.campo, fonte, c.direita ? dir : esq).formata = c.formata;

    Banda& grupo = rel->adicionaBanda(TipoBanda::CabecalhoGrupo, 18);
    grupo.campoGrupo = kOrdem;
    grupo.nivelGrupo = 1;
    // The group header prints the order's label followed by the key, for example "Sacado: " and
    // the sacado's name; a date key goes through the data formatter.
    grupo.campo(QRectF(0, 3, 600, 13), kOrdem, negrito).formata = [rotulo = t.rotuloOrdem, data](const QVariant& v) {
        return rotulo + data(v);
    };

    // The seven sums under their columns, on the group's records.
    auto somas = [&](Banda& b, const QString& rotulo) {
        b.molduraTopo = true;
        b.texto(QRectF(346, 3, 320, 13), rotulo, negrito);
        // colunas.mid(8) covers the Valor through Saldo columns. Each sum box starts 10 points
        // left of its column and is 10 points wider, so long totals still fit right-aligned.
        for (const Coluna& c : colunas.mid(8)) {
            b.calculado(QRectF(c.x - 10, 3, c.w + 10, 13),
                        [campo = c.campo](const RelatorioBandas& r) { return r.somaGrupo(campo).formata(); }, negrito, dir);
        }
    };
    Banda& rodape = rel->adicionaBanda(TipoBanda::RodapeGrupo, 20);
    rodape.campoGrupo = kOrdem;
    rodape.nivelGrupo = 1;
    somas(rodape, QStringLiteral("TOTAL ") + t.rotuloTotal);
    // The overall footer groups on Filial at level 0. LeTitulosAditivos reads a single Filial, so
    // this group spans every record and its sums are the grand totals.
    Banda& geral = rel->adicionaBanda(TipoBanda::RodapeGrupo, 22);
    geral.campoGrupo = QStringLiteral("Filial");
    geral.nivelGrupo = 0;
    somas(geral, QStringLiteral("TOTAL GERAL: "));
    geral.molduraBase = true;
    rel->defineRegistros(registros);
    return rel;
}

// Checks the three date ranges of the contratante listing and returns the first message found,
// setting campo to the failing range (0 emission, 1 due, 2 payment). An empty string means the
// filter passes, and campo is then left untouched. The payment range counts only for the Pagos
// position.
QString ConfereTitulosContratante(const FiltroTitulosContratante& f, int* campo)
{
    if (f.emiFim < f.emiInicio) {
        *campo = 0;
        return QStringLiteral("Emissão Final não pode ser menor que a Inicial.");
    }
    if (f.vencFim < f.vencInicio) {
        *campo = 1;
        return QStringLiteral("Vencimento Final não pode ser menor que a Inicial.");
    }
    if (f.posicao == PosicaoTitulos::Pagos && f.pagFim < f.pagInicio) {
        *campo = 2;
        return QStringLiteral("Pagamento Final não pode ser menor que a Inicial.");
    }
    return {};
}

// Prints to the chosen printer, one section per contratante, with subtotals by due date and a
// total per contratante, each section ending its page. It returns false, after showing the error,
// only when the tables or the main query fail. Otherwise it returns true, even when there are no
// rows.
bool ImprimeTitulosPorContratante(BaseDados& base, const FiltroTitulosContratante& f)
{
    QString erro;
    if (!base.garanteDeclaradas(Tabelas, &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    QString sql = QStringLiteral("SELECT Dup.Cod_Clifor AS Cod_Clifor, Dup.Duplicata AS Duplicata, Dup.Data_Ent AS Data_Ent, "
                                 "Dup.Data_Ven AS Data_Ven, Dup.Dias_Prorr AS Dias_Prorr, Dup.Num_Regist AS Num_Regist, "
                                 "Dup.Valor AS Valor, Dup.Saldo AS Saldo, Dup.Obs1 AS Obs1, Dup.Obs2 AS Obs2, "
                                 "Sac.Nome AS NomeSacado, Sac.Cidade AS Cidade, Sac.Estado AS Estado, "
                                 "Adi.Taxa_Mes AS Taxa_Mes, Con.Nome AS NomeContratante ")
        + Juncoes(QStringLiteral("Dup"))
        + QStringLiteral("WHERE Dup.Data_Ven >= ? AND Dup.Data_Ven <= ? AND Dup.Data_Emi >= ? AND Dup.Data_Emi <= ?");
    // Values in placeholder order: due range, then emission range, then the optional contratante;
    // Sistema and Filial are appended after the position condition.
    QVariantList v{f.vencInicio, f.vencFim, f.emiInicio, f.emiFim};
    if (f.contratante != 0) {
        sql += QStringLiteral(" AND Dup.Contratant = ?");
        v << f.contratante;
    }
    // Unlike the aditivo report, SaldoNegativo here narrows the rows to Saldo < 0.
    sql += CondicaoPosicao(f.posicao, QStringLiteral("Dup"));
    sql += QStringLiteral(" AND Dup.Sistema = ? AND Dup.Filial = ? ORDER BY Con.Nome, Dup.Data_Ven, Dup.Duplicata");
    v << kSistemaReceber << f.filial;
    Consulta q(base, sql, v);
    if (!q.executa(&erro)) {
        Dialogo().erro(erro);
        return false;
    }
    // The settlements of each row, in payment order.
    Consulta bx(base);
    // Runs one BAIXADPL query per row, keyed by the title's branch, system, client, number and
    // entry date in the order ChaveDuplicata::condicao expects. For Pagos it returns the first
    // payment dated inside the payment range, or a null date when none is, which drops the row.
    // For other positions it returns the last payment date, or null when there is none. A failed
    // query also gives a null date.
    auto dataPagamento = [&](const Consulta& t) -> QDate {
        bx.defineSql(QStringLiteral("SELECT DATA_PAG AS Data_Pag FROM BAIXADPL WHERE ") + ChaveDuplicata::condicao()
                     + QStringLiteral(" ORDER BY DATA_PAG, Num_Seq"),
                     {f.filial, kSistemaReceber, t.valor(QStringLiteral("Cod_Clifor")), t.valor(QStringLiteral("Duplicata")),
                      t.valor(QStringLiteral("Data_Ent"))});
        QDate ultima;
        if (!bx.executa())
            return ultima;
        while (bx.proximo()) {
            const QDate d = Consulta::dataDe(bx.valor(0));
            if (f.posicao == PosicaoTitulos::Pagos && d >= f.pagInicio && d <= f.pagFim)
                return d;
            ultima = d;
        }
        return f.posicao == PosicaoTitulos::Pagos ? QDate() : ultima;
    };

    EscolheImpressora();
    EstadoImpressao& e = Impressao();
    DadosSessao& s = Sessao();
    s.NumeroPagina = 0;
    // Lines per page fall back to the page size when none is set, and quebra starts a new header
    // six lines before that limit.
    const int linhas = e.LinhasPorPagina > 0 ? e.LinhasPorPagina : e.TamanhoPagina;
    e.TamanhoPagina = linhas;
    e.ColunasPagina = 131;
    s.LinhaAtual = 99;
    AbreImpressao();

    QString titulo;
    switch (f.posicao) {
    case PosicaoTitulos::EmAberto:
        titulo = QStringLiteral("RELACAO DE TITULOS EM ABERTO   -   CONTRATANTE: ");
        break;
    case PosicaoTitulos::Pagos:
        titulo = QStringLiteral("RELACAO DE TITULOS PAGOS   -   CONTRATANTE: ");
        break;
    default:
        titulo = QStringLiteral("RELACAO DE TITULOS   -   CONTRATANTE: ");
    }
    QString contratante;
    bool temContratante = false;
    QDate vencimento;
    Dinheiro valorVenc, saldoVenc, valorTotal, saldoTotal;
    // The due-date subtotal prints only when the range spans more than one day; with a single day
    // it would repeat the contratante's total.
    const bool variosDias = f.vencInicio != f.vencFim;
    auto valor = [](int l, int c, Dinheiro d) { ImprimeTexto(l, c, FormataPadrao(u"%12.2n", d)); };

    auto cabecalho = [&]() {
        ImprimeCabecalho(titulo + contratante, QString());
        s.LinhaAtual += 1;
        ImprimeTexto(s.LinhaAtual, 1, QStringLiteral("Vencimento Prr Sacado"));
        ImprimeTexto(s.LinhaAtual, 52,
                     QStringLiteral("Nr.Reg.Banco         Documento  Entrada    Pagamento         Valor        Saldo"));
        s.LinhaAtual += 1;
        ImprimeTexto(s.LinhaAtual, 1, QString(131, QLatin1Char('-')));
        s.LinhaAtual += 1;
    };
    auto quebra = [&]() {
        if (s.LinhaAtual > linhas - 6)
            cabecalho();
    };
    // Closes the current due-date group: adds its sums to the contratante's totals, prints the
    // rule and, for multi-day ranges, the subtotal, then clears the sums. A group whose value and
    // saldo both sum to zero, including one whose rows were all skipped, prints nothing.
    auto fechaVencimento = [&]() {
        if (valorVenc == Dinheiro() && saldoVenc == Dinheiro())
            return;
        valorTotal += valorVenc;
        saldoTotal += saldoVenc;
        ImprimeTexto(s.LinhaAtual, 106, QString(25, QLatin1Char('-')));
        if (variosDias) {
            s.LinhaAtual += 1;
            ImprimeTexto(s.LinhaAtual, 85, QStringLiteral("TOTAL DO VENCIMENTO:"));
            valor(s.LinhaAtual, 106, valorVenc);
            valor(s.LinhaAtual, 119, saldoVenc);
            s.LinhaAtual += 1;
        }
        s.LinhaAtual += 1;
        valorVenc = saldoVenc = Dinheiro();
    };
    // Prints the contratante's totals and ejects the page with DescarregaPagina, so the next
    // contratante starts on a fresh page.
    auto totalContratante = [&]() {
        ImprimeTexto(s.LinhaAtual, 85, QStringLiteral("TOTAL GERAL........:"));
        valor(s.LinhaAtual, 106, valorTotal);
        valor(s.LinhaAtual, 119, saldoTotal);
        DescarregaPagina();
        valorTotal = saldoTotal = Dinheiro();
    };

    QString ultimoEndereco;
    bool temEndereco = false;
    GravaLogSistema(s.CodigoFilial, QStringLiteral("FoTitulosPorContratante"), QStringLiteral("R"), s.CodigoUsuario, QString(),
                    QStringLiteral("Relação de Títulos por Contratante"));
    // Rows arrive sorted by contratante name and then by due date, so a change in either closes
    // the running group. This bookkeeping runs before the Pagos skip below, so a contratante whose
    // rows all lack a payment in range still gets its header page.
    while (q.proximo()) {
        const QString nome = q.texto(QStringLiteral("NomeContratante")).trimmed();
        const QDate venc = q.data(QStringLiteral("Data_Ven"));
        if (!temContratante) {
            // The first page already names its contratante.
            temContratante = true;
            contratante = nome;
            vencimento = venc;
            cabecalho();
        } else {
            quebra();
            if (nome != contratante) {
                fechaVencimento();
                totalContratante();
                // The page count restarts for each contratante's section.
                s.NumeroPagina = 0;
                contratante = nome;
                vencimento = venc;
                cabecalho();
            } else if (venc != vencimento) {
                fechaVencimento();
                vencimento = venc;
            }
        }
        const QDate pago = dataPagamento(q);
        if (f.posicao == PosicaoTitulos::Pagos && !pago.isValid())
            continue;
        const Dinheiro v = q.dinheiro(QStringLiteral("Valor")), sd = q.dinheiro(QStringLiteral("Saldo"));
        const int l = s.LinhaAtual;
        ImprimeTexto(l, 1, venc.toString(QStringLiteral("dd/MM/yyyy")));
        ImprimeTexto(l, 12, FormataPadrao(u"%3d", int64_t(qRound64(q.numero(QStringLiteral("Dias_Prorr"))))));
        ImprimeTexto(l, 16, FormataPadrao(u"%-35.35s", q.texto(QStringLiteral("NomeSacado")).trimmed()));
        ImprimeTexto(l, 52, FormataPadrao(u"%-20.20s", q.texto(QStringLiteral("Num_Regist"))));
        ImprimeTexto(l, 73, FormataPadrao(u"%-10.10s", q.texto(QStringLiteral("Duplicata"))));
        ImprimeTexto(l, 84, q.data(QStringLiteral("Data_Ent")).toString(QStringLiteral("dd/MM/yyyy")));
        // The payment date prints only for a settled title, meaning a saldo of zero or less.
        if (sd <= Dinheiro() && pago.isValid())
            ImprimeTexto(l, 95, pago.toString(QStringLiteral("dd/MM/yyyy")));
        valor(l, 106, v);
        valor(l, 119, sd);
        valorVenc += v;
        saldoVenc += sd;
        s.LinhaAtual = l + 1;
        const QString obs1 = q.texto(QStringLiteral("Obs1")).trimmed(), obs2 = q.texto(QStringLiteral("Obs2")).trimmed();
        if (f.observacoes && !(obs1 + obs2).isEmpty()) {
            quebra();
            ImprimeTexto(s.LinhaAtual, 1, QStringLiteral("*** Obs.: ") + obs1 + (obs2.isEmpty() ? QString() : QStringLiteral(" - ") + obs2));
            s.LinhaAtual += 1;
        }
        const QString sacado = q.texto(QStringLiteral("Cod_Clifor"));
        // City and state print once per run of rows for the same sacado. ultimoEndereco is not
        // reset between contratantes, so a sacado that opens a new contratante right after its own
        // rows is not repeated.
        if (f.enderecoSacado && (!temEndereco || sacado != ultimoEndereco)) {
            quebra();
            ImprimeTexto(s.LinhaAtual, 1, QStringLiteral("*** Cidade: ") + q.texto(QStringLiteral("Cidade")).trimmed()
                                              + QStringLiteral(" *** UF: ") + q.texto(QStringLiteral("Estado")).trimmed());
            s.LinhaAtual += 1;
            ultimoEndereco = sacado;
            temEndereco = true;
        }
    }
    // The last group and contratante are closed only when at least one row was read; an empty
    // result still opens and closes the printout.
    if (temContratante) {
        fechaVencimento();
        totalContratante();
    }
    FechaImpressao();
    return true;
}
