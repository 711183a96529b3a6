#include "reports/ui/TFoRelDuplicataporCliente.h"

#include "reports/EdicoesRelatorios.h"
#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/RegistroJanelas.h"
#include "core/SelecaoMultipla.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>

XEVA_REGISTRA_JANELA(TFoRelDuplicataporCliente);
XEVA_REGISTRA_JANELA(TFoRelDupliPorCliente2);

TFoRelDuplicataporCliente::TFoRelDuplicataporCliente(QWidget* pai, bool lojas)
    : JanelaListagem(pai, lojas ? QStringLiteral("FoRelDupliPorCliente2") : QStringLiteral("FoRelDuplicataporCliente"),
                     QStringLiteral("Duplicatas por Cliente")),
      m_lojas(lojas)
{
    const int ed = Sessao().EdicaoFilial;
    const QDate hoje = QDate::currentDate();
    const ParametrosCliente d = ParametrosCliente::padrao(hoje, ed);
    m_ordem = combo(QStringLiteral("cbOrdImp"), QStringLiteral("Ordem"), {QStringLiteral("Alfabetica"), QStringLiteral("Codigo")}, 0);
    quebraLinha();
    m_nomeIni = campoTexto(QStringLiteral("meNomeInicial"), QStringLiteral("Nome Inicial"), QString(), 40);
    m_nomeFim = campoTexto(QStringLiteral("meNomeFinal"), QStringLiteral("Nome Final"), d.nomeFinal, 40);
    m_codIni = campoTexto(QStringLiteral("meCodigoInicial"), QStringLiteral("Codigo Inicial"), QStringLiteral("0"), 6);
    m_codFim = campoTexto(QStringLiteral("meCodigoFinal"), QStringLiteral("Final"), QStringLiteral("999999"), 6);
    m_bancoIni = campoTexto(QStringLiteral("meBancoIni"), QStringLiteral("Banco Inicial"), QStringLiteral("0"), 9);
    m_bancoFim = campoTexto(QStringLiteral("meBancoFim"), QStringLiteral("Final"), QStringLiteral("999999999"), 9);
    m_docIni = campoTexto(QStringLiteral("meDocInicial"), QStringLiteral("Documento Inicial"), QStringLiteral("0"), 6);
    m_docFim = campoTexto(QStringLiteral("meDocFinal"), QStringLiteral("Documento Final"), QStringLiteral("999999"), 6);
    m_tipo = combo(QStringLiteral("ComboBox1"), QStringLiteral("Tipo"),
                   {QStringLiteral("TODAS"), QStringLiteral("ABERTO"), QStringLiteral("PAGAS"), QStringLiteral("PAGAS EM ATRAZO"),
                    QStringLiteral("PAGAS TOTAL/PARCIAL")},
                   0);
    m_baseBaixa = combo(QStringLiteral("ComboBox2"), QStringLiteral("Baixa por Data"),
                        {QStringLiteral("DE PAGAMENTO"), QStringLiteral("CONTABIL")}, 0);
    QStringList moedas{QString()};
    m_moedas << 0;
    BaseDados& base = BaseDados::Norvel();
    if (base.aberta() && base.garanteDeclarada(QStringLiteral("MOEDA.DB"))) {
        Consulta q(base, QStringLiteral("SELECT Cod_Moeda, NOME_MOEDA FROM MOEDA ORDER BY NOME_MOEDA"));
        if (q.executa())
            while (q.proximo()) {
                m_moedas << static_cast<int>(q.inteiro(QStringLiteral("Cod_Moeda")));
                moedas << q.texto(QStringLiteral("NOME_MOEDA"));
            }
    }
    m_moeda = combo(QStringLiteral("dblMoeda"), QStringLiteral("Moeda"), moedas, 0);
    m_juro = campoTexto(lojas ? QStringLiteral("meJuroMensal") : QStringLiteral("DBEdit1"),
                        lojas ? QStringLiteral("Juro Mensal") : QStringLiteral("Juros Mensal"), lojas ? QString() : QStringLiteral("0,00"), 6);
    m_hoje = campoData(QStringLiteral("meDataHoje"), QStringLiteral("Data de Hoje"), hoje);
    m_baixadasAte = campoData(QStringLiteral("meBaixadaAte"), QStringLiteral("Baixadas ate"), hoje);
    m_emiIni = campoData(QStringLiteral("meEmiInicial"), QStringLiteral("Emissão"), d.emiInicial);
    m_emiFim = campoData(QStringLiteral("meEmiFinal"), QStringLiteral("A"), d.emiFinal);
    m_vctIni = campoData(QStringLiteral("meVctInicial"), QStringLiteral("Vencimento"), d.vencInicial);
    m_vctFim = campoData(QStringLiteral("meVctFinal"), QStringLiteral("A"), d.vencFinal);
    m_pagIni = campoData(QStringLiteral("mePagInicial"), QStringLiteral("Pagamento"), d.pagInicial);
    m_pagFim = campoData(QStringLiteral("mePagFinal"), QStringLiteral("A"), d.pagFinal);
    m_totais = new QCheckBox(lojas ? QStringLiteral("Imprimir Somente Totais") : QStringLiteral("Imprimir somente totais"), this);
    m_totais->setObjectName(QStringLiteral("CheckBox3"));
    adiciona(QString(), m_totais);
    if (!lojas) {
        m_endereco = caixa(QStringLiteral("ImprEndereco"), QStringLiteral("Imprime Endereço"));
        m_endereco->setChecked(d.endereco);
        m_observacao = caixa(QStringLiteral("ImprObservacao"), QStringLiteral("Imprime Observação"));
        m_baixas = caixa(QStringLiteral("ImprBaixas"), QStringLiteral("Impr.Baixas(abate sdo)"));
        m_naoBaixas = caixa(QStringLiteral("CheckBox2"), QStringLiteral("Impr.Baixas(ñ abate sdo)"));
        m_obsBaixa = caixa(QStringLiteral("CheckBox1"), QStringLiteral("Imprime Obs. baixa"));
        m_origem = caixa(QStringLiteral("ImprOrigem"), QStringLiteral("Imprime Origem Valores"));
        m_origem->setVisible(EdicaoOrigemValores(ed));
        m_funcionario = caixa(QStringLiteral("CheckBox6"), QStringLiteral("Só Venda Funcionário"));
        m_funcionario->setVisible(EdicaoVendaFuncionario(ed));
        for (QCheckBox* c : {m_baixas, m_naoBaixas})
            connect(c, &QCheckBox::toggled, this, &TFoRelDuplicataporCliente::habilita);
        m_codIni->installEventFilter(this);
    }
    termina();
    connect(m_ordem, &QComboBox::currentIndexChanged, this, &TFoRelDuplicataporCliente::habilita);
    connect(m_tipo, &QComboBox::currentIndexChanged, this, &TFoRelDuplicataporCliente::habilita);
    connect(m_totais, &QCheckBox::toggled, this, [this](bool marcado) {
        if (marcado && !m_lojas)
            for (QCheckBox* c : {m_baixas, m_naoBaixas, m_obsBaixa})
                c->setChecked(false);
        habilita();
    });
    habilita();
}

void TFoRelDuplicataporCliente::habilita()
{
    const bool alfabetica = m_ordem->currentIndex() == 0;
    m_nomeIni->setEnabled(alfabetica);
    m_nomeFim->setEnabled(alfabetica);
    const bool pagas = m_tipo->currentIndex() >= 2;
    m_pagIni->setEnabled(pagas);
    m_pagFim->setEnabled(pagas);
    if (!m_lojas) {
        m_obsBaixa->setEnabled(m_baixas->isChecked() || m_naoBaixas->isChecked());
        if (auto* g = qobject_cast<QGroupBox*>(m_baixas->parentWidget()))
            g->setEnabled(!m_totais->isChecked());
    }
}

bool TFoRelDuplicataporCliente::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_codIni && e->type() == QEvent::MouseButtonDblClick) {
        meCodigoInicialDblClick();
        return true;
    }
    return JanelaListagem::eventFilter(o, e);
}

void TFoRelDuplicataporCliente::meCodigoInicialDblClick()
{
    const QString antes = m_codIni->text();
    if (m_codIni->text().trimmed() == QLatin1String("0"))
        m_codIni->clear();
    ArgsSelecaoMultipla a;
    a.selecao = QStringLiteral("SELECT Cod_Clifor AS Codigo, NOME AS Descricao FROM CLIFOR");
    a.condicao = QStringLiteral("WHERE Filial = ?");
    a.valoresCondicao = {Sessao().CodigoFilial};
    a.campoChave = QStringLiteral("Cod_Clifor");
    a.campoDescricao = QStringLiteral("NOME");
    a.maximo = 1;
    a.janela = objectName();
    const ResultadoSelecaoMultipla r = SelecaoMultipla(a);
    if (r.confirmado && !r.codigos.isEmpty())
        m_codIni->setText(r.codigos.constFirst());
    else if (m_codIni->text().isEmpty())
        m_codIni->setText(antes);
    if (m_codIni->text() != antes && m_codFim->text() == QLatin1String("999999"))
        m_codFim->setText(m_codIni->text());
}

bool TFoRelDuplicataporCliente::parametros(ParametrosCliente* p)
{
    *p = ParametrosCliente::padrao(QDate::currentDate(), Sessao().EdicaoFilial);
    if (!LeDatas({{m_hoje, &p->hoje}, {m_baixadasAte, &p->baixadasAte}, {m_emiIni, &p->emiInicial}, {m_emiFim, &p->emiFinal},
                  {m_vctIni, &p->vencInicial}, {m_vctFim, &p->vencFinal}}))
        return false;
    // The payment period only for the paid kinds.
    if (m_tipo->currentIndex() >= 2 && !LeDatas({{m_pagIni, &p->pagInicial}, {m_pagFim, &p->pagFinal}}))
        return false;
    p->alfabetica = m_ordem->currentIndex() == 0;
    p->nomeInicial = m_nomeIni->text();
    p->nomeFinal = m_nomeFim->text();
    // Empty code edits mean the whole range.
    p->codigoInicial = LeInteiro(m_codIni, 0);
    p->codigoFinal = LeInteiro(m_codFim, 999999);
    p->bancoInicial = LeInteiro(m_bancoIni, 0);
    p->bancoFinal = LeInteiro(m_bancoFim, 999999999);
    p->docInicial = LeInteiro(m_docIni, 0);
    p->docFinal = LeInteiro(m_docFim, 999999);
    p->tipo = static_cast<TipoListagem>(m_tipo->currentIndex() + 1);
    p->baseBaixa = m_baseBaixa->currentIndex() == 1 ? BaseBaixa::Contabil : BaseBaixa::Pagamento;
    p->moeda = m_moedas.value(m_moeda->currentIndex());
    p->juroMensal = LeTaxa(m_juro);
    p->somenteTotais = m_totais->isChecked();
    if (!m_lojas) {
        p->endereco = m_endereco->isChecked();
        p->observacao = m_observacao->isChecked();
        p->baixasReduz = m_baixas->isChecked();
        p->baixasNaoReduz = m_naoBaixas->isChecked();
        p->obsBaixa = m_obsBaixa->isEnabled() && m_obsBaixa->isChecked();
        p->origem = m_origem->isVisibleTo(this) && m_origem->isChecked();
        p->vendaFuncionario = m_funcionario->isVisibleTo(this) && m_funcionario->isChecked();
    }
    return true;
}

void TFoRelDuplicataporCliente::btnOKClick()
{
    ParametrosCliente p;
    if (!parametros(&p))
        return;
    roda([&] {
        if (m_lojas) {
            RelDupliPorClienteLojas r(BaseDados::Norvel(), p);
            return r.executa();
        }
        RelDupliPorCliente r(BaseDados::Norvel(), p);
        return r.executa();
    });
}
