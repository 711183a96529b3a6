#pragma once
// E-mail contacts of a customer or supplier (Nfe_email_clientes.DB): any number per customer,
// each typed as the customer itself, its accountant, salesperson, buyer or other, and the pick
// list from which the addresses of a mail are ticked.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class BaseDados;

// "CLIENTE", "CONTADOR", "VENDEDOR", "COMPRADOR", "OUTROS" for "0".."4"; empty otherwise.
const QStringList& TiposEmailClifor();
QString NomeTipoEmail(const QString& tipo);

// Highest Ordem of the customer's contacts; 0 when there is none.
int SetNumeroOrdem(BaseDados& base, int filial, int cliente);

// One row of the pick list ("Enviar", Codigo = Ordem, Nome, Email, the type's name).
struct LinhaSelecaoEmail {
    bool Selecionar = false;
    int Codigo = 0;
    QString Nome, Email, Tipo;
};
// The customer's contacts in key order, all unticked.
QList<LinhaSelecaoEmail> ListaSelecaoEmails(BaseDados& base, int filial, int cliente);
// The ticked addresses in list order joined with ";" (ListaEmailsClifor).
QString EmailsSelecionados(const QList<LinhaSelecaoEmail>& lista);

// A contact as the registry tab saves it.
struct ContatoEmail {
    int filial = 0;
    int cliente = 0;
    int ordem = 0;
    QString tipo, nome, email;
};
// Gravar: a contact without type is refused ("Selecione o tipo de cadastro..."); the row is
// posted with today as its maintenance date (`ordemAntiga` > 0: the row changed, possibly to
// another number). A type-"0" contact also fills the customer's empty E_Mail when the address
// fits the field, in the same transaction, and says so. False after the message.
bool GravaContatoEmail(BaseDados& base, const ContatoEmail& c, int ordemAntiga, const QDate& hoje);
// Deletes one contact.
bool ExcluiContatoEmail(BaseDados& base, int filial, int cliente, int ordem);

// Before the pick list of AbreEmailsClifor: the customer's own address added as a type-"0"
// contact when no contact has exactly that address. True when one was added.
bool IncluiEmailDoCliente(BaseDados& base, int filial, int cliente, const QDate& hoje);

// AbreEmailsClifor: clears ListaEmailsClifor, adds the customer's own address, shows the pick
// list modally (installed by the window layer); the chosen addresses are left in
// ListaEmailsClifor.
using JanelaEmailsClifor = std::function<void(int filial, int cliente)>;
void DefineJanelaEmailsClifor(JanelaEmailsClifor janela);
void AbreEmailsClifor(int filial, int cliente);
