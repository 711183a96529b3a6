#pragma once
// An amount of money in Portuguese words ("UM MIL E QUINHENTOS REAIS").

#include "core/Dinheiro.h"

#include <QString>
#include <cstdint>

enum class TTipoTexto { ttMaiuscula, ttMinuscula };

// Words of `valor` (0 or more), rounded to cents once, from the value as given, by the rule of
// Arredonda. Amounts of a trillion or more are spelt as a count of billions. An amount that
// cannot be spelt (MotivoRecusaExtenso) gives an empty text.
QString ValorPorExtenso(double valor, const QString& moedaNoSingular = QStringLiteral("REAL"),
                        const QString& moedaNoPlural = QStringLiteral("REAIS"),
                        TTipoTexto tipo = TTipoTexto::ttMaiuscula);
QString ValorPorExtenso(Dinheiro valor, const QString& moedaNoSingular = QStringLiteral("REAL"),
                        const QString& moedaNoPlural = QStringLiteral("REAIS"),
                        TTipoTexto tipo = TTipoTexto::ttMaiuscula);
// The same from integer cents (0 up to what Dinheiro holds).
QString ValorPorExtensoCentavos(int64_t centavos, const QString& moedaNoSingular, const QString& moedaNoPlural,
                                TTipoTexto tipo);

inline const QString MensagemValorNegativo = QStringLiteral("O valor deve ser maior ou igual a 0,00");
// Why an amount cannot be spelt: MensagemValorNegativo, MensagemValorForaDoLimite (not a number,
// or beyond what Dinheiro holds), or empty when it can.
QString MotivoRecusaExtenso(double valor);

// The words padded for pre-printed slices: 200 times " *" appended, so every slice of a
// duplicata's value box is filled.
QString QuebraExtenso(const QString& palavras);
// Characters `de` to `ate` (from 1) of padded words. With a fill character the slice's empty
// tail is filled with it (the cheque's "#"); otherwise it is as long as the text allows.
QString FatiaExtenso(const QString& texto, int de, int ate, QChar preenche = QChar());
