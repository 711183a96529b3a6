#pragma once
// The boleto layouts of the text printer: the banks' pre-printed forms, the continuous form and
// the address label, each one page per boleto through the text page engine.

#include "collection/boleto/DadosBoleto.h"
#include "collection/EdicoesCobranca.h"

#include <functional>

// The drawee's address as the label prints it (from the customer record).
struct EnderecoEtiqueta {
    QString nome;
    QString endCob, compCob, baiCob, cepCob, cidCob, estCob;
    int numCob = 0;
    QString endereco, complemento, bairro, cep, cidade, estado;
    int numero = 0;
};

// What a layout reads besides DadosBoleto.
struct ContextoBoletoTexto {
    int edicao = 0;                 // EdicaoFilial
    bool ultimoBoleto = false;      // the last boleto of the run (UNIBANCO's closing codes)
    QString cidadeFilial;           // Fil_Cidade (BANESPA)
    EnderecoEtiqueta etiqueta;      // ETIQUETAS
    bool* perguntouPosicionamento = nullptr;  // "Testar posicionamento" once per window opening
};


// The instruction texts of the text layouts (the protest days "%3.3d").
QString TextoListaBoleto(const DadosBoleto& d);  // "PAGTO. REF. DUPLICATA NRO : " + line 1
QString TextoDescontoBoleto(const DadosBoleto& d);
QString TextoJurosBoleto(const DadosBoleto& d);
QString TextoProtestoBoleto(const DadosBoleto& d);
QString TextoTaxaBoleto(const DadosBoleto& d);
// "A VISTA", "APRESENT." or the due date.
QString TextoVencimentoBoleto(const DadosBoleto& d);

void ImprimeBoletoHSBC(DadosBoleto& d, const ContextoBoletoTexto& c);
void ImprimeBoletoBrasil(DadosBoleto& d, const ContextoBoletoTexto& c);
void ImprimeBoletoMeridional(DadosBoleto& d, const ContextoBoletoTexto& c);
void ImprimeBoletoBradesco(DadosBoleto& d, const ContextoBoletoTexto& c);
void ImprimeBoletoCaixa(DadosBoleto& d, const ContextoBoletoTexto& c);
void ImprimeBoletoUnibanco(DadosBoleto& d, const ContextoBoletoTexto& c);
void ImprimeBoletoBanrisul(DadosBoleto& d, const ContextoBoletoTexto& c);
void ImprimeBoletoSicredi(DadosBoleto& d, const ContextoBoletoTexto& c);
void ImprimeBoletoItau(DadosBoleto& d, const ContextoBoletoTexto& c);
void ImprimeBoletoBanespa(DadosBoleto& d, const ContextoBoletoTexto& c);
void ImprimeBoletoFormularioContinuo(DadosBoleto& d, const ContextoBoletoTexto& c);
// False when the customer was already labelled in this run (nothing printed).
bool ImprimeEtiquetaBoleto(DadosBoleto& d, const ContextoBoletoTexto& c);

// The layouts of cbBanco, item 0 to 11.
using LayoutBoletoTexto = std::function<void(DadosBoleto&, const ContextoBoletoTexto&)>;
LayoutBoletoTexto LayoutTextoBoleto(int item);
QStringList ItensBancoBoleto();  // "HSBC", "BRASIL", ... "ETIQUETAS"
