// The registry windows opened from the receivables menu, offscreen: states, a saved record,
// the salesperson's masked password, and a picture of each window for a look.

#include "AplicacaoTeste.h"
#include "EmpresaTeste.h"
#include "core/Acesso.h"
#include "core/Consulta.h"
#include "core/Instalacao.h"
#include "core/Permissoes.h"
#include "core/LogSistema.h"
#include "core/Menus.h"
#include "core/RegistroJanelas.h"
#include "core/Senhas.h"
#include "core/Tabela.h"
#include "registries/ConsultaCnpj.h"
#include "registries/ui/TFoCadastroHistoricos.h"
#include "registries/ui/TFoCadastroVendedores.h"
#include "core/ui/JanelaCadastro.h"
#include "registries/ui/TFoCadastroCliFor.h"
#include "registries/ui/TfoPesquisaCliFor.h"
#include "core/ui/Controles.h"
#include "registries/TDMClifor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

class JanelasRegistros : public ::testing::Test {
protected:
    void SetUp() override
    {
        GaranteAplicacao();
        base = &inst.empresaPadrao();
    }
    void TearDown() override { FechaJanelasPrograma(); }
    template <class T>
    T* abrePeloMenu(const char* item, const char* classe)
    {
        return qobject_cast<T*>(AbrePeloMenu(item, classe));
    }
    QStringList log() { return LinhasLogSistema(*base, {QStringLiteral("Acao"), QStringLiteral("Log")}); }
    static void escolhe(QWidget* w, const QString& texto)
    {
        auto* c = qobject_cast<QComboBox*>(w);
        ASSERT_NE(c, nullptr);
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        c->setCurrentIndex(i);
    }

    // The launcher's login database with one active group of user "ANA" granting `permissoes`.
    void loginDoLancador(const QStringList& permissoes)
    {
        inst.criaBase(QStringLiteral("NORVEL\\LOGIN"));
        inst.sessao.DiretorioBaseLogin = QStringLiteral("C:\\NORVEL\\LOGIN\\");
        inst.sessao.CodigoUsuario = QStringLiteral("ANA");
        BaseDados* login = BaseDados::daPasta(inst.sessao.DiretorioBaseLogin);
        ASSERT_NE(login, nullptr);
        ASSERT_TRUE(login->garanteDeclarada(QStringLiteral("permissoes")));
        ASSERT_NO_FATAL_FAILURE(
            GravaLinha(*login, QStringLiteral("GruposUsuarios.db"), {{"CodigoGrupo", "G"}, {"DescGrupo", "G"}, {"Ativo", "S"}}));
        ASSERT_NO_FATAL_FAILURE(
            GravaLinha(*login, QStringLiteral("GruposPorUsuario.DB"), {{"CodFilGrupo", 1}, {"CodGrupo", "G"}, {"CodUsuario", "ANA"}}));
        for (const QString& p : permissoes)
            ASSERT_NO_FATAL_FAILURE(
                GravaLinha(*login, QStringLiteral("PermissoesPorGrupo.DB"), {{"CodGrupoUsuario", "G"}, {"NomePermissao", p}}));
        LimpaCachePermissoes();
    }

    InstalacaoTeste inst;
    BaseDados* base = nullptr;
};

TEST_F(JanelasRegistros, HistoricosAbrePeloMenuEGravaUmCodigo)
{
    auto* w = abrePeloMenu<TFoCadastroHistoricos>("Cadastros > Históricos", "TFoCadastroHistoricos");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Cadastro de Historicos"));
    EXPECT_FALSE(w->painel()->isEnabled());
    EXPECT_FALSE(w->botao(QStringLiteral("Gravar"))->isEnabled());

    inst.dialogos.responde("2");
    w->IncluirClick();
    ASSERT_TRUE(w->editando());
    EXPECT_TRUE(w->painel()->isEnabled());
    EXPECT_FALSE(w->grade()->isEnabled());
    EXPECT_FALSE(w->botao(QStringLiteral("Incluir"))->isEnabled());
    qobject_cast<QLineEdit*>(w->campo(QStringLiteral("DESC_HISTO")))->setText(QStringLiteral("JUROS RECEBIDOS"));
    escolhe(w->campo(QStringLiteral("TIPO_HISTO")), QStringLiteral("2 - Não Abate do Saldo"));
    escolhe(w->campo(QStringLiteral("BASECOMIS")), QStringLiteral("Nulo"));
    escolhe(w->campo(QStringLiteral("DEVE_HISTO")), QStringLiteral("1 - Nao"));
    escolhe(w->campo(QStringLiteral("TipoContabil")), QStringLiteral("Juros"));
    escolhe(w->campo(QStringLiteral("PAG_HISTO")), QStringLiteral("Não"));
    escolhe(w->campo(QStringLiteral("REC_HISTO")), QStringLiteral("Sim"));
    GuardaCaptura(w, QStringLiteral("TFoCadastroHistoricos"));
    w->GravarClick();
    EXPECT_FALSE(w->editando());
    EXPECT_EQ(w->grade()->model()->rowCount(), 1);

    Tabela h(*base, QStringLiteral("HISTCC.DB"));
    ASSERT_TRUE(h.abre());
    ASSERT_TRUE(h.procuraChave({2}));
    EXPECT_EQ(h.texto(QStringLiteral("DESC_HISTO")), QStringLiteral("JUROS RECEBIDOS"));
    EXPECT_EQ(h.texto(QStringLiteral("TIPO_HISTO")), QStringLiteral("2"));
    EXPECT_EQ(h.texto(QStringLiteral("BASECOMIS")), QStringLiteral("N"));
    EXPECT_EQ(h.texto(QStringLiteral("TipoContabil")), QStringLiteral("J"));
    EXPECT_EQ(h.texto(QStringLiteral("PAG_HISTO")), QStringLiteral("N"));
    EXPECT_EQ(h.texto(QStringLiteral("REC_HISTO")), QStringLiteral("S"));
    EXPECT_EQ(log(), QStringList{QStringLiteral(
                         "I Inclusao de Historico Crediario 2 |DescricaoJUROS RECEBIDOS |Tipo 2 |Comissão N")});

    // "Cancelar" after "Alterar" leaves the row as it was.
    w->AlterarClick();
    ASSERT_TRUE(w->editando());
    qobject_cast<QLineEdit*>(w->campo(QStringLiteral("DESC_HISTO")))->setText(QStringLiteral("OUTRO"));
    w->CancelarClick();
    EXPECT_FALSE(w->editando());
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT DESC_HISTO FROM HISTCC WHERE Cod_Histo = 2")).toString(),
              QStringLiteral("JUROS RECEBIDOS"));
}

TEST_F(JanelasRegistros, VendedoresAbrePeloMenuEGravaComSenhaMascarada)
{
    auto* w = abrePeloMenu<TFoCadastroVendedores>("Cadastros > Vendedores", "TFoCadastroVendedores");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Cadastro de Vendedores"));
    EXPECT_FALSE(w->painel()->isVisible()) << "hidden while browsing";

    inst.dialogos.responde("1");  // the proposal
    w->IncluirClick();
    ASSERT_TRUE(w->editando());
    EXPECT_TRUE(w->painel()->isVisible());
    EXPECT_EQ(w->editSenha()->echoMode(), QLineEdit::Password);
    qobject_cast<QLineEdit*>(w->campo(QStringLiteral("NOME_VENDE")))->setText(QStringLiteral("CARLOS"));
    qobject_cast<QLineEdit*>(w->campo(QStringLiteral("COMISSAO")))->setText(QStringLiteral("2,5"));
    w->editSenha()->setText(QStringLiteral("Ven123"));
    GuardaCaptura(w, QStringLiteral("TFoCadastroVendedores"));
    w->GravarClick();
    ASSERT_FALSE(w->editando());
    EXPECT_TRUE(inst.dialogos.registro.contains(QStringLiteral("pedeTexto: Incluir Novo / Codigo")));

    Tabela v(*base, QStringLiteral("VENDEDOR.DB"));
    ASSERT_TRUE(v.abre());
    ASSERT_TRUE(v.procuraChave({1, 1}));
    EXPECT_EQ(v.texto(QStringLiteral("NOME_VENDE")), QStringLiteral("CARLOS"));
    EXPECT_DOUBLE_EQ(v.numero(QStringLiteral("COMISSAO")), 2.5);
    const QString hash = v.texto(QStringLiteral("Senha"));
    EXPECT_TRUE(ConfereSenha(QStringLiteral("Ven123"), hash));
    // The grid never shows the password.
    const QAbstractItemModel* m = w->grade()->model();
    for (int c = 0; c < m->columnCount(); ++c)
        EXPECT_NE(m->data(m->index(0, c)).toString(), hash);

    // "Alterar" leaves the masked field empty; saving so keeps the stored hash.
    w->AlterarClick();
    ASSERT_TRUE(w->editando());
    EXPECT_TRUE(w->editSenha()->text().isEmpty());
    qobject_cast<QLineEdit*>(w->campo(QStringLiteral("NOME_VENDE")))->setText(QStringLiteral("CARLOS ALBERTO"));
    w->GravarClick();
    ASSERT_FALSE(w->editando());
    v.atualiza();
    ASSERT_TRUE(v.procuraChave({1, 1}));
    EXPECT_EQ(v.texto(QStringLiteral("NOME_VENDE")), QStringLiteral("CARLOS ALBERTO"));
    EXPECT_EQ(v.texto(QStringLiteral("Senha")), hash);

    // The name box orders the list by name and finds by prefix; the code box by code.
    inst.dialogos.responde("2");
    w->IncluirClick();
    qobject_cast<QLineEdit*>(w->campo(QStringLiteral("NOME_VENDE")))->setText(QStringLiteral("ALINE"));
    w->GravarClick();
    ASSERT_FALSE(w->editando());
    w->pesquisaNome()->setFocus();
    QApplication::processEvents();
    const QAbstractItemModel* lista = w->grade()->model();
    ASSERT_EQ(lista->rowCount(), 2);
    EXPECT_EQ(lista->data(lista->index(0, 2)).toString(), QStringLiteral("ALINE"));
    w->pesquisaNome()->setText(QStringLiteral("car"));
    emit w->pesquisaNome()->textEdited(QStringLiteral("car"));
    EXPECT_EQ(w->grade()->currentIndex().row(), 1);
    w->pesquisaCodigo()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(lista->data(lista->index(0, 2)).toString(), QStringLiteral("CARLOS ALBERTO"));
}

TEST_F(JanelasRegistros, CodigoDeAcessoRecusadoFechaAJanela)
{
    ASSERT_NO_FATAL_FAILURE(GravaLinha(*base, QStringLiteral("Acesso.db"),
                                       {{"FILIAL", 1}, {"CODIGO", 33},
                                        {"CONTEUDO", HashSenha(QStringLiteral("VENDAS"), RegraSenha::Acesso)}}));
    inst.dialogos.cancela();
    QPointer<TFoCadastroVendedores> w =
        abrePeloMenu<TFoCadastroVendedores>("Cadastros > Vendedores", "TFoCadastroVendedores");
    QApplication::processEvents();
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_TRUE(inst.dialogos.registro.contains(QStringLiteral("pedeSenha: Entre com a senha 33 / Senha")))
        << inst.dialogos.registro.join(QLatin1Char('|')).toStdString();
}

TEST_F(JanelasRegistros, CentrosDeCustoPesquisaPorCodigoOuDescricao)
{
    {
        Tabela c(*base, QStringLiteral("Custocc.DB"));
        ASSERT_TRUE(c.abre());
        for (const auto& [codigo, nome] : {std::pair{1, "ZETA"}, {2, "ALFA"}, {3, "MEIO"}}) {
            c.insere();
            c.defineValor(QStringLiteral("Cod_CCusto"), codigo);
            c.defineValor(QStringLiteral("NOME_CC"), QString::fromLatin1(nome));
            ASSERT_TRUE(c.grava());
        }
    }
    auto* w = abrePeloMenu<JanelaCadastro>("Cadastros > Centro de Custo", "TFoCadastroCustoCC");
    ASSERT_NE(w, nullptr);
    const QAbstractItemModel* m = w->grade()->model();
    EXPECT_EQ(m->data(m->index(0, 1)).toString(), QStringLiteral("ALFA")) << "opens in name order";
    auto* texto = w->findChild<QLineEdit*>(QStringLiteral("EditPesquisa"));
    ASSERT_NE(texto, nullptr);
    emit texto->textEdited(QStringLiteral("3"));
    EXPECT_EQ(m->data(m->index(w->grade()->currentIndex().row(), 1)).toString(), QStringLiteral("MEIO"));
    EXPECT_EQ(m->data(m->index(0, 1)).toString(), QStringLiteral("ZETA")) << "code order";
    escolhe(w->findChild<QComboBox*>(QStringLiteral("PesquisarEm")), QStringLiteral("Descrição"));
    emit texto->textEdited(QStringLiteral("Z"));
    EXPECT_EQ(m->data(m->index(w->grade()->currentIndex().row(), 1)).toString(), QStringLiteral("ZETA"));
}

TEST_F(JanelasRegistros, RamosDeAtividadeEnterNaGradeAndaPelasColunas)
{
    auto* w = abrePeloMenu<JanelaCadastro>("Cadastros > Ramos de Atividade", "TfoCadRamoAtividade");
    ASSERT_NE(w, nullptr);
    inst.dialogos.responde("4");
    w->IncluirClick();
    ASSERT_TRUE(w->editando());
    qobject_cast<QLineEdit*>(w->campo(QStringLiteral("Descricao")))->setText(QStringLiteral("ATACADO"));
    w->GravarClick();
    ASSERT_FALSE(w->editando());
    EXPECT_EQ(log(), QStringList{QStringLiteral("I Inclusão de cadastro de ramo de atividade |Codigo: 4|Descrição: ATACADO")});
    QTableView* g = w->grade();
    g->setCurrentIndex(g->model()->index(0, 0));
    for (int esperado : {1, 0}) {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(g, &enter);
        EXPECT_EQ(g->currentIndex().column(), esperado);
    }
}

TEST_F(JanelasRegistros, CadaJanelaDoMenuAbreNoEstadoDeNavegacao)
{
    const char* itens[][2] = {
        {"Cadastros > Centro de Custo", "TFoCadastroCustoCC"},
        {"Cadastros > Contratos", "TFoCadastroContratos"},
        {"Cadastros > Dadir de Pagamento", "TFoCadDadirPagamento"},
        {"Cadastros > Moedas", "TFoCadastroMoedas"},
        {"Cadastros > Plano de Contas", "TFoCadastroPlanoContas"},
        {"Cadastros > Ramos de Atividade", "TfoCadRamoAtividade"},
        {"Cadastros > Regiões", "TFoCadastroRegioes"},
        {"Cadastros > Tipo de Documento", "TFoCadastroTipoDoc"},
        {"Cadastros > Valores", "TFoCadastroValores"},
        {"Cadastros > Conceitos", "TFoCadastroConceitos"},
        {"Cadastros > Visitas", "TFoCadastroVisitas"},
    };
    for (const auto& item : itens) {
        SCOPED_TRACE(item[0]);
        auto* w = abrePeloMenu<QWidget>(item[0], item[1]);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        auto* gravar = w->findChild<QPushButton*>();
        ASSERT_NE(gravar, nullptr);
        for (QPushButton* b : w->findChildren<QPushButton*>())
            if ((b->text() == QLatin1String("Gravar") || b->text() == QLatin1String("Cancelar"))
                && b->parent()->objectName() != QLatin1String("PainelChave"))
                EXPECT_FALSE(b->isEnabled());
        GuardaCaptura(w, QString::fromLatin1(item[1]));
        w->close();
        QApplication::processEvents();
    }
}

// A new company's registry of one row: the row selected, every title is drawn bold and still
// fits its column.
TEST_F(JanelasRegistros, GradeDeUmaLinhaMostraTitulosInteiros)
{
    GravaLinha(*base, QStringLiteral("Conceito.DB"), {{"Cod_Conc", 1}, {"DESC_CONC", "BOM"}});
    auto* w = abrePeloMenu<QWidget>("Cadastros > Conceitos", "TFoCadastroConceitos");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(TitulosCortados(w->findChild<QTableView*>()), QStringList());
    GuardaCaptura(w, QStringLiteral("TFoCadastroConceitos-uma-linha"));
    w->close();
    QApplication::processEvents();
}

// A bad date keeps the typed row in edit with the focus on the date; an empty required date too.
TEST_F(JanelasRegistros, ValoresDataInvalidaFicaEmEdicao)
{
    GravaLinha(*base, QStringLiteral("MOEDA.DB"), {{QStringLiteral("Cod_Moeda"), 1}, {QStringLiteral("NOME_MOEDA"), QStringLiteral("DOLAR")}});
    auto* w = abrePeloMenu<JanelaCadastro>("Cadastros > Valores", "TFoCadastroValores");
    ASSERT_NE(w, nullptr);
    w->IncluirClick();
    ASSERT_TRUE(w->editando());
    escolhe(w->campo(QStringLiteral("Cod_Moeda")), QStringLiteral("DOLAR"));
    auto* data = qobject_cast<QLineEdit*>(w->campo(QStringLiteral("DATA")));
    auto* valor = qobject_cast<QLineEdit*>(w->campo(QStringLiteral("VALOR")));
    ASSERT_NE(data, nullptr);
    valor->setText(QStringLiteral("5,25"));
    struct Caso {
        const char* digitado;
        const char* mensagem;
    };
    for (const Caso& c : {Caso{"31/02/2026", "Data inválida: 31/02/2026"}, Caso{"", "Campo DATA deve ter um valor"}}) {
        SCOPED_TRACE(c.digitado);
        inst.dialogos.registro.clear();
        data->setText(QString::fromUtf8(c.digitado));
        valor->setFocus();
        w->GravarClick();
        EXPECT_EQ(inst.dialogos.textos(QStringLiteral("erro")), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_TRUE(w->editando());
        EXPECT_EQ(w->focusWidget(), data);
        EXPECT_EQ(valor->text(), QStringLiteral("5,25")) << "the typed row is kept";
    }
    data->setText(QStringLiteral("28/02/2026"));
    w->GravarClick();
    EXPECT_FALSE(w->editando());
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT COUNT(*) FROM VALORES WHERE VALOR = 5.25")).toInt(), 1);
}

// Every text box bound to a field takes at most the field's size.
TEST_F(JanelasRegistros, CaixasDeTextoNoTamanhoDoCampo)
{
    const char* itens[][2] = {
        {"Cadastros > Históricos", "TFoCadastroHistoricos"}, {"Cadastros > Centro de Custo", "TFoCadastroCustoCC"},
        {"Cadastros > Contratos", "TFoCadastroContratos"},   {"Cadastros > Dadir de Pagamento", "TFoCadDadirPagamento"},
        {"Cadastros > Moedas", "TFoCadastroMoedas"},         {"Cadastros > Plano de Contas", "TFoCadastroPlanoContas"},
        {"Cadastros > Ramos de Atividade", "TfoCadRamoAtividade"}, {"Cadastros > Regiões", "TFoCadastroRegioes"},
        {"Cadastros > Tipo de Documento", "TFoCadastroTipoDoc"}, {"Cadastros > Conceitos", "TFoCadastroConceitos"},
        {"Cadastros > Visitas", "TFoCadastroVisitas"},
    };
    for (const auto& item : itens) {
        SCOPED_TRACE(item[0]);
        auto* w = abrePeloMenu<JanelaCadastro>(item[0], item[1]);
        ASSERT_NE(w, nullptr);
        int vistas = 0;
        for (QLineEdit* e : w->findChildren<QLineEdit*>()) {
            const QString campo = e->objectName().mid(4);
            const Campo* c = w->tabela().declaracao().campo(campo);
            if (!e->objectName().startsWith(QLatin1String("Edit")) || w->campo(campo) != e || !c
                || c->tipo != TipoCampo::Texto || c->tamanho <= 0)
                continue;
            ++vistas;
            EXPECT_LE(e->maxLength(), c->tamanho) << campo.toStdString();
        }
        EXPECT_GT(vistas, 0);
        w->close();
        QApplication::processEvents();
    }
}

}  // namespace

TEST_F(JanelasRegistros, CadastroDeClientesIncluiEGravaPeloMenu)
{
    ASSERT_NO_FATAL_FAILURE(GravaLinha(*base, QStringLiteral("LIMITCOD.DB"),
                                       {{"Filial", 1}, {"Cod_IniCli", 1}, {"Cod_FimCli", 499}, {"UltCod_Cli", 0},
                                        {"Cod_IniFor", 500}, {"Cod_FimFor", 899}, {"UltCod_For", 500}}));
    ASSERT_NO_FATAL_FAILURE(GravaLinha(*base, QStringLiteral("Clifor.DB"),
                                       {{"Filial", 1}, {"Cod_Clifor", 3}, {"NOME", "ZULMIRA"}, {"Ativo", true}, {"Tipo", 1}}));
    ASSERT_NO_FATAL_FAILURE(GravaLinha(*base, QStringLiteral("Clifor.DB"),
                                       {{"Filial", 2}, {"Cod_Clifor", 4}, {"NOME", "OUTRA FILIAL"}, {"Ativo", true}}));
    TFoCadastroCliFor* w = abrePeloMenu<TFoCadastroCliFor>("Cadastros > Clientes", "TFoCadastroCliFor");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Cadastro de clientes"));
    EXPECT_EQ(w->Grade->model()->rowCount(), 1) << "only the branch's rows";
    EXPECT_TRUE(LinhasLogSistema(*base).join('|').contains(QStringLiteral("Acesso Cad Clifor")));
    EXPECT_TRUE(w->botao(QStringLiteral("Incluir"))->isEnabled());
    EXPECT_FALSE(w->botao(QStringLiteral("Gravar"))->isEnabled());

    inst.dialogos.responde(QStringLiteral("12"));
    w->botao(QStringLiteral("Incluir"))->click();
    ASSERT_TRUE(w->botao(QStringLiteral("Gravar"))->isEnabled()) << inst.dialogos.registro.join('|').toStdString();
    w->edit(QStringLiteral("NOME"))->setText(QStringLiteral("ANTONIO SILVA"));
    w->edit(QStringLiteral("CGC"))->setText(QStringLiteral("12345678000195"));
    w->edit(QStringLiteral("Cod_Pais"))->setText(QStringLiteral("1058"));
    w->edit(QStringLiteral("ENDERECO"))->setText(QStringLiteral("RUA DAS FLORES"));
    w->edit(QStringLiteral("NUMERO"))->setText(QStringLiteral("45"));
    GuardaCaptura(w, QStringLiteral("TFoCadastroCliFor"));
    w->botao(QStringLiteral("Gravar"))->click();
    EXPECT_FALSE(w->botao(QStringLiteral("Gravar"))->isEnabled()) << inst.dialogos.registro.join('|').toStdString();
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT NOME FROM CLIFOR WHERE Filial = 1 AND Cod_Clifor = 12")).toString(),
              QStringLiteral("ANTONIO SILVA"));
    EXPECT_EQ(w->Grade->model()->rowCount(), 2);
    GuardaCaptura(w, QStringLiteral("TFoCadastroCliForLista"));

    // The order "Codigo" positions on a typed code; "Cgc" on the class digit and the tax number.
    w->mudaOrdem(QStringLiteral("Codigo"));
    w->pesquisa(QStringLiteral("12"));
    EXPECT_EQ(w->dm().TClifor.inteiro(QStringLiteral("Cod_Clifor")), 12);
    w->mudaOrdem(QStringLiteral("Cgc"));
    w->pesquisa(QStringLiteral("3"));
    w->pesquisa(QStringLiteral("112345678000195"));
    EXPECT_EQ(w->dm().TClifor.inteiro(QStringLiteral("Cod_Clifor")), 12);
    // "Inativos" lists nobody.
    w->CbSituacao->setCurrentText(QStringLiteral("Inativos"));
    w->aplicaSituacao();
    EXPECT_EQ(w->Grade->model()->rowCount(), 0);
}

TEST_F(JanelasRegistros, PesquisasDeClientesSoDaFilial)
{
    for (const auto& [filial, codigo, nome, fone] :
         {std::tuple{1, 7, "BRUNO", "3333"}, std::tuple{1, 8, "Silvana", "1111"}, std::tuple{1, 9, "SILVIO", "2222"},
          std::tuple{2, 5, "SILAS DE OUTRA", "0000"}})
        ASSERT_NO_FATAL_FAILURE(GravaLinha(*base, QStringLiteral("Clifor.DB"),
                                           {{"Filial", filial}, {"Cod_Clifor", codigo}, {"NOME", nome}, {"TELEFONE1", fone}}));
    auto* p = new TfoPesquisaCliFor;
    p->Ordem->setCurrentIndex(3);
    p->show();
    QApplication::processEvents();
    EXPECT_EQ(p->Ordem->currentIndex(), 1) << "the preset order gives way to NOME";
    EXPECT_EQ(p->Grade->model()->rowCount(), 3) << "only the current branch";
    EXPECT_TRUE(p->localiza(QStringLiteral("sil")));
    EXPECT_EQ(p->codigoAtual(), 9) << "SILVIO sorts before Silvana";
    p->Ordem->setCurrentIndex(0);
    EXPECT_FALSE(p->localiza(QStringLiteral("x1")));
    EXPECT_TRUE(inst.dialogos.textos("erro").constLast().contains(QStringLiteral("inteiro")));
    EXPECT_TRUE(p->localiza(QStringLiteral("7")));
    BotaoPorTexto(p->findChildren<QPushButton*>(), QStringLiteral("OK"))->click();
    EXPECT_EQ(CodigoClientePesquisa, 7);

    QPointer<TfoPesquisaCliFor> p2 = new TfoPesquisaCliFor;
    p2->show();
    QApplication::processEvents();
    BotaoPorTexto(p2->findChildren<QPushButton*>(), QStringLiteral("Fechar"))->click();
    EXPECT_EQ(CodigoClientePesquisa, 0);

    auto* a = new TfoPesqAvancadaClifor;
    ASSERT_TRUE(a->abre(1, QStringLiteral("ILV")));
    EXPECT_EQ(a->linhas(), 2) << "contains anywhere, this branch only";
    a->escolhe(1);
    EXPECT_EQ(CodigoClientePesquisaAvancada, 8);
    EXPECT_EQ(inst.sessao.NomeClientePesquisaAvancada, QStringLiteral("Silvana"));
    EXPECT_EQ(a->result(), QDialog::Accepted);
    QApplication::processEvents();
}

TEST_F(JanelasRegistros, CadastroDeAssociadosFilhosEPessoas)
{
    inst.sessao.EdicaoFilial = 39;
    ASSERT_NO_FATAL_FAILURE(GravaLinha(*base, QStringLiteral("LIMITCOD.DB"),
                                       {{"Filial", 1}, {"Cod_IniCli", 1}, {"Cod_FimCli", 499}, {"UltCod_Cli", 0}}));
    ASSERT_NO_FATAL_FAILURE(GravaLinha(*base, QStringLiteral("Clifor.DB"),
                                       {{"Filial", 1}, {"Cod_Clifor", 3}, {"NOME", "JOSE"}, {"Ativo", true}, {"Tipo", 1},
                                        {"Cod_Pais", "1058"}, {"CGC", "52998224725"}}));
    TFoCadastroCliFor* w = abrePeloMenu<TFoCadastroCliFor>("Cadastros > Clientes", "TFoCadastroCliFor");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Cadastro de Associados"));
    w->AlterarClick();
    ASSERT_TRUE(w->botao(QStringLiteral("Gravar"))->isEnabled()) << inst.dialogos.registro.join('|').toStdString();
    EXPECT_EQ(w->LbCgc->text(), QStringLiteral("529.982.247-25"));
    EditorSatelite* f = w->editor(QStringLiteral("Filhos"));
    f->botao(QStringLiteral("Incluir"))->click();
    f->campos.value(QStringLiteral("NOME"))->setText(QStringLiteral("PEDRO"));
    f->botao(QStringLiteral("Gravar"))->click();
    f->botao(QStringLiteral("Incluir"))->click();
    EXPECT_EQ(f->tabela->inteiro(QStringLiteral("Numero")), 2);
    f->botao(QStringLiteral("Cancelar"))->click();
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT COUNT(*) FROM FILHOS WHERE Cod_Clifor = 3")).toInt(), 1);
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT NOME FROM FILHOS WHERE Numero = 1")).toString(), QStringLiteral("PEDRO"));
    EditorSatelite* p = w->editor(QStringLiteral("Pessoas"));
    p->botao(QStringLiteral("Incluir"))->click();
    p->campos.value(QStringLiteral("Nome"))->setText(QStringLiteral("MARIA"));
    p->botao(QStringLiteral("Gravar"))->click();
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT Sequencia FROM CTTCLIFO WHERE Nome = 'MARIA'")).toInt(), 1);
    // The change log of a customer without changes: an empty grid.
    {
        std::unique_ptr<QDialog> log(w->JanelaLogAlteracao());
        ASSERT_TRUE(log);
        EXPECT_EQ(log->windowTitle(), QStringLiteral("Cliente : 3 - JOSE"));
        EXPECT_EQ(log->findChild<QTableView*>(QStringLiteral("GradeLog"))->model()->rowCount(), 0);
    }
    w->PageControl->setCurrentWidget(w->PageControl->widget(w->PageControl->count() - 2));
    GuardaCaptura(w, QStringLiteral("TFoCadastroCliForCivil"));
    w->botao(QStringLiteral("Gravar"))->click();
    EXPECT_FALSE(w->botao(QStringLiteral("Gravar"))->isEnabled()) << inst.dialogos.registro.join('|').toStdString();
}

TEST_F(JanelasRegistros, Edicao51SoAdmESupMudamONome)
{
    inst.sessao.EdicaoFilial = 51;
    ASSERT_NO_FATAL_FAILURE(GravaLinha(*base, QStringLiteral("LIMITCOD.DB"),
                                       {{"Filial", 1}, {"Cod_IniCli", 1}, {"Cod_FimCli", 499}, {"UltCod_Cli", 0}}));
    ASSERT_NO_FATAL_FAILURE(GravaLinha(*base, QStringLiteral("Clifor.DB"),
                                       {{"Filial", 1}, {"Cod_Clifor", 3}, {"NOME", "JOSE"}, {"Ativo", true}, {"Tipo", 1}}));
    TFoCadastroCliFor* w = abrePeloMenu<TFoCadastroCliFor>("Cadastros > Clientes", "TFoCadastroCliFor");
    ASSERT_TRUE(w);
    for (const auto& [nivel, somenteLeitura] : {std::pair{"USU", true}, std::pair{"ADM", false}, std::pair{"SUP", false}}) {
        inst.sessao.NivelUsuario = QString::fromLatin1(nivel);
        w->AlterarClick();
        ASSERT_TRUE(w->botao(QStringLiteral("Gravar"))->isEnabled()) << nivel;
        EXPECT_EQ(w->edit(QStringLiteral("NOME"))->isReadOnly(), somenteLeitura) << nivel;
        EXPECT_FALSE(w->edit(QStringLiteral("ENDERECO"))->isReadOnly()) << nivel;
        EXPECT_EQ(w->PnDocumentos->isEnabled(), !somenteLeitura) << "documents and birth date, " << nivel;
        EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("Ed2CGC"))->isReadOnly(), somenteLeitura) << nivel;
        w->CancelarClick();
    }
}

// The CNPJ lookup writes all nine boxes, the complement and the empty ones included.
TEST_F(JanelasRegistros, CadastroDeClientesRecebeAConsultaDeCnpj)
{
    ASSERT_NO_FATAL_FAILURE(GravaLinha(*base, QStringLiteral("LIMITCOD.DB"),
                                       {{"Filial", 1}, {"Cod_IniCli", 1}, {"Cod_FimCli", 499}, {"UltCod_Cli", 0}}));
    TFoCadastroCliFor* w = abrePeloMenu<TFoCadastroCliFor>("Cadastros > Clientes", "TFoCadastroCliFor");
    ASSERT_TRUE(w);
    inst.dialogos.responde(QStringLiteral("8"));
    w->botao(QStringLiteral("Incluir"))->click();
    ASSERT_TRUE(w->botao(QStringLiteral("Gravar"))->isEnabled()) << inst.dialogos.registro.join('|').toStdString();
    auto* complemento = w->findChild<QLineEdit*>(QStringLiteral("DbCOMPLEMENTO"));
    ASSERT_TRUE(complemento);
    w->edit(QStringLiteral("CGC"))->setText(QStringLiteral("11222333000181"));
    w->edit(QStringLiteral("BAIRRO"))->setText(QStringLiteral("ANTIGO"));
    complemento->setText(QStringLiteral("ANTIGO"));
    QStringList pedidos;
    DefineJanelaConsultaCnpj([&pedidos](const QString& cnpj, bool copiar, const MarcaDadosCnpj& marca) {
        pedidos << cnpj + (copiar ? QStringLiteral(" copiar") : QString());
        DadosCnpj d;
        d.cnpj = QStringLiteral("11222333000181");
        d.nome = QStringLiteral("ACME COMERCIO LTDA");
        d.endereco = QStringLiteral("R DAS PALMEIRAS");
        d.numero = QStringLiteral("1234");
        d.complemento = QStringLiteral("SALA 2");
        d.cep = QStringLiteral("90050170");
        d.cidade = QStringLiteral("PORTO ALEGRE");
        d.estado = QStringLiteral("RS");
        marca(d);
    });
    w->findChild<QPushButton*>(QStringLiteral("BtConsultaCnpj"))->click();
    DefineJanelaConsultaCnpj(nullptr);
    EXPECT_EQ(pedidos, QStringList{QStringLiteral("11222333000181 copiar")});
    for (const auto& [campo, valor] : {std::pair{"NOME", "ACME COMERCIO LTDA"}, std::pair{"ENDERECO", "R DAS PALMEIRAS"},
                                       std::pair{"NUMERO", "1234"}, std::pair{"BAIRRO", ""},
                                       std::pair{"COD_CEPEND", "90050170"}, std::pair{"CIDADE", "PORTO ALEGRE"},
                                       std::pair{"ESTADO", "RS"}, std::pair{"CGC", "11222333000181"}})
        EXPECT_EQ(w->edit(QString::fromLatin1(campo))->text(), QString::fromLatin1(valor)) << campo;
    EXPECT_EQ(complemento->text(), QStringLiteral("SALA 2"));
    w->CancelarClick();
}

TEST_F(JanelasRegistros, CadastroDeClientesContaContabilEPais)
{
    ASSERT_NO_FATAL_FAILURE(GravaLinha(*base, QStringLiteral("LIMITCOD.DB"),
                                       {{"Filial", 1}, {"Cod_IniCli", 1}, {"Cod_FimCli", 499}, {"UltCod_Cli", 0}}));
    ASSERT_NO_FATAL_FAILURE(GravaLinha(*base, QStringLiteral("CRECFG.DB"), {{"Filial", 1}, {"Contabil", "S"}}));
    ASSERT_NO_FATAL_FAILURE(GravaLinha(*base, QStringLiteral("Conniv1.DB"), {{"Filial", 1}, {"Nivel1", "1"}, {"Descric1", "ATIVO"}}));
    for (const auto& [codigo, nome] : {std::pair{"1058", "BRASIL"}, std::pair{"0639", "ARGENTINA"}})
        ASSERT_NO_FATAL_FAILURE(GravaLinha(*base, QStringLiteral("PAISES.DB"), {{"CODIGO", codigo}, {"NOME", nome}}));
    inst.sessao.NomeModulo = QStringLiteral("CONTAS A RECEBER");
    TFoCadastroCliFor* w = abrePeloMenu<TFoCadastroCliFor>("Cadastros > Clientes", "TFoCadastroCliFor");
    ASSERT_TRUE(w);
    inst.dialogos.responde(QStringLiteral("7"));
    w->botao(QStringLiteral("Incluir"))->click();
    // No code, no country shown; an unknown code shows none either.
    EXPECT_TRUE(w->edit(QStringLiteral("Cod_Pais"))->text().isEmpty());
    EXPECT_EQ(w->CbPais->currentIndex(), -1) << w->CbPais->currentText().toStdString();
    w->edit(QStringLiteral("Cod_Pais"))->setText(QStringLiteral("9999"));
    emit w->edit(QStringLiteral("Cod_Pais"))->editingFinished();
    EXPECT_EQ(w->CbPais->currentIndex(), -1);
    ASSERT_TRUE(w->botao(QStringLiteral("Gravar"))->isEnabled()) << inst.dialogos.registro.join('|').toStdString();
    QWidget* conta = w->findChild<QLineEdit*>(QStringLiteral("CtBALANCETE"))->parentWidget();
    EXPECT_TRUE(w->PageControl->isTabVisible(w->PageControl->indexOf(conta)));
    w->findChild<QLineEdit*>(QStringLiteral("CtBALANCETE"))->setText(QStringLiteral("5"));
    auto* nivel1 = w->findChild<QComboBox*>(QStringLiteral("CbNivel1"));
    nivel1->setCurrentText(QStringLiteral("ATIVO"));
    w->edit(QStringLiteral("NOME"))->setText(QStringLiteral("CLIENTE SETE"));
    w->edit(QStringLiteral("Cod_Pais"))->setText(QStringLiteral("639"));
    emit w->edit(QStringLiteral("Cod_Pais"))->editingFinished();
    EXPECT_EQ(w->CbPais->currentText(), QStringLiteral("ARGENTINA")) << "the typed code read as a number";
    w->CbPais->setCurrentText(QStringLiteral("BRASIL"));
    emit w->CbPais->activated(w->CbPais->currentIndex());
    EXPECT_EQ(w->edit(QStringLiteral("Cod_Pais"))->text(), QStringLiteral("1058"));
    w->botao(QStringLiteral("Gravar"))->click();
    EXPECT_FALSE(w->botao(QStringLiteral("Gravar"))->isEnabled()) << inst.dialogos.registro.join('|').toStdString();
    Consulta q(*base, QStringLiteral("SELECT NOME, Nivel1, Nivel9, BALANCETE FROM CONTAS WHERE Filial = 1 AND Cod_Reduz = 7"));
    ASSERT_TRUE(q.executa());
    ASSERT_TRUE(q.proximo());
    EXPECT_EQ(q.texto(QStringLiteral("NOME")), QStringLiteral("CLIENTE SETE"));
    EXPECT_EQ(q.texto(QStringLiteral("Nivel1")), QStringLiteral("1"));
    EXPECT_EQ(q.texto(QStringLiteral("Nivel9")), QStringLiteral("000007"));
    EXPECT_EQ(q.inteiro(QStringLiteral("BALANCETE")), 5);
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT Cod_Pais FROM CLIFOR WHERE Cod_Clifor = 7")).toString(), QStringLiteral("1058"));
}

TEST_F(JanelasRegistros, Edicao132UsuarioUSUVeSoClientesEmQualquerSituacao)
{
    inst.sessao.EdicaoFilial = 132;
    inst.sessao.NivelUsuario = QStringLiteral("USU");
    for (const auto& [codigo, sistema, ativo] : {std::tuple{1, "0", true}, std::tuple{2, "1", true}, std::tuple{3, "0", false}})
        ASSERT_NO_FATAL_FAILURE(GravaLinha(*base, QStringLiteral("Clifor.DB"),
                                           {{"Filial", 1}, {"Cod_Clifor", codigo}, {"NOME", QStringLiteral("C%1").arg(codigo)},
                                            {"Sistema", sistema}, {"Ativo", ativo}}));
    TFoCadastroCliFor* w = abrePeloMenu<TFoCadastroCliFor>("Cadastros > Clientes", "TFoCadastroCliFor");
    ASSERT_TRUE(w);
    for (const auto& [situacao, linhas] : {std::pair{"Todos", 2}, std::pair{"Ativos", 1}, std::pair{"Inativos", 1}}) {
        w->CbSituacao->setCurrentText(QString::fromLatin1(situacao));
        w->aplicaSituacao();
        EXPECT_EQ(w->Grade->model()->rowCount(), linhas) << situacao;
    }
    inst.sessao.NivelUsuario = QStringLiteral("ADM");
    w->CbSituacao->setCurrentText(QStringLiteral("Todos"));
    w->aplicaSituacao();
    EXPECT_EQ(w->Grade->model()->rowCount(), 3);
}

// The lookups of "Dados Complementares" and "Crédito": the branch's rows by name, the concept's
// message and discounts, the term's days on both tabs; the chosen codes, dates and marks saved,
// a code missing from its table kept.
TEST_F(JanelasRegistros, CadastroDeClientesListasDeCodigosGravamOsCodigos)
{
    ASSERT_NO_FATAL_FAILURE(GravaLinha(*base, QStringLiteral("LIMITCOD.DB"),
                                       {{"Filial", 1}, {"Cod_IniCli", 1}, {"Cod_FimCli", 499}, {"UltCod_Cli", 0}}));
    for (const auto& [filial, codigo, nome] : {std::tuple{1, 5, "CARLOS"}, std::tuple{1, 8, "ANA"}, std::tuple{2, 6, "DE OUTRA FILIAL"}})
        ASSERT_NO_FATAL_FAILURE(GravaLinha(*base, QStringLiteral("VENDEDOR.DB"), {{"Filial", filial}, {"Cod_Vende", codigo}, {"NOME_VENDE", nome}}));
    ASSERT_NO_FATAL_FAILURE(GravaLinha(*base, QStringLiteral("Regiao.DB"), {{"Cod_Regiao", 3}, {"DESCR_REGI", "SERRA"}}));
    ASSERT_NO_FATAL_FAILURE(GravaLinha(*base, QStringLiteral("Conceito.DB"),
                                       {{"Cod_Conc", 2}, {"DESC_CONC", "BOM"}, {"MSG_TELA", "PAGA EM DIA"}, {"DESC_NF", 1.5}, {"DESC_DUPL", 2}}));
    ASSERT_NO_FATAL_FAILURE(GravaLinha(*base, QStringLiteral("Vencto.DB"),
                                       {{"Filial", 1}, {"Vct_Codigo", 1}, {"Descricao", "30/60"}, {"Vct_Venc1", 30}, {"Vct_Venc2", 60}}));
    ASSERT_NO_FATAL_FAILURE(GravaLinha(*base, QStringLiteral("Clifor.DB"),
                                       {{"Filial", 1}, {"Cod_Clifor", 3}, {"NOME", "JOSE"}, {"Ativo", true}, {"Tipo", 1},
                                        {"Cod_Pais", "1058"}, {"Cod_Vend1", 5}, {"Cod_Conc", 2}, {"Vct_Codigo", 1},
                                        {"Cod_Transp", 99}, {"NOM_CONTAT", "MARIA"}}));
    ASSERT_TRUE(base->garanteDeclarada(QStringLiteral("Filial.DB")));
    if (Consulta::escalar(*base, QStringLiteral("SELECT COUNT(*) FROM FILIAL WHERE Filial = 1")).toInt() == 0)
        ASSERT_NO_FATAL_FAILURE(GravaLinha(*base, QStringLiteral("Filial.DB"), {{"Filial", 1}}));
    ASSERT_TRUE(base->executa(QStringLiteral("UPDATE FILIAL SET DadosPesso = 'S' WHERE Filial = 1")));
    TFoCadastroCliFor* w = abrePeloMenu<TFoCadastroCliFor>("Cadastros > Clientes", "TFoCadastroCliFor");
    ASSERT_TRUE(w);
    w->AlterarClick();
    ASSERT_TRUE(w->botao(QStringLiteral("Gravar"))->isEnabled()) << inst.dialogos.registro.join('|').toStdString();
    QComboBox* vendedor = w->lista(QStringLiteral("Cod_Vend1"));
    EXPECT_EQ(vendedor->currentText(), QStringLiteral("CARLOS"));
    EXPECT_EQ(vendedor->count(), 3) << "blank and the branch's two salespeople";
    EXPECT_EQ(vendedor->itemText(1), QStringLiteral("ANA")) << "by name";
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("EdVendedorEnd"))->text(), QStringLiteral("CARLOS"));
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("EdContatoEnd"))->text(), QStringLiteral("MARIA"));
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("EdMsgConceito"))->text(), QStringLiteral("PAGA EM DIA"));
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("EdDescNfConceito"))->text(), QStringLiteral("1.50"));
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("EdDescDuplConceito"))->text(), QStringLiteral("2.00"));
    EXPECT_TRUE(w->findChild<QLineEdit*>(QStringLiteral("EdDiasCondicao"))->text().startsWith(QStringLiteral("30/60")))
        << w->findChild<QLineEdit*>(QStringLiteral("EdDiasCondicao"))->text().toStdString();
    EXPECT_EQ(w->lista(QStringLiteral("Cod_Transp"))->currentText(), QStringLiteral("99")) << "kept though missing";
    // The tax number typed on either tab is the same.
    QLineEdit* cgc2 = w->findChild<QLineEdit*>(QStringLiteral("Ed2CGC"));
    cgc2->setText(QStringLiteral("52998224725"));
    emit cgc2->textEdited(cgc2->text());
    EXPECT_EQ(w->edit(QStringLiteral("CGC"))->text(), QStringLiteral("52998224725"));

    escolhe(w->lista(QStringLiteral("Cod_Regiao")), QStringLiteral("SERRA"));
    escolhe(vendedor, QStringLiteral("ANA"));
    w->ligado(QStringLiteral("COMISSAO"))->setText(QStringLiteral("2,5"));
    w->ligado(QStringLiteral("Data_Renov"))->setText(QStringLiteral("10/03/2026"));
    w->marca(QStringLiteral("IpiSuspenso"))->setChecked(true);
    w->marca(QStringLiteral("Revenda"))->setChecked(true);
    w->ligado2(QStringLiteral("DataConcedeSuspIPI"))->setText(QStringLiteral("01/02/2026"));
    w->PageControl->setCurrentIndex(w->PageControl->indexOf(w->ligado(QStringLiteral("LIMITCRED"))->parentWidget()));
    GuardaCaptura(w, QStringLiteral("TFoCadastroCliForCredito"));
    // Personal data: the name repeated, "Própria" after a typed rent sets it to 0.
    QWidget* pessoais = w->CbCasa->parentWidget();
    ASSERT_TRUE(w->PageControl->isTabVisible(w->PageControl->indexOf(pessoais)));
    w->PageControl->setCurrentWidget(pessoais);
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("EdNomePessoais"))->text(), QStringLiteral("JOSE"));
    EXPECT_TRUE(w->PnDocumentos->isEnabled()) << "guarded only in edition 51";
    escolhe(w->CbCasa, QStringLiteral("Alugada"));
    emit w->CbCasa->activated(1);
    w->ligado2(QStringLiteral("VlrAluga"))->setText(QStringLiteral("500,00"));
    escolhe(w->CbCasa, QStringLiteral("Própria"));
    emit w->CbCasa->activated(0);
    EXPECT_EQ(w->ligado2(QStringLiteral("VlrAluga"))->text(), QStringLiteral("0"));
    EXPECT_FALSE(w->ligado2(QStringLiteral("VlrAluga"))->isEnabled());
    escolhe(w->CbSexo, QStringLiteral("Feminino"));
    GuardaCaptura(w, QStringLiteral("TFoCadastroCliForPessoais"));
    w->botao(QStringLiteral("Gravar"))->click();
    EXPECT_FALSE(w->botao(QStringLiteral("Gravar"))->isEnabled()) << inst.dialogos.registro.join('|').toStdString();
    Consulta q(*base, QStringLiteral("SELECT Cod_Vend1, Cod_Regiao, COMISSAO, Data_Renov, IpiSuspenso, Revenda, Cod_Transp, "
                                     "Cod_Conc, Vct_Codigo, CGC, Cod_Banco FROM CLIFOR WHERE Filial = 1 AND Cod_Clifor = 3"));
    ASSERT_TRUE(q.executa());
    ASSERT_TRUE(q.proximo());
    EXPECT_EQ(q.inteiro(QStringLiteral("Cod_Vend1")), 8);
    EXPECT_EQ(q.inteiro(QStringLiteral("Cod_Regiao")), 3);
    EXPECT_DOUBLE_EQ(q.numero(QStringLiteral("COMISSAO")), 2.5);
    EXPECT_EQ(q.data(QStringLiteral("Data_Renov")), QDate(2026, 3, 10));
    EXPECT_TRUE(q.logico(QStringLiteral("IpiSuspenso")));
    EXPECT_TRUE(q.logico(QStringLiteral("Revenda")));
    EXPECT_EQ(q.inteiro(QStringLiteral("Cod_Transp")), 99);
    EXPECT_EQ(q.inteiro(QStringLiteral("Cod_Conc")), 2);
    EXPECT_EQ(q.inteiro(QStringLiteral("Vct_Codigo")), 1);
    EXPECT_EQ(q.texto(QStringLiteral("CGC")), QStringLiteral("52998224725"));
    EXPECT_TRUE(q.valor(QStringLiteral("Cod_Banco")).isNull()) << "an empty list stays empty";
    Consulta q2(*base, QStringLiteral("SELECT DataConcedeSuspIPI, CASA, VlrAluga, Sexo FROM CLIFOR2 WHERE Cod_Clifor = 3"));
    ASSERT_TRUE(q2.executa());
    ASSERT_TRUE(q2.proximo());
    EXPECT_EQ(q2.data(QStringLiteral("DataConcedeSuspIPI")), QDate(2026, 2, 1));
    EXPECT_EQ(q2.texto(QStringLiteral("CASA")), QStringLiteral("P"));
    EXPECT_DOUBLE_EQ(q2.numero(QStringLiteral("VlrAluga")), 0.0);
    EXPECT_EQ(q2.texto(QStringLiteral("Sexo")), QStringLiteral("F"));
}

// Fields that editions show: the on-line number (123), the account lookup (78, 260), the framing
// (152); the price list only with the session setting.
TEST_F(JanelasRegistros, CadastroDeClientesCamposPorEdicao)
{
    ASSERT_NO_FATAL_FAILURE(GravaLinha(*base, QStringLiteral("Clifor.DB"),
                                       {{"Filial", 1}, {"Cod_Clifor", 3}, {"NOME", "JOSE"}, {"Ativo", true}, {"Tipo", 1}}));
    struct Caso {
        int edicao;
        bool listaPreco;
        bool onLine, contabil, enquadra;
    };
    for (const Caso& c : {Caso{1, false, false, false, false}, Caso{123, true, true, false, false}, Caso{78, false, false, true, false},
                          Caso{260, false, false, true, false}, Caso{152, false, false, false, true}}) {
        inst.sessao.EdicaoFilial = c.edicao;
        inst.sessao.EditaListaPrecoCliente = c.listaPreco;
        TFoCadastroCliFor* w = abrePeloMenu<TFoCadastroCliFor>("Cadastros > Clientes", "TFoCadastroCliFor");
        ASSERT_TRUE(w) << c.edicao;
        w->ConsultarClick();
        EXPECT_FALSE(w->botao(QStringLiteral("Gravar"))->isEnabled());
        EXPECT_FALSE(w->lista(QStringLiteral("Cod_Vend1"))->isEnabled()) << "a consultation changes nothing";
        w->CancelarClick();
        w->AlterarClick();
        EXPECT_EQ(!w->ligado(QStringLiteral("NumOnLine"))->isHidden(), c.onLine) << c.edicao;
        EXPECT_EQ(!w->lista(QStringLiteral("Cod_Contab"))->isHidden(), c.contabil) << c.edicao;
        EXPECT_EQ(!w->ligado(QStringLiteral("CodEnquadra"))->isHidden(), c.enquadra) << c.edicao;
        EXPECT_EQ(w->lista(QStringLiteral("ListaPrecoPref"))->isEnabled(), c.listaPreco) << c.edicao;
        if (c.edicao == 123) {
            w->PageControl->setCurrentIndex(w->PageControl->indexOf(w->lista(QStringLiteral("Cod_Vend1"))->parentWidget()));
            GuardaCaptura(w, QStringLiteral("TFoCadastroCliForComplementares"));
        }
        w->CancelarClick();
        w->close();
        FechaJanelasPrograma();
    }
}

// "Crédito" is shown by command, launcher mode, user and the released guide.
TEST_F(JanelasRegistros, CadastroDeClientesVisibilidadeDaAbaCredito)
{
    // "USU" may include and change, without the credit guide; "SUP" passes every permission.
    ASSERT_NO_FATAL_FAILURE(loginDoLancador({QStringLiteral("IncClifor"), QStringLiteral("EditarCliente")}));
    ASSERT_NO_FATAL_FAILURE(GravaLinha(*base, QStringLiteral("LIMITCOD.DB"),
                                       {{"Filial", 1}, {"Cod_IniCli", 1}, {"Cod_FimCli", 499}, {"UltCod_Cli", 0}}));
    ASSERT_NO_FATAL_FAILURE(GravaLinha(*base, QStringLiteral("Clifor.DB"),
                                       {{"Filial", 1}, {"Cod_Clifor", 3}, {"NOME", "JOSE"}, {"Ativo", true}, {"Tipo", 1}}));
    struct Caso {
        const char* quem;  // "" outside launcher mode, "-" launcher without user, else the user's level
        char comando;
        bool guia;
        bool mostra;
    };
    const Caso casos[] = {
        {"", 'I', false, false}, {"", 'I', true, true},     {"", 'A', false, true},     {"", 'C', false, false},
        {"", 'C', true, true},   {"-", 'I', false, true},   {"-", 'A', false, true},    {"-", 'C', false, false},
        {"-", 'C', true, true},  {"USU", 'I', false, false}, {"USU", 'I', true, true},  {"USU", 'A', true, false},
        {"USU", 'C', false, false}, {"SUP", 'A', false, true}, {"SUP", 'C', false, true}, {"SUP", 'I', false, true},
    };
    TFoCadastroCliFor* w = abrePeloMenu<TFoCadastroCliFor>("Cadastros > Clientes", "TFoCadastroCliFor");
    ASSERT_TRUE(w);
    QWidget* credito = w->ligado(QStringLiteral("LIMITCRED"))->parentWidget();
    for (const Caso& c : casos) {
        const QString quem = QString::fromLatin1(c.quem);
        inst.sessao.ModoOsExec = !quem.isEmpty();
        inst.sessao.UsuarioOsExec = !quem.isEmpty() && quem != QLatin1String("-");
        inst.sessao.NivelUsuario = inst.sessao.UsuarioOsExec ? quem : QStringLiteral("ADM");
        LimpaCachePermissoes();
        GuiaCreditoLiberada = c.guia ? 1 : 0;
        const std::string rotulo = quem.toStdString() + ' ' + c.comando + (c.guia ? " guia" : "");
        if (c.comando == 'I') {
            inst.dialogos.responde(QStringLiteral("12"));
            w->IncluirClick();
        } else if (c.comando == 'A') {
            w->AlterarClick();
        } else {
            w->ConsultarClick();
        }
        ASSERT_TRUE(w->botao(QStringLiteral("Cancelar"))->isEnabled()) << rotulo << inst.dialogos.registro.join('|').toStdString();
        EXPECT_EQ(w->PageControl->isTabVisible(w->PageControl->indexOf(credito)), c.mostra) << rotulo;
        w->CancelarClick();
    }
    GuiaCreditoLiberada = 0;
}

// Launcher users need their named permissions for the commands and the pop-up items; outside the
// launcher nothing is asked. The salesperson block disables its list.
TEST_F(JanelasRegistros, CadastroDeClientesPermissoesDoLancador)
{
    ASSERT_NO_FATAL_FAILURE(loginDoLancador({QStringLiteral("Bloqueia(o)AltVendedorCliFor")}));
    ASSERT_NO_FATAL_FAILURE(GravaLinha(*base, QStringLiteral("Clifor.DB"),
                                       {{"Filial", 1}, {"Cod_Clifor", 3}, {"NOME", "JOSE"}, {"Ativo", true}, {"Tipo", 1}}));
    TFoCadastroCliFor* w = abrePeloMenu<TFoCadastroCliFor>("Cadastros > Clientes", "TFoCadastroCliFor");
    ASSERT_TRUE(w);
    const auto item = [w](const QString& texto) {
        for (QAction* a : w->Popup->actions())
            if (a->text() == texto)
                return a;
        return static_cast<QAction*>(nullptr);
    };
    const auto pedidas = [this] {
        QStringList nomes;
        for (const QString& r : std::as_const(inst.dialogos.registro))
            if (r.contains(QStringLiteral("Nome Interno")))
                nomes << r.section(QStringLiteral("Nome Interno   : "), 1).section(QLatin1Char('\n'), 0, 0);
        return nomes;
    };
    const auto tenta = [&] {
        inst.dialogos.registro.clear();
        inst.dialogos.responde(QStringLiteral("12"));
        w->IncluirClick();
        w->AlterarClick();
        w->ExcluirClick();
        item(QStringLiteral("Consulta Log Alteração Cliente/Fornecedor"))->trigger();
        return pedidas();
    };
    inst.sessao.ModoOsExec = true;
    inst.sessao.UsuarioOsExec = true;
    inst.sessao.NivelUsuario = QStringLiteral("USU");
    LimpaCachePermissoes();
    EXPECT_EQ(tenta(), (QStringList{"IncClifor", "EditarCliente", "ExcluirCliente", "AcessoConsultaLogAlteraClifor"}));
    EXPECT_FALSE(w->botao(QStringLiteral("Gravar"))->isEnabled()) << "nothing was opened";

    // A super user passes, but the block binds him: the salesperson stays as it is.
    inst.sessao.NivelUsuario = QStringLiteral("SUP");
    LimpaCachePermissoes();
    w->AlterarClick();
    ASSERT_TRUE(w->botao(QStringLiteral("Gravar"))->isEnabled()) << inst.dialogos.registro.join('|').toStdString();
    EXPECT_FALSE(w->lista(QStringLiteral("Cod_Vend1"))->isEnabled());
    EXPECT_FALSE(w->findChild<QPushButton*>(QStringLiteral("BtLimpaVendedor"))->isEnabled());
    w->CancelarClick();

    inst.sessao.ModoOsExec = false;
    inst.sessao.NivelUsuario = QStringLiteral("USU");
    inst.dialogos.registro.clear();
    w->AlterarClick();
    EXPECT_TRUE(pedidas().isEmpty()) << "outside the launcher nothing is asked";
    EXPECT_TRUE(w->lista(QStringLiteral("Cod_Vend1"))->isEnabled());
    w->CancelarClick();
}

// Children of edition 39: the four edit pages replace "Filhos" while a child is edited; entering an
// empty sacrament date brings the default place and parish. Product groups gone elsewhere give
// "Registro não cadastrado".
TEST_F(JanelasRegistros, CadastroDeClientesPaginasDosFilhosEGrupoAusente)
{
    QSettings ini(Instalacao::arquivoConfiguracao(), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Clientes/LocalPadraoSacramento"), QStringLiteral("CAPELA"));
    ini.setValue(QStringLiteral("Clientes/ParoquiaPadraoSacramento"), QStringLiteral("SAO JOSE"));
    ini.sync();
    inst.sessao.EdicaoFilial = 39;
    ASSERT_NO_FATAL_FAILURE(GravaLinha(*base, QStringLiteral("Clifor.DB"),
                                       {{"Filial", 1}, {"Cod_Clifor", 3}, {"NOME", "JOSE"}, {"Ativo", true}, {"Tipo", 1}}));
    TFoCadastroCliFor* w = abrePeloMenu<TFoCadastroCliFor>("Cadastros > Clientes", "TFoCadastroCliFor");
    ASSERT_TRUE(w);
    w->AlterarClick();
    ASSERT_TRUE(w->botao(QStringLiteral("Gravar"))->isEnabled()) << inst.dialogos.registro.join('|').toStdString();
    QTabWidget* paginas = w->PcFilhos;
    const auto visiveis = [paginas] {
        QStringList v;
        for (int i = 0; i < paginas->count(); ++i)
            if (paginas->isTabVisible(i))
                v << paginas->tabText(i);
        return v;
    };
    EXPECT_EQ(visiveis(), QStringList{"Filhos"});
    EditorSatelite* f = w->editor(QStringLiteral("Filhos"));
    f->botao(QStringLiteral("Incluir"))->click();
    EXPECT_EQ(visiveis(), (QStringList{"Cadastro", "Batismo", "Comunhão", "Crisma"}));
    f->campos.value(QStringLiteral("NOME"))->setText(QStringLiteral("PEDRO"));
    f->campos.value(QStringLiteral("DATA_NASC"))->setText(QStringLiteral("02/01/2015"));
    QLineEdit* batismo = f->campos.value(QStringLiteral("BT_DATA"));
    QFocusEvent entra(QEvent::FocusIn);
    QApplication::sendEvent(batismo, &entra);
    EXPECT_EQ(f->campos.value(QStringLiteral("BT_LOCAL"))->text(), QStringLiteral("CAPELA"));
    EXPECT_EQ(f->campos.value(QStringLiteral("BT_IGREJA"))->text(), QStringLiteral("SAO JOSE"));
    batismo->setText(QStringLiteral("03/03/2015"));
    // A date already typed keeps its place.
    f->campos.value(QStringLiteral("PC_LOCAL"))->setText(QStringLiteral("MATRIZ"));
    f->campos.value(QStringLiteral("PC_DATA"))->setText(QStringLiteral("04/04/2024"));
    QFocusEvent entra2(QEvent::FocusIn);
    QApplication::sendEvent(f->campos.value(QStringLiteral("PC_DATA")), &entra2);
    EXPECT_EQ(f->campos.value(QStringLiteral("PC_LOCAL"))->text(), QStringLiteral("MATRIZ"));
    w->PageControl->setCurrentWidget(paginas->parentWidget());
    paginas->setCurrentIndex(2);
    GuardaCaptura(w, QStringLiteral("TFoCadastroCliForBatismo"));
    f->botao(QStringLiteral("Gravar"))->click();
    EXPECT_EQ(visiveis(), QStringList{"Filhos"});
    Consulta q(*base, QStringLiteral("SELECT NOME, DATA_NASC, BT_DATA, BT_LOCAL, BATISMO, PC_LOCAL FROM FILHOS WHERE Cod_Clifor = 3"));
    ASSERT_TRUE(q.executa());
    ASSERT_TRUE(q.proximo());
    EXPECT_EQ(q.texto(QStringLiteral("NOME")), QStringLiteral("PEDRO"));
    EXPECT_EQ(q.data(QStringLiteral("DATA_NASC")), QDate(2015, 1, 2));
    EXPECT_EQ(q.data(QStringLiteral("BT_DATA")), QDate(2015, 3, 3));
    EXPECT_EQ(q.texto(QStringLiteral("BT_LOCAL")), QStringLiteral("CAPELA"));
    EXPECT_EQ(q.texto(QStringLiteral("BATISMO")), QStringLiteral("S"));
    EXPECT_EQ(q.texto(QStringLiteral("PC_LOCAL")), QStringLiteral("MATRIZ"));
    w->CancelarClick();
    w->close();
    FechaJanelasPrograma();

    inst.sessao.EdicaoFilial = 10;
    ASSERT_NO_FATAL_FAILURE(GravaLinha(*base, QStringLiteral("CLPRVEND.DB"), {{"Filial", 1}, {"Cod_Clifor", 3}, {"Nivel2", 4}, {"Cod_Vende", 5}}));
    w = abrePeloMenu<TFoCadastroCliFor>("Cadastros > Clientes", "TFoCadastroCliFor");
    ASSERT_TRUE(w);
    w->AlterarClick();
    EditorSatelite* g = w->editor(QStringLiteral("Grupo"));
    for (const char* botao : {"Alterar", "Excluir"}) {
        if (g->grade->model()->rowCount() == 0) {
            ASSERT_NO_FATAL_FAILURE(
                GravaLinha(*base, QStringLiteral("CLPRVEND.DB"), {{"Filial", 1}, {"Cod_Clifor", 3}, {"Nivel2", 4}, {"Cod_Vende", 5}}));
            g->recarrega();
        }
        ASSERT_EQ(g->grade->model()->rowCount(), 1);
        ASSERT_TRUE(base->executa(QStringLiteral("DELETE FROM CLPRVEND")));
        inst.dialogos.registro.clear();
        g->botao(QString::fromLatin1(botao))->click();
        EXPECT_TRUE(inst.dialogos.registro.join('|').contains(QStringLiteral("Registro não cadastrado"))) << botao;
        EXPECT_FALSE(g->botao(QStringLiteral("Gravar"))->isEnabled()) << botao;
    }
    EXPECT_EQ(g->grade->model()->rowCount(), 0) << "the grid read again";
    w->CancelarClick();
}
