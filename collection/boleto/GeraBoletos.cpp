#include "collection/boleto/GeraBoletos.h"

#include "collection/boleto/EmissaoBoleto.h"
#include "collection/boleto/TBoleto.h"
#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Impressao.h"
#include "core/Instalacao.h"
#include "core/Interacao.h"

#include <QSettings>

namespace {

QVariantMap linha(const Consulta& q, const QStringList& campos)
{
    QVariantMap m;
    for (const QString& c : campos)
        m.insert(c.toUpper(), q.valor(c));
    return m;
}

qint64 inteiroOu(const QString& t, qint64 padrao)
{
    bool ok = false;
    const qint64 v = t.trimmed().toLongLong(&ok);
    return ok ? v : padrao;
}

Dinheiro dinheiro(const QVariant& v) { return Dinheiro::deVariant(v); }

const QStringList CamposTitulo = {
    QStringLiteral("Filial"), QStringLiteral("SISTEMA"), QStringLiteral("Cod_Clifor"), QStringLiteral("DUPLICATA"),
    QStringLiteral("DATA_ENT"), QStringLiteral("DATA_EMI"), QStringLiteral("DATA_VEN"), QStringLiteral("VALOR"),
    QStringLiteral("TIPO_VCTO"), QStringLiteral("PER_DESC"), QStringLiteral("DESCATEVCT"), QStringLiteral("OBS1"),
    QStringLiteral("OBS2"), QStringLiteral("Cod_Banco"), QStringLiteral("TDoc_Cod"), QStringLiteral("Nota")};
const QStringList CamposCliente = {
    QStringLiteral("NOME"), QStringLiteral("CGC"), QStringLiteral("INSC_EST"), QStringLiteral("DDDFone1"),
    QStringLiteral("TELEFONE1"), QStringLiteral("ENDERECO"), QStringLiteral("NUMERO"), QStringLiteral("COMPLEMENTO"),
    QStringLiteral("BAIRRO"), QStringLiteral("COD_CEPEND"), QStringLiteral("CIDADE"), QStringLiteral("ESTADO"),
    QStringLiteral("END_COB"), QStringLiteral("NUM_COB"), QStringLiteral("COMPLCOB"), QStringLiteral("BAICOB"),
    QStringLiteral("COD_CEPCOB"), QStringLiteral("CID_COB"), QStringLiteral("EST_COB")};

EnderecoEtiqueta etiqueta(const QVariantMap& c)
{
    EnderecoEtiqueta e;
    const auto t = [&c](const char* n) { return c.value(QString::fromLatin1(n)).toString(); };
    e.nome = t("NOME");
    e.endCob = t("END_COB");
    e.numCob = c.value(QStringLiteral("NUM_COB")).toInt();
    e.compCob = t("COMPLCOB");
    e.baiCob = t("BAICOB");
    e.cepCob = t("COD_CEPCOB");
    e.cidCob = t("CID_COB");
    e.estCob = t("EST_COB");
    e.endereco = t("ENDERECO");
    e.numero = c.value(QStringLiteral("NUMERO")).toInt();
    e.complemento = t("COMPLEMENTO");
    e.bairro = t("BAIRRO");
    e.cep = t("COD_CEPEND");
    e.cidade = t("CIDADE");
    e.estado = t("ESTADO");
    return e;
}

}  // namespace

QString BancoGraficoBoleto(int layout)
{
    switch (layout) {
    case 1: return QStringLiteral("001");
    case 3: return QStringLiteral("237");
    case 6: return QStringLiteral("041");
    case 8: return QStringLiteral("341");
    default: return {};
    }
}

GeraBoletos::GeraBoletos(BaseDados& base) : m_base(base) {}
GeraBoletos::~GeraBoletos() = default;

TBoleto& GeraBoletos::pagina()
{
    if (!m_pagina)
        m_pagina = std::make_unique<TBoleto>();
    return *m_pagina;
}

void GeraBoletos::LimpaDadosBoleto(DadosBoleto& d)
{
    d.ListaDocumentosBoleto = {};
    d.TitulosNoBoleto = 0;
    d.JurosDiaBoleto = {};
    d.ValorBoleto = {};
    d.Titulos.clear();
}

bool GeraBoletos::PreparaDadosBoleto(DadosBoleto& d, const QVariantMap& t, const QVariantMap& c, int edicao)
{
    const auto tx = [](const QVariantMap& m, const char* n) { return m.value(QString::fromLatin1(n)).toString(); };
    d.JurosDiaTitulo = {};
    d.TitulosNoBoleto += 1;
    const int n = d.TitulosNoBoleto;
    if (n < 13) {
        const size_t i = size_t((n - 1) / 3);
        d.ListaDocumentosBoleto[i] += tx(t, "DUPLICATA") + QStringLiteral(" de ")
                                      + t.value(QStringLiteral("DATA_ENT")).toDate().toString(QStringLiteral("dd/MM/yyyy"))
                                      + QStringLiteral(" / ");
    }
    const Dinheiro valor = dinheiro(t.value(QStringLiteral("VALOR")));
    if (d.EncargoMensal != 0 && !valor.zero()) {
        // Cut once from the exact quotient: 0,99995 is 0,99, where four decimals first give 1,00.
        const Dinheiro juros = valor.vezes(Dinheiro::deDoubleOuMarca(d.EncargoMensal), Dinheiro::deInteiro(3000), 2,
                                           Dinheiro::Arredondamento::Corte);
        if (juros.foraDoLimite())
            return false;
        d.JurosDiaTitulo = juros;
    }
    d.LocalPagamento = QStringLiteral("PAGAVEL EM QUALQUER AGENCIA ATE O VENCIMENTO");
    if (edicao == EdicaoBoletoFone)
        d.LocalPagamento += QStringLiteral(" OU NA LOJA");
    d.DataVencimento = t.value(QStringLiteral("DATA_VEN")).toDate();
    d.LimiteDescontoBoleto = d.DataVencimento.addDays(-t.value(QStringLiteral("DESCATEVCT")).toInt());
    d.TipoVencimento = tx(t, "TIPO_VCTO");
    d.DataEmissao = t.value(QStringLiteral("DATA_EMI")).toDate();
    d.NumeroDocumento = tx(t, "DUPLICATA");
    d.PercentualDesconto = dinheiro(t.value(QStringLiteral("PER_DESC")));
    d.CodigoSacado = t.value(QStringLiteral("COD_CLIFOR")).toInt();
    d.Obs1 = tx(t, "OBS1");
    d.Obs2 = tx(t, "OBS2");
    d.CodBanco = t.value(QStringLiteral("COD_BANCO")).toInt();
    d.Nota = t.value(QStringLiteral("NOTA")).toLongLong();
    d.NomeSacado = tx(c, "NOME");
    d.CgcSacado = tx(c, "CGC");
    d.InscricaoSacado = tx(c, "INSC_EST");
    d.FoneSacado = tx(c, "DDDFONE1") + QLatin1Char(' ') + tx(c, "TELEFONE1");
    const bool cobranca = !tx(c, "END_COB").isEmpty();
    const auto endereco = [&](const char* rua, const char* num, const char* comp, const char* bairro, const char* cep,
                              const char* cidade, const char* estado) {
        d.EnderecoSacado = tx(c, rua) + QLatin1Char(',') + QString::number(c.value(QString::fromLatin1(num)).toInt())
                           + QLatin1Char(' ') + tx(c, comp);
        if (!tx(c, bairro).isEmpty())
            d.EnderecoSacado += QStringLiteral(" - ") + tx(c, bairro);
        d.CepSacado = tx(c, cep);
        d.CidadeSacado = tx(c, cidade);
        d.EstadoSacado = tx(c, estado);
    };
    if (cobranca)
        endereco("END_COB", "NUM_COB", "COMPLCOB", "BAICOB", "COD_CEPCOB", "CID_COB", "EST_COB");
    else
        endereco("ENDERECO", "NUMERO", "COMPLEMENTO", "BAIRRO", "COD_CEPEND", "CIDADE", "ESTADO");
    d.JurosDiaBoleto += d.JurosDiaTitulo;
    d.ValorBoleto += valor;
    d.Titulos << ChaveDuplicata{t.value(QStringLiteral("FILIAL")).toInt(), tx(t, "SISTEMA"), d.CodigoSacado,
                                tx(t, "DUPLICATA"), t.value(QStringLiteral("DATA_ENT")).toDate()};
    return true;
}

bool GeraBoletos::selecionaEAgrupa(const FaixasBoleto& f)
{
    const DadosSessao& s = Sessao();
    QString sql = QStringLiteral("SELECT ") + CamposTitulo.join(QStringLiteral(", "))
                  + QStringLiteral(" FROM Duplicat WHERE Filial = ? AND SISTEMA = ? AND Cod_Clifor BETWEEN ? AND ? "
                                   "AND DUPLICATA <= ? AND DATA_ENT BETWEEN ? AND ? AND DATA_VEN BETWEEN ? AND ?");
    // An empty first number is no bound (an empty text is bound as NULL).
    if (!f.duplicataInicial.isEmpty())
        sql += QStringLiteral(" AND DUPLICATA >= ?");
    if (!f.emitirJaEmitido)
        sql += QStringLiteral(" AND (EmitiuBoleto IS NULL OR EmitiuBoleto = ?)");
    static const char* const ordens[] = {"Cod_Clifor", "DATA_ENT", "DATA_VEN", "Cod_Banco"};
    sql += QStringLiteral(" ORDER BY ") + QString::fromLatin1(ordens[int(f.ordem)])
           + QStringLiteral(", Cod_Clifor, DUPLICATA, DATA_ENT");
    const QString dupFim = f.duplicataFinal.isEmpty() ? QStringLiteral("zzzzzzzzzz") : f.duplicataFinal;
    QVariantList v{s.CodigoFilial, s.SistemaAtual, inteiroOu(f.codigoInicial, 0), inteiroOu(f.codigoFinal, 999999),
                   dupFim, f.emissaoInicial, f.emissaoFinal, f.vencimentoInicial, f.vencimentoFinal};
    if (!f.duplicataInicial.isEmpty())
        v << f.duplicataInicial;
    if (!f.emitirJaEmitido)
        v << false;
    Consulta q(m_base, sql, v);
    QString erro;
    if (!q.executa(&erro)) {
        Dialogo().erro(erro);
        return false;
    }
    const qint64 docIni = inteiroOu(f.documentoInicial, 0), docFim = inteiroOu(f.documentoFinal, 999999);
    const qint64 bcoIni = inteiroOu(f.bancoInicial, 0), bcoFim = inteiroOu(f.bancoFinal, 99999999);
    const bool agrupa = f.agrupa && f.ordem == OrdemBoleto::Vencimento;
    QDate vencAnterior;
    int clienteAnterior = -1;
    EnderecoEtiqueta etiquetaPendente;
    // Nothing is printed when a slip's amount leaves the money range.
    const auto foraDoLimite = [] {
        Dialogo().erro(MensagemValorForaDoLimite);
        return false;
    };
    const auto fecha = [&] {
        if (!m_dados.ValorBoleto.zero()) {
            if (!m_dados.descontoBoleto())
                return false;
            m_boletos << m_dados;
            m_etiquetas << etiquetaPendente;
        }
        LimpaDadosBoleto(m_dados);
        return true;
    };
    while (q.proximo()) {
        const QVariantMap t = linha(q, CamposTitulo);
        const int edicao = s.EdicaoFilial;
        if (t.value(QStringLiteral("TIPO_VCTO")).toString() == QLatin1String("A")
            && t.value(QStringLiteral("DATA_VEN")).toDate() == t.value(QStringLiteral("DATA_ENT")).toDate()
            && edicao != EdicaoBoletoAVistaSempre && !(edicao == EdicaoBoletoImprimeAVista && f.imprimirAVista))
            continue;
        const qint64 banco = t.value(QStringLiteral("COD_BANCO")).toLongLong();
        if (f.ordem == OrdemBoleto::Banco && banco > bcoFim)
            break;
        const qint64 doc = t.value(QStringLiteral("TDOC_COD")).toLongLong();
        if (doc < docIni || doc > docFim || banco < bcoIni || banco > bcoFim)
            continue;
        Consulta qc(m_base, QStringLiteral("SELECT ") + CamposCliente.join(QStringLiteral(", "))
                                + QStringLiteral(" FROM Clifor WHERE Filial = ? AND Cod_Clifor = ?"),
                    {s.CodigoFilial, t.value(QStringLiteral("COD_CLIFOR"))});
        QVariantMap c;
        if (qc.executa() && qc.proximo())
            c = linha(qc, CamposCliente);
        const QDate venc = t.value(QStringLiteral("DATA_VEN")).toDate();
        const int cliente = t.value(QStringLiteral("COD_CLIFOR")).toInt();
        if (agrupa) {
            if (m_dados.TitulosNoBoleto > 0 && venc == vencAnterior && cliente == clienteAnterior) {
                if (!PreparaDadosBoleto(m_dados, t, c, edicao))
                    return foraDoLimite();
            } else {
                if (m_dados.TitulosNoBoleto > 0 && !fecha())
                    return foraDoLimite();
                vencAnterior = venc;
                clienteAnterior = cliente;
                if (!PreparaDadosBoleto(m_dados, t, c, edicao))
                    return foraDoLimite();
            }
            etiquetaPendente = etiqueta(c);
        } else {
            if (!PreparaDadosBoleto(m_dados, t, c, edicao))
                return foraDoLimite();
            etiquetaPendente = etiqueta(c);
            if (!fecha())
                return foraDoLimite();
        }
    }
    if (agrupa && m_dados.TitulosNoBoleto > 0 && !fecha())
        return foraDoLimite();
    return true;
}

bool GeraBoletos::imprimeGrafico(DadosBoleto& d, const QString& banco)
{
    NumerosBoleto n;
    CamposBoleto conta;
    if (!ReservaNumerosBoleto(m_base, Sessao().CodigoFilial, d.CodBanco, banco, d.Titulos, d.DataVencimento,
                              d.ValorBoleto, &n, &conta))
        return false;
    d.NossoNumero = n.nossoNumero;
    d.CodigoBarrasBoleto = n.codigoBarras;
    d.LinhaDigitavel = n.linhaDigitavel;
    if (banco == QLatin1String("237"))
        d.LocalPagamento = QStringLiteral("PAGÁVEL PREFERENCIALMENTE NA REDE BRADESCO OU BRADESCO EXPRESSO");
    CedenteBoleto cedente;
    Consulta qf(m_base, QStringLiteral("SELECT NOME, CGC FROM Filial WHERE Filial = ?"), {Sessao().CodigoFilial});
    if (qf.executa() && qf.proximo()) {
        cedente.nome = qf.valor(0).toString();
        cedente.cgc = qf.valor(1).toString();
    }
    QSettings ini(Instalacao::arquivoConfiguracao(), QSettings::IniFormat);
    cedente.atendimentoBanrisul = ini.value(QStringLiteral("Boleto/AtendimentoBanrisul")).toString();
    TBoleto& p = pagina();
    p.PreencheBoleto(banco, d, conta, cedente);
    VisualizaRelatorio(p.relatorio());
    if (!Dialogo().confirma(QStringLiteral("Desejas Imprimir?")))
        return false;
    return ImprimeRelatorio(p.relatorio());
}

bool GeraBoletos::executa(const FaixasBoleto& f, const TmpValores& valores)
{
    if (f.layout < 0 || f.layout > 11) {
        Dialogo().aviso(QStringLiteral("Falta escolher o banco"));
        return false;
    }
    for (const char* t : {"Duplicat.DB", "Clifor.DB", "Banco.DB", "Filial.DB"})
        m_base.garanteDeclarada(QString::fromLatin1(t));
    DadosSessao& s = Sessao();
    m_dados = DadosBoleto();
    m_boletos.clear();
    m_etiquetas.clear();
    m_marcados.clear();
    m_dados.EncargoMensal = valores.valor(1).paraDouble();
    m_dados.TaxaBancaria = valores.valor(3);
    m_dados.DiasProtestoBoleto = int(valores.valor(4).decimos4() / 10000);
    m_dados.Acrescimo = valores.valor(5);
    m_dados.AcrescimoAbaixoDe = valores.valor(6);
    m_dados.Desconto = valores.valor(7);
    m_dados.CodigoFornecedor = int(inteiroOu(f.fornecedor, 0));

    const int edicao = s.EdicaoFilial;
    // The titles first: a run that finds none says so before any printer is asked for.
    if (!selecionaEAgrupa(f))
        return false;
    if (m_boletos.isEmpty()) {
        Dialogo().mensagem(QStringLiteral("Nenhum título para emitir boleto nas faixas escolhidas (os que já têm boleto "
                                          "só saem com \"Emitir boleto ja emitido\")."));
        return false;
    }
    Impressao().TipoImpressao = edicao == EdicaoBoletoGrafico191 || edicao == EdicaoBoletoGrafico218 ? 'G' : 'T';
    EscolheImpressora();
    const bool texto = Impressao().TipoImpressao == 'T';
    // In graphic mode too: the run's boletos go into one job of the printer chosen for it.
    AbreImpressao();
    const QString bancoGrafico = texto ? QString() : BancoGraficoBoleto(f.layout);
    const LayoutBoletoTexto layout = LayoutTextoBoleto(f.layout);
    QList<int> etiquetados;
    for (int i = 0; i < m_boletos.size(); ++i) {
        DadosBoleto& d = m_boletos[i];
        d.ClientesEtiquetados = etiquetados;
        bool saiu = false;
        if (!bancoGrafico.isEmpty()) {
            saiu = imprimeGrafico(d, bancoGrafico);
        } else {
            ContextoBoletoTexto c;
            c.edicao = edicao;
            c.ultimoBoleto = i == m_boletos.size() - 1;
            c.etiqueta = m_etiquetas.value(i);
            c.perguntouPosicionamento = &perguntouPosicionamento;
            Consulta qf(m_base, QStringLiteral("SELECT FIL_CIDADE FROM Filial WHERE Filial = ?"), {s.CodigoFilial});
            if (qf.executa() && qf.proximo())
                c.cidadeFilial = qf.valor(0).toString();
            layout(d, c);
            saiu = !ImpressaoFalhou();
        }
        etiquetados = d.ClientesEtiquetados;
        // Only the titles whose boleto came out: a failed one comes back in the next run.
        if (saiu && MarcaEmitiuBoleto(m_base, d.Titulos))
            m_marcados << d.Titulos;
    }
    if (texto) {
        if (f.layout != 10 && edicao != EdicaoBoletoSemFechamento) {
            LimpaPagina();
            ImprimeTexto(1, 1, QString(QChar(ImpDC2)));
            ImprimeTexto(1, 2, QString(QChar(ImpESC)) + QLatin1Char('2'));
            DescarregaPagina();
        }
    }
    FechaImpressao();
    return true;
}
