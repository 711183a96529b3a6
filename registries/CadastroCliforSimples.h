#pragma once
// The reduced customer registry: the same customer rows and code ranges as the full registry,
// with only the main address, phones, documents and credit limit, and none of its edition
// rules, required fields, copies or deletion. The window calls these routines.

#include "registries/CadastroClifor.h"
#include "registries/GravaClifor.h"

class TDMClifor;

// "Somente Ativos": the branch's rows, or only the active ones.
void FiltraCliforSimples(Tabela& clifor, int filial, bool somenteAtivos);
// Incluir: permission, code (typed, chosen through `escolheCodigo`, checked, code 131 for
// reserved codes, range), the account row (level 6) kept pending, the customer row inserting
// and its Clifor2.DB row saved and in edit.
bool IncluiCliforSimples(TDMClifor& dm, EstadoCadastroClifor& e, const EscolheCodigo& escolheCodigo);
// Alterar: permission, code 131 for reserved codes, both rows in edit.
bool AlteraCliforSimples(TDMClifor& dm, EstadoCadastroClifor& e);
// Gravar: code 41 in a change; then Clifor2, Clifor, the pending account and the audit line in
// one transaction, then the class repair. False leaves both rows in edit and writes nothing.
bool GravaCliforSimples(TDMClifor& dm, EstadoCadastroClifor& e, const TextosClifor& t);
// Cancelar: drops the edits; an inclusion deletes its Clifor2.DB row and gives the code back.
void CancelaCliforSimples(TDMClifor& dm, EstadoCadastroClifor& e, const TextosClifor& t);
// Leaving the limit box: clamps it; in a change another value asks access code 136.
bool ConfereLimiteSimples(Tabela& clifor, EstadoCadastroClifor& e);
// Leaving the CPF/CNPJ box: check digits and the duplicate warning of the class, no exemptions.
bool VerificaCgcSimples(TDMClifor& dm, const QString& texto);
