#pragma once
// Small shared routines: CNPJ and CPF check digits, dates, month names and text helpers
// (money rounding, `Arredonda`, is in core/Dinheiro.h, included here for its many callers).
// The check routines show their message through Interacao only when asked.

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
