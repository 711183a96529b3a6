/*
 * Runs the branch settings form over three tables: Filial, Filial2 and the module's configuration
 * table. inicia must succeed first: it puts each row into edit or insert and sets m_editando,
 * which grava requires. grava posts all rows inside one GuardaOperacao. If any post or the commit
 * fails, it rolls back and puts every row back into edit with the values the user had typed. The
 * logo methods only change the Logomarca field of the row in edit, so nothing reaches the database
 * until grava.
 */
#include "core/CadastroFilial.h"

#include "core/DadosSessao.h"
#include "core/GuardaOperacao.h"
#include "core/Interacao.h"
#include "core/Registro.h"
#include "core/TDMFilial.h"

#include <QFile>
#include <QImage>
#include <QSaveFile>

namespace {

// Inserting counts as in edit too: a new Filial2 row must be saved and restored like an edited
// one.
bool emEdicao(const Tabela& t)
{
    return t.estado() == Tabela::Estado::Editando || t.estado() == Tabela::Estado::Inserindo;
}

// A row being edited, as typed, to put back after a rolled-back save.
struct Copia {
    // Values are kept in declaration order, which the restore in grava relies on to put each one
    // back by index.
    Tabela* tabela;
    Tabela::Estado estado;
    QVariantList valores;
};

Copia copia(Tabela& t)
{
    Copia c{&t, t.estado(), {}};
    for (const Campo& campo : t.declaracao().campos)
        c.valores << t.valor(campo.nome);
    return c;
}

}  // namespace

const QList<CadastroFilial::Opcao>& CadastroFilial::OpcoesRegimeTributario()
{
    static const QList<Opcao> l{
        {QStringLiteral("1 - Simples Nacional"), QStringLiteral("1")},
        {QStringLiteral("2 - Simples Nacional - excesso de sublimite da receita bruta"), QStringLiteral("2")},
        {QStringLiteral("3 - Regime Normal"), QStringLiteral("3")},
    };
    return l;
}

const QList<CadastroFilial::Opcao>& CadastroFilial::OpcoesNaturezaPessoaJuridica()
{
    static const QList<Opcao> l{
        {QStringLiteral("00 - Sociedade empresária em geral"), QStringLiteral("00")},
        {QStringLiteral("01 - Sociedade cooperativa"), QStringLiteral("01")},
        {QStringLiteral("02 - Entidade sujeita ao PIS/Pasep exclusivamente com base na Folha de Salários"),
         QStringLiteral("02")},
    };
    return l;
}

const QList<CadastroFilial::Opcao>& CadastroFilial::OpcoesAtividadePreponderante()
{
    static const QList<Opcao> l{
        {QStringLiteral("0 - Industrial ou equiparado a industrial;"), QStringLiteral("0")},
        {QStringLiteral("1 - Prestador de serviços;"), QStringLiteral("1")},
        {QStringLiteral("2 - Atividade de comércio;"), QStringLiteral("2")},
        {QStringLiteral("3 - Atividade financeira;"), QStringLiteral("3")},
        {QStringLiteral("4 - Atividade imobiliária;"), QStringLiteral("4")},
        {QStringLiteral("9 - Outros."), QStringLiteral("9")},
    };
    return l;
}

// Example: "  faturamento " trims and upper-cases to "FATURAMENTO" and gives FaturCfg.DB. An
// unknown module falls to Estoqcfg.DB.
QString CadastroFilial::TabelaConfiguracao(const QString& nomeModulo)
{
    const QString m = nomeModulo.trimmed().toUpper();
    if (m == QLatin1String("FATURAMENTO") || m == QLatin1String("SISTEMA INTEGRADO"))
        return QStringLiteral("FaturCfg.DB");
    if (m == QLatin1String("ESCRITA"))
        return QStringLiteral("EscriCfg.DB");
    if (m == QLatin1String("CONTABILIDADE"))
        return QStringLiteral("ContCfg.DB");
    return QStringLiteral("Estoqcfg.DB");  // "ESTOQUE" and every other module
}

CadastroFilial::CadastroFilial(TDMFilial& dm) : m_dm(dm) {}

// Leaves no row in edit when the form goes away without saving.
CadastroFilial::~CadastroFilial()
{
    cancela();
}

Tabela& CadastroFilial::filial() { return m_dm.Filial; }
Tabela& CadastroFilial::filial2() { return m_dm.Filial2; }

bool CadastroFilial::inicia()
{
    m_filial = Sessao().CodigoFilial;
    Tabela& f = m_dm.Filial;
    Tabela& f2 = m_dm.Filial2;
    QString erro;
    if (!m_dm.abre(f, &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    if (!m_dm.posicionaFilial(m_filial)) {
        Dialogo().erro(QStringLiteral("Filial %1 não cadastrada").arg(m_filial));
        return false;
    }
    if (!EditaRegistro(f))
        return false;
    // Filial is already in edit here, so failures from this point cancel it before returning.
    if (!m_dm.abre(f2, &erro)) {
        cancela();
        Dialogo().erro(erro);
        return false;
    }
    f2.primeiro();
    // A missing Filial2 row is only inserted, not posted; grava writes it with the rest.
    if (f2.vazia()) {
        f2.insere();
        f2.defineValor(QStringLiteral("Filial"), m_filial);
    } else if (!EditaRegistro(f2)) {
        cancela();
        return false;
    }
    if (f.nulo(QStringLiteral("Simples")))
        f.defineValor(QStringLiteral("Simples"), false);

    m_cfg = std::make_unique<Tabela>(f.base(), TabelaConfiguracao(Sessao().NomeModulo));
    m_cfg->defineFiltro(QStringLiteral("Filial = ?"), {m_filial});
    if (!m_cfg->abre(&erro)) {
        cancela();
        Dialogo().erro(erro);
        return false;
    }
    // A missing configuration row is written at once, outside grava's operation, so that it can
    // then be edited like an existing one.
    if (m_cfg->vazia()) {
        m_cfg->insere();
        m_cfg->defineValor(QStringLiteral("Filial"), m_filial);
        if (!GravaRegistro(*m_cfg)) {
            cancela();
            return false;
        }
    }
    m_cfg->primeiro();
    if (!EditaRegistro(*m_cfg)) {
        cancela();
        return false;
    }
    m_editando = true;
    return true;
}

bool CadastroFilial::grava()
{
    if (!m_editando)
        return false;
    Tabela& f = m_dm.Filial;
    Tabela& f2 = m_dm.Filial2;
    // Filial2 is written only while it is in edit or insert.
    QList<Tabela*> tabelas{&f};
    if (emEdicao(f2))
        tabelas << &f2;
    tabelas << m_cfg.get();
    // The snapshots are taken before writing, because a post that succeeds and is then rolled back
    // leaves its table out of edit with the typed values gone.
    QList<Copia> copias;
    for (Tabela* t : tabelas)
        copias << copia(*t);

    BaseDados& base = f.base();
    QString erro;
    // All posts share one operation, so the three rows commit or roll back together.
    GuardaOperacao operacao(base, &erro, GuardaOperacao::Propria);
    if (!operacao.ativa()) {
        Dialogo().erro(erro);
        return false;
    }
    Tabela* falhou = nullptr;
    for (Tabela* t : tabelas)
        if (!t->grava(&erro)) {
            falhou = t;
            break;
        }
    if (!falhou && operacao.confirma(&erro)) {
        m_editando = false;
        Dialogo().mensagem(QStringLiteral("Saia do sistema para que as alterações tenham efeito!!!"));
        return true;
    }
    operacao.desfaz();
    // The rows posted before the failure are in the database as they were: back into edit,
    // with what the user typed.
    QStringList perdidos;
    for (const Copia& c : copias) {
        Tabela& t = *c.tabela;
        // A table still in edit (the one that failed, or one never reached) kept its typed values.
        if (emEdicao(t))
            continue;
        // Each table is reread, then either inserted again or repositioned (Filial by its branch
        // key, the others at their first row) and put into edit, before its typed values are
        // restored.
        t.atualiza();
        if (c.estado == Tabela::Estado::Inserindo) {
            t.insere();
        } else {
            if (&t == &f)
                t.procuraChave({m_filial});
            else
                t.primeiro();
            QString e;
            // If the row cannot be edited again, its typed values are lost; the failures are
            // gathered and shown after the main message.
            if (!t.edita(&e)) {
                perdidos << t.nome() + QStringLiteral(": ") + e;
                continue;
            }
        }
        const QList<Campo>& campos = t.declaracao().campos;
        for (int i = 0; i < campos.size(); ++i)
            t.defineValor(campos.at(i).nome, c.valores.at(i));
    }
    if (falhou && falhou->ultimoErroChaveDuplicada())
        Dialogo().mensagem(QStringLiteral("Registro ja existe - Key violation.\nTabela : ") + falhou->nome());
    else
        Dialogo().erro(erro);
    if (!perdidos.isEmpty())
        Dialogo().erro(perdidos.join(QLatin1Char('\n')));
    return false;
}

void CadastroFilial::cancela()
{
    // m_cfg is null when inicia failed before creating it, hence the check.
    for (Tabela* t : {&m_dm.Filial, &m_dm.Filial2, m_cfg.get()})
        if (t && emEdicao(*t))
            t->cancela();
    m_editando = false;
}

// The file must decode as an image, but the raw bytes are stored unchanged; they reach the
// database only on grava.
bool CadastroFilial::carregaLogo(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        Dialogo().erro(QStringLiteral("Não foi possível ler %1: %2").arg(arquivo, f.errorString()));
        return false;
    }
    const QByteArray bytes = f.readAll();
    if (QImage::fromData(bytes).isNull()) {
        Dialogo().erro(QStringLiteral("O arquivo %1 não é uma imagem").arg(arquivo));
        return false;
    }
    if (!emEdicao(m_dm.Filial) && !EditaRegistro(m_dm.Filial))
        return false;
    m_dm.Filial.defineValor(QStringLiteral("Logomarca"), QVariant(bytes));
    return true;
}

bool CadastroFilial::salvaLogo(const QString& arquivo)
{
    const QByteArray bytes = m_dm.Filial.valor(QStringLiteral("Logomarca")).toByteArray();
    QSaveFile f(arquivo);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any existing file unchanged.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        Dialogo().erro(QStringLiteral("Não foi possível gravar %1: %2").arg(arquivo, f.errorString()));
        return false;
    }
    return true;
}

bool CadastroFilial::limpaLogo()
{
    if (!Dialogo().okCancela(
            QStringLiteral("Tem certeza de que deseja remover a imagem de logomarca da filial selecionada ?")))
        return false;
    if (!emEdicao(m_dm.Filial) && !EditaRegistro(m_dm.Filial))
        return false;
    // A null value removes the logo; like the other edits, this is saved only by grava.
    m_dm.Filial.defineValor(QStringLiteral("Logomarca"), QVariant());
    return true;
}
