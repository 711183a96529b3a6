#include "registries/ui/ListaCliforJanela.h"

#include "core/DadosSessao.h"
#include "core/Tabela.h"
#include "registries/ListaClifor.h"
#include "registries/ui/ModeloListaClifor.h"
#include "registries/ui/TLimiteCodigo.h"

#include <QLabel>
#include <QTableView>

void RecarregaListaClifor(Tabela& c, ModeloListaClifor& modelo, QTableView* grade)
{
    const int pos = c.posicao();
    modelo.carrega(c);
    if (!c.vazia()) {
        c.vaiPara(pos);
        grade->selectRow(c.posicao());
    }
}

void OrdenaJanelaClifor(QWidget* janela, Tabela& clifor, ModeloListaClifor& modelo, QTableView* grade,
                        std::span<const OrdemListaClifor> ordens, const QString& ordem)
{
    for (const OrdemListaClifor& o : ordens)
        if (ordem == QString::fromUtf8(o.item)) {
            OrdenaListaClifor(clifor, QString::fromUtf8(o.indice), Sessao().CodigoFilial);
            if (auto* r = janela->findChild<QLabel*>(QStringLiteral("LbPesquisa")))
                r->setText(QString::fromUtf8(o.rotulo));
        }
    RecarregaListaClifor(clifor, modelo, grade);
}

void PesquisaJanelaClifor(Tabela& clifor, const QString& ordem, const QString& texto, QLineEdit* campo,
                          QTableView* grade)
{
    if (const auto lido = PesquisaListaClifor(clifor, Sessao().CodigoFilial, ordem, texto)) {
        campo->setText(*lido);
        return;
    }
    grade->selectRow(clifor.posicao());
}

void RelocalizaClifor(Tabela& c, int codigo)
{
    c.atualiza();
    if (codigo > 0)
        c.localiza({QStringLiteral("Filial"), QStringLiteral("Cod_Clifor")}, {Sessao().CodigoFilial, codigo});
}

void MostraTextosClifor(const QMap<QString, QLineEdit*>& edits, const TextosClifor& t)
{
    for (auto it = edits.begin(); it != edits.end(); ++it) {
        it.value()->setText(t[it.key()]);
        it.value()->setModified(false);
    }
}

TextosClifor LeTextosClifor(const QMap<QString, QLineEdit*>& edits)
{
    TextosClifor t;
    for (auto it = edits.begin(); it != edits.end(); ++it)
        t[it.key()] = it.value()->text();
    return t;
}

EscolheCodigo EscolheCodigoDaJanela(BaseDados& base)
{
    const int filial = Sessao().CodigoFilial;
    return [&base, filial](const QString& digitado) { return EscolheCodigoInclusao(digitado, base, filial); };
}
