#include "factoring/CartasSacados.h"

#include "core/BaseDados.h"
#include "core/Configuracao.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Formata.h"
#include "core/Impressao.h"
#include "core/Interacao.h"
#include "factoring/EdicoesFactoring.h"

#include <QLocale>
#include <QSet>

namespace {

// Letter A's body: the titles were sold to the firm; payment only to it, at a bank on notice;
// four days to object; silence makes the titles liquid, certain and enforceable.
const char* const kCorpoA[] = {
    "     Comunicamos a V.Sas. que os titulos abaixo relacionados, sacados",
    "contra essa empresa, foram negociados conosco em operacao de fomento",
    "mercantil (factoring), passando a nos pertencer.",
    "     Assim, qualquer pagamento dos referidos titulos somente podera ser",
    "efetuado a esta empresa, ficando sem efeito o pagamento feito a",
    "terceiros. Nos respectivos vencimentos, os titulos deverao ser pagos em",
    "banco, mediante o aviso de cobranca bancaria que lhes sera enviado.",
    "     Qualquer divergencia de valor ou de vencimento, bem como qualquer",
    "reclamacao quanto a venda ou aos servicos que deram origem aos titulos,",
    "ou quanto aos proprios titulos, devera ser comunicada a esta empresa no",
    "prazo de 04(quatro) dias a contar do recebimento desta.",
    "     Nao havendo manifestacao de V.Sas. nesse prazo, consideraremos a",
    "operacao perfeita e acabada, e os titulos liquidos, certos e exigiveis,",
    "independentemente de qualquer outro aviso, notificacao ou",
    "interpelacao.",
};
const char* const kFechoA[] = {
    "     Permanecemos a disposicao de V.Sas. para quaisquer esclarecimentos",
    "que se fizerem necessarios.",
};
const char* const kAberturaB[] = {
    "     Comunicamos a V.Sas. que os titulos abaixo descritos, sacados contra",
    "essa empresa, foram negociados conosco em operacao de fomento mercantil.",
};
const char* const kTerceiraB = "--     Seguem os titulos negociados:";
const char* const kPagamentoB[] = {
    "     Qualquer pagamento dos referidos titulos somente podera ser feito a",
    "esta empresa. Os titulos encontram-se em cobranca escritural no banco",
    "acima indicado e deverao ser pagos por meio do bloquete de cobranca",
    "emitido pelo banco, dispensada a apresentacao da propria duplicata, que",
    "permanece em nosso poder ate a sua liquidacao, sendo devolvida a V.Sas.",
    "quando solicitada.",
};
const char* const kSilencioB[] = {
    "     Nao havendo manifestacao de V.Sas. no prazo de 03 (tres) dias,",
    "consideraremos a operacao perfeita e acabada, e os titulos liquidos,",
    "certos e exigiveis.",
};

const QString kReguaA = QStringLiteral("+------------+------------+------------+----------------+");
const QString kColunasA = QStringLiteral("|   Titulo   |  Emissao   | Vencimento |          Valor |");
const QString kReguaB = QString(73, QLatin1Char('-'));
const QString kColunasB = QStringLiteral("DOCUMENTO   VENCIMENTO         VALOR  CEDENTE");

QString data(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
QString fixo(const QString& t, int n) { return t.left(n).leftJustified(n); }

// Place and date: the city and ", " ending at column 57, the date from 58.
void localEData(int linha, const QString& cidade, const QDate& d)
{
    const QString t = cidade.trimmed() + QStringLiteral(", ");
    ImprimeTexto(linha, std::max(1, 58 - int(t.size())), t);
    ImprimeTexto(linha, 58, DataPorExtensoCarta(d));
}

// Addressee from `linha` at `coluna`: "A", name, address, neighbourhood when set, CEP line.
// Returns the CEP line's number.
int destinatario(int linha, int coluna, const EnderecoCarta& e)
{
    ImprimeTexto(linha, coluna, QStringLiteral("A"));
    ImprimeTexto(++linha, coluna, e.nome);
    ImprimeTexto(++linha, coluna, EnderecoPessoa(e.rua, e.numero, e.complemento));
    if (!e.bairro.trimmed().isEmpty())
        ImprimeTexto(++linha, coluna, e.bairro.trimmed());
    ImprimeTexto(++linha, coluna, LinhaCep(e.cep, e.cidade, e.estado));
    return linha;
}

void escreve(int vezes)
{
    for (int i = 0; i < std::max(1, vezes); ++i)
        DescarregaPagina();
}

}  // namespace

QString EnderecoPessoa(const QString& rua, int numero, const QString& complemento)
{
    QString r = rua.trimmed();
    if (numero > 0)
        r += QStringLiteral(", ") + QString::number(numero);
    if (!complemento.trimmed().isEmpty())
        r += QStringLiteral(" - ") + complemento.trimmed();
    return r;
}

QString LinhaCep(const QString& cep, const QString& cidade, const QString& estado)
{
    const QString d = cep.trimmed().rightJustified(8, QLatin1Char('0')).left(8);
    return d.left(2) + QLatin1Char('.') + d.mid(2, 3) + QLatin1Char('-') + d.mid(5, 3) + QStringLiteral(" - ") + cidade.trimmed()
           + QStringLiteral(" - ") + estado.trimmed();
}

QString DataPorExtensoCarta(const QDate& d)
{
    return QStringLiteral("%1 de %2 de %3")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).monthName(d.month()))
        .arg(d.year());
}

void ImprimeCartaA(const FirmaCarta& f, const CartaSacado& c, int copias)
{
    LimpaPagina();
    ImprimeTexto(2, 1, f.endereco.nome);
    localEData(4, f.endereco.cidade, c.data);
    int l = destinatario(6, 11, c.sacado) + 2;
    ImprimeTexto(l, 6, QStringLiteral("Prezados Senhores:"));
    l += 2;
    for (const char* t : kCorpoA)
        ImprimeTexto(l++, 6, QString::fromLatin1(t));
    l += 1;
    ImprimeTexto(l++, 12, kReguaA);
    ImprimeTexto(l++, 12, kColunasA);
    ImprimeTexto(l++, 12, kReguaA);
    Dinheiro total;
    for (const TituloCartaSacado& t : c.titulos) {
        if (l == 49) {
            ImprimeTexto(49, 12, kReguaA);
            ImprimeTexto(51, 12, QStringLiteral("CONTINUA..."));
            DescarregaPagina();
            LimpaPagina();
            ImprimeTexto(8, 12, QStringLiteral("CONTINUACAO"));
            ImprimeTexto(10, 12, kReguaA);
            ImprimeTexto(11, 12, kColunasA);
            ImprimeTexto(12, 12, kReguaA);
            l = 13;
        }
        ImprimeTexto(l++, 12, QStringLiteral("| ") + fixo(t.duplicata, 10) + QStringLiteral(" | ") + data(t.emissao)
                                  + QStringLiteral(" | ") + data(t.vencimento) + QStringLiteral(" | ") + FormataValorN(t.valor, 14)
                                  + QStringLiteral(" |"));
        total += t.valor;
    }
    ImprimeTexto(l++, 12, kReguaA);
    ImprimeTexto(l, 45, QStringLiteral("Total:  ") + FormataValorN(total, 14));
    l = 51;
    for (const char* t : kFechoA)
        ImprimeTexto(l++, 6, QString::fromLatin1(t));
    ImprimeTexto(54, 6, QStringLiteral("     Atenciosamente,"));
    ImprimeTexto(57, 1, QString(38, QLatin1Char('-')) + QStringLiteral("    Sacador:"));
    ImprimeTexto(58, 1, fixo(f.endereco.nome, 38) + QStringLiteral("    ") + fixo(c.contratante, 38));
    ImprimeTexto(59, 1, EnderecoPessoa(f.endereco.rua, f.endereco.numero, f.endereco.complemento));
    ImprimeTexto(60, 1, QStringLiteral("Fone: ") + f.fone.trimmed());
    Sessao().LinhaAtual = 60;
    escreve(copias);
    if (Dialogo().confirma(QStringLiteral("Imprimir endereço do Sacado ?"))) {
        LimpaPagina();
        const int cep = destinatario(5, 11, c.sacado);
        ImprimeTexto(cep + 2, 11, QStringLiteral("A/C Setor de Contas a Pagar"));
        escreve(copias);
    }
}

void ImprimeCartaB(const FirmaCarta& f, const CartaSacado& c, int copias, bool comSignatario)
{
    LimpaPagina();
    ImprimeTexto(2, 6, f.endereco.nome);
    ImprimeTexto(3, 6, f.endereco.rua.trimmed() + QStringLiteral(" - ") + f.endereco.bairro.trimmed() + QStringLiteral(" - ")
                           + f.endereco.cidade.trimmed() + SufixoCidadeCartaB + f.fone.trimmed());
    localEData(5, f.endereco.cidade, c.data);
    int l = destinatario(12, 21, c.sacado) + 4;
    ImprimeTexto(l, 6, QStringLiteral("Prezados Senhores:"));
    l += 2;
    for (const char* t : kAberturaB)
        ImprimeTexto(l++, 6, QString::fromLatin1(t));
    ImprimeTexto(l++, 1, QString::fromLatin1(kTerceiraB));
    l += 1;
    ImprimeTexto(l++, 6, kReguaB);
    ImprimeTexto(l++, 6, kColunasB);
    ImprimeTexto(l++, 6, kReguaB);
    for (const TituloCartaSacado& t : c.titulos) {
        if (l > 60) {
            ImprimeTexto(l, 6, kReguaB);
            ImprimeTexto(l + 1, 12, QStringLiteral("CONTINUA..."));
            DescarregaPagina();
            LimpaPagina();
            ImprimeTexto(2, 12, QStringLiteral("CONTINUACAO"));
            ImprimeTexto(3, 6, kReguaB);
            ImprimeTexto(4, 6, kColunasB);
            ImprimeTexto(5, 6, kReguaB);
            l = 6;
        }
        ImprimeTexto(l, 6, fixo(t.duplicata, 10));
        ImprimeTexto(l, 18, data(t.vencimento));
        ImprimeTexto(l, 30, FormataValorN(t.valor, 12));
        ImprimeTexto(l, 44, t.contratante.left(35));
        ++l;
    }
    QStringList fecho{QStringLiteral("BANCO COBRANCA: ") + f.banco.trimmed(), QStringLiteral("AGENCIA.......: ") + f.agencia.trimmed(),
                      QStringLiteral("CONTA NUMERO..: ") + f.conta.trimmed(), QString()};
    for (const char* t : kPagamentoB)
        fecho << QString::fromLatin1(t);
    fecho << QString();
    for (const char* t : kSilencioB)
        fecho << QString::fromLatin1(t);
    fecho << QString() << QString();
    // Marks for the signature block, which sits further right.
    const QString assinatura = QStringLiteral("\x01");
    fecho << assinatura + QString(40, QLatin1Char('-'));
    fecho << assinatura + QLatin1Char(' ') + fixo(f.endereco.nome, 38);
    if (comSignatario) {
        fecho << assinatura + QLatin1Char(' ') + f.signatario;
        fecho << assinatura + QLatin1Char(' ') + f.cargo;
    }
    ImprimeTexto(l++, 6, kReguaB);
    for (const QString& t : std::as_const(fecho)) {
        if (l > 60) {
            escreve(copias);
            LimpaPagina();
            l = 2;
        }
        if (t.startsWith(assinatura))
            ImprimeTexto(l, 25, t.mid(1));
        else
            ImprimeTexto(l, 6, t);
        ++l;
    }
    Sessao().LinhaAtual = l;
    DescarregaPagina();
}

namespace {

QList<QPair<int, QString>> lista(BaseDados& base, const QString& sql, const QVariantList& par, bool unicos)
{
    QList<QPair<int, QString>> r;
    Consulta q(base, sql, par);
    if (!q.executa())
        return r;
    QSet<int> vistos;
    while (q.proximo()) {
        const int c = int(q.inteiro(QStringLiteral("Cod_Clifor")));
        if (unicos && vistos.contains(c))
            continue;
        vistos.insert(c);
        r.append({c, q.texto(QStringLiteral("Nome")).trimmed()});
    }
    return r;
}

}  // namespace

QList<QPair<int, QString>> SacadosDoAditivo(BaseDados& base, int filial, const QString& codAditiv, int contratante)
{
    return lista(base,
                 QStringLiteral("SELECT D.Cod_Clifor AS Cod_Clifor, C.NOME AS Nome FROM Duplicat D LEFT JOIN Clifor C "
                                "ON C.Filial = D.Filial AND C.Cod_Clifor = D.Cod_Clifor WHERE D.Filial = ? AND D.Contrato = ? "
                                "AND D.Contratant = ? ORDER BY D.Cod_Clifor, D.DUPLICATA, D.DATA_ENT"),
                 {filial, codAditiv, contratante}, true);
}

QList<QPair<int, QString>> SacadosDoContrato(BaseDados& base, int filial, const QString& codAditiv)
{
    // Columns named by their table and the sacado joined on the branch too.
    return lista(base,
                 QStringLiteral("SELECT DISTINCT D.Cod_Clifor AS Cod_Clifor, C.NOME AS Nome FROM Duplicat D JOIN Clifor C "
                                "ON C.Filial = D.Filial AND C.Cod_Clifor = D.Cod_Clifor WHERE D.Filial = ? AND D.Sistema = '0' "
                                "AND D.Contrato = ? ORDER BY D.Cod_Clifor"),
                 {filial, codAditiv}, false);
}

QList<QPair<int, QString>> SacadosDoPeriodo(BaseDados& base, int filial, const QDate& inicio, const QDate& fim)
{
    return lista(base,
                 QStringLiteral("SELECT DISTINCT A.Cod_Clifor AS Cod_Clifor, B.NOME AS Nome FROM Duplicat A "
                                "JOIN Clifor B ON B.Filial = A.Filial AND B.Cod_Clifor = A.Cod_Clifor "
                                "JOIN Aditivo C ON C.Filial = A.Filial AND C.Cod_Aditiv = A.Contrato "
                                "WHERE A.Filial = ? AND A.Sistema = '0' AND C.Data_Cad BETWEEN ? AND ? ORDER BY A.Cod_Clifor"),
                 {filial, inicio, fim}, false);
}

bool ImprimeCartasSacados(BaseDados& base, const PedidoCartas& p)
{
    QString erro;
    if (!base.garanteDeclaradas({QStringLiteral("Duplicat.DB"), QStringLiteral("Clifor.DB"),
                                 QStringLiteral("Aditivo.DB"), QStringLiteral("Filial.DB")}, &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    FirmaCarta f;
    {
        Consulta q(base, QStringLiteral("SELECT NOME, FIL_ENDERE, FIL_NUMERO, FIL_COMPLE, FIL_BAIRRO, FIL_CIDADE, FIL_FONE, Banco, Agencia, "
                                        "Conta FROM Filial WHERE Filial = ?"),
                   {p.filial});
        if (!q.executa(&erro)) {
            Dialogo().erro(erro);
            return false;
        }
        if (q.proximo()) {
            f.endereco.nome = q.texto(QStringLiteral("NOME")).trimmed();
            f.endereco.rua = q.texto(QStringLiteral("FIL_ENDERE"));
            f.endereco.numero = int(q.inteiro(QStringLiteral("FIL_NUMERO")));
            f.endereco.complemento = q.texto(QStringLiteral("FIL_COMPLE"));
            f.endereco.bairro = q.texto(QStringLiteral("FIL_BAIRRO"));
            f.endereco.cidade = q.texto(QStringLiteral("FIL_CIDADE"));
            f.fone = q.texto(QStringLiteral("FIL_FONE"));
            f.banco = q.texto(QStringLiteral("Banco"));
            f.agencia = q.texto(QStringLiteral("Agencia"));
            f.conta = q.texto(QStringLiteral("Conta"));
        }
    }
    const bool signatario = Sessao().EdicaoFilial == EdicaoAditivoPorContratante;
    if (signatario) {
        const QString fil = QString::number(p.filial);
        f.signatario = ParametroTexto(QStringLiteral("Norvel"), fil, QStringLiteral("SignatarioCartaSacado"));
        f.cargo = ParametroTexto(QStringLiteral("Norvel"), fil, QStringLiteral("CargoSignatarioCartaSacado"));
        if (f.cargo.trimmed().isEmpty())
            f.cargo = CargoSignatarioPadrao;
    }
    // The titles of the selection, in the query's order.
    QList<TituloCartaSacado> titulos;
    QString contratanteAditivo;
    QDate dataAditivo;
    {
        Consulta q(base);
        if (p.tipo == PedidoCartas::PorPeriodo)
            q.defineSql(QStringLiteral("SELECT A.Cod_Clifor AS Cod_Clifor, A.DUPLICATA AS Duplicata, A.VALOR AS Valor, A.DATA_EMI AS Data_Emi, "
                                       "A.DATA_VEN AS Data_Ven, K.NOME AS NomeContratante FROM Duplicat A JOIN Aditivo B "
                                       "ON B.Filial = A.Filial AND B.Cod_Aditiv = A.Contrato LEFT JOIN Clifor K ON K.Filial = A.Filial "
                                       "AND K.Cod_Clifor = A.Contratant WHERE A.Filial = ? AND A.Sistema = '0' "
                                       "AND B.Data_Cad BETWEEN ? AND ? ORDER BY A.Contrato, A.Cod_Clifor, A.DUPLICATA, A.DATA_ENT"),
                        {p.filial, p.inicio, p.fim});
        else
            q.defineSql(QStringLiteral("SELECT D.Cod_Clifor AS Cod_Clifor, D.DUPLICATA AS Duplicata, D.VALOR AS Valor, D.DATA_EMI AS Data_Emi, "
                                       "D.DATA_VEN AS Data_Ven, '' AS NomeContratante FROM Duplicat D WHERE D.Filial = ? "
                                       "AND D.Sistema = '0' AND D.Contrato = ?%1 ORDER BY D.Cod_Clifor, D.DUPLICATA, D.DATA_ENT")
                            .arg(p.tipo == PedidoCartas::PorAditivo ? QStringLiteral(" AND D.Contratant = ?") : QString()),
                        p.tipo == PedidoCartas::PorAditivo ? QVariantList{p.filial, p.codAditiv, p.contratante}
                                                           : QVariantList{p.filial, p.codAditiv});
        if (!q.executa(&erro)) {
            Dialogo().erro(erro);
            return false;
        }
        while (q.proximo())
            titulos << TituloCartaSacado{int(q.inteiro(QStringLiteral("Cod_Clifor"))), q.texto(QStringLiteral("Duplicata")).trimmed(),
                                   q.data(QStringLiteral("Data_Emi")), q.data(QStringLiteral("Data_Ven")), q.dinheiro(QStringLiteral("Valor")),
                                   q.texto(QStringLiteral("NomeContratante")).trimmed()};
        if (p.tipo != PedidoCartas::PorPeriodo) {
            Consulta a(base, QStringLiteral("SELECT A.Data_Cad AS Data_Cad, K.NOME AS Nome FROM Aditivo A LEFT JOIN Clifor K "
                                            "ON K.Filial = A.Filial AND K.Cod_Clifor = A.Contratant WHERE A.Filial = ? AND A.Cod_Aditiv = ?"),
                       {p.filial, p.codAditiv});
            if (a.executa() && a.proximo()) {
                dataAditivo = a.data(QStringLiteral("Data_Cad"));
                contratanteAditivo = a.texto(QStringLiteral("Nome")).trimmed();
            }
        }
    }

    EscolheImpressora();
    Sessao().NumeroPagina = 1;
    Sessao().LinhaAtual = 99;
    Impressao().TamanhoPagina = Impressao().LinhasPorPagina;
    Impressao().ColunasPagina = 80;
    AbreImpressao();
    for (int cod : p.sacados) {
        CartaSacado c;
        Consulta s(base, QStringLiteral("SELECT NOME, ENDERECO, NUMERO, COMPLEMENTO, BAIRRO, COD_CEPEND, CIDADE, ESTADO FROM Clifor "
                                        "WHERE Filial = ? AND Cod_Clifor = ?"),
                   {Sessao().CodigoFilial, cod});
        if (s.executa() && s.proximo())
            c.sacado = EnderecoCarta{s.texto(QStringLiteral("NOME")).trimmed(), s.texto(QStringLiteral("ENDERECO")),
                                     s.texto(QStringLiteral("COMPLEMENTO")), s.texto(QStringLiteral("BAIRRO")),
                                     s.texto(QStringLiteral("COD_CEPEND")), s.texto(QStringLiteral("CIDADE")),
                                     s.texto(QStringLiteral("ESTADO")), int(s.inteiro(QStringLiteral("NUMERO")))};
        for (const TituloCartaSacado& t : std::as_const(titulos))
            if (t.codClifor == cod)
                c.titulos << t;
        if (p.tipo == PedidoCartas::PorPeriodo) {
            c.data = p.hoje;
            for (int i = 0; i < std::max(1, p.copias); ++i)
                ImprimeCartaB(f, c, p.copias, signatario);
        } else {
            c.data = dataAditivo;
            c.contratante = contratanteAditivo;
            ImprimeCartaA(f, c, p.copias);
        }
    }
    FechaImpressao();
    return true;
}
