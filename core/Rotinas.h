#pragma once
// Small shared routines: CNPJ and CPF check digits, rounding, dates, month names and text
// helpers. The check routines show their message through Interacao only when asked.

#include <QDate>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <initializer_list>

bool ValidaCGC(const QString& texto, bool mostraMensagem);
bool ValidaCPF(const QString& texto, bool mostraMensagem);
bool ValidaCgcCpf(const QString& texto);  // 14 characters: CNPJ, 11: CPF, else false

// Half up to `decimais` (1 to 6; any other count rounds to a whole number), through a
// ten-thousandths step that absorbs binary noise (1.005 gives 1.01). Negatives round like
// positives (-1.235 gives -1.24). "ABNT 5891" in ModoArredondamento rounds half to even.
double Arredonda(double valor, int decimais);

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
