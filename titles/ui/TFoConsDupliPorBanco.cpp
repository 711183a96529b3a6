/*
 * Builds the "Consulta Duplicatas por Banco" window, which has filters for a bank range, a due
 * period, a balance type and a client code, a titles grid, a settlements grid for the current
 * title, and Total/Pago/Saldo boxes. showEvent fills the two bank combos once, from the Banco
 * table of the session's branch. executa reads the filters, runs ConsultaPorBanco, adds each row's
 * bank abbreviation and contractor name, then fills the grid and the totals. Each change of the
 * titles grid's current row reloads the settlements grid through MostraBaixasDoTitulo.
 */
#include "titles/ui/TFoConsDupliPorBanco.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Formata.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"
#include "core/ui/Controles.h"
#include "core/ui/LayoutsJanela.h"
#include "core/ui/CamposRelatorio.h"
#include "titles/ConsultasDuplicatas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <QEvent>

XEVA_REGISTRA_JANELA(TFoConsDupliPorBanco);

namespace {
// Event filter that runs a callback on every double-click in a line edit; it is parented to the
// edit, so Qt deletes it together with the edit.
class DuploClique : public QObject {
public:
    DuploClique(QLineEdit* e, std::function<void()> f) : QObject(e), m_f(std::move(f)) { e->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* ev) override
    {
        if (ev->type() == QEvent::MouseButtonDblClick)
            m_f();
        // Returning false passes the double-click on, so the edit still handles it as usual.
        return false;
    }

private:
    std::function<void()> m_f;
};
}  // namespace

TFoConsDupliPorBanco::TFoConsDupliPorBanco(QWidget* pai) : JanelaConsultaTitulos(pai)
{
    setObjectName(QStringLiteral("FoConsDupliPorBanco"));
    setWindowTitle(QStringLiteral("Consulta Duplicatas por Banco"));
    cbxPrimeiro = new QComboBox(this);
    cbxUltimo = new QComboBox(this);
    for (QComboBox* c : {cbxPrimeiro, cbxUltimo})
        c->setMinimumWidth(200);
    edtDe = CampoData(this, QStringLiteral("edtVenctoIni"));
    edtAte = CampoData(this, QStringLiteral("edtVenctoFim"));
    cbxTipo = new QComboBox(this);
    cbxTipo->setObjectName(QStringLiteral("cbxTipo"));
    // Only the text reaches the query, through FiltroSaldoDoTexto; showEvent resets the choice to
    // index 0, ABERTO.
    cbxTipo->addItems({QStringLiteral("ABERTO"), QStringLiteral("PAGAS"), QStringLiteral("TODAS")});
    // Starts as "0", which executa parses and passes on as the client code.
    edtCodigo = CampoTexto(this, QStringLiteral("edtCliente"), QStringLiteral("0"));
    edtCodigo->setMaximumWidth(90);
    auto* lblCliente = new QLabel(QStringLiteral("Cliente:"), this);
    lblCliente->setObjectName(QStringLiteral("lblCliente"));
    btnOk = new QPushButton(QStringLiteral("Iniciar"), this);
    btnProxima = new QPushButton(QStringLiteral("Proxima"), this);
    btnProxima->setEnabled(false);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    // Each column pairs a header with a row key; ABREV and NOMECONTRAT are filled into each row by
    // executa before the model is defined.
    modelo = new ModeloLinhasConsulta({{QStringLiteral("Duplicata"), QStringLiteral("DUPLICATA")},
                                       {QStringLiteral("Data Entr."), QStringLiteral("DATA_ENT"), ColunaLinhas::Data},
                                       {QStringLiteral("Vencimento"), QStringLiteral("DATA_VEN"), ColunaLinhas::Data},
                                       {QStringLiteral("Valor"), QStringLiteral("VALOR"), ColunaLinhas::Dinheiro},
                                       {QStringLiteral("Saldo"), QStringLiteral("SALDO"), ColunaLinhas::Dinheiro},
                                       {QStringLiteral("Banco"), QStringLiteral("ABREV")},
                                       {QStringLiteral("Código"), QStringLiteral("COD_CLIFOR"), ColunaLinhas::Inteiro},
                                       {QStringLiteral("Nome"), QStringLiteral("NOME")},
                                       {QStringLiteral("Obs"), QStringLiteral("OBS1")},
                                       {QStringLiteral("Contrato"), QStringLiteral("CONTRATO")},
                                       {QStringLiteral("Contratante"), QStringLiteral("NOMECONTRAT")},
                                       {QStringLiteral("Prorr."), QStringLiteral("DIAS_PRORR"), ColunaLinhas::Inteiro},
                                       {QStringLiteral("Deságio"), QStringLiteral("VLR_DESAG"), ColunaLinhas::Dinheiro},
                                       {QStringLiteral("Comissão"), QStringLiteral("VLR_ADVAL"), ColunaLinhas::Dinheiro},
                                       {QStringLiteral("Taxa Cobr."), QStringLiteral("TAXA_COBR"), ColunaLinhas::Dinheiro},
                                       {QStringLiteral("IOF"), QStringLiteral("VLR_IOF"), ColunaLinhas::Dinheiro},
                                       {QStringLiteral("CPMF"), QStringLiteral("VLR_CPMF"), ColunaLinhas::Dinheiro}},
                                      this);
    grade = CriaGradeLeitura(this, modelo);
    // Settlements of the current title, kept short under the main grid.
    baixas = ModeloBaixasConsulta(this);
    grdBaixas = CriaGradeLeitura(this, baixas);
    grdBaixas->setMaximumHeight(120);
    // Read-only, right-aligned boxes for the three totals written by executa.
    auto caixa = [this] {
        auto* e = new QLineEdit(this);
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    edtTotal = caixa();
    edtPago = caixa();
    edtSaldo = caixa();
    auto* f = new QGridLayout;
    f->addWidget(new QLabel(QStringLiteral("Banco Inicial"), this), 0, 0);
    f->addWidget(cbxPrimeiro, 0, 1);
    f->addWidget(new QLabel(QStringLiteral("Banco Final"), this), 1, 0);
    f->addWidget(cbxUltimo, 1, 1);
    auto* venc = new QHBoxLayout;
    venc->addWidget(edtDe);
    venc->addWidget(new QLabel(QStringLiteral("A"), this));
    venc->addWidget(edtAte);
    f->addWidget(new QLabel(QStringLiteral("Vencimento"), this), 0, 2);
    f->addLayout(venc, 0, 3);
    f->addWidget(new QLabel(QStringLiteral("Tipo"), this), 1, 2);
    f->addWidget(cbxTipo, 1, 3);
    f->addWidget(lblCliente, 2, 0);
    f->addWidget(edtCodigo, 2, 1);
    auto* bot = linhaADireita({btnOk, btnProxima, btnFechar});
    f->addLayout(bot, 2, 3);
    auto* tot = new QHBoxLayout;
    for (const auto& [r, e] : QList<QPair<QString, QLineEdit*>>{{QStringLiteral("Total"), edtTotal},
                                                                 {QStringLiteral("Pago"), edtPago},
                                                                 {QStringLiteral("Saldo"), edtSaldo}}) {
        tot->addWidget(new QLabel(r, this));
        tot->addWidget(e);
    }
    tot->addStretch();
    auto* v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addWidget(grade, 1);
    v->addWidget(grdBaixas);
    v->addLayout(tot);
    resize(920, 560);
    // Double-clicking the client code opens the clifor picker for the session's branch; an empty
    // result leaves the typed code as it was.
    new DuploClique(edtCodigo, [this] {
        const QString c = EscolheCodigoClifor(nullptr, Sessao().CodigoFilial, objectName());
        if (!c.isEmpty())
            edtCodigo->setText(c);
    });
    connect(btnOk, &QPushButton::clicked, this, &TFoConsDupliPorBanco::executa);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    // Builds the title key from FILIAL, SISTEMA, COD_CLIFOR, DUPLICATA and DATA_ENT of the new
    // current row; for an invalid index the default-constructed key is passed, so
    // MostraBaixasDoTitulo runs on every change of the current row.
    connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        ChaveDuplicata k;
        if (i.isValid()) {
            const QVariantMap& t = modelo->linhas().at(i.row());
            k = {t.value(QStringLiteral("FILIAL")).toInt(), t.value(QStringLiteral("SISTEMA")).toString(),
                 t.value(QStringLiteral("COD_CLIFOR")).toInt(), t.value(QStringLiteral("DUPLICATA")).toString(),
                 t.value(QStringLiteral("DATA_ENT")).toDate()};
        }
        MostraBaixasDoTitulo(baixas, BaseDados::Norvel(), k);
    });
    // The tab chain runs through the filters to Iniciar and Fechar; btnProxima is not part of it.
    setTabOrder(cbxPrimeiro, cbxUltimo);
    setTabOrder(cbxUltimo, edtDe);
    setTabOrder(edtDe, edtAte);
    setTabOrder(edtAte, cbxTipo);
    setTabOrder(cbxTipo, edtCodigo);
    setTabOrder(edtCodigo, btnOk);
    setTabOrder(btnOk, btnFechar);
    // Called last, once every widget and field it is given exists.
    RestauraPosicaoForm(objectName(), this, {edtDe, edtAte, edtCodigo});
}

void TFoConsDupliPorBanco::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    const DadosSessao& s = Sessao();
    // SistemaAtual "1" labels the code as supplier, any other value as client; the label is found
    // by the object name set in the constructor.
    findChild<QLabel*>(QStringLiteral("lblCliente"))
        ->setText(s.SistemaAtual == QLatin1String("1") ? QStringLiteral("Fornec.:") : QStringLiteral("Cliente:"));
    cbxTipo->setCurrentIndex(0);
    // Loaded only while the first combo is empty, so showing the window again does not duplicate
    // banks; if Banco.DB cannot be declared the combos stay empty and the load is tried again on
    // the next show.
    if (cbxPrimeiro->count() == 0 && BaseDados::Norvel().garanteDeclarada(QStringLiteral("Banco.DB"))) {
        Consulta q(BaseDados::Norvel(), QStringLiteral("SELECT Cod_Banco, NOME FROM Banco WHERE Filial = ? ORDER BY Cod_Banco"),
                   {s.CodigoFilial});
        if (q.executa())
            while (q.proximo())
                for (QComboBox* c : {cbxPrimeiro, cbxUltimo})
                    c->addItem(QStringLiteral("%1 - %2").arg(q.inteiro(QStringLiteral("Cod_Banco"))).arg(q.texto(QStringLiteral("NOME"))),
                               q.inteiro(QStringLiteral("Cod_Banco")));
        // Selecting the last bank in the final combo makes the default range span every listed
        // bank; with no banks the index becomes -1.
        cbxUltimo->setCurrentIndex(cbxUltimo->count() - 1);
    }
    cbxPrimeiro->setFocus();
}

bool TFoConsDupliPorBanco::executa()
{
    QDate de, ate;
    // The period is read and checked by lePeriodo; a failure stops before any query.
    if (!lePeriodo(&de, &ate))
        return false;
    qint64 cliente = 0;
    QString msg;
    // A code that is not an integer shows the message filled by InteiroDaCaixa and runs no query.
    if (!InteiroDaCaixa(edtCodigo->text(), &cliente, &msg)) {
        Dialogo().erro(msg);
        return false;
    }
    const DadosSessao& s = Sessao();
    BaseDados& b = BaseDados::Norvel();
    QList<QVariantMap> linhas;
    Dinheiro total, pago;
    QString erro;
    // currentData().toInt() yields 0 for a combo with no items; rows, total and pago come back
    // through the pointers, and a false return shows the error text.
    if (!ConsultaPorBanco(b, s.CodigoFilial, s.SistemaAtual, cbxPrimeiro->currentData().toInt(),
                          cbxUltimo->currentData().toInt(), de, ate, FiltroSaldoDoTexto(cbxTipo->currentText()), cliente,
                          &linhas, &total, &pago, &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    // Two single-value queries per row, the bank abbreviation by COD_BANCO and the contractor name
    // by CONTRATANT, both within the session's branch; 100 rows cost 200 extra queries.
    for (QVariantMap& l : linhas) {
        l.insert(QStringLiteral("ABREV"), Consulta::escalar(b, QStringLiteral("SELECT ABREV FROM Banco WHERE Filial = ? AND Cod_Banco = ?"),
                                                            {s.CodigoFilial, l.value(QStringLiteral("COD_BANCO"))}));
        l.insert(QStringLiteral("NOMECONTRAT"),
                 Consulta::escalar(b, QStringLiteral("SELECT Nome FROM Clifor WHERE Filial = ? AND Cod_Clifor = ?"),
                                   {s.CodigoFilial, l.value(QStringLiteral("CONTRATANT"))}));
    }
    // The totals come from ConsultaPorBanco, not from summing the rows shown.
    modelo->define(linhas);
    edtTotal->setText(FormataValorN(total, 12).trimmed());
    edtPago->setText(FormataValorN(pago, 12).trimmed());
    // Saldo is derived here, e.g. a total of 1500.00 with 400.00 paid shows 1100.00.
    edtSaldo->setText(FormataValorN(total - pago, 12).trimmed());
    // Making the first row current fires currentRowChanged, which loads that title's settlements.
    if (!linhas.isEmpty())
        grade->setCurrentIndex(modelo->index(0, 0));
    return true;
}
