/*
 * Prints the branch's cash-flow chart of accounts from PLNCTAFC. prepara checks the range, reads
 * the accounts in code or classification order, and keeps in m_contas a map for each account
 * inside the range. corpo then prints one line per kept account. The range is applied in the code,
 * not in the query.
 */
#include "reports/RelPlanoContas.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Impressao.h"
#include "core/Interacao.h"

RelPlanoContas::RelPlanoContas(BaseDados& base, const ParametrosPlanoContas& p)
    : m_base(base), m_p(p), m_contas(std::make_shared<QList<QVariantMap>>())
{
    largura = 134;
    prefixo = ImpSI;
    tipoImpressao = 'T';
    confirmaDepoisDoDialogo = true;
    titulo = QStringLiteral("RELATORIO DO PLANO DE CONTAS FLUXO DE CAIXA");
}

bool RelPlanoContas::prepara()
{
    qint64 ini = 0, fim = 0;
    // In code order, both bounds must parse as integers after trimming: " 10 " gives 10, while a
    // blank bound fails and stops the run.
    if (m_p.porCodigo) {
        bool ok1 = false, ok2 = false;
        ini = m_p.inicial.trimmed().toLongLong(&ok1);
        fim = m_p.final_.trimmed().toLongLong(&ok2);
        if (!ok1 || !ok2) {
            Dialogo().erro(QStringLiteral("Informe códigos numéricos na faixa."));
            return false;
        }
    }
    if (!m_base.garanteDeclaradas({"PLNCTAFC.DB"}, Dialogo()))
        return false;
    Consulta q(m_base,
               QStringLiteral("SELECT Reduzido, CLASSIFICA, DESCRICAO, NIVEL, Superior, SOMA_DIMI FROM PLNCTAFC WHERE Filial = ? ORDER BY ")
                   + (m_p.porCodigo ? QStringLiteral("Reduzido") : QStringLiteral("CLASSIFICA, Reduzido")),
               {Sessao().CodigoFilial});
    if (!executaConsulta(q))
        return false;
    while (q.proximo()) {
        if (m_p.porCodigo) {
            const qint64 c = q.inteiro(QStringLiteral("Reduzido"));
            if (c < ini || c > fim)
                continue;
        } else {
            const QString c = q.texto(QStringLiteral("CLASSIFICA"));
            // Classification order compares text code unit by code unit, so "1.10" sorts before
            // "1.2". The default final bound of z's sits above digits and capital letters.
            if (c.compare(m_p.inicial) < 0 || c.compare(m_p.final_) > 0)
                continue;
        }
        QVariantMap l;
        // Copies the six columns into a map so that corpo can read them after the query is done.
        for (const char* n : {"Reduzido", "CLASSIFICA", "DESCRICAO", "NIVEL", "Superior", "SOMA_DIMI"})
            l.insert(QString::fromLatin1(n), q.valor(QString::fromLatin1(n)));
        m_contas->append(l);
    }
    return true;
}

void RelPlanoContas::colunas()
{
    proxima();
    texto(1, QStringLiteral("CODIGO"));
    texto(9, QStringLiteral("CLASSIFICA"));
    texto(23, QStringLiteral("DESCRICAO"));
    texto(53, QStringLiteral("NV"));
    texto(56, QStringLiteral("SUPER."));
    texto(64, QStringLiteral("SOMA/DIMIN."));
}

void RelPlanoContas::corpo()
{
    for (const QVariantMap& l : *m_contas) {
        if (!continua())
            break;
        avanca();
        const QString nivel = l.value(QStringLiteral("NIVEL")).toString();
        campo(1, f.limpa().inteiro(l.value(QStringLiteral("Reduzido")).toLongLong(), 6, 6));
        texto(9, l.value(QStringLiteral("CLASSIFICA")).toString());
        // The description is indented by NIVEL minus one blanks, so level 3 gets two. std::max
        // gives no indent when the level is 0, negative or not a number.
        texto(23, QString(std::max(0, nivel.trimmed().toInt() - 1), QLatin1Char(' ')) + l.value(QStringLiteral("DESCRICAO")).toString());
        texto(54, nivel);
        campo(56, f.limpa().inteiro(l.value(QStringLiteral("Superior")).toLongLong(), 6, 6));
        texto(67, l.value(QStringLiteral("SOMA_DIMI")).toString());
    }
}

namespace {
const bool g_registrada = [] {
    RegistraListagem(QStringLiteral("TfoRelPlanoContas"), [] {
        // Defaults: classification order, from an empty bound up to the z's.
        ParametrosPlanoContas p;
        RelPlanoContas r(BaseDados::Norvel(), p);
        return r.executa();
    });
    return true;
}();
}  // namespace
