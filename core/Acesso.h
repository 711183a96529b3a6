#pragma once
// Numbered access codes: the gate PedeSenhaAcesso with its monthly access log, the rules of the
// password registry (Acesso.db) and of the user registry (Usuarios.db, with the copies to the
// chain's stores and the users' own groups in the launcher's login database), and the user
// checks: the launcher's user at the company login and the cashier's code and password.

#include "core/Declaracao.h"
#include "core/Senhas.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class BaseDados;
class Tabela;

// --- the gate

// What the prompt window is asked and what it gives back.
struct PedidoSenhaAcesso {
    int codigo = 0;
    QString titulo;            // "Entre com a senha " + code
    bool pedeUsuario = false;  // the user panel is shown
};
struct RespostaSenhaAcesso {
    QString senha;
    QString usuario;
    QString senhaUsuario;
};
// The prompt window; nullopt when cancelled or closed.
using JanelaSenhaAcesso = std::function<std::optional<RespostaSenhaAcesso>(const PedidoSenhaAcesso&)>;
// The window layer installs TFormSenha here; without one the gate asks through Interacao
// (password, then user code and user password when the code demands a user).
void DefineJanelaSenhaAcesso(JanelaSenhaAcesso janela);

// True when the operation guarded by `codigo` may go on. Uses the row of `filial` (-1: the
// session's CodigoFilial), else the first row of the code. A login changes CodigoUsuario and
// NivelUsuario and appends a row to the month's access log. Always clears the session's
// RegistroAcesso, TabelaAcesso and OperacaoAcesso.
bool PedeSenhaAcesso(int codigo, int filial = -1);

// "Log1103" for March 2011, and its declaration (no key).
QString NomeTabelaLogAcesso(const QDate& data);
DeclaracaoTabela DeclaracaoLogAcesso(const QString& nomeTabela);

// --- registries

enum class ModoCadastro { Inclusao, Alteracao };

// A typed access code: a number that fits the field; nothing otherwise.
std::optional<int> CodigoAcessoDigitado(const QString& texto);

// Password registry (Acesso.db, `acesso` open on it). Each returns false when it stopped.
// "Incluir": asks the code, refuses a non-number ("Codigo invalido") and a code the branch
// already has ("Senha já cadastrada"); leaves `acesso` inserting the new row.
bool IncluiSenhaAcesso(Tabela& acesso);
// "Alterar": locks the current row for editing.
bool AlteraSenhaAcesso(Tabela& acesso);
// "Gravar": the confirmation must equal the password; an empty password keeps the stored one
// when changing. Logs only after a successful save; on failure the row stays in edit.
bool GravaSenhaAcesso(Tabela& acesso, ModoCadastro modo, const QString& senha,
                      const QString& confirmacao, const QString& descricao, bool informaUsuario);
// "Excluir": confirms, deletes the current row and logs the deletion.
bool ExcluiSenhaAcesso(Tabela& acesso);

// User registry (Usuarios.db).
struct DadosUsuario {
    QString codigo;
    QString nome;
    QString senha;        // empty when changing: the stored password stays
    QString confirmacao;
    QString nivel;        // "USU", "ADM", "SUP"
    int loja = 0;
    QString assinaturaEmail;
    bool ativo = true;
};

// Code as stored: without blanks, upper case.
QString NormalizaCodigoUsuario(const QString& codigo);
// A user whose code, in upper case, equals `codigo` in upper case.
bool UsuarioExiste(const QString& codigo);
// Leaving "Código": false (after "Usuário já existente!") when the code is taken.
bool ConfereCodigoUsuarioNovo(const QString& codigo);
// The password and its confirmation compared in upper case.
bool ConfirmacaoSenhaUsuarioConfere(const QString& senha, const QString& confirmacao);

bool IncluiUsuario(Tabela& usuarios);   // launcher permission, then a new row
bool AlteraUsuario(Tabela& usuarios);   // launcher permission, then the locked edit
// "Gravar": checks, posts, then the user's own group (GruposIgualUsuario in launcher mode) and
// the copies to the chain's stores (editions 51 and 167). False while the row is still in edit.
bool GravaUsuario(Tabela& usuarios, ModoCadastro modo, const DadosUsuario& dados);
// "Excluir": confirms, deletes the row, then from the stores and the login database.
bool ExcluiUsuario(Tabela& usuarios);

// Store folders of the chain editions (on the drive of the company folder), stores 1 to 7.
constexpr int QuantidadeLojasCadeia = 7;
inline const char* const PastaLojasEdicao51 = "Norvel\\Loja0";
inline const char* const PastaLojasEdicao167 = "Norvel\\Tressal\\Loja0";

struct LojaCadeia {
    int loja = 0;
    QString pasta;  // "C:\Norvel\Loja01"
};
// The stores a user is copied to: every store of the edition's chain except `lojaEmpresa`;
// empty outside editions 51 and 167.
QList<LojaCadeia> LojasCopiaUsuarios(int edicao, const QString& diretorioEmpresa, int lojaEmpresa);

// Rewrites (or removes) the user in each store's Usuarios.db, each store on its own connection
// in one transaction. Returns one line per store that failed ("Loja 02 (C:\...): error").
QStringList CopiaUsuarioLojas(const QString& codigo, const QList<LojaCadeia>& lojas);
QStringList ExcluiUsuarioLojas(const QString& codigo, const QList<LojaCadeia>& lojas);

// --- user checks

// Launcher user check against Usuarios.db of `base`: a row with that code (both in the form the
// registry stores: no blanks, upper case), not inactive ("N") and with that level. The code as
// the row holds it; nothing when none matches.
std::optional<QString> UsuarioOsExec(BaseDados& base, const QString& codigo, const QString& nivel);

// Where a cash dialog looks its users up: the company folder, or the launcher's login database
// in launcher mode (the company folder outside it).
enum class OrigemUsuariosCaixa { Empresa, BaseLogin };
BaseDados* BaseUsuariosCaixa(OrigemUsuariosCaixa origem, QString* erro = nullptr);

// The cashier check: the code looked up exactly as typed, the password compared without regard
// to case. `quem` ("Sai", "Entra" or empty) goes into the messages; false after the message.
bool ConfereUsuarioCaixa(BaseDados& usuarios, const QString& codigo, const QString& senha,
                         const QString& quem = {});
