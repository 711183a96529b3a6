#pragma once
// What every settlement speaks of, whoever runs it (the settlement form and its variants, the
// bulk settlement, the bank and factoring returns): the result of a posting and the messages it
// leaves, the history it reads, the title's lock held through it, its audit text and its steps.
// The posting itself is titles/GravaBaixa.h; the settlement form, titles/BaixaDuplicata.h.

#include "core/Interacao.h"
#include "core/InteracaoAdiada.h"
#include "titles/ChaveDuplicata.h"

#include <QDate>
#include <QList>
#include <QString>
#include <memory>

class BaseDados;
class Tabela;
class TravaDoChamador;

inline constexpr int HistoricoJurosBaixa = 2;

// A message a posting leaves for its caller to show after the transaction.
using AvisoBaixa = AvisoAdiado;
inline void MostraAvisosBaixa(const QList<AvisoBaixa>& avisos) { MostraAvisosAdiados(avisos); }

struct ResultadoBaixa {
    int sequencia = 0;
    QList<int> sequenciasExtras;  // discount, then interest row
    bool saldoNegativo = false;
    bool lembreteSpc = false;
    QList<AvisoBaixa> avisos;     // GravaBaixaPreparada: to show after it returns
};

// What a settlement reads of a history (HISTCC).
struct HistoricoBaixa {
    bool existe = false;
    QString descricao, tipoHisto, deveHisto, tipoContabil;
    int ctaJuros = 0;
    bool perguntaJuros() const { return deveHisto != QLatin1String("1"); }
    bool contaDeJuros() const { return tipoHisto == QLatin1String("2") && tipoContabil == QLatin1String("J"); }
};
HistoricoBaixa LeHistoricoBaixa(BaseDados& base, int codHisto);

// The question of a history that leaves interest or expenses owed, asked per title by every
// settlement that posts one: Sim (OK, the title owes them), Nao (Cancel) or, in a run, Cancelar
// ("Interromper processamento": the run stops before this title, and a run's report that
// stopped asks nothing more).
Interacao::Resposta PerguntaDeveJuro(const HistoricoBaixa& h, const QString& duplicata,
                                     const QString& titulo = QStringLiteral("Historico com opcao de juros/Despesas em aberto"));

// The audit text of a settlement: inicio + number + " |CodClifor " ... " |Dt Pagto " + date.
QString TextoLogBaixa(const QString& inicio, const ChaveDuplicata& t, const QDate& dataPag);

// A title's record lock for a posting: taken before its questions (EditaRegistro, with its retry
// question), held through the writing (the recompute takes it as the caller's), let go when
// this goes or by solta().
class TituloTravado {
public:
    TituloTravado(BaseDados& base, const ChaveDuplicata& titulo);
    ~TituloTravado();
    TituloTravado(const TituloTravado&) = delete;
    TituloTravado& operator=(const TituloTravado&) = delete;
    // False when the title is missing or unreadable (`erro` says so) or the user gave up
    // waiting for another desk's lock (`erro` empty).
    bool trava(QString* erro);
    // The title's row, for reading.
    const Tabela& titulo() const { return *m_tabela; }
    void solta();

private:
    ChaveDuplicata m_chave;
    std::unique_ptr<Tabela> m_tabela;
    std::unique_ptr<TravaDoChamador> m_chamador;
};

// The posting's steps are stage "baixa" (core/Etapas.h): inside its transaction "sequencia",
// "baixa", "cheque", "titulo", "saldo", "lote", "spc", "log", then "confirmada" (the variants'
// postings add theirs).
