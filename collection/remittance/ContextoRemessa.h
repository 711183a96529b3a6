#pragma once
// The state of one collection remittance that the driver prepares and every writer reads, the
// values a writer is given for one record, and the writer table by bank number.

#include "collection/accounts/ContasBancarias.h"
#include "core/Dinheiro.h"
#include "titles/ChaveDuplicata.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

enum class TipoInstrucao { Nenhuma, Desconto, Abatimento };

struct ContextoRemessa {
    int Edicao = 0;  // the branch's edition, for layouts that change with it
    // Notices of a written record (the driver shows them and clears the list).
    QStringList Avisos;
    QDate DataGravacao;
    QString DataArquivo;
    qint64 NumeroRemessa = 0;
    int DiasProtesto = 0;
    qint64 SequenciaRegistro = 1;
    int QuantidadeTitulos = 0;
    Dinheiro TotalRemessa;
    // The amounts as the details carry them, in whole cents: what a trailer and the run's
    // total give, so that they match the sum the bank makes of the details.
    Dinheiro TotalGravado;
    // per title
    Dinheiro ValorLiquido;
    QString SacadoEndereco, SacadoCidade, SacadoBairro, SacadoEstado, SacadoCep;
    QString SacadorAvalista;
    QString VencimentoRemessa;
    QString DataEntradaTitulo;
    QString DataEmissaoTitulo;
    QString CodigoJuros;
    Dinheiro ValorMora;
    Dinheiro ValorDesconto;
    QString DataDesconto;
    Dinheiro ValorAbatimento;
    // instruction records only
    int OcorrenciaInstrucao = 0;
    TipoInstrucao Tipo = TipoInstrucao::Nenhuma;
    QString DataInstrucao;
};

struct FilialRemessa {
    int codigo = 0;
    QString nome;
    QString cgc;  // digits only (punctuation dropped when read)
};

// A title's values that the preparation and the writers read.
struct TituloRemessa {
    ChaveDuplicata chave;
    QString nome;
    QDate dataEmi, dataVen, dtaRemess;
    Dinheiro valor;
    double perDesc = 0;
    int descAteVct = 0;
    QString tipoVcto;
    QString numRegist;
    int instrBanc = 0;
    int contratant = 0;
    Dinheiro dplJurCob;
    double percJuro = 0;
    int tdocCod = 0;
    int protestDD = 0;
};

// A customer of Clifor.DB: the drawee of a title or its drawer.
struct PessoaRemessa {
    bool existe = false;
    qint64 codigo = 0;
    QString nome, cgc;
    QString endereco, complemento, bairro, cidade, estado, cep;
    qint64 numero = 0;
    QString endCob, complCob, baiCob, cidCob, estCob, cepCob;
    qint64 numCob = 0;
    QString email;
};

// What a writer is given for one record, besides the context.
struct ValoresRegistro {
    const ContaBanco* conta = nullptr;
    const FilialRemessa* filial = nullptr;
    const TituloRemessa* titulo = nullptr;    // details only
    const PessoaRemessa* cliente = nullptr;   // details only
    const PessoaRemessa* sacador = nullptr;   // details only; may be absent
};

// One bank layout: builds its records from the context and the values, without a database or
// a dialog. A refused title yields no line and the refusal's text.
class EscritorRemessa {
public:
    virtual ~EscritorRemessa() = default;
    // The account or branch value that would make a wrong record, named; empty when fine.
    virtual QString confereConta(const ContaBanco& conta, const FilialRemessa& filial) const = 0;
    virtual QStringList GravaHeader(ContextoRemessa& ctx, const ValoresRegistro& v) = 0;
    virtual QStringList GravaDetalhe(ContextoRemessa& ctx, const ValoresRegistro& v, QString* recusa) = 0;
    virtual QStringList GravaTrailer(ContextoRemessa& ctx, const ValoresRegistro& v) = 0;
};

struct EntradaEscritor {
    int numero = 0;
    bool cnab240 = false;   // bank 1 has a line for CNAB "240" and one for the rest
    QString unidade;        // "uRemBrasil400"
    QString layout;         // "CNAB 400", "CNAB 240", "bordero"
    bool instrucoes = false;  // the re-issue window calls its detail writer
    std::function<std::unique_ptr<EscritorRemessa>()> cria;  // empty while the layout is not built
};

// Every bank the driver knows, in bank-number order.
const QList<EntradaEscritor>& TabelaEscritores();
// The line for an account (bank number, CNAB); nullptr when the bank is not in the table.
const EntradaEscritor* EntradaDoBanco(int numero, const QString& cnab);

// The layout families of the bank-specific preparation.
bool Cnab240(int numero, const QString& cnab);  // 1 with "240", 33, 104, 748

// File name the driver proposes for an account and a recording date.
QString SugereNomeArquivo(const ContaBanco& conta, const QDate& dataGravacao, const QString& filialTexto);

// The per-title preparation of the driver (address, drawer block, markers, interest,
// discount, dates); `hoje` is not read here. SequenciaRegistro and TotalRemessa are the
// caller's.
void PreparaTituloRemessa(ContextoRemessa& ctx, const ContaBanco& conta, const TituloRemessa& t,
                          const PessoaRemessa& cliente, const PessoaRemessa* sacador, Dinheiro valorLiquido,
                          int edicao);
// The re-issue window's preparation of an instruction record's title.
void PreparaTituloInstrucao(ContextoRemessa& ctx, const ContaBanco& conta, const TituloRemessa& t,
                            const PessoaRemessa& cliente, const PessoaRemessa* sacador, Dinheiro valorLiquido);
