/*
 * Backs the printer-choice dialog, one EscolhaImpressao per dialog. aoMostrar fills the printer
 * list, always ending with the VISUALIZAR entry, and sets the radio buttons and line count from
 * the shared EstadoImpressao. The escolhe* handlers keep each radio pair exclusive and reset the
 * line count. confirma checks that count and writes the choices back into EstadoImpressao and the
 * session. aceitaArquivo then decides whether an existing print file may be overwritten.
 */
#include "core/ImpressaoEscolha.h"

#include "core/DadosSessao.h"
#include "core/Impressao.h"
#include "core/Instalacao.h"
#include "core/Interacao.h"
#include "core/Layouts.h"

#include <QDir>
#include <QFileInfo>
#include <utility>

namespace {
// Added after the listed printers. Choosing it makes confirma set destination 'V' and makes
// escolheImpressora force text mode.
const QString kVisualizar = QStringLiteral("VISUALIZAR");

// Zero-pads to at least three digits: 66 gives "066", 5 gives "005", 1000 stays "1000".
QString tresDigitos(int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); }

// Only files are checked, and the match ignores case, so "SERVIDOR.TXT" also counts.
bool servidorPresente()
{
    const QDir d(Instalacao::diretorio());
    const QStringList arquivos = d.entryList(QDir::Files);
    for (const QString& a : arquivos)
        if (a.compare(QStringLiteral("Servidor.txt"), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
}  // namespace

// A -1 or out-of-range index gives an empty name, which confirma stores as the chosen printer.
QString EscolhaImpressao::impressoraSelecionada() const
{
    return indiceImpressora >= 0 && indiceImpressora < impressoras.size() ? impressoras[indiceImpressora] : QString();
}

// Setting a button that was not selected yet runs its click.
void EscolhaImpressao::marca(bool& botao, bool& par, void (EscolhaImpressao::*clique)())
{
    // The click runs only when the button was off before, so re-marking a selected button keeps
    // the line count the user typed.
    const bool ja = botao;
    botao = true;
    par = false;
    if (!ja)
        (this->*clique)();
}

void EscolhaImpressao::aoMostrar()
{
    DadosSessao& s = Sessao();
    EstadoImpressao& e = Impressao();
    CarregaDiretoriosImpressao();

    statusVisivel = true;
    statusVermelho = false;
    status = QStringLiteral("*** Impressão Local");
    pasta = QStringLiteral("Dir. de impressão: ") + s.DiretorioImpTmp;
    if (s.TerminalServer) {
        status = QStringLiteral("*** Impressão via TS Habilitada");
        statusVermelho = true;
        pasta = e.DirImpTmpCliente.isEmpty() ? QStringLiteral("Dir. de impressão:  \\\\tsclient\\c")
                                              : QStringLiteral("Dir. de impressão:  em \\\\tsclient\\") + e.DirImpTmpCliente;
    }
    // Checked after the TS test, so this status wins over both earlier ones but leaves the folder
    // text they set.
    if (servidorPresente()) {
        status = QStringLiteral("*** Impressão via TS Desabilitada");
        statusVermelho = true;
    }

    // Kept so a later show can reselect the same entry, provided the rebuilt list is still long
    // enough.
    const int lembrado = indiceImpressora;
    impressoras.clear();
    portas.clear();
    indiceImpressora = -1;

    bool doArquivo = false;
    const QStringList lista = ListaImpressoras(filasDoSistema ? filasDoSistema() : QStringList(), &doArquivo);

    // Any prefix other than SI or DC2 leaves both size buttons as they were.
    if (e.PrefixoImpressao == QString(QChar(ImpSI)))
        marca(rbCompacta, rbNormal, &EscolhaImpressao::escolheCompacta);
    else if (e.PrefixoImpressao == QString(QChar(ImpDC2)))
        marca(rbNormal, rbCompacta, &EscolhaImpressao::escolheNormal);
    if (e.TipoImpressao == 'T') {
        marca(rbTexto, rbGrafico, &EscolhaImpressao::escolheTexto);
    } else if (e.TipoImpressao == 'G') {
        orientacaoVisivel = true;
        marca(rbGrafico, rbTexto, &EscolhaImpressao::escolheGrafico);
    }
    // With neither button set, portrait is chosen whatever OrientacaoPapel holds.
    if (orientacaoVisivel) {
        if (!rbRetrato && !rbPaisagem)
            marca(rbRetrato, rbPaisagem, &EscolhaImpressao::escolheRetrato);
        else if (e.OrientacaoPapel == 'R')
            marca(rbRetrato, rbPaisagem, &EscolhaImpressao::escolheRetrato);
        else if (e.OrientacaoPapel == 'P')
            marca(rbPaisagem, rbRetrato, &EscolhaImpressao::escolhePaisagem);
    }
    if (e.LinhasPorPagina == 0)
        e.LinhasPorPagina = 66;
    linhas = tresDigitos(e.LinhasPorPagina);

    // Linux queues have no ports: each entry is its own port.
    impressoras = lista;
    portas = lista;
    impressoras << kVisualizar;

    // Outside TS with no valid remembered index, the last entry (VISUALIZAR) is chosen. Under TS
    // the index stays -1 and nothing is selected.
    if (lembrado >= 0 && lembrado < impressoras.size())
        indiceImpressora = lembrado;
    else if (!s.TerminalServer)
        indiceImpressora = impressoras.size() - 1;
}

void EscolhaImpressao::escolheGrafico()
{
    rbGrafico = true;
    rbTexto = false;
    orientacaoVisivel = true;
    const EstadoImpressao& e = Impressao();
    if (!rbRetrato && !rbPaisagem) {
        rbRetrato = true;
    } else if (e.OrientacaoPapel == 'R') {
        rbRetrato = true;
        rbPaisagem = false;
    } else if (e.OrientacaoPapel == 'P') {
        rbPaisagem = true;
        rbRetrato = false;
    }
    // Compact graphic gives 099 whatever the orientation, while escolheCompacta gives 099 only for
    // landscape.
    linhas = rbCompacta ? QStringLiteral("099") : QStringLiteral("066");
    linhasSomenteLeitura = true;
    impressorasHabilitadas = false;
    if (!abreDialogoImpressora)
        return;
    // The result sets the flags that aceitaArquivo reads; a refusal marks the choice as cancelled.
    if (abreDialogoImpressora()) {
        impressoraEscolhida = true;
        impressoraCancelada = false;
    } else {
        impressoraCancelada = true;
    }
}

bool EscolhaImpressao::aceitaArquivo(const QString& arquivo)
{
    // The run has a printer: an earlier Cancelar has nothing left to say.
    impressoraCancelada = false;
    // std::exchange clears the flag, so a printer just picked in the dialog lets exactly one file
    // through without the overwrite question.
    if (std::exchange(impressoraEscolhida, false) || arquivo.isEmpty() || !QFileInfo::exists(arquivo))
        return true;
    if (Dialogo().confirma(QStringLiteral("O arquivo \"%1\" já existe. Deseja substituí-lo?\n"
                                          "(Não: escolher outra impressora ou outro arquivo)")
                               .arg(QDir::toNativeSeparators(arquivo)),
                           QStringLiteral("Tipo de Impressão")))
        return true;
    // Answering no reopens the printer dialog. Only a refusal there, or having no dialog at all,
    // rejects the file.
    if (abreDialogoImpressora && abreDialogoImpressora())
        return true;
    impressoraCancelada = true;
    return false;
}

void EscolhaImpressao::escolheTexto()
{
    rbTexto = true;
    rbGrafico = false;
    orientacaoVisivel = false;
    impressorasHabilitadas = true;
    linhas = QStringLiteral("066");
    linhasSomenteLeitura = false;
}

void EscolhaImpressao::escolheRetrato()
{
    rbRetrato = true;
    rbPaisagem = false;
    linhas = QStringLiteral("066");
}

void EscolhaImpressao::escolhePaisagem()
{
    rbPaisagem = true;
    rbRetrato = false;
    linhas = QStringLiteral("058");
}

void EscolhaImpressao::escolheCompacta()
{
    rbCompacta = true;
    rbNormal = false;
    if (rbGrafico && rbPaisagem)
        linhas = QStringLiteral("099");
}

void EscolhaImpressao::escolheNormal()
{
    rbNormal = true;
    rbCompacta = false;
    if (rbGrafico)
        linhas = QStringLiteral("066");
}

void EscolhaImpressao::escolheImpressora(int indice)
{
    indiceImpressora = indice;
    // Preview output is text only, so this switches back to text mode and re-enables the printer
    // list.
    if (impressoraSelecionada() == kVisualizar)
        escolheTexto();
}

void EscolhaImpressao::clicaStatus()
{
    // Turns TS off for the rest of the session, so confirma no longer turns a text port
    // destination into 'T'. The folder text is not updated.
    Sessao().TerminalServer = false;
    statusVisivel = false;
}

bool EscolhaImpressao::confirma()
{
    bool ok = false;
    // Surrounding spaces are ignored: " 58 " gives 58, "abc" fails the parse, and "0" passes the
    // parse but is refused below.
    const int n = linhas.trimmed().toInt(&ok);
    if (!ok) {
        Dialogo().erro(QStringLiteral("\"%1\" não é um número de linhas por página válido.").arg(linhas.trimmed()));
        return false;
    }
    if (n < 1) {
        Dialogo().erro(QStringLiteral("O número de linhas por página deve ser maior que zero."));
        return false;
    }
    DadosSessao& s = Sessao();
    EstadoImpressao& e = Impressao();
    e.PrefixoImpressao = QString(QChar(rbNormal ? ImpDC2 : ImpSI));
    e.TipoImpressao = rbGrafico ? 'G' : 'T';
    e.OrientacaoPapel = rbPaisagem ? 'P' : 'R';
    e.LinhasPorPagina = n;
    s.ImpressoraEscolhida = impressoraSelecionada();
    // The port uses the same index as the printer, since portas is a copy of the listed entries;
    // VISUALIZAR has no port, so it gets an empty one.
    s.PortaImpressao = indiceImpressora >= 0 && indiceImpressora < portas.size() ? portas[indiceImpressora] : QString();
    e.DestinoImpressao = 'I';
    if (s.ImpressoraEscolhida == kVisualizar)
        e.DestinoImpressao = 'V';
    // Only text output to a port goes through the TS file. Graphic output under TS keeps 'I'.
    if (e.DestinoImpressao == 'I' && e.TipoImpressao == 'T' && s.TerminalServer)
        e.DestinoImpressao = 'T';
    return true;
}

// Limited to 1..99: 0 becomes 1 and 150 becomes 99.
void ConfirmaQuantidadeCopias(int quantidade) { Sessao().QuantidadeCopias = std::clamp(quantidade, 1, 99); }
