// The access-code gate: rows per branch, the prompt, the user login with its access log, and
// the password hashes (clear text of older installations replaced after the first success).

#include "AplicacaoTeste.h"
#include "EmpresaTeste.h"
#include "core/Acesso.h"
#include "core/Senhas.h"
#include "core/Tabela.h"
#include "core/ui/TFormSenha.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSysInfo>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class Acesso : public EmpresaTeste {
protected:
    void linhaAcesso(int filial, int codigo, const QString& conteudo, const QString& inf = QStringLiteral("N"),
                     const QString& descricao = QStringLiteral("ACESSO TESTE"))
    {
        Tabela t(*base, QStringLiteral("Acesso.db"));
        ASSERT_TRUE(t.abre());
        t.insere();
        t.defineValor(QStringLiteral("FILIAL"), filial);
        t.defineValor(QStringLiteral("CODIGO"), codigo);
        t.defineValor(QStringLiteral("CONTEUDO"), conteudo);
        t.defineValor(QStringLiteral("DESCRICAO"), descricao);
        t.defineValor(QStringLiteral("Inf_Usuario"), inf);
        QString erro;
        ASSERT_TRUE(t.grava(&erro)) << erro.toStdString();
    }

    void usuario(const QString& codigo, const QString& senha, const QString& nivel)
    {
        Tabela t(*base, QStringLiteral("Usuarios.db"));
        ASSERT_TRUE(t.abre());
        t.insere();
        t.defineValor(QStringLiteral("Codigo"), codigo);
        t.defineValor(QStringLiteral("Nome"), codigo);
        t.defineValor(QStringLiteral("Senha"), senha);
        t.defineValor(QStringLiteral("Nivel"), nivel);
        t.defineValor(QStringLiteral("Ativo"), QStringLiteral("S"));
        QString erro;
        ASSERT_TRUE(t.grava(&erro)) << erro.toStdString();
    }

    QString conteudo(int filial, int codigo)
    {
        Tabela t(*base, QStringLiteral("Acesso.db"));
        EXPECT_TRUE(t.abre());
        EXPECT_TRUE(t.procuraChave({filial, codigo}));
        return t.texto(QStringLiteral("CONTEUDO"));
    }

    QString senhaUsuario(const QString& codigo)
    {
        Tabela t(*base, QStringLiteral("Usuarios.db"));
        EXPECT_TRUE(t.abre());
        EXPECT_TRUE(t.procuraChave({codigo}));
        return t.texto(QStringLiteral("Senha"));
    }

    QString nomeLog() const { return NomeTabelaLogAcesso(QDate::currentDate()); }

    int linhasLog()
    {
        if (!base->existeTabela(nomeLog()))
            return 0;
        Tabela t(*base, nomeLog(), DeclaracaoLogAcesso(nomeLog()));
        EXPECT_TRUE(t.abre());
        return t.quantidade();
    }

    void defineContexto()
    {
        inst.sessao.RegistroAcesso = QStringLiteral("000123");
        inst.sessao.TabelaAcesso = QStringLiteral("Duplicat.DB");
        inst.sessao.OperacaoAcesso = QStringLiteral("X");
    }

    void contextoLimpo()
    {
        EXPECT_TRUE(inst.sessao.RegistroAcesso.isEmpty());
        EXPECT_TRUE(inst.sessao.TabelaAcesso.isEmpty());
        EXPECT_TRUE(inst.sessao.OperacaoAcesso.isEmpty());
    }
};

TEST(Senhas, HashDaFormaComparadaEConferencia)
{
    EXPECT_EQ(HashSenha(QString()), QString());
    EXPECT_EQ(HashSenha(QStringLiteral("   "), RegraSenha::Usuario), QString()) << "blank stays empty";

    const QString h = HashSenha(QStringLiteral(" segredo "), RegraSenha::Acesso);
    EXPECT_TRUE(SenhaEhHash(h));
    EXPECT_FALSE(h.contains(QStringLiteral("SEGREDO"), Qt::CaseInsensitive));
    EXPECT_NE(h, HashSenha(QStringLiteral("SEGREDO"), RegraSenha::Acesso)) << "salted";
    EXPECT_LE(h.size(), TamanhoCampoSenha);
    EXPECT_FALSE(SenhaPrecisaNovoHash(h));

    struct Caso {
        const char* digitada;
        const char* armazenada;  // "#x": the hash of x under the rule
        RegraSenha regra;
        bool confere;
    };
    const Caso casos[] = {
        {"segredo", "#SEGREDO", RegraSenha::Acesso, true},
        {"  Segredo ", "#segredo", RegraSenha::Acesso, true},
        {"segred", "#segredo", RegraSenha::Acesso, false},
        {"ana1", "#ANA1", RegraSenha::Usuario, true},
        {"ana1 ", "#ANA1", RegraSenha::Usuario, false},  // user passwords keep their blanks
        {"abc", "ABC ", RegraSenha::Acesso, true},       // clear text of an older installation
        {"abc", "ABC ", RegraSenha::Usuario, false},
        {"abc", "abc", RegraSenha::Usuario, true},
        {"", "", RegraSenha::Usuario, true},
        {"x", "", RegraSenha::Usuario, false},
        {"Abc", "Abc", RegraSenha::Exata, true},
        {"abc", "Abc", RegraSenha::Exata, false},
    };
    for (const Caso& c : casos) {
        QString armazenada = QString::fromUtf8(c.armazenada);
        if (armazenada.startsWith(QLatin1Char('#')))
            armazenada = HashSenha(armazenada.mid(1), c.regra);
        EXPECT_EQ(ConfereSenha(QString::fromUtf8(c.digitada), armazenada, c.regra), c.confere)
            << c.digitada << " / " << c.armazenada;
    }
    EXPECT_TRUE(SenhaPrecisaNovoHash(QStringLiteral("ABC")));
    EXPECT_FALSE(SenhaPrecisaNovoHash(QStringLiteral("  ")));
}

TEST_P(Acesso, SemLinhaOuSemSenhaPermiteSemPerguntaNemLog)
{
    linhaAcesso(1, 25, QStringLiteral("   "), QStringLiteral("S"));
    linhaAcesso(1, 26, QString(), QStringLiteral("S"));
    for (int codigo : {13, 25, 26}) {
        defineContexto();
        EXPECT_TRUE(PedeSenhaAcesso(codigo)) << codigo;
        contextoLimpo();
    }
    EXPECT_TRUE(inst.dialogos.registro.isEmpty()) << inst.dialogos.registro.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(base->existeTabela(nomeLog()));
}

TEST_P(Acesso, SenhaConfereSemCaixaEErradaDaSenhaInvalida)
{
    linhaAcesso(1, 93, HashSenha(QStringLiteral("baixa"), RegraSenha::Acesso));
    inst.dialogos.responde(" BAIXA ");
    EXPECT_TRUE(PedeSenhaAcesso(93));
    EXPECT_EQ(inst.dialogos.registro, QStringList{QStringLiteral("pedeSenha: Entre com a senha 93 / Senha")});

    inst.dialogos.registro.clear();
    defineContexto();
    inst.dialogos.responde("baixo");
    EXPECT_FALSE(PedeSenhaAcesso(93));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("erro")), QStringList{QStringLiteral("Senha invalida")});
    contextoLimpo();

    defineContexto();
    inst.dialogos.cancela();
    EXPECT_FALSE(PedeSenhaAcesso(93));
    contextoLimpo();
    EXPECT_EQ(linhasLog(), 0);
}

TEST_P(Acesso, LoginTrocaUsuarioENivelEGravaUmaLinhaDeLog)
{
    linhaAcesso(1, 0, HashSenha(QStringLiteral("troca"), RegraSenha::Acesso), QStringLiteral("s"),
                QStringLiteral("Acesso ao Cad de Senhas"));
    usuario(QStringLiteral("ANA"), HashSenha(QStringLiteral("Flor1"), RegraSenha::Usuario), QStringLiteral("ADM"));
    inst.sessao.CodigoUsuario = QStringLiteral("ZECA");
    inst.sessao.NivelUsuario = QStringLiteral("USU");
    defineContexto();

    inst.dialogos.responde("troca");
    inst.dialogos.responde("ANA");
    inst.dialogos.responde("fLOR1");
    ASSERT_TRUE(PedeSenhaAcesso(0));
    EXPECT_EQ(inst.sessao.CodigoUsuario, QStringLiteral("ANA"));
    EXPECT_EQ(inst.sessao.NivelUsuario, QStringLiteral("ADM"));
    contextoLimpo();

    Tabela log(*base, nomeLog(), DeclaracaoLogAcesso(nomeLog()));
    ASSERT_TRUE(log.abre());
    ASSERT_EQ(log.quantidade(), 1);
    log.primeiro();
    EXPECT_EQ(log.texto(QStringLiteral("Usuario")), QStringLiteral("ANA"));
    EXPECT_EQ(log.texto(QStringLiteral("Acesso")), QStringLiteral("Acesso ao Cad de Senhas"));
    EXPECT_EQ(log.texto(QStringLiteral("Tabela")), QStringLiteral("Duplicat.DB"));
    EXPECT_EQ(log.texto(QStringLiteral("Registro")), QStringLiteral("000123"));
    EXPECT_EQ(log.texto(QStringLiteral("Operacao")), QStringLiteral("X"));
    EXPECT_FALSE(log.nulo(QStringLiteral("DataHora")));
}

TEST_P(Acesso, LoginRecusadoNaoMudaOUsuarioNemGravaLog)
{
    linhaAcesso(1, 0, HashSenha(QStringLiteral("troca"), RegraSenha::Acesso), QStringLiteral("S"));
    usuario(QStringLiteral("ANA"), HashSenha(QStringLiteral("flor1"), RegraSenha::Usuario), QStringLiteral("SUP"));
    inst.sessao.CodigoUsuario = QStringLiteral("ZECA");
    inst.sessao.NivelUsuario = QStringLiteral("USU");

    struct Caso {
        const char* usuario;
        const char* senha;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"ANA", "flor2", "A senha do usuário é inválida!"},
        {"ANA", " flor1", "A senha do usuário é inválida!"},
        {"ana", "flor1", "Usuário não cadastrado!"},  // looked up by its key, exact
        {"BETO", "flor1", "Usuário não cadastrado!"},
    };
    for (const Caso& c : casos) {
        inst.dialogos.registro.clear();
        inst.dialogos.responde("TROCA");
        inst.dialogos.responde(c.usuario);
        inst.dialogos.responde(c.senha);
        EXPECT_FALSE(PedeSenhaAcesso(0)) << c.usuario;
        EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")), QStringList{QString::fromUtf8(c.mensagem)});
    }
    EXPECT_EQ(inst.sessao.CodigoUsuario, QStringLiteral("ZECA"));
    EXPECT_EQ(inst.sessao.NivelUsuario, QStringLiteral("USU"));
    // The month's log was made ready for the prompt but holds no row.
    EXPECT_TRUE(base->existeTabela(nomeLog()));
    EXPECT_EQ(linhasLog(), 0);
}

TEST_P(Acesso, TextoClaroAntigoViraHashDepoisDoPrimeiroSucesso)
{
    linhaAcesso(1, 0, QStringLiteral("TROCA"), QStringLiteral("S"));
    usuario(QStringLiteral("ANA"), QStringLiteral("FLOR1"), QStringLiteral("ADM"));

    inst.dialogos.responde("errada");
    inst.dialogos.responde("ANA");
    inst.dialogos.responde("flor1");
    EXPECT_FALSE(PedeSenhaAcesso(0));
    EXPECT_EQ(conteudo(1, 0), QStringLiteral("TROCA")) << "a failed check changes nothing";

    inst.dialogos.responde("troca");
    inst.dialogos.responde("ANA");
    inst.dialogos.responde("flor1");
    ASSERT_TRUE(PedeSenhaAcesso(0));
    const QString hashCodigo = conteudo(1, 0);
    const QString hashUsuario = senhaUsuario(QStringLiteral("ANA"));
    EXPECT_TRUE(SenhaEhHash(hashCodigo));
    EXPECT_TRUE(SenhaEhHash(hashUsuario));

    // The hashes still take the same texts, under the same rules.
    inst.dialogos.responde(" Troca ");
    inst.dialogos.responde("ANA");
    inst.dialogos.responde("Flor1");
    EXPECT_TRUE(PedeSenhaAcesso(0));
    EXPECT_EQ(conteudo(1, 0), hashCodigo) << "a hash is not made again";
    EXPECT_EQ(linhasLog(), 2);
}

TEST_P(Acesso, UsaALinhaDaFilialESemElaAPrimeiraDoCodigo)
{
    linhaAcesso(1, 38, HashSenha(QStringLiteral("um"), RegraSenha::Acesso));
    linhaAcesso(2, 38, HashSenha(QStringLiteral("dois"), RegraSenha::Acesso));
    linhaAcesso(4, 38, QString());  // this branch wants no password

    struct Caso {
        int filialSessao;
        int filial;
        const char* senha;  // nullptr: no prompt expected
        bool permite;
    };
    const Caso casos[] = {
        {1, -1, "um", true},  {1, -1, "dois", false}, {2, -1, "dois", true}, {1, 2, "dois", true},
        {2, 1, "dois", false}, {3, -1, "um", true},   {3, 3, "dois", false},  {4, -1, nullptr, true},
        {1, 4, nullptr, true},
    };
    for (const Caso& c : casos) {
        inst.sessao.CodigoFilial = c.filialSessao;
        inst.dialogos.registro.clear();
        if (c.senha)
            inst.dialogos.responde(c.senha);
        EXPECT_EQ(PedeSenhaAcesso(38, c.filial), c.permite) << c.filialSessao << " " << c.filial;
        EXPECT_EQ(inst.dialogos.textos(QStringLiteral("pedeSenha")).size(), c.senha ? 1 : 0);
    }
}

TEST_P(Acesso, Edicao164MostraOInfUsuarioAntesDaSenha)
{
    linhaAcesso(1, 18, HashSenha(QStringLiteral("x"), RegraSenha::Acesso), QStringLiteral("N"));
    inst.sessao.EdicaoFilial = 164;
    inst.dialogos.responde("x");
    EXPECT_TRUE(PedeSenhaAcesso(18));
    EXPECT_EQ(inst.dialogos.registro,
              (QStringList{QStringLiteral("mensagem: N"), QStringLiteral("pedeSenha: Entre com a senha 18 / Senha")}));
}

TEST_P(Acesso, JanelaInstaladaRecebeOPedido)
{
    linhaAcesso(1, 0, HashSenha(QStringLiteral("troca"), RegraSenha::Acesso), QStringLiteral("S"));
    usuario(QStringLiteral("ANA"), QString(), QStringLiteral("USU"));
    PedidoSenhaAcesso visto;
    DefineJanelaSenhaAcesso([&visto](const PedidoSenhaAcesso& p) {
        visto = p;
        return std::optional<RespostaSenhaAcesso>(
            RespostaSenhaAcesso{QStringLiteral("troca"), QStringLiteral("ANA"), QString()});
    });
    const bool r = PedeSenhaAcesso(0);
    DefineJanelaSenhaAcesso({});
    EXPECT_TRUE(r) << "a user without a password logs in with an empty one";
    EXPECT_EQ(visto.titulo, QStringLiteral("Entre com a senha 0"));
    EXPECT_TRUE(visto.pedeUsuario);
    EXPECT_TRUE(inst.dialogos.registro.isEmpty());
}

}  // namespace

// --- the prompt window, driven by keys alone

namespace {

// To the focused control of the open dialog (offscreen windows need not be active).
QWidget* focado()
{
    QWidget* janela = QApplication::activeModalWidget();
    return janela ? janela->focusWidget() : QApplication::focusWidget();
}

void tecla(int k, const QString& texto = {})
{
    QWidget* w = focado();
    ASSERT_NE(w, nullptr);
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, texto);
    QApplication::sendEvent(w, &press);
    QKeyEvent solta(QEvent::KeyRelease, k, Qt::NoModifier, texto);
    QApplication::sendEvent(w, &solta);
}

void digita(const QString& texto)
{
    for (QChar c : texto)
        tecla(c.toUpper().unicode(), QString(c));
}

TEST_P(Acesso, TFormSenhaPeloTeclado)
{
    GaranteAplicacao();
    linhaAcesso(1, 0, HashSenha(QStringLiteral("troca"), RegraSenha::Acesso), QStringLiteral("S"));
    usuario(QStringLiteral("ANA"), HashSenha(QStringLiteral("flor1"), RegraSenha::Usuario), QStringLiteral("ADM"));
    InstalaJanelaSenha();
    ASSERT_NE(FormSenha, nullptr);
    TFormSenha& w = *FormSenha;
    EXPECT_EQ(w.editUsuario()->maxLength(), 6);
    EXPECT_EQ(w.editSenhaUsuario()->maxLength(), 8);
    EXPECT_EQ(w.editSenha()->echoMode(), QLineEdit::Password);

    QTimer::singleShot(0, [&w] {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Entre com a senha 0"));
        EXPECT_TRUE(w.painelUsuario()->isVisible());
        EXPECT_EQ(w.focusWidget(), w.editSenha());
        digita(QStringLiteral("troca"));
        tecla(Qt::Key_Return);
        EXPECT_EQ(w.focusWidget(), w.editUsuario());
        digita(QStringLiteral("ANA"));
        tecla(Qt::Key_Return);
        EXPECT_EQ(w.focusWidget(), w.editSenhaUsuario());
        digita(QStringLiteral("flor1"));
        GuardaCaptura(&w, QStringLiteral("TFormSenha"));
        tecla(Qt::Key_Return);
        EXPECT_EQ(w.focusWidget(), w.botaoOk());
        tecla(Qt::Key_Return);
        if (w.isVisible())
            w.reject();
    });
    EXPECT_TRUE(PedeSenhaAcesso(0));
    EXPECT_EQ(inst.sessao.CodigoUsuario, QStringLiteral("ANA"));
    EXPECT_TRUE(w.editSenha()->text().isEmpty()) << "nothing typed stays in the window";

    // Without the user panel Enter in the password is "OK"; Esc cancels.
    linhaAcesso(1, 25, HashSenha(QStringLiteral("rec"), RegraSenha::Acesso));
    QTimer::singleShot(0, [&w] {
        EXPECT_FALSE(w.painelUsuario()->isVisible());
        digita(QStringLiteral("rec"));
        tecla(Qt::Key_Return);
        if (w.isVisible())
            w.reject();
    });
    EXPECT_TRUE(PedeSenhaAcesso(25));
    QTimer::singleShot(0, [&w] {
        tecla(Qt::Key_Escape);
        if (w.isVisible())
            w.reject();
    });
    EXPECT_FALSE(PedeSenhaAcesso(25));

    DefineJanelaSenhaAcesso({});
    delete FormSenha;
    EXPECT_EQ(FormSenha, nullptr);
}

TEST_P(Acesso, SenhasErradasFicamNoLogDoSistemaSemOTextoDigitado)
{
    linhaAcesso(1, 0, HashSenha(QStringLiteral("troca"), RegraSenha::Acesso), QStringLiteral("S"));
    usuario(QStringLiteral("ANA"), HashSenha(QStringLiteral("flor1"), RegraSenha::Usuario), QStringLiteral("SUP"));
    inst.sessao.CodigoUsuario = QStringLiteral("ZECA");

    inst.dialogos.responde("segredo1");
    inst.dialogos.responde("ANA");
    inst.dialogos.responde("flor1");
    EXPECT_FALSE(PedeSenhaAcesso(0));
    inst.dialogos.responde("troca");
    inst.dialogos.responde("ANA");
    inst.dialogos.responde("segredo2");
    EXPECT_FALSE(PedeSenhaAcesso(0));

    const QString estacao = QStringLiteral("|Estacao:") + QSysInfo::machineHostName();
    QStringList linhas = LinhasLogSistema(*base, {QStringLiteral("Acao"), QStringLiteral("Usuario"),
                                                  QStringLiteral("Tabela"), QStringLiteral("Log")});
    linhas.sort();
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("S ANA Usuarios.db Senha de usuario invalida |Usuario:ANA|Codigo:0")
                                       + estacao,
                                   QStringLiteral("S ZECA Acesso.db Senha de acesso invalida |Codigo:0") + estacao}));
    for (const QString& l : linhas)
        EXPECT_FALSE(l.contains(QStringLiteral("segredo"))) << l.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Bases, Acesso, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
