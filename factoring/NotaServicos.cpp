#include "factoring/NotaServicos.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/GuardaOperacao.h"
#include "core/Impressao.h"
#include "core/Interacao.h"
#include "core/Rotinas.h"
#include "core/Tabela.h"
#include "factoring/Aditivos.h"

namespace {
const Dinheiro MinimoIrrf = Dinheiro::deCentavos(1000);
}

Dinheiro NotaServicos::iss() const
{
    // PERC_ISSQN x T / 100, kept to four decimals; past the range, or of a total out of it, the mark.
    return total.vezes(percIss, Dinheiro::deInteiro(100));
}

Dinheiro NotaServicos::irrf() const
{
    // The exact 1,5 % rounded once to the cent: a four-decimal product rounded again can be a cent off.
    const Dinheiro v = total.vezes(Dinheiro::deCentavos(150), Dinheiro::deInteiro(100), 2);
    return v < MinimoIrrf ? Dinheiro() : v;
}

void MontaNotaServicos(const NotaServicos& n)
{
    Formata f;
    auto numero = [&](int linha, int coluna, Dinheiro v, int largura, int decimais = 2) {
        ImprimeBytes(linha, coluna, f.limpa().numero(v, largura, decimais).bytes());
    };
    ImprimeTexto(6, 51, QStringLiteral("PREST. SERVICOS"));
    ImprimeTexto(7, 52, n.dataCad.toString(QStringLiteral("dd/MM/yyyy")));
    ImprimeTexto(10, 8, n.nome);
    ImprimeTexto(11, 8, n.endereco + QStringLiteral(", ") + n.numero + QStringLiteral(" ") + n.complemento);
    ImprimeTexto(12, 8, n.cidade);
    ImprimeTexto(12, 46, n.cep);
    ImprimeTexto(12, 66, n.estado);
    ImprimeTexto(13, 8, n.cgc);
    ImprimeTexto(13, 47, n.inscEst);
    ImprimeTexto(16, 1, QStringLiteral("PRESTACAO SERVICOS RELATIVO ADITIVO CONTRATUAL NR:") + n.codAditiv);
    numero(16, 69, n.total, 12);
    ImprimeTexto(26, 1, n.simples ? QStringLiteral("EMPRESA OPTANTE PELO SIMPLES.")
                                  : QStringLiteral("DISPENSADO RETENCAO TRIBUTOS FEDERAIS LEI 10925/04."));
    numero(29, 1, n.total, 10);
    numero(29, 13, n.percIss, 3, 1);
    numero(29, 18, n.iss(), 11);
    numero(29, 31, n.total, 11);
    ImprimeTexto(29, 44, QStringLiteral("1,5"));
    numero(29, 49, n.irrf(), 11);
    numero(29, 69, n.total - n.irrf(), 12);
}

bool ImprimeNotaServicos(BaseDados& base, Tabela& aditivo)
{
    if (!Dialogo().confirma(QStringLiteral("Imprimir Nota Fiscal de Serviços ?")))
        return false;
    if (!aditivo.nulo(QStringLiteral("Num_Nota"))
        && !Dialogo().confirma(QStringLiteral("Nota Fiscal já emitida no formul.") + aditivo.texto(QStringLiteral("Num_Nota"))
                               + QStringLiteral(", Reemitir ?")))
        return false;
    const int filial = int(aditivo.inteiro(QStringLiteral("Filial")));
    NotaServicos n;
    n.codAditiv = aditivo.texto(QStringLiteral("Cod_Aditiv"));
    n.dataCad = aditivo.data(QStringLiteral("Data_Cad"));
    for (const ItemAditivo& i : AbreItensAditivo(base, filial, n.codAditiv))
        n.total += i.adValorem;
    {
        Consulta c(base,
                   QStringLiteral("SELECT NOME, ENDERECO, Numero, Complemento, CIDADE, COD_CEPEND, ESTADO, CGC, INSC_EST, "
                                  "Simples FROM Clifor WHERE Filial = ? AND Cod_Clifor = ?"),
                   {filial, aditivo.inteiro(QStringLiteral("Contratant"))});
        if (c.executa() && c.proximo()) {
            n.nome = c.texto(QStringLiteral("NOME"));
            n.endereco = c.texto(QStringLiteral("ENDERECO"));
            n.numero = c.texto(QStringLiteral("Numero"));
            n.complemento = c.texto(QStringLiteral("Complemento"));
            n.cidade = c.texto(QStringLiteral("CIDADE"));
            n.cep = c.texto(QStringLiteral("COD_CEPEND"));
            n.estado = c.texto(QStringLiteral("ESTADO"));
            n.cgc = c.texto(QStringLiteral("CGC"));
            n.inscEst = c.texto(QStringLiteral("INSC_EST"));
            n.simples = c.logico(QStringLiteral("Simples"));
        }
    }
    n.percIss = Dinheiro::deVariant(
        Consulta::escalar(base, QStringLiteral("SELECT PERC_ISSQN FROM Filial WHERE Filial = ?"), {filial}));
    // Refused before it takes a number: a total, tax or net past the range would be no amount.
    if ((n.total - n.irrf()).foraDoLimite() || n.iss().foraDoLimite()) {
        Dialogo().erro(MensagemValorForaDoLimite);
        return false;
    }

    // The branch row's lock, asked about like EditaRegistro; given up, nothing is printed.
    const QString trava = QString::number(filial);
    const bool propria = base.possuiTrava(QStringLiteral("filial"), trava);
    while (!propria && !base.travaRegistro(QStringLiteral("filial"), trava))
        if (!Dialogo().okCancela(QStringLiteral("Existe outro usuário alterando este registro"),
                                 QStringLiteral("Registro bloqueado")))
            return false;
    QString erro;
    qint64 numero = -1;
    auto grava = [&]() {
        numero = base.proximoNumero(QStringLiteral("Filial"), {QStringLiteral("Filial")}, {filial},
                                    QStringLiteral("UltimaNota"), &erro);
        if (numero < 0)
            return false;
        Consulta u(base, QStringLiteral("UPDATE Aditivo SET Num_Nota = ? WHERE Filial = ? AND Cod_Aditiv = ?"),
                   {numero, filial, n.codAditiv});
        return u.executa(&erro);
    };
    GuardaOperacao operacao(base, &erro, GuardaOperacao::Propria);
    const bool ok = operacao.ativa() && grava() && operacao.confirma(&erro);
    if (!propria)
        base.liberaRegistro(QStringLiteral("filial"), trava);
    if (!ok) {
        operacao.desfaz();
        Dialogo().erro(erro);
        return false;
    }
    aditivo.atualiza();

    EstadoImpressao& e = Impressao();
    e.TipoImpressao = 'T';
    e.TamanhoPagina = 33;
    e.ColunasPagina = 80;
    Sessao().NumeroPagina = 1;
    Sessao().LinhaAtual = 1;
    EscolheImpressora();
    AbreImpressao();
    LimpaPagina();
    MontaNotaServicos(n);
    DescarregaPagina();
    FechaImpressao();
    return true;
}
