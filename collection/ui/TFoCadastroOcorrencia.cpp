#include "collection/ui/TFoCadastroOcorrencia.h"

#include "collection/returns/Ocorrencias.h"
#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"
#include "core/Tabela.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

XEVA_REGISTRA_JANELA(TFoCadastroOcorrencia);

auto TFoCadastroOcorrencia::PainelInclusao()
    -> std::function<std::optional<Chave>(QWidget*, const QList<std::pair<QString, QString>>&)>&
{
    static std::function<std::optional<Chave>(QWidget*, const QList<std::pair<QString, QString>>&)> f =
        [](QWidget* pai, const QList<std::pair<QString, QString>>& bancos) -> std::optional<Chave> {
        QDialog d(pai);
        d.setWindowTitle(QStringLiteral("Incluir"));
        auto* banco = new QComboBox(&d);
        for (const auto& b : bancos)
            banco->addItem(b.first, b.second);
        auto* codigo = new QLineEdit(&d);
        auto* botoes = new QDialogButtonBox(&d);
        botoes->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
        botoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
        auto* form = new QFormLayout(&d);
        form->addRow(QStringLiteral("Banco"), banco);
        form->addRow(QStringLiteral("Ocorrencia"), codigo);
        form->addRow(botoes);
        QObject::connect(botoes, &QDialogButtonBox::accepted, &d, &QDialog::accept);
        QObject::connect(botoes, &QDialogButtonBox::rejected, &d, &QDialog::reject);
        if (d.exec() != QDialog::Accepted)
            return std::nullopt;
        return Chave{banco->currentData().toString(), codigo->text()};
    };
    return f;
}

TFoCadastroOcorrencia::TFoCadastroOcorrencia(QWidget* pai)
    : JanelaCadastro(QString::fromLatin1(JanelaOcorrencias), QStringLiteral("FoCadastroOcorrencia"), QStringLiteral("Ocorrenc.DB"), pai)
{
    campoFoco = QStringLiteral("NOME_OCOR");
    coluna(QStringLiteral("Cod_Banco"), QStringLiteral("Banco"), 50);
    coluna(QStringLiteral("Cod_Ocorr"), QStringLiteral("Ocorrencia"), 70);
    coluna(QStringLiteral("NOME_OCOR"), QStringLiteral("Descrição"), 240);
    coluna(QStringLiteral("LIQ_AUTOM"), QStringLiteral("Liq."), 35);
    for (const char* c : {"Hist_Ocor", "Cod_Fluxoc", "Hist_Juros", "Cod_Fluxju", "Hist_Desc", "Cod_Fluxde", "Hist_Abat", "Cod_Fluxab"})
        coluna(QString::fromLatin1(c), QString::fromLatin1(c), 70);

    campoTexto(QStringLiteral("Descrição"), QStringLiteral("NOME_OCOR"), 40);
    const struct {
        const char *historico, *campoH, *fluxo, *campoF;
    } pares[] = {{"Historico", "Hist_Ocor", "Fluxo Caixa", "Cod_Fluxoc"},
                 {"Hist. Juros", "Hist_Juros", "Fluxo Juros", "Cod_Fluxju"},
                 {"Hist. Abat.", "Hist_Abat", "Fluxo Abat.", "Cod_Fluxab"},
                 {"Hist.  Desc.", "Hist_Desc", "Fluxo Desc", "Cod_Fluxde"}};
    for (const auto& p : pares) {
        m_historicos << listaAoLado(campoInteiro(QString::fromLatin1(p.historico), QString::fromLatin1(p.campoH)));
        m_fluxos << listaAoLado(campoInteiro(QString::fromLatin1(p.fluxo), QString::fromLatin1(p.campoF)));
    }
    campoEscolha(QStringLiteral("Liquidacao  automatica"), QStringLiteral("LIQ_AUTOM"), {QStringLiteral("Sim"), QStringLiteral("Não")},
                 {QStringLiteral("S"), QStringLiteral("N")});
    monta({}, true);
    if (auto* abas = findChild<QTabWidget*>())
        abas->setTabText(1, QStringLiteral("Dados"));
    resize(760, 520);
}

bool TFoCadastroOcorrencia::abreTabelas(QString* erro)
{
    if (!JanelaCadastro::abreTabelas(erro))
        return false;
    BaseDados& b = BaseDados::Norvel();
    const int filial = Sessao().CodigoFilial;
    QList<QPair<QString, QString>> historicos, fluxos;
    if (b.garanteDeclarada(QStringLiteral("HISTCC.DB"))) {
        Consulta q(b, QStringLiteral("SELECT Cod_Histo, DESC_HISTO FROM HISTCC ORDER BY Cod_Histo"));
        if (q.executa())
            while (q.proximo())
                historicos.append({q.valor(0).toString(), q.valor(1).toString()});
    }
    if (b.garanteDeclarada(QStringLiteral("PLNCTAFC.DB"))) {
        Consulta q(b, QStringLiteral("SELECT Reduzido, DESCRICAO FROM PLNCTAFC WHERE Filial = ? ORDER BY Reduzido"), {filial});
        if (q.executa())
            while (q.proximo())
                fluxos.append({q.valor(0).toString(), q.valor(1).toString()});
    }
    for (QComboBox* c : m_historicos)
        preencheLista(c, historicos);
    for (QComboBox* c : m_fluxos)
        preencheLista(c, fluxos);
    m_bancos.clear();
    if (b.garanteDeclarada(QStringLiteral("Banco.DB"))) {
        Consulta q(b, QStringLiteral("SELECT NOME, NUMERO FROM Banco WHERE Filial = ? ORDER BY NOME"), {filial});
        if (q.executa())
            while (q.proximo())
                m_bancos.append({q.valor(0).toString(), q.valor(1).toString()});
    }
    return true;
}

bool TFoCadastroOcorrencia::inclui()
{
    tabela().insere();
    // The insert stays open until a valid code or "Cancelar".
    for (;;) {
        const std::optional<Chave> chave = PainelInclusao()(this, m_bancos);
        if (!chave) {
            tabela().cancela();
            return false;
        }
        int n = 0;
        if (!NumeroOcorrencia(chave->second, &n) && tabela().estado() == Tabela::Estado::Inserindo) {
            GravaChaveOcorrencia(tabela(), chave->first, chave->second);  // shows the conversion error
            continue;
        }
        return GravaChaveOcorrencia(tabela(), chave->first, chave->second);
    }
}

bool TFoCadastroOcorrencia::altera()
{
    if (!tabela().edita()) {
        Dialogo().mensagem(QStringLiteral("Registro sendo usado por outro usuario"));
        return false;
    }
    return true;
}

bool TFoCadastroOcorrencia::grava()
{
    return GravaOcorrencia(tabela(), m_modo == ModoCadastro::Inclusao ? QStringLiteral("I") : QStringLiteral("A"));
}

bool TFoCadastroOcorrencia::exclui()
{
    return ExcluiOcorrencia(tabela());
}
