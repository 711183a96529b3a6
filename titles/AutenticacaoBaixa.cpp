#include "titles/AutenticacaoBaixa.h"

#include "core/Consulta.h"
#include "core/Interacao.h"
#include "core/TDMMovPed.h"

void ImprimeAutenticacaoBaixa(BaseDados&, const ChaveDuplicata&, int)
{
    // Document printing is not built yet.
}

void ImprimeAutenticacaoBaixaLoja(BaseDados&, const ChaveDuplicata&, int, const QString&, Dinheiro, bool) {}

void ImprimeCarne(const Tabela&, const Tabela&)
{
    // Document printing is not built yet.
}

void SegundaViaCarne(BaseDados& base, TDMMovPed& dm, int edicao, const ChaveDuplicata& titulo, int sequencia,
                     const ImpressaoCarne& imprime)
{
    if (edicao != EdicaoSegundaViaCarneNota) {
        ImprimeAutenticacaoBaixa(base, titulo, sequencia);
        return;
    }
    QString erro;
    const QVariant nota = Consulta::escalar(base,
                                            QStringLiteral("SELECT Nota FROM Duplicat WHERE Filial = ? AND SISTEMA = ? "
                                                           "AND Cod_Clifor = ? AND DUPLICATA = ? AND DATA_ENT = ?"),
                                            titulo.valores(), &erro);
    if (!erro.isEmpty()) {
        Dialogo().erro(erro);
        return;
    }
    if (nota.isNull() || !dm.PosicionaNotaDoTitulo(titulo.filial, nota.toInt(), titulo.codClifor, titulo.dataEnt, &erro)) {
        if (!erro.isEmpty())
            Dialogo().erro(erro);
        else
            Dialogo().mensagem(QStringLiteral("Nota fiscal não existe"));
        return;
    }
    imprime(dm.TNotas, dm.TClifor);
}
