// The demo's edition-78 branch: its two factoring return files settle the bought titles they name.

#include "AplicacaoTeste.h"
#include "InstalacaoDemo.h"
#include "InteracaoRoteiro.h"
#include "collection/accounts/ContasBancarias.h"
#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/Instalacao.h"
#include "factoring/RetornoFomento.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(RetornoFomentoDemo, OsDoisArquivosBaixamOsTitulosComprados)
{
    GaranteAplicacao();
    InstalacaoDemo demo;
    // The demo company must exist before anything else runs; if it does not, the test stops and
    // prints the demo's own error text.
    ASSERT_TRUE(demo.criada()) << demo.erro().toStdString();
    DadosSessao& s = demo.sessao;
    InteracaoRoteiro dialogos;
    s.DiretorioEmpresa = QStringLiteral("C:\\NORVEL\\MATRIZ");
    BaseDados& b = BaseDados::Norvel();
    ASSERT_TRUE(b.abrePasta(s.DiretorioEmpresa));
    s.SistemaAtual = QStringLiteral("0");
    s.CodigoFilial = 4;
    s.CodigoFilialTexto = QStringLiteral("4");
    s.EdicaoFilial = 78;
    s.CodigoUsuario = QStringLiteral("ADMIN");
    OpcoesRetornoFomento o;
    // Reads account 2 of branch 4 into the options; without it the run has no account to settle
    // on.
    ASSERT_TRUE(LeContaBanco(b, 4, 2, &o.conta));
    o.tipoLoteCtb = 9;
    o.contaBanco = 1007;
    o.contaJuros = 3307;
    const QString dir = Instalacao::caminhoReal(s.DiretorioEmpresa) + QStringLiteral("/retornos/");
    // Both files run in this order on the same options, and only nomeArquivo changes between them.
    for (const char* nome : {"FOM-CNAB400.RET", "FOM-CNAB240.RET"}) {
        QFile f(dir + QString::fromLatin1(nome));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
        o.nomeArquivo = f.fileName();
        ResultadoRetornoFomento r;
        ASSERT_TRUE(BaixaRetornoFomento(b, f.readAll(), o, &r)) << dialogos.registro.join(QStringLiteral(" | ")).toStdString();
        // The CNAB 400 file settles two titles and the CNAB 240 one settles one; on failure, the
        // recorded dialogue texts are printed.
        EXPECT_EQ(r.baixados, QByteArray(nome).contains("400") ? 2 : 1) << dialogos.registro.join(QStringLiteral(" | ")).toStdString();
    }
    // After both files, exactly one branch-4 title with a contract keeps a NUM_REGIST.
    EXPECT_EQ(Consulta::escalar(b, QStringLiteral("SELECT COUNT(*) FROM Duplicat WHERE Filial = 4 AND Contrato <> '' "
                                                  "AND NUM_REGIST IS NOT NULL")).toInt(), 1);
    // At least one entry lands on branch 3 under reduced code 1101.
    EXPECT_GT(Consulta::escalar(b, QStringLiteral("SELECT COUNT(*) FROM Loteictb WHERE Filial = 3 AND Cod_Reduz = 1101")).toInt(), 0);
}

}  // namespace
