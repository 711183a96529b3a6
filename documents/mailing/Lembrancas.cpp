/*
 * Builds and draws souvenir cards for baptism, confirmation and first communion. Each kind maps to
 * a display name and to its date and celebrant columns. A card is either an empty template of
 * labels or one filled from a FILHOS row joined with the parent's name and spouse. FilhosDaData
 * finds the rows of one date for a kind. EditaFilhoLembranca puts a record in edit mode and fills
 * an empty celebrant. DesenhaLembranca paints label and value pairs down a QPainter.
 */
#include "documents/mailing/Lembrancas.h"

#include "core/BaseDados.h"
#include "core/CabecalhoEmpresa.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Regional.h"
#include "core/Tabela.h"

#include <QPainter>
#include "titles/RegrasTitulos.h"

// First communion is handled after the switch, so it also serves any value outside the three
// enumerators; the same holds for the two functions below.
QString NomeLembranca(TipoLembranca t)
{
    switch (t) {
    case TipoLembranca::Batismo: return QStringLiteral("BATISMO");
    case TipoLembranca::Crisma: return QStringLiteral("CRISMA");
    case TipoLembranca::PrimeiraComunhao: break;
    }
    return QStringLiteral("PRIM.COMUN.");
}

QString CampoDataLembranca(TipoLembranca t)
{
    switch (t) {
    case TipoLembranca::Batismo: return QStringLiteral("BT_DATA");
    case TipoLembranca::Crisma: return QStringLiteral("CR_DATA");
    case TipoLembranca::PrimeiraComunhao: break;
    }
    return QStringLiteral("PC_DATA");
}

QString CampoCelebranteLembranca(TipoLembranca t)
{
    switch (t) {
    case TipoLembranca::Batismo: return QStringLiteral("BT_CELEBRA");
    case TipoLembranca::Crisma: return QStringLiteral("CR_CELEBRA");
    case TipoLembranca::PrimeiraComunhao: break;
    }
    return QStringLiteral("PC_CELEBRA");
}

// Templates hold labels only; one empty value is added per label so DesenhaLembranca, which loops
// over values, draws every label.
CartaoLembranca ModeloLembranca(TipoLembranca t)
{
    CartaoLembranca c;
    switch (t) {
    case TipoLembranca::Batismo:
        c.rotulos = {QStringLiteral("De:"), QStringLiteral("Filho de"), QStringLiteral("E de"), QStringLiteral("Nasc. Em"),
                     QStringLiteral("Realizado"), QStringLiteral("No dia"), QStringLiteral("Padrinhos")};
        break;
    case TipoLembranca::Crisma:
        c.rotulos = {QStringLiteral("De"), QString(), QStringLiteral("Dia"), QString(), QStringLiteral("Na igreja"), QString(),
                     QStringLiteral("Padre"), QString(), QStringLiteral("Catequista")};
        break;
    case TipoLembranca::PrimeiraComunhao:
        c.rotulos = {QStringLiteral("Nome"), QString(), QStringLiteral("Na igreja"), QString(), QStringLiteral("Dia"), QString(),
                     QStringLiteral("Catequista"), QString(), QString(), QStringLiteral("Padre")};
        break;
    }
    for (qsizetype i = 0; i < c.rotulos.size(); ++i)
        c.valores << QString();
    return c;
}

CartaoLembranca CartaoDoFilho(TipoLembranca t, const QVariantMap& f)
{
    auto v = [&](const char* n) { return SemControles(f.value(QString::fromLatin1(n)).toString()); };
    auto d = [&](const char* n) { return TextoDataExtenso(Consulta::dataDe(f.value(QString::fromLatin1(n)))); };
    const QString sexo = v("SEXO");
    // The gender ending: "M" gives "o" and "F" gives "a". Any other SEXO text is used as it is, so
    // an empty one yields "Filh de".
    const QString x = sexo == QLatin1String("M") ? QStringLiteral("o") : sexo == QLatin1String("F") ? QStringLiteral("a") : sexo;
    const QString espaco(QLatin1Char(' '));
    CartaoLembranca c;
    auto linha = [&](const QString& r, const QString& val) {
        c.rotulos << r;
        c.valores << val;
    };
    const QString nome = v("NOME").toUpper();
    switch (t) {
    case TipoLembranca::Batismo:
        linha(QStringLiteral("De"), nome);
        linha(QStringLiteral("Filh") + x + QStringLiteral(" de "), v("NOME_PAI"));
        linha(QStringLiteral("E de"), v("CONJUGE"));
        linha(QStringLiteral("Nascid") + x + QStringLiteral(" em"), v("LOCALNASC") + QStringLiteral("  no dia  ") + d("DATA_NASC"));
        linha(QStringLiteral("Igreja"), v("BT_IGREJA"));
        linha(QStringLiteral("No dia"), d("BT_DATA"));
        // i = 1, 3, 5, 7 pairs godparents 1–2, 3–4, 5–6 and 7–8 on four lines, labelled only on
        // the first.
        for (int i = 1; i <= 7; i += 2)
            linha(i == 1 ? QStringLiteral("Padrinhos") : QString(),
                  v(QStringLiteral("BT_PADRIN%1").arg(i).toLatin1().constData()) + QStringLiteral("  ")
                      + v(QStringLiteral("BT_PADRIN%1").arg(i + 1).toLatin1().constData()));
        linha(espaco, espaco);
        linha(espaco, espaco);
        // A signature line of 30 dashes after 30 blanks, with the celebrant's name below it at the
        // same indent.
        linha(espaco, QString(30, QLatin1Char(' ')) + QString(30, QLatin1Char('-')));
        linha(espaco, QString(30, QLatin1Char(' ')) + v("BT_CELEBRA"));
        break;
    case TipoLembranca::Crisma:
        linha(QStringLiteral("De"), nome);
        linha(espaco, espaco);
        linha(QStringLiteral("Dia"), d("CR_DATA"));
        linha(espaco, espaco);
        linha(QStringLiteral("Na igreja"), v("CR_IGREJA"));
        linha(espaco, espaco);
        linha(QStringLiteral("Padre"), v("CR_CELEBRA"));
        linha(espaco, espaco);
        linha(QStringLiteral("Catequista"), v("CR_CATEQUI"));
        break;
    case TipoLembranca::PrimeiraComunhao:
        linha(QStringLiteral("Nome"), nome);
        linha(espaco, espaco);
        linha(QStringLiteral("Na igreja"), v("PC_IGREJA"));
        linha(espaco, espaco);
        linha(QStringLiteral("Dia"), d("PC_DATA"));
        linha(espaco, espaco);
        linha(QStringLiteral("Catequista"), v("PC_CATEQUI"));
        linha(espaco, espaco);
        linha(espaco, espaco);
        linha(QStringLiteral("Celebrante"), QString(20, QLatin1Char(' ')) + QString(30, QLatin1Char('-')));
        // The last line has no label.
        c.valores << QString(30, QLatin1Char(' ')) + v("PC_CELEBRA");
        break;
    }
    return c;
}

// The left joins keep a child whose parent rows are missing, with null NOME_PAI and CONJUGE. The
// date must match exactly.
bool FilhosDaData(BaseDados& base, TipoLembranca t, const QDate& data, QList<QVariantMap>* filhos, QString* erro)
{
    filhos->clear();
    if (!base.garanteDeclaradas({QStringLiteral("FILHOS.DB"), QStringLiteral("Clifor.DB"),
                                 QStringLiteral("Clifor2.DB")}, erro))
        return false;
    // The kind's date field is one of three fixed names, never input.
    Consulta q(base,
               QStringLiteral("SELECT F.*, C.NOME AS NOME_PAI, C2.CONJUGE AS CONJUGE FROM FILHOS F "
                              "LEFT JOIN Clifor C ON C.Filial = F.Filial AND C.Cod_Clifor = F.Cod_Clifor "
                              "LEFT JOIN Clifor2 C2 ON C2.Filial = F.Filial AND C2.Cod_Clifor = F.Cod_Clifor WHERE F.")
                   + CampoDataLembranca(t) + QStringLiteral(" = ? ORDER BY F.Filial, F.Cod_Clifor, F.Numero"),
               {data});
    if (!q.executa(erro))
        return false;
    *filhos = LinhasComoMapas(q);
    return true;
}

bool EditaFilhoLembranca(Tabela& filhos, const QVariantMap& f, TipoLembranca t, const QString& celebrante, QString* erro)
{
    // Opens the table only when it is closed, so repeated calls reuse it.
    if (!filhos.aberta() && !filhos.abre(erro))
        return false;
    // The record is located by the row's FILIAL, COD_CLIFOR and NUMERO keys.
    if (!filhos.procuraChave({f.value(QStringLiteral("FILIAL")), f.value(QStringLiteral("COD_CLIFOR")),
                              f.value(QStringLiteral("NUMERO"))})) {
        DefineErro(erro, QStringLiteral("Registro não encontrado"));
        return false;
    }
    if (!filhos.edita(erro))
        return false;
    // On success the record stays in edit mode. A celebrant already stored is kept; only an empty
    // one takes the given name.
    const QString campo = CampoCelebranteLembranca(t);
    if (filhos.texto(campo).isEmpty())
        filhos.defineValor(campo, celebrante);
    return true;
}

QFont FonteRotuloLembranca()
{
    // The session's font when set, else "Dancing Script", at 14 points.
    QFont f(Sessao().FonteLembranca.isEmpty() ? QStringLiteral("Dancing Script") : Sessao().FonteLembranca, 14);
    return f;
}

QFont FonteValorLembranca()
{
    QFont f(QStringLiteral("Liberation Sans"), 14);
    f.setBold(true);
    return f;
}

void DesenhaLembranca(QPainter& p, TipoLembranca t, const CartaoLembranca& c)
{
    // Baptism starts higher because its card has more lines. Its 14 lines at 35 apart put the last
    // at 800 + 13 × 35 = 1255.
    int y = t == TipoLembranca::Batismo ? 800 : 992;
    const QFont rotulo = FonteRotuloLembranca();
    const QFont valor = FonteValorLembranca();
    QFont primeiro = valor;
    primeiro.setPointSize(valor.pointSize() + 2);
    p.setPen(Qt::black);
    // Loops over values, so first communion's extra unlabelled last value is still drawn. Labels
    // go at x 100, values at x 250, and the first value is two points larger.
    for (qsizetype i = 0; i < c.valores.size(); ++i) {
        // Text drawn with its top at y, as the canvas places it.
        if (i < c.rotulos.size()) {
            p.setFont(rotulo);
            p.drawText(QPoint(100, y + p.fontMetrics().ascent()), c.rotulos[i]);
        }
        p.setFont(i == 0 ? primeiro : valor);
        p.drawText(QPoint(250, y + p.fontMetrics().ascent()), c.valores[i]);
        y += 35;
    }
}
