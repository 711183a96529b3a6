#include "reports/ui/TfoRelRegistroDeDuplicatas.h"

#include "core/BaseDados.h"
#include "core/RegistroJanelas.h"
#include "reports/RelRegistroDuplicatas.h"
#include "core/ui/CamposRelatorio.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TfoRelRegistroDeDuplicatas);

TfoRelRegistroDeDuplicatas::TfoRelRegistroDeDuplicatas(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("foRelRegistroDeDuplicatas"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Registro de Duplicatas"));
    m_cliIni = CampoTexto(this, QStringLiteral("edClifor_Ini"), QStringLiteral("000000"), 6);
    m_cliFim = CampoTexto(this, QStringLiteral("EdClifor_Fim"), QStringLiteral("999999"), 6);
    m_docIni = CampoTexto(this, QStringLiteral("edDoc_Ini"), QStringLiteral("000000"), 6);
    m_docFim = CampoTexto(this, QStringLiteral("edDoc_Fim"), QStringLiteral("999999"), 6);
    m_dataIni = CampoData(this, QStringLiteral("meData_Ini"));
    m_dataFim = CampoData(this, QStringLiteral("meData_fim"));
    m_pagina = CampoTexto(this, QStringLiteral("mePag_Ini"), QStringLiteral("002"), 3);
    m_ordem = new QComboBox(this);
    m_ordem->addItems({QStringLiteral("Data de Emissao + Cliente/Fornecedor"), QStringLiteral("Data de Emissao + Duplicata")});
    m_resumo = new QCheckBox(QStringLiteral("Somente um Resumo"), this);
    m_avista = new QCheckBox(QStringLiteral("Emitir Duplicatas AVista"), this);
    m_juros = new QCheckBox(QStringLiteral("Emitir com Juros"), this);
    auto* g = new QGridLayout;
    auto par = [&](int l, const char* a, QWidget* wa, const char* b, QWidget* wb) {
        g->addWidget(new QLabel(QString::fromUtf8(a), this), l, 0);
        g->addWidget(wa, l, 1);
        if (wb) {
            g->addWidget(new QLabel(QString::fromUtf8(b), this), l, 2);
            g->addWidget(wb, l, 3);
        }
    };
    par(0, "Clie/For Inicial", m_cliIni, "Clie/For Final", m_cliFim);
    par(1, "Tipo Docum. Inicial", m_docIni, "Tipo Docum. Final", m_docFim);
    par(2, "Periodo de Emissao", m_dataIni, "A", m_dataFim);
    par(3, "Pagina Inicial", m_pagina, "", nullptr);
    par(4, "Ordem", m_ordem, "", nullptr);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
    connect(ok, &QPushButton::clicked, this, &TfoRelRegistroDeDuplicatas::Button1Click);
    connect(fechar, &QPushButton::clicked, this, &QWidget::close);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(ok);
    botoes->addWidget(fechar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addWidget(m_resumo);
    v->addWidget(m_avista);
    v->addWidget(m_juros);
    v->addLayout(botoes);
    QWidget* ordem[] = {m_cliIni, m_cliFim, m_docIni, m_docFim, m_dataIni, m_dataFim, m_pagina, m_ordem,
                        m_resumo, m_avista, m_juros, ok, fechar};
    for (size_t i = 1; i < std::size(ordem); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
    for (QLineEdit* e : findChildren<QLineEdit*>())
        connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
}

void TfoRelRegistroDeDuplicatas::Button1Click()
{
    ParametrosRegistro p;
    p.emissaoInicial = LeData(m_dataIni);
    if (!p.emissaoInicial.isValid())
        return;
    p.emissaoFinal = LeData(m_dataFim);
    if (!p.emissaoFinal.isValid())
        return;
    p.cliforInicial = LeInteiro(m_cliIni, 0);
    p.cliforFinal = LeInteiro(m_cliFim, 999999);
    p.docInicial = LeInteiro(m_docIni, 0);
    p.docFinal = LeInteiro(m_docFim, 999999);
    p.paginaInicial = static_cast<int>(LeInteiro(m_pagina, 0));
    p.porDuplicata = m_ordem->currentIndex() == 1;
    p.somenteResumo = m_resumo->isChecked();
    p.aVista = m_avista->isChecked();
    p.juros = m_juros->isChecked();
    RelRegistroDuplicatas r(BaseDados::Norvel(), p);
    ImprimeEFecha(this, r);
}
