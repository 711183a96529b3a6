#include "registries/MedidasConfec.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/RelatorioBandas.h"
#include "core/Tabela.h"

#include <QDate>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QLocale>

namespace {

QFont fonte(int pontos, bool negrito = false)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSize(pontos);
    f.setBold(negrito);
    return f;
}

QString data(const QVariant& v)
{
    return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
}

QString simNao(const QVariant& v)
{
    return v.toString() == QLatin1String("S") ? QStringLiteral("Sim") : QStringLiteral("Não");
}

}  // namespace

QString AdicionaCor(const QString& cores, const QString& cor)
{
    const QString c = cor.trimmed();
    if (cores.isEmpty())
        return c;
    return cores.endsWith(QLatin1Char('\n')) ? cores + c : cores + QLatin1Char('\n') + c;
}

QString RemoveCor(const QString& cores, const QString& cor)
{
    const QString c = cor.trimmed();
    if (c.isEmpty())
        return cores;
    QStringList ficam;
    for (const QString& linha : cores.split(QLatin1Char('\n')))
        if (linha.trimmed() != c)
            ficam << linha;
    return ficam.join(QLatin1Char('\n'));
}

QString ValorEmbarquePago(bool pago)
{
    return pago ? QStringLiteral("S") : QStringLiteral("N");
}

QString FormataMedida(const QVariant& valor)
{
    if (!valor.isValid() || valor.isNull())
        return QString();
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor.toDouble(), 'f', 2);
}

QString LinhaVendedorConfec(BaseDados& base, int filial, int codigo)
{
    const QVariant nome = Consulta::escalar(base, QStringLiteral("SELECT NOME_VENDE FROM VENDEDOR WHERE Filial = ? AND Cod_Vende = ?"),
                                            {filial, codigo});
    if (!nome.isValid())
        return QString::number(codigo);
    return QString::number(codigo) + QStringLiteral(" - ") + nome.toString();
}

const QStringList& EtapasTalaoConfec()
{
    static const QStringList etapas{
        QStringLiteral("Couro Corte "),   QStringLiteral("Modelagem"),      QStringLiteral("Chanfrar"),
        QStringLiteral("Rachar"),         QStringLiteral("Corte Forro"),    QStringLiteral("Entretela"),
        QStringLiteral("Prep. Forro"),    QStringLiteral("Costura Forro"),  QStringLiteral("Elastico"),
        QStringLiteral("Prepar. I"),      QStringLiteral("Costura I"),      QStringLiteral("Prepar. II"),
        QStringLiteral("Costura II"),     QStringLiteral("Acab. Cost. I"),  QStringLiteral("Prep. Acab."),
        QStringLiteral("Acab. Cost. II"), QStringLiteral("Prep. Acab. II"), QStringLiteral("Costura Final"),
        QStringLiteral("Revisão"),
    };
    return etapas;
}

QList<QVariantMap> PedidosConfec(BaseDados& base, int filial, int cliente, const QString& nomeCliente)
{
    QList<QVariantMap> r;
    base.garanteDeclarada(QStringLiteral("Clifor_MedidasConfec.DB"));
    base.garanteDeclarada(QStringLiteral("VENDEDOR.DB"));
    Tabela t(base, QStringLiteral("Clifor_MedidasConfec.DB"));
    t.defineFaixa({filial, cliente}, {filial, cliente});
    if (!t.abre())
        return r;
    for (t.primeiro(); !t.fim(); t.proximo()) {
        QVariantMap linha;
        for (const Campo& c : t.declaracao().campos)
            linha.insert(c.nome, t.valor(c.nome));
        linha.insert(QStringLiteral("_Cliente"), QString::number(cliente) + QStringLiteral(" - ") + nomeCliente);
        linha.insert(QStringLiteral("_Vendedor"),
                     LinhaVendedorConfec(base, filial, static_cast<int>(t.inteiro(QStringLiteral("Embarque_Vendedor")))));
        r << linha;
    }
    return r;
}

std::unique_ptr<RelatorioBandas> MontaTalaoConfec(const QList<QVariantMap>& pedidos, bool jaqueta, const QString& pastaImagens)
{
    auto r = std::make_unique<RelatorioBandas>();
    r->titulo = jaqueta ? QStringLiteral("Talão Jaqueta") : QStringLiteral("Talão Calça");
    const double largura = r->tamanhoPagina.width() - 2 * r->margem;
    // One page per order: the detail band fills the page.
    Banda& b = r->adicionaBanda(TipoBanda::Detalhe, r->tamanhoPagina.height() - 2 * r->margem);
    const QFont normal = fonte(10);
    const QFont rotulo = fonte(10, true);
    const auto campoFmt = [&](double x, double y, double w, const QString& campo, std::function<QString(const QVariant&)> f) {
        ElementoBanda& e = b.campo(QRectF(x, y, w, 18), campo, normal);
        e.formata = std::move(f);
    };
    const auto texto = [&](double x, double y, double w, const QString& t) { b.texto(QRectF(x, y, w, 18), t, rotulo); };

    // The top line
    texto(0, 0, 50, QStringLiteral("Talão :"));
    texto(130, 0, 45, QStringLiteral("Data :"));
    campoFmt(175, 0, 80, QStringLiteral("Data"), data);
    texto(265, 0, 35, QStringLiteral("Ref :"));
    b.campo(QRectF(300, 0, 120, 18), jaqueta ? QStringLiteral("Jqt_Referencia") : QStringLiteral("Calca_Referencia"), normal);
    texto(425, 0, 130, jaqueta ? QStringLiteral("Jaqueta Tamanho :") : QStringLiteral("Calça Tamanho :"));
    texto(590, 0, 65, QStringLiteral("Entrega :"));
    campoFmt(650, 0, 80, QStringLiteral("Embarque_DtPrev"), data);
    b.linha(0, 22, largura, 22);
    // Colours, customer, salesperson
    texto(0, 28, 60, QStringLiteral("Cores :"));
    ElementoBanda& cores = b.campo(QRectF(60, 28, 250, 54), QStringLiteral("Cores"), normal);
    cores.quebraLinhas = false;
    texto(320, 28, 78, QStringLiteral("Cliente :"));
    b.campo(QRectF(402, 28, largura - 402, 18), QStringLiteral("_Cliente"), normal);
    texto(320, 50, 78, QStringLiteral("Vendedor :"));
    b.campo(QRectF(402, 50, largura - 402, 18), QStringLiteral("_Vendedor"), normal);
    // The production grid
    double y = 90;
    const double alturaEtapa = 22;
    b.linha(0, y, largura, y);
    for (int i = 0; i < EtapasTalaoConfec().size(); ++i) {
        b.texto(QRectF(2, y + 3, 110, 16), EtapasTalaoConfec().at(i), rotulo);
        double x = 115;
        if (i == 0)
            for (const char* cor : {"1a Cor", "2a Cor", "3a Cor", "4a Cor"}) {
                b.texto(QRectF(x, y + 3, 55, 16), QString::fromLatin1(cor), fonte(8));
                x += 50;
            }
        for (const char* c : {"Nome:", "Inicio:", "Termino:", "Data:"}) {
            b.texto(QRectF(x, y + 3, 60, 16), QString::fromLatin1(c), fonte(8));
            x += i == 0 ? 82 : 132;
        }
        y += alturaEtapa;
        b.linha(0, y, largura, y);
    }
    b.linha(0, 90, 0, y);
    b.linha(largura, 90, largura, y);
    // The notes
    y += 8;
    texto(0, y, 100, jaqueta ? QStringLiteral("Obs Jaqueta :") : QStringLiteral("Obs Calça :"));
    ElementoBanda& obs = b.campo(QRectF(100, y, largura - 100, 60), jaqueta ? QStringLiteral("ObsJaqueta") : QStringLiteral("ObsCalca"), normal);
    obs.quebraLinhas = false;
    y += 68;
    b.linha(0, y, largura, y);
    y += 8;
    // The measures, and the picture beside them
    struct Medida { const char* rotulo; QStringList campos; bool simNao; };
    const QList<Medida> medidas = jaqueta
        ? QList<Medida>{{"Ombro a Ombro", {"Jqt_OmbroaOmbro"}, false},
                        {"Altura Costas", {"Jqt_AlturaCosta"}, false},
                        {"Altura Cotovelo", {"Jqt_AlturaCotovelo1", "Jqt_AlturaCotovelo2", "Jqt_AlturaCotovelo3"}, false},
                        {"Ombro", {"Jqt_Ombro"}, false},
                        {"H Seio", {"Jqt_OmbroHSeio"}, false},
                        {"Compr. Manga", {"Jqt_ComprimentoManga"}, false},
                        {"Peito", {"Jqt_Peito"}, false},
                        {"Barriga", {"Jqt_Barriga"}, false},
                        {"Cintura", {"Jqt_Cintura"}, false},
                        {"Alt. Cava", {"Jqt_ACava"}, false},
                        {"Biceps", {"Jqt_Biceps"}, false},
                        {"Pescoço", {"Jqt_Pescoco"}, false},
                        {"Ante-braço", {"Jqt_AnteBraco"}, false},
                        {"Punho", {"Jqt_Punho"}, false},
                        {"Gola Strech", {"Jqt_GolaStrech"}, true}}
        : QList<Medida>{{"Cintura", {"Calca_Cintura"}, false},
                        {"Quadril", {"Calca_Quadril"}, false},
                        {"Comp. Total", {"Calca_ComprimetoTotal"}, false},
                        {"Entre Perna", {"Calca_EntrePerna"}, false},
                        {"Altura Joelho", {"Calca_AlturaJoelho", "Calca_AlturaJoelho2"}, false},
                        {"Circ. Coxa", {"Calca_CircCoxa"}, false},
                        {"Acima Joelho", {"Calca_AcJoe"}, false},
                        {"Larg Panturrilha", {"Calca_LarguraPanturrilha"}, false},
                        {"Boca Perna", {"Calca_BocaPerna"}, false},
                        {"Strech Virilha", {"Calca_StrechVirilha"}, true},
                        {"Cos Elastico", {"Calca_CosElastico"}, true}};
    const double topoMedidas = y;
    for (const Medida& m : medidas) {
        texto(0, y, 120, QString::fromUtf8(m.rotulo) + QStringLiteral(" :"));
        double x = 125;
        for (const QString& c : m.campos) {
            if (m.simNao)
                campoFmt(x, y, 60, c, simNao);
            else
                campoFmt(x, y, 60, c, FormataMedida);
            x += 62;
        }
        y += 20;
    }
    const QString imagem = QDir(pastaImagens).filePath(jaqueta ? QStringLiteral("ImgJqt_Med_Clifor.jpg")
                                                               : QStringLiteral("ImgCalca_Med_Clifor.jpg"));
    // Read for each page, so a picture put in place meanwhile is used; without it the space stays empty.
    b.desenho(QRectF(330, topoMedidas, largura - 330, std::max(200.0, y - topoMedidas)), [imagem](QPainter& p, const QRectF& area) {
        const QImage figura(imagem);
        if (figura.isNull())
            return;
        const QSizeF tam = figura.size().scaled(area.size().toSize(), Qt::KeepAspectRatio);
        p.drawImage(QRectF(area.topLeft(), tam), figura);
    });
    r->defineRegistros(pedidos);
    return r;
}
