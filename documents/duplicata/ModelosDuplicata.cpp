#include "documents/duplicata/ModelosDuplicata.h"

#include "core/Configuracao.h"
#include "core/DadosSessao.h"
#include "core/Formata.h"
#include "core/Impressao.h"
#include "core/Interacao.h"
#include "core/ValorPorExtenso.h"

#include <algorithm>

namespace {
using K = ConteudoCampo;
using C = CondicaoCampo;

QString campo(const QVariantMap& m, const char* nome) { return SemControles(m.value(QString::fromLatin1(nome)).toString()); }
Dinheiro dinheiro(const QVariantMap& m, const char* nome) { return Dinheiro::deVariant(m.value(QString::fromLatin1(nome))); }
QString data(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

struct Endereco {
    QString rua, numero, complemento, bairro, cidade, estado, cep;
    bool cobranca = false;
};

Endereco endereco(const ContextoDuplicata& c, bool soPrincipal)
{
    const QVariantMap& k = c.cliente;
    Endereco e;
    e.cobranca = !soPrincipal && !campo(k, "END_COB").trimmed().isEmpty();
    if (e.cobranca) {
        e.rua = campo(k, "END_COB");
        e.numero = campo(k, "NUM_COB");
        e.complemento = campo(k, "COMPLCOB");
        e.bairro = campo(k, "BAICOB");
        e.cidade = campo(k, "CID_COB");
        e.estado = campo(k, "EST_COB");
        e.cep = campo(k, "COD_CEPCOB");
    } else {
        e.rua = campo(k, "ENDERECO");
        e.numero = campo(k, "NUMERO");
        e.complemento = campo(k, "COMPLEMENTO");
        e.bairro = campo(k, "BAIRRO");
        e.cidade = campo(k, "CIDADE");
        e.estado = campo(k, "ESTADO");
        e.cep = campo(k, "COD_CEPEND");
    }
    return e;
}

// The street compositions S1 to S6; 7 is the full draft's.
QString rua(const Endereco& e, int s)
{
    const QString principal = e.cobranca ? e.rua : e.rua.trimmed();
    switch (s) {
    case 1:
        return principal + QStringLiteral(", ") + e.numero;
    case 2:
        return e.rua + QStringLiteral(", ") + e.numero + (e.bairro.isEmpty() ? QString() : QStringLiteral(" - ") + e.bairro);
    case 3:
        return e.rua.trimmed() + QStringLiteral(", ") + e.numero + QStringLiteral("  ") + e.complemento;
    case 4:
        return principal + QStringLiteral(", ") + e.numero + QLatin1Char(' ') + e.complemento;
    case 5:
        return e.rua + QStringLiteral(", ") + e.numero + (e.complemento.isEmpty() ? QString() : QStringLiteral(" - ") + e.complemento);
    case 6:
        return e.rua + (e.numero.toInt() > 0 ? QStringLiteral(", ") + e.numero : QString())
               + (e.complemento.isEmpty() ? QString() : QLatin1Char(' ') + e.complemento)
               + (e.bairro.isEmpty() ? QString() : QStringLiteral(" - ") + e.bairro);
    default:
        return (e.rua + QStringLiteral(", ") + e.numero.trimmed()
                + (e.complemento.isEmpty() ? QString() : QStringLiteral(", ") + e.complemento)
                + (e.bairro.isEmpty() ? QString() : QStringLiteral(" - ") + e.bairro))
            .left(49);
    }
}

QString numero(const char* padrao, Dinheiro v) { return FormataPadrao(QString::fromLatin1(padrao), v); }

QString cidadePraca()
{
    return SemControles(ParametroTexto(QStringLiteral("Norvel"), QString::number(Sessao().CodigoFilial), QStringLiteral("CidadePraca")));
}

Dinheiro valorDesconto(const ContextoDuplicata& c)
{
    return Dinheiro::deDouble(dinheiro(c.titulo, "PER_DESC").paraDouble() * ValorTitulo(c).paraDouble() / 100.0);
}

// --- the layouts

// Fields shared by the simple draft and layout 10 (same form, other issuer lines).
const ModeloTexto kRascunho{
    {}, 33, 80, 18, AvisoModelo::Nenhum, false,
    {
        {6, 40, K::DataEmissao, "Data de Emissao: "},
        {10, 6, K::Texto, "   Vlr. Nota     Nota        Valor      Duplicata     Vencimento "},
        {11, 6, K::ValorNota, nullptr, "%12.2f"},
        {11, 21, K::Nota, nullptr, "%7.7d"},
        {11, 28, K::Valor, nullptr, "%12.2f"},
        {11, 46, K::Duplicata},
        {11, 60, K::Vencimento},
        {13, 8, K::PercDesconto, "Desconto de: ", nullptr, C::Desconto},
        {13, 30, K::ValorDesconto, nullptr, "%12.2f", C::Desconto},
        {13, 52, K::DataDesconto, nullptr, nullptr, C::Desconto},
        {14, 8, K::Texto, "Cond. Especiais: R$:", nullptr, C::Juros},
        {14, 30, K::JurosDia, nullptr, "%12.2f", C::Juros},
        {16, 8, K::NomeCliente, "Nome Sacado:    "},
        {16, 72, K::CodigoCliente, nullptr, "%6.6d"},
        {17, 8, K::Rua, "Endereco   :    ", nullptr, C::Sempre, 1},
        {18, 8, K::Cidade, "Cidade     :    "},
        {18, 57, K::Estado, "UF: "},
        {18, 67, K::CepRascunho},
        {19, 8, K::PracaEmitente, " OU "},
        {20, 8, K::Cnpj, "C.G.C.     :    "},
        {20, 51, K::InscEstadual, "Insc.Est.  : "},
        {22, 24, K::Extenso, nullptr, nullptr, C::Sempre, 1, 58},
        {23, 24, K::Extenso, nullptr, nullptr, C::Sempre, 59, 116},
        {24, 24, K::Extenso, nullptr, nullptr, C::Sempre, 117, 174},
    },
};

const QList<ModeloTexto>& modelos()
{
    static const QList<ModeloTexto> m{
        {{10}, 36, 132, 18, AvisoModelo::Nenhum, false,
         {
             {6, 50, K::DataEmissao},
             {11, 6, K::ValorNota, nullptr, "%12.2f"},
             {11, 21, K::Nota},
             {11, 28, K::Valor, nullptr, "%12.2f"},
             {11, 42, K::Duplicata},
             {11, 53, K::Vencimento},
             {13, 21, K::PercDesconto, nullptr, nullptr, C::Desconto},
             {13, 30, K::ValorDesconto, nullptr, "%12.2f", C::Desconto},
             {13, 52, K::DataDesconto, nullptr, nullptr, C::Desconto},
             {14, 24, K::Texto, "R$:", nullptr, C::Juros},
             {14, 30, K::JurosDia, nullptr, "%12.2f", C::Juros},
             {16, 23, K::NomeCliente},
             {16, 72, K::CodigoCliente},
             {17, 23, K::Rua, nullptr, nullptr, C::Sempre, 1},
             {18, 23, K::Cidade},
             {18, 61, K::Estado},
             {18, 67, K::Cep, "CEP : "},
             {19, 23, K::PracaCidade, " OU "},
             {20, 23, K::Cnpj},
             {20, 63, K::InscEstadual},
             {22, 24, K::Extenso, nullptr, nullptr, C::Sempre, 1, 58},
             {23, 24, K::Extenso, nullptr, nullptr, C::Sempre, 59, 116},
             {24, 24, K::Extenso, nullptr, nullptr, C::Sempre, 117, 174},
         }},
        {{13}, 36, 80, 18, AvisoModelo::Nenhum, false,
         {
             {9, 54, K::DataEmissao},
             {14, 1, K::ValorNota, nullptr, "%12.2n"},
             {14, 17, K::Nota},
             {14, 25, K::Valor, nullptr, "%12.2n"},
             {14, 40, K::Duplicata},
             {14, 52, K::Vencimento},
             {16, 21, K::PercDesconto, nullptr, nullptr, C::Desconto},
             {16, 33, K::ValorDesconto, nullptr, "%12.2f", C::Desconto},
             {16, 53, K::DataDesconto, nullptr, nullptr, C::Desconto},
             {17, 23, K::Texto, "R$:", nullptr, C::Juros},
             {17, 27, K::JurosDia, nullptr, "%12.2n", C::Juros},
             {19, 23, K::NomeCliente},
             {19, 65, K::CodigoCliente},
             {20, 23, K::Rua, nullptr, nullptr, C::Sempre, 2},
             {21, 23, K::Cidade},
             {21, 65, K::Estado},
             {22, 23, K::PracaCidade, " OU "},
             {22, 65, K::Cep},
             {23, 23, K::Cnpj},
             {23, 65, K::InscEstadual},
             {25, 21, K::Extenso, nullptr, nullptr, C::Sempre, 1, 57},
             {26, 21, K::Extenso, nullptr, nullptr, C::Sempre, 58, 114},
             {27, 21, K::Extenso, nullptr, nullptr, C::Sempre, 115, 171},
         }},
        {{48}, 36, 80, 18, AvisoModelo::Nenhum, false,
         {
             {8, 54, K::DataEmissao},
             {13, 4, K::ValorNota, nullptr, "%12.2n"},
             {13, 20, K::Nota},
             {13, 31, K::Valor, nullptr, "%12.2n"},
             {13, 46, K::Duplicata},
             {13, 57, K::VencimentoCurto},
             {15, 23, K::PercDesconto, nullptr, nullptr, C::Desconto},
             {15, 33, K::ValorDesconto, nullptr, "%12.2f", C::Desconto},
             {15, 55, K::DataDesconto, nullptr, nullptr, C::Desconto},
             {16, 23, K::Texto, "R$:", nullptr, C::Juros},
             {16, 27, K::JurosDia, nullptr, "%12.2n", C::Juros},
             {18, 23, K::NomeCliente},
             {18, 70, K::CodigoCliente},
             {19, 23, K::Rua, nullptr, nullptr, C::Sempre, 2},
             {20, 23, K::Cidade},
             {20, 70, K::Estado},
             {21, 23, K::PracaCidade, " OU "},
             {21, 70, K::Cep},
             {22, 23, K::Cnpj},
             {22, 61, K::InscEstadual},
             {24, 24, K::Extenso, nullptr, nullptr, C::Sempre, 1, 55},
             {25, 24, K::Extenso, nullptr, nullptr, C::Sempre, 56, 110},
             {26, 24, K::Extenso, nullptr, nullptr, C::Sempre, 111, 165},
         }},
    };
    return m;
}
}  // namespace

Dinheiro ValorTitulo(const ContextoDuplicata& c) { return dinheiro(c.titulo, "VALOR"); }

const ModeloTexto& ModeloRascunho() { return kRascunho; }

const ModeloTexto* ModeloTextoDoCodigo(int codigo)
{
    for (const ModeloTexto& m : modelos())
        if (m.codigos.contains(codigo))
            return &m;
    return nullptr;
}

bool TemModeloTexto(int codigo) { return ModeloTextoDoCodigo(codigo) != nullptr; }

QList<int> CodigosModeloTexto()
{
    QList<int> r;
    for (const ModeloTexto& m : modelos())
        r += m.codigos;
    return r;
}

QString TextoCampo(const CampoModelo& f, const ModeloTexto& m, const ContextoDuplicata& c)
{
    const QString prefixo = f.texto ? QString::fromLatin1(f.texto) : QString();
    const QVariantMap& t = c.titulo;
    switch (f.condicao) {
    case C::Desconto:
        if (dinheiro(t, "PER_DESC").zero())
            return {};
        break;
    case C::Juros:
        if (c.JurosDia.zero())
            return {};
        break;
    default:
        break;
    }
    const Endereco e = endereco(c, m.soPrincipal);
    switch (f.conteudo) {
    case K::Texto:
        return prefixo;
    case K::Controle:
        return m.controle ? QString(QChar(m.controle)) : QString();
    case K::DataEmissao:
        return prefixo + data(t.value(QStringLiteral("DATA_EMI")).toDate());
    case K::ValorNota:
        return prefixo + numero(f.padrao, dinheiro(t, "VALOR_NOTA"));
    case K::Nota:
        return prefixo + (f.padrao ? FormataPadrao(QString::fromLatin1(f.padrao), t.value(QStringLiteral("NOTA")).toLongLong())
                                   : campo(t, "NOTA"));
    case K::Valor:
        return prefixo + numero(f.padrao, ValorTitulo(c));
    case K::Duplicata:
        return prefixo + (f.padrao ? FormataPadrao(QString::fromLatin1(f.padrao), campo(t, "DUPLICATA")) : campo(t, "DUPLICATA"));
    case K::Vencimento:
        return prefixo + c.TextoVencimento;
    case K::VencimentoCurto:
        return prefixo + c.TextoVencimento.left(6) + c.TextoVencimento.mid(8, 2);
    case K::PercDesconto:
        return prefixo + numero("%5.2f", dinheiro(t, "PER_DESC")) + QLatin1Char('%');
    case K::ValorDesconto:
        return prefixo + numero(f.padrao, valorDesconto(c));
    case K::DataDesconto:
        return prefixo + data(c.DataLimiteDesconto);
    case K::JurosDia:
        return prefixo + numero(f.padrao, c.JurosDia);
    case K::NomeCliente:
        return prefixo + campo(c.cliente, "NOME");
    case K::CodigoCliente:
        return prefixo + FormataPadrao(QString::fromLatin1(f.padrao ? f.padrao : "%6.6d"), t.value(QStringLiteral("COD_CLIFOR")).toLongLong());
    case K::Rua:
        return prefixo + rua(e, f.de);
    case K::Logradouro:
        return prefixo + e.rua;
    case K::Numero:
        return prefixo + e.numero;
    case K::Complemento:
        return prefixo + e.complemento;
    case K::Bairro:
        return prefixo + e.bairro;
    case K::Cidade:
        return prefixo + e.cidade;
    case K::Estado:
        return prefixo + e.estado;
    case K::Cep:
        return prefixo + e.cep;
    case K::CepRascunho:
        return (e.cobranca ? QStringLiteral("CEP : ") : QStringLiteral("CEP: ")) + e.cep;
    case K::PracaCidade:
        return e.cidade.trimmed() + prefixo + cidadePraca();
    case K::PracaEmitente:
        return QStringLiteral("End. Cobr  :    ") + e.cidade.trimmed() + prefixo + c.emitente.cidade;
    case K::Cnpj:
        return prefixo + campo(c.cliente, "CGC");
    case K::InscEstadual:
        return prefixo + campo(c.cliente, "INSC_EST");
    case K::Extenso:
        return FatiaExtenso(c.Extenso, f.de, f.ate);
    case K::Vendedor:
        return prefixo + campo(t, "COD_VEND1");
    }
    return {};
}

void ImprimeModeloTexto(const ModeloTexto& m, const ContextoDuplicata& c)
{
    EstadoImpressao& e = Impressao();
    const bool ts = Sessao().TerminalServer;
    e.TipoImpressao = 'T';
    Sessao().NumeroPagina = 1;
    e.TamanhoPagina = m.linhas;
    e.ColunasPagina = m.colunas;
    if (!ts)
        AbreImpressao();
    LimpaPagina();
    if (m.aviso == AvisoModelo::Antes)
        Dialogo().mensagem(QStringLiteral("Coloque a duplicata na impressora"));
    if (m.controle)
        ImprimeTexto(1, 1, QString(QChar(m.controle)));
    for (const CampoModelo& f : m.campos) {
        const QString t = TextoCampo(f, m, c);
        if (!t.isEmpty())
            ImprimeTexto(f.linha, f.coluna, t);
    }
    DescarregaPagina();
    if (!ts)
        FechaImpressao();
    if (m.aviso == AvisoModelo::Depois)
        Dialogo().mensagem(QStringLiteral("Tecle enter para imprimir a proxima"));
}

// --- the full draft

namespace {
constexpr int LinhasPaginaCompleta = 66;

void escreve(int linha, int coluna, const QString& t)
{
    if (!t.isEmpty())
        ImprimeTexto(linha, coluna, t);
}

void fechaPagina(int edicao)
{
    if (std::ranges::find(EdicoesObsRascunho, edicao) != std::end(EdicoesObsRascunho))
        ImprimeTexto(LinhasPaginaCompleta, 1, QString(QChar(12)));
    Sessao().LinhaAtual = 1;
    DescarregaPagina();
    if (!Sessao().TerminalServer)
        FechaImpressao();
}

void copiaCompleta(const ContextoDuplicata& c, int edicao, int n, int copia, const QStringList& obs)
{
    const DadosEmitente& em = c.emitente;
    const QVariantMap& t = c.titulo;
    const Endereco e = endereco(c, false);
    const QString igual52(52, QLatin1Char('=')), igual66(66, QLatin1Char('='));
    const bool bancoVendedor =
        std::ranges::find(EdicoesBancoVendedorRascunho, edicao) != std::end(EdicoesBancoVendedorRascunho);
    const bool comObs = copia == 2 && std::ranges::find(EdicoesObsRascunho, edicao) != std::end(EdicoesObsRascunho);
    auto l = [&](int offset) { return n + offset; };
    const QString regua = QLatin1Char('+') + QString(78, QLatin1Char('-')) + QLatin1Char('+');
    escreve(l(0), 1, regua);
    for (int o = 1; o <= 30; ++o)
        escreve(l(o), 80, QStringLiteral("|"));
    escreve(l(1), 1, QStringLiteral("| ") + em.nome);
    escreve(l(1), 44, QStringLiteral("|  C.N.P.J. : ") + em.cnpj);
    escreve(l(2), 1, QStringLiteral("| ") + em.endereco);
    escreve(l(2), 44, QStringLiteral("| Inscr.Est.: ") + em.inscricao);
    escreve(l(3), 1, QStringLiteral("| ") + em.bairro);
    escreve(l(3), 44, QStringLiteral("| "));
    if (bancoVendedor)
        escreve(l(3), 46, c.bancoAbrev);
    escreve(l(4), 1, QStringLiteral("|"));
    escreve(l(4), 3, em.cepCidadeEstado);
    escreve(l(4), 44, QStringLiteral("|"));
    if (bancoVendedor)
        escreve(l(4), 46, c.vendedorNome);
    escreve(l(5), 1, QStringLiteral("| Fone: ") + em.fone);
    if (!em.fax.isEmpty())
        escreve(l(5), 24, QStringLiteral("Fax: ") + em.fax);
    escreve(l(5), 44, QStringLiteral("| Data de Emissao: "));
    escreve(l(5), 63, data(t.value(QStringLiteral("DATA_EMI")).toDate()));
    escreve(l(6), 1, QLatin1Char('|') + QString(78, QLatin1Char('=')) + QLatin1Char('|'));
    // The value box's left column: frame text, or the observation slices on edition 73's second copy.
    const QStringList esquerda{
        QStringLiteral("|"), QStringLiteral("|"), QStringLiteral("|"), QStringLiteral("|"),
        QStringLiteral("|      |"), QStringLiteral("|      |    |"), QStringLiteral("|      |    |"), QStringLiteral("|      |    |")};
    for (int o = 7; o <= 14; ++o) {
        const QString s = comObs ? QStringLiteral("| ") + obs.value(o - 7) : esquerda[o - 7];
        escreve(l(o), 1, s);
    }
    escreve(l(7), 13, QStringLiteral("|"));
    escreve(l(7), 25, QStringLiteral("|Fatura/Duplicata| Duplicata  | "));
    escreve(l(7), 66, QStringLiteral("|"));
    escreve(l(8), 13, QStringLiteral("|"));
    escreve(l(8), 25, QStringLiteral("|----------------+------------| "));
    escreve(l(8), 66, QStringLiteral("|"));
    escreve(l(9), 13, QStringLiteral("|FATURA NRO |     VALOR      |Nro de Ordem|VENCIMENTO|"));
    escreve(l(10), 13, QStringLiteral("|-----------+----------------+------------+----------|"));
    escreve(l(11), 13, QStringLiteral("|  ") + FormataPadrao(u"%6s", campo(t, "NOTA")) + QStringLiteral("   |"));
    escreve(l(11), 28, numero("%13.2n", ValorTitulo(c)));
    escreve(l(11), 42, QStringLiteral("| ") + FormataPadrao(u"%10s", campo(t, "DUPLICATA")) + QStringLiteral(" |"));
    escreve(l(11), 56, c.TextoVencimento.left(10));
    escreve(l(11), 66, QStringLiteral("|"));
    const QString ini12 = comObs ? QString() : QStringLiteral("|      |    |");
    const int col12 = comObs ? 1 + QStringLiteral("| ").size() + obs.value(5).size() : 1;
    escreve(l(12), col12, (comObs ? QStringLiteral("    |") : ini12) + igual52 + QLatin1Char('|'));
    escreve(l(13), comObs ? 1 + 2 + obs.value(6).size() : 1,
            (comObs ? QStringLiteral("    |") : QStringLiteral("|      |    |")) + QStringLiteral("Desconto de R$ "));
    const bool desconto = !dinheiro(t, "PER_DESC").zero();
    if (desconto)
        escreve(l(13), 29, numero("%12.2f", valorDesconto(c)));
    escreve(l(13), 48, QStringLiteral("Ate:"));
    if (desconto)
        escreve(l(13), 54, data(c.DataLimiteDesconto));
    escreve(l(13), 66, QStringLiteral("|"));
    escreve(l(14), comObs ? 1 + 2 + obs.value(7).size() : 1,
            (comObs ? QStringLiteral("    |") : QStringLiteral("|      |    |")) + QStringLiteral("Cond.Especiais:"));
    escreve(l(14), 66, QStringLiteral("|"));
    if (!c.JurosDia.zero()) {
        escreve(l(14), 14, QStringLiteral("Encargos por Dia de Atraso R$:"));
        escreve(l(14), 45, numero("%12.2f", c.JurosDia));
    }
    const QString margem = QStringLiteral("|      |    |");
    escreve(l(15), 1, margem + igual66 + QLatin1Char('|'));
    escreve(l(16), 1, margem + QStringLiteral("Nome do Sacado.: ") + campo(c.cliente, "NOME"));
    escreve(l(16), 71, FormataPadrao(u"%6d", t.value(QStringLiteral("COD_CLIFOR")).toLongLong()));
    escreve(l(17), 1, margem + QStringLiteral("Endereco.......: ") + rua(e, 7));
    escreve(l(18), 1, margem + QStringLiteral("Municipio......: ") + e.cidade);
    escreve(l(18), 51, e.cep);
    escreve(l(18), 71, QStringLiteral("UF: ") + e.estado);
    escreve(l(19), 1, margem + QStringLiteral("Praca Pagamento: "));
    escreve(l(19), 31, e.cidade.trimmed() + QStringLiteral(" E/OU ") + em.cidade);
    escreve(l(20), 1, margem + QStringLiteral("C.G.C..........: "));
    escreve(l(20), 31, campo(c.cliente, "CGC"));
    escreve(l(20), 53, QStringLiteral("Inscr.Est: "));
    escreve(l(20), 64, campo(c.cliente, "INSC_EST"));
    escreve(l(21), 1, margem + igual66 + QLatin1Char('|'));
    escreve(l(22), 1, margem + QStringLiteral(" VALOR  | ") + FatiaExtenso(c.Extenso, 1, 54));
    escreve(l(23), 1, margem + QStringLiteral("  POR   | ") + FatiaExtenso(c.Extenso, 55, 108));
    escreve(l(24), 1, margem + QStringLiteral("EXTENSO | ") + FatiaExtenso(c.Extenso, 109, 162));
    escreve(l(25), 1, margem + igual66 + QLatin1Char('|'));
    escreve(l(26), 1, margem);
    escreve(l(26), 14, QStringLiteral("Reconheco(emos) a exatidao desta duplicata de VENDA MERCANTIL na "));
    escreve(l(27), 1, QStringLiteral("|      |    | "));
    escreve(l(27), 14, QStringLiteral("importancia acima,que pagarei(emos) a ") + em.nome.left(28));
    escreve(l(28), 1, QStringLiteral("|           |"));
    escreve(l(28), 14, QStringLiteral("ou a sua ordem na praca e vencimentos indicados."));
    escreve(l(29), 1, QStringLiteral("|           |       ____/____/____"));
    escreve(l(29), 51, QString(25, QLatin1Char('_')));
    escreve(l(30), 1, QStringLiteral("|           |       Data do Aceite"));
    escreve(l(30), 53, QStringLiteral("Assinatura do Sacado"));
    if (edicao != EdicaoRascunhoSemRodape)
        escreve(l(31), 1, regua);
}
}  // namespace

void ImprimeDuplicataCompleta(const ContextoDuplicata& c, int edicao, const std::function<void()>& paginaFechada)
{
    EstadoImpressao& e = Impressao();
    DadosSessao& s = Sessao();
    e.PrefixoImpressao = QString(QChar(ImpDC2));
    e.TamanhoPagina = LinhasPaginaCompleta;
    e.ColunasPagina = 80;
    e.TipoImpressao = 'T';
    QStringList obs;
    const QString o = campo(c.titulo, "OBS1");
    for (int i = 0; i < 10 && i * 6 < o.size(); ++i)
        obs << o.mid(i * 6, 6);
    const int altura = edicao == EdicaoRascunhoSemRodape ? 31 : 32;
    if (s.LinhaAtual < 1)
        s.LinhaAtual = 1;
    for (int copia = 1; copia <= std::max(1, c.NumeroCopias); ++copia) {
        // A duplicata that would run past the page starts the next one.
        if (s.LinhaAtual != 1 && s.LinhaAtual + altura - 1 > LinhasPaginaCompleta) {
            fechaPagina(edicao);
            if (paginaFechada && !s.TerminalServer)
                paginaFechada();
        }
        if (s.LinhaAtual == 1) {
            if (!s.TerminalServer) {
                s.NumeroPagina = 1;
                AbreImpressao();
            }
            LimpaPagina();
        }
        copiaCompleta(c, edicao, s.LinhaAtual, copia, obs);
        const int proxima = s.LinhaAtual + altura;
        if (proxima >= LinhasPaginaCompleta) {
            fechaPagina(edicao);
            if (paginaFechada && !s.TerminalServer)
                paginaFechada();
        } else {
            s.LinhaAtual = proxima + 1;
        }
    }
}

bool FechaDuplicataCompleta(int edicao)
{
    (void)edicao;
    if (Sessao().LinhaAtual == 1)
        return false;
    Sessao().LinhaAtual = 1;
    DescarregaPagina();
    if (!Sessao().TerminalServer)
        FechaImpressao();
    return true;
}
