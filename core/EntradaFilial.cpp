#include "core/EntradaFilial.h"

#include "core/Acesso.h"
#include "core/DadosSessao.h"
#include "core/Declaracao.h"
#include "core/Edicoes.h"
#include "core/Impressao.h"
#include "core/Instalacao.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"
#include "core/ScriptsSql.h"
#include "core/TDMFilial.h"
#include "core/Tabela.h"

#include <QFileInfo>
#include <QSettings>

Dinheiro ValorUltimoFechamento;

namespace {
const QString UsuarioEstagiario = QStringLiteral("ESTAGI");
}

QString CidadeEdicao132()
{
    QSettings ini(Instalacao::arquivoConfiguracao(), QSettings::IniFormat);
    return ini.value(QStringLiteral("Sessao/CidadeEdicao132")).toString();
}

void MostraAberturaCaixa(const QDate& hoje)
{
    QObject* janela = Janelas().obtem(QStringLiteral("TfoAberturaCaixa"));
    if (!janela)
        return;
    janela->setProperty("dia", hoje);
    Janelas().mostra(QStringLiteral("TfoAberturaCaixa"), Exibicao::Modal);
}

void VerificaScripts()
{
    ListaScripts lista(BaseDados::Norvel());
    QString erro;
    if (!lista.carrega(&erro)) {
        Dialogo().erro(erro);
        return;
    }
    if (lista.pendentes() < 1)
        return;
    Dialogo().mensagem(AvisoScriptsPendentes(lista.pendentes()));
    Janelas().abre(QStringLiteral("TFoScript"), Exibicao::Modal);
}

DecisaoMenu DecideMenu(int edicao, bool acesso38, const QString& nivel, const QString& usuario,
                       const QString& cidadeFilial, const QString& cidadeEdicao)
{
    const bool lojas = EdicaoRedeDeLojas(edicao);
    if (lojas && !acesso38)
        return {QStringLiteral("TMenuBaixaDupli"), true};
    if (lojas && nivel != QLatin1String("ADM"))
        return {QStringLiteral("TMenuConRecLojas"), true};
    if (edicao == EdicaoVolbren && cidadeFilial.toUpper() == cidadeEdicao)
        return {QStringLiteral("TMenuConRecVolbrenFilial"), true};
    if (edicao == EdicaoVolbren && usuario != UsuarioEstagiario)
        return {QStringLiteral("TMenuSistema"), false};
    if (edicao == EdicaoVolbren)
        return {QStringLiteral("TMenuConRecVolbrenEstag"), true};
    return {QStringLiteral("TMenuSistema"), false};
}

QString EntradaListaFilial(int filial, const QString& nome)
{
    return QStringLiteral("%1").arg(filial, 3, 10, QLatin1Char('0')) + QLatin1Char('-') + nome;
}

EntradaFilial::EntradaFilial(TDMFilial& dm)
    : m_dm(&dm)
{
    pedeSenha = [](int codigo, int filial) { return PedeSenhaAcesso(codigo, filial); };
    abreMenu = [](const DecisaoMenu& d) {
        Janelas().abre(d.janela, d.janela == QLatin1String("TMenuSistema") ? Exibicao::Centrada : Exibicao::Faixa);
    };
}

bool EntradaFilial::aoExibir(QString* erro)
{
    if (!m_dm->abreTabelasFilial(erro))
        return false;
    // The code-range table is only checked here, then closed again.
    if (Declaracao(QStringLiteral("LIMITCOD.DB"))) {
        Tabela limites(m_dm->Filial.base(), QStringLiteral("LIMITCOD.DB"));
        limites.abre();
        limites.fecha();
    }
    if (m_selecionada >= 0)
        return true;
    m_entradas.clear();
    m_filiais.clear();
    Tabela& f = m_dm->Filial;
    const int atual = f.posicao();
    for (f.primeiro(); !f.fim(); f.proximo()) {
        const int numero = static_cast<int>(f.inteiro(QStringLiteral("Filial")));
        m_filiais << numero;
        m_entradas << EntradaListaFilial(numero, f.texto(QStringLiteral("Nome")));
    }
    if (!f.vazia())
        f.vaiPara(atual);
    m_selecionada = m_entradas.isEmpty() ? -1 : 0;
    return true;
}

EntradaFilial::Resultado EntradaFilial::confirma()
{
    DadosSessao& ses = Sessao();
    Tabela& f = m_dm->Filial;

    // The branch of the chosen entry, by its number.
    const bool achou = m_selecionada >= 0 && m_selecionada < m_filiais.size() && f.aberta()
                       && m_dm->posicionaFilial(m_filiais.at(m_selecionada));
    if (!achou) {
        verificaScripts();
        return Resultado::SoScripts;
    }
    const int filial = static_cast<int>(f.inteiro(QStringLiteral("Filial")));
    const int edicao = static_cast<int>(f.inteiro(QStringLiteral("FATMODNF")));

    // Access code 38 for the branch being entered; the store editions go on reduced.
    const bool acesso38 = pedeSenha(38, filial);
    if (!acesso38 && !EdicaoRedeDeLojas(edicao))
        return Resultado::Fica;

    // The branch part of the session and the text-print defaults.
    m_listaHabilitada = false;
    Impressao().TipoImpressao = 'T';
    Impressao().PrefixoImpressao = QString(QChar(ImpDC2));
    ses.CodigoFilial = filial;
    ses.CodigoFilialTexto = QString::number(filial);
    ses.NomeFilial = f.texto(QStringLiteral("Nome"));
    ses.EdicaoFilial = edicao;
    const int modeloNf = static_cast<int>(f.inteiro(QStringLiteral("ModeloNF")));
    ses.CodModeloDuplicata = modeloNf != 0 ? modeloNf : edicao;
    ses.TerminalServer = f.logico(QStringLiteral("TermServ"));
    ses.DiretorioCliente = f.texto(QStringLiteral("DirCobol"));
    if (QFileInfo::exists(Instalacao::arquivoAoLado(QStringLiteral("Servidor.txt"))))
        ses.TerminalServer = false;

    // The day's cash opening, where the branch keeps a cash register.
    if (f.logico(QStringLiteral("FechaCaixa")) && acesso38 && !aberturaDeCaixa())
        return Resultado::Fica;

    // The window hides and the edition's menu opens.
    if (escondeJanela)
        escondeJanela();
    const DecisaoMenu d = DecideMenu(edicao, acesso38, ses.NivelUsuario, ses.CodigoUsuario,
                                     f.texto(QStringLiteral("Fil_Cidade")), CidadeEdicao132());
    if (d.defineSistema) {
        ses.SistemaAtual = QStringLiteral("0");
        ses.TituloSistema = QStringLiteral("CONTAS A RECEBER");
    }
    if (abreMenu)
        abreMenu(d);

    // The pending update scripts.
    verificaScripts();
    return Resultado::MenuAberto;
}

bool EntradaFilial::aberturaDeCaixa()
{
    m_caixaAberto = true;
    Tabela caixa(m_dm->Filial.base(), QStringLiteral("FechCaix.db"));
    QString erro;
    if (!caixa.abre(&erro)) {
        Dialogo().erro(erro);
        return false;
    }
    caixa.ultimo();
    const QDate hoje = this->hoje();
    const bool temDia = !caixa.vazia();
    const QDate ultimo = temDia ? caixa.data(QStringLiteral("Data")) : QDate();
    const Dinheiro fechamento = temDia ? caixa.dinheiro(QStringLiteral("Vlr_Fechamento")) : Dinheiro();
    caixa.fecha();
    if (ultimo != hoje) {
        ValorUltimoFechamento = fechamento;
        aberturaCaixa(hoje);
        return true;
    }
    if (fechamento > Dinheiro()) {
        Dialogo().mensagem(QStringLiteral("Caixa já fechado"));
        return pedeSenha(151, -1);
    }
    return true;
}

void EntradaFilial::fecha()
{
    m_dm->fechaTabelas();
    m_caixaAberto = false;
}
