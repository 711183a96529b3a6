#include "core/RotinasClifor.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Instalacao.h"
#include "core/Interacao.h"
#include "core/RelatorioBandas.h"
#include "core/Tabela.h"
#include "registries/CodigosClifor.h"

#include <QFontMetricsF>
#include <QHash>
#include <QSettings>
#include <QUrl>

namespace {
JanelaConsultaCnpj& janelaCnpj()
{
    static JanelaConsultaCnpj j;
    return j;
}
JanelaChequeCartao& janelaCheque()
{
    static JanelaChequeCartao j;
    return j;
}
std::function<bool(const QString&)>& abridor()
{
    static std::function<bool(const QString&)> a;
    return a;
}

const QString kCheque = QStringLiteral("Cheque.DB");

// The band of the simple receipt is 220 pixels high; its texts use the report's default face.
constexpr double AlturaRecibo = 220;
constexpr double LarguraRecibo = 718;  // A4 width less the two margins

QFont fonteRecibo(bool negrito)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSize(10);
    f.setBold(negrito);
    return f;
}
}  // namespace

// --- receipt

std::unique_ptr<RelatorioBandas> MontaRecibo(const QString& data, const QString& pagador, const QString& declarante,
                                             const QString& documento, const QString& vencimento, const QString& valor)
{
    auto r = std::make_unique<RelatorioBandas>();
    r->titulo = QStringLiteral("Recibo");
    Banda& b = r->adicionaBanda(TipoBanda::Titulo, AlturaRecibo);
    b.molduraTopo = true;
    b.molduraBase = true;

    const QFont negrito = fonteRecibo(true), normal = fonteRecibo(false);
    b.texto(QRectF(4, 4, LarguraRecibo - 8, 18),
            QStringLiteral("RECIBO DE PAGAMENTO :                    DATA : ") + data, negrito);
    b.linha(0, 24, LarguraRecibo, 24);

    // The declarant in bold, then the rest of the sentence in normal weight right after it.
    const QString nome = declarante.toUpper();
    QFont medida = negrito;
    medida.setPixelSize(int(negrito.pointSizeF() * 96.0 / 72.0 + 0.5));
    const double largura = QFontMetricsF(medida).horizontalAdvance(nome);
    b.texto(QRectF(4, 30, largura + 2, 18), nome, negrito).nome = QStringLiteral("declarante");
    b.texto(QRectF(4 + largura, 30, LarguraRecibo - 8 - largura, 18), QStringLiteral(" declaro(a) que "), normal);

    const QStringList linhas{
        QString(),
        QStringLiteral("recebi de  '") + pagador.toUpper() + QStringLiteral("'") + QStringLiteral(" a quantia de ") + valor,
        QString(),
        QStringLiteral("referente ao documento '") + documento + QStringLiteral("'") + QStringLiteral(" com vencimento em ")
            + vencimento + QStringLiteral("."),
        QString(),
        QString(),
        QStringLiteral("                                                                      ___________________________________"),
        QStringLiteral("                                                                                        ASSINATURA           "),
        QString(),
        QString(),
    };
    ElementoBanda& bloco = b.texto(QRectF(4, 48, LarguraRecibo - 8, AlturaRecibo - 52), linhas.join(QLatin1Char('\n')), normal);
    bloco.quebraLinhas = true;
    bloco.nome = QStringLiteral("texto");
    return r;
}

void ImprimeRecibo(const QString& data, const QString& pagador, const QString& declarante,
                   const QString& documento, const QString& vencimento, const QString& valor)
{
    auto r = MontaRecibo(data, pagador, declarante, documento, vencimento, valor);
    VisualizaRelatorio(*r);
}

// --- CNPJ lookup

void DefineJanelaConsultaCnpj(JanelaConsultaCnpj janela) { janelaCnpj() = std::move(janela); }

bool ConsultaCnpj(const QString& cnpj, bool mostraCopiar, const MarcaDadosCnpj& marca)
{
    if (cnpj.size() != 14 || !janelaCnpj())
        return false;
    janelaCnpj()(cnpj, mostraCopiar, marca ? marca : MarcaDadosCnpj([](const DadosCnpj&) {}));
    return true;
}

// --- cheque or card entry

void DefineJanelaChequeCartao(JanelaChequeCartao janela) { janelaCheque() = std::move(janela); }

QVariantMap LinhaChequeCartao(const DadosChequeCartao& d)
{
    const QDate hoje = QDate::currentDate();
    return {
        {QStringLiteral("Cod_Banco"), d.codBanco},
        {QStringLiteral("Cod_Clifor"), d.codClifor},
        {QStringLiteral("Documento"), d.documento},
        {QStringLiteral("Emissao"), hoje},
        {QStringLiteral("Filial"), d.filial},
        {QStringLiteral("Loja"), Sessao().LojaEmpresa},
        {QStringLiteral("Num_Nota"), d.numNota},
        {QStringLiteral("NumCheque"), d.numCheque},
        {QStringLiteral("Sistema"), d.sistema},
        {QStringLiteral("Valor"), d.valor.paraDouble()},
        {QStringLiteral("Vencimento"), hoje},
    };
}

std::optional<QVariantMap> RegistraChequeCartao(const DadosChequeCartao& d)
{
    // The table is made before the settlement's transaction, which may be rolled back.
    BaseDados::Norvel().garanteDeclarada(kCheque);
    if (!janelaCheque())
        return std::nullopt;
    return janelaCheque()(LinhaChequeCartao(d));
}

bool GravaChequeCartao(BaseDados& base, const QVariantMap& linha, QString* erro)
{
    if (!base.garanteDeclarada(kCheque, erro))
        return false;
    QVariantMap l = linha;
    // Key fields are never NULL: a cheque without a customer or bank keeps 0.
    for (const char* campo : {"Filial", "Cod_Banco", "Cod_Clifor"})
        if (l.value(QString::fromLatin1(campo)).isNull())
            l.insert(QString::fromLatin1(campo), 0);
    if (!l.value(QStringLiteral("Emissao")).toDate().isValid()) {
        if (erro)
            *erro = QStringLiteral("Data de emissão do cheque inválida");
        return false;
    }
    Tabela t(base, kCheque);
    const QVariantList chave{l.value(QStringLiteral("Filial")), l.value(QStringLiteral("Cod_Banco")),
                             l.value(QStringLiteral("NumCheque")).toString(), l.value(QStringLiteral("Emissao")),
                             l.value(QStringLiteral("Cod_Clifor"))};
    t.defineFaixa(chave, chave);
    if (!t.abre(erro))
        return false;
    t.insere();
    for (auto it = l.constBegin(); it != l.constEnd(); ++it) {
        if (!t.declaracao().campo(it.key())) {
            if (erro)
                *erro = QStringLiteral("Campo desconhecido em Cheque.DB: %1").arg(it.key());
            t.cancela();
            return false;
        }
        t.defineValor(it.key(), it.value());
    }
    QString e;
    if (!t.grava(&e)) {
        if (erro)
            *erro = t.ultimoErroChaveDuplicada()
                        ? QStringLiteral("Registro ja existe - Key violation.\nTabela : ") + kCheque
                        : e;
        t.cancela();
        return false;
    }
    return true;
}

// --- municipality code

QString CodigoMunicipio(const QString& cidade, const QString& uf)
{
    BaseDados& base = BaseDados::Norvel();
    if (!base.garanteDeclarada(QStringLiteral("UF.DB")) || !base.garanteDeclarada(QStringLiteral("MUNIC.DB")))
        return {};
    const QVariant coUf = Consulta::escalar(base, QStringLiteral("SELECT coUF FROM UF WHERE SgUF = ?"), {uf.toUpper()});
    const QString prefixo = coUf.toString().trimmed();
    if (prefixo.isEmpty())
        return {};
    // The state's digits are a prefix of its municipalities' codes.
    return Consulta::escalar(base,
                             QStringLiteral("SELECT CoMunicipio FROM MUNIC WHERE CoMunicipio LIKE ? AND NoMunicipio = ? "
                                            "ORDER BY CoMunicipio"),
                             {prefixo + QLatin1Char('%'), cidade.toUpper()})
        .toString();
}

// --- customer from imported data

bool GravaCliforNaOperacao(BaseDados& base, const QString& filial, const QString& sistema, const QString& codigo,
                           const DadosGravaClifor& dados, int* codigoGravado, QString* erroSaida)
{
    const int fil = filial.trimmed().toInt();
    QString erro;
    int cod = 0;
    if (codigo.trimmed().isEmpty()) {
        // The counter may be stale: the next free code of the class's range, with the counter.
        const int classe = sistema == QLatin1String("1") ? ClasseFornecedores : ClasseClientes;
        cod = ReservaProximoCodigoLivre(base, fil, classe, &erro);
        if (cod <= 0) {
            DefineErro(erroSaida, erro.isEmpty() ? QStringLiteral("Não há código livre na faixa de códigos de %1 da filial %2.")
                                                       .arg(sistema == QLatin1String("1") ? QStringLiteral("fornecedores")
                                                                                         : QStringLiteral("clientes"))
                                                       .arg(fil)
                                                 : QStringLiteral("Não foi possível obter um código livre:\n") + erro);
            return false;
        }
    } else {
        bool ok = false;
        cod = codigo.trimmed().toInt(&ok);
        if (!ok) {
            DefineErro(erroSaida, QStringLiteral("Codigo invalido"));
            return false;
        }
    }

    Tabela t(base, QStringLiteral("Clifor.DB"));
    t.defineFaixa({fil, cod}, {fil, cod});
    bool ok = t.abre(&erro);
    if (ok) {
        if (t.procuraChave({fil, cod}))
            ok = t.edita(&erro);
        else
            t.insere();
    }
    if (ok) {
        auto poe = [&](const char* campo, const QString& v) { t.defineValor(QString::fromLatin1(campo), v); };
        t.defineValor(QStringLiteral("Filial"), fil);
        t.defineValor(QStringLiteral("Cod_Clifor"), cod);
        poe("Sistema", sistema);
        poe("NOME", dados.Nome);
        poe("FANTASIA", dados.Fantasia);
        poe("CGC", dados.CGC);
        poe("INSC_EST", dados.Insc_est);
        poe("ENDERECO", dados.Endereco);
        bool numeroOk = false;
        const int numero = dados.Numero.trimmed().toInt(&numeroOk);
        t.defineValor(QStringLiteral("NUMERO"), numeroOk ? QVariant(numero) : QVariant());
        poe("ESTADO", dados.Estado);
        poe("CIDADE", dados.Cidade);
        poe("COD_CEPEND", dados.Cod_CepEnd);
        poe("BAIRRO", dados.Bairro);
        poe("FAX", dados.Fax);
        poe("TELEFONE1", dados.Telefone1);
        poe("TELEFONE2", dados.Telefone2);
        poe("E_Mail", dados.E_mail);
        poe("Cod_Pais", QStringLiteral("1058"));
        t.defineValor(QStringLiteral("Ativo"), true);
        if (!dados.DDDFone1.isEmpty())
            poe("DDDFone1", dados.DDDFone1);
        if (!dados.DDDFone2.isEmpty())
            poe("DDDFone2", dados.DDDFone2);
        if (!dados.DDDFax.isEmpty())
            poe("DDDFax", dados.DDDFax);
        ok = t.grava(&erro);
        if (!ok)
            t.cancela();
    }
    t.fecha();
    if (!ok) {
        DefineErro(erroSaida, QStringLiteral("Erro ao gravar o cliente/fornecedor:\n") + erro);
        return false;
    }
    if (codigoGravado)
        *codigoGravado = cod;
    return true;
}

bool GravaClifor(const QString& filial, const QString& sistema, const QString& codigo,
                 const DadosGravaClifor& dados, int* codigoGravado)
{
    BaseDados& base = BaseDados::Norvel();
    QString erro;
    if (!base.garanteDeclarada(QStringLiteral("Clifor.DB"), &erro) || !base.iniciaOperacao(&erro)) {
        Dialogo().erro(QStringLiteral("Erro ao gravar o cliente/fornecedor:\n") + erro);
        return false;
    }
    int cod = 0;
    if (!GravaCliforNaOperacao(base, filial, sistema, codigo, dados, &cod, &erro)) {
        base.desfazOperacao();
        Dialogo().erro(erro);
        return false;
    }
    if (!base.confirmaOperacao(&erro)) {
        base.desfazOperacao();
        Dialogo().erro(QStringLiteral("Erro ao gravar o cliente/fornecedor:\n") + erro);
        return false;
    }
    if (codigoGravado)
        *codigoGravado = cod;
    return true;
}

// --- state registration pages

namespace {
const QStringList& EstadosSintegra()
{
    static const QStringList l{"RS", "SC", "PR", "SP", "MS", "RJ", "MG", "GO", "ES", "DF", "MT", "BA", "TO", "RO",
                               "AM", "AC", "SE", "AL", "PE", "PB", "RN", "CE", "PI", "MA", "PA", "AP", "RR"};
    return l;
}
}  // namespace

QString EnderecoSintegra(const QString& uf)
{
    const QString sigla = uf.trimmed().toUpper();
    if (!EstadosSintegra().contains(sigla))
        return {};
    QSettings ini(Instalacao::arquivoConfiguracao(), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Sintegra"));
    QString endereco;
    for (const QString& chave : ini.childKeys())
        if (chave.compare(sigla, Qt::CaseInsensitive) == 0)
            endereco = ini.value(chave).toString().trimmed();
    ini.endGroup();
    // Only web pages: an address never becomes a command line.
    const QUrl url(endereco, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()
        || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return {};
    return endereco;
}

void DefineAbridorEndereco(std::function<bool(const QString&)> a) { abridor() = std::move(a); }

bool EnderecoWebValido(const QString& endereco)
{
    const QUrl url(endereco.trimmed(), QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty()
        && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

bool AbreEnderecoWeb(const QString& endereco)
{
    if (!EnderecoWebValido(endereco) || !abridor())
        return false;
    return abridor()(endereco.trimmed());
}

void AbreSintegra(const QString& uf)
{
    const QString endereco = EnderecoSintegra(uf);
    if (!endereco.isEmpty() && abridor())
        abridor()(endereco);
}

// --- delete guard of a bank

bool PodeExcluirBanco(int filial, int codBanco)
{
    BaseDados& base = BaseDados::Norvel();
    QString erro;
    auto conta = [&](const QString& arquivo) -> qint64 {
        if (!base.garanteDeclarada(arquivo, &erro))
            return -1;
        const QVariant n = Consulta::escalar(
            base, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Filial = ? AND Cod_Banco = ?").arg(NomeTabelaSql(arquivo)),
            {filial, codBanco}, &erro);
        return n.isValid() ? n.toLongLong() : -1;
    };
    const qint64 baixas = conta(QStringLiteral("BAIXADPL.DB"));
    const qint64 titulos = baixas < 0 ? -1 : conta(QStringLiteral("Duplicat.DB"));
    if (baixas < 0 || titulos < 0) {
        // A bank whose use cannot be counted is not deleted.
        Dialogo().erro(QStringLiteral("Erro ao verificar o uso do banco:\n") + erro);
        return false;
    }
    if (baixas > 0 || titulos > 0) {
        Dialogo().mensagem(
            QStringLiteral("Uma ou mais ocorrências impedem que o BANCO seja excluido : \n\n")
            + QStringLiteral("Encontrada(s) %1 ocorrencia(s) do BANCO selecionado para tabela de baixa de duplicatas...").arg(baixas)
            + QStringLiteral("\n")
            + QStringLiteral("Encontrada(s) %1 ocorrencia(s) do BANCO selecionado para tabela de duplicatas...").arg(titulos));
        return false;
    }
    return true;
}

// --- open balance against the credit limit

Dinheiro SaldoLimiteCredito(int codClifor, int numNota, int filialCliente)
{
    BaseDados& base = BaseDados::Norvel();
    const int filial = filialCliente < 0 ? Sessao().CodigoFilial : filialCliente;
    QString erro;
    auto falha = [&]() {
        Dialogo().erro(QStringLiteral("Erro ao ler saldo limite crédito cliente\\fornecedor!\n\n") + erro);
        return Dinheiro();
    };
    for (const char* t : {"Clifor.DB", "Duplicat.DB", "BAIXADPL.DB", "HISTCC.DB"})
        if (!base.garanteDeclarada(QString::fromLatin1(t), &erro))
            return falha();

    const QVariant inicio = Consulta::escalar(base, QStringLiteral("SELECT DTINILIMAT FROM Clifor WHERE Filial = ? AND Cod_Clifor = ?"),
                                              {filial, codClifor}, &erro);
    if (!erro.isEmpty())
        return falha();
    const QDate dtIniLimAt = inicio.toDate();

    QHash<int, QString> historicos;
    Consulta h(base, QStringLiteral("SELECT Cod_Histo, TIPO_HISTO FROM HISTCC"));
    if (!h.executa(&erro))
        return falha();
    while (h.proximo())
        historicos.insert(int(h.inteiro(QStringLiteral("Cod_Histo"))), h.texto(QStringLiteral("TIPO_HISTO")));

    // Settlements of the customer's receivable titles, by title, in key order.
    QHash<QString, QList<std::pair<int, Dinheiro>>> baixas;
    auto chave = [](const QString& dup, const QDate& ent) { return dup + QLatin1Char('|') + ent.toString(Qt::ISODate); };
    Consulta b(base, QStringLiteral("SELECT DUPLICATA, DATA_ENT, Cod_Histo, VALOR FROM BAIXADPL "
                                    "WHERE Filial = ? AND SISTEMA = ? AND Cod_Clifor = ? ORDER BY DUPLICATA, DATA_ENT, Num_Seq"),
               {filial, QStringLiteral("0"), codClifor});
    if (!b.executa(&erro))
        return falha();
    while (b.proximo())
        baixas[chave(b.texto(QStringLiteral("DUPLICATA")), b.data(QStringLiteral("DATA_ENT")))]
            << std::pair<int, Dinheiro>(int(b.inteiro(QStringLiteral("Cod_Histo"))), b.dinheiro(QStringLiteral("VALOR")));

    Consulta d(base, QStringLiteral("SELECT DUPLICATA, DATA_ENT, DATA_VEN, VALOR, Nota FROM Duplicat "
                                    "WHERE Filial = ? AND SISTEMA = ? AND Cod_Clifor = ? ORDER BY DUPLICATA, DATA_ENT"),
               {filial, QStringLiteral("0"), codClifor});
    if (!d.executa(&erro))
        return falha();
    Dinheiro total;
    QString semHistorico;
    while (d.proximo()) {
        // A title without a due date counts as due before any start date.
        const QDate vencimento = d.data(QStringLiteral("DATA_VEN"));
        if (dtIniLimAt.isValid() && (!vencimento.isValid() || vencimento <= dtIniLimAt))
            continue;
        const QString dup = d.texto(QStringLiteral("DUPLICATA"));
        Dinheiro aberto = d.dinheiro(QStringLiteral("VALOR"));
        for (const auto& [histo, valor] : baixas.value(chave(dup, d.data(QStringLiteral("DATA_ENT"))))) {
            auto it = historicos.constFind(histo);
            if (it == historicos.constEnd()) {
                aberto = Dinheiro();
                semHistorico += QStringLiteral("\nDuplicata : ") + dup + QStringLiteral(" *** Histórico : ") + QString::number(histo);
            } else if (it.value() == QLatin1String("1")) {
                aberto -= valor;
            }
        }
        // Invoice 0 is no invoice: titles without one still count.
        if (numNota != 0 && d.inteiro(QStringLiteral("Nota")) == numNota)
            aberto = Dinheiro();
        total += aberto;
    }
    if (!semHistorico.isEmpty())
        Dialogo().erro(QStringLiteral("Historico baixa duplicata não cadastrado:\n") + semHistorico);
    return total;
}
