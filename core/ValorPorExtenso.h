#pragma once
// An amount of money in Portuguese words ("UM MIL E QUINHENTOS REAIS").

#include <QString>
#include <cstdint>

enum class TTipoTexto { ttMaiuscula, ttMinuscula };

// Words of `valor` (0 or more), rounded half up to cents once. Amounts of a trillion or more
// are spelt as a count of billions.
QString ValorPorExtenso(double valor, const QString& moedaNoSingular = QStringLiteral("REAL"),
                        const QString& moedaNoPlural = QStringLiteral("REAIS"),
                        TTipoTexto tipo = TTipoTexto::ttMaiuscula);
// The same from integer cents.
QString ValorPorExtensoCentavos(int64_t centavos, const QString& moedaNoSingular, const QString& moedaNoPlural,
                                TTipoTexto tipo);

inline const QString MensagemValorNegativo = QStringLiteral("O valor deve ser maior ou igual a 0,00");
