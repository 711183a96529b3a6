#include "reports/ui/TfoRelBaixasPorDataPgto.h"

#include "core/BaseDados.h"
#include "core/Formata.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"
#include "reports/RelBaixasPorData.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>

XEVA_REGISTRA_JANELA(TfoRelBaixasPorDataPgto);

namespace {
// A code typed, or -1 when empty; false after the message of a bad one.
bool leCodigo(QLineEdit* e, qint64* v)
{
    const QString t = e->text().trimmed();
    if (t.isEmpty()) {
        *v = -1;
        return true;
    }
    bool ok = false;
    *v = t.toLongLong(&ok);
    if (!ok) {
        Dialogo().erro(QStringLiteral("'%1' não é um código válido.").arg(t));
        e->setFocus();
    }
    return ok;
}
}  // namespace

TfoRelBaixasPorDataPgto::TfoRelBaixasPorDataPgto(QWidget* pai)
    : JanelaListagem(pai, QStringLiteral("foRelBaixasPorDataPgto"), QStringLiteral("Baixas por Data de Pagamento"))
{
    m_ini = campoData(QStringLiteral("meDataIni"), QStringLiteral("Período"));
    m_fim = campoData(QStringLiteral("meDataFim"), QStringLiteral("A"));
    m_historico = campoTexto(QStringLiteral("Edit1"), QStringLiteral("Historico"), QString(), 6);
    m_tipoDoc = campoTexto(QStringLiteral("Edit2"), QStringLiteral("Tipo documento"), QString(), 6);
    m_base = combo(QStringLiteral("ComboBox1"), QStringLiteral("Data Base"),
                   {QStringLiteral("Pagamento"), QStringLiteral("Lançamento"), QStringLiteral("Contábil")}, 0);
    m_sistema = combo(QStringLiteral("ComboBox2"), QStringLiteral("Sistema"),
                      {QStringLiteral("PAGAR"), QStringLiteral("RECEBER"), QStringLiteral("PAGAR/RECEBER")}, 1);
    m_saldo = campoTexto(QStringLiteral("DBEdit1"), QStringLiteral("Saldo Anterior"), QString(), 18);
    m_saldo->setAlignment(Qt::AlignRight);
    m_fluxo = caixa(QStringLiteral("ChkTotalizaFluxoCaixa"), QStringLiteral("Totalizar Fluxo de Caixa"));
    termina();
}

void TfoRelBaixasPorDataPgto::showEvent(QShowEvent* e)
{
    const QDate hoje = QDate::currentDate();
    m_ini->setText(hoje.addDays(-6).toString(QStringLiteral("dd/MM/yyyy")));
    m_fim->setText(hoje.toString(QStringLiteral("dd/MM/yyyy")));
    m_base->setCurrentIndex(0);
    m_sistema->setCurrentIndex(1);
    m_valores = TmpValores();
    m_saldo->setText(FormataValorN(m_valores.valor(1), 0));
    m_ini->setFocus();
    if (QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
    JanelaListagem::showEvent(e);
}

bool TfoRelBaixasPorDataPgto::parametros(ParametrosBaixasPorData* p)
{
    *p = ParametrosBaixasPorData{};
    if (!LeDatas({{m_ini, &p->inicio}, {m_fim, &p->fim}}))
        return false;
    bool ok = false;
    const Dinheiro saldo = Dinheiro::deTexto(m_saldo->text().trimmed().isEmpty() ? QStringLiteral("0") : m_saldo->text().trimmed(), &ok);
    if (!ok) {
        Dialogo().erro(QStringLiteral("'%1' não é um valor válido.").arg(m_saldo->text()));
        m_saldo->setFocus();
        return false;
    }
    m_valores.valor(1) = saldo;
    if (!leCodigo(m_historico, &p->historico) || !leCodigo(m_tipoDoc, &p->tipoDocumento))
        return false;
    p->valores = m_valores;
    p->base = ParametrosBaixasPorData::Base(m_base->currentIndex());
    p->sistema = ParametrosBaixasPorData::Sistema(m_sistema->currentIndex());
    p->totalizaFluxo = m_fluxo->isChecked();
    return true;
}

void TfoRelBaixasPorDataPgto::btnOKClick()
{
    ParametrosBaixasPorData p;
    if (!parametros(&p))
        return;
    roda([&] {
        RelBaixasPorDataPgto r(BaseDados::Norvel(), p);
        return r.executa();
    });
}
