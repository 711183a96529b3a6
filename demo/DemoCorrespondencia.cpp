#include "DemoCorrespondencia.h"

#include "core/Consulta.h"
#include "documents/letters/Cartas.h"

#include <QDate>

namespace {

bool sql(BaseDados& b, const QString& texto, const QVariantList& v, QString* erro)
{
    Consulta q(b, texto, v);
    return q.executa(erro);
}

struct ClienteDemo {
    int codigo;
    const char* nome;
    const char* complemento;
    const char* contato;
    bool cobranca;
    int diasAtraso;  // 0: in day
};
const ClienteDemo kClientes[] = {
    {9101, "ADRIANA CORREIA MODAS", "SALA 3", "ADRIANA", false, 45},
    {9102, "BRUNO FAGUNDES ME", "", "", true, 10},
    {9103, "CELIA MARQUES", "AP 201", "", false, 0},
    {9104, "DOMINGOS PRESTES LTDA", "", "SR. DOMINGOS", true, 0},
};

bool clientes(BaseDados& b, int filial, QString* erro)
{
    const QDate hoje = QDate::currentDate();
    for (const ClienteDemo& c : kClientes) {
        if (!sql(b, QStringLiteral("INSERT INTO Clifor (Filial, Cod_Clifor, SISTEMA, NOME, FANTASIA, ENDERECO, NUMERO, COMPLEMENTO, "
                                   "BAIRRO, COD_CEPEND, CIDADE, ESTADO, NOM_CONTAT, Cod_Vend1, Ativo) VALUES "
                                   "(?, ?, '0', ?, ?, 'RUA GENERAL NETO', ?, ?, 'SAO PELEGRINO', '95020450', 'CAXIAS DO SUL', "
                                   "'RS', ?, 1, ?)"),
                 {filial, c.codigo, QString::fromLatin1(c.nome), QString::fromLatin1(c.nome).section(QLatin1Char(' '), 0, 0),
                  c.codigo % 100 * 10, QString::fromLatin1(c.complemento), QString::fromLatin1(c.contato), true},
                 erro))
            return false;
        if (c.cobranca
            && !sql(b, QStringLiteral("UPDATE Clifor SET END_COB = 'CAIXA POSTAL 88', NUM_COB = 0, BAICOB = 'CENTRO', "
                                      "COD_CEPCOB = '95001970', CID_COB = 'CAXIAS DO SUL', EST_COB = 'RS' "
                                      "WHERE Filial = ? AND Cod_Clifor = ?"),
                    {filial, c.codigo}, erro))
            return false;
        // Two titles each: an open one (overdue when the customer is) and a paid one.
        const QDate venc = c.diasAtraso ? hoje.addDays(-c.diasAtraso) : hoje.addDays(20);
        if (!sql(b, QStringLiteral("INSERT INTO Duplicat (Filial, SISTEMA, Cod_Clifor, DUPLICATA, DATA_ENT, DATA_EMI, DATA_VEN, "
                                   "VALOR, Saldo) VALUES (?, '0', ?, ?, ?, ?, ?, 350.0, 350.0)"),
                 {filial, c.codigo, QStringLiteral("C%1-1").arg(c.codigo), hoje.addDays(-90), hoje.addDays(-90), venc}, erro)
            || !sql(b, QStringLiteral("INSERT INTO Duplicat (Filial, SISTEMA, Cod_Clifor, DUPLICATA, DATA_ENT, DATA_EMI, DATA_VEN, "
                                      "VALOR, Saldo) VALUES (?, '0', ?, ?, ?, ?, ?, 120.0, 0)"),
                    {filial, c.codigo, QStringLiteral("C%1-2").arg(c.codigo), hoje.addDays(-90), hoje.addDays(-90),
                     hoje.addDays(-60)},
                    erro))
            return false;
    }
    return true;
}

}  // namespace

bool PreencheCorrespondenciaDemo(BaseDados& b, const QList<int>& filiais, QString* erro)
{
    if (!b.garanteDeclaradas({QStringLiteral("Cartas.db"), QStringLiteral("Clifor.DB"), QStringLiteral("Clifor2.DB"),
                              QStringLiteral("FILHOS.DB"), QStringLiteral("Duplicat.DB")}, erro))
        return false;
    const char* const cartas[][2] = {
        {"PRIMEIRO AVISO",
         "Consta em nossos registros que o(s) titulo(s) abaixo encontra(m)-se em aberto. Caso ja tenha efetuado o "
         "pagamento, desconsidere este aviso.\n\nAtenciosamente,"},
        {"SEGUNDO AVISO",
         "Ainda nao identificamos o pagamento dos titulos vencidos. Solicitamos que entre em contato com nosso "
         "setor de cobranca no prazo de cinco dias.\n\nAtenciosamente,"},
        {"AVISO DE PROTESTO",
         "Nao havendo a regularizacao dos debitos no prazo de 48 horas, os titulos serao encaminhados ao cartorio "
         "de protesto.\n\nSetor de Cobranca"},
    };
    int codigo = 0;
    for (const auto& c : cartas)
        if (!sql(b, QStringLiteral("INSERT INTO Cartas (Codigo, Descricao, Conteudo) VALUES (?, ?, ?)"),
                 {++codigo, QString::fromLatin1(c[0]), QString::fromLatin1(c[1])}, erro))
            return false;
    for (int f : filiais)
        if ((f == 1 || f == 3 || f == 6) && !clientes(b, f, erro))
            return false;
    // Children of the head office's customers, with the dates of their sacraments.
    const QDate batismo(QDate::currentDate().year(), 4, 12), crisma(QDate::currentDate().year(), 6, 7);
    if (!sql(b, QStringLiteral("INSERT INTO Clifor2 (Filial, Cod_Clifor, CONJUGE) VALUES (1, 9101, 'MARCOS CORREIA')"), {}, erro))
        return false;
    const struct {
        int cliente, numero;
        const char* nome;
        const char* sexo;
        QDate bt, cr, pc;
    } filhos[] = {
        {9101, 1, "LARA CORREIA", "F", batismo, {}, {}},
        {9101, 2, "PEDRO CORREIA", "M", batismo, crisma, QDate(QDate::currentDate().year(), 11, 8)},
        {9103, 1, "TOMAS MARQUES", "M", {}, crisma, {}},
    };
    for (const auto& f : filhos)
        if (!sql(b, QStringLiteral("INSERT INTO FILHOS (Filial, Cod_Clifor, Numero, NOME, Sexo, LOCALNASC, DATA_NASC, BT_DATA, "
                                   "BT_IGREJA, BT_PADRIN1, BT_PADRIN2, CR_DATA, CR_IGREJA, CR_CATEQUI, PC_DATA, PC_IGREJA, "
                                   "PC_CATEQUI) VALUES (1, ?, ?, ?, ?, 'CAXIAS DO SUL', ?, ?, 'SAO PELEGRINO', 'JOAO BATISTA', "
                                   "'MARIA JOSE', ?, 'CATEDRAL', 'IRMA CLARA', ?, 'SANTA CATARINA', 'IRMA CLARA')"),
                 {f.cliente, f.numero, QString::fromLatin1(f.nome), QString::fromLatin1(f.sexo), QDate(2019, 3, 2), f.bt, f.cr,
                  f.pc},
                 erro))
            return false;
    return true;
}

bool CriaMatrizRedeDemo(const QString& pastaRede, int filial, QString* erro)
{
    const QString pasta = pastaRede + QLatin1String(PastaMatrizRede);
    if (!BaseDados::criaBasePasta(pasta, erro))
        return false;
    BaseDados* b = BaseDados::daPasta(pasta, erro);
    if (!b || !b->garanteDeclarada(QStringLiteral("Clifor.DB"), erro))
        return false;
    for (const ClienteDemo& c : kClientes)
        if (!sql(*b, QStringLiteral("INSERT INTO Clifor (Filial, Cod_Clifor, SISTEMA, NOME) VALUES (?, ?, '0', ?)"),
                 {filial, c.codigo, QString::fromLatin1(c.nome)}, erro))
            return false;
    return true;
}
