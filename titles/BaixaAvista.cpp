/*
 * Settles the cash titles of the session's branch and ledger whose entry date falls in a period,
 * one at a time. The titles' keys are read into a list first. Each title is then reopened by its
 * key, checked for its kind, taken for editing and written in its own operation, so a failure
 * stops the pass but leaves the earlier titles settled. A RelatorioExecucao shows progress and
 * counts the settled, refused and skipped titles, and the user's cancel is read through it.
 * TituloAvista decides the kind.
 */
#include "titles/BaixaAvista.h"

#include "core/BaseDados.h"
#include "core/GuardaOperacao.h"
#include "core/Configuracao.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/Registro.h"
#include "core/RelatorioExecucao.h"
#include "core/Tabela.h"
#include "titles/Baixa.h"
#include "titles/GravaBaixa.h"
#include "titles/BaixaVariantes.h"
#include "titles/Duplicatas.h"

// Kind "A" is always cash. Kind "P" counts as cash only in edition EdicaoAvistaComPrazo, so any
// other kind or edition gives false.
bool TituloAvista(const QString& tipoVcto, int edicao)
{
    return tipoVcto == QLatin1String("A") || (edicao == EdicaoAvistaComPrazo && tipoVcto == QLatin1String("P"));
}

bool BaixaDuplicatasAvista(BaseDados& base, int codHisto, const QDate& inicio, const QDate& fim,
                           ResultadoBaixaAvista* resultado)
{
    const DadosSessao& s = Sessao();
    ResultadoBaixaAvista r;
    // The caller's result is zeroed first, so every early refusal below reports 0 read and 0
    // settled.
    if (resultado)
        *resultado = r;
    if (!VerificaDataProcessamento(QStringLiteral("FINANCEIRO"), inicio)
        || !VerificaDataProcessamento(QStringLiteral("FINANCEIRO"), fim))
        return false;
    if (!Dialogo().confirma(QStringLiteral("Confirma Processamento")))
        return false;
    if (codHisto == 0) {
        Dialogo().mensagem(QStringLiteral("Historico em branco"));
        return false;
    }
    QString erro;
    if (!base.garanteDeclarada(QStringLiteral("Duplicat.DB"), &erro)
        || !base.garanteDeclarada(QStringLiteral("BAIXADPL.DB"), &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    QList<ChaveDuplicata> titulos;
    {
        Consulta q(base,
                   QStringLiteral("Select Filial, Sistema, Cod_Clifor, Duplicata, Data_Ent From Duplicat "
                                  "Where Filial = ? and Sistema = ? and Data_Ent >= ? and Data_Ent <= ?"),
                   {s.CodigoFilial, s.SistemaAtual, inicio, fim});
        if (!q.executa(&erro)) {
            Dialogo().erro(erro);
            return false;
        }
        while (q.proximo())
            titulos << ChaveDuplicata{int(q.inteiro(QStringLiteral("Filial"))), q.texto(QStringLiteral("Sistema")),
                                      int(q.inteiro(QStringLiteral("Cod_Clifor"))), q.texto(QStringLiteral("Duplicata")),
                                      q.data(QStringLiteral("Data_Ent"))};
    }
    r.lidos = titulos.size();
    // "Cancelar" stops the pass between titles, each settled whole or not at all.
    RelatorioExecucao rel(QStringLiteral("Baixa Duplicatas A Vista"), int(titulos.size()));
    bool ok = true;
    int i = 0;
    // The loop ends on the first failure, on the user's cancel, or at the end of the list. Because
    // ++i runs before ok is tested, i ends one past a failed title: with 5 titles and a failure at
    // index 2, i is 3 and 2 titles are reported as untried.
    for (; ok && rel.avanca(i) && i < titulos.size(); ++i) {
        const ChaveDuplicata& chave = titulos[i];
        rel.item(QStringLiteral("Duplicata %1 - cliente %2").arg(chave.duplicata.trimmed()).arg(chave.codClifor));
        Tabela t(base, QStringLiteral("Duplicat.DB"));
        t.defineFaixa(chave.valores(), chave.valores());
        // A title gone since the read, one that cannot be opened, or one that is not cash is
        // passed over without a line in the report.
        if (!t.abre(&erro) || t.vazia() || !TituloAvista(t.texto(QStringLiteral("TIPO_VCTO")), s.EdicaoFilial))
            continue;
        const Dinheiro valor = t.dinheiro(QStringLiteral("VALOR"));
        // A title held elsewhere (another desk settling it) is left to that desk.
        if (!t.edita()) {
            rel.recusado(QStringLiteral("em uso em outra estação, deixada sem baixa"), valor);
            continue;
        }
        const ChaveDuplicata tit{chave.filial, t.texto(QStringLiteral("SISTEMA")), chave.codClifor, chave.duplicata, chave.dataEnt};
        bool baixou = false;
        {
            TravaDoChamador trava(tit);
            BaixaPreparada p;
            p.titulo = tit;
            p.base = &base;
            p.liberaSpc = false;
            LinhaVariante l;
            l.valor = t.dinheiro(QStringLiteral("VALOR"));
            l.codHisto = codHisto;
            l.dataPag = t.data(QStringLiteral("DATA_VEN"));
            l.dataCon = l.dataPag;
            l.tdocCod = int(t.inteiro(QStringLiteral("TDoc_Cod")));
            l.reduzido = int(t.inteiro(QStringLiteral("Reduzido")));
            l.obs1 = ObsBaixaAutomatica;
            p.linhas << PreparaLinha(l);
            erro.clear();
            QList<AvisoBaixa> avisos;
            {
                InteracaoAdiada adiada;
                GuardaOperacao operacao(base, &erro, GuardaOperacao::Propria);
                ok = operacao.ativa();
                if (ok) {
                    // Inside the operation that writes it (the title row held on PostgreSQL, the
                    // database on SQLite): a settlement another desk wrote meanwhile is seen here.
                    const int seq = ProximaSequenciaBaixa(base, tit, &erro);
                    // ProximaSequenciaBaixa gives 0 or less on failure. A result of 1 means the
                    // title has no settlement yet, so only then is one written; a higher number
                    // leaves the title for the "já tem baixa" line.
                    ok = seq > 0;
                    baixou = seq == 1;
                    if (ok && baixou)
                        ok = GravaBaixaTitulo(p, nullptr, &erro) && !adiada.houveErro();
                    ok = ok && operacao.confirma(&erro);
                    operacao.desfaz();
                }
                avisos = adiada.retira();
            }
            // Warnings collected while the operation ran are shown only after it ended, so no
            // dialog opens while the title is being written.
            MostraAvisosBaixa(avisos);
            baixou = ok && baixou;
        }
        t.cancela();
        if (!ok) {
            Dialogo().erro(QStringLiteral("Duplicata ") + tit.duplicata + QStringLiteral(" não baixada: ") + erro);
            rel.recusado({}, valor);
        } else if (baixou) {
            ++r.baixados;
            rel.feito(valor);
        } else
            rel.ignorado(QStringLiteral("já tem baixa"), valor);
    }
    rel.item(QString());
    rel.naoTentados(int(titulos.size()) - i);
    if (resultado)
        *resultado = r;
    rel.termina(ok ? QStringLiteral("Processamento concluído.") : QStringLiteral("Processamento interrompido por erro."));
    // False also when the user cancelled, even if every title tried was settled.
    return ok && !rel.interrompido();
}
