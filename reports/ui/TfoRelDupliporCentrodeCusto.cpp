#include "reports/ui/TfoRelDupliporCentrodeCusto.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/RegistroJanelas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>

XEVA_REGISTRA_JANELA(TfoRelDupliporCentrodeCusto);

TfoRelDupliporCentrodeCusto::TfoRelDupliporCentrodeCusto(QWidget* pai)
    : JanelaListagem(pai, QStringLiteral("foRelDupliporCentrodeCusto"), QStringLiteral("Relação de Duplicatas por Centro de Custo"))
{
    const ParametrosCentroCusto d;
    m_nomeIni = campoTexto(QStringLiteral("meNomeInicial"), QStringLiteral("Nome Inicial"), QString(), 40);
    m_nomeFim = campoTexto(QStringLiteral("meNomeFinal"), QStringLiteral("Nome Final"), d.nomeFinal, 40);
    m_codIni = campoTexto(QStringLiteral("meCodigoInicial"), QStringLiteral("Codigo Inicial"), QStringLiteral("0"), 6);
    m_codFim = campoTexto(QStringLiteral("meCodigoFinal"), QStringLiteral("Codigo Final"), QStringLiteral("999999"), 6);
    m_docIni = campoTexto(QStringLiteral("meDocInicial"), QStringLiteral("Tipo Doc  Inicial"), QStringLiteral("0"), 6);
    m_docFim = campoTexto(QStringLiteral("meDocFinal"), QStringLiteral("Tipo Doc. Final"), QStringLiteral("999999"), 6);
    m_tipo = combo(QStringLiteral("ComboBox1"), QStringLiteral("Tipo"),
                   {QStringLiteral("TODAS"), QStringLiteral("ABERTO"), QStringLiteral("PAGAS"), QStringLiteral("PAGAS EM ATRAZO")}, -1);
    quebraLinha();
    m_vctIni = campoData(QStringLiteral("meVctInicial"), QStringLiteral("Vencimento"));
    m_vctFim = campoData(QStringLiteral("meVctFinal"), QStringLiteral("A"));
    m_emiIni = campoData(QStringLiteral("MaskEdit1"), QStringLiteral("Emissão"));
    m_emiFim = campoData(QStringLiteral("MaskEdit2"), QStringLiteral("A"));
    m_pagIni = campoData(QStringLiteral("MaskEdit3"), QStringLiteral("Pagamento"));
    m_pagFim = campoData(QStringLiteral("MaskEdit4"), QStringLiteral("A"));
    QStringList nomes{QString()};
    m_centros << -1;
    BaseDados& base = BaseDados::Norvel();
    if (base.aberta() && base.garanteDeclarada(QStringLiteral("Custocc.DB"))) {
        Consulta q(base, QStringLiteral("SELECT Cod_CCusto, NOME_CC FROM Custocc ORDER BY NOME_CC"));
        if (q.executa())
            while (q.proximo()) {
                m_centros << q.inteiro(QStringLiteral("Cod_CCusto"));
                nomes << q.texto(QStringLiteral("NOME_CC"));
            }
    }
    m_centro = new QComboBox(this);
    m_centro->setObjectName(QStringLiteral("DBLookupComboBox1"));
    m_centro->addItems(nomes);
    m_rotuloCentro = adiciona(QStringLiteral("Centro custo"), m_centro);
    m_rotuloCentro->installEventFilter(this);
    m_totalDia = caixa(QStringLiteral("CheckImpTotDia"), QStringLiteral("Imprime Total Por Dia"));
    termina();
}

bool TfoRelDupliporCentrodeCusto::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_rotuloCentro && e->type() == QEvent::MouseButtonRelease) {
        btnOKClick();
        return true;
    }
    return JanelaListagem::eventFilter(o, e);
}

bool TfoRelDupliporCentrodeCusto::parametros(ParametrosCentroCusto* p)
{
    *p = ParametrosCentroCusto{};
    if (!LeDatas({{m_vctIni, &p->vencInicial}, {m_vctFim, &p->vencFinal}, {m_emiIni, &p->emiInicial}, {m_emiFim, &p->emiFinal},
                  {m_pagIni, &p->pagInicial}, {m_pagFim, &p->pagFinal}}))
        return false;
    p->nomeInicial = m_nomeIni->text();
    p->nomeFinal = m_nomeFim->text();
    p->codigoInicial = LeInteiro(m_codIni, 0);
    p->codigoFinal = LeInteiro(m_codFim, 999999);
    p->docInicial = LeInteiro(m_docIni, 0);
    p->docFinal = LeInteiro(m_docFim, 999999);
    p->tipo = m_tipo->currentIndex() + 1;
    p->totalPorDia = m_totalDia->isChecked();
    p->centro = m_centros.value(m_centro->currentIndex(), -1);
    return true;
}

void TfoRelDupliporCentrodeCusto::btnOKClick()
{
    ParametrosCentroCusto p;
    if (!parametros(&p))
        return;
    roda([&] {
        RelDupliCentroCusto r(BaseDados::Norvel(), p);
        return r.executa();
    });
}
