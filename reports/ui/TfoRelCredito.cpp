#include "reports/ui/TfoRelCredito.h"

#include "core/BaseDados.h"
#include "core/RegistroJanelas.h"

#include <QListWidget>

XEVA_REGISTRA_JANELA(TfoRelCredito);

TfoRelCredito::TfoRelCredito(QWidget* pai)
    : JanelaListagem(pai, QStringLiteral("foRelCredito"), QStringLiteral("Informações de Crédito dos Clientes"))
{
    m_conceitos = new QListWidget(this);
    m_conceitos->setObjectName(QStringLiteral("CheckListBox1"));
    QFont fixa(QStringLiteral("Liberation Mono"));
    fixa.setStyleHint(QFont::Monospace);
    m_conceitos->setFont(fixa);
    BaseDados& base = BaseDados::Norvel();
    if (base.aberta())
        for (const auto& [codigo, item] : ItensConceito(base)) {
            auto* i = new QListWidgetItem(item, m_conceitos);
            i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
            i->setCheckState(Qt::Unchecked);
            m_codigos << codigo;
        }
    adiciona(QStringLiteral("Emitir os conceitos"), m_conceitos);
    quebraLinha();
    m_valIni = campoData(QStringLiteral("MaskEdit1"), QStringLiteral("Validade do conceito:"));
    m_valFim = campoData(QStringLiteral("MaskEdit2"), QStringLiteral("A"));
    m_dataBase = campoData(QStringLiteral("MaskEdit3"), QStringLiteral("Data Base"), QDate::currentDate());
    quebraLinha();
    m_nomeIni = campoTexto(QStringLiteral("Edit1"), QStringLiteral("Nome Inicial"), QString(), 40);
    m_nomeFim = campoTexto(QStringLiteral("Edit2"), QStringLiteral("Nome Final"), ParametrosCredito{}.nomeFinal, 45);
    termina(QStringLiteral("Fechar"));
}

bool TfoRelCredito::parametros(ParametrosCredito* p)
{
    *p = ParametrosCredito{};
    if (!LeDatas({{m_valIni, &p->validadeInicial}, {m_valFim, &p->validadeFinal}, {m_dataBase, &p->dataBase}}))
        return false;
    for (int i = 0; i < m_conceitos->count(); ++i)
        if (m_conceitos->item(i)->checkState() == Qt::Checked)
            p->conceitos << m_codigos.value(i);
    p->nomeInicial = m_nomeIni->text();
    p->nomeFinal = m_nomeFim->text();
    return true;
}

void TfoRelCredito::btnOKClick()
{
    ParametrosCredito p;
    if (!parametros(&p))
        return;
    roda([&] {
        RelCredito r(BaseDados::Norvel(), p);
        return r.executa();
    });
}
