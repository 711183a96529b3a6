#include "reports/ui/TfoRelRazao.h"

#include "core/Interacao.h"
#include "core/Layouts.h"
#include "core/RegistroJanelas.h"
#include "core/Rotinas.h"
#include "core/BaseDados.h"
#include "reports/RelRazao.h"
#include "titles/LoteContabil.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QSettings>

XEVA_REGISTRA_JANELA(TfoRelRazao);

namespace {
constexpr int kLarguraNivel[9] = {2, 3, 3, 3, 4, 6, 6, 6, 6};

QLineEdit* mascara(QWidget* pai, const QString& nome, const QString& mascara, const QString& texto)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setInputMask(mascara);
    e->setText(texto);
    return e;
}

QString mesAnoAtual(const QDate& d)
{
    return QStringLiteral("%1%2").arg(d.month(), 2, 10, QLatin1Char('0')).arg(d.year(), 4, 10, QLatin1Char('0'));
}

// "MM/YYYY" typed: month and year, or false.
bool leMesAno(QLineEdit* e, int* mes, int* ano)
{
    const QString t = SoNumeros(e->text());
    bool ok1 = false, ok2 = false;
    *mes = t.left(2).toInt(&ok1);
    *ano = t.mid(2).toInt(&ok2);
    if (t.size() != 6 || !ok1 || !ok2 || *mes < 1 || *mes > 12 || *ano < 1) {
        Dialogo().erro(QStringLiteral("Mês/Ano inválido."));
        e->setFocus();
        return false;
    }
    return true;
}
}  // namespace

TfoRelRazao::TfoRelRazao(QWidget* pai) : JanelaListagem(pai, QStringLiteral("foRelRazao"), QStringLiteral("Emissao do Razao"))
{
    const QDate hoje = QDate::currentDate();
    m_mesIni = mascara(this, QStringLiteral("meMesAno_Ini"), QStringLiteral("99/9999;_"), mesAnoAtual(hoje));
    adiciona(QStringLiteral("Mes/Ano Inicial"), m_mesIni);
    m_mesFim = mascara(this, QStringLiteral("meMesAno_Fim"), QStringLiteral("99/9999;_"), mesAnoAtual(hoje));
    adiciona(QStringLiteral("Mes/Ano Final"), m_mesFim);
    m_titulo = campoTexto(QStringLiteral("meTitulo"), QStringLiteral("Titulo do Relatorio"), QStringLiteral("RAZAO"));
    quebraLinha();
    m_pagIni = mascara(this, QStringLiteral("mePag_Ini"), QStringLiteral("0000; "), QStringLiteral("0001"));
    adiciona(QStringLiteral("Pagina Inicial"), m_pagIni);
    m_aPartir = campoTexto(QStringLiteral("Edit1"), QStringLiteral("Imprimir apartir da pág."), QStringLiteral("0001"), 4);
    m_ordem = combo(QStringLiteral("ComboBox1"), QStringLiteral("Ordem"),
                    {QStringLiteral("Nome"), QStringLiteral("Codigo"), QStringLiteral("Classificacao")}, 2);
    quebraLinha();
    m_codIni = mascara(this, QStringLiteral("meCod_Ini"), QStringLiteral("999999; "), QStringLiteral("0"));
    adiciona(QStringLiteral("Codigo Inicial"), m_codIni);
    m_codFim = mascara(this, QStringLiteral("meCod_Fim"), QStringLiteral("999999; "), QStringLiteral("999999"));
    adiciona(QStringLiteral("Codigo Final"), m_codFim);
    m_nomeIni = campoTexto(QStringLiteral("meNome_Ini"), QStringLiteral("Nome Inicial"), QString(), 40);
    m_nomeFim = campoTexto(QStringLiteral("meNome_Fim"), QStringLiteral("Nome Final"), QStringLiteral("zzzzzzzzzzzzzzzzzzzzzzzzzzz"), 40);
    // One edit per classification level, side by side.
    auto niveis = [this](std::array<QLineEdit*, 9>& eds, const char* sufixo, bool fim) {
        auto* caixa = new QWidget(this);
        auto* h = new QHBoxLayout(caixa);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(2);
        for (int i = 0; i < 9; ++i) {
            const int w = kLarguraNivel[i];
            eds[size_t(i)] = mascara(caixa, QStringLiteral("meNiv%1_%2").arg(i + 1).arg(QLatin1String(sufixo)),
                                     QString(w, QLatin1Char('9')) + QStringLiteral("; "), fim ? QString(w, QLatin1Char('9')) : QString());
            eds[size_t(i)]->setFixedWidth(eds[size_t(i)]->fontMetrics().horizontalAdvance(QString(w, QLatin1Char('9'))) + 12);
            h->addWidget(eds[size_t(i)]);
        }
        h->addStretch();
        caixa->setFocusProxy(eds[0]);
        return caixa;
    };
    quebraLinha();
    adiciona(QStringLiteral("Classificacao Inicial"), niveis(m_nivIni, "Ini", false));
    quebraLinha();
    adiciona(QStringLiteral("Classificacao Final"), niveis(m_nivFim, "Fim", true));
    quebraLinha();
    m_loteIni = mascara(this, QStringLiteral("meLoteIni"), QStringLiteral("99999999; "), QStringLiteral("00000001"));
    adiciona(QStringLiteral("Lote Inicial"), m_loteIni);
    m_loteFim = mascara(this, QStringLiteral("meLoteFim"), QStringLiteral("99999999; "), QStringLiteral("99999999"));
    adiciona(QStringLiteral("Lote Final"), m_loteFim);
    m_hifen = campoTexto(QStringLiteral("edHifen"), QStringLiteral("Hifen"), QString(), 1);
    m_negocio = campoTexto(QStringLiteral("Edit2"), QStringLiteral("Negocio"), QStringLiteral("0"), 6);
    m_dolar = caixa(QStringLiteral("CheckBox1"), QStringLiteral("Emitir em Dolar"));
    m_porDia = caixa(QStringLiteral("CheckBox2"), QStringLiteral("Emitir Total por Dia"));
    m_resumo = caixa(QStringLiteral("CheckBox3"), QStringLiteral("Somente resumo"));
    m_separa = caixa(QStringLiteral("chkSeparaDiaDia"), QStringLiteral("Separar dia a dia"));
    m_separa->setToolTip(QStringLiteral("Imprime linha em branco quando muda o dia"));
    termina();
    // The right-hand edits keep their texts readable beside the wide classification rows.
    for (QLineEdit* e : {m_mesFim, m_aPartir, m_codFim, m_nomeFim, m_loteFim, m_negocio})
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("zzzzzzzzzzzz")));
    // The level edits follow one another in the tab chain.
    for (auto* eds : {&m_nivIni, &m_nivFim})
        for (int i = 1; i < 9; ++i)
            setTabOrder((*eds)[size_t(i - 1)], (*eds)[size_t(i)]);
    setTabOrder(m_nomeFim, m_nivIni[0]);
    setTabOrder(m_nivIni[8], m_nivFim[0]);
    setTabOrder(m_nivFim[8], m_loteIni);
    for (auto* eds : {&m_nivIni, &m_nivFim})
        for (QLineEdit* e : *eds)
            connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });

    connect(m_pagIni, &QLineEdit::editingFinished, this, [this] { m_aPartir->setText(m_pagIni->text()); });
    connect(m_ordem, &QComboBox::currentIndexChanged, this, &TfoRelRazao::ComboBox1Change);
    ComboBox1Change();
    QSettings s(ArquivoPosicaoForm(QStringLiteral("TfoRelRazao")), QSettings::IniFormat);
    m_separa->setChecked(s.value(QStringLiteral("Campos/chkSeparaDiaDia"), false).toBool());
    m_mesIni->setFocus();
}

void TfoRelRazao::ComboBox1Change()
{
    const int o = m_ordem->currentIndex();
    const bool codigo = o == 1, nome = o == 0, classe = o == 2;
    m_codIni->setEnabled(!nome && !classe);
    m_codFim->setEnabled(!nome && !classe);
    m_nomeIni->setEnabled(!codigo && !classe);
    m_nomeFim->setEnabled(!codigo && !classe);
    for (auto* eds : {&m_nivIni, &m_nivFim})
        for (QLineEdit* e : *eds)
            e->setEnabled(!codigo);
}

bool TfoRelRazao::parametros(ParametrosRazao* p)
{
    *p = ParametrosRazao{};
    if (!leMesAno(m_mesIni, &p->mesIni, &p->anoIni) || !leMesAno(m_mesFim, &p->mesFim, &p->anoFim))
        return false;
    p->titulo = m_titulo->text();
    p->paginaInicial = int(LeInteiro(m_pagIni, 0));
    p->primeiraImpressa = int(LeInteiro(m_aPartir, 0));
    p->ordem = m_ordem->currentIndex() == 0   ? ParametrosRazao::Ordem::Nome
               : m_ordem->currentIndex() == 1 ? ParametrosRazao::Ordem::Codigo
                                              : ParametrosRazao::Ordem::Classificacao;
    p->codigoInicial = LeInteiro(m_codIni, 0);
    p->codigoFinal = LeInteiro(m_codFim, 0);
    p->nomeInicial = m_nomeIni->text();
    p->nomeFinal = m_nomeFim->text();
    for (size_t i = 0; i < 9; ++i) {
        p->nivelInicial[i] = m_nivIni[i]->text().trimmed();
        p->nivelFinal[i] = m_nivFim[i]->text().trimmed();
    }
    p->loteInicial = LeInteiro(m_loteIni, 0);
    p->loteFinal = LeInteiro(m_loteFim, 0);
    p->tipoLote = int(LeInteiro(m_hifen, 0));
    p->negocio = int(LeInteiro(m_negocio, 0));
    p->dolar = m_dolar->isChecked();
    p->totalPorDia = m_porDia->isChecked();
    p->somenteResumo = m_resumo->isChecked();
    p->separaDia = m_separa->isChecked();
    return true;
}

void TfoRelRazao::btnOKClick()
{
    ParametrosRazao p;
    if (!parametros(&p))
        return;
    if (const int falta = ConfereRazao(p); falta != 0) {
        (falta == 1 ? m_titulo : falta == 2 ? m_pagIni : falta == 3 ? m_aPartir : m_mesIni)->setFocus();
        return;
    }
    roda([&] {
        // The accounting folder when set and present, else the company's.
        RelRazao r(BaseLoteContabil(BaseDados::Norvel()), p);
        const auto res = r.executa();
        if (res != RelatorioTexto::Resultado::Recusado)
            m_titulo->setText(r.tituloMontado());
        return res;
    });
}

void TfoRelRazao::closeEvent(QCloseEvent* e)
{
    QSettings s(ArquivoPosicaoForm(QStringLiteral("TfoRelRazao")), QSettings::IniFormat);
    s.setValue(QStringLiteral("Campos/chkSeparaDiaDia"), m_separa->isChecked());
    JanelaListagem::closeEvent(e);
}
