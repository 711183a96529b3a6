#include "titles/BaixasEmLotes.h"

#include "core/BaseDados.h"
#include "core/GuardaOperacao.h"
#include "core/Configuracao.h"
#include "core/RelatorioExecucao.h"
#include "titles/Duplicatas.h"

#include <QSet>
#include <QStringList>
#include <algorithm>
#include <utility>

namespace {
const QString kTrava = QStringLiteral("duplicat");
}

BaixasEmLotes::BaixasEmLotes(BaseDados& base, RelatorioExecucao* rel, const OpcoesBaixasEmLotes& o)
    : m_base(base), m_rel(rel), m_o(o), m_lotes(base)
{
    m_o.titulosPorLote = std::max(1, m_o.titulosPorLote);
    // PostgreSQL keeps a batch's locks in a lock table every session shares: a batch takes at
    // most half of what is free now.
    if (!m_base.travaTransacional()) {
        const qint64 vagas = m_base.vagasTravas();
        if (vagas > 0)
            m_o.titulosPorLote = int(std::clamp<qint64>(vagas / 2, 1, m_o.titulosPorLote));
    }
    m_relogio.start();
}

BaixasEmLotes::~BaixasEmLotes() = default;

void BaixasEmLotes::adiciona(const ChaveDuplicata& titulo, Grava grava, Depois depois)
{
    if (m_parou)
        return;
    m_fila.push_back({titulo, std::move(grava), std::move(depois)});
}

bool BaixasEmLotes::segue(int feitos)
{
    if (m_parou)
        return false;
    const bool cheio = int(m_fila.size()) >= m_limite;
    if (!cheio && m_relogio.elapsed() < m_o.msPorLote)
        return true;
    if (!escreve())
        return false;
    if (m_rel && !m_rel->avanca(feitos))
        m_parou = true;
    return !m_parou;
}

bool BaixasEmLotes::termina(int feitos)
{
    if (m_terminou)
        return !m_perdeu;
    m_terminou = true;
    if (!m_parou)
        escreve();
    if (m_rel) {
        if (!m_perdeu)
            m_rel->avanca(feitos);
        // The outbox's messages are the run's, not the last title's.
        m_rel->item(QString());
    }
    m_lotes.termina();
    return !m_perdeu;
}

bool BaixasEmLotes::escreve()
{
    std::vector<Item> fila = std::exchange(m_fila, {});
    // The next batch doubles while this one took well under its time.
    if (m_relogio.elapsed() < m_o.msPorLote / 2)
        m_limite = std::min(m_o.titulosPorLote, m_limite * 2);
    m_relogio.restart();
    if (fila.empty())
        return true;

    struct Saida {
        FimBaixaLote fim = FimBaixaLote::Perdida;
        QString erro, chaveLote;
        QList<AvisoBaixa> avisos;
    };
    std::vector<Saida> saidas(fila.size());
    QString erro, chaveFecho;
    bool ok = false;
    QList<AvisoBaixa> avisosLote;
    {
        InteracaoAdiada doLote;
        GravacoesEmUso gravacoes(m_gravacoes);
        GuardaOperacao operacao(m_base, &erro, GuardaOperacao::Propria);
        if (operacao.ativa()) {
            ok = true;
            QStringList chaves;
            QSet<QString> vistas;
            for (const Item& it : fila) {
                const QString k = ChaveTravaDuplicata(it.titulo);
                if (!vistas.contains(k)) {
                    vistas.insert(k);
                    chaves << k;
                }
            }
            // The batch's locks in one step. SQLite: while this transaction holds the write lock
            // no desk can take one, so only those already held count.
            QSet<QString> emUso;
            if (m_base.travaTransacional())
                ok = m_base.travasDaTabela(kTrava, &emUso, &erro);
            else
                ok = m_base.travaNaTransacao(kTrava, chaves, &emUso, &erro);
            for (auto i = emUso.begin(); i != emUso.end();)
                i = m_base.possuiTrava(kTrava, *i) ? emUso.erase(i) : std::next(i);
            for (size_t i = 0; ok && i < fila.size(); ++i) {
                Saida& s = saidas[i];
                if (emUso.contains(ChaveTravaDuplicata(fila[i].titulo))) {
                    s.fim = FimBaixaLote::EmUso;
                    continue;
                }
                TravaDoLote travado(fila[i].titulo);
                InteracaoAdiada adiada;
                if (!m_base.iniciaEscrita(&erro)) {
                    ok = false;
                    break;
                }
                s.fim = fila[i].grava(&s.chaveLote, &s.erro);
                if (s.fim == FimBaixaLote::Gravada && adiada.houveErro())
                    s.fim = FimBaixaLote::Falhou;
                if (s.fim == FimBaixaLote::Gravada) {
                    if (!m_base.confirmaEscrita(&erro)) {
                        ok = false;
                        break;
                    }
                } else {
                    m_base.desfazEscrita();
                    if (s.fim != FimBaixaLote::Nada && s.fim != FimBaixaLote::Falhou)
                        s.fim = FimBaixaLote::Falhou;
                    s.chaveLote.clear();
                }
                s.avisos = adiada.retira();
            }
            if (ok && m_fecha) {
                std::vector<FimBaixaLote> fins;
                fins.reserve(saidas.size());
                for (const Saida& s : saidas)
                    fins.push_back(s.fim);
                ok = m_fecha(fins, &chaveFecho, &erro);
            }
            ok = ok && !doLote.houveErro() && operacao.confirma(&erro);
            operacao.desfaz();
        }
        avisosLote = doLote.retira();
    }
    MostraAvisosBaixa(avisosLote);
    if (!ok) {
        m_perdeu = m_parou = true;
        for (Saida& s : saidas) {
            if (s.fim != FimBaixaLote::EmUso)
                s.fim = FimBaixaLote::Perdida;
            s.erro = erro;
            s.chaveLote.clear();
        }
    }
    if (ok)
        m_lotes.anota(chaveFecho);
    for (size_t i = 0; i < fila.size(); ++i) {
        Saida& s = saidas[i];
        if (s.fim == FimBaixaLote::Gravada) {
            ++m_gravadas;
            m_lotes.anota(s.chaveLote);
            EtapaBaixa(QStringLiteral("confirmada"));
        }
        if (fila[i].depois)
            fila[i].depois(s.fim, s.erro, s.avisos);
    }
    return ok;
}

DatasDeProcessamento::Visto& DatasDeProcessamento::vista(const QDate& data)
{
    auto it = m_vistas.find(data);
    if (it == m_vistas.end()) {
        Visto v;
        {
            InteracaoAdiada adiada;
            v.aceita = VerificaDataProcessamento(QStringLiteral("FINANCEIRO"), data);
            v.avisos = adiada.retira();
        }
        it = m_vistas.insert(data, v);
    }
    return *it;
}

bool DatasDeProcessamento::aceita(const QDate& data)
{
    const Visto& v = verifica(data);
    MostraAvisosBaixa(v.avisos);
    return v.aceita;
}

bool DatasDeProcessamento::aceitaAvisandoUmaVez(const QDate& data)
{
    Visto& v = vista(data);
    if (!v.mostrado) {
        v.mostrado = true;
        MostraAvisosBaixa(v.avisos);
    }
    return v.aceita;
}
