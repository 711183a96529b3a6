#pragma once
// The printed SPC forms on Letter paper: model 1's registration sheet, the inclusion form of
// models 2 (one title) and 3 (the kept cheques) and the exclusion bulletin. Each record of a
// report holds the texts it prints, by field name.

#include "collection/bureaus/Spc.h"
#include "collection/EdicoesCobranca.h"

#include <QSizeF>
#include <memory>

class RelatorioBandas;

// Letter, portrait, at the reports' 96 dpi.
inline constexpr QSizeF PaginaCarta{816, 1056};


// The place line of the inclusion form: the branch's town (edition 51: the bureau's town, when
// set) + " - " + its state.
QString PracaSpc(BaseDados& base);
// The local chamber's town line of the bulletin: the branch setting "CidadeCamaraSPC", or the
// branch's own town and state when it is empty.
QString PracaCamaraSpc(BaseDados& base);

// Null with `erro` when a read fails.
std::unique_ptr<RelatorioBandas> FichaSpc1(BaseDados& base, int codClifor, const TitulosSpc1& titulos, QString* erro = nullptr);
std::unique_ptr<RelatorioBandas> FormularioSpc2(BaseDados& base, const ChaveDuplicata& titulo, const QString& codigoAssociada,
                                                QString* erro = nullptr);
std::unique_ptr<RelatorioBandas> FormularioSpc3(BaseDados& base, const QList<ChequeSpc>& cheques, const QString& codigoAssociada,
                                                QString* erro = nullptr);
// One entry per selected row (a row chosen twice is printed twice).
std::unique_ptr<RelatorioBandas> BoletimExclusaoSpc(BaseDados& base, const QList<RegistroSpc>& selecao,
                                                    const QString& codigoAssociada, QString* erro = nullptr);
