#pragma once
// The demo's letters, labels, envelopes and souvenir cards: letter templates, customers with and
// without a billing address and a contact (some overdue) in the head office and the chain
// stores, children with sacrament dates, and the chains' head-office customer tables.

#include "core/BaseDados.h"

#include <QList>

bool PreencheCorrespondenciaDemo(BaseDados& empresa, const QList<int>& filiais, QString* erro);
// The head office of a chain ("C:\NORVEL\REDE51\" + "MATRIZ") with the chain store's customers.
bool CriaMatrizRedeDemo(const QString& pastaRede, int filial, QString* erro);
