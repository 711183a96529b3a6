#include "titles/ui/TfoCadOutDebCre.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/RegistroJanelas.h"
#include "titles/OutrosDebitos.h"
#include "titles/ui/TfoIncOutDebCre.h"

#include <QComboBox>
#include <QPushButton>
#include <QLineEdit>
#include <QLocale>

XEVA_REGISTRA_JANELA(TfoCadOutDebCre);

namespace {
QString dataTexto(const Tabela& t, const char* campo) { return t.data(QString::fromLatin1(campo)).toString(QStringLiteral("dd/MM/yyyy")); }

void preenche(QComboBox* c, BaseDados& b, const QString& arquivo, const QString& sql, const QVariantList& v)
{
    c->clear();
    if (!b.garanteDeclarada(arquivo))
        return;
    Consulta q(b, sql, v);
    if (q.executa())
        while (q.proximo())
            c->addItem(q.valor(1).toString(), q.valor(0).toString());
}
}  // namespace

TfoCadOutDebCre::TfoCadOutDebCre(QWidget* pai)
    : JanelaCadastro(QStringLiteral("FoCadOutDebCre"), QStringLiteral("Cadastro de Outros Debitos / Creditos"),
                     QStringLiteral("ODBCR.DB"), pai)
{
    setObjectName(QStringLiteral("TfoCadOutDebCre"));
    campoFoco = QStringLiteral("OUT_VALOR");
    coluna(QStringLiteral("OUT_NRDOC"), QStringLiteral("NUMERO"), 90);
    coluna(QStringLiteral("OUT_NOME"), QStringLiteral("NOME"), 130);
    coluna(QStringLiteral("OUT_DTAVEN"), QStringLiteral("VENCIM"), 90, [](const Tabela& t) { return dataTexto(t, "OUT_DTAVEN"); });
    coluna(QStringLiteral("OUT_DTAENT"), QStringLiteral("ENTRADA"), 90, [](const Tabela& t) { return dataTexto(t, "OUT_DTAENT"); });
    coluna(QStringLiteral("OUT_VALOR"), QStringLiteral("VALOR"), 110, [](const Tabela& t) {
        return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(t.numero(QStringLiteral("OUT_VALOR")), 'f', 2);
    });
    campoNumero(QStringLiteral("Valor"), QStringLiteral("OUT_VALOR"));
    campoData(QStringLiteral("Vencimento"), QStringLiteral("OUT_DTAVEN"));
    campoData(QStringLiteral("Emissao"), QStringLiteral("OUT_DTAEMI"));
    campoData(QStringLiteral("Entrada"), QStringLiteral("OUT_DTAENT"));
    m_tipo = campoEscolha(QStringLiteral("Tipo Doc."), QStringLiteral("TDoc_Cod"), {}, {});
    m_banco = campoEscolha(QStringLiteral("Banco"), QStringLiteral("Cod_Banco"), {}, {});
    campoTexto(QStringLiteral("Observação"), QStringLiteral("OUT_OBSER"), 50);
    m_custo = campoEscolha(QStringLiteral("Cent.Custo"), QStringLiteral("COD_CCUSTO"), {}, {});
    campoTexto(QStringLiteral("Documento"), QStringLiteral("OUT_NRDOC"), 10)->setReadOnly(true);
    campoTexto(QStringLiteral("Nome"), QStringLiteral("OUT_NOME"), 15)->setReadOnly(true);
    monta({}, true);
    resize(620, 480);
}

bool TfoCadOutDebCre::abreTabelas(QString* erro)
{
    BaseDados& b = BaseDados::Norvel();
    const int filial = Sessao().CodigoFilial;
    preenche(m_tipo, b, QStringLiteral("TIPOD_CC.DB"), QStringLiteral("SELECT TDoc_Cod, TDOC_NOME FROM TipoD_CC ORDER BY TDoc_Nome"), {});
    preenche(m_banco, b, QStringLiteral("Banco.DB"),
             QStringLiteral("SELECT Cod_Banco, ABREV FROM Banco WHERE Filial = ? ORDER BY Nome"), {filial});
    preenche(m_custo, b, QStringLiteral("CentCust.DB"),
             QStringLiteral("SELECT COD_CCUSTO, DESC_CUSTO FROM CentCust WHERE Filial = ? ORDER BY Desc_Custo"), {filial});
    tabela().defineFiltro(QStringLiteral("Filial = ?"), {filial});
    return JanelaCadastro::abreTabelas(erro);
}

bool TfoCadOutDebCre::inclui()
{
    const DadosSessao& s = Sessao();
    IncluiOutroDebito(tabela(), s.CodigoFilial, s.SistemaAtual);
    TfoIncOutDebCre dlg(tabela(), this);
    bool ok;
    if (respondeInclusao) {
        if (respondeInclusao(dlg))
            dlg.btnOk->click();
        ok = dlg.result() == QDialog::Accepted;
    } else {
        ok = dlg.exec() == QDialog::Accepted;
    }
    if (!ok || !ConfereNovoOutroDebito(BaseDados::Norvel(), tabela())) {
        tabela().cancela();
        return false;
    }
    return true;
}

bool TfoCadOutDebCre::grava() { return GravaOutroDebito(tabela()); }

bool TfoCadOutDebCre::exclui() { return ExcluiOutroDebito(tabela()); }
