/*
 * Lists titles by bank. prepara reads the banks in the code range, in code or name order, plus the
 * titles due in the period grouped by bank code, their payments and the document type names. corpo
 * walks the banks in that order and filters each bank's titles by document and customer name. It
 * replays payments allowed by the payment cut to get each open amount, applies tipo, and prints
 * the titles under due-date headings with day, bank and grand totals. Notes and payment lines use
 * RelTitulos helpers when chosen. Titles of a bank not in the bank list are never printed.
 */
#include "reports/RelDupliPorBanco.h"

#include "reports/EdicoesRelatorios.h"
#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/Regional.h"


namespace {
// Cap on payment lines kept per title in each of the two lists.
const int kMaxLinhasBaixa = 200;
}

struct RelDupliPorBanco::Impl {
    struct Banco {
        qint64 codigo;
        QString nome;
    };
    QList<Banco> bancos;
    // Filled from the due-date query; each bank's list keeps the SQL order.
    QHash<qint64, QList<QVariantMap>> titulos;  // by bank, in due date and number order
    QHash<QString, QList<BaixaListada>> baixas;
    QHash<qint64, QString> tipos;
};

RelDupliPorBanco::RelDupliPorBanco(BaseDados& base, const ParametrosBanco& p) : m_base(base), m_p(p), m_d(std::make_shared<Impl>())
{
    largura = 132;
}

bool RelDupliPorBanco::prepara()
{
    const DadosSessao& s = Sessao();
    // Only tipo 3 and 4 need the payment period, and only they show it in the title.
    const bool pagas = m_p.tipo == 3 || m_p.tipo == 4;
    for (const QDate& d : {m_p.hoje, m_p.vencInicial, m_p.vencFinal})
        if (!d.isValid()) {
            Dialogo().erro(QStringLiteral("Informe as datas do relatório."));
            return false;
        }
    if (pagas && (!m_p.pagInicial.isValid() || !m_p.pagFinal.isValid())) {
        Dialogo().erro(QStringLiteral("Informe o período de pagamento."));
        return false;
    }
    static const char* const textos[] = {"DUPLICATAS GERAL", "DUPLICATAS EM ABERTO", "DUPLICATAS PAGAS", "DUPL. PAGAS C/ATRAZO"};
    // tipo indexes textos from 1. Any other value leaves the label empty, so tipo 0 starts the
    // title with " VENC.: ".
    titulo = (m_p.tipo >= 1 && m_p.tipo <= 4 ? QString::fromLatin1(textos[m_p.tipo - 1]) : QString()) + QStringLiteral(" VENC.: ")
             + TextoData(m_p.vencInicial) + QStringLiteral(" A ") + TextoData(m_p.vencFinal);
    if (pagas)
        titulo += QStringLiteral("  PAG.: ") + TextoData(m_p.pagInicial) + QStringLiteral(" A ") + TextoData(m_p.pagFinal);
    titulo += QStringLiteral(" DATA BASE: ") + TextoData(m_p.hoje) + QStringLiteral(" POR ")
              + (s.SistemaAtual == QLatin1String("0") ? QStringLiteral("CLIENTE") : QStringLiteral("FORNECEDOR"));
    QString erro;
    // Shows the pending error and returns false; shared by every failure below.
    auto falha = [&] {
        Dialogo().erro(erro);
        return false;
    };
    if (!m_base.garanteDeclaradas({QStringLiteral("Banco.DB"), QStringLiteral("Duplicat.DB"),
                                   QStringLiteral("Clifor.DB")}, &erro))
        return falha();
    {
        // Name order and the name range apply only when alfabetica is set; the code range always
        // applies.
        Consulta b(m_base, QStringLiteral("SELECT Cod_Banco, NOME FROM Banco WHERE Filial = ? ORDER BY ")
                               + (m_p.alfabetica ? QStringLiteral("COALESCE(NOME, ''), Cod_Banco") : QStringLiteral("Cod_Banco")),
                   {s.CodigoFilial});
        if (!b.executa(&erro))
            return falha();
        while (b.proximo()) {
            const qint64 c = b.inteiro(QStringLiteral("Cod_Banco"));
            const QString nome = b.texto(QStringLiteral("NOME"));
            if (c >= m_p.codigoInicial && c <= m_p.codigoFinal
                && (!m_p.alfabetica || (nome >= m_p.nomeInicial && nome <= m_p.nomeFinal)))
                m_d->bancos.append({c, nome});
        }
    }
    const QString filtro = QStringLiteral(" AND D.DATA_VEN >= ? AND D.DATA_VEN <= ?");
    const QVariantList v{m_p.vencInicial, m_p.vencFinal};
    Consulta q(m_base,
               QStringLiteral("SELECT D.Cod_Banco, D.Cod_Clifor, D.DUPLICATA, D.DATA_ENT, D.DATA_VEN, D.VALOR, D.TDoc_Cod, D.OBS1, "
                              "D.OBS2, C.NOME FROM Duplicat D LEFT JOIN Clifor C ON C.Filial = D.Filial AND C.Cod_Clifor = D.Cod_Clifor "
                              "WHERE D.Filial = ? AND D.SISTEMA = ?")
                   + filtro + QStringLiteral(" ORDER BY D.Cod_Banco, D.DATA_VEN, D.DUPLICATA"),
               QVariantList{s.CodigoFilial, s.SistemaAtual} + v);
    if (!q.executa(&erro))
        return falha();
    // Groups the rows by bank code, keeping due date and number order inside each group.
    for (QVariantMap& m : LinhasComoMapas(q))
        m_d->titulos[m.value(QStringLiteral("COD_BANCO")).toLongLong()].append(std::move(m));
    if (!LeBaixasDosTitulos(m_base, s.CodigoFilial, s.SistemaAtual, filtro, v, BaseBaixa::Pagamento, &m_d->baixas, &erro))
        return falha();
    m_d->tipos = LeCodigos(m_base, "TIPOD_CC.DB", QStringLiteral("SELECT TDoc_Cod, TDOC_NOME FROM TIPOD_CC"));
    return true;
}

void RelDupliPorBanco::colunas()
{
    proxima();
    texto(1, QStringLiteral("CODIGO"));
    texto(8, QStringLiteral("NOME"));
    texto(50, QStringLiteral("DUPLICATA"));
    texto(62, QStringLiteral("ENTRADA"));
    texto(80, QStringLiteral("VALOR DPL"));
    texto(99, QStringLiteral("SALDO"));
    texto(106, QStringLiteral("TIP.DOC"));
    // Extra headings appear only for the options that print extra lines.
    if (m_p.observacao)
        colunasObservacao();
    if (m_p.baixas)
        colunasBaixas(53, 75);
}

void RelDupliPorBanco::corpo()
{
    const int ed = Sessao().EdicaoFilial;
    const bool pagas = m_p.tipo == 3 || m_p.tipo == 4;
    // The payment period enters the cut only for tipo 3 and 4; otherwise it carries invalid dates.
    const CorteBaixas corte{{}, BaseBaixa::Pagamento, pagas ? m_p.pagInicial : QDate(), pagas ? m_p.pagFinal : QDate()};
    const Dinheiro zero;
    Dinheiro gValor, gAberto, gValorAbertos, cheques, dinheiro;
    Dinheiro dValor, dAberto;
    QDate ultimoVenc;
    qint64 ultimoCliente = 0;
    // Prints the day sums and a rule. Callers reset the sums afterwards.
    auto totalDia = [&] {
        avanca();
        texto(50, QStringLiteral("TOTAL DO DIA:"));
        campo(75, f.limpa().numero(dValor, 14, 2));
        campo(90, f.limpa().numero(dAberto, 14, 2));
        avanca();
        regra();
    };
    iniciaProgresso(titulo, static_cast<int>(m_d->bancos.size()));
    int n = 0;
    for (const Impl::Banco& banco : m_d->bancos) {
        if (!progresso(++n))
            break;
        // A zero bValor also means this bank's heading is not yet printed.
        Dinheiro bValor, bAberto;
        if (m_p.paginaPorBanco)
            pedePagina();
        for (const QVariantMap& t : m_d->titulos.value(banco.codigo)) {
            const qint64 doc = t.value(QStringLiteral("TDOC_COD")).toLongLong();
            const QString nome = t.value(QStringLiteral("NOME")).toString();
            // The customer range compares names, not codes.
            if (doc < m_p.docInicial || doc > m_p.docFinal || nome < m_p.clienteInicial || nome > m_p.clienteFinal)
                continue;
            const qint64 cli = t.value(QStringLiteral("COD_CLIFOR")).toLongLong();
            const QDate venc = t.value(QStringLiteral("DATA_VEN")).toDate();
            const QDate ent = t.value(QStringLiteral("DATA_ENT")).toDate();
            const Dinheiro valor = Dinheiro::deVariant(t.value(QStringLiteral("VALOR")));
            Dinheiro aberto = valor;
            bool atrasada = false;
            QStringList reduz, outras;
            for (const BaixaListada& b : m_d->baixas.value(ChaveTitulo(cli, t.value(QStringLiteral("DUPLICATA")), ent))) {
                if (!BaixaConta(b.dataPag, corte))
                    continue;
                // Lateness counts any payment the cut admits, whatever its history type.
                atrasada = atrasada || (b.dataPag.isValid() && venc < b.dataPag);
                // Builds the payment line: code, history cut to 20 characters, date and amount.
                // Reducing lines then get the balance left. For example, a 500 title paid 200 then
                // 300 shows 300.00 then 0.00.
                f.limpa().inteiro(b.codHisto, 6, 6).texto(" ").texto(b.descHisto.left(20)).texto(" ").data(b.dataPag).texto(" ").numero(b.valor, 12, 2);
                if (b.tipoHisto == QLatin1String("1")) {
                    aberto -= b.valor;
                    f.texto(" ").numero(aberto, 12, 2);
                    if (reduz.size() < kMaxLinhasBaixa)
                        reduz << f.emTexto();
                    (b.nrCheque.trimmed().isEmpty() ? dinheiro : cheques) += b.valor;
                } else if (outras.size() < kMaxLinhasBaixa) {
                    outras << f.emTexto();
                }
            }
            // tipo 2 drops fully paid titles and tipo 3 drops titles with nothing paid. A 100
            // title with 40 paid shows under both.
            if ((m_p.tipo == 2 && aberto.zero()) || (m_p.tipo == 3 && aberto == valor) || (m_p.tipo == 4 && !aberto.zero() && !atrasada))
                continue;
            // Only a positive open amount joins the open totals, so an overpaid title adds nothing
            // there.
            if (aberto > zero) {
                gAberto += aberto;
                gValorAbertos += valor;
                bAberto += aberto;
            }
            testa();
            if (bValor.zero()) {
                texto(1, QStringLiteral("BANCO:"));
                campo(9, f.limpa().inteiro(banco.codigo, 6, 6));
                texto(16, banco.nome);
            }
            // A new due date closes the previous day if it has value and prints the days late as
            // venc.daysTo(hoje). Due on the 1st with base date the 11th gives 10; future due dates
            // give negative counts. Clearing ultimoCliente makes each date's first line show its
            // customer.
            if (venc != ultimoVenc) {
                if (!dValor.zero())
                    totalDia();
                avanca();
                texto(1, QStringLiteral("DATA.:"));
                campo(9, f.limpa().data(venc));
                texto(34, QStringLiteral("DIAS ATRASO..:"));
                campo(47, f.limpa().inteiro(venc.daysTo(m_p.hoje), 4, 4));
                dValor = dAberto = Dinheiro();
                ultimoCliente = 0;
                ultimoVenc = venc;
            }
            avanca();
            // The customer appears only when it differs from the line before under the same date.
            if (cli != ultimoCliente) {
                campo(1, f.limpa().inteiro(cli, 6, 6));
                texto(8, nome);
                ultimoCliente = cli;
            }
            bValor += valor;
            dValor += valor;
            dAberto += aberto;
            texto(50, t.value(QStringLiteral("DUPLICATA")).toString());
            campo(62, f.limpa().data(ent));
            campo(75, f.limpa().numero(valor, 14, 2));
            // With payment lines on, this column shows the face value and the open balance appears
            // in the payment lines.
            campo(90, f.limpa().numero(m_p.baixas ? valor : aberto, 14, 2));
            texto(106, m_d->tipos.value(doc).left(15));
            if (m_p.observacao)
                linhasObservacao(t.value(QStringLiteral("OBS1")).toString(), t.value(QStringLiteral("OBS2")).toString(), 10, 42);
            if (m_p.baixas)
                linhasBaixas(reduz, outras, aberto, 64, 14);
        }
        // A bank with no printed title gets no total block.
        if (bValor.zero())
            continue;
        if (!dValor.zero()) {
            totalDia();
            dValor = dAberto = Dinheiro();
        }
        gValor += bValor;
        avanca();
        texto(50, QStringLiteral("TOTAL DO BANCO:"));
        campo(75, f.limpa().numero(bValor, 14, 2));
        campo(90, f.limpa().numero(bAberto, 14, 2));
        avanca();
        regra();
        proxima();
    }
    // Nothing printed means no grand total.
    if ((gAberto + gValor).zero())
        return;
    avanca();
    texto(50, QStringLiteral("TOTAL GERAL ......:"));
    campo(75, f.limpa().numero(gValor, 14, 2));
    campo(90, f.limpa().numero(gAberto, 14, 2));
    // The third amount is the face value of the titles still open.
    campo(104, f.limpa().numero(gValorAbertos, 14, 2));
    avanca();
    regra();
    // The cheque and cash split is printed only for editions EdicaoTotalCheques accepts.
    if (EdicaoTotalCheques(ed)) {
        avanca();
        campo(1, f.limpa().texto("TOTAL CHEQUES: ").numero(cheques, 10, 2));
        campo(30, f.limpa().texto("DINHEIRO: ").numero(dinheiro, 10, 2));
        avanca();
        regra();
    }
}

namespace {
// Registers "TFoRelDupliPorBanco". Its default run uses tipo 1, today as base and payment dates,
// due dates from 3600 days back to 1000 ahead, with payments and notes printed.
const bool g_registrada = [] {
    RegistraListagem(QStringLiteral("TFoRelDupliPorBanco"), [] {
        const QDate hoje = QDate::currentDate();
        ParametrosBanco p;
        p.tipo = 1;
        p.hoje = p.pagInicial = p.pagFinal = hoje;
        p.vencInicial = hoje.addDays(-3600);
        p.vencFinal = hoje.addDays(1000);
        p.baixas = p.observacao = true;
        RelDupliPorBanco r(BaseDados::Norvel(), p);
        return r.executa();
    });
    return true;
}();
}  // namespace
