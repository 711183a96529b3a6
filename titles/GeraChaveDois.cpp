/*
 * Rebuilds the DUPLICA2 mirror and the Aditdupl link table from Duplicat in four SQL steps run in
 * order inside one transaction of its own, with a progress dialog stepping once per statement.
 * Each table first loses the rows no title gives, then gains the rows it lacks; the NOT EXISTS
 * guards leave matching rows, with their other columns, untouched. Any failed step or a "Cancelar"
 * leaves both tables as they were.
 */
#include "titles/GeraChaveDois.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/GuardaOperacao.h"
#include "core/Interacao.h"

bool GeraChaveDois(BaseDados& base, const QString& titulo, QString* erro)
{
    // The three tables are declared before the progress dialog or the transaction starts, so a
    // failure here opens neither.
    if (!base.garanteDeclaradas({QStringLiteral("Duplicat.DB"), QStringLiteral("DUPLICA2.DB"),
                                 QStringLiteral("Aditdupl.DB")}, erro))
        return false;
    // The rows the titles give: stale ones go, missing ones come, rows already there stay as they are.
    const QString espelho = QStringLiteral("K.Filial = D.Filial AND K.SISTEMA = D.SISTEMA AND K.Data_Ven = D.DATA_VEN "
                                           "AND K.DUPLICATA = D.DUPLICATA AND K.Cod_Clifor = D.Cod_Clifor "
                                           "AND K.Data_Ent = D.DATA_ENT");
    // Aditdupl rows always carry SISTEMA '0' and the title's own ledger is not compared, so titles
    // of both ledgers with the same Contrato and key match one row.
    const QString ligacao = QStringLiteral("A.Aditivo = D.Contrato AND A.Filial = D.Filial AND A.SISTEMA = '0' "
                                           "AND A.Cod_Clifor = D.Cod_Clifor AND A.DUPLICATA = D.DUPLICATA "
                                           "AND A.DATA_ENT = D.DATA_ENT");
    // The join texts use the aliases K and A; in the DELETE steps the outer table has no alias, so
    // the prefix is rewritten to the table name to tie the subquery to the row being deleted.
    const QStringList passos{
        QStringLiteral("DELETE FROM DUPLICA2 WHERE NOT EXISTS (SELECT 1 FROM Duplicat D WHERE ")
            + QString(espelho).replace(QLatin1String("K."), QLatin1String("DUPLICA2.")) + QStringLiteral(")"),
        QStringLiteral("INSERT INTO DUPLICA2 (Filial, SISTEMA, Data_Ven, DUPLICATA, Cod_Clifor, Data_Ent) "
                       "SELECT D.Filial, D.SISTEMA, D.DATA_VEN, D.DUPLICATA, D.Cod_Clifor, D.DATA_ENT FROM Duplicat D "
                       "WHERE D.DATA_VEN IS NOT NULL AND NOT EXISTS (SELECT 1 FROM DUPLICA2 K WHERE ")
            + espelho + QStringLiteral(")"),
        QStringLiteral("DELETE FROM Aditdupl WHERE SISTEMA <> '0' OR NOT EXISTS (SELECT 1 FROM Duplicat D WHERE ")
            + QString(ligacao).replace(QLatin1String("A."), QLatin1String("Aditdupl.")) + QStringLiteral(")"),
        // A receivable and a payable title of the same key give one row.
        QStringLiteral("INSERT INTO Aditdupl (Aditivo, Filial, SISTEMA, Cod_Clifor, DUPLICATA, DATA_ENT) "
                       "SELECT DISTINCT D.Contrato, D.Filial, '0', D.Cod_Clifor, D.DUPLICATA, D.DATA_ENT "
                       "FROM Duplicat D WHERE D.Contrato IS NOT NULL AND D.Contrato <> '' "
                       "AND NOT EXISTS (SELECT 1 FROM Aditdupl A WHERE ")
            + ligacao + QStringLiteral(")"),
    };
    // One empty value list per step: none of the statements binds parameters.
    const QList<QVariantList> valores{{}, {}, {}, {}};
    Dialogo().iniciaProgresso(titulo, int(passos.size()));
    // Propria makes this its own transaction, which conclui finishes with the loop's outcome.
    GuardaOperacao operacao(base, erro, GuardaOperacao::Propria);
    bool ok = operacao.ativa();
    // The loop stops at the first failed statement, and the progress is advanced to step i before
    // step i runs.
    for (int i = 0; ok && i < passos.size(); ++i) {
        // "Cancelar" between the steps undoes the whole: the two tables never half rebuilt.
        if (!Dialogo().avancaProgresso(i)) {
            *erro = QStringLiteral("Processamento interrompido pelo usuário: nada foi gravado.");
            ok = false;
            break;
        }
        Consulta q(base, passos[i], valores[i]);
        ok = q.executa(erro);
    }
    ok = operacao.conclui(ok, erro);
    // The dialog is closed after the transaction has ended, on success, failure and cancel alike.
    Dialogo().terminaProgresso();
    return ok;
}
