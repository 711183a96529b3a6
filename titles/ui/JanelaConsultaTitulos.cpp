#include "titles/ui/JanelaConsultaTitulos.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/Interacao.h"
#include "core/ui/CamposRelatorio.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QSqlRecord>

JanelaConsultaTitulos::JanelaConsultaTitulos(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

bool JanelaConsultaTitulos::lePeriodo(QDate* de, QDate* ate) const
{
    *de = LeData(edtDe);
    if (!de->isValid())
        return false;
    *ate = LeData(edtAte);
    return ate->isValid();
}

QHBoxLayout* JanelaConsultaTitulos::linhaADireita(const QList<QWidget*>& itens)
{
    auto* h = new QHBoxLayout;
    h->addStretch();
    for (QWidget* w : itens)
        h->addWidget(w);
    return h;
}

void JanelaConsultaTitulos::avisaNaoMovidas(const QStringList& nao)
{
    if (!nao.isEmpty())
        Dialogo().aviso(QStringLiteral("Não foram movidas:\n") + nao.join(QLatin1Char('\n')));
}

ModeloLinhasConsulta* ModeloBaixasConsulta(QObject* pai)
{
    return new ModeloLinhasConsulta({{QStringLiteral("Data Pagto."), QStringLiteral("DATA_PAG"), ColunaLinhas::Data},
                                     {QStringLiteral("Seq."), QStringLiteral("NUM_SEQ"), ColunaLinhas::Inteiro},
                                     {QStringLiteral("Data Cont."), QStringLiteral("DATA_CON"), ColunaLinhas::Data},
                                     {QStringLiteral("Valor"), QStringLiteral("VALOR"), ColunaLinhas::Dinheiro},
                                     {QStringLiteral("Obs"), QStringLiteral("OBS1")},
                                     {QStringLiteral("Data Lanç."), QStringLiteral("DATA_LANC"), ColunaLinhas::Data},
                                     {QStringLiteral("Nº Cheque"), QStringLiteral("NR_CHEQUE")}},
                                    pai);
}

void MostraBaixasDoTitulo(ModeloLinhasConsulta* modelo, BaseDados& base, const ChaveDuplicata& titulo)
{
    QList<QVariantMap> l;
    Consulta q(base,
               QStringLiteral("SELECT B.*, H.DESC_HISTO AS NomedoHisto FROM BAIXADPL B LEFT JOIN HISTCC H ON "
                              "H.Cod_Histo = B.Cod_Histo WHERE ") + ChaveDuplicata::condicao(QStringLiteral("B"))
                              + QStringLiteral(" ORDER BY B.Num_Seq"),
               titulo.valores());
    if (titulo.dataEnt.isValid() && q.executa()) {
        const QSqlRecord r = q.registro();
        while (q.proximo()) {
            QVariantMap m;
            for (int c = 0; c < r.count(); ++c) {
                const QString n = r.fieldName(c).toUpper();
                m.insert(n, n.startsWith(QLatin1String("DATA")) ? QVariant(Consulta::dataDe(q.valor(c))) : q.valor(c));
            }
            l << m;
        }
    }
    modelo->define(l);
}
