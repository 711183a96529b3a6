#include "reports/ui/TfoRelPlanoContas.h"

#include "core/BaseDados.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"
#include "reports/RelPlanoContas.h"

#include <QComboBox>

XEVA_REGISTRA_JANELA(TfoRelPlanoContas);

TfoRelPlanoContas::TfoRelPlanoContas(QWidget* pai)
    : JanelaListagem(pai, QStringLiteral("foRelPlanoContas"), QStringLiteral("Relatorio do Plano de Contas"))
{
    // Choosing the order on show leaves the range open, so the first run lists every account.
    m_ordem = combo(QStringLiteral("ComboBox1"), QStringLiteral("Ordem"), {QStringLiteral("Classificação"), QStringLiteral("Codigo")}, 0);
    quebraLinha();
    m_ini = campoTexto(QStringLiteral("Edit1"), QStringLiteral("Inicial"), QString(), 17);
    m_fim = campoTexto(QStringLiteral("Edit2"), QStringLiteral("Final"), QStringLiteral("zzzzzzzzzzzzzzzzz"), 17);
    termina();
    connect(m_ordem, &QComboBox::currentIndexChanged, this, &TfoRelPlanoContas::ComboBox1Change);
}

void TfoRelPlanoContas::ComboBox1Change()
{
    const bool codigo = m_ordem->currentIndex() == 1;
    m_ini->setText(codigo ? QStringLiteral("000000") : QStringLiteral("000000000000"));
    m_fim->setText(codigo ? QStringLiteral("999999") : QStringLiteral("999999999999"));
}

void TfoRelPlanoContas::btnOKClick()
{
    ParametrosPlanoContas p;
    p.porCodigo = m_ordem->currentIndex() == 1;
    p.inicial = m_ini->text();
    p.final_ = m_fim->text();
    if (p.porCodigo)
        for (QLineEdit* e : {m_ini, m_fim})
            if (LeInteiro(e, -1) < 0) {
                Dialogo().erro(QStringLiteral("'%1' não é um código válido.").arg(e->text()));
                e->setFocus();
                return;
            }
    roda([&] {
        RelPlanoContas r(BaseDados::Norvel(), p);
        return r.executa();
    });
}
