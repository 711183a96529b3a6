#pragma once
// Small shared routines: CNPJ and CPF check digits, rounding, dates, month names and text
// helpers. The check routines show their message through Interacao only when asked.

#include "core/Dinheiro.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <initializer_list>

bool ValidaCGC(const QString& texto, bool mostraMensagem);
bool ValidaCPF(const QString& texto, bool mostraMensagem);
bool ValidaCgcCpf(const QString& texto);  // 14 characters: CNPJ, 11: CPF, else false

// The money rounding rule, shared by Arredonda and Dinheiro::arredondado: a tail above half
// rounds away from zero, below half toward it; exactly half rounds away from zero, or, with
// "ABNT 5891" in ModoArredondamento, to the even digit (NBR 5891: a 5 followed by any non-zero
// digit rounds up, a 5 followed only by zeros rounds to even). Negatives round like positives.
bool ArredondamentoAbnt();

// `valor` rounded to `decimais` (1 to 6; any other count rounds to a whole number). Exact: it
// works on the value's shortest decimal text, never on a double product. The text is first
// brought to four digits past the last kept one (ties to even), which absorbs binary noise
// (1.005 gives 1.01; 2.34499999 gives 2.35); the rule above then reads that whole tail.
// Not a number and infinities come back unchanged.
double Arredonda(double valor, int decimais);
// The same rule on the four-decimal fixed point (0 to 3 decimals round; 4 or more keep it).
// An amount so close to the limit that its rounding would leave the range is cut instead.
Dinheiro Arredonda(Dinheiro valor, int decimais);
// The same rule on an exact decimal `unidades` x 10^-escala (0 to 18), giving units of
// 10^-decimais (decimais from 0 to escala): products and quotients of fixed-point amounts.
int64_t ArredondaEscalado(int64_t unidades, int escala, int decimais);
// Arredonda of a double to `decimais` (0 to 4) as units of 10^-decimais; false when the value
// is not a number or the result does not fit in 64 bits.
bool ArredondaInteiro(double valor, int decimais, int64_t* unidades);

// The text is a date dd/mm/yyyy; otherwise shows "Data Invalida:" + text.
bool ValidaData(const QString& texto);

int DiaData(const QDate& data);
int MesData(const QDate& data);
int AnoData(const QDate& data);
QString NomeMes(int mes, int tamanho);

QString RetiraCaracter(const QString& texto, QChar caracter);
QString SoNumeros(const QString& texto);
QString SoDigitos(const QString& texto);
QString Direita(const QString& texto, int quantidade);
int PosicaoTexto(const QString& texto, const QString& parte);
// Counts the positions holding `caracter`; sets DadosSessao::PrimeiraOcorrencia.
int ContaOcorrencias(const QString& caracter, const QString& texto);
int NumeroInicial(const QString& texto);
QStringList SeparaTexto(const QString& texto, const QString& separador, bool mantemVazioFinal);
QString TrocaBarraPorPonto(const QString& texto);

// The edition is one of these (edition rules are written as lists of edition codes).
inline bool EdicaoEntre(int edicao, std::initializer_list<int> edicoes)
{
    return std::find(edicoes.begin(), edicoes.end(), edicao) != edicoes.end();
}
