// A second workstation for the tests: posts records, holds a record lock or draws numbers,
// reporting each step on stdout so the test can act (or kill it) at a known point.
// The database is a company folder of an installation, on whichever backend it is set to:
//   grava   <instalacao> <pasta> <first> <count> [sincroniza]  posts records, "ok <n>" after each post
//                                                  returned true; with "sincroniza" it says "pronto"
//                                                  once the table is open and waits for a line first
//   apelido <instalacao> <pasta> <count>           posts records through the company alias, then
//                                                  ends as the program does (its statics destroyed)
//   edita   <instalacao> <pasta> <codigo>          locks a record, "travado"; posts when stdin says "grava"
//   numeros <instalacao> <pasta> <count>           draws numbers from the counter, one per line
//   duplicata <instalacao> <pasta> <numero> <para|segue>  "Gravar" of a new title in the title
//                                                  registry: "para" says "meio" inside its
//                                                  transaction and waits there; "segue" says
//                                                  "gravado" after the commit and waits
//   cliente <instalacao> <pasta> <codigo> <para|segue>  "Gravar" of a change of customer <codigo>
//                                                  of branch 1 (edition 51: name, number, renewal
//                                                  row): "para" says "meio" inside its transaction
//                                                  and waits; "segue" says "gravado" after it
//   move <instalacao> <pasta> <utilitario|eliminacao> <destino> <lote>  moves paid titles; "pausa"
//                                                  between the two commits of batch <lote>
//   baixa <instalacao> <pasta> <duplicata> <valor> <etapa|-> [sincroniza]  posts a settlement of
//                                                  customer 77's title (entry 01/03/2024); at the
//                                                  step named it says "pausa" and waits for a line
//                                                  on stdin; "gravada" after the posting; with
//                                                  "sincroniza" it says "pronto" and waits for a
//                                                  line before it begins; XEVA_TESTE_CONTABILIDADE
//                                                  names the accounting folder of the batch
//   baixacliente <instalacao> <pasta> <etapa|-> <dup>...  settles customer 77's titles (entry
//                                                  01/03/2024) in one payment, pausing as "baixa" does
//   avista <instalacao> <pasta> <inicio> <fim>     the cash-sale pass over the entry period
//                                                  (dd/MM/yyyy), after "pronto" and a line on stdin;
//                                                  "baixados <n>" at the end
//   aditivos <instalacao> <pasta> <n>              includes n aditivos of contratante 500, one
//                                                  number per line
//   factoring <instalacao> <pasta> <titulo|exclusao|fechamento|contrato>  on aditivo 00000001: saves
//                                                  title K-1 of sacado 10, deletes the aditivo,
//                                                  generates its closing or confirms its contract's
//                                                  entries (accounts 0 put on 1101, the split on
//                                                  account 1001); says "pausa" inside the
//                                                  transaction at that step and waits there
//   baixalote <instalacao> <pasta> <etapa> <n>       the bulk settlement of every open title of
//                                                  document type 1 (history 1, counterpart 1101);
//                                                  "pausa" at the n-th time the step is reached
//   remessapagar: the same arguments, the payables remittance of the account.
//   remessa <instalacao> <pasta> <conta> <dd/MM/yyyy> <arquivo> <etapa|-> [sincroniza]  writes the
//                                                  remittance of account <conta> of branch 1; at the
//                                                  step named it says "pausa" and waits; "gravada <n>"
//                                                  after; a held lock is asked again (Retry)
//   baixaremessa <instalacao> <pasta> <etapa> <n> <cliente> <dd/MM/yyyy> <dup>...  settles the
//                                                  titles of a Castrovel remittance (branch 1,
//                                                  receivables); "pausa" at the n-th time the step
//                                                  is reached; "baixados <n>" at the end
//   boleto <instalacao> <pasta> <conta> <banco> <vezes> <etapa|-> [sincroniza]  draws the numbers
//                                                  of a boleto of customer 10's title B-1 (entry
//                                                  01/03/2024) <vezes> times, "nosso <n>" after
//                                                  each; "pausa" at the step named, as "remessa"
//   retorno <instalacao> <pasta> <arquivo> <banco> <conta> <n> [sincroniza]  settles the return
//                                                  file of account <conta> (bank number <banco>) of
//                                                  branch 1; inside the n-th title's transaction
//                                                  (0: none) it says "pausa" and waits; "fim <settled>
//                                                  <already>" at the end; a held lock is asked again
//   retornofomento <instalacao> <pasta> <arquivo> <n> [sincroniza|-] [banco conta]  the factoring
//                                                  return (edition 78) of bank 341, account 5, or
//                                                  of the bank and account given (waiting while
//                                                  another desk holds it); "pausa" inside its
//                                                  transaction after title <n>, with <n> "banco"
//                                                  once a batch wrote the bank entry, "lendo" while
//                                                  it reads the file holding the account, "lotes"
//                                                  after each title's batch committed; "fim
//                                                  <settled> <already>"; XEVA_TESTE_CONTABILIDADE
//                                                  names the accounting folder of the batch
//   baixaloja <instalacao> <pasta> <loja> <duplicata> <etapa|->  edition 51: settles 100.00 of
//                                                  customer 77's title (entry 01/03/2024) of chain
//                                                  store <loja> from the company <pasta>, all with
//                                                  payment method 4; at the step named it says
//                                                  "pausa" and waits; "gravada" after
//   saldos <instalacao> <pasta> <clientes por lote> <lote|->  recomputes every customer of branch 1
//                                                  in receivables; says "lote <n>" inside each
//                                                  batch before its commit, and at the batch named
//                                                  "meio" and waits for a line; "fim <titles>"
//   emissao <instalacao> <pasta> <porta>           the duplicata emission of form 10 over branch 1's
//                                                  titles entered on 01/03/2024, one output; says
//                                                  "pausa" inside the marks' transaction and waits
//   notadebito <instalacao> <pasta> <porta> <etapa|->  the debit notes of branch 1 with "Cria
//                                                  Duplicata" (numbers from 100, rate 3, issued
//                                                  10/04/2026, due 30/04/2026, titles due in March
//                                                  2026) to <porta>; at the step named ("duplicata",
//                                                  "marcas") it says "pausa" and waits; "feito" after
//   duplos <instalacao> <pasta> <nome> <codigo> <n>  merges the duplicates of <nome> in branch 1
//                                                  into <codigo>; inside the n-th folder's
//                                                  transaction (9: the deletion's) it says "pausa"
//                                                  and waits; "unidos" at the end

#include "InteracaoConfirma.h"
#include "core/Etapas.h"
#include "TabelaTeste.h"
#include "core/BaseDados.h"
#include "core/GuardaOperacao.h"
#include "core/Instalacao.h"
#include "core/Tabela.h"
#include "core/DadosSessao.h"
#include "titles/CadastroDuplicatas.h"
#include "titles/BaixaAutomatica.h"
#include "titles/BaixaDuplicata.h"
#include "titles/Duplicatas.h"
#include "titles/UtilitariosDuplicatas.h"
#include "titles/BaixaAvista.h"
#include "titles/BaixaCliente.h"
#include "titles/BaixaLojas.h"
#include "core/Interacao.h"
#include "titles/LoteContabil.h"
#include "core/LogSistema.h"
#include "collection/remittance/BaixaRemessa.h"
#include "registries/CadastroClifor.h"
#include "registries/TDMClifor.h"
#include "registries/UtilitariosClifor.h"
#include "factoring/Aditivos.h"
#include "factoring/ContratoContabil.h"
#include "factoring/FechamentoAditivo.h"
#include "collection/remittance/RemessaCobranca.h"
#include "collection/payables/RemessaPagar.h"
#include "collection/returns/BaixaRetorno.h"
#include "factoring/RetornoFomento.h"
#include <QFile>
#include <optional>
#include "collection/boleto/EmissaoBoleto.h"
#include "core/Impressao.h"
#include "documents/duplicata/EmissaoDuplicata.h"
#include "documents/forms/NotaDebito.h"
#include "titles/ChequeCartao.h"
#include <QThread>

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>
#include <iostream>
#include <string>

// The title routines work on the alias and the current session: a desk of branch 1 in
// receivables, user FILHO.
static bool abreEstacao(const QString& pasta, DadosSessao& sessao, QString* erro)
{
    if (!BaseDados::Norvel().abrePasta(pasta, erro))
        return false;
    DadosSessao::defineAtual(&sessao);
    sessao.CodigoFilial = 1;
    sessao.SistemaAtual = QStringLiteral("0");
    sessao.CodigoUsuario = QStringLiteral("FILHO");
    return true;
}

// Every table made sure of. On SQLite in one operation: a desk opening meanwhile meets one change
// of the schema, not a change per table, which SQLite stops re-preparing for after a few dozen in
// a row. On PostgreSQL table by table, as the program does: one transaction holding every table's
// lock would deadlock with another desk doing the same in another order.
static void garanteTabelas()
{
    BaseDados& base = BaseDados::Norvel();
    std::optional<GuardaOperacao> operacao;
    if (base.tipo() == TipoBase::SQLite)
        operacao.emplace(base);
    for (const DeclaracaoTabela* dt : TodasDeclaracoes())
        base.garanteTabela(*dt, NomeTabelaSql(dt->nome));
    if (operacao)
        operacao->confirma();
}

// Says where it is and waits for a line on stdin (the test acts meanwhile, or kills it).
static void avisaEEspera(const char* marca)
{
    std::printf("%s\n", marca);
    std::fflush(stdout);
    std::string linha;
    std::getline(std::cin, linha);
}

// A clerk who waits for whatever another desk holds (OK to every wait question).
struct InteracaoPaciente : InteracaoConfirma {
    bool okCancela(const QString&, const QString&) override
    {
        QThread::msleep(20);
        return true;
    }
};

// A settlement's steps (and its batch's): at `pausa` it says "pausa" and waits for a line.
static void pausaNaEtapa(const QString& pausa)
{
    auto espera = [pausa](const QString& etapa) {
        if (etapa != pausa)
            return;
        std::printf("pausa\n");
        std::fflush(stdout);
        std::string linha;
        std::getline(std::cin, linha);
    };
    ObservaEtapa(QStringLiteral("baixa"), espera);
    ObservaEtapa(QStringLiteral("lote"), espera);
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList a = app.arguments();
    if (a.size() < 4)
        return 2;
    Instalacao::defineDiretorio(a[2]);
    const QString pasta = a[3];
    a.removeAt(2);  // the rest keeps its positions: a[2] is the folder
    // Before any other connection: the alias is the first static of the program that knows a database.
    if (a[1] == QLatin1String("apelido") && a.size() >= 4) {
        QString erro;
        DadosSessao sessao;
        if (!abreEstacao(pasta, sessao, &erro))
            return 3;
        Tabela t(BaseDados::Norvel(), QStringLiteral("Movto.DB"), DeclaracaoTeste());
        if (!t.abre(&erro))
            return 4;
        for (int i = 1; i <= a[3].toInt(); ++i) {
            t.insere();
            t.defineValor(QStringLiteral("Filial"), 1);
            t.defineValor(QStringLiteral("Codigo"), QString::number(i));
            if (!t.grava(&erro)) {
                std::fprintf(stderr, "%s\n", qPrintable(erro));
                return 5;
            }
        }
        return 0;
    }
    BaseDados base;
    QString erro;
    if (!base.abrePasta(pasta, &erro)) {
        std::fprintf(stderr, "%s\n", qPrintable(erro));
        return 3;
    }
    const QString cmd = a[1];
    if (cmd == QLatin1String("grava") && a.size() >= 5) {
        Tabela t(base, QStringLiteral("Movto.DB"), DeclaracaoTeste());
        if (!t.abre(&erro))
            return 4;
        if (a.size() >= 6 && a[5] == QLatin1String("sincroniza"))
            avisaEEspera("pronto");
        const int ini = a[3].toInt(), n = a[4].toInt();
        for (int i = ini; i < ini + n; ++i) {
            t.insere();
            t.defineValor(QStringLiteral("Filial"), 1);
            t.defineValor(QStringLiteral("Codigo"), QString::number(i).rightJustified(8, QLatin1Char('0')));
            t.defineValor(QStringLiteral("Nome"), QStringLiteral("Registro %1").arg(i));
            t.defineValor(QStringLiteral("Valor"), i * 1.25);
            if (!t.grava(&erro)) {
                std::fprintf(stderr, "%s\n", qPrintable(erro));
                return 5;
            }
            std::printf("ok %d\n", i);
            std::fflush(stdout);
        }
        return 0;
    }
    if (cmd == QLatin1String("edita") && a.size() >= 4) {
        Tabela t(base, QStringLiteral("Movto.DB"), DeclaracaoTeste());
        if (!t.abre(&erro) || !t.procuraChave({1, a[3]}) || !t.edita(&erro)) {
            std::printf("falhou %s\n", qPrintable(erro));
            std::fflush(stdout);
            return 6;
        }
        std::printf("travado\n");
        std::fflush(stdout);
        std::string linha;
        while (std::getline(std::cin, linha)) {
            if (linha == "grava") {
                t.defineValor(QStringLiteral("Nome"), QStringLiteral("Alterado pelo filho"));
                std::printf(t.grava(&erro) ? "gravado\n" : "erro\n");
                std::fflush(stdout);
            }
        }
        return 0;
    }
    if (cmd == QLatin1String("numeros") && a.size() >= 4) {
        const int n = a[3].toInt();
        for (int i = 0; i < n; ++i) {
            const qint64 v = base.proximoNumero(QStringLiteral("Contador"), {QStringLiteral("Filial")}, {1},
                                                QStringLiteral("Numero"), &erro);
            if (v < 0) {
                std::fprintf(stderr, "%s\n", qPrintable(erro));
                return 7;
            }
            std::printf("%lld\n", static_cast<long long>(v));
        }
        std::fflush(stdout);
        return 0;
    }
    if (cmd == QLatin1String("duplicata") && a.size() >= 5) {
        DadosSessao sessao;
        if (!abreEstacao(pasta, sessao, &erro))
            return 3;
        auto espera = [] {
            std::string linha;
            while (std::getline(std::cin, linha)) {
            }
        };
        CadastroDuplicatas cad(BaseDados::Norvel());
        InclusaoDuplicata d;
        d.codClifor = 10;
        d.dataEnt = QDate(2026, 1, 5);
        d.duplicata = a[3];
        if (!cad.incluir(d))
            return 8;
        Tabela& t = cad.titulos();
        t.defineValor(QStringLiteral("VALOR"), 150.0);
        t.defineValor(QStringLiteral("DATA_VEN"), QDate(2026, 2, 5));
        t.defineValor(QStringLiteral("TDoc_Cod"), 1);
        t.defineValor(QStringLiteral("Cod_Banco"), 1);
        cad.saiVencimento();
        cad.observacao = QStringLiteral("Observação do filho");
        if (a[4] == QLatin1String("para"))
            cad.duranteGravacao = [&] {
                std::printf("meio\n");
                std::fflush(stdout);
                espera();
            };
        if (!cad.gravar())
            return 9;
        std::printf("gravado\n");
        std::fflush(stdout);
        espera();
        return 0;
    }
    if (cmd == QLatin1String("cliente") && a.size() >= 5) {
        DadosSessao sessao;
        if (!abreEstacao(pasta, sessao, &erro))
            return 3;
        sessao.EdicaoFilial = 51;
        auto espera = [] {
            std::string linha;
            while (std::getline(std::cin, linha)) {
            }
        };
        // Tables made sure of first, as a running workstation has them.
        garanteTabelas();
        const QString mes = NomeTabelaLogSistema(QDate::currentDate());
        BaseDados::Norvel().garanteTabela(DeclaracaoLogSistema(mes), NomeTabelaSql(mes));
        TDMClifor dm(BaseDados::Norvel());
        dm.TClifor.defineFiltro(QStringLiteral("Filial = ?"), {1});
        if (!dm.TClifor.abre(&erro) || !dm.abreLimitCod(1, &erro))
            return 8;
        if (!dm.TClifor.localiza({QStringLiteral("Filial"), QStringLiteral("Cod_Clifor")}, {1, a[3].toInt()}))
            return 8;
        EstadoCadastroClifor e;
        if (!AlteraCadastroClifor(dm, e))
            return 8;
        TextosClifor t = TextosDoClifor(dm.TClifor, QDate::currentDate());
        t[QStringLiteral("NOME")] = QStringLiteral("NOME DO FILHO");
        t[QStringLiteral("NUMERO")] = QStringLiteral("99");
        t[QStringLiteral("Cod_Pais")] = QStringLiteral("1058");
        if (a[4] == QLatin1String("para"))
            e.antesDeConfirmar = [&] {
                std::printf("meio\n");
                std::fflush(stdout);
                espera();
            };
        if (!GravaCadastroClifor(dm, e, t))
            return 9;
        std::printf("gravado\n");
        std::fflush(stdout);
        espera();
        return 0;
    }
    if (cmd == QLatin1String("emissao") && a.size() >= 4) {
        DadosSessao sessao;
        if (!abreEstacao(pasta, sessao, &erro))
            return 3;
        garanteTabelas();
        sessao.EdicaoFilial = 10;
        sessao.CodModeloDuplicata = 10;
        sessao.TerminalServer = true;
        sessao.PortaImpressao = a[3];
        Impressao().DestinoImpressao = 'I';
        ObservaEtapa(QStringLiteral("emissao"), [](const QString&) { avisaEEspera("pausa"); });
        EntradasEmissao e;
        e.emissaoIni = e.emissaoFim = e.dataJur = QStringLiteral("01/03/2024");
        ResultadoEmissao r;
        if (!EmissaoDuplicata(BaseDados::Norvel()).gera(e, &r))
            return 10;
        std::printf("marcados %d\n", int(r.marcados.size()));
        std::fflush(stdout);
        return 0;
    }
    if (cmd == QLatin1String("baixa") && a.size() >= 6) {
        DadosSessao sessao;
        if (!abreEstacao(pasta, sessao, &erro))
            return 3;
        const QString pausa = a[5];
        // A workstation that has been running: its connection has made sure of every table
        // already (the first time takes a lock that lasts to the end of the transaction).
        garanteTabelas();
        const QString mes = NomeTabelaLogSistema(QDate::currentDate());
        BaseDados::Norvel().garanteTabela(DeclaracaoLogSistema(mes), NomeTabelaSql(mes));
        if (a.size() >= 7 && a[6] == QLatin1String("sincroniza")) {
            // Starts when told, so that two children post at the same moment.
            avisaEEspera("pronto");
        }
        DefineJanelaChequeCartao([](const QVariantMap& linha) -> std::optional<QVariantMap> { return linha; });
        sessao.DiretorioContabilidade = qEnvironmentVariable("XEVA_TESTE_CONTABILIDADE");
        pausaNaEtapa(pausa);
        DadosBaixa d;
        d.titulo = {1, QStringLiteral("0"), 77, a[3], QDate(2024, 3, 1)};
        d.dataPag = QDate::currentDate();
        d.dataCon = QDate(2024, 3, 7);
        d.codHisto = 1;
        d.valor = Dinheiro::deDouble(a[4].toDouble());
        d.codContab = 1101;
        d.codBanco = 12;
        d.nrCheque = a[3];
        d.dadirPagto = 3;
        LembrancaBaixa lembranca;
        if (!GravaBaixaDuplicata(d, lembranca))
            return 10;
        std::printf("gravada\n");
        std::fflush(stdout);
        return 0;
    }
    if (cmd == QLatin1String("baixaloja") && a.size() >= 6) {
        DadosSessao sessao;
        if (!abreEstacao(pasta, sessao, &erro))
            return 3;
        sessao.DiretorioEmpresa = pasta;
        sessao.EdicaoFilial = 51;
        sessao.LojaEmpresa = 4;
        const QString pausa = a[5];
        pausaNaEtapa(pausa);
        const QList<FonteLoja> lojas = LojasBaixa(sessao);
        BaixaLoja b;
        b.loja = lojas.value(a[3].toInt() - 1);
        DadosBaixa& d = b.dados;
        d.titulo = {1, QStringLiteral("0"), 77, a[4], QDate(2024, 3, 1)};
        d.dataPag = QDate::currentDate();
        d.dataCon = QDate(2024, 3, 7);
        d.codHisto = 3;
        d.valor = Dinheiro::deDouble(100.0);
        d.codContab = 1101;
        d.codCaixa = 8;
        d.dadirPagto = 4;
        // The whole amount paid with method 4.
        DefineJanelaFormasPagto([](FormasPagtoBaixa& f) {
            f.inclui();
            f.atual().dadirPagto = 4;
            f.grava();
        });
        LembrancaBaixa lembranca;
        if (!GravaBaixaLoja(lojas, b, lembranca))
            return 10;
        std::printf("gravada\n");
        std::fflush(stdout);
        return 0;
    }
    if ((cmd == QLatin1String("remessa") || cmd == QLatin1String("remessapagar")) && a.size() >= 7) {
        DadosSessao sessao;
        if (!abreEstacao(pasta, sessao, &erro))
            return 3;
        sessao.CodigoFilialTexto = QStringLiteral("1");
        garanteTabelas();
        // The desk's user presses Retry on a held record and OK on the replace question, or
        // ("desiste") Cancel on every such question; each question is told on stdout.
        struct Paciente : InteracaoConfirma {
            bool desiste = false;
            bool confirma(const QString&, const QString&) override { return false; }
            bool okCancela(const QString& texto, const QString&) override
            {
                std::printf("pergunta: %s\n", qPrintable(QString(texto).replace(QLatin1Char('\n'), QLatin1Char(' '))));
                std::fflush(stdout);
                QThread::msleep(20);
                return !desiste;
            }
        } paciente;
        paciente.desiste = a.mid(7).contains(QStringLiteral("desiste"));
        Interacao::define(&paciente);
        const QString pausa = a[6];
        if (a.mid(7).contains(QStringLiteral("sincroniza"))) {
            avisaEEspera("pronto");
        }
        ObservaEtapa(QStringLiteral("remessa"), [&](const QString& etapa) {
            if (etapa == pausa)
                avisaEEspera("pausa");
        });
        if (cmd == QLatin1String("remessapagar")) {
            ParametrosPagar p;
            p.codBanco = a[3].toInt();
            p.dataGravacao = a[4];
            p.vencimentoInicial = QStringLiteral("01/01/2000");
            p.vencimentoFinal = QStringLiteral("31/12/2099");
            RemessaPagar r(BaseDados::Norvel());
            if (!r.prepara(p) || !r.confirmaArquivo(a[5]) || !r.executa())
                return 10;
            std::printf("gravada %lld\n", static_cast<long long>(r.resultado().numero));
            std::fflush(stdout);
            Interacao::define(nullptr);
            return 0;
        }
        ParametrosRemessa p;
        p.codBanco = a[3].toInt();
        p.dataGravacao = a[4];
        p.emissaoInicial = QStringLiteral("01/01/2000");
        p.emissaoFinal = QStringLiteral("31/12/2099");
        p.vencimentoInicial = QStringLiteral("01/01/2000");
        p.vencimentoFinal = QStringLiteral("31/12/2099");
        p.ordem = QStringLiteral("Codigo");
        RemessaCobranca r(BaseDados::Norvel());
        if (!r.prepara(p) || !r.confirmaArquivo(a[5]) || !r.executa())
            return 10;
        std::printf("gravada %lld\n", static_cast<long long>(r.resultado().numero));
        std::fflush(stdout);
        Interacao::define(nullptr);
        return 0;
    }
    if (cmd == QLatin1String("baixaremessa") && a.size() >= 8) {
        DadosSessao sessao;
        if (!abreEstacao(pasta, sessao, &erro))
            return 3;
        garanteTabelas();
        const QString pausa = a[3];
        const int vez = a[4].toInt();
        int vistas = 0;
        ObservaEtapa(QStringLiteral("baixa"), [&](const QString& etapa) {
            if (etapa == pausa && ++vistas == vez)
                avisaEEspera("pausa");
        });
        QList<ChaveDuplicata> titulos;
        for (int i = 7; i < a.size(); ++i)
            titulos.append({1, QStringLiteral("0"), a[5].toInt(), a[i], QDate::fromString(a[6], QStringLiteral("dd/MM/yyyy"))});
        const int n = BaixaTitulosRemessa(BaseDados::Norvel(), titulos, 0);
        std::printf("baixados %d\n", n);
        std::fflush(stdout);
        return 0;
    }
    if (cmd == QLatin1String("boleto") && a.size() >= 7) {
        struct Paciente : InteracaoConfirma {
            bool okCancela(const QString&, const QString&) override
            {
                QThread::msleep(20);
                return true;
            }
        } paciente;
        Interacao::define(&paciente);
        const QString pausa = a[6];
        if (a.size() >= 8 && a[7] == QLatin1String("sincroniza"))
            avisaEEspera("pronto");
        ObservaEtapa(QStringLiteral("boleto"), [&](const QString& etapa) {
            if (etapa == pausa)
                avisaEEspera("pausa");
        });
        const ChaveDuplicata t{1, QStringLiteral("0"), 10, QStringLiteral("B-1"), QDate(2024, 3, 1)};
        for (int i = 0; i < a[5].toInt(); ++i) {
            NumerosBoleto n;
            if (!ReservaNumerosBoleto(base, 1, a[3].toInt(), a[4], {t}, QDate::currentDate().addDays(10),
                                      Dinheiro::deCentavos(10000), &n))
                return 11;
            std::printf("nosso %s\n", qPrintable(n.nossoNumero));
            std::fflush(stdout);
        }
        Interacao::define(nullptr);
        return 0;
    }
    if (cmd == QLatin1String("retornofomento") && a.size() >= 5) {
        DadosSessao sessao;
        if (!abreEstacao(pasta, sessao, &erro))
            return 3;
        sessao.EdicaoFilial = 78;
        sessao.DiretorioContabilidade = qEnvironmentVariable("XEVA_TESTE_CONTABILIDADE");
        // "lendo": the pause comes while the file is read, the account held and no transaction open.
        struct Lendo : InteracaoPaciente {
            bool pausa = false;
            bool avancaProgresso(int) override
            {
                if (std::exchange(pausa, false))
                    avisaEEspera("pausa");
                return true;
            }
        } paciente;
        paciente.pausa = a[4] == QLatin1String("lendo");
        Interacao::define(&paciente);
        QFile f(a[3]);
        if (!f.open(QIODevice::ReadOnly))
            return 4;
        if (a.size() >= 6 && a[5] == QLatin1String("sincroniza"))
            avisaEEspera("pronto");
        ObservaEtapa(QStringLiteral("retornoFomento"), [&](const QString& passo) {
            if (passo == a[4])
                avisaEEspera("pausa");
        });
        ObservaEtapa(QStringLiteral("baixa"), [&](const QString& passo) {
            if (a[4] == QLatin1String("lotes") && passo == QLatin1String("confirmada"))
                avisaEEspera("pausa");
        });
        OpcoesRetornoFomento o;
        o.conta.filial = 1;
        o.conta.numero = a.size() >= 8 ? a[6] : QStringLiteral("341");
        o.conta.codigo = a.size() >= 8 ? a[7].toInt() : 5;
        o.conta.abrev = QStringLiteral("ITAU");
        o.tipoLoteCtb = 9;
        o.contaBanco = 9001;
        o.contaJuros = 9002;
        o.nomeArquivo = a[3];
        o.nomeBase = QStringLiteral("CB20031");
        ResultadoRetornoFomento r;
        const bool ok = BaixaRetornoFomento(BaseDados::Norvel(), f.readAll(), o, &r);
        Interacao::define(nullptr);
        std::printf("fim %d %d\n", r.baixados, r.jaBaixados);
        std::fflush(stdout);
        return ok ? 0 : 10;
    }
    if (cmd == QLatin1String("retorno") && a.size() >= 7) {
        DadosSessao sessao;
        if (!abreEstacao(pasta, sessao, &erro))
            return 3;
        garanteTabelas();
        InteracaoPaciente paciente;
        Interacao::define(&paciente);
        QFile f(a[3]);
        if (!f.open(QIODevice::ReadOnly))
            return 4;
        const QByteArray bytes = f.readAll();
        const int pausaEm = a[6].toInt();
        int vez = 0;
        ObservaEtapa(QStringLiteral("baixa"), [&](const QString& etapa) {
            if (etapa == QLatin1String("lote") && ++vez == pausaEm)
                avisaEEspera("pausa");
        });
        if (a.size() >= 8 && a[7] == QLatin1String("sincroniza"))
            avisaEEspera("pronto");
        OpcoesBaixaRetorno o;
        o.conta.filial = 1;
        o.conta.numero = a[4];
        o.conta.codigo = a[5].toInt();
        o.conta.abrev = QStringLiteral("BANCO");
        ResultadoBaixaRetorno r;
        if (!BaixaRetornoBanco(BaseDados::Norvel(), bytes, o, &r))
            return 10;
        std::printf("fim %d %d\n", r.baixados, r.jaProcessados);
        std::fflush(stdout);
        return 0;
    }
    if (cmd == QLatin1String("move") && a.size() >= 6) {
        // move <instalacao> <pasta> <utilitario|eliminacao> <destino> <lote>: moves paid titles two
        // units a batch; between the destination's commit and the origin's of batch <lote> it says
        // "pausa" and waits.
        DadosSessao sessao;
        if (!abreEstacao(pasta, sessao, &erro))
            return 3;
        const int pausa = a[5].toInt();
        OpcoesMover opcoes;
        opcoes.unidadesPorLote = 2;
        opcoes.entreAsGravacoes = [&](int lote) {
            if (lote == pausa)
                avisaEEspera("pausa");
            return true;
        };
        QStringList nao;
        bool ok = false;
        if (a[3] == QLatin1String("eliminacao")) {
            BaseDados* arq = BaseEliminados(a[4], &erro);
            ResultadoEliminacao r;
            ok = arq && EliminaVendasBaixadas(BaseDados::Norvel(), *arq, 1, QDate(2024, 2, 1), &r, &erro, opcoes);
        } else {
            BaseDados* destino = BaseDados::daPasta(a[4], &erro);
            ok = destino && GravaDuplicatasPagasOutraTabela(BaseDados::Norvel(), *destino, QDate(2024, 2, 1), &nao, &erro, opcoes) >= 0;
        }
        std::printf("fim\n");
        std::fflush(stdout);
        return ok ? 0 : 12;
    }
    if (cmd == QLatin1String("saldos") && a.size() >= 5) {
        DadosSessao sessao;
        if (!abreEstacao(pasta, sessao, &erro))
            return 3;
        QList<int> clientes;
        QSqlQuery q(BaseDados::Norvel().conexao());
        if (!q.exec(QStringLiteral("SELECT DISTINCT Cod_Clifor FROM Duplicat WHERE Filial = 1 AND SISTEMA = '0'")))
            return 4;
        while (q.next())
            clientes << q.value(0).toInt();
        q.finish();
        const int pausa = a[4].toInt();  // "-" never
        OpcoesCaminhada opcoes;
        opcoes.clientesPorLote = a[3].toInt();
        opcoes.antesDeConfirmar = [&](int lote, int) {
            std::printf("lote %d\n", lote);
            std::fflush(stdout);
            if (lote != pausa)
                return;
            std::printf("meio\n");
            std::fflush(stdout);
            std::string linha;
            std::getline(std::cin, linha);
        };
        const int n = RecalculaSaldoClientes(1, clientes, nullptr, QString(), opcoes);
        std::printf("fim %d\n", n);
        std::fflush(stdout);
        return n < 0 ? 11 : 0;
    }
    if (cmd == QLatin1String("baixalote") && a.size() >= 5) {
        DadosSessao sessao;
        if (!abreEstacao(pasta, sessao, &erro))
            return 3;
        const QString pausa = a[3];
        int falta = a[4].toInt();
        ObservaEtapa(QStringLiteral("baixa"), [&](const QString& etapa) {
            if (etapa != pausa || --falta > 0)
                return;
            std::printf("pausa\n");
            std::fflush(stdout);
            std::string linha;
            std::getline(std::cin, linha);
        });
        FiltroBaixaAutomatica f;
        f.emissaoInicial = f.vencimentoInicial = QDate(2000, 1, 1);
        f.emissaoFinal = f.vencimentoFinal = QDate(2099, 12, 31);
        f.tdocCod = 1;
        QList<LinhaBaixaAutomatica> linhas;
        if (!ListaBaixaAutomatica(BaseDados::Norvel(), f, QDate::currentDate(), QDate(2000, 1, 1), &linhas))
            return 10;
        DadosBaixaAutomatica d;
        d.dataContabil = d.dataPagamento = d.dataLancamento = QDate::currentDate();
        d.codHisto = 1;
        d.codContab = 1101;
        QList<int> todas;
        for (int i = 0; i < linhas.size(); ++i)
            todas << i;
        return BaixaSelecionados(BaseDados::Norvel(), d, linhas, todas, {}) ? 0 : 11;
    }
    InteracaoConfirma confirma;
    if (cmd == QLatin1String("baixacliente") || cmd == QLatin1String("avista"))
        Interacao::define(&confirma);
    if (cmd == QLatin1String("baixacliente") && a.size() >= 5) {
        DadosSessao sessao;
        if (!abreEstacao(pasta, sessao, &erro))
            return 3;
        garanteTabelas();
        const QString pausa = a[3];
        ObservaEtapa(QStringLiteral("baixa"), [&](const QString& etapa) {
            if (etapa != pausa)
                return;
            std::printf("pausa\n");
            std::fflush(stdout);
            std::string linha;
            std::getline(std::cin, linha);
        });
        DadosBaixaCliente d;
        d.codClifor = 77;
        d.dataCon = d.dataPag = d.dataLanc = QDate(2024, 3, 7);
        d.codHisto = 1;
        d.codContab = 1101;
        for (int i = 4; i < a.size(); ++i)
            d.titulos << ChaveDuplicata{1, QStringLiteral("0"), 77, a[i], QDate(2024, 3, 1)};
        if (!BaixaDuplicatasCliente(BaseDados::Norvel(), d))
            return 10;
        std::printf("gravada\n");
        std::fflush(stdout);
        return 0;
    }
    if (cmd == QLatin1String("aditivos") && a.size() >= 4) {
        DadosSessao sessao;
        if (!abreEstacao(pasta, sessao, &erro))
            return 3;
        InteracaoConfirma dialogos;
        Interacao::define(&dialogos);
        for (int i = 0; i < a[3].toInt(); ++i) {
            const QString cod = IncluiAditivo(BaseDados::Norvel(), 1, 500, QDate(2024, 3, 1));
            if (cod.isEmpty())
                return 11;
            std::printf("%s\n", qPrintable(cod));
        }
        std::fflush(stdout);
        return 0;
    }
    if (cmd == QLatin1String("factoring") && a.size() >= 4) {
        DadosSessao sessao;
        if (!abreEstacao(pasta, sessao, &erro))
            return 3;
        InteracaoConfirma dialogos;
        Interacao::define(&dialogos);
        garanteTabelas();
        const QString etapa = a[3];
        ObservaEtapa(QStringLiteral("factoring"), [&](const QString& e) {
            if (e != etapa)
                return;
            std::printf("pausa\n");
            std::fflush(stdout);
            std::string linha;
            while (std::getline(std::cin, linha)) {
            }
        });
        BaseDados& b = BaseDados::Norvel();
        const QString cod = QStringLiteral("00000001");
        bool ok = false;
        if (etapa == QLatin1String("titulo")) {
            Tabela ad(b, QStringLiteral("Aditivo.DB"));
            ad.defineFaixa({1, cod}, {1, cod});
            Tabela t(b, QStringLiteral("Duplicat.DB"));
            if (!ad.abre(&erro) || !t.abre(&erro))
                return 4;
            const AditivoAtual at = AditivoAtual::doAditivo(b, ad, 0);
            IniciaTituloAditivo(t, at);
            t.defineValor(QStringLiteral("Cod_Clifor"), 10);
            t.defineValor(QStringLiteral("TDoc_Cod"), 1);
            t.defineValor(QStringLiteral("DUPLICATA"), QStringLiteral("K-1"));
            t.defineValor(QStringLiteral("VALOR"), 1000.0);
            t.defineValor(QStringLiteral("Data_VcOri"), QDate(2024, 3, 31));
            t.defineValor(QStringLiteral("Taxa_Cobr"), 2.5);
            ok = GravaTituloAditivo(b, at, t, true).gravado;
        } else if (etapa == QLatin1String("exclusao")) {
            ok = ExcluiAditivo(b, 1, cod, 0);
        } else if (etapa == QLatin1String("fechamento")) {
            ok = GeraMovimentosContabeis(b, 1, cod, 0);
        } else if (etapa == QLatin1String("contrato")) {
            const auto c = LeContratoAditivo(b, 1, cod, &erro);
            if (!c)
                return 4;
            QList<LancamentoContabil> lista = LancaContabilAditivo(b, *c, 1, 0, QDate(2024, 3, 2));
            for (LancamentoContabil& l : lista)
                if (l.codReduz == 0)
                    l.codReduz = 1101;
            QList<DesdobramentoLiquido> d = DesdobramentoAditivo(b, 1, cod, lista.first());
            for (DesdobramentoLiquido& x : d)
                x.codConta = 1001;
            ok = BotaoConfirmaCtbClick(b, BaseLoteContabil(b), *c, 1, lista, d);
        }
        std::printf(ok ? "feito\n" : "falhou\n");
        std::fflush(stdout);
        return ok ? 0 : 12;
    }
    if (cmd == QLatin1String("avista") && a.size() >= 5) {
        DadosSessao sessao;
        if (!abreEstacao(pasta, sessao, &erro))
            return 3;
        garanteTabelas();
        std::printf("pronto\n");
        std::fflush(stdout);
        std::string linha;
        std::getline(std::cin, linha);
        ResultadoBaixaAvista r;
        if (!BaixaDuplicatasAvista(BaseDados::Norvel(), 1, QDate::fromString(a[3], QStringLiteral("dd/MM/yyyy")),
                                   QDate::fromString(a[4], QStringLiteral("dd/MM/yyyy")), &r))
            return 10;
        std::printf("baixados %d\n", r.baixados);
        std::fflush(stdout);
        return 0;
    }
    if (cmd == QLatin1String("notadebito") && a.size() >= 5) {
        DadosSessao sessao;
        if (!abreEstacao(pasta, sessao, &erro))
            return 3;
        InteracaoConfirma dialogos;
        Interacao::define(&dialogos);
        garanteTabelas();
        sessao.PortaImpressao = a[3];
        Impressao().DestinoImpressao = 'I';
        Impressao().TipoImpressao = 'T';
        const QString pausa = a[4];
        ObservaEtapa(QStringLiteral("notaDebito"), [&](const QString& e) {
            if (e == pausa)
                avisaEEspera("pausa");
        });
        ParametrosNotaDebito p;
        p.dataHoje = p.dataEmissao = QStringLiteral("10/04/2026");
        p.dataVencimento = QStringLiteral("30/04/2026");
        p.vencimentoInicial = QStringLiteral("01/03/2026");
        p.vencimentoFinal = QStringLiteral("31/03/2026");
        p.numeroInicial = QStringLiteral("100");
        p.criaDuplicata = true;
        p.taxaJuros = Dinheiro::deCentavos(300);
        if (!EmissaoNotaDebito(BaseDados::Norvel()).executa(p))
            return 10;
        std::printf("feito\n");
        std::fflush(stdout);
        return 0;
    }
    if (cmd == QLatin1String("duplos") && a.size() >= 6) {
        DadosSessao sessao;
        if (!abreEstacao(pasta, sessao, &erro))
            return 3;
        sessao.DiretorioEmpresa = pasta;
        const int pausaEm = a[5].toInt();
        int vez = 0;
        if (!UneClientesDuplos(BaseDados::Norvel(), a[3], 1, a[4].toInt(), PastasUniaoDuplos(sessao), [&](const QString&) {
                if (++vez == pausaEm)
                    avisaEEspera("pausa");
            }))
            return 10;
        std::printf("unidos\n");
        std::fflush(stdout);
        return 0;
    }
    return 2;
}
