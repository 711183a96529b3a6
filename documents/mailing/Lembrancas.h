#pragma once
// Souvenir cards of the children's sacraments: the card's two columns (labels and values) by
// kind, the children of a date, and the card drawn in the printer's device units.

#include <QDate>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class BaseDados;
class QPainter;
class Tabela;

enum class TipoLembranca { Batismo = 0, Crisma = 1, PrimeiraComunhao = 2 };

// "BATISMO", "CRISMA", "PRIM.COMUN." (the list's texts and the print job's name).
QString NomeLembranca(TipoLembranca t);
// The kind's date and celebrant fields of FILHOS.DB.
QString CampoDataLembranca(TipoLembranca t);
QString CampoCelebranteLembranca(TipoLembranca t);

struct CartaoLembranca {
    QStringList rotulos;
    QStringList valores;
};

// The kind's empty template (labels only).
CartaoLembranca ModeloLembranca(TipoLembranca t);
// The card of a child (a FILHOS.DB row with the parents' NOME_PAI and CONJUGE, keys upper case).
CartaoLembranca CartaoDoFilho(TipoLembranca t, const QVariantMap& filho);

// Children of every branch whose date of the kind is `data` (bound), in branch, customer and
// child order, with the parent's name (NOME_PAI) and spouse (CONJUGE).
bool FilhosDaData(BaseDados& base, TipoLembranca t, const QDate& data, QList<QVariantMap>* filhos, QString* erro);

// Puts the child's row in edit (record lock) and, when its celebrant of the kind is empty,
// fills it with `celebrante`; the caller posts the row after the card.
bool EditaFilhoLembranca(Tabela& filhos, const QVariantMap& filho, TipoLembranca t, const QString& celebrante,
                         QString* erro);

// Fonts of the card: the label column (the installation's script font, 14 pt) and the values
// (Arial, 14 pt bold; Liberation Sans stands in for Arial).
QFont FonteRotuloLembranca();
QFont FonteValorLembranca();

// Draws the card on a page whose coordinates are device units from the printable area's corner.
void DesenhaLembranca(QPainter& p, TipoLembranca t, const CartaoLembranca& c);
