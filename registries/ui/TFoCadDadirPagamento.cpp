#include "registries/ui/TFoCadDadirPagamento.h"

#include "core/RegistroJanelas.h"
#include "registries/Registros.h"

#include <QComboBox>
#include <QLineEdit>

XEVA_REGISTRA_JANELA(TFoCadDadirPagamento);

TFoCadDadirPagamento::TFoCadDadirPagamento(QWidget* pai)
    : JanelaCadastro(QStringLiteral("FoCadDadirPagamento"), QStringLiteral("Cadastro de Formas de Pagamento"),
                     QStringLiteral("DadirPgt.db"), pai)
{
    camposClone = QStringLiteral("Codigo");
    campoFoco = QStringLiteral("Descricao");
    coluna(QStringLiteral("Codigo"), QStringLiteral("Código"), 60);
    coluna(QStringLiteral("Descricao"), QStringLiteral("Descrição"), 260);
    QLineEdit* codigo = campoInteiro(QStringLiteral("Código"), QStringLiteral("Codigo"));
    codigo->setReadOnly(true);
    codigo->setFocusPolicy(Qt::NoFocus);
    campoTexto(QStringLiteral("Descrição"), QStringLiteral("Descricao"), 30);
    campoMarca(QStringLiteral("Para Pagamentos de Crediário"), QStringLiteral("PgtoCrediario"), true);
    campoMarca(QStringLiteral("Para Pagamentos de Não Crediário"), QStringLiteral("PgtoNaoCrediario"), true);
    campoMarca(QStringLiteral("Para Vendas Crediário"), QStringLiteral("VendaCrediario"), true);
    campoMarca(QStringLiteral("Para Vendas Não Crediário"), QStringLiteral("VendaNaoCrediario"), true);
    campoMarca(QStringLiteral("Informa Fluxo de Caixa / Cheque"), QStringLiteral("LancaFluxoCheque"));
    QLineEdit* tef = campoInteiro(QStringLiteral("TipoTef (Codigo Interno Norvel)"), QStringLiteral("TipoTef"));
    // The drop-down only types the number into the edit above.
    auto* tipos = new QComboBox;
    tipos->setObjectName(QStringLiteral("EscolhaTipoTef"));
    tipos->addItems(ItensTipoTef());
    adicionaLinha(QString(), tipos);
    connect(tipos, &QComboBox::activated, this, [tef, tipos](int i) { tef->setText(tipos->itemText(i).left(1)); });
    connect(tef, &QLineEdit::textChanged, this, [tipos](const QString& t) {
        const int n = t.toInt();
        tipos->setCurrentIndex(n >= 1 && n <= 5 ? n - 1 : 5);
    });
    monta({}, true);
    resize(460, 420);
}

bool TFoCadDadirPagamento::inclui()
{
    return IncluiDadirPagamento(tabela());
}

bool TFoCadDadirPagamento::grava()
{
    return GravaDadirPagamento(tabela());
}

bool TFoCadDadirPagamento::exclui()
{
    return ExcluiDadirPagamento(tabela());
}
