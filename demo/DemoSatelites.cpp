#include "DemoSatelites.h"

#include "core/Consulta.h"
#include "core/Tabela.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QVariantMap>

namespace {

bool insere(BaseDados& b, const QString& tabela, const QVariantMap& campos, QString* erro)
{
    Tabela t(b, tabela);
    if (!t.abre(erro))
        return false;
    t.insere();
    for (auto i = campos.begin(); i != campos.end(); ++i)
        t.defineValor(i.key(), i.value());
    if (t.grava(erro))
        return true;
    t.cancela();
    return false;
}

QString s(const char* t) { return QString::fromUtf8(t); }

}  // namespace

bool PreencheSatelitesDemo(BaseDados& b, int filial, QString* erro)
{
    struct Email { int cliente, ordem; const char* tipo; const char* nome; const char* email; };
    for (const Email& e : {Email{101, 1, "0", "FINANCEIRO", "financeiro@alvorada.com.br"},
                           Email{101, 2, "1", "COMPRAS", "compras@alvorada.com.br"},
                           Email{102, 1, "1", "GERÊNCIA", "gerencia@boavista.com.br"}})
        if (!insere(b, QStringLiteral("Nfe_email_clientes.DB"),
                    {{"Filial", filial}, {"Cliente", e.cliente}, {"Ordem", e.ordem}, {"Tipo", s(e.tipo)}, {"Nome", s(e.nome)},
                     {"Email", s(e.email)}, {"Dt_manutencao", QDate(2024, 3, 1)}},
                    erro))
            return false;
    struct Endereco { int codigo; const char* rua; int numero; const char* bairro; const char* cidade; const char* obra; };
    for (const Endereco& e : {Endereco{1, "RUA DO PORTO", 120, "CENTRO", "PIRACICABA", "DEPÓSITO"},
                              Endereco{2, "AV INDEPENDÊNCIA", 2400, "ALTO", "PIRACICABA", "OBRA DO GALPÃO"}})
        if (!insere(b, QStringLiteral("Endereco.DB"),
                    {{"Filial", filial}, {"Cod_Clifor", 101}, {"Codigo", e.codigo}, {"Endereco", s(e.rua)}, {"Numero", e.numero},
                     {"Bairro", s(e.bairro)}, {"Cidade", s(e.cidade)}, {"Estado", "SP"}, {"Cep", "13400000"},
                     {"Obra", s(e.obra)}, {"Responsavel", "CARLOS"}, {"Horario", "08:00 AS 17:00"}},
                    erro))
            return false;
    struct Fone { int endereco, codigo; const char* fone; const char* contato; };
    for (const Fone& f : {Fone{1, 1, "1934330001", "PORTARIA"}, Fone{1, 2, "19999990001", "CARLOS"},
                          Fone{2, 1, "1934330002", "MESTRE DE OBRAS"}})
        if (!insere(b, QStringLiteral("Telefone.db"),
                    {{"Filial", filial}, {"Cod_Clifor", 101}, {"Cod_End", f.endereco}, {"Codigo", f.codigo},
                     {"Fone", s(f.fone)}, {"Contato", s(f.contato)}},
                    erro))
            return false;
    for (const char* cor : {"PRETO", "AZUL", "VERMELHO", "BRANCO", "CINZA"}) {
        Tabela t(b, QStringLiteral("Cores.db"));
        t.defineFaixa({s(cor)}, {s(cor)});
        if (!t.abre(erro))
            return false;
        if (t.vazia() && !insere(b, QStringLiteral("Cores.db"), {{"Descricao", s(cor)}}, erro))
            return false;
    }
    const QVariant vendedor =
        Consulta::escalar(b, QStringLiteral("SELECT MIN(Cod_Vende) FROM VENDEDOR WHERE Filial = ?"), {filial}, erro);
    struct Pedido { int numero; const char* cores; const char* pago; double peito, cintura; };
    for (const Pedido& p : {Pedido{501, "PRETO\r\nVERMELHO", "S", 104.5, 88}, Pedido{502, "AZUL", "N", 98, 82.5}})
        if (!insere(b, QStringLiteral("Clifor_MedidasConfec.DB"),
                    {{"Filial", filial}, {"Cod_clifor", 103}, {"Data", QDate(2024, 3, 4)}, {"Numero", p.numero},
                     {"Jqt_Modelo", "SPORT"}, {"Jqt_Peito", p.peito}, {"Jqt_Cintura", p.cintura}, {"Jqt_OmbroaOmbro", 46.5},
                     {"Jqt_ComprimentoManga", 64}, {"Jqt_GolaStrech", "S"}, {"Jqt_Referencia", "JQ-2024"},
                     {"Embarque_DtPrev", QDate(2024, 4, 15)}, {"EmbarquePago", s(p.pago)}, {"Embarque_Vendedor", vendedor},
                     {"Aces_BotaNro", "42"}, {"Aces_Luva", "G"}, {"Feira", "FEIRA DE PIRACICABA"}, {"Ordem", p.numero - 500},
                     {"Confirma", "S"}, {"Cores", s(p.cores)}, {"Calca_Modelo", "RETA"}, {"Calca_Cintura", p.cintura},
                     {"Calca_Quadril", 101.5}, {"Calca_EntrePerna", 78}, {"Calca_StrechVirilha", "N"},
                     {"Calca_CosElastico", "S"}, {"Calca_Referencia", "CL-2024"}, {"ObsJaqueta", "Bolso interno"},
                     {"ObsCalca", "Barra italiana"}},
                    erro))
            return false;
    return true;
}

bool CriaFigurasMedidasDemo(const QString& dir, QString* erro)
{
    const auto figura = [&](const QString& nome, bool jaqueta) {
        QImage img(300, 400, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0x33, 0x33, 0x33), 4));
        QPainterPath c;
        if (jaqueta) {
            c.moveTo(120, 40);
            c.lineTo(40, 80);
            c.lineTo(20, 260);
            c.lineTo(60, 265);
            c.lineTo(75, 140);
            c.lineTo(80, 360);
            c.lineTo(220, 360);
            c.lineTo(225, 140);
            c.lineTo(240, 265);
            c.lineTo(280, 260);
            c.lineTo(260, 80);
            c.lineTo(180, 40);
            c.quadTo(150, 70, 120, 40);
        } else {
            c.moveTo(80, 30);
            c.lineTo(220, 30);
            c.lineTo(250, 370);
            c.lineTo(170, 370);
            c.lineTo(150, 120);
            c.lineTo(130, 370);
            c.lineTo(50, 370);
            c.closeSubpath();
        }
        p.drawPath(c);
        p.end();
        if (!img.save(dir + QLatin1Char('/') + nome, "JPG")) {
            if (erro)
                *erro = QStringLiteral("não foi possível gravar ") + nome;
            return false;
        }
        return true;
    };
    return figura(QStringLiteral("ImgJqt_Med_Clifor.jpg"), true) && figura(QStringLiteral("ImgCalca_Med_Clifor.jpg"), false);
}
