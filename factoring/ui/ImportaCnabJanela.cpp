/*
 * Supplies the window side of importing titles into an aditivo from a CNAB file or from the web.
 * PreparaImportacao builds a progress panel over the registry and fills an ImportacaoRemessa with
 * callbacks that show progress and open the TfoClientesImportados review. The entry functions pass
 * that structure to ImportaTitulosCnab or ImportaTitulosWeb and delete the panel afterwards. The
 * review grid edits the RevisaoSacado rows in place: its constructor and `done` both build their
 * column list from ColunasRevisao with the same `web` flag.
 */
#include "factoring/ui/ImportaCnabJanela.h"
#include "factoring/ui/TFormCadAdit_ImpWeb.h"

#include "core/BaseDados.h"
#include "core/Configuracao.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
std::function<QString(QWidget*)>& EscolhaArquivo()
{
    // By default the file dialog opens in the user's home directory; DefineEscolhaArquivoRemessa
    // replaces this shared function.
    static std::function<QString(QWidget*)> f = [](QWidget* pai) {
        return QFileDialog::getOpenFileName(pai, QString(), QDir::homePath());
    };
    return f;
}

// A column of the review: its title, and how it reads and writes the row (no writer: read only).
struct ColunaRevisao {
    const char* titulo;
    int largura;
    QString (*le)(const RevisaoSacado&);
    void (*grava)(RevisaoSacado&, const QString&);
};

// Expands to a reader and a writer lambda for a QString field, filling both function pointers of a
// ColunaRevisao.
#define XEVA_TEXTO(campo) [](const RevisaoSacado& r) { return r.campo; }, [](RevisaoSacado& r, const QString& t) { r.campo = t; }

// Without `web` there are nine columns ending in "Endereço no Arq TXT" and Cnpj; with it there are
// thirteen, with Cnpj followed by the phones and Ie. Código and Cnpj have no writer.
QList<ColunaRevisao> ColunasRevisao(bool web)
{
    QList<ColunaRevisao> c{
        {"Código", 45, [](const RevisaoSacado& r) { return QString::number(r.codClifor); }, nullptr},
        {"Nome", 230, XEVA_TEXTO(nome)},
        {"Rua", 200, XEVA_TEXTO(rua)},
        {"Numero", 55, [](const RevisaoSacado& r) { return QString::number(r.numero); },
         [](RevisaoSacado& r, const QString& t) { r.numero = t.toInt(); }},
        {"Complemento Endereço", 150, XEVA_TEXTO(complemento)},
        {"Bairro", 120, XEVA_TEXTO(bairro)},
        {"Cidade", 120, XEVA_TEXTO(cidade)},
    };
    if (!web)
        c.append({"Endereço no Arq TXT", 250, XEVA_TEXTO(endArqTxt)});
    c.append({"Cnpj", 90, [](const RevisaoSacado& r) { return r.cnpj; }, nullptr});
    if (web)
        c += QList<ColunaRevisao>{{"Fone1", 90, XEVA_TEXTO(fone1)},
                                  {"Ddd_Fone1", 60, XEVA_TEXTO(dddFone1)},
                                  {"Fone2", 90, XEVA_TEXTO(fone2)},
                                  {"Ddd_Fone2", 60, XEVA_TEXTO(dddFone2)},
                                  {"Ie", 100, XEVA_TEXTO(ie)}};
    return c;
}
#undef XEVA_TEXTO
}  // namespace

void DefineEscolhaArquivoRemessa(std::function<QString(QWidget*)> f) { EscolhaArquivo() = std::move(f); }

TfoClientesImportados::TfoClientesImportados(QList<RevisaoSacado>& linhas, const QStringList& incorretos, QWidget* pai,
                                             bool web)
    : QDialog(pai), m_linhas(linhas), m_web(web)
{
    setObjectName(QStringLiteral("TfoClientesImportados"));
    setWindowTitle(QStringLiteral("Lista de clientes lidos / importados :"));
    resize(800, 500);
    auto* v = new QVBoxLayout(this);
    const QList<ColunaRevisao> cols = ColunasRevisao(web);
    grade = new QTableWidget(int(linhas.size()), int(cols.size()), this);
    QStringList titulos;
    for (const ColunaRevisao& c : cols)
        titulos << QString::fromUtf8(c.titulo);
    grade->setHorizontalHeaderLabels(titulos);
    grade->verticalHeader()->hide();
    grade->verticalHeader()->setDefaultSectionSize(20);
    for (int c = 0; c < cols.size(); ++c)
        grade->setColumnWidth(c, cols[c].largura);
    for (int l = 0; l < linhas.size(); ++l) {
        for (int c = 0; c < cols.size(); ++c) {
            auto* i = new QTableWidgetItem(cols[c].le(linhas[l]));
            if (!cols[c].grava)
                i->setFlags(i->flags() & ~Qt::ItemIsEditable);
            // Indices 0 and 3 are Código and Numero in both layouts, since they come before the
            // columns that depend on `web`.
            if (c == 0 || c == 3)
                i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grade->setItem(l, c, i);
        }
    }
    v->addWidget(grade, 1);
    memoCnpj = new QPlainTextEdit(this);
    memoCnpj->setReadOnly(true);
    memoCnpj->setFixedHeight(100);
    memoCnpj->setPlainText(incorretos.join(QLatin1Char('\n')));
    v->addWidget(memoCnpj);
}

void TfoClientesImportados::done(int r)
{
    // What was typed goes back to the rows whichever way the window closes; applying is asked after.
    const QList<ColunaRevisao> cols = ColunasRevisao(m_web);
    // Both bounds are checked, so a grid and row list of different lengths never index past
    // either.
    for (int l = 0; l < m_linhas.size() && l < grade->rowCount(); ++l)
        for (int c = 0; c < cols.size(); ++c)
            if (cols[c].grava && grade->item(l, c))
                cols[c].grava(m_linhas[l], grade->item(l, c)->text().trimmed());
    QDialog::done(r);
}

namespace {
// The panel over the registry while titles are written, and the review window.
ImportacaoRemessa PreparaImportacao(QWidget* registro, QFrame*& painel, bool web)
{
    painel = new QFrame(registro);
    painel->setFrameShape(QFrame::Panel);
    painel->setAutoFillBackground(true);
    auto* v = new QVBoxLayout(painel);
    auto* titulo = new QLabel(QStringLiteral("Aguarde processamento..."), painel);
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    titulo->setFont(f);
    titulo->setAlignment(Qt::AlignCenter);
    auto* rotulo = new QLabel(painel);
    rotulo->setAlignment(Qt::AlignCenter);
    auto* barra = new QProgressBar(painel);
    v->addStretch();
    v->addWidget(titulo);
    v->addWidget(rotulo);
    v->addWidget(barra);
    v->addStretch();
    painel->setGeometry(registro->rect());
    painel->hide();

    ImportacaoRemessa p;
    p.hoje = QDate::currentDate();
    // The lambdas capture the frame pointer by value under the name `painel`, so they keep it
    // after this function returns.
    QFrame* const quadro = painel;
    p.tipoDocParametro =
        ParametroTexto(QStringLiteral("Norvel"), Sessao().CodigoFilialTexto, QStringLiteral("CodTipoDocImpRemAditivo"));
    // The first call places the panel over the whole registry and shows it. Alterations are shown
    // in green with "ALT : " and insertions in blue with "INS : ", with the text HTML-escaped.
    // Processing events lets the panel repaint during the loop.
    p.mostraTitulo = [=, painel = quadro](bool alteracao, const QString& texto, int feito, int total) {
        if (!painel->isVisible()) {
            painel->setGeometry(registro->rect());
            painel->show();
            painel->raise();
        }
        rotulo->setText(QStringLiteral("<span style='color:%1'>%2</span>")
                            .arg(alteracao ? QStringLiteral("green") : QStringLiteral("blue"),
                                 ((alteracao ? QStringLiteral("ALT : ") : QStringLiteral("INS : ")) + texto).toHtmlEscaped()));
        barra->setMaximum(total);
        barra->setValue(feito);
        Dialogo().processaEventos();
    };
    // The panel is hidden before the modal review, which runs maximized on the same `linhas` the
    // importer passed in.
    p.revisa = [=, painel = quadro](QList<RevisaoSacado>& linhas, const QStringList& incorretos) {
        painel->hide();
        TfoClientesImportados j(linhas, incorretos, registro, web);
        j.setWindowState(Qt::WindowMaximized);
        j.exec();
    };
    return p;
}
}  // namespace

ResultadoImportacao ImportaCnabAditivo(QWidget* registro, const AditivoAtual& a)
{
    QFrame* painel = nullptr;
    ImportacaoRemessa p = PreparaImportacao(registro, painel, false);
    // Only the CNAB path sets `escolheArquivo`, routing it through the replaceable chooser.
    p.escolheArquivo = [registro] { return EscolhaArquivo()(registro); };
    const ResultadoImportacao r = ImportaTitulosCnab(BaseDados::Norvel(), a, p);
    // The panel is deleted once the import returns; the callbacks that point to it go out of scope
    // with `p`.
    delete painel;
    return r;
}

ResultadoImportacao ImportaWebAditivo(QWidget* registro, const AditivoAtual& a)
{
    QFrame* painel = nullptr;
    const ImportacaoRemessa p = PreparaImportacao(registro, painel, true);
    const ResultadoImportacao r = ImportaTitulosWeb(BaseDados::Norvel(), a, p,
                                                    [&] { return AbreJanelaImportaWeb(registro, a.contratante); });
    delete painel;
    return r;
}
