#include "reports/RelBaixasPorData.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Impressao.h"
#include "core/Interacao.h"

namespace {
QString dataCurta(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yy")) : QString(); }
}  // namespace

// ---- settlements by payment date

struct RelBaixasPorDataPgto::Baixa {
    QDate base, outra;
    QString sistema, nome, duplicata, contratante, usuario, fluxo, cheque;
    Dinheiro valorTitulo, valor;
    qint64 historico = 0;
    bool desconto = false;
};

RelBaixasPorDataPgto::RelBaixasPorDataPgto(BaseDados& base, const ParametrosBaixasPorData& p)
    : m_base(base), m_p(p), m_baixas(std::make_shared<QList<Baixa>>())
{
    largura = 132;
    margemQuebra = 5;
}

bool RelBaixasPorDataPgto::prepara()
{
    if (!m_p.inicio.isValid() || !m_p.fim.isValid()) {
        Dialogo().erro(QStringLiteral("Informe o período."));
        return false;
    }
    if (!m_base.garanteDeclaradas({"BAIXADPL.DB", "Duplicat.DB", "Clifor.DB", "Usuarios.db", "PLNCTAFC.DB", "HISTCC.DB"},
                                  Dialogo()))
        return false;
    const char* texto = m_p.base == ParametrosBaixasPorData::Base::Pagamento    ? "Pagamento"
                        : m_p.base == ParametrosBaixasPorData::Base::Lancamento ? "Lançamento"
                                                                                : "Contábil";
    // Only a to z are raised, as the system always printed it.
    QString t = QString::fromUtf8(texto);
    for (QChar& c : t)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    titulo = QStringLiteral("BAIXAS POR DATA DE ") + t;
    subtitulo = QStringLiteral("PERIODO: ") + m_p.inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" A ")
                + m_p.fim.toString(QStringLiteral("dd/MM/yyyy"));

    const QString campoData = m_p.base == ParametrosBaixasPorData::Base::Pagamento    ? QStringLiteral("DATA_PAG")
                              : m_p.base == ParametrosBaixasPorData::Base::Lancamento ? QStringLiteral("DATA_LANC")
                                                                                      : QStringLiteral("DATA_CON");
    const QString outraData = m_p.base == ParametrosBaixasPorData::Base::Pagamento ? QStringLiteral("DATA_LANC") : QStringLiteral("DATA_PAG");
    QVariantList v{Sessao().CodigoFilial};
    QString sistema;
    if (m_p.sistema != ParametrosBaixasPorData::Sistema::Ambos) {
        sistema = QStringLiteral(" AND B.SISTEMA = ?");
        v << (m_p.sistema == ParametrosBaixasPorData::Sistema::Pagar ? QStringLiteral("1") : QStringLiteral("0"));
    }
    v << m_p.inicio << m_p.fim;
    Consulta q(m_base,
               QStringLiteral("SELECT B.SISTEMA, B.DUPLICATA, B.VALOR, B.Cod_Histo, B.NR_CHEQUE, B.") + campoData
                   + QStringLiteral(" AS DATA_BASE, B.") + outraData
                   + QStringLiteral(" AS DATA_OUTRA, D.VALOR AS VALOR_TIT, D.TDoc_Cod AS TDOC, C.NOME AS NOME_CLI, "
                                    "K.NOME AS NOME_CONTR, U.Nome AS NOME_USU, P.DESCRICAO AS DESC_FLUXO, H.TipoContabil AS TIPOCTB "
                                    "FROM BAIXADPL B "
                                    "LEFT JOIN Duplicat D ON D.Filial = B.Filial AND D.SISTEMA = B.SISTEMA AND D.Cod_Clifor = B.Cod_Clifor "
                                    "AND D.DUPLICATA = B.DUPLICATA AND D.DATA_ENT = B.DATA_ENT "
                                    "LEFT JOIN Clifor C ON C.Filial = D.Filial AND C.Cod_Clifor = D.Cod_Clifor "
                                    "LEFT JOIN Clifor K ON K.Filial = D.Filial AND K.Cod_Clifor = D.Contratant "
                                    "LEFT JOIN Usuarios U ON U.Codigo = B.PAGOVEND "
                                    "LEFT JOIN PLNCTAFC P ON P.Filial = B.Filial AND P.Reduzido = B.Reduzido "
                                    "LEFT JOIN HISTCC H ON H.Cod_Histo = B.Cod_Histo "
                                    "WHERE B.Filial = ?")
                   + sistema + QStringLiteral(" AND B.") + campoData + QStringLiteral(" >= ? AND B.") + campoData
                   + QStringLiteral(" <= ? ORDER BY B.") + campoData
                   + QStringLiteral(", B.SISTEMA, B.DUPLICATA, B.Cod_Clifor, B.DATA_ENT, B.Num_Seq"),
               v);
    if (!executaConsulta(q))
        return false;
    while (q.proximo()) {
        Baixa b;
        b.historico = q.inteiro(QStringLiteral("Cod_Histo"));
        if (m_p.historico >= 0 && b.historico != m_p.historico)
            continue;
        if (m_p.tipoDocumento >= 0 && (q.valor(QStringLiteral("TDOC")).isNull() || q.inteiro(QStringLiteral("TDOC")) != m_p.tipoDocumento))
            continue;
        b.base = q.data(QStringLiteral("DATA_BASE"));
        b.outra = q.data(QStringLiteral("DATA_OUTRA"));
        b.sistema = q.texto(QStringLiteral("SISTEMA"));
        b.nome = q.texto(QStringLiteral("NOME_CLI"));
        b.duplicata = q.texto(QStringLiteral("DUPLICATA"));
        b.contratante = q.texto(QStringLiteral("NOME_CONTR"));
        b.usuario = q.texto(QStringLiteral("NOME_USU"));
        b.fluxo = q.texto(QStringLiteral("DESC_FLUXO"));
        b.cheque = q.texto(QStringLiteral("NR_CHEQUE"));
        b.valorTitulo = q.dinheiro(QStringLiteral("VALOR_TIT"));
        b.valor = q.dinheiro(QStringLiteral("VALOR"));
        b.desconto = q.texto(QStringLiteral("TIPOCTB")) == QLatin1String("D");
        m_baixas->append(std::move(b));
    }
    return true;
}

void RelBaixasPorDataPgto::colunas()
{
    const bool pag = m_p.base == ParametrosBaixasPorData::Base::Pagamento;
    proxima();
    texto(1, pag ? QStringLiteral("DT PGTO") : m_p.base == ParametrosBaixasPorData::Base::Lancamento ? QStringLiteral("DT LNC.")
                                                                                                     : QStringLiteral("DT CTB."));
    texto(10, QStringLiteral("CLIENTE"));
    texto(51, QStringLiteral("DUPLICATA"));
    texto(66, QStringLiteral("VALOR"));
    texto(74, QStringLiteral("ENTRADA"));
    texto(87, QStringLiteral("SAIDA"));
    texto(93, pag ? QStringLiteral("DT LNC.") : QStringLiteral("DT PGTO"));
    const int ed = Sessao().EdicaoFilial;
    if (ed == EdicaoBaixasContratante88 || ed == EdicaoBaixasContratante323) {
        texto(82, QStringLiteral("FLUXO CAIX"));
        texto(102, QStringLiteral("CONTRATANTE"));
    } else {
        texto(102, QStringLiteral("BAIXADO POR"));
        texto(118, QStringLiteral("FLUXO DE CAIXA"));
    }
}

void RelBaixasPorDataPgto::linhaDia(Dinheiro entradas, Dinheiro saidas, const char* rotulo)
{
    texto(54, QString::fromLatin1(rotulo));
    campo(71, f.limpa().numero(entradas, 10, 2));
    campo(82, f.limpa().numero(saidas, 10, 2));
    campo(93, f.limpa().numero(m_saldo, 10, 2));
}

void RelBaixasPorDataPgto::corpo()
{
    const int ed = Sessao().EdicaoFilial;
    const bool contratante = ed == EdicaoBaixasContratante88 || ed == EdicaoBaixasContratante323;
    m_saldo = m_p.valores.valor(1);
    Dinheiro diaEnt, diaSai, totEnt, totSai;
    QDate ultima = m_p.inicio.addDays(-1);
    // Cash-flow accounts in the order first met.
    QStringList fluxos;
    QList<Dinheiro> acumulados;

    testa();
    texto(70, QStringLiteral("SALDO ANTERIOR:"));
    campo(93, f.limpa().numero(m_saldo, 10, 2));
    Sessao().LinhaAtual += 2;
    const QList<Baixa>& bs = *m_baixas;
    iniciaProgresso(QStringLiteral("Baixas por Data de Pagamento"), int(bs.size()));
    for (qsizetype i = 0; i < bs.size(); ++i) {
        if (!progresso(int(i)))
            break;
        const Baixa& b = bs[i];
        testa();
        if (b.base != ultima) {
            if (!(diaEnt + diaSai).zero()) {
                proxima();
                linhaDia(diaEnt, diaSai, "TOTAL DIA:");
                Sessao().LinhaAtual += 2;
                diaEnt = diaSai = Dinheiro();
            }
            texto(1, dataCurta(b.base));
            ultima = b.base;
        } else {
            proxima();
        }
        texto(10, b.nome);
        texto(51, b.duplicata);
        campo(62, f.limpa().numero(b.valorTitulo, 9, 2));
        if (b.desconto)
            texto(63, QStringLiteral("DESCONTO"));
        const bool entrada = b.sistema == QLatin1String("0");
        campo(entrada ? 72 : 83, f.limpa().numero(b.valor, 9, 2));
        texto(93, dataCurta(b.outra));
        if (contratante) {
            texto(82, b.fluxo.left(10));
            texto(102, b.contratante.left(31));
        } else {
            texto(102, b.usuario.left(15));
            texto(118, b.fluxo.left(8));
            texto(127, b.cheque.left(6));
        }
        // Every settlement counts in the cash-flow totals, discounts included.
        if (const qsizetype k = fluxos.indexOf(b.fluxo); k >= 0) {
            acumulados[k] += b.valor;
        } else {
            fluxos << b.fluxo;
            acumulados << b.valor;
        }
        if (b.desconto)
            continue;
        if (!entrada) {
            m_saldo -= b.valor;
            diaSai += b.valor;
            totSai += b.valor;
        } else if (!(ed == EdicaoBaixasHistorico21 && b.historico == kHistoricoForaDoSaldo)) {
            m_saldo += b.valor;
            diaEnt += b.valor;
            totEnt += b.valor;
        }
    }
    // The closing lines take the page break like any other line.
    avanca();
    linhaDia(diaEnt, diaSai, "TOTAL DIA:");
    avanca(2);
    linhaDia(totEnt, totSai, "TOTAL GERAL");
    if (m_p.totalizaFluxo) {
        avanca(2);
        texto(10, QStringLiteral("*** TOTAL POR FLUXO DE CAIXA :"));
        avanca();
        for (qsizetype k = 0; k < fluxos.size(); ++k) {
            avanca();
            texto(10, QStringLiteral("*** ") + fluxos[k]);
            campo(62, f.limpa().numero(acumulados[k], 9, 2));
        }
    }
}

// ---- settlement totals by history

struct RelTotBaixaPorHistorico::Total {
    QDate dia;
    qint64 historico = 0;
    QString descricao;
    Dinheiro total;
};

struct RelTotBaixaPorHistorico::Baixa {
    QDate dia;
    qint64 historico = 0;
    QString nome, duplicata;
    Dinheiro valor;
};

RelTotBaixaPorHistorico::RelTotBaixaPorHistorico(BaseDados& base, const ParametrosTotBaixaHistorico& p)
    : m_base(base), m_p(p), m_porDia(std::make_shared<QList<Total>>()), m_porHistorico(std::make_shared<QList<Total>>()),
      m_baixas(std::make_shared<QList<Baixa>>())
{
    largura = 80;
    prefixo = ImpSI;
    tipoImpressao = 'T';
    confirmaDepoisDoDialogo = true;
}

bool RelTotBaixaPorHistorico::prepara()
{
    if (!m_p.inicio.isValid() || !m_p.fim.isValid()) {
        Dialogo().erro(QStringLiteral("Informe o período."));
        return false;
    }
    if (!m_base.garanteDeclaradas({"BAIXADPL.DB", "HISTCC.DB", "Clifor.DB"}, Dialogo()))
        return false;
    titulo = QStringLiteral("VALOR TOTAL DE BAIXAS POR HISTORICO DE ") + m_p.inicio.toString(QStringLiteral("dd/MM/yyyy"))
             + QStringLiteral(" A ") + m_p.fim.toString(QStringLiteral("dd/MM/yyyy"));
    const bool consumidor = Sessao().EdicaoFilial == EdicaoTotalConsumidor;
    // The same conditions for every query, each value bound.
    QString cond = QStringLiteral(" WHERE B.Filial = ?");
    QVariantList v{Sessao().CodigoFilial};
    if (consumidor) {
        cond += QStringLiteral(" AND B.Cod_Clifor <> ?");
        v << kClienteConsumidor;
    }
    cond += QStringLiteral(" AND B.DATA_PAG >= ? AND B.DATA_PAG <= ?");
    v << m_p.inicio << m_p.fim;
    if (m_p.historico != 0) {
        cond += QStringLiteral(" AND B.Cod_Histo = ?");
        v << m_p.historico;
    }
    auto totais = [&](bool porDia, QList<Total>& destino) {
        const QString dia = porDia ? QStringLiteral("B.DATA_PAG, ") : QString();
        Consulta q(m_base,
                   QStringLiteral("SELECT ") + dia
                       + QStringLiteral("B.Cod_Histo, H.DESC_HISTO, SUM(B.VALOR) AS TOTAL FROM BAIXADPL B "
                                        "JOIN HISTCC H ON H.Cod_Histo = B.Cod_Histo")
                       + cond + QStringLiteral(" GROUP BY ") + dia + QStringLiteral("B.Cod_Histo, H.DESC_HISTO ORDER BY ") + dia
                       + QStringLiteral("H.DESC_HISTO, B.Cod_Histo"),
                   v);
        if (!executaConsulta(q))
            return false;
        while (q.proximo())
            destino.append({porDia ? q.data(QStringLiteral("DATA_PAG")) : QDate(), q.inteiro(QStringLiteral("Cod_Histo")),
                            q.texto(QStringLiteral("DESC_HISTO")), q.dinheiro(QStringLiteral("TOTAL"))});
        return true;
    };
    if ((m_p.totalPorDia && !totais(true, *m_porDia)) || !totais(false, *m_porHistorico))
        return false;
    if (m_p.mostraBaixas) {
        Consulta q(m_base,
                   QStringLiteral("SELECT B.DATA_PAG, B.Cod_Histo, B.DUPLICATA, B.VALOR, C.NOME FROM BAIXADPL B "
                                  "JOIN Clifor C ON C.Filial = B.Filial AND C.Cod_Clifor = B.Cod_Clifor")
                       + cond
                       + (m_p.totalPorDia ? QStringLiteral(" ORDER BY B.DATA_PAG, B.Cod_Histo, C.NOME")
                                          : QStringLiteral(" ORDER BY B.Cod_Histo, C.NOME")),
                   v);
        if (!executaConsulta(q))
            return false;
        while (q.proximo())
            m_baixas->append({q.data(QStringLiteral("DATA_PAG")), q.inteiro(QStringLiteral("Cod_Histo")), q.texto(QStringLiteral("NOME")),
                              q.texto(QStringLiteral("DUPLICATA")), q.dinheiro(QStringLiteral("VALOR"))});
    }
    m_consumidor = Dinheiro();
    if (consumidor) {
        QString c = QStringLiteral("SELECT SUM(B.VALOR) FROM BAIXADPL B WHERE B.Filial = ? AND B.Cod_Clifor = ? "
                                   "AND B.DATA_PAG >= ? AND B.DATA_PAG <= ?");
        QVariantList cv{Sessao().CodigoFilial, kClienteConsumidor, m_p.inicio, m_p.fim};
        if (m_p.historico != 0) {
            c += QStringLiteral(" AND B.Cod_Histo = ?");
            cv << m_p.historico;
        }
        m_consumidor = Dinheiro::deVariant(Consulta::escalar(m_base, c, cv));
    }
    return true;
}

void RelTotBaixaPorHistorico::colunas()
{
    proxima();
    texto(1, QStringLiteral("HISTORICO"));
    texto(49, QStringLiteral("VALOR"));
}

void RelTotBaixaPorHistorico::baixas(const QDate& dia, qint64 historico)
{
    for (const Baixa& b : *m_baixas) {
        if (b.historico != historico || (dia.isValid() && b.dia != dia))
            continue;
        avanca();
        texto(3, b.nome);
        campo(42, f.limpa().numero(b.valor, 12, 2));
        texto(57, b.duplicata);
        texto(68, b.dia.toString(QStringLiteral("dd/MM/yyyy")));
    }
    proxima();
}

void RelTotBaixaPorHistorico::corpo()
{
    Dinheiro geral;
    auto linhaTotal = [&](const Total& t) {
        avanca();
        texto(1, t.descricao);
        campo(42, f.limpa().numero(t.total, 12, 2));
    };
    if (m_p.totalPorDia) {
        Dinheiro dia;
        QDate ultima;
        auto totalDia = [&] {
            if (dia > Dinheiro()) {
                avanca();
                texto(28, QStringLiteral("TOTAL DIA: "));
                campo(42, f.limpa().numero(dia, 12, 2));
            }
        };
        for (const Total& t : *m_porDia) {
            if (t.dia != ultima) {
                totalDia();
                dia = Dinheiro();
                ultima = t.dia;
                avanca();
                texto(1, t.dia.toString(QStringLiteral("dd/MM/yyyy")));
                proxima();
            }
            linhaTotal(t);
            if (m_p.mostraBaixas)
                baixas(t.dia, t.historico);
            dia += t.total;
            geral += t.total;
        }
        totalDia();
        proxima();
        for (const Total& t : *m_porHistorico)
            linhaTotal(t);
    } else {
        for (const Total& t : *m_porHistorico) {
            linhaTotal(t);
            if (m_p.mostraBaixas)
                baixas({}, t.historico);
            geral += t.total;
        }
    }
    Sessao().LinhaAtual += 2;
    testaEm(Impressao().TamanhoPagina);
    texto(28, QStringLiteral("TOTAL GERAL:"));
    campo(42, f.limpa().numero(geral, 12, 2));
    if (m_consumidor > Dinheiro()) {
        Sessao().LinhaAtual += 2;
        testaEm(Impressao().TamanhoPagina);
        texto(23, QStringLiteral("TOTAL CONSUMIDOR:"));
        campo(42, f.limpa().numero(m_consumidor, 12, 2));
    }
}

namespace {
const bool g_registrada = [] {
    RegistraListagem(QStringLiteral("TfoRelBaixasPorDataPgto"), [] {
        ParametrosBaixasPorData p;
        p.fim = QDate::currentDate();
        p.inicio = p.fim.addDays(-60);
        p.totalizaFluxo = true;
        RelBaixasPorDataPgto r(BaseDados::Norvel(), p);
        return r.executa();
    });
    RegistraListagem(QStringLiteral("TfoRelTotBaixaPorHistorico"), [] {
        ParametrosTotBaixaHistorico p;
        p.fim = QDate::currentDate();
        p.inicio = p.fim.addDays(-60);
        p.mostraBaixas = p.totalPorDia = true;
        RelTotBaixaPorHistorico r(BaseDados::Norvel(), p);
        return r.executa();
    });
    return true;
}();
}  // namespace
