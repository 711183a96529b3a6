/*
 * Edits the made-to-measure orders of one customer, one row of Clifor_MedidasConfec.DB at a time,
 * and prints their jacket or pant tickets. The constructor builds each input from the field tables
 * below and files it under its column name in m_caixas, m_marcas or m_memos. carregaLinha and
 * gravaLinha walk those maps, so any box added through them is loaded and saved with no further
 * code. abre, or AbreDoCadastro, sets the branch and customer that recarrega ranges the table on
 * and that new rows receive. m_id ties the form to the row it shows: a valid Id means update that
 * row, an invalid one means insert.
 */
#include "registries/ui/TFoCadastroCliFor_MedidasConfec.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Instalacao.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"
#include "core/RelatorioBandas.h"
#include "core/Tabela.h"
#include "core/ui/CamposTela.h"
#include "core/ui/Controles.h"
#include "registries/MedidasConfec.h"
#include "registries/TDMClifor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TFoCadastroCliFor_MedidasConfec);

namespace {

// Each pair is a column of Clifor_MedidasConfec.DB and the caption of its box in the Jaqueta
// group. An empty caption, as for Jqt_AlturaCotovelo2 and 3, gives a row with a blank label, so
// those boxes sit under Altura Cotovelo.
const char* const kJaqueta[][2] = {
    {"Jqt_Modelo", "Modelo"},           {"Jqt_OmbroaOmbro", "Ombro a Ombro"},   {"Jqt_AlturaCosta", "Altura Costa"},
    {"Jqt_AlturaCotovelo1", "Altura Cotovelo"}, {"Jqt_AlturaCotovelo2", ""}, {"Jqt_AlturaCotovelo3", ""},
    {"Jqt_Ombro", "Ombro"},             {"Jqt_OmbroHSeio", "H Seio"},           {"Jqt_ComprimentoManga", "Comp Manga"},
    {"Jqt_Peito", "Peito"},             {"Jqt_Barriga", "Barriga"},             {"Jqt_Cintura", "Cintura"},
    {"Jqt_ACava", "A. Cava"},           {"Jqt_Biceps", "Biceps"},               {"Jqt_Pescoco", "Pescoco"},
    {"Jqt_AnteBraco", "Ante Braco"},    {"Jqt_Punho", "Punho"},                 {"Jqt_Referencia", "Referência"},
};
// Pant fields for the Calça group, laid out the same way; Calca_AlturaJoelho2 likewise has a blank
// caption.
const char* const kCalca[][2] = {
    {"Calca_Modelo", "Modelo"},          {"Calca_Cintura", "Cintura"},         {"Calca_Quadril", "Quadril"},
    {"Calca_ComprimetoTotal", "ComprTotal"}, {"Calca_EntrePerna", "Entre Perna"}, {"Calca_AlturaJoelho", "Altura Joelho"},
    {"Calca_AlturaJoelho2", ""},         {"Calca_CircCoxa", "Circ Coxa"},      {"Calca_AcJoe", "Ac Joe"},
    {"Calca_LarguraPanturrilha", "Larg Panturrilha"}, {"Calca_BocaPerna", "Boca Perna"}, {"Calca_Referencia", "Referência"},
};
const char* const kAcessorios[][2] = {
    {"Aces_BotaNro", "Bota Nro"}, {"Aces_Luva", "Luva"}, {"Aces_Protetor", "Protetor"},
    {"Aces_MalaTanque", "Mala Tanque"}, {"Aces_Alforge", "Alforge"},
};
// Columns stored as the letters S or N and shown as checkboxes; Confirma is also a grid column.
const char* const kMarcas[][2] = {
    {"Jqt_GolaStrech", "Gola Strech"}, {"Calca_StrechVirilha", "Stretch Virilha"},
    {"Calca_CosElastico", "Cos Elastico"}, {"Confirma", "Confirma"},
};

// The two date columns get a dd/MM/yyyy input mask instead of LimitaAoCampo, and are converted to
// and from QDate rather than by field type.
bool ehData(const QString& campo)
{
    return campo == QLatin1String("Data") || campo == QLatin1String("Embarque_DtPrev");
}

}  // namespace

TFoCadastroCliFor_MedidasConfec::TFoCadastroCliFor_MedidasConfec(QWidget* pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("FoCadastroCliFor_MedidasConfec"));
    setWindowTitle(QStringLiteral("Norvel - Cadastro de Medidas P/ Confecção :"));
    // With WA_DeleteOnClose, any close, including those from Gravar and Cancelar, destroys the
    // dialog.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    resize(1030, 720);
    BaseDados& base = BaseDados::Norvel();
    // The three tables are declared before the Tabela is built on the first one and before the
    // salesperson and color queries read the other two.
    for (const char* t : {"Clifor_MedidasConfec.DB", "Cores.db", "VENDEDOR.DB"})
        base.garanteDeclarada(QString::fromLatin1(t));
    m_tabela = std::make_unique<Tabela>(base, QStringLiteral("Clifor_MedidasConfec.DB"));
    // The page scrolls on a short screen; the buttons stay under it.
    auto* corpo = new QWidget(this);
    auto* v = new QVBoxLayout(corpo);
    v->setContentsMargins(0, 0, 0, 0);
    m_cliente = new QLabel(this);
    v->addWidget(m_cliente);

    m_modelo = new ModeloGradeTabela(this);
    // Makes a grid column that shows a date field as dd/MM/yyyy; the field name is captured by
    // value, so each column keeps its own.
    const auto dataCol = [](const char* campo) {
        return [c = QString::fromLatin1(campo)](const Tabela& t) { return t.data(c).toString(QStringLiteral("dd/MM/yyyy")); };
    };
    m_modelo->colunas << ColunaCampo(QStringLiteral("Filial"), QStringLiteral("Filial"))
                      << ColunaCampo(QStringLiteral("Cliente"), QStringLiteral("Cod_clifor"))
                      << ColunaGrade{QStringLiteral("Data"), dataCol("Data")}
                      << ColunaCampo(QStringLiteral("Numero"), QStringLiteral("Numero"))
                      << ColunaGrade{QStringLiteral("Embarque Data"), dataCol("Embarque_DtPrev")}
                      << ColunaCampo(QStringLiteral("Embarque Pago"), QStringLiteral("EmbarquePago"))
                      << ColunaCampo(QStringLiteral("Ordem"), QStringLiteral("Ordem"))
                      << ColunaCampo(QStringLiteral("Confirma"), QStringLiteral("Confirma"));
    Grade = CriaGradeLeitura(this, m_modelo);
    Grade->setMaximumHeight(130);
    v->addWidget(Grade);
    // A click first saves the row on screen; if gravaLinha fails, the click is ignored and the
    // unsaved edits stay. The reload brings in a row just inserted, then vaiPara uses the grid row
    // number as the table position, which holds only while both list rows in the same order.
    connect(Grade, &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (!i.isValid() || !gravaLinha())
            return;
        recarrega();
        m_tabela->vaiPara(i.row());
        Grade->selectRow(i.row());
        carregaLinha();
    });

    // Makes one line edit named Ed plus the column and files it in m_caixas under that column.
    // Load and save look up the column's declaration by this key, so campo must be a column of the
    // table; a second box with the same key would replace the first in the map.
    const auto caixa = [this](QWidget* pai, QFormLayout* f, const QString& campo, const QString& rotulo) {
        auto* e = new QLineEdit(pai);
        e->setObjectName(QStringLiteral("Ed") + campo);
        if (ehData(campo))
            e->setInputMask(QStringLiteral("99/99/9999;_"));
        else
            LimitaAoCampo(e, *m_tabela, campo);
        f->addRow(rotulo, e);
        m_caixas.insert(campo, e);
        return e;
    };
    auto* topo = new QHBoxLayout;
    auto* ft = new QFormLayout;
    caixa(this, ft, QStringLiteral("Numero"), QStringLiteral("Numero"));
    caixa(this, ft, QStringLiteral("Data"), QStringLiteral("Data"));
    {
        // The code box with the branch's salespeople beside it: either one moves the other.
        auto* vendedor = new QLineEdit(this);
        vendedor->setObjectName(QStringLiteral("EdEmbarque_Vendedor"));
        // The validator limits the box to integers from 0 to 999999, so the handler below parses
        // either a number or a blank.
        vendedor->setValidator(new QIntValidator(0, 999999, vendedor));
        vendedor->setMaximumWidth(80);
        // Being in m_caixas, Embarque_Vendedor is loaded and saved with the other boxes by its
        // field type.
        m_caixas.insert(QStringLiteral("Embarque_Vendedor"), vendedor);
        CbVendedor = new QComboBox(this);
        CbVendedor->setObjectName(QStringLiteral("CbVendedor"));
        CbVendedor->setMinimumWidth(220);
        // Lists only the session branch's salespeople, each item carrying Cod_Vende as data; if
        // the query fails, the list stays empty and only the code box works.
        Consulta q(base, QStringLiteral("SELECT Cod_Vende, NOME_VENDE FROM VENDEDOR WHERE Filial = ? ORDER BY NOME_VENDE"),
                   {Sessao().CodigoFilial});
        if (q.executa())
            while (q.proximo())
                CbVendedor->addItem(q.texto(QStringLiteral("NOME_VENDE")), q.inteiro(QStringLiteral("Cod_Vende")));
        CbVendedor->setCurrentIndex(-1);
        // activated fires only on a user pick, so the combo changes made by the code box below do
        // not write back and the two cannot loop.
        connect(CbVendedor, &QComboBox::activated, this,
                [this, vendedor](int i) { vendedor->setText(CbVendedor->itemData(i).toString()); });
        // Runs on every text change, including carregaLinha's setText. A blank box clears the
        // combo, and a code with no item gives findData -1, which also blanks it; typing 12 shows
        // the salesperson whose Cod_Vende is 12.
        connect(vendedor, &QLineEdit::textChanged, this, [this](const QString& t) {
            CbVendedor->setCurrentIndex(t.trimmed().isEmpty() ? -1 : CbVendedor->findData(t.trimmed().toLongLong()));
        });
        auto* hv = new QHBoxLayout;
        hv->addWidget(vendedor);
        hv->addWidget(CbVendedor, 1);
        auto* rotulo = new QLabel(QStringLiteral("Codigo / Nome Vendedor"), this);
        rotulo->setBuddy(vendedor);
        ft->addRow(rotulo, hv);
    }
    auto* ft2 = new QFormLayout;
    caixa(this, ft2, QStringLiteral("Ordem"), QStringLiteral("Ordem"));
    caixa(this, ft2, QStringLiteral("Feira"), QStringLiteral("Feira"));
    topo->addLayout(ft);
    topo->addLayout(ft2);
    auto* add = new QPushButton(QStringLiteral("+  Add"), this);
    auto* del = new QPushButton(QStringLiteral("- Del"), this);
    topo->addWidget(add);
    topo->addWidget(del);
    // Add and Del join m_botoes so botao() can find them by caption; their slots are connected at
    // the end.
    m_botoes << add << del;
    v->addLayout(topo);

    auto* meio = new QHBoxLayout;
    for (const auto& [titulo, lista, n] : {std::tuple{"Jaqueta", &kJaqueta[0], int(std::size(kJaqueta))},
                                           std::tuple{"Calça", &kCalca[0], int(std::size(kCalca))}}) {
        auto* g = new QGroupBox(QString::fromUtf8(titulo), this);
        auto* f = new QFormLayout(g);
        for (int i = 0; i < n; ++i)
            caixa(g, f, QString::fromLatin1(lista[i][0]), QString::fromUtf8(lista[i][1]));
        meio->addWidget(g);
    }
    auto* direita = new QVBoxLayout;
    auto* emb = new QGroupBox(QStringLiteral("Embarque"), this);
    auto* fe = new QFormLayout(emb);
    caixa(emb, fe, QStringLiteral("Embarque_DtPrev"), QStringLiteral("Data Prevista"));
    CkPago = new QCheckBox(QStringLiteral("Embarque Pago"), emb);
    CkAPagar = new QCheckBox(QStringLiteral("Embarque a Pagar"), emb);
    fe->addRow(CkPago);
    fe->addRow(CkAPagar);
    // Two boxes on one field: ticking one unticks the other.
    connect(CkPago, &QCheckBox::clicked, this, [this](bool m) { CkAPagar->setChecked(!m); });
    // Each box sets the other to the inverse of its own new state, so unticking the ticked box
    // ticks the other; after any click exactly one is ticked, and only carregaLinha leaves both
    // clear.
    connect(CkAPagar, &QCheckBox::clicked, this, [this](bool m) { CkPago->setChecked(!m); });
    direita->addWidget(emb);
    auto* aces = new QGroupBox(QStringLiteral("Acessórios"), this);
    auto* fa = new QFormLayout(aces);
    for (const auto& a : kAcessorios)
        caixa(aces, fa, QString::fromLatin1(a[0]), QString::fromUtf8(a[1]));
    direita->addWidget(aces);
    // Each mark becomes a checkbox filed in m_marcas under its column.
    for (const auto& m : kMarcas) {
        auto* c = new QCheckBox(QString::fromUtf8(m[1]), this);
        direita->addWidget(c);
        m_marcas.insert(QString::fromLatin1(m[0]), c);
    }
    meio->addLayout(direita);
    auto* notas = new QVBoxLayout;
    // Both notes, and the Cores memo below, go into m_memos and are saved as plain text.
    for (const auto& [campo, rotulo] : {std::pair{"ObsJaqueta", "Obs Jaqueta"}, std::pair{"ObsCalca", "Obs Calça"}}) {
        notas->addWidget(new QLabel(QString::fromUtf8(rotulo), this));
        auto* m = new QPlainTextEdit(this);
        notas->addWidget(m);
        m_memos.insert(QString::fromLatin1(campo), m);
    }
    auto* gc = new QGroupBox(QStringLiteral("Cores"), this);
    auto* vc = new QVBoxLayout(gc);
    MemoCores = new QPlainTextEdit(gc);
    m_memos.insert(QStringLiteral("Cores"), MemoCores);
    CbCores = new QComboBox(gc);
    // Editable, so a color missing from CORES can still be typed and added.
    CbCores->setEditable(true);
    Consulta cores(base, QStringLiteral("SELECT Descricao FROM CORES ORDER BY Descricao"));
    if (cores.executa())
        while (cores.proximo())
            CbCores->addItem(cores.texto(QStringLiteral("Descricao")));
    auto* mais = new QPushButton(QStringLiteral("+"), gc);
    auto* menos = new QPushButton(QStringLiteral("-"), gc);
    auto* hc = new QHBoxLayout;
    hc->addWidget(CbCores, 1);
    hc->addWidget(mais);
    hc->addWidget(menos);
    vc->addWidget(MemoCores);
    vc->addLayout(hc);
    // Plus and minus replace the whole memo with AdicionaCor or RemoveCor applied to the memo and
    // the chosen color; nothing reaches the table until the row is saved.
    connect(mais, &QPushButton::clicked, this,
            [this] { MemoCores->setPlainText(AdicionaCor(MemoCores->toPlainText(), CbCores->currentText())); });
    connect(menos, &QPushButton::clicked, this,
            [this] { MemoCores->setPlainText(RemoveCor(MemoCores->toPlainText(), CbCores->currentText())); });
    notas->addWidget(gc);
    meio->addLayout(notas);
    v->addLayout(meio, 1);

    auto* baixo = new QHBoxLayout;
    for (const auto& [texto, acao] : {std::pair{"Gravar", &TFoCadastroCliFor_MedidasConfec::GravarClick},
                                      std::pair{"Cancelar", &TFoCadastroCliFor_MedidasConfec::CancelarClick},
                                      std::pair{"Imprime Calça", &TFoCadastroCliFor_MedidasConfec::ImprimeCalcaClick},
                                      std::pair{"Imprime Jaqueta", &TFoCadastroCliFor_MedidasConfec::ImprimeJaquetaClick}}) {
        auto* b = new QPushButton(QString::fromUtf8(texto), this);
        connect(b, &QPushButton::clicked, this, acao);
        baixo->addWidget(b);
        m_botoes << b;
    }
    baixo->addStretch();
    auto* fora = new QVBoxLayout(this);
    fora->addWidget(Rolavel(corpo), 1);
    fora->addLayout(baixo);
    connect(add, &QPushButton::clicked, this, &TFoCadastroCliFor_MedidasConfec::AddClick);
    connect(del, &QPushButton::clicked, this, &TFoCadastroCliFor_MedidasConfec::DelClick);
}

TFoCadastroCliFor_MedidasConfec::~TFoCadastroCliFor_MedidasConfec() = default;

// Searches only the six buttons in m_botoes, matching captions as written, such as "+  Add".
QPushButton* TFoCadastroCliFor_MedidasConfec::botao(const QString& texto) const
{
    return BotaoPorTexto(m_botoes, texto);
}

// Does nothing when DMClifor is null or its customer table is closed or empty, so the dialog keeps
// what it showed.
void TFoCadastroCliFor_MedidasConfec::AbreDoCadastro()
{
    if (!DMClifor || !DMClifor->TClifor.aberta() || DMClifor->TClifor.vazia())
        return;
    const Tabela& c = DMClifor->TClifor;
    abre(static_cast<int>(c.inteiro(QStringLiteral("Filial"))), static_cast<int>(c.inteiro(QStringLiteral("Cod_Clifor"))),
         c.texto(QStringLiteral("NOME")));
}

void TFoCadastroCliFor_MedidasConfec::abre(int filial, int cliente, const QString& nome)
{
    m_filial = filial;
    m_codigo = cliente;
    m_nome = nome;
    // For example, cliente 15 and nome Nome show "15 - Nome".
    m_cliente->setText(QString::number(cliente) + QStringLiteral(" - ") + nome);
    recarrega();
    // A customer without orders starts a new one at once.
    if (!m_tabela->vazia())
        m_tabela->primeiro();
    // Fills the form from the first order, or, with none, blanks it and drops m_id.
    carregaLinha();
}

void TFoCadastroCliFor_MedidasConfec::recarrega()
{
    Tabela& t = *m_tabela;
    // The table is closed before its range changes; both ends of the range are the same branch and
    // customer pair. The position is left to callers.
    t.fecha();
    t.defineFaixa({m_filial, m_codigo}, {m_filial, m_codigo});
    t.abre();
    m_modelo->carrega(t);
}

void TFoCadastroCliFor_MedidasConfec::carregaLinha()
{
    Tabela& t = *m_tabela;
    // With no rows the form is blanked and m_id cleared, so the next gravaLinha inserts.
    const bool nova = t.vazia();
    m_id = nova ? QVariant() : t.valor(QStringLiteral("Id"));
    for (auto it = m_caixas.begin(); it != m_caixas.end(); ++it) {
        if (nova)
            it.value()->clear();
        else if (ehData(it.key()))
            it.value()->setText(t.data(it.key()).toString(QStringLiteral("dd/MM/yyyy")));
        else if (t.declaracao().campo(it.key())->tipo == TipoCampo::Numero)
            it.value()->setText(FormataMedida(t.valor(it.key())));
        else
            it.value()->setText(t.texto(it.key()));
    }
    for (auto it = m_marcas.begin(); it != m_marcas.end(); ++it)
        it.value()->setChecked(!nova && t.texto(it.key()) == QLatin1String("S"));
    for (auto it = m_memos.begin(); it != m_memos.end(); ++it)
        it.value()->setPlainText(nova ? QString() : t.texto(it.key()));
    const QString pago = nova ? QString() : t.texto(QStringLiteral("EmbarquePago"));
    // S ticks Pago and N ticks A Pagar; any other value, blank included, leaves both clear.
    CkPago->setChecked(pago == QLatin1String("S"));
    CkAPagar->setChecked(pago == QLatin1String("N"));
}

bool TFoCadastroCliFor_MedidasConfec::gravaLinha()
{
    Tabela& t = *m_tabela;
    QString erro;
    if (m_id.isValid()) {
        // An existing row is found by Id and put in edit; if either step fails, erro is shown and
        // nothing is saved.
        if (!t.localiza({QStringLiteral("Id")}, {m_id}) || !t.edita(&erro)) {
            Dialogo().erro(erro);
            return false;
        }
    } else {
        t.insere();
        // A new row gets the branch and customer that abre set.
        t.defineValor(QStringLiteral("Filial"), m_filial);
        t.defineValor(QStringLiteral("Cod_clifor"), m_codigo);
    }
    for (auto it = m_caixas.begin(); it != m_caixas.end(); ++it) {
        const QString texto = it.value()->text().trimmed();
        const TipoCampo tipo = t.declaracao().campo(it.key())->tipo;
        if (ehData(it.key())) {
            // A date that ConfereData rejects cancels the pending edit or insert before grava.
            if (!ConfereData(it.value())) {
                t.cancela();
                return false;
            }
            const QDate d = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
            // A blank or unparseable date stores null, so clearing a date box empties the column.
            t.defineValor(it.key(), d.isValid() ? QVariant(d) : QVariant());
        } else if (tipo == TipoCampo::Numero) {
            QString n = texto;
            // Dots used as thousands separators are dropped and the comma becomes the decimal
            // point: "1.234,5" becomes "1234.5" and is stored as 1234.5. A blank box stores null.
            n.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
            t.defineValor(it.key(), n.isEmpty() ? QVariant() : QVariant(n.toDouble()));
        } else if (tipo == TipoCampo::Inteiro) {
            // A blank box stores null; text that toInt cannot parse stores 0.
            t.defineValor(it.key(), texto.isEmpty() ? QVariant() : QVariant(texto.toInt()));
        } else {
            t.defineValor(it.key(), texto);
        }
    }
    for (auto it = m_marcas.begin(); it != m_marcas.end(); ++it)
        t.defineValor(it.key(), it.value()->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    for (auto it = m_memos.begin(); it != m_memos.end(); ++it)
        t.defineValor(it.key(), it.value()->toPlainText());
    // Written only when one box is ticked; with both clear, a new row leaves it unset and an
    // edited row keeps its stored value.
    if (CkPago->isChecked() || CkAPagar->isChecked())
        t.defineValor(QStringLiteral("EmbarquePago"), ValorEmbarquePago(CkPago->isChecked()));
    if (!t.grava(&erro)) {
        // The failed edit is cancelled before the error shows, and the form keeps its text.
        t.cancela();
        Dialogo().erro(erro);
        return false;
    }
    // Reading Id back makes a row just inserted the row in edit, so a second save updates it
    // rather than inserting again.
    m_id = t.valor(QStringLiteral("Id"));
    return true;
}

void TFoCadastroCliFor_MedidasConfec::AddClick()
{
    if (!Dialogo().confirma(QStringLiteral("Confirma INCLUSÃO de registro?")))
        return;
    // After saving, the table is reloaded and m_id dropped so the next save inserts. The table is
    // closed before carregaLinha, which blanks the boxes when the table reads as empty, and a
    // final recarrega reopens it for the grid.
    if (!gravaLinha())
        return;
    recarrega();
    m_id = QVariant();
    m_tabela->fecha();
    carregaLinha();
    recarrega();
}

void TFoCadastroCliFor_MedidasConfec::DelClick()
{
    // Only a saved row can be deleted; with m_id invalid, the click does nothing.
    if (!m_id.isValid() || !Dialogo().confirma(QStringLiteral("Confirma EXCLUSÃO do registro?")))
        return;
    Tabela& t = *m_tabela;
    QString erro;
    // If the row is not found, nothing is deleted and no message shows. In every case the table is
    // reloaded and the first remaining order, or a blank form, is shown.
    if (t.localiza({QStringLiteral("Id")}, {m_id}) && !t.exclui(&erro))
        Dialogo().erro(erro);
    recarrega();
    if (!t.vazia())
        t.primeiro();
    carregaLinha();
}

void TFoCadastroCliFor_MedidasConfec::GravarClick()
{
    // Closes, and so destroys the dialog, only after a successful save; on failure the edits stay
    // on screen.
    if (gravaLinha())
        close();
}

void TFoCadastroCliFor_MedidasConfec::CancelarClick()
{
    // Closes without saving, so edits since the last save are lost.
    close();
}

void TFoCadastroCliFor_MedidasConfec::imprime(bool jaqueta)
{
    // Builds a jacket ticket when jaqueta is true and a pant ticket otherwise, from PedidosConfec
    // for this branch and customer. gravaLinha is not called, so the form is not saved first.
    auto r = MontaTalaoConfec(PedidosConfec(BaseDados::Norvel(), m_filial, m_codigo, m_nome), jaqueta, Instalacao::diretorio());
    VisualizaRelatorio(*r);
}

void TFoCadastroCliFor_MedidasConfec::ImprimeJaquetaClick()
{
    imprime(true);
}

void TFoCadastroCliFor_MedidasConfec::ImprimeCalcaClick()
{
    imprime(false);
}
