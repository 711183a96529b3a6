#include "collection/returns/ListagemRetorno.h"

#include "collection/remittance/Convencoes.h"
#include "collection/returns/BaixaRetorno.h"
#include "collection/returns/Ocorrencias.h"
#include "collection/returns/RetornoBanco.h"
#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Formata.h"
#include "core/Impressao.h"
#include "core/Interacao.h"
#include "collection/EdicoesCobranca.h"

#include <QFile>
#include <QFileInfo>

namespace {

// A page is started above this line, and before a line that would pass the page's end.
constexpr int UltimaLinhaInicio = 58;

void cabecalho(const QString& titulo)
{
    DadosSessao& s = Sessao();
    ImprimeCabecalho(titulo, QString());
    s.LinhaAtual += 1;
    const struct {
        int coluna;
        const char* texto;
    } linha1[] = {{1, "DUPLICATA"}, {12, "CODIGO-NOME DO CLIENTE"}, {55, "N.NUMERO"}, {65, "OC"}, {71, "DATA"},
                  {81, "VLR TITULO"}, {98, "VLR PAG"}, {110, "VLR JUROS"}, {125, "VLR DESC"}},
      linha2[] = {{83, "VLR.ABAT"}, {93, "VR.DESP.COBR"}, {108, "VR.OUT.DESP"}, {122, "VR.OUT.CRED"}};
    for (const auto& c : linha1)
        ImprimeTexto(s.LinhaAtual, c.coluna, QString::fromLatin1(c.texto));
    s.LinhaAtual += 1;
    for (const auto& c : linha2)
        ImprimeTexto(s.LinhaAtual, c.coluna, QString::fromLatin1(c.texto));
    s.LinhaAtual += 1;
    ImprimeTexto(s.LinhaAtual, 1, QString(Impressao().ColunasPagina, QLatin1Char('-')));
    s.LinhaAtual += 1;
}

QString valor13(Dinheiro v, int largura = 13)
{
    Formata f;
    return f.numero(v, largura, 2).emTexto();
}

struct Titulo {
    Dinheiro valor;
    qint64 cliente = 0;
    QString nome;
};

// The record's title as the settlement finds it; false (its message shown) when none.
bool achaTitulo(BaseDados& base, const RegistroRetorno& r, LayoutRetorno layout, const ContaBanco& conta,
                const QString& banco, Titulo* t)
{
    const DadosSessao& s = Sessao();
    const bool soPeloNumero = layout == LayoutRetorno::Cnab400 && s.EdicaoFilial == EdicaoPrimeiroComNumero;
    TituloAchado achado;
    QString naoAchado, erro;
    if (!AchaTituloRetorno(base, r, layout, banco, conta.codigo, soPeloNumero, &achado, &naoAchado, &erro)) {
        if (erro.isEmpty())
            Dialogo().mensagem(naoAchado);
        else
            Dialogo().erro(erro);
        return false;
    }
    t->valor = achado.valor;
    t->cliente = achado.chave.codClifor;
    t->nome = Consulta::escalar(base, QStringLiteral("SELECT NOME FROM Clifor WHERE Filial = ? AND Cod_Clifor = ?"),
                                {s.CodigoFilial, t->cliente})
                  .toString();
    return true;
}

}  // namespace

QString SugereNomeListagemRetorno(const ContaBanco& conta, const QDate& data, const QString& filialTexto)
{
    return NomeArquivoBanco(ArquivoBanco::Retorno, conta.iniArqRem, conta.numero, data, filialTexto);
}

bool ImprimeListagemRetorno(const QString& arquivo, const ContaBanco& conta, bool nomesOcorrencias)
{
    QFile f(arquivo);
    if (!QFileInfo::exists(arquivo) || !f.open(QIODevice::ReadOnly)) {
        Dialogo().mensagem(QStringLiteral("Arquivo De Remessa Nao Foi Encontrado"));
        return false;
    }
    const QString banco = QStringLiteral("%1").arg(conta.numeroInteiro(), 3, 10, QLatin1Char('0'));
    ArquivoRetorno arq;
    QString erro;
    if (!LeRegistrosRetorno(f.readAll(), banco, &arq, &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    f.close();
    // Banks' other records are listed too: one that cannot be read refuses the file before a line is printed.
    for (const RegistroRetorno& r : arq.registros)
        if (!r.falha.isEmpty()) {
            Dialogo().erro(r.falha);
            return false;
        }
    BaseDados& base = BaseDados::Norvel();
    if (!base.garanteDeclaradas({QStringLiteral("Duplicat.DB"), QStringLiteral("Clifor.DB"),
                                 QStringLiteral("Ocorrenc.DB")}, &erro)) {
        Dialogo().erro(erro);
        return false;
    }

    DadosSessao& s = Sessao();
    EstadoImpressao& e = Impressao();
    EscolheImpressora();
    e.TamanhoPagina = e.LinhasPorPagina;
    e.ColunasPagina = 132;
    s.LinhaAtual = 99;
    s.NumeroPagina = 0;
    AbreImpressao();
    LimpaPagina();
    const QString titulo = s.TituloSistema + QStringLiteral(" RETORNO DE ") + conta.abrev + QStringLiteral(" NOME ARQUIVO : ")
                           + QFileInfo(arquivo).fileName();
    // The page's last line is TamanhoPagina; `linhas` more must fit below the current one.
    const auto paginaPara = [&](int linhas) {
        if (s.LinhaAtual > UltimaLinhaInicio || s.LinhaAtual + linhas - 1 > e.TamanhoPagina)
            cabecalho(titulo);
    };
    const bool cnab240 = arq.layout == LayoutRetorno::Cnab240;
    const bool semOutros = banco == QLatin1String("008") || banco == QLatin1String("341");
    int quantidade = 0;
    Dinheiro total;
    for (const RegistroRetorno& r : arq.registros) {
        // CNAB 240: a segment T without key (in edition 191 also one without due date) is skipped,
        // so its U is listed with its own amounts and date but no title, number or occurrence.
        const bool tSaltado = cnab240
                              && (!r.temSegmentoT || !r.comChave
                                  || (s.EdicaoFilial == EdicaoVencimentoObrigatorio240 && !r.dataVencimento.isValid()));
        const bool comTitulo = r.comChave && !r.duplicata.isEmpty() && !tSaltado;
        const QString ocorrencia = tSaltado ? QString() : r.ocorrencia;
        Titulo t;
        if (comTitulo && !achaTitulo(base, r, arq.layout, conta, banco, &t))
            continue;
        Ocorrencia oc;
        if (!ocorrencia.isEmpty() && !LeOcorrencia(base, banco, ocorrencia, &oc))
            Dialogo().mensagem(QStringLiteral("Ocorrencia nao cadastrada ") + ocorrencia);
        Dinheiro pago = r.pago;
        if (!cnab240 && banco == QLatin1String("041"))
            pago += r.outrasDespesas;
        const Dinheiro zero;
        const bool valores = comTitulo || cnab240;
        const Dinheiro juros = valores ? r.juros : zero, desconto = valores ? r.desconto : zero;
        const Dinheiro abat = valores ? r.abatimento : zero, tarifa = valores ? r.tarifa : zero;
        // CNAB 240: the fee is segment T's, the other expenses segment U's.
        const Dinheiro outDesp = cnab240 || (comTitulo && !semOutros) ? r.outrasDespesas : zero;
        const Dinheiro outCred = comTitulo && !cnab240 && !semOutros
                                     ? (banco == QLatin1String("392") ? r.juros : r.outrosCreditos)
                                     : zero;
        const bool segunda = nomesOcorrencias || abat != zero || tarifa != zero || outDesp != zero || outCred != zero;
        paginaPara(segunda ? 2 : 1);
        int l = s.LinhaAtual;
        if (comTitulo) {
            ImprimeTexto(l, 1, r.duplicata);
            Formata fc;
            fc.inteiro(t.cliente, 6, 6).texto(" ").texto(t.nome, -30);
            ImprimeTexto(l, 12, fc.emTexto());
            ImprimeTexto(l, 51, cnab240 ? r.nossoNumeroListagem : r.nossoNumeroListagem.left(14));
        }
        if ((comTitulo || cnab240) && r.dataOcorrencia.isValid())
            ImprimeTexto(l, 69, r.dataOcorrencia.toString(QStringLiteral("dd/MM/yy")));
        ImprimeTexto(l, 65, ocorrencia);
        ImprimeTexto(l, 78, valor13(t.valor));
        ImprimeTexto(l, 92, valor13(pago));
        ImprimeTexto(l, 106, valor13(juros));
        ImprimeTexto(l, 120, valor13(desconto));
        if (segunda) {
            l = ++s.LinhaAtual;
            if (nomesOcorrencias) {
                Formata fn;
                ImprimeTexto(l, 20, fn.texto(oc.nome, -35).emTexto());
            }
            ImprimeTexto(l, 78, valor13(abat));
            ImprimeTexto(l, 92, valor13(tarifa));
            ImprimeTexto(l, 106, valor13(outDesp));
            ImprimeTexto(l, 120, valor13(outCred));
        }
        s.LinhaAtual += 1;
        total += pago;
        ++quantidade;
    }
    if (!cnab240) {
        s.LinhaAtual += 1;
        paginaPara(1);
        const int l = s.LinhaAtual;
        if (!arq.numeroRetorno.isEmpty())
            ImprimeTexto(l, 1, QStringLiteral("RETORNO No: ") + arq.numeroRetorno);
        ImprimeTexto(l, 51, QStringLiteral("TOTAL:"));
        Formata fq;
        ImprimeTexto(l, 59, fq.inteiro(quantidade, 4, 4).emTexto());
        ImprimeTexto(l, 64, QStringLiteral("DUPLICATA(S)"));
        ImprimeTexto(l, 82, valor13(total, 16));
        s.LinhaAtual += 1;
    }
    DescarregaPagina();
    FechaImpressao();
    return true;
}
