// Builds a demo installation in a folder: the company list with three companies of one group
// (the head office in NORVEL\MATRIZ) and a second group of two stores read together
// (MultiEmpresas), each with its database, branches, users and the branch configuration rows;
// the seven-store chains of editions 51 and 167 under their chain folders; xeva.ini and
// Login.ini of the installation. The third company's update scripts are left pending.
//
//   xeva_demo DIR

#include "DemoAcesso.h"
#include "DemoCaixa.h"
#include "DemoCheques.h"
#include "DemoCarne.h"
#include "DemoCorrespondencia.h"
#include "DemoDocumentos.h"
#include "DemoContrato.h"
#include "DemoFactoring.h"
#include "DemoBaixa.h"
#include "DemoClientes.h"
#include "DemoCobranca.h"
#include "DemoConsultas.h"
#include "DemoLojas.h"
#include "DemoRazao.h"
#include "DemoRetorno.h"
#include "DemoRetornoFomento.h"
#include "DemoSatelites.h"
#include "DemoSpc.h"
#include "DemoPagar.h"
#include "DemoMovPed.h"
#include "DemoRegistros.h"
#include "DemoRelClientes.h"
#include "DemoFluxoCaixa.h"
#include "DemoTitulos.h"
#include "core/BaseDados.h"
#include "core/Configuracao.h"
#include "core/Instalacao.h"
#include "core/NovaEmpresa.h"
#include "core/Senhas.h"
#include "core/Tabela.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSettings>
#include <QTextStream>
#include <cstdio>

namespace {
// The alias drive of the demo; the company folders as the original writes them.
const QString kDrive = QStringLiteral("C:\\");

struct EmpresaDemo {
    int codigo;
    const char* nome;
    const char* diretorio;
    int loja;
    int grupo = 1;
    bool multiEmpresas = false;
};

const EmpresaDemo kEmpresas[] = {
    {1, "XEVA DEMONSTRACAO MATRIZ", "NORVEL\\MATRIZ", 0},
    {2, "XEVA DEMONSTRACAO LOJA 1", "NORVEL\\LOJA01", 1},
    {3, "XEVA DEMONSTRACAO LOJA 2", "NORVEL\\LOJA02", 2},
    // Stores read together by the listings; the same title numbers in both.
    {4, "XEVA MULTI LOJA A", "NORVEL\\MULTI01", 1, 2, true},
    {5, "XEVA MULTI LOJA B", "NORVEL\\MULTI02", 2, 2, true},
};
// The company whose update scripts are left for the branch entry to offer; the others are up to date.
constexpr int kEmpresaScriptsPendentes = 3;

struct FilialDemo {
    int filial;
    const char* nome;
    const char* cidade;
    const char* cgc;
    int edicao = 0;
};

const FilialDemo kFiliais[] = {
    {1, "MATRIZ", "SAO PAULO", "11222333000181"},
    // An association (edition 39): its customer registry keeps members and their children.
    {2, "FILIAL CENTRO", "CAMPINAS", "11222333000262", 39},
    // A store of edition 167: operator, strip, interest and credit-bureau release in its settlements.
    {3, "LOJA SOROCABA", "SOROCABA", "11222333000343", 167},
    // A store of the edition-51 chain.
    {6, "LOJA JUNDIAI", "JUNDIAI", "11222333000600", 51},
    // Edition 177: the reduced customer registry, with the customer satellites filled.
    {7, "LOJA PIRACICABA", "PIRACICABA", "11222333000777", 177},
    // Edition 90: the synthetic cash flow by due date, with the cash balance of the pseudo-bank.
    {8, "LOJA LIMEIRA", "LIMEIRA", "11222333000872", 90},
};

// The branch that keeps the store cash register.
constexpr int kFilialCaixa = 8;

struct UsuarioDemo {
    const char* codigo;
    const char* nome;
    const char* nivel;
    const char* ativo;
};

const UsuarioDemo kUsuarios[] = {
    {"ADMIN", "ADMINISTRADOR", "ADM", "S"},
    {"SUPORT", "SUPORTE", "SUP", "S"},
    {"CAIXA1", "OPERADOR DE CAIXA", "USU", "S"},
    {"ANTIGO", "USUARIO INATIVO", "USU", "N"},
};

QString T(const char* s) { return QString::fromUtf8(s); }

// The head office's logo, as the branch registry keeps it: a picture file's bytes (PNG).
QByteArray logoDemo()
{
    QImage img(160, 64, QImage::Format_RGB32);
    img.fill(QColor(0x1f, 0x4e, 0x79));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf2, 0xa9, 0x00));
    p.drawEllipse(QRectF(12, 8, 48, 48));
    p.setBrush(Qt::white);
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(72, 14 + i * 14, 76 - i * 18, 8));
    p.end();
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return bytes;
}

bool falha(const QString& msg)
{
    std::fprintf(stderr, "xeva_demo: %s\n", qPrintable(msg));
    return false;
}

bool grava(Tabela& t)
{
    QString erro;
    if (!t.grava(&erro))
        return falha(QStringLiteral("%1: %2").arg(t.nome(), erro));
    return true;
}

bool criaListaEmpresas(const QString& arquivo)
{
    QList<LinhaListaEmpresas> linhas;
    for (const EmpresaDemo& e : kEmpresas) {
        LinhaListaEmpresas l;
        l.codigo = e.codigo;
        l.nome = T(e.nome);
        l.diretorio = T(e.diretorio);
        l.grupo = e.grupo;
        l.loja = e.loja;
        l.multiEmpresas = e.multiEmpresas;
        // One customer base for the group: a customer saved in one company is copied to the others.
        l.clienteUnico = true;
        linhas << l;
    }
    QString erro;
    return IncluiListaEmpresas(arquivo, linhas, &erro) || falha(erro);
}

bool preencheEmpresa(const QString& pasta, bool scriptsPendentes)
{
    QString erro;
    if (!BaseDados::criaBasePasta(pasta, &erro))
        return falha(erro);
    BaseDados b;
    if (!b.abrePasta(pasta, &erro))
        return falha(erro);

    for (const FilialDemo& f : kFiliais) {
        FilialNova n;
        n.filial = f.filial;
        n.nome = T(f.nome);
        n.cidade = T(f.cidade);
        n.estado = QStringLiteral("SP");
        n.cgc = T(f.cgc);
        n.edicao = f.edicao;
        n.fechaCaixa = f.filial == kFilialCaixa;
        if (f.filial == kFiliais[0].filial)
            n.logomarca = logoDemo();
        if (!IncluiFilialNova(b, n, &erro))
            return falha(erro);
    }
    // The demo's interest settings of every branch.
    if (!b.executa(QStringLiteral("UPDATE CRECFG SET Taxa_Mes = ?, DiasSemJuro = ?"), {2.0, 5}, &erro))
        return falha(erro);

    // The store cash register: closed days up to yesterday, today left to the opening.
    Tabela caixa(b, QStringLiteral("FechCaix.db"));
    if (!caixa.abre(&erro))
        return falha(erro);
    const QDate hoje = QDate::currentDate();
    double abertura = 350.0;
    for (int d = 5; d >= 1; --d) {
        const double entradas = 400.0 + 37.5 * d, devolucao = 300.0;
        caixa.insere();
        caixa.defineValor(QStringLiteral("Data"), hoje.addDays(-d));
        caixa.defineValor(QStringLiteral("Vlr_Abertura"), abertura);
        caixa.defineValor(QStringLiteral("Vlr_Entradas"), entradas);
        caixa.defineValor(QStringLiteral("Vlr_Devolucao"), devolucao);
        abertura = abertura + entradas - devolucao;
        caixa.defineValor(QStringLiteral("Vlr_Fechamento"), abertura);
        caixa.defineValor(QStringLiteral("Usu_Abertura"), QStringLiteral("CAIXA1"));
        caixa.defineValor(QStringLiteral("Usu_Fechamento"), QStringLiteral("CAIXA1"));
        caixa.defineValor(QStringLiteral("Lacre"), QStringLiteral("L%1").arg(d));
        if (!grava(caixa))
            return false;
    }

    for (const UsuarioDemo& u : kUsuarios)
        if (!IncluiUsuarioNovo(b, T(u.codigo), T(u.nome), T(u.nivel), qstrcmp(u.ativo, "S") == 0, QString(), &erro))
            return falha(erro);
    if (!PreencheAcessoDemo(b, &erro))
        return falha(erro);
    QList<int> filiais;
    for (const FilialDemo& f : kFiliais)
        filiais << f.filial;
    if (!PreencheClientesDemo(b, filiais, &erro))
        return falha(erro);
    if (!PreencheRegistrosDemo(b, filiais, &erro))
        return falha(erro);
    if (!PreencheTitulosDemo(b, filiais, &erro))
        return falha(erro);
    if (!PreencheChequesDemo(b, filiais, &erro))
        return falha(erro);
    if (!PreencheBaixaDemo(b, filiais, &erro))
        return falha(erro);
    if (!PreencheListagensDemo(b, filiais, &erro))
        return falha(erro);
    if (!PreencheBaixaLojasDemo(b, filiais, 6, &erro))
        return falha(erro);
    if (!PreencheMovPedDemo(b, {kFiliais[0].filial, kFiliais[1].filial}, &erro))
        return falha(erro);
    if (!PreencheFactoringDemo(b, &erro))
        return falha(erro);
    if (!PreencheDocumentosDemo(b, &erro))
        return falha(erro);
    if (!PreencheCarneDemo(b, &erro))
        return falha(erro);
    if (!PreencheCobrancaDemo(b, filiais, &erro))
        return falha(erro);
    if (!PreencheRetornoDemo(b, filiais, pasta, &erro))
        return falha(erro);
    if (!PreencheRetornoFomentoDemo(b, pasta, &erro))
        return falha(erro);
    if (!PreencheContratoDemo(b, pasta, &erro))
        return falha(erro);
    if (!PreencheSatelitesDemo(b, 7, &erro))
        return falha(erro);
    if (!PreencheFluxoCaixaDemo(b, {kFiliais[0].filial, kFiliais[5].filial}, {kFiliais[5].filial}, &erro))
        return falha(erro);
    if (!PreencheConsultasDemo(b, filiais.first(), &erro))
        return falha(erro);
    if (!PreencheSpcDemo(b, {kFiliais[0].filial, kFiliais[3].filial}, kFiliais[3].filial, &erro))
        return falha(erro);
    // Branch 4 is the factoring demo's edition-78 branch.
    if (!PreenchePagarDemo(b, kFiliais[0].filial, 4, &erro))
        return falha(erro);
    if (!PreencheComissaoRazaoDemo(b, filiais.first(), &erro))
        return falha(erro);
    if (!PreencheRelClientesDemo(b, filiais.first(), &erro))
        return falha(erro);
    if (!PreencheCaixaDemo(b, {kFilialCaixa, 6, 3}, &erro))
        return falha(erro);
    if (!PreencheCorrespondenciaDemo(b, filiais, &erro))
        return falha(erro);
    if (!scriptsPendentes && !RodaScriptsPendentes(b, &erro))
        return falha(erro);
    return true;
}

bool escreveTexto(const QString& arquivo, const QString& texto)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return falha(QStringLiteral("%1: %2").arg(arquivo, f.errorString()));
    f.write(texto.toUtf8());
    return true;
}
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "uso: xeva_demo PASTA\n");
        return 2;
    }
    const QString dir = QFileInfo(args.at(1)).absoluteFilePath();
    if (QFileInfo::exists(dir + QStringLiteral("/Empresa.db"))) {
        std::fprintf(stderr, "xeva_demo: já existe uma instalação em %s\n", qPrintable(dir));
        return 1;
    }
    if (!QDir().mkpath(dir)) {
        std::fprintf(stderr, "xeva_demo: não foi possível criar %s\n", qPrintable(dir));
        return 1;
    }
    Instalacao::defineDiretorio(dir);

    {
        // The alias as configured: the head office, used when Empresa.db is missing. The file
        // holds a password hash: no access for other users.
        QString erro;
        if (!CriaArquivoPrivado(Instalacao::arquivoConfiguracao(), &erro)) {
            falha(erro);
            return 1;
        }
        QSettings ini(Instalacao::arquivoConfiguracao(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Norvel/Path"), kDrive + T(kEmpresas[0].diretorio));
        // The archive utility's password, kept as a hash like every other.
        const QString senhaArquivo = HashSenhaDemo(QStringLiteral("kuv482"), RegraSenha::Exata, &erro);
        if (senhaArquivo.isNull()) {
            falha(erro);
            return 1;
        }
        ini.setValue(QStringLiteral("Sessao/SenhaDuplicatasPagas"), senhaArquivo);
        ini.setValue(QStringLiteral("Sessao/PastaRedeLojas51"), T(PastaRedeDemo51));
        ini.setValue(QStringLiteral("Sessao/PastaRedeLojas167"), T(PastaRedeDemo167));
        // Where the envelope hand-off file goes.
        ini.setValue(QStringLiteral("Sessao/DiretorioImpressao"), kDrive + QStringLiteral("NORVEL\\ENVELOPES"));
        ini.sync();
        if (ini.status() != QSettings::NoError) {
            falha(QStringLiteral("não foi possível gravar xeva.ini"));
            return 1;
        }
    }
    // Never over a company database that is already there.
    for (const EmpresaDemo& e : kEmpresas) {
        const QString arq = Instalacao::arquivoBase(kDrive + T(e.diretorio));
        if (arq.isEmpty() || QFileInfo::exists(arq)) {
            falha(QStringLiteral("já existe a base de dados %1").arg(arq));
            return 1;
        }
    }

    for (const EmpresaDemo& e : kEmpresas)
        if (!preencheEmpresa(kDrive + T(e.diretorio), e.codigo == kEmpresaScriptsPendentes))
            return 1;
    {
        QString erro;
        if (!CriaLojasRedeDemo(kDrive + T(PastaRedeDemo51), 6, &erro) || !CriaLojasRedeDemo(kDrive + T(PastaRedeDemo167), 3, &erro)
            || !PreencheCaixaRedeDemo(kDrive + T(PastaRedeDemo51), 6, &erro)
            || !PreencheCaixaRedeDemo(kDrive + T(PastaRedeDemo167), 3, &erro)
            || !CriaMatrizRedeDemo(kDrive + T(PastaRedeDemo51), 6, &erro) || !CriaMatrizRedeDemo(kDrive + T(PastaRedeDemo167), 3, &erro)
            || !CriaEmpresaPenDriveDemo(&erro)) {
            falha(erro);
            return 1;
        }
    }
    {
        QStringList usuarios;
        for (const UsuarioDemo& u : kUsuarios)
            usuarios << T(u.codigo);
        QList<int> empresas;
        for (const EmpresaDemo& e : kEmpresas)
            empresas << e.codigo;
        QString erro;
        if (!CriaBaseLoginDemo(kDrive + QStringLiteral("NORVEL\\LOGIN"), usuarios, empresas,
                               dir + QStringLiteral("/newlogin.ini"), &erro)) {
            falha(erro);
            return 1;
        }
    }
    {
        QString erro;
        if (!CriaFigurasMedidasDemo(dir, &erro)) {
            falha(erro);
            return 1;
        }
    }
    // The company list last: its presence marks a complete installation.
    if (!criaListaEmpresas(dir + QStringLiteral("/Empresa.db")))
        return 1;

    // The last company used, pre-selected in the list.
    if (!escreveTexto(dir + QStringLiteral("/Login.ini"),
                      QStringLiteral("[BaseDadosUltLogin]\r\nBase=%1\r\n").arg(T(kEmpresas[0].nome))))
        return 1;

    std::printf("Instalação de demonstração criada em %s\n", qPrintable(dir));
    return 0;
}
