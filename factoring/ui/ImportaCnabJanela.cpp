#include "factoring/ui/ImportaCnabJanela.h"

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
    static std::function<QString(QWidget*)> f = [](QWidget* pai) {
        return QFileDialog::getOpenFileName(pai, QString(), QDir::homePath());
    };
    return f;
}

enum Coluna { Codigo, Nome, Rua, Numero, Complemento, Bairro, Cidade, EndArq, Cnpj };
}  // namespace

void DefineEscolhaArquivoRemessa(std::function<QString(QWidget*)> f) { EscolhaArquivo() = std::move(f); }

TfoClientesImportados::TfoClientesImportados(QList<RevisaoSacado>& linhas, const QStringList& incorretos, QWidget* pai)
    : QDialog(pai), m_linhas(linhas)
{
    setObjectName(QStringLiteral("TfoClientesImportados"));
    setWindowTitle(QStringLiteral("Lista de clientes lidos / importados :"));
    resize(800, 500);
    auto* v = new QVBoxLayout(this);
    grade = new QTableWidget(int(linhas.size()), 9, this);
    grade->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Rua"),
                                      QStringLiteral("Numero"), QStringLiteral("Complemento Endereço"),
                                      QStringLiteral("Bairro"), QStringLiteral("Cidade"),
                                      QStringLiteral("Endereço no Arq TXT"), QStringLiteral("Cnpj")});
    grade->verticalHeader()->hide();
    grade->verticalHeader()->setDefaultSectionSize(20);
    const int larguras[] = {45, 230, 200, 45, 110, 120, 120, 250, 90};
    for (int c = 0; c < 9; ++c)
        grade->setColumnWidth(c, larguras[c]);
    for (int l = 0; l < linhas.size(); ++l) {
        const RevisaoSacado& r = linhas[l];
        const QStringList t{QString::number(r.codClifor), r.nome, r.rua, QString::number(r.numero), r.complemento,
                            r.bairro, r.cidade, r.endArqTxt, r.cnpj};
        for (int c = 0; c < 9; ++c) {
            auto* i = new QTableWidgetItem(t[c]);
            if (c == Codigo || c == Cnpj)
                i->setFlags(i->flags() & ~Qt::ItemIsEditable);
            if (c == Codigo || c == Numero)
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
    for (int l = 0; l < m_linhas.size() && l < grade->rowCount(); ++l) {
        RevisaoSacado& x = m_linhas[l];
        auto t = [&](int c) { return grade->item(l, c) ? grade->item(l, c)->text().trimmed() : QString(); };
        x.nome = t(Nome);
        x.rua = t(Rua);
        x.numero = t(Numero).toInt();
        x.complemento = t(Complemento);
        x.bairro = t(Bairro);
        x.cidade = t(Cidade);
        x.endArqTxt = t(EndArq);
    }
    QDialog::done(r);
}

ResultadoImportacao ImportaCnabAditivo(QWidget* registro, const AditivoAtual& a)
{
    auto* painel = new QFrame(registro);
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
    p.tipoDocParametro =
        ParametroTexto(QStringLiteral("Norvel"), Sessao().CodigoFilialTexto, QStringLiteral("CodTipoDocImpRemAditivo"));
    p.escolheArquivo = [registro] { return EscolhaArquivo()(registro); };
    p.mostraTitulo = [=](bool alteracao, const QString& texto, int feito, int total) {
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
    p.revisa = [=](QList<RevisaoSacado>& linhas, const QStringList& incorretos) {
        painel->hide();
        TfoClientesImportados j(linhas, incorretos, registro);
        j.setWindowState(Qt::WindowMaximized);
        j.exec();
    };
    const ResultadoImportacao r = ImportaTitulosCnab(BaseDados::Norvel(), a, p);
    delete painel;
    return r;
}
