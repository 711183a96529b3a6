/*
 * Customer maintenance utilities: zeroing old credit limits, merging customers listed twice in
 * CLIDUPLO, and exporting active customers as a Windows-1252 text file. A merge first moves the
 * title rows of the extra codes to the kept code in every data folder, each folder in its own
 * transaction. Only afterwards are the extra customers deleted and the name marked done in the
 * current base. Functions that return bool show their own error dialog, while the listing
 * functions only fill erro.
 */
#include "registries/UtilitariosClifor.h"

#include "core/BaseDados.h"
#include "core/Configuracao.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Formata.h"
#include "core/GuardaOperacao.h"
#include "core/Instalacao.h"
#include "core/Interacao.h"
#include "core/UniaoLojas.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <optional>

// Only customers (Sistema '0') of the branch whose Data_UltC is strictly before dataBase are
// affected. A purchase on dataBase itself keeps its limit, and under SQL comparison a null
// Data_UltC is never matched.
bool ZeraLimiteCredito(BaseDados& base, int filial, const QDate& dataBase)
{
    QString erro;
    if (!base.garanteDeclarada(QStringLiteral("Clifor.DB"), &erro)
        || !base.executa(QStringLiteral("UPDATE CLIFOR SET LimitCred = 0 WHERE Filial = ? AND Sistema = '0' AND Data_UltC < ?"),
                         {filial, dataBase}, &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    return true;
}

// --- Customers registered twice ---

QStringList NomesDuplosPendentes(BaseDados& base, QString* erro)
{
    QStringList nomes;
    if (!base.garanteDeclarada(QStringLiteral("CLIDUPLO.DB"), erro))
        return nomes;
    // DISTINCT works across branches, so a name stays pending while any branch still has an
    // unmerged row for it.
    Consulta q(base, QStringLiteral("SELECT DISTINCT NOME FROM CLIDUPLO WHERE CONTRATO = 0 ORDER BY NOME"));
    if (!q.executa(erro))
        return nomes;
    while (q.proximo())
        nomes << q.texto(QStringLiteral("NOME"));
    return nomes;
}

// Matches the exact stored name in every branch, ordered by branch then code. On a failure the
// list returns empty and erro is filled.
QList<RegistroDuplo> RegistrosDuplos(BaseDados& base, const QString& nome, QString* erro)
{
    QList<RegistroDuplo> r;
    if (!base.garanteDeclarada(QStringLiteral("CLIDUPLO.DB"), erro))
        return r;
    Consulta q(base, QStringLiteral("SELECT FILIAL, COD_CLIFOR, NOME, ENDERECO, CIDADE, TELEFONE1, DATA_ULTC FROM CLIDUPLO "
                                    "WHERE NOME = ? ORDER BY FILIAL, COD_CLIFOR"),
               {nome});
    if (!q.executa(erro))
        return r;
    while (q.proximo())
        r.append({static_cast<int>(q.inteiro(QStringLiteral("FILIAL"))), static_cast<int>(q.inteiro(QStringLiteral("COD_CLIFOR"))),
                  q.texto(QStringLiteral("NOME")), q.texto(QStringLiteral("ENDERECO")), q.texto(QStringLiteral("CIDADE")),
                  q.texto(QStringLiteral("TELEFONE1")), q.data(QStringLiteral("DATA_ULTC"))});
    return r;
}

// Collects each chain store's folder, then the company folder. A folder differing only in letter
// case from one already listed is skipped, keeping the first spelling and the order. For example,
// if store 1's folder is the company folder in other case, it appears once.
QStringList PastasUniaoDuplos(const DadosSessao& s)
{
    QStringList pastas;
    const auto junta = [&](const QString& p) {
        for (const QString& q : pastas)
            if (q.compare(p, Qt::CaseInsensitive) == 0)
                return;
        pastas << p;
    };
    for (int i = 1; i <= QuantidadeLojasCadeia; ++i)
        junta(PastaLojaRede(s, 51, i));
    junta(s.DiretorioEmpresa);
    return pastas;
}

namespace {

// The title key's tables: the titles and settlements always, the mirror and notes where present.
const char* const kTabelasTitulo[] = {"Duplicat.DB", "BAIXADPL.DB", "DUPLICA2.DB", "ObserDupli.DB", "OrigDupl.db"};

// Duplicat and BAIXADPL must be declared or the move fails, while the other tables are skipped
// when absent. For each extra code, every title row of that branch with SISTEMA '0' is repointed
// to codigo. This runs inside the caller's transaction.
bool moveTitulos(BaseDados& b, int filial, int codigo, const QList<int>& codigos, QString* erro)
{
    for (const char* a : kTabelasTitulo) {
        const QString arquivo = QString::fromLatin1(a);
        const QString tabela = NomeTabelaSql(arquivo);
        const bool exigida = arquivo.startsWith(QLatin1String("Duplicat")) || arquivo.startsWith(QLatin1String("BAIXADPL"));
        if (exigida ? !b.garanteDeclarada(arquivo, erro) : !b.existeTabela(tabela)) {
            if (exigida)
                return false;
            continue;
        }
        for (int c : codigos)
            if (!b.executa(QStringLiteral("UPDATE %1 SET Cod_Clifor = ? WHERE Filial = ? AND SISTEMA = '0' AND Cod_Clifor = ?").arg(tabela),
                           {codigo, filial, c}, erro)) {
                // A key collision gets a message naming the file, because the same title key under
                // the kept code already exists there.
                if (b.ultimaFalha() == FalhaBanco::ChaveDuplicada)
                    DefineErro(erro, QStringLiteral("Registro ja existe - Key violation.\nTabela : ") + arquivo);
                return false;
            }
    }
    return true;
}

}  // namespace

// The kept code must be a customer in CLIFOR. Other codes of the same branch from the list are
// removed when they are customers or missing from CLIFOR, and codes with another Sistema are left
// alone.
bool UneClientesDuplos(BaseDados& atual, const QString& nome, int filial, int codigo, const QStringList& pastas,
                       const std::function<void(const QString&)>& antesDeConfirmar)
{
    QString erro;
    const auto falha = [&](const QString& texto) {
        Dialogo().erro(texto);
        return false;
    };
    if (!atual.garanteDeclarada(QStringLiteral("Clifor.DB"), &erro) || !atual.garanteDeclarada(QStringLiteral("Clifor2.DB"), &erro))
        return falha(erro);
    const QList<RegistroDuplo> lista = RegistrosDuplos(atual, nome, &erro);
    if (!erro.isEmpty())
        return falha(erro);
    const auto sistema = [&](int c) {
        return Consulta::escalar(atual, QStringLiteral("SELECT Sistema FROM CLIFOR WHERE Filial = ? AND Cod_Clifor = ?"),
                                 {filial, c}, &erro);
    };
    const QVariant mantido = sistema(codigo);
    if (!erro.isEmpty())
        return falha(erro);
    // An invalid QVariant means the branch has no CLIFOR row for that code.
    if (!mantido.isValid() || mantido.toString() != QLatin1String("0"))
        return falha(QStringLiteral("O cliente %1 escolhido para ficar não está no cadastro de clientes.").arg(codigo));
    // The other listed codes of the branch that are customers (or no longer registered at all).
    QList<int> codigos;
    for (const RegistroDuplo& r : lista) {
        if (r.filial != filial || r.codigo == codigo)
            continue;
        const QVariant s = sistema(r.codigo);
        if (!erro.isEmpty())
            return falha(erro);
        if (!s.isValid() || s.toString() == QLatin1String("0"))
            codigos << r.codigo;
    }
    for (const QString& pasta : pastas) {
        // When daPasta fails the optional stays empty, so ok becomes false and the message carries
        // daPasta's error. Folders committed before a failing one keep their moved titles.
        BaseDados* b = BaseDados::daPasta(pasta, &erro);
        std::optional<GuardaOperacao> operacao;
        if (b)
            operacao.emplace(*b, &erro, GuardaOperacao::Propria);
        bool ok = operacao && operacao->ativa() && moveTitulos(*b, filial, codigo, codigos, &erro);
        // Runs inside the open transaction, after the moves and before the commit, with the folder
        // path. The final step below calls it with an empty string.
        if (ok && antesDeConfirmar)
            antesDeConfirmar(pasta);
        ok = ok && operacao->confirma(&erro);
        if (!ok) {
            if (operacao)
                operacao->desfaz();
            return falha(QStringLiteral("Títulos não transferidos em %1; nenhum cliente foi excluído.\n%2").arg(pasta, erro));
        }
    }
    GuardaOperacao operacao(atual, &erro, GuardaOperacao::Propria);
    bool ok = operacao.ativa();
    // Once ok turns false, the && short-circuit stops any further statement.
    for (int c : codigos) {
        ok = ok && atual.executa(QStringLiteral("DELETE FROM Clifor2 WHERE Filial = ? AND Cod_Clifor = ?"), {filial, c}, &erro)
             && atual.executa(QStringLiteral("DELETE FROM CLIFOR WHERE Filial = ? AND Cod_Clifor = ? AND Sistema = '0'"),
                              {filial, c}, &erro);
    }
    // Marks every row of the name in this branch, including the kept code's row, so the name
    // leaves the pending list for this branch.
    ok = ok && atual.executa(QStringLiteral("UPDATE CLIDUPLO SET CONTRATO = 1 WHERE NOME = ? AND FILIAL = ?"), {nome, filial}, &erro);
    if (ok && antesDeConfirmar)
        antesDeConfirmar(QString());
    ok = ok && operacao.confirma(&erro);
    if (!ok) {
        operacao.desfaz();
        return falha(erro);
    }
    return true;
}

// --- Customer list as a text file ---

QString ArquivoCadastroClientesTexto()
{
    // Falls back to a fixed path when the setting is empty, then maps it through caminhoReal.
    QString p = LeIni(Instalacao::arquivoConfiguracao(), QStringLiteral("Clientes"), QStringLiteral("ArquivoCadastroTexto"));
    if (p.isEmpty())
        p = QStringLiteral("C:\\CLIENTES.TXT");
    const QString real = Instalacao::caminhoReal(p);
    // The data root stands for the drive: it is there on any installation (a PostgreSQL one
    // may never have made it). Other missing folders stay missing.
    const QString raiz = QDir(Instalacao::raizDados()).absolutePath();
    // Only creates the data root itself, and only when the file lies directly in it.
    if (!real.isEmpty() && QFileInfo(real).absolutePath() == raiz)
        QDir().mkpath(raiz);
    return real;
}

QStringList LinhasClienteTexto(const QString& nome, const QString& endereco, const QVariant& numero, const QString& cidade,
                               const QString& estado, const QString& telefone1, const QString& telefone2)
{
    // Example: "ANA", "RUA X", 10, "LINS", "SP", "123", "" gives "ANA", "RUA X, 10", "LINS/SP",
    // "123 - ", " ". A null number leaves "RUA X, ". A second phone without a first is not
    // written, and the lone blank line separates records.
    QStringList l{nome, endereco + QStringLiteral(", ") + (numero.isNull() ? QString() : numero.toString()),
                  cidade + QLatin1Char('/') + estado};
    if (!telefone1.isEmpty())
        l << telefone1 + QStringLiteral(" - ") + telefone2;
    l << QStringLiteral(" ");
    return l;
}

bool GeraCadastroClientesTexto(BaseDados& base, int filial, const QString& arquivo)
{
    QString erro;
    if (!base.garanteDeclarada(QStringLiteral("Clifor.DB"), &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    // Written beside and put in place whole: a failed run keeps the last good file.
    QSaveFile f(arquivo);
    // An empty path is reported as an opening failure.
    if (arquivo.isEmpty() || !f.open(QIODevice::WriteOnly)) {
        Dialogo().aviso(QStringLiteral("Erro na abertura do Arquivo "));
        return false;
    }
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);  // names, addresses, phones
    // The SQL filter NOME >= 'A' uses the database's ordering, and the byte test below applies the
    // file encoding's order as well.
    Consulta q(base, QStringLiteral("SELECT NOME, ENDERECO, NUMERO, CIDADE, ESTADO, TELEFONE1, TELEFONE2 FROM CLIFOR "
                                    "WHERE Filial = ? AND Sistema = '0' AND Ativo = ? AND NOME >= 'A' ORDER BY NOME"),
               {filial, true});
    if (!q.executa(&erro)) {
        f.cancelWriting();
        Dialogo().erro(erro);
        return false;
    }
    QByteArray bloco;
    while (q.proximo()) {
        const QString nome = q.texto(QStringLiteral("NOME"));
        // Byte order of the file's own encoding: blanks, digits and signs below "A" stay out.
        if (ParaWindows1252(nome) < QByteArrayLiteral("A"))
            continue;
        for (const QString& l : LinhasClienteTexto(nome, q.texto(QStringLiteral("ENDERECO")), q.valor(QStringLiteral("NUMERO")),
                                                   q.texto(QStringLiteral("CIDADE")), q.texto(QStringLiteral("ESTADO")),
                                                   q.texto(QStringLiteral("TELEFONE1")), q.texto(QStringLiteral("TELEFONE2")))) {
            bloco += ParaWindows1252(l);
            bloco += "\r\n";
        }
        // The buffer is flushed each time it passes 65536 bytes (1 << 16), so memory does not grow
        // with the number of customers. Every line ends in CR LF.
        if (bloco.size() > (1 << 16)) {
            f.write(bloco);
            bloco.clear();
        }
    }
    f.write(bloco);
    // commit puts the file in place only when every write succeeded.
    if (!f.commit()) {
        Dialogo().erro(QStringLiteral("Erro de gravação em %1: %2").arg(arquivo, f.errorString()));
        return false;
    }
    return true;
}
