#include "factoring/ui/TFoConsDocAditivo.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Formata.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"
#include "factoring/ConsultasFactoring.h"
#include "core/ui/CamposTela.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TFoConsDocAditivo);

namespace {
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

QGroupBox* grupo(QWidget* pai, const QString& titulo, std::initializer_list<QRadioButton*> botoes)
{
    auto* g = new QGroupBox(titulo, pai);
    auto* l = new QVBoxLayout(g);
    auto* bg = new QButtonGroup(g);
    for (QRadioButton* b : botoes) {
        b->setParent(g);
        l->addWidget(b);
        bg->addButton(b);
    }
    return g;
}
}  // namespace

TFoConsDocAditivo::TFoConsDocAditivo(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("FoConsDocAditivo"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Consulta Documentos de Aditivos"));
    paginas = new QStackedWidget(this);
    auto* selecao = new QWidget;
    edVencIni = new QLineEdit(selecao);
    edVencFim = new QLineEdit(selecao);
    for (QLineEdit* e : {edVencIni, edVencFim})
        e->setInputMask(QStringLiteral("99/99/9999;_"));
    rbContratante = new QRadioButton(QStringLiteral("Contratante"));
    rbSacado = new QRadioButton(QStringLiteral("Sacado"));
    rbVencimento = new QRadioButton(QStringLiteral("Vencimento"));
    rbAberto = new QRadioButton(QStringLiteral("Em Aberto"));
    rbPagos = new QRadioButton(QStringLiteral("Pagos"));
    rbTodas = new QRadioButton(QStringLiteral("Todos"));
    rbTodos = new QRadioButton(QStringLiteral("Todos"));
    rbSelecionar = new QRadioButton(QStringLiteral("Selecionar"));
    auto* ordem = grupo(selecao, QStringLiteral("Ordem"), {rbContratante, rbSacado, rbVencimento});
    auto* posicao = grupo(selecao, QStringLiteral("Posição"), {rbAberto, rbPagos, rbTodas});
    gbPessoa = grupo(selecao, QString(), {rbTodos, rbSelecionar});
    cbPessoa = new QComboBox(selecao);
    cbPessoa->setMinimumWidth(300);
    BtnOk = new QPushButton(QStringLiteral("OK"), selecao);
    BtnCancelar = new QPushButton(QStringLiteral("Cancelar"), selecao);
    auto* datas = new QFormLayout;
    datas->addRow(QStringLiteral("Vencimento Inicial"), edVencIni);
    datas->addRow(QStringLiteral("Vencimento Final"), edVencFim);
    auto* grupos = new QHBoxLayout;
    grupos->addWidget(ordem);
    grupos->addWidget(posicao);
    grupos->addWidget(gbPessoa);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnOk);
    botoes->addWidget(BtnCancelar);
    auto* ls = new QVBoxLayout(selecao);
    ls->addLayout(datas);
    ls->addLayout(grupos);
    ls->addWidget(cbPessoa);
    ls->addStretch();
    ls->addLayout(botoes);

    auto* consulta = new QWidget;
    const QStringList colunas{"Documento", "Vencimento", "Nome Sacado", "Nome Contratante", "Emissão", "Vcto.Original", "Prorr.",
                              "Data Remessa", "Valor", "Saldo", "Cód.Aditivo", "Data Aditivo", "Taxa Mes", "Taxa Cobr.", "AdValorem",
                              "Vlr.Deságio", "Vlr. IOF", "Vlr. CPMF", "Cód.Sac.", "Cód.Con."};
    grade = new QTableWidget(0, int(colunas.size()), consulta);
    grade->setHorizontalHeaderLabels(colunas);
    LarguraDosTitulos(grade);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->verticalHeader()->hide();
    BtnVoltar = new QPushButton(QStringLiteral("Cancelar"), consulta);
    auto* lc = new QVBoxLayout(consulta);
    lc->addWidget(grade, 1);
    auto* bc = new QHBoxLayout;
    bc->addStretch();
    bc->addWidget(BtnVoltar);
    lc->addLayout(bc);
    paginas->addWidget(selecao);
    paginas->addWidget(consulta);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(paginas);

    rbVencimento->setChecked(true);
    rbAberto->setChecked(true);
    rbTodos->setChecked(true);
    for (QRadioButton* b : {rbContratante, rbSacado, rbVencimento})
        connect(b, &QRadioButton::toggled, this, [this](bool marcado) {
            if (marcado)
                mudaOrdem();
        });
    connect(rbSelecionar, &QRadioButton::toggled, cbPessoa, &QWidget::setVisible);
    connect(BtnOk, &QPushButton::clicked, this, &TFoConsDocAditivo::OkClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &QWidget::close);
    connect(BtnVoltar, &QPushButton::clicked, this, [this] {
        paginas->setCurrentIndex(0);
        BtnOk->setFocus();
    });
    mudaOrdem();
    resize(760, 420);
}

void TFoConsDocAditivo::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_aberta)
        return;
    m_aberta = true;
    gbPessoa->setVisible(!rbVencimento->isChecked());
    cbPessoa->setVisible(!rbVencimento->isChecked() && rbSelecionar->isChecked());
    edVencIni->setFocus();
}

void TFoConsDocAditivo::mudaOrdem()
{
    const bool pessoa = !rbVencimento->isChecked();
    gbPessoa->setVisible(pessoa);
    cbPessoa->setVisible(pessoa && rbSelecionar->isChecked());
    cbPessoa->clear();
    if (!pessoa)
        return;
    const bool contratante = rbContratante->isChecked();
    gbPessoa->setTitle(contratante ? QStringLiteral("Contratante") : QStringLiteral("Sacado"));
    for (const auto& p : PessoasFactoring(BaseDados::Norvel(), Sessao().CodigoFilial, contratante))
        cbPessoa->addItem(p.second, p.first);
}

void TFoConsDocAditivo::OkClick()
{
    FiltroDocumentos f;
    f.inicio = QDate::fromString(edVencIni->text(), kFormatoData);
    f.fim = QDate::fromString(edVencFim->text(), kFormatoData);
    if (!f.inicio.isValid() || !f.fim.isValid()) {
        Dialogo().mensagem(QStringLiteral("Data inválida"));
        return;
    }
    if (f.fim < f.inicio) {
        Dialogo().mensagem(QStringLiteral("Data Final não pode ser menor que a Inicial."));
        edVencFim->setFocus();
        return;
    }
    f.ordem = rbContratante->isChecked() ? FiltroDocumentos::Contratante
              : rbSacado->isChecked()    ? FiltroDocumentos::Sacado
                                         : FiltroDocumentos::Vencimento;
    f.posicao = rbAberto->isChecked() ? FiltroDocumentos::EmAberto : rbPagos->isChecked() ? FiltroDocumentos::Pagos : FiltroDocumentos::Todos;
    if (f.ordem != FiltroDocumentos::Vencimento && rbSelecionar->isChecked() && cbPessoa->count() > 0)
        f.pessoa = (cbPessoa->currentIndex() < 0 ? cbPessoa->itemData(0) : cbPessoa->currentData()).toInt();
    f.filial = Sessao().CodigoFilial;
    QVariantList v;
    Consulta q(BaseDados::Norvel(), SqlDocumentosAditivo(f, &v), v);
    QString erro;
    if (!q.executa(&erro)) {
        Dialogo().erro(erro);
        return;
    }
    const char* const campos[] = {"Duplicata", "Data_Ven", "NomeSacado", "NomeContratante", "Data_Emi", "Data_VcOri", "Dias_Prorr",
                                  "Dta_Remess", "Valor", "Saldo", "Contrato", "Data_Ent", "Taxa_Mes", "Taxa_Cobr", "Vlr_AdVal",
                                  "Vlr_Desag", "Vlr_IOF", "Vlr_CPMF", "CodSacado", "CodContratante"};
    grade->setRowCount(0);
    while (q.proximo()) {
        const int l = grade->rowCount();
        grade->insertRow(l);
        for (int c = 0; c < int(std::size(campos)); ++c) {
            const QString nome = QString::fromLatin1(campos[c]);
            const QVariant x = q.valor(nome);
            QString t;
            if (x.isNull())
                t.clear();
            else if (c == 1 || c == 4 || c == 5 || c == 7 || c == 11)
                t = q.data(nome).toString(kFormatoData);
            else if (c == 8 || c == 9 || (c >= 14 && c <= 17))
                t = FormataValorN(q.dinheiro(nome), 0).trimmed();
            else
                t = x.toString().trimmed();
            auto* i = new QTableWidgetItem(t);
            if (c >= 8 && c != 10 && c != 11)
                i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grade->setItem(l, c, i);
        }
    }
    paginas->setCurrentIndex(1);
}
