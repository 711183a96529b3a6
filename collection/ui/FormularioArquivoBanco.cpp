#include "collection/ui/FormularioArquivoBanco.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/ui/Controles.h"
#include "core/ui/DialogosQt.h"

#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");
}

std::optional<QByteArray> LeBytesArquivoRetorno(const QString& caminho)
{
    QFile f(caminho);
    if (caminho.isEmpty() || !f.open(QIODevice::ReadOnly)) {
        // The whole path: a bare name is looked for in the folder the program was started in.
        const QString msg = QStringLiteral("Arquivo De Retorno Nao Foi Encontrado");
        Dialogo().mensagem(caminho.isEmpty() ? msg : msg + QStringLiteral(": ") + QFileInfo(caminho).absoluteFilePath());
        return std::nullopt;
    }
    return f.readAll();
}

FormularioArquivoBanco::FormularioArquivoBanco(QWidget* janela, const Rotulos& rotulos)
    : QObject(janela),
      conta(new QComboBox(janela)),
      data(new QLineEdit(janela)),
      arquivo(new QLineEdit(janela)),
      localizar(rotulos.localizar.isEmpty() ? nullptr : new QPushButton(rotulos.localizar, janela)),
      ok(new QPushButton(rotulos.ok, janela)),
      cancela(new QPushButton(rotulos.cancela, janela)),
      linhas(new QFormLayout),
      m_janela(janela)
{
    data->setInputMask(QStringLiteral("99/99/9999;_"));
    linhas->addRow(rotulos.conta, conta);
    linhas->addRow(rotulos.data, data);
    if (localizar) {
        auto* linha = new QHBoxLayout;
        linha->addWidget(arquivo, 1);
        linha->addWidget(localizar);
        linhas->addRow(QStringLiteral("Nome Arquivo"), linha);
    } else {
        linhas->addRow(QStringLiteral("Nome Arquivo"), arquivo);
    }
}

QVBoxLayout* FormularioArquivoBanco::dispoe(QLayout* corpo)
{
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(ok);
    botoes->addWidget(cancela);
    auto* layout = new QVBoxLayout(m_janela);
    layout->addLayout(corpo ? corpo : linhas);
    layout->addLayout(botoes);
    return layout;
}

void FormularioArquivoBanco::encadeiaTab(const QList<QWidget*>& antes, const QList<QWidget*>& depois)
{
    QList<QWidget*> campos{conta, data};
    campos << antes << arquivo;
    if (localizar)
        campos << localizar;
    campos << depois;
    EncadeiaTab(campos, {ok, cancela});
}

void FormularioArquivoBanco::abre(const QString& ordem)
{
    conta->clear();
    BaseDados& b = BaseDados::Norvel();
    if (b.garanteDeclarada(QStringLiteral("Banco.DB"))) {
        Consulta q(b, QStringLiteral("SELECT Cod_Banco, ABREV FROM Banco WHERE Filial = ? AND INIARQREM IS NOT NULL ORDER BY %1").arg(ordem),
                   {Sessao().CodigoFilial});
        if (q.executa())
            while (q.proximo())
                conta->addItem(q.valor(1).toString(), q.valor(0));
    }
    // A single account is the choice already, with its file's name.
    conta->setCurrentIndex(conta->count() == 1 ? 0 : -1);
    data->setText(QDate::currentDate().toString(kFormatoData));
    conta->setFocus();
    if (conta->currentIndex() == 0)
        propoe();
}

void FormularioArquivoBanco::DataInvalida(const QString& dataTexto)
{
    Dialogo().erro(QStringLiteral("Data inválida: %1").arg(dataTexto));
}

void FormularioArquivoBanco::defineSugestao(Sugestao sugere, bool aoSairDaData, AvisoData avisoData)
{
    m_sugere = std::move(sugere);
    m_avisoData = std::move(avisoData);
    connect(conta, &QComboBox::activated, this, &FormularioArquivoBanco::propoe);
    if (aoSairDaData)
        connect(data, &QLineEdit::editingFinished, this, &FormularioArquivoBanco::propoe);
}

void FormularioArquivoBanco::propoe()
{
    if (conta->currentIndex() < 0 || !m_sugere)
        return;
    const QDate d = QDate::fromString(data->text(), kFormatoData);
    if (!d.isValid()) {
        if (m_avisoData)
            m_avisoData(data->text());
        return;
    }
    ContaBanco c;
    if (!contaEscolhida(&c))
        return;
    m_proposto = m_sugere(c, d, Sessao().CodigoFilialTexto);
    arquivo->setText(m_proposto);
}

bool FormularioArquivoBanco::contaEscolhida(ContaBanco* c) const
{
    return conta->currentIndex() >= 0 && LeContaBanco(BaseDados::Norvel(), Sessao().CodigoFilial, conta->currentData().toInt(), c);
}

bool FormularioArquivoBanco::contaOuAvisa(ContaBanco* c) const
{
    if (contaEscolhida(c))
        return true;
    Dialogo().erro(QStringLiteral("Escolha o banco."));
    return false;
}

bool FormularioArquivoBanco::escolhaOuAvisa() const
{
    if (conta->currentIndex() >= 0)
        return true;
    Dialogo().erro(QStringLiteral("Escolha o banco."));
    return false;
}

std::optional<QString> FormularioArquivoBanco::escolheArquivo(const std::optional<QString>& escolha)
{
    if (escolha)
        arquivo->setText(*escolha);
    return escolha;
}

std::function<std::optional<QString>(QWidget*, const QString&)>& FormularioArquivoBanco::DialogoSalvarRemessa()
{
    static std::function<std::optional<QString>(QWidget*, const QString&)> f =
        [](QWidget* pai, const QString& proposto) -> std::optional<QString> {
        // The replace question is the run's own.
        const QString nome = QFileDialog::getSaveFileName(pai, QStringLiteral("Gravar arquivo em"),
                                                          NaPastaRaizDialogo(proposto), QString(), nullptr,
                                                          QFileDialog::DontConfirmOverwrite);
        if (nome.isEmpty())
            return std::nullopt;
        return nome;
    };
    return f;
}

bool FormularioArquivoBanco::confirmaRemessa(const std::function<bool()>& prepara, const std::function<QString()>& nomeRemessa,
                                             const std::function<bool(const QString&)>& confirmaArquivo)
{
    if (!escolhaOuAvisa() || !prepara())
        return false;
    const QString digitado = arquivo->text().trimmed();
    const std::optional<QString> nome = escolheArquivo(DialogoSalvarRemessa()(m_janela, digitado.isEmpty() ? nomeRemessa() : digitado));
    if (!nome) {
        Dialogo().mensagem(QStringLiteral("Remessa não gravada: nenhum arquivo escolhido."));
        return false;
    }
    return confirmaArquivo(*nome);
}
