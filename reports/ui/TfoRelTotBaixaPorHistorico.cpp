#include "reports/ui/TfoRelTotBaixaPorHistorico.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/RegistroJanelas.h"
#include "reports/RelBaixasPorData.h"

#include <QCheckBox>
#include <QComboBox>

XEVA_REGISTRA_JANELA(TfoRelTotBaixaPorHistorico);

TfoRelTotBaixaPorHistorico::TfoRelTotBaixaPorHistorico(QWidget* pai)
    : JanelaListagem(pai, QStringLiteral("foRelTotBaixaPorHistorico"), QStringLiteral("Valor total de baixa por historico"))
{
    const QDate hoje = QDate::currentDate();
    m_ini = campoData(QStringLiteral("MaskEdit1"), QStringLiteral("Data inicial"), hoje);
    m_fim = campoData(QStringLiteral("MaskEdit2"), QStringLiteral("Data final"), hoje);
    m_historico = combo(QStringLiteral("ComboBox1"), QStringLiteral("Historico"), {}, -1);
    m_historico->addItem(QStringLiteral("TODOS"), 0);
    BaseDados& b = BaseDados::Norvel();
    if (b.garanteDeclarada(QStringLiteral("HISTCC.DB"))) {
        Consulta q(b, QStringLiteral("SELECT Cod_Histo, DESC_HISTO FROM HISTCC ORDER BY DESC_HISTO, Cod_Histo"));
        if (q.executa())
            while (q.proximo())
                m_historico->addItem(q.texto(QStringLiteral("DESC_HISTO")), q.inteiro(QStringLiteral("Cod_Histo")));
    }
    m_historico->setCurrentIndex(0);
    m_mostra = caixa(QStringLiteral("cbMostraBaixas"), QStringLiteral("Mostrar as baixas"));
    m_porDia = caixa(QStringLiteral("cbTotalPorDia"), QStringLiteral("Totalizar por dia"));
    termina(QStringLiteral("Fechar"));
}

void TfoRelTotBaixaPorHistorico::btnOKClick()
{
    ParametrosTotBaixaHistorico p;
    if (!LeDatas({{m_ini, &p.inicio}, {m_fim, &p.fim}}))
        return;
    p.historico = m_historico->currentData().toLongLong();
    p.mostraBaixas = m_mostra->isChecked();
    p.totalPorDia = m_porDia->isChecked();
    roda([&] {
        RelTotBaixaPorHistorico r(BaseDados::Norvel(), p);
        return r.executa();
    });
}
