#pragma once
// The bought titles of the branch: the graphic report grouped by contratante, sacado, due date
// or issue date, and the text report of each contratante's titles by due date.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <memory>

class BaseDados;
class RelatorioBandas;

enum class OrdemTitulosAditivos { Contratante, Sacado, Vencimento, Emissao };
enum class PosicaoTitulos { EmAberto, Pagos, SaldoNegativo, Todos };

struct FiltroTitulosAditivos {
    int filial = 0;
    OrdemTitulosAditivos ordem = OrdemTitulosAditivos::Vencimento;
    PosicaoTitulos posicao = PosicaoTitulos::EmAberto;
    QDate inicio, fim;        // due dates, or entry dates for the order "Emissão"
    QString valorMaior;       // "Valor Duplicata Maior que...": empty or "0" adds nothing
    int pessoa = 0;           // the contratante or sacado chosen; 0 = every one
};

// The query with its values in order; false with `erro` when the amount does not convert.
bool MontaConsultaTitulosAditivos(const FiltroTitulosAditivos& f, QString* sql, QVariantList* valores, QString* erro);
// Its rows (Ordem, Dado1, Dado2 as the order says, dates as QDate, the rest as read).
bool LeTitulosAditivos(BaseDados& base, const FiltroTitulosAditivos& f, QList<QVariantMap>* registros, QString* erro);

struct TextosTitulosAditivos {
    QString titulo, rotuloOrdem, campo1, campo2, rotuloTotal, colunaData;
};
TextosTitulosAditivos TextosDaOrdem(OrdemTitulosAditivos o);

// Landscape A4, grouped on Ordem with its sums and the grand total at the end.
std::unique_ptr<RelatorioBandas> MontaRelTitulosDeAditivos(OrdemTitulosAditivos ordem, const QList<QVariantMap>& registros,
                                                          const QString& tituloSistema, const QString& nomeFilial,
                                                          const QDateTime& agora);

struct FiltroTitulosContratante {
    int filial = 0;
    QDate vencInicio, vencFim, emiInicio, emiFim, pagInicio, pagFim;
    PosicaoTitulos posicao = PosicaoTitulos::EmAberto;
    int contratante = 0;      // 0 = every one
    bool observacoes = false;
    bool enderecoSacado = false;
};

// The first range out of order: its message and which final date (0 issue, 1 due, 2 payment);
// empty when the ranges hold.
QString ConfereTitulosContratante(const FiltroTitulosContratante& f, int* campo);
// The 131-column listing on the text printer; false with its message shown when the query fails.
bool ImprimeTitulosPorContratante(BaseDados& base, const FiltroTitulosContratante& f);
