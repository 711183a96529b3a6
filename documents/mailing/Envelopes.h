#pragma once
// Envelopes: the direct-mail envelope on the text page, the drawee envelopes as reports (A4
// portrait with the sender, A4 landscape without), and the hand-off file TMP112.db that an
// outside envelope program prints from.

#include "core/CabecalhoEmpresa.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>

class BaseDados;
class RelatorioBandas;

// Branch whose customers the drawee envelopes list.
inline constexpr int FilialEnvelopeSacado = 1;

// Direct mail: page 26 x 100, normal pitch; the texts at (line, column).
struct ItemEnvelope {
    int linha;
    int coluna;
    QString texto;
};
QList<ItemEnvelope> ItensEnvelopeMalaDireta(const QVariantMap& clifor);
// One envelope per call: the print-mode dialog at the first call of a window (`escolhido`
// false), then text mode and normal pitch whatever the dialog chose.
void ImprimeEnvelopeMalaDireta(const QVariantMap& clifor, bool* escolhido);

// Lines of the report envelopes (a number of 0 or less is left out).
QString LinhaEnderecoEnvelope(const QString& rua, const QVariant& numero, const QString& complemento);
QString LinhaCepEnvelope(const QString& cep, const QString& cidade, const QString& estado);

// The sender: the first Filial.DB row in key order. Empty fields when there is none.
bool RemetenteEnvelope(BaseDados& base, DadosEmitente* e, QString* erro);
// The report envelope of a customer row (keys upper case); with `remetente` the portrait
// envelope with the sender block, without it the landscape one.
std::unique_ptr<RelatorioBandas> RelatorioEnvelopeSacado(const QVariantMap& clifor, const DadosEmitente* remetente);

// The hand-off: the three sender lines of the branch (the window's defaults).
QStringList LinhasRemetenteEnvelope(const DadosEmitente& filial);
// Recipient (name, address line, postal line) of the lowest chosen code of the branch: the
// billing address when the customer has one. Empty lines when no code is found.
bool DestinatarioEnvelope(BaseDados& base, int filial, const QList<qint64>& codigos, QStringList* linhas,
                          QString* erro);
// Field names and widths of TMP112.db's one table.
inline constexpr const char* ArquivoEnvelope = "TMP112.db";
inline constexpr const char* TabelaEnvelope = "TMP112";
// Writes TMP112.db (one row: the three sender lines, then the recipient's) into DiretorioImpressao,
// else into the remote-desktop client's folder. False after "Erro na criação do arquivo
// temporário" when it cannot be written there.
bool GravaEnvelopeTransferencia(const QStringList& remetente, const QStringList& destinatario);
// The folder the file goes to ("" after a message when there is none).
QString PastaEnvelopeTransferencia();
