#pragma once
// Extra addresses of a customer (Endereco.DB) and the phones of each address (Telefone.db).
// A new row's number is drawn (highest + 1) inside the transaction of its post, so two desks
// adding to one customer both save.

#include <QVariantMap>

class BaseDados;

// Highest + 1 of the customer's addresses, of an address's phones.
int ProximoCodigoEndereco(BaseDados& base, int filial, int cliente);

// Posts an address (`valores` by field; Filial and Cod_Clifor required). Without `codigo` > 0
// it is a new address numbered at the post; `codigo` receives the number. False after the message.
bool GravaEnderecoClifor(BaseDados& base, const QVariantMap& valores, int* codigo);
// Posts a phone of an existing address (Filial, Cod_Clifor, Cod_End); a phone without its
// address is refused. `codigo` > 0 changes that phone, else a new one is numbered at the post.
bool GravaTelefoneClifor(BaseDados& base, const QVariantMap& valores, int* codigo);
// Deletes an address with its phones in one transaction.
bool ExcluiEnderecoClifor(BaseDados& base, int filial, int cliente, int codigo);
bool ExcluiTelefoneClifor(BaseDados& base, int filial, int cliente, int codEnd, int codigo);
