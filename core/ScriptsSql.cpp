#include "core/ScriptsSql.h"

#include "core/BaseDados.h"
#include "core/GuardaOperacao.h"
#include "core/Tabela.h"

#include <algorithm>

namespace {

const QString ArquivoScripts = QStringLiteral("ScriptsSql.db");
const QString StatusOk = QStringLiteral("Ok");
const QString StatusErro = QStringLiteral("Er");

ScriptSql script(int codigo, int dia, int mes, int ano, const char* descricao, const char* tabela, const QString& sql)
{
    return {codigo, QDate(ano, mes, dia), QString::fromUtf8(descricao), sql, QString::fromLatin1(tabela)};
}

// Empty text is stored as NULL by this program and as '' by others: both count as empty.
const QString Nivel6Vazio = QStringLiteral("(nivel6 is null or nivel6 = '')");

// Fills an empty nivel6 with the code in six digits: `zeros` + the code's digits, joined as text
// (a "+" would add numbers on SQLite).
QString nivel6(const char* zeros, const char* faixa)
{
    const QString valor = *zeros ? QStringLiteral("'%1' || cast(cod_reduz as text)").arg(QLatin1String(zeros))
                                 : QStringLiteral("cast(cod_reduz as text)");
    return QStringLiteral("update Estproma set nivel6 = %1 where %2 and %3").arg(valor, QLatin1String(faixa), Nivel6Vazio);
}

QString giaRs(const char* codGia, const char* pais)
{
    return QStringLiteral("Update Paises set CodGiaRS = '%1' Where CODIGO = '%2'").arg(QLatin1String(codGia), QLatin1String(pais));
}

} // namespace

const QList<ScriptSql>& ScriptsAtualizacao()
{
    static const QList<ScriptSql> lista{
        script(1, 20, 5, 2010, "Acerto Tipo Doc CC para lançamento contabil = SIM", "TIPOD_CC.DB",
               QStringLiteral("Update Tipod_cc set LancaContabil = 'S'")),
        script(2, 20, 5, 2010, "Acerto Tipo Doc CC 4 para lançamento contabil = NÃO", "TIPOD_CC.DB",
               QStringLiteral("Update Tipod_cc set LancaContabil = 'N' where TDoc_Cod = 4")),
        // Only users never marked either way: one a manager made inactive stays so.
        script(3, 31, 5, 2010, "Tornar todos os Usu como ativo = S", "Usuarios.db",
               QStringLiteral("Update Usuarios set Ativo = 'S' where Ativo is null or Ativo = ''")),
        script(4, 5, 7, 2010, "Marcar Cfop 5102, 5101, 6102,6101 com soma icms simples", "Natuoper.DB",
               QStringLiteral("Update Natuoper set ICMS_SIMPLES = 'S' Where Cod_NatOpe in (5101,5102,6101,6102)")),
        script(5, 29, 9, 2010, "Marcar Cfop 6124,6902,6923,6925,6933 com Tributação de Icms", "Natuoper.DB",
               QStringLiteral("Update Natuoper set ICMS = 'T' Where Cod_NatOpe in (6124,6902,6923,6925,6933)")),
        script(6, 11, 10, 2010, "Marcar FaturCFG.CreCob = S", "FATURCFG.DB",
               QStringLiteral("Update Faturcfg set CreCob = 'S'")),
        script(7, 18, 10, 2010, "Acertar Trib Issqn nas cfops 5124,6124,5933,6933", "Natuoper.DB",
               QStringLiteral("Update Natuoper set Issqn = 'T' Where Cod_NatOpe in (5124,6124,5933,6933)")),
        script(8, 10, 10, 2011, "Inserir registro 200 na tabela de modelos de nota fiscal", "ModelosNotasFiscais.DB",
               QStringLiteral("insert into ModelosNotasFiscais (Codigo,Descricao) values ('200','Nota fiscal servico municipal')")),
        script(9, 10, 10, 2011, "Inserir registro 201 na tabela de modelos de nota fiscal", "ModelosNotasFiscais.DB",
               QStringLiteral("insert into ModelosNotasFiscais (Codigo,Descricao) values ('201','Nota fiscal servico municipal - eletrônica')")),
        script(10, 12, 12, 2011, "Inserir registro 301 na tabela de modelos de nota fiscal", "ModelosNotasFiscais.DB",
               QStringLiteral("insert into ModelosNotasFiscais (Codigo,Descricao,CodigoTabSpedPisCofins) values "
                              "('301','Outras Receitas Bloco F100 não vinc. a doc fiscal','F100')")),
        script(11, 27, 2, 2012, "Acertar Cod Pais Gia RS - Estados Unidos", "PAISES.DB", giaRs("201", "2496")),
        script(12, 27, 2, 2012, "Acertar Cod Pais Gia RS - Chile", "PAISES.DB", giaRs("302", "1589")),
        script(13, 27, 2, 2012, "Acertar Cod Pais Gia RS - Mexico", "PAISES.DB", giaRs("202", "4936")),
        script(14, 27, 2, 2012, "Acertar Cod Pais Gia RS - China", "PAISES.DB", giaRs("409", "1600")),
        script(15, 25, 3, 2012, "Update registro 301 na tabela de modelos de nota fiscal", "ModelosNotasFiscais.DB",
               QStringLiteral("update ModelosNotasFiscais set CodigoTabSpedPisCofins = 'F100' Where Codigo = '301'")),
        script(16, 12, 4, 2012, "Update Nivel6 Estproma", "Estproma.DB", nivel6("00000", "cod_reduz < 10")),
        script(17, 12, 4, 2012, "Update Nivel6 Estproma", "Estproma.DB", nivel6("0000", "cod_reduz < 100 and cod_reduz >= 10")),
        script(18, 12, 4, 2012, "Update Nivel6 Estproma", "Estproma.DB", nivel6("000", "cod_reduz < 1000 and cod_reduz >= 100")),
        script(19, 12, 4, 2012, "Update Nivel6 Estproma", "Estproma.DB", nivel6("00", "cod_reduz < 10000 and cod_reduz >= 1000")),
        script(20, 12, 4, 2012, "Update Nivel6 Estproma", "Estproma.DB", nivel6("0", "cod_reduz < 100000 and cod_reduz >= 10000")),
        script(21, 12, 4, 2012, "Update Nivel6 Estproma", "Estproma.DB", nivel6("", "cod_reduz >= 100000")),
        script(22, 13, 4, 2012, "Update Base_IsentaOutras no AliqBase", "ALIQBASE.DB",
               QStringLiteral("update ALIQBASE set Base_IsentaOutras = 'O'")),
    };
    return lista;
}

QString AvisoScriptsPendentes(int pendentes)
{
    return QStringLiteral("Existem %1 scripts a serem rodados em sua base.\n"
                          "Na tela a seguir, clique em RODAR SCRIPTS\n\n"
                          "Não é necessário ligar para NORVEL, apenas clique em OK abaixo, "
                          "e na próxima tela clique em RODAR SCRIPTS")
        .arg(pendentes);
}

ListaScripts::ListaScripts(BaseDados& base)
    : m_base(&base)
{
}

bool ListaScripts::carrega(QString* erro)
{
    m_linhas.clear();
    for (const ScriptSql& s : ScriptsAtualizacao())
        m_linhas << LinhaScript{s.codigo, s.descricao, s.dataCad, {}, {}, s.sql, {}};
    Tabela t(*m_base, ArquivoScripts);
    if (!t.abre(erro))
        return false;
    for (LinhaScript& l : m_linhas) {
        if (!t.procuraChave({l.CodScript}))
            continue;
        if (!t.nulo(QStringLiteral("DataTentativa")))
            l.DataTentativa = t.data(QStringLiteral("DataTentativa"));
        l.SqlRetorno = t.texto(QStringLiteral("SqlRetorno"));
        l.Status = t.texto(QStringLiteral("Status"));
    }
    return true;
}

int ListaScripts::rodados() const
{
    return int(std::count_if(m_linhas.begin(), m_linhas.end(), [](const LinhaScript& l) { return l.Status == StatusOk; }));
}

int ListaScripts::pendentes() const
{
    return int(std::count_if(m_linhas.begin(), m_linhas.end(), [](const LinhaScript& l) { return l.Status.isEmpty(); }));
}

bool ListaScripts::gravaLinha(const LinhaScript& l, QString* erro)
{
    Tabela t(*m_base, ArquivoScripts);
    t.defineFaixa({l.CodScript}, {l.CodScript});
    if (!t.abre(erro))
        return false;
    if (t.vazia()) {
        t.insere();
        t.defineValor(QStringLiteral("CodScript"), l.CodScript);
    } else if (!t.edita(erro)) {
        return false;
    }
    t.defineValor(QStringLiteral("DescScriptRes"), l.DescScriptRes);
    t.defineValor(QStringLiteral("DataCadScript"), l.DataCadScript);
    t.defineValor(QStringLiteral("DataTentativa"), l.DataTentativa.isValid() ? QVariant(l.DataTentativa) : QVariant());
    t.defineValor(QStringLiteral("Status"), l.Status);
    t.defineValor(QStringLiteral("SqlScript"), l.SqlScript);
    t.defineValor(QStringLiteral("SqlRetorno"), l.SqlRetorno);
    if (!t.grava(erro)) {
        t.cancela();
        return false;
    }
    return true;
}

bool ListaScripts::RodaScriptSelecionado(int indice)
{
    if (indice < 0 || indice >= m_linhas.size())
        return false;
    LinhaScript& l = m_linhas[indice];
    const ScriptSql* s = nullptr;
    for (const ScriptSql& x : ScriptsAtualizacao())
        if (x.codigo == l.CodScript)
            s = &x;
    // An older folder's table may lack a column a script sets; a missing table stays missing.
    if (s && !s->tabela.isEmpty() && m_base->existeTabela(NomeTabelaSql(s->tabela)))
        m_base->garanteDeclarada(s->tabela);
    // The status table itself is made outside the script's transaction.
    QString erro;
    if (m_base->garanteDeclarada(ArquivoScripts, &erro)) {
        GuardaOperacao operacao(*m_base, &erro, GuardaOperacao::Propria);
        LinhaScript feito = l;
        feito.SqlRetorno.clear();
        feito.Status = StatusOk;
        feito.DataTentativa = hoje();
        const bool ok = operacao.ativa() && gravaLinha(l, &erro) && m_base->executa(l.SqlScript, {}, &erro)
                        && gravaLinha(feito, &erro) && operacao.confirma(&erro);
        if (ok) {
            l = feito;
            return true;
        }
        operacao.desfaz();
    }
    l.Status = StatusErro;
    l.SqlRetorno = erro;
    QString erroGravacao;
    if (!gravaLinha(l, &erroGravacao))
        l.SqlRetorno += QLatin1Char('\n') + erroGravacao;
    return false;
}

void ListaScripts::RodaScripts(const std::function<void(int)>& avanca)
{
    for (int i = 0; i < m_linhas.size(); ++i) {
        if (m_linhas[i].Status != StatusOk)
            RodaScriptSelecionado(i);
        if (avanca)
            avanca(i + 1);
    }
}

void ListaScripts::MarcaNaoRodado(int indice)
{
    if (indice >= 0 && indice < m_linhas.size())
        m_linhas[indice].Status.clear();
}
