#include "core/ui/TFoCadFilial.h"

#include "core/Acesso.h"
#include "core/Interacao.h"
#include "core/Regional.h"
#include "core/RegistroJanelas.h"
#include "core/TDMFilial.h"
#include "core/Tabela.h"
#include "core/ui/LayoutsJanela.h"
#include "core/ui/TFoSelecaoMultipla.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TFoCadFilial);

namespace {
enum Tipo { Texto, Inteiro, Numero, Data, Logico, SimNao, Escolha };

QString textoNumero(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v.toDouble(), 'f', 4).remove(QRegularExpression(QStringLiteral(",?0+$")));
}
}  // namespace

struct TFoCadFilial::Ligacao {
    QString tabela;  // "Filial.DB", "Filial2.DB" or "cfg"
    QString campo;
    int tipo;
    QWidget* w;
    QList<CadastroFilial::Opcao> opcoes;
};

TFoCadFilial::TFoCadFilial(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TFoCadFilial"));
    setWindowTitle(QStringLiteral("Cadastro de Filiais"));
    setAttribute(Qt::WA_DeleteOnClose);
    if (!DMFilial)
        m_dmProprio = std::make_unique<TDMFilial>();
    m_cadastro = std::make_unique<CadastroFilial>(DMFilial ? *DMFilial : *m_dmProprio);

    paginas = new QTabWidget(this);
    const QString F = QStringLiteral("Filial.DB"), F2 = QStringLiteral("Filial2.DB"), C = QStringLiteral("cfg");

    auto pagina = [this](const QString& titulo) {
        auto* p = new QWidget;
        auto* colunas = new QHBoxLayout(p);
        auto* esquerda = new QFormLayout;
        auto* direita = new QFormLayout;
        colunas->addLayout(esquerda, 1);
        colunas->addLayout(direita, 1);
        paginas->addTab(p, titulo);
        return std::pair{esquerda, direita};
    };
    auto linha = [this](QFormLayout* f, const QString& rotulo, const QString& tabela, const QString& campo, int tipo,
                        const QList<CadastroFilial::Opcao>& opcoes = {}) {
        QWidget* w = liga(tabela, campo, tipo, opcoes);
        if (tipo == Logico || tipo == SimNao) {
            static_cast<QCheckBox*>(w)->setText(rotulo);
            f->addRow(QString(), w);
        } else {
            f->addRow(rotulo, w);
        }
        return w;
    };

    // "Cadastro"
    auto [c1, c2] = pagina(QStringLiteral("Cadastro"));
    linha(c1, QStringLiteral("Nome"), F, QStringLiteral("NOME"), Texto);
    linha(c1, QStringLiteral("Fantasia"), F, QStringLiteral("Fantasia1"), Texto);
    linha(c1, QStringLiteral("Endereço"), F, QStringLiteral("FIL_ENDERE"), Texto);
    linha(c1, QStringLiteral("Número"), F, QStringLiteral("FIL_NUMERO"), Inteiro);
    linha(c1, QStringLiteral("Bairro"), F, QStringLiteral("FIL_BAIRRO"), Texto);
    linha(c1, QStringLiteral("Cidade"), F, QStringLiteral("FIL_CIDADE"), Texto);
    linha(c1, QStringLiteral("Estado"), F, QStringLiteral("FIL_ESTADO"), Texto);
    linha(c1, QStringLiteral("CEP"), F, QStringLiteral("FIL_CEP"), Texto);
    {
        QWidget* w = liga(F, QStringLiteral("CodMunicipio"), Texto);
        btMunicipio = new QPushButton(QStringLiteral("..."), this);
        btMunicipio->setToolTip(QStringLiteral("Pesquisar município"));
        btMunicipio->setFixedWidth(30);
        auto* h = new QHBoxLayout;
        h->addWidget(w);
        h->addWidget(btMunicipio);
        c1->addRow(QStringLiteral("Município (IBGE)"), h);
    }
    linha(c1, QStringLiteral("CNPJ"), F, QStringLiteral("CGC"), Texto);
    linha(c1, QStringLiteral("Inscrição Estadual"), F, QStringLiteral("INSCEST"), Texto);
    linha(c1, QStringLiteral("IE Substituto Tributário"), F, QStringLiteral("IeSubstTributaria"), Texto);
    linha(c1, QStringLiteral("Inscrição Municipal"), F, QStringLiteral("INSCMUN"), Texto);
    linha(c1, QStringLiteral("CNAE"), F, QStringLiteral("Cod_CNAE"), Texto);
    linha(c2, QStringLiteral("Fone"), F, QStringLiteral("FIL_FONE"), Texto);
    linha(c2, QStringLiteral("Fax"), F, QStringLiteral("FIL_FAX"), Texto);
    linha(c2, QStringLiteral("E-mail"), F, QStringLiteral("Email"), Texto);
    linha(c2, QStringLiteral("Site"), F, QStringLiteral("Site_HomePage"), Texto);
    linha(c2, QStringLiteral("Banco"), F, QStringLiteral("Banco"), Texto);
    linha(c2, QStringLiteral("Agência"), F, QStringLiteral("Agencia"), Texto);
    linha(c2, QStringLiteral("Conta"), F, QStringLiteral("Conta"), Texto);
    linha(c2, QStringLiteral("Data de Processamento"), F, QStringLiteral("DATAPROCES"), Data);
    linha(c2, QStringLiteral("Data"), C, QStringLiteral("Data"), Data);
    linha(c2, QStringLiteral("Com Fechamento de Caixa"), F, QStringLiteral("FechaCaixa"), Logico);
    linha(c2, QStringLiteral("Terminal Service"), F, QStringLiteral("TermServ"), Logico);
    linha(c2, QStringLiteral("Usa Mão de Obra"), F, QStringLiteral("MAOOBRA"), SimNao);
    linha(c2, QStringLiteral("Usa M3"), F, QStringLiteral("USAMETRCUB"), SimNao);
    {
        imagemLogo = new QLabel(this);
        imagemLogo->setFixedSize(160, 80);
        imagemLogo->setFrameShape(QFrame::Box);
        imagemLogo->setAlignment(Qt::AlignCenter);
        auto* botoes = new QVBoxLayout;
        for (const auto& [texto, acao] : {std::pair{QStringLiteral("Escolher Logo"), &TFoCadFilial::escolheLogo},
                                          std::pair{QStringLiteral("Salvar Logo"), &TFoCadFilial::salvaLogo},
                                          std::pair{QStringLiteral("Limpar Logo"), &TFoCadFilial::limpaLogo}}) {
            auto* b = new QPushButton(texto, this);
            connect(b, &QPushButton::clicked, this, acao);
            botoes->addWidget(b);
        }
        auto* h = new QHBoxLayout;
        h->addWidget(imagemLogo);
        h->addLayout(botoes);
        c2->addRow(QStringLiteral("Logomarca"), h);
    }

    // "Tributação"
    auto [t1, t2] = pagina(QStringLiteral("Tributação"));
    linha(t1, QStringLiteral("Regime Tributário (CRT)"), F, QStringLiteral("Crt_CodRegTributario"), Escolha,
          CadastroFilial::OpcoesRegimeTributario());
    linha(t1, QStringLiteral("Optante pelo Simples"), F, QStringLiteral("Simples"), Logico);
    linha(t1, QStringLiteral("% ICMS Simples"), F, QStringLiteral("PercIcmsSimples"), Numero);
    linha(t1, QStringLiteral("% MP 135"), F, QStringLiteral("Perc_MP135"), Numero);
    linha(t1, QStringLiteral("% ISSQN"), F, QStringLiteral("PERC_ISSQN"), Numero);
    linha(t1, QStringLiteral("Código Municipal de Serviços"), F2, QStringLiteral("Cod_municipal_servicos"), Texto);
    linha(t2, QStringLiteral("% Tributos s/ Frete"), F, QStringLiteral("PERTRIBFRE"), Numero);
    linha(t2, QStringLiteral("% PIS"), F, QStringLiteral("Per_Pis"), Numero);
    linha(t2, QStringLiteral("% COFINS"), F, QStringLiteral("Per_Cofins"), Numero);
    linha(t2, QStringLiteral("% IRRF"), F, QStringLiteral("PERC_IRRF"), Numero);
    linha(t2, QStringLiteral("Itens por Nota Fiscal"), F, QStringLiteral("FATQTITNF"), Inteiro);

    // "Contabil"
    auto [k1, k2] = pagina(QStringLiteral("Contabil"));
    linha(k1, QStringLiteral("Signatário"), F2, QStringLiteral("SpedCTB_Sign_Nome"), Texto);
    linha(k1, QStringLiteral("CPF do Signatário"), F2, QStringLiteral("SpedCTB_Sign_Cpf"), Texto);
    linha(k1, QStringLiteral("NIRE"), F2, QStringLiteral("Nire"), Texto);
    linha(k2, QStringLiteral("Número do Livro"), F2, QStringLiteral("SpedCTB_NumLivro"), Texto);
    linha(k2, QStringLiteral("Natureza do Livro"), F2, QStringLiteral("SpedCTB_NatLivro"), Texto);
    linha(k2, QStringLiteral("Data dos Atos Constitutivos"), F2, QStringLiteral("DataArqConstitutivos"), Data);

    // "EFD"
    auto [e1, e2] = pagina(QStringLiteral("EFD"));
    (void)e2;
    linha(e1, QStringLiteral("Natureza da Pessoa Jurídica"), F2, QStringLiteral("SpedEFD_IndNatPessJur"), Escolha,
          CadastroFilial::OpcoesNaturezaPessoaJuridica());
    linha(e1, QStringLiteral("Atividade Preponderante"), F2, QStringLiteral("SpedEFD_AtivPredom"), Escolha,
          CadastroFilial::OpcoesAtividadePreponderante());

    btGravar = new QPushButton(QStringLiteral("Gravar"), this);
    btCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    for (QPushButton* b : {btGravar, btCancelar})
        b->setAutoDefault(true);
    connect(btGravar, &QPushButton::clicked, this, &TFoCadFilial::gravar);
    connect(btCancelar, &QPushButton::clicked, this, &TFoCadFilial::cancelar);
    connect(btMunicipio, &QPushButton::clicked, this, &TFoCadFilial::pesquisaMunicipio);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btGravar);
    botoes->addWidget(btCancelar);

    auto* l = new QVBoxLayout(this);
    l->addWidget(paginas, 1);
    l->addLayout(botoes);
    resize(860, 520);
    RestauraPosicaoForm(objectName(), this);
}

TFoCadFilial::~TFoCadFilial() = default;

QWidget* TFoCadFilial::liga(const QString& tabela, const QString& campo, int tipo,
                            const QList<CadastroFilial::Opcao>& opcoes)
{
    QWidget* w = nullptr;
    switch (tipo) {
    case Logico:
    case SimNao:
        w = new QCheckBox(this);
        break;
    case Escolha: {
        auto* c = new QComboBox(this);
        c->addItem(QString());
        for (const auto& o : opcoes)
            c->addItem(o.first);
        w = c;
        break;
    }
    default: {
        auto* e = new QLineEdit(this);
        if (tipo == Inteiro)
            e->setValidator(new QIntValidator(e));
        if (tipo == Data)
            e->setInputMask(QStringLiteral("99/99/9999;_"));
        w = e;
        break;
    }
    }
    w->setObjectName(tabela + QLatin1Char('.') + campo);
    m_ligacoes << std::make_shared<Ligacao>(Ligacao{tabela, campo, tipo, w, opcoes});
    return w;
}

QWidget* TFoCadFilial::controle(const QString& tabelaCampo) const
{
    return findChild<QWidget*>(tabelaCampo);
}

void TFoCadFilial::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_iniciada)
        return;
    m_iniciada = true;
    // At the first paint, so the window is on screen when the prompt shows.
    QTimer::singleShot(0, this, &TFoCadFilial::inicia);
}

void TFoCadFilial::inicia()
{
    if (!PedeSenhaAcesso(9) || !m_cadastro->inicia()) {
        close();
        return;
    }
    mostra();
}

void TFoCadFilial::mostra()
{
    for (const auto& l : m_ligacoes) {
        Tabela& t = l->tabela == QLatin1String("cfg") ? m_cadastro->configuracao()
                    : l->tabela == QLatin1String("Filial2.DB") ? m_cadastro->filial2()
                                                                : m_cadastro->filial();
        const QVariant v = t.valor(l->campo);
        if (const Campo* c = t.declaracao().campo(l->campo); c && c->tamanho > 0)
            if (auto* e = qobject_cast<QLineEdit*>(l->w))
                e->setMaxLength(c->tamanho);
        switch (l->tipo) {
        case Logico:
            static_cast<QCheckBox*>(l->w)->setChecked(t.logico(l->campo));
            break;
        case SimNao:
            static_cast<QCheckBox*>(l->w)->setChecked(t.texto(l->campo) == QLatin1String("S"));
            break;
        case Escolha: {
            int i = 0;
            for (int k = 0; k < l->opcoes.size(); ++k)
                if (l->opcoes.at(k).second == t.texto(l->campo))
                    i = k + 1;
            static_cast<QComboBox*>(l->w)->setCurrentIndex(i);
            break;
        }
        case Data:
            static_cast<QLineEdit*>(l->w)->setText(TextoData(t.data(l->campo)));
            break;
        case Numero:
            static_cast<QLineEdit*>(l->w)->setText(textoNumero(v));
            break;
        default:
            static_cast<QLineEdit*>(l->w)->setText(t.texto(l->campo));
            break;
        }
    }
    mostraLogo();
}

bool TFoCadFilial::descarrega()
{
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    for (const auto& l : m_ligacoes) {
        Tabela& t = l->tabela == QLatin1String("cfg") ? m_cadastro->configuracao()
                    : l->tabela == QLatin1String("Filial2.DB") ? m_cadastro->filial2()
                                                                : m_cadastro->filial();
        switch (l->tipo) {
        case Logico:
            t.defineValor(l->campo, static_cast<QCheckBox*>(l->w)->isChecked());
            break;
        case SimNao:
            t.defineValor(l->campo, static_cast<QCheckBox*>(l->w)->isChecked() ? "S" : "N");
            break;
        case Escolha: {
            const int i = static_cast<QComboBox*>(l->w)->currentIndex();
            t.defineValor(l->campo, i > 0 ? QVariant(l->opcoes.at(i - 1).second) : QVariant());
            break;
        }
        case Data: {
            const QString s = static_cast<QLineEdit*>(l->w)->text();
            if (s.trimmed() == QLatin1String("//")) {
                t.defineValor(l->campo, QVariant());
                break;
            }
            const QDate d = QDate::fromString(s, QString::fromLatin1(FormatoDataCurta));
            if (!d.isValid()) {
                Dialogo().erro(QStringLiteral("Data inválida: ") + s);
                l->w->setFocus();
                return false;
            }
            t.defineValor(l->campo, d);
            break;
        }
        case Inteiro:
        case Numero: {
            const QString s = static_cast<QLineEdit*>(l->w)->text().trimmed();
            if (s.isEmpty()) {
                t.defineValor(l->campo, QVariant());
                break;
            }
            bool ok = false;
            const double n = br.toDouble(s, &ok);
            if (!ok) {
                Dialogo().erro(QStringLiteral("Número inválido: ") + s);
                l->w->setFocus();
                return false;
            }
            t.defineValor(l->campo, l->tipo == Inteiro ? QVariant(qlonglong(n)) : QVariant(n));
            break;
        }
        default:
            t.defineValor(l->campo, static_cast<QLineEdit*>(l->w)->text());
            break;
        }
    }
    return true;
}

void TFoCadFilial::mostraLogo()
{
    QPixmap p;
    p.loadFromData(m_cadastro->filial().valor(QStringLiteral("Logomarca")).toByteArray());
    imagemLogo->setPixmap(p.isNull() ? QPixmap() : p.scaled(imagemLogo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TFoCadFilial::gravar()
{
    if (!m_cadastro->editando() || !PedeSenhaAcesso(51))
        return;
    if (!descarrega())
        return;
    if (m_cadastro->grava())
        close();
}

void TFoCadFilial::cancelar()
{
    m_cadastro->cancela();
    close();
}

void TFoCadFilial::closeEvent(QCloseEvent* e)
{
    // Closed without "Gravar": nothing stays pending or locked.
    m_cadastro->cancela();
    QWidget::closeEvent(e);
}

void TFoCadFilial::pesquisaMunicipio()
{
    ArgsSelecaoMultipla a;
    a.selecao = QStringLiteral("SELECT CoMunicipio AS Codigo, NoMunicipio AS Descricao FROM Munic");
    a.ordem = QStringLiteral("ORDER BY NoMunicipio");
    a.campoChave = QStringLiteral("CoMunicipio");
    a.campoDescricao = QStringLiteral("NoMunicipio");
    a.maximo = 1;
    a.janela = objectName();
    SelecaoMultiplaNoCampo(static_cast<QLineEdit*>(controle(QStringLiteral("Filial.DB.CodMunicipio"))), a);
}

void TFoCadFilial::escolheLogo()
{
    const QString f = QFileDialog::getOpenFileName(this, QStringLiteral("Escolher Logo"), QString(),
                                                   QStringLiteral("Imagens (*.png *.jpg *.jpeg *.bmp *.gif)"));
    if (!f.isEmpty() && m_cadastro->carregaLogo(f))
        mostraLogo();
}

void TFoCadFilial::salvaLogo()
{
    const QString f = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar Logo"));
    if (!f.isEmpty())
        m_cadastro->salvaLogo(f);
}

void TFoCadFilial::limpaLogo()
{
    if (m_cadastro->limpaLogo())
        mostraLogo();
}
