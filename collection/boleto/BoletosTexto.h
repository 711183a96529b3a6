#pragma once
// The boleto layouts of the text printer: the banks' pre-printed forms, the continuous form and
// the address label, each one page per boleto through the text page engine.

#include "collection/boleto/DadosBoleto.h"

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

// Editions with layout variants.
constexpr int EdicaoBoletoDesconto2 = 13;     // BRADESCO: 2 % for the chosen supplier
constexpr int EdicaoBoletoBanrisul47 = 47;
constexpr int EdicaoBoletoFone = 89;          // drawee's phone; " OU NA LOJA" in the payment place
constexpr int EdicaoBoletoProtestoAuto = 123; // BRASIL one line lower; fixed protest and interest texts
constexpr int EdicaoBoletoBanrisul136 = 136;
constexpr int EdicaoBoletoSicredi150 = 150;
constexpr int EdicaoBoletoSicredi166 = 166;
constexpr int EdicaoBoletoBanrisul200 = 200;
constexpr int EdicaoBoletoBanrisul313 = 313;
constexpr int EdicaoBoletoSicredi7 = 7;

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
