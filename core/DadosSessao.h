#pragma once
#include <optional>
// The one process-wide record of the session: company, stores, branch, user, system,
// working folders and print settings. Filled on the way in, read everywhere.

#include <QString>
#include <array>

struct EntradaLoja {
    QString Loja;       // store number "%2.2d"; empty = free entry
    QString Diretorio;  // folder, without drive
    QString Nome;
};

struct DadosSessao {
    static constexpr int MaxLojas = 50;

    // Company part
    QString DiretorioEmpresa;
    bool BaseMatriz = false;
    int LojaEmpresa = 0;
    QString NomeEmpresa;
    bool EmpresaAberta = false;
    int GrupoEmpresa = 0;
    int QuantidadeEmpresas = 0;
    std::array<EntradaLoja, MaxLojas> TabelaLojas{};
    QString DiretorioLojaZero;
    bool EmpresaMultiEmpresas = false;
    bool EmpresaClienteUnico = false;
    bool EmpresaProdutoUnico = false;
    bool ModoOsExec = false;
    bool UsuarioOsExec = false;
    QString DiretorioBaseLogin;

    // Branch part
    int CodigoFilial = 0;
    QString CodigoFilialTexto;
    QString NomeFilial;
    int EdicaoFilial = 0;
    int CodModeloDuplicata = 0;
    bool TerminalServer = false;
    QString DiretorioCliente;

    // User part
    QString CodigoUsuario;
    QString NivelUsuario;
    QString RegistroAcesso;
    QString TabelaAcesso;
    QString OperacaoAcesso;

    // System part
    QString SistemaAtual;
    QString TituloSistema;
    QString NomeModulo;

    // Folders and working values of the library routines
    QString DiretorioIni;
    QString DiretorioRelCfg;
    QString DiretorioImpTmp;
    QString DiretorioImpTmpTS;
    QString ExtensaoExportacao;
    int PrimeiraOcorrencia = 0;
    QString ListaEmailsClifor;
    QString ListaSelecionada;
    QString EmpresaDestinoClone;
    QString NomeClientePesquisaAvancada;
    int UltimoHistoricoBaixa = 0;
    int UltimaContaContabilBaixa = 0;
    int UltimoNegocioBaixa = 0;
    int UltimoTipoPagtoBaixa = 0;
    bool FlagAuxiliar = false;

    // Print settings
    int LinhaAtual = 0;
    int NumeroPagina = 0;
    QString ImpressoraEscolhida;
    QString PortaImpressao;
    int QuantidadeCopias = 0;

    // Installation settings (read from xeva.ini at start; defaults keep the behaviour off)
    QString ModoArredondamento;
    QString DiretorioImpressao;
    QString DiretorioContabilidade;
    bool IntegracaoTef = false;
    QString LinkConsultaCadastral;
    QString BaseWebNome;
    QString BaseWebUsuario;
    QString BaseWebSenha;
    QString ContaCtbDesagio;
    QString ContaCtbReembolsoCobranca;
    QString ContaCtbIof;
    QString ContaCtbCpmf;
    bool RepeteHistoricoBaixa = false;
    bool RepeteContaContabilBaixa = false;
    bool RepeteNegocioBaixa = false;
    bool RepeteTipoPagtoBaixa = false;
    bool SemContaContabilCliente = false;
    bool EditaListaPrecoCliente = false;
    bool ClienteRevendaPadrao = false;
    bool ExigeNegocioContabil = false;
    bool ContrapartidaTotalRetorno = false;  // a bank return books one counterpart per accounting date
    QString PastaRedeLojas51;   // chain folder of each chain edition; empty: the usual folder
    QString PastaRedeLojas167;
    QString UsuariosTodasLojas;
    // Label column of the souvenir cards: a script font the installation has.
    QString FonteLembranca = QStringLiteral("Dancing Script");  // users of edition 51 who see the salespeople of every store

    // Process-wide instance; tests install their own.
    static DadosSessao& atual();
    static void defineAtual(DadosSessao* s);

    // Fills the settings above from the installation's xeva.ini ([Sessao] section). A yes/no
    // setting that is neither keeps its default; the message naming each one is returned
    // (empty when all is well), for the caller to show.
    QString carregaConfiguracao(const QString& arquivoIni);
};

// The one reading of a yes/no setting: S/N, Sim/Não (Nao), yes/no, true/false, 1/0, on/off, in
// any case and without blanks at the ends; nothing for any other text.
std::optional<bool> LeSimNao(const QString& texto);

inline DadosSessao& Sessao() { return DadosSessao::atual(); }
