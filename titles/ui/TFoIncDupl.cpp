/*
 * Dialog that picks the customer, entry date and document number for a new title. It loads the
 * customers of the session's branch and system into m_clientes and the grid in the same order, so
 * grid row i is m_clientes[i]. Typing in the search box moves the grid to the first customer whose
 * name, or trade name depending on the edition, starts with the text. OK builds an
 * InclusaoDuplicata from the current row and the boxes, has ConfereInclusaoDuplicata check it, and
 * only then stores it and accepts. Enter moves focus forward.
 */
#include "titles/ui/TFoIncDupl.h"

#include "core/ui/Controles.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TFoIncDupl::TFoIncDupl(const InclusaoDuplicata& inicial, QWidget* pai)
    : QDialog(pai)
{
    setObjectName(QStringLiteral("FoIncDupl"));
    setWindowTitle(QStringLiteral("Inclusao de Documento"));
    // The branch edition decides both whether customers are sorted and searched by trade name and
    // whether the number is uppercased.
    const int edicao = Sessao().EdicaoFilial;
    m_fantasia = OrdenaPorFantasia(edicao);

    m_pesquisa = new QLineEdit(this);
    m_pesquisa->setObjectName(QStringLiteral("EditPesquisa"));
    m_modelo = new ModeloLinhas(this);
    m_grade = CriaGradeLeitura(this, m_modelo);
    m_grade->setObjectName(QStringLiteral("GradeClientes"));
    m_data = CriaEditData(this, QStringLiteral("EditData"));
    m_documento = new QLineEdit(this);
    m_documento->setObjectName(QStringLiteral("EditDocumento"));
    m_documento->setMaxLength(10);
    if (NumeroEmMaiusculas(edicao))
        connect(m_documento, &QLineEdit::textEdited, this, [this](const QString& t) {
            const int pos = m_documento->cursorPosition();
            m_documento->setText(t.toUpper());
            m_documento->setCursorPosition(pos);
        });
    m_ok = new QPushButton(QStringLiteral("Ok"), this);
    m_cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    connect(m_ok, &QPushButton::clicked, this, &TFoIncDupl::OkClick);
    connect(m_cancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Pesquisar Nome/Fantasia"), m_pesquisa);
    auto* baixo = new QFormLayout;
    baixo->addRow(QStringLiteral("Data"), m_data);
    baixo->addRow(QStringLiteral("Documento"), m_documento);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(m_ok);
    botoes->addWidget(m_cancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_grade, 1);
    layout->addLayout(baixo);
    layout->addLayout(botoes);

    EncadeiaTab({m_pesquisa, m_grade, m_data, m_documento, m_ok, m_cancelar});
    // Only these four get the filter, so Enter advances focus from them through eventFilter.
    for (QWidget* w : {static_cast<QWidget*>(m_pesquisa), static_cast<QWidget*>(m_grade),
                       static_cast<QWidget*>(m_data), static_cast<QWidget*>(m_documento)})
        w->installEventFilter(this);

    // Customers are loaded before the search is connected and run. setText does not emit
    // textEdited, so the first search is called by hand.
    carregaClientes();
    connect(m_pesquisa, &QLineEdit::textEdited, this, &TFoIncDupl::pesquisa);
    // The initial search uses the trade name when the list is ordered by it and one was given,
    // otherwise the name.
    m_pesquisa->setText(m_fantasia && !inicial.fantasia.isEmpty() ? inicial.fantasia : inicial.nome);
    pesquisa(m_pesquisa->text());
    MostraData(m_data, inicial.dataEnt);
    m_documento->setText(inicial.duplicata);
    m_pesquisa->setFocus();
    resize(520, 460);
}

void TFoIncDupl::carregaClientes()
{
    BaseDados& base = BaseDados::Norvel();
    base.garanteDeclarada(QStringLiteral("Clifor.DB"));
    const DadosSessao& s = Sessao();
    // The ORDER BY column is the same field pesquisa compares, so its first prefix match is also
    // the first one alphabetically.
    Consulta c(base,
               QStringLiteral("SELECT Filial, Sistema, Cod_Clifor, Nome, Cod_Vend1, Fantasia, Ativo FROM Clifor "
                              "WHERE Filial = ? AND Sistema = ? ORDER BY ")
                   + (m_fantasia ? QStringLiteral("Fantasia") : QStringLiteral("Nome")),
               {s.CodigoFilial, s.SistemaAtual});
    QList<LinhaCliente>& clientes = m_clientes;
    clientes.clear();
    QList<QStringList> linhas;
    if (c.executa()) {
        while (c.proximo()) {
            LinhaCliente l;
            l.codigo = int(c.inteiro(QStringLiteral("Cod_Clifor")));
            l.nome = c.texto(QStringLiteral("Nome"));
            l.fantasia = c.texto(QStringLiteral("Fantasia"));
            l.vendedor = int(c.inteiro(QStringLiteral("Cod_Vend1")));
            // Rows of other programs without the flag count as active.
            l.ativo = c.valor(QStringLiteral("Ativo")).isNull() || c.logico(QStringLiteral("Ativo"));
            clientes.append(l);
            linhas.append({QString::number(l.codigo), l.nome, l.fantasia});
        }
    } else {
        // On a failed query the error is shown and the grid is still reset, with zero rows, so the
        // dialog opens empty.
        Dialogo().erro(c.erro());
    }
    m_modelo->define({QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Fantasia")}, linhas);
    m_grade->setColumnWidth(0, 70);
    m_grade->setColumnWidth(1, 240);
    m_grade->setColumnWidth(2, 160);
    // The first row is made current so OK works without the user picking a row.
    if (!clientes.isEmpty())
        m_grade->setCurrentIndex(m_modelo->index(0, 0));
}

void TFoIncDupl::pesquisa(const QString& texto)
{
    // An empty search text leaves the current row where it is.
    if (texto.isEmpty())
        return;
    const QList<LinhaCliente>& clientes = m_clientes;
    for (int i = 0; i < clientes.size(); ++i) {
        const QString& alvo = m_fantasia ? clientes[i].fantasia : clientes[i].nome;
        // The match is a case-insensitive prefix, so "sil" finds "Silva Ltda"; column 1 is the
        // name column.
        if (alvo.startsWith(texto, Qt::CaseInsensitive)) {
            m_grade->setCurrentIndex(m_modelo->index(i, 1));
            return;
        }
    }
}

void TFoIncDupl::OkClick()
{
    const QList<LinhaCliente>& clientes = m_clientes;
    // With no current row, row() is -1 and the click does nothing.
    const int linha = m_grade->currentIndex().row();
    if (linha < 0 || linha >= clientes.size())
        return;
    const LinhaCliente& c = clientes.at(linha);
    InclusaoDuplicata d;
    d.codClifor = c.codigo;
    d.nome = c.nome;
    d.fantasia = c.fantasia;
    d.ativo = c.ativo;
    d.codVend1 = c.vendedor;
    d.dataEnt = LeData(m_data);
    // The typed text is kept next to the parsed date, so an unfinished box gives an invalid
    // dataEnt while dataDigitada still holds what was typed.
    d.dataDigitada = m_data->displayText();
    d.duplicata = m_documento->text().trimmed();
    QString foco;
    // The check reports through `foco` which box to focus, "data" or "documento"; any other value
    // leaves focus where it is.
    if (!ConfereInclusaoDuplicata(d, &foco)) {
        if (foco == QLatin1String("data"))
            m_data->setFocus();
        else if (foco == QLatin1String("documento"))
            m_documento->setFocus();
        return;
    }
    // The result is stored only after the check passes, so resultado() keeps its default when the
    // dialog is cancelled.
    m_resultado = d;
    accept();
}

bool TFoIncDupl::eventFilter(QObject* alvo, QEvent* e)
{
    // When EnterAvancaFoco handles the event it is consumed; otherwise QDialog's default filtering
    // runs.
    return EnterAvancaFoco(alvo, e, [this] { focusNextChild(); }) || QDialog::eventFilter(alvo, e);
}
