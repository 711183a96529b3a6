#pragma once
// Made-to-measure garment orders of a customer (Clifor_MedidasConfec.DB): the colour list
// edits, the shipping flag, and the one-page production tickets of the jacket and the trousers.

#include <QList>
#include <QString>
#include <QVariantMap>
#include <memory>

class BaseDados;
class RelatorioBandas;

// "+" of the colours: the trimmed colour as a new line.
QString AdicionaCor(const QString& cores, const QString& cor);
// "-" of the colours: every line equal to the trimmed colour (trimmed) goes; a blank colour
// changes nothing.
QString RemoveCor(const QString& cores, const QString& cor);
// EmbarquePago of the two check boxes: "S" paid, "N" to pay.
QString ValorEmbarquePago(bool pago);
// A measure as printed: two decimals with a comma; empty when not typed.
QString FormataMedida(const QVariant& valor);
// "Vendedor :" of a ticket: code " - " name; an unknown salesperson shows its code alone.
QString LinhaVendedorConfec(BaseDados& base, int filial, int codigo);
// Steps of the production grid, in order.
const QStringList& EtapasTalaoConfec();

// The customer's orders in table order, each with its "Cliente :" and "Vendedor :" texts
// (fields _Cliente and _Vendedor).
QList<QVariantMap> PedidosConfec(BaseDados& base, int filial, int cliente, const QString& nomeCliente);
// The ticket of the jacket (`jaqueta`) or the trousers: one A4 page per order; the picture is
// read from `pastaImagens` when the file is there.
std::unique_ptr<RelatorioBandas> MontaTalaoConfec(const QList<QVariantMap>& pedidos, bool jaqueta,
                                                  const QString& pastaImagens);
