#include "collection/remittance/RemessaCobranca.h"

#include "core/Etapas.h"
#include "collection/remittance/BaixaRemessa.h"
#include "collection/remittance/Convencoes.h"
#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Empresas.h"
#include "core/GuardaOperacao.h"
#include "core/Interacao.h"
#include "core/Registro.h"
#include "core/Tabela.h"
#include "titles/Duplicatas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QSysInfo>
#include <QThread>
#include <QUuid>

#include <cerrno>
#include <fcntl.h>
#include <algorithm>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {
void etapa(const char* passo) { Etapa(QStringLiteral("remessa"), QString::fromLatin1(passo)); }

QDate leData(const QString& texto)
{
    return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

std::optional<qint64> leInteiro(const QString& texto)
{
    bool ok = false;
    const qint64 v = texto.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

// A title of the run's branch and system, looked up without building a text per title.
struct ChaveTitulo {
    qint64 cliente = 0;
    QString duplicata;
    qint64 entrada = 0;  // julian day
    bool operator==(const ChaveTitulo&) const = default;
};
size_t qHash(const ChaveTitulo& k, size_t semente = 0)
{
    return qHashMulti(semente, k.cliente, k.duplicata, k.entrada);
}
ChaveTitulo chaveTitulo(qint64 cliente, const QString& duplicata, const QDate& entrada)
{
    return {cliente, duplicata, entrada.toJulianDay()};
}

// The person of a title without a customer row.
const PessoaRemessa& semPessoa()
{
    static const PessoaRemessa p;
    return p;
}

const char* const kCamposTitulo =
    "d.Cod_Clifor, d.DUPLICATA, d.DATA_ENT, d.Nome, d.DATA_EMI, d.DATA_VEN, d.DTA_REMESS, d.VALOR, d.PER_DESC, "
    "d.DESCATEVCT, d.TIPO_VCTO, d.NUM_REGIST, d.Instr_Banc, d.Contratant, d.DPL_JURCOB, d.PERC_JURO, d.TDoc_Cod, "
    "d.PROTEST_DD, ";
const char* const kCamposPessoa =
    "%1.Cod_Clifor, %1.NOME, %1.CGC, %1.ENDERECO, %1.NUMERO, %1.COMPLEMENTO, %1.BAIRRO, %1.CIDADE, %1.ESTADO, "
    "%1.COD_CEPEND, %1.END_COB, %1.NUM_COB, %1.COMPLCOB, %1.BAICOB, %1.CID_COB, %1.EST_COB, %1.COD_CEPCOB, %1.E_MAIL";
constexpr int kColunasTitulo = 18;
constexpr int kColunasPessoa = 18;

QString sqlTitulos(const QString& onde)
{
    return QStringLiteral("SELECT ") + QString::fromLatin1(kCamposTitulo)
           + QString::fromLatin1(kCamposPessoa).arg(QStringLiteral("c")) + QStringLiteral(", ")
           + QString::fromLatin1(kCamposPessoa).arg(QStringLiteral("s"))
           + QStringLiteral(" FROM Duplicat d"
                            " LEFT JOIN Clifor c ON c.Filial = d.Filial AND c.Cod_Clifor = d.Cod_Clifor"
                            " LEFT JOIN Clifor s ON s.Filial = d.Filial AND s.Cod_Clifor = d.Contratant"
                            " WHERE ")
           + onde;
}

TituloRemessa tituloDe(const QSqlQuery& q, int filial, const QString& sistema)
{
    TituloRemessa t;
    t.chave = {filial, sistema, int(q.value(0).toLongLong()), q.value(1).toString(), Consulta::dataDe(q.value(2))};
    t.nome = q.value(3).toString();
    t.dataEmi = Consulta::dataDe(q.value(4));
    t.dataVen = Consulta::dataDe(q.value(5));
    t.dtaRemess = Consulta::dataDe(q.value(6));
    t.valor = Dinheiro::deVariant(q.value(7));
    t.perDesc = q.value(8).toDouble();
    t.descAteVct = q.value(9).toInt();
    t.tipoVcto = q.value(10).toString();
    t.numRegist = q.value(11).toString().trimmed();
    t.instrBanc = q.value(12).toInt();
    t.contratant = q.value(13).toInt();
    t.dplJurCob = Dinheiro::deVariant(q.value(14));
    t.percJuro = q.value(15).toDouble();
    t.tdocCod = q.value(16).toInt();
    t.protestDD = q.value(17).toInt();
    return t;
}

PessoaRemessa pessoaDe(const QSqlQuery& q, int c)
{
    PessoaRemessa p;
    p.existe = !q.value(c).isNull();
    p.codigo = q.value(c).toLongLong();
    p.nome = q.value(c + 1).toString();
    p.cgc = SoDigitosArquivo(q.value(c + 2).toString());
    p.endereco = q.value(c + 3).toString();
    p.numero = q.value(c + 4).toLongLong();
    p.complemento = q.value(c + 5).toString();
    p.bairro = q.value(c + 6).toString();
    p.cidade = q.value(c + 7).toString();
    p.estado = q.value(c + 8).toString();
    p.cep = q.value(c + 9).toString();
    p.endCob = q.value(c + 10).toString();
    p.numCob = q.value(c + 11).toLongLong();
    p.complCob = q.value(c + 12).toString();
    p.baiCob = q.value(c + 13).toString();
    p.cidCob = q.value(c + 14).toString();
    p.estCob = q.value(c + 15).toString();
    p.cepCob = q.value(c + 16).toString();
    p.email = q.value(c + 17).toString();
    return p;
}

}  // namespace

qint64 ProximoNumeroRemessa(BaseDados& base, const ContaBanco& conta, QString* erro)
{
    qint64 n = base.proximoNumero(QStringLiteral("Banco"), {QStringLiteral("Filial"), QStringLiteral("Cod_Banco")},
                                  {conta.filial, conta.codigo}, QStringLiteral("NR_REMESSA"), erro);
    // Unibanco's three digits start again at 1, and the 1 is kept.
    if (n > 999 && conta.numeroInteiro() == 409) {
        n = 1;
        if (!base.executa(QStringLiteral("UPDATE Banco SET NR_REMESSA = 1 WHERE Filial = ? AND Cod_Banco = ?"),
                          {conta.filial, conta.codigo}, erro))
            return -1;
    }
    return n;
}

QString TextoTotalRemessa(Dinheiro total)
{
    return QStringLiteral("Total da Remessa ") + total.formata().rightJustified(12);
}

struct RemessaCobranca::Registro {
    TituloRemessa titulo;
    // The run's persons, read once (m_pessoas).
    const PessoaRemessa* cliente = &semPessoa();
    const PessoaRemessa* sacador = &semPessoa();
    Dinheiro liquido;
    const InstrucaoRemessa* instrucao = nullptr;
    QString trava;
    bool aceito = true;
};

RemessaCobranca::RemessaCobranca(BaseDados& base) : m_base(&base) {}

bool RemessaCobranca::prepara(const ParametrosRemessa& p)
{
    m_p = p;
    m_instrucoes.clear();
    m_resultado = ResultadoRemessa();
    if (!ValidaCamposRemessa({{p.dataGravacao, &m_dataGravacao, "Data Da Gravacao"},
                              {p.emissaoInicial, &m_emiIni, "Emissao Inicial"},
                              {p.emissaoFinal, &m_emiFim, "Emissao Final"},
                              {p.vencimentoInicial, &m_vctoIni, "Vencimento Inicial"},
                              {p.vencimentoFinal, &m_vctoFim, "Vencimento Final"}},
                             {{p.docInicial, "Documento Inicial"}, {p.docFinal, "Documento Final"},
                              {p.codigoInicial, "Codigo Inicial"}, {p.codigoFinal, "Codigo Final"}}))
        return false;
    if (p.ordem != QLatin1String("Alfabetica") && p.ordem != QLatin1String("Codigo")) {
        Dialogo().erro(QStringLiteral("Escolha a ordem: Alfabetica ou Codigo."));
        return false;
    }
    QString erro;
    if (!m_base->garanteDeclaradas({"Duplicat.DB", "Clifor.DB", "BAIXADPL.DB", "HISTCC.DB", "Banco.DB", "Filial.DB"}, &erro)
        || !LeContaBanco(*m_base, Sessao().CodigoFilial, p.codBanco, &m_conta, &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    m_entrada = EntradaDoBanco(m_conta.numeroInteiro(), m_conta.cnab);
    if (!m_entrada || !m_entrada->cria) {
        Dialogo().erro(QStringLiteral("Não há leiaute de remessa para o banco %1: a remessa não foi gerada.")
                           .arg(m_conta.numero.trimmed()));
        return false;
    }
    m_escritor = m_entrada->cria();
    m_filial = FilialRemessa();
    m_filial.codigo = Sessao().CodigoFilial;
    Consulta f(*m_base, QStringLiteral("SELECT NOME, CGC FROM Filial WHERE Filial = ?"), {m_filial.codigo});
    if (!f.executa(&erro)) {
        Dialogo().erro(erro);
        return false;
    }
    if (f.proximo()) {
        m_filial.nome = f.valor(0).toString();
        m_filial.cgc = f.valor(1).toString().trimmed();
    }
    const QString problema = m_escritor->confereConta(m_conta, m_filial);
    if (!problema.isEmpty()) {
        Dialogo().erro(QStringLiteral("Conta %1 (%2) não pode gerar remessa.\n").arg(m_conta.codigo).arg(m_conta.abrev.trimmed())
                       + problema);
        return false;
    }
    return true;
}

QString RemessaCobranca::nomeProposto() const
{
    return SugereNomeArquivo(m_conta, m_dataGravacao, Sessao().CodigoFilialTexto);
}

bool RemessaCobranca::confirmaArquivo(const QString& caminho)
{
    m_arquivo = caminho;
    return ConfirmaArquivoRemessa(caminho, &m_assinatura);
}

QString AssinaturaArquivo(const QString& caminho)
{
    struct stat st;
    if (::stat(QFile::encodeName(caminho).constData(), &st) != 0)
        return {};
    return QStringLiteral("%1:%2:%3:%4.%5")
        .arg(qulonglong(st.st_dev))
        .arg(qulonglong(st.st_ino))
        .arg(qlonglong(st.st_size))
        .arg(qlonglong(st.st_mtim.tv_sec))
        .arg(qlonglong(st.st_mtim.tv_nsec));
}

namespace {
bool perguntaRegravar(const QString& caminho)
{
    return Dialogo().okCancela(QStringLiteral("ARQUIVO ") + caminho + QStringLiteral(" Ja existe. Regravar ? "),
                               QStringLiteral("Regravar"));
}
}  // namespace

bool ConfirmaArquivoRemessa(const QString& caminho, QString* assinatura)
{
    assinatura->clear();
    if (caminho.trimmed().isEmpty())
        return false;
    if (QFileInfo::exists(caminho)) {
        if (!perguntaRegravar(caminho))
            return false;
        *assinatura = AssinaturaArquivo(caminho);
    }
    return true;
}

bool TravaContaRemessa(Tabela& banco, const ContaBanco& conta)
{
    if (!TravaContaBancaria(banco, conta,
                            QStringLiteral("A conta %1 está em uso por outro usuário (outra remessa ou o cadastro da conta).\n"
                                           "OK espera que ela seja liberada; Cancelar desiste desta remessa.")))
        return false;
    // What a run of this account on this desk left half done is finished first.
    ConcluiRemessasPendentes(banco.base(), conta.filial, conta.codigo);
    return true;
}

bool RemessaCobranca::leTitulo(const ChaveDuplicata& k, TituloRemessa* t, PessoaRemessa* cli, PessoaRemessa* sac,
                               QString* erro)
{
    QSqlQuery q(m_base->conexao());
    q.prepare(sqlTitulos(ChaveDuplicata::condicao(QStringLiteral("d"))));
    for (const QVariant& v : k.valores())
        q.addBindValue(v);
    if (!q.exec()) {
        DefineErro(erro, q.lastError().text());
        return false;
    }
    if (!q.next())
        return false;
    *t = tituloDe(q, k.filial, k.sistema);
    *cli = pessoaDe(q, kColunasTitulo);
    *sac = pessoaDe(q, kColunasTitulo + kColunasPessoa);
    return true;
}

const PessoaRemessa* RemessaCobranca::guardaPessoa(PessoaRemessa p)
{
    if (!p.existe)
        return &semPessoa();
    const qint64 codigo = p.codigo;
    // The same row again keeps its place: records already pointing at it stay valid.
    return &m_pessoas.insert_or_assign(codigo, std::move(p)).first->second;
}

bool RemessaCobranca::lePessoas(std::vector<qint64> codigos, QString* erro)
{
    std::sort(codigos.begin(), codigos.end());
    codigos.erase(std::unique(codigos.begin(), codigos.end()), codigos.end());
    if (codigos.empty())
        return true;
    // One statement for the run, a slice of codes per execution (the last slice repeats its
    // last code): as many reads as slices, each by key.
    constexpr int kFatia = 250;
    QString marcas = QStringLiteral("?");
    for (int i = 1; i < kFatia; ++i)
        marcas += QStringLiteral(", ?");
    bool ok = false;
    const auto q = m_base->preparada(QStringLiteral("SELECT ") + QString::fromLatin1(kCamposPessoa).arg(QStringLiteral("c"))
                                         + QStringLiteral(" FROM Clifor c WHERE c.Filial = ? AND c.Cod_Clifor IN (") + marcas
                                         + QStringLiteral(")"),
                                     &ok, true);
    if (!ok) {
        DefineErro(erro, q->lastError().text());
        return false;
    }
    for (size_t inicio = 0; inicio < codigos.size(); inicio += kFatia) {
        q->bindValue(0, Sessao().CodigoFilial);
        for (int i = 0; i < kFatia; ++i)
            q->bindValue(1 + i, codigos[std::min(inicio + i, codigos.size() - 1)]);
        if (!q->exec()) {
            DefineErro(erro, q->lastError().text());
            return false;
        }
        while (q->next())
            guardaPessoa(pessoaDe(*q, 0));
    }
    return true;
}

const PessoaRemessa* RemessaCobranca::pessoa(qint64 codigo) const
{
    const auto i = m_pessoas.find(codigo);
    return i == m_pessoas.end() ? &semPessoa() : &i->second;
}

Dinheiro RemessaCobranca::valorLiquido(const ChaveDuplicata& k, Dinheiro valor, QString* erro)
{
    return ValorEmAberto(*m_base, k, valor, erro);
}

bool RemessaCobranca::gravaInstrucao(const CamposInstrucao& c)
{
    const auto vazio = [](const QString& s) {
        QString t = s;
        t.remove(QLatin1Char('/'));
        return t.trimmed().isEmpty();
    };
    if (vazio(c.cliente) || c.duplicata.isEmpty() || vazio(c.dataEntrada) || c.ocorrencia.trimmed().isEmpty()) {
        Dialogo().mensagem(QStringLiteral(" Os Campos Cliente, Duplicata, Data e Ocorrencia sao Obrigatorios"));
        return false;
    }
    if (!m_entrada || !m_entrada->instrucoes || !m_entrada->cria) {
        Dialogo().mensagem(QStringLiteral("O banco %1 não recebe instruções por esta remessa: a instrução não foi gravada.")
                               .arg(m_conta.numero.trimmed()));
        return false;
    }
    const auto cliente = leInteiro(c.cliente);
    const auto ocorrencia = leInteiro(c.ocorrencia);
    const QDate entrada = leData(c.dataEntrada);
    if (!cliente || !ocorrencia || !entrada.isValid()) {
        Dialogo().erro(!entrada.isValid() ? QStringLiteral("Data inválida.") : QStringLiteral("Número inválido."));
        return false;
    }
    InstrucaoRemessa ins;
    ins.ocorrencia = int(*ocorrencia);
    if (ins.ocorrencia == 4) {
        ins.tipo = c.tipo == 0 ? TipoInstrucao::Desconto : c.tipo == 1 ? TipoInstrucao::Abatimento : TipoInstrucao::Nenhuma;
        bool ok = true;
        ins.valor = c.valor.trimmed().isEmpty() ? Dinheiro() : Dinheiro::deTexto(c.valor.trimmed(), &ok);
        if (!ok) {
            Dialogo().erro(QStringLiteral("Valor inválido."));
            return false;
        }
        if (ins.tipo == TipoInstrucao::Desconto) {
            const QDate d = leData(c.data);
            if (!d.isValid()) {
                Dialogo().erro(QStringLiteral("Data inválida em \"Data p/ Desconto\"."));
                return false;
            }
            ins.data = DataDDMMAA(d);
        }
    }
    ins.chave = {Sessao().CodigoFilial, Sessao().SistemaAtual, int(*cliente), c.duplicata, entrada};
    TituloRemessa t;
    PessoaRemessa cli, sac;
    QString erro;
    if (!leTitulo(ins.chave, &t, &cli, &sac, &erro)) {
        if (!erro.isEmpty())
            Dialogo().erro(erro);
        else
            Dialogo().mensagem(QStringLiteral("Duplicata nao cadastrada "));
        return false;
    }
    const Dinheiro liquido = valorLiquido(ins.chave, t.valor, &erro);
    if (!erro.isEmpty()) {
        Dialogo().erro(erro);
        return false;
    }
    // Out of range, the record's amount field refuses the title when the file is written, naming it.
    if (liquido.zeroOuNegativo()) {
        Dialogo().mensagem(QStringLiteral(" Duplicata ja Baixada ") + t.chave.duplicata);
        return false;
    }
    m_instrucoes.append(ins);
    return true;
}

QString TextoRemessaRecusada(const QString& registro, const QString& campo)
{
    return QStringLiteral("A remessa não foi gerada; no %1, %2").arg(registro, campo);
}

bool RemessaCobranca::monta(QList<Registro>& regs, QStringList* linhas, bool avisa, QString* erro)
{
    m_ctx.SequenciaRegistro = m_conta.numeroInteiro() == 748 ? 0 : 1;
    m_ctx.TotalRemessa = Dinheiro();
    m_ctx.TotalGravado = Dinheiro();
    m_ctx.QuantidadeTitulos = 0;
    m_ctx.Edicao = Sessao().EdicaoFilial;
    m_escritor = m_entrada->cria();
    ValoresRegistro v{&m_conta, &m_filial, nullptr, nullptr, nullptr};
    linhas->clear();
    // A field that does not fit leaves its title out, or refuses the file when it is the header's
    // or the trailer's: nothing of it is written nor stamped.
    CamposRecusados recusados;
    *linhas << m_escritor->GravaHeader(m_ctx, v);
    if (const QString campo = recusados.toma(); !campo.isEmpty()) {
        DefineErro(erro, TextoRemessaRecusada(QStringLiteral("cabeçalho"), campo));
        return false;
    }
    const int edicao = Sessao().EdicaoFilial;
    for (Registro& r : regs) {
        if (!r.aceito)
            continue;
        const PessoaRemessa* sacador = r.sacador->existe ? r.sacador : nullptr;
        if (r.instrucao) {
            PreparaTituloInstrucao(m_ctx, m_conta, r.titulo, *r.cliente, sacador, r.liquido);
            m_ctx.OcorrenciaInstrucao = r.instrucao->ocorrencia;
            m_ctx.Tipo = r.instrucao->tipo;
            m_ctx.ValorAbatimento = r.instrucao->valor;
            m_ctx.DataInstrucao = r.instrucao->data;
        } else {
            PreparaTituloRemessa(m_ctx, m_conta, r.titulo, *r.cliente, sacador, r.liquido, edicao);
        }
        const qint64 sequencia = m_ctx.SequenciaRegistro;
        const int quantidade = m_ctx.QuantidadeTitulos;
        m_ctx.SequenciaRegistro += 1;
        v.titulo = &r.titulo;
        v.cliente = r.cliente;
        v.sacador = sacador;
        QString recusa;
        QStringList l = m_escritor->GravaDetalhe(m_ctx, v, &recusa);
        if (const QString campo = recusados.toma(); !campo.isEmpty()) {
            l.clear();
            recusa = QStringLiteral("Cliente: %1 / Duplicata: %2 não enviada; no seu registro, %3")
                         .arg(r.titulo.chave.codClifor)
                         .arg(r.titulo.chave.duplicata, campo);
        }
        if (avisa)
            for (const QString& a : std::as_const(m_ctx.Avisos))
                Dialogo().aviso(a);
        m_ctx.Avisos.clear();
        // The instruction is valid for its own record only.
        m_ctx.OcorrenciaInstrucao = 0;
        m_ctx.Tipo = TipoInstrucao::Nenhuma;
        m_ctx.DataInstrucao.clear();
        if (l.isEmpty()) {
            // Refused: no number, no total, no stamp.
            m_ctx.SequenciaRegistro = sequencia;
            m_ctx.QuantidadeTitulos = quantidade;
            r.aceito = false;
            m_resultado.recusados << r.titulo.chave.duplicata;
            if (avisa)
                Dialogo().aviso(recusa);
            continue;
        }
        m_ctx.TotalRemessa += r.liquido;
        m_ctx.TotalGravado += Dinheiro::deCentavos(CentavosArquivo(m_ctx.ValorLiquido));
        *linhas << l;
    }
    v.titulo = nullptr;
    v.cliente = nullptr;
    v.sacador = nullptr;
    if (!m_ctx.TotalRemessa.zero()) {
        *linhas << m_escritor->GravaTrailer(m_ctx, v);
        if (const QString campo = recusados.toma(); !campo.isEmpty()) {
            DefineErro(erro, TextoRemessaRecusada(QStringLiteral("trailer"), campo));
            return false;
        }
    }
    return true;
}

bool ValidaCamposRemessa(std::initializer_list<CampoDataRemessa> datas, std::initializer_list<CampoNumeroRemessa> numeros)
{
    for (const auto& d : datas) {
        *d.data = leData(d.texto);
        if (!d.data->isValid()) {
            Dialogo().erro(QStringLiteral("Data inválida em \"%1\".").arg(QString::fromLatin1(d.rotulo)));
            return false;
        }
    }
    for (const auto& l : numeros)
        if (!leInteiro(l.texto)) {
            Dialogo().erro(QStringLiteral("Número inválido em \"%1\".").arg(QString::fromLatin1(l.rotulo)));
            return false;
        }
    return true;
}

bool TravaTitulosRemessa(BaseDados& base, const QList<ChaveDuplicata>& titulos, QStringList* travas, QStringList* deixados)
{
    travas->clear();
    QList<int> ordem;
    for (int i = 0; i < titulos.size(); ++i) {
        *travas << ChaveTravaDuplicata(titulos[i]);
        ordem << i;
    }
    std::sort(ordem.begin(), ordem.end(), [&](int a, int b) { return (*travas)[a] < (*travas)[b]; });
    QList<bool> tomada(titulos.size(), false);
    // One write per run of free titles; at a held one, a question, then on in the same order.
    qsizetype i = 0;
    while (i < ordem.size()) {
        QString erro;
        bool gravou;
        {
            EscritaCurta lote(base);
            if (!lote.ativa())
                return false;
            while (i < ordem.size() && base.travaRegistro(QStringLiteral("duplicat"), (*travas)[ordem[i]]))
                tomada[ordem[i++]] = true;
            gravou = lote.confirma(&erro);
        }
        if (!gravou) {
            for (int j = 0; j < titulos.size(); ++j)
                if (!tomada[j])
                    (*travas)[j].clear();
            Dialogo().erro(erro);
            return false;
        }
        if (i == ordem.size())
            break;
        const int k = ordem[i++];
        for (;;) {
            if (base.travaRegistro(QStringLiteral("duplicat"), (*travas)[k])) {
                tomada[k] = true;
                break;
            }
            if (!Dialogo().okCancela(QStringLiteral("Existe outro usuário alterando este registro"),
                                     QStringLiteral("Registro bloqueado"))) {
                (*travas)[k].clear();
                *deixados << QStringLiteral("Cliente: %1 / Duplicata: %2").arg(titulos[k].codClifor).arg(titulos[k].duplicata);
                break;
            }
        }
    }
    return true;
}

void LiberaTitulosRemessa(BaseDados& base, const QStringList& travas)
{
    EscritaCurta lote(base);
    if (!lote.ativa())
        return;
    // In key order, as they were taken: the lock table is walked once instead of page by page at random.
    QStringList ordem = travas;
    std::sort(ordem.begin(), ordem.end());
    for (const QString& t : std::as_const(ordem))
        if (!t.isEmpty())
            base.liberaRegistro(QStringLiteral("duplicat"), t);
    lote.confirma();
}

namespace {
const QString kTravaTitulo = QStringLiteral("duplicat");

QString textoDeixado(const ChaveDuplicata& k)
{
    return QStringLiteral("Cliente: %1 / Duplicata: %2").arg(k.codClifor).arg(k.duplicata);
}
}  // namespace

bool RemessaCobranca::trava(QList<Registro>& regs)
{
    if (m_base->travaTransacional()) {
        // SQLite: no lock row per title. The titles another desk holds now are asked about here;
        // the write transaction reads the lock table again (nobody can add to it meanwhile).
        QSet<QString> emUso;
        QString erro;
        if (!m_base->travasDaTabela(kTravaTitulo, &emUso, &erro)) {
            Dialogo().erro(erro);
            return false;
        }
        for (Registro& r : regs) {
            if (!r.aceito || !emUso.contains(ChaveTravaDuplicata(r.titulo.chave)))
                continue;
            for (;;) {
                if (!Dialogo().okCancela(QStringLiteral("Existe outro usuário alterando este registro"),
                                         QStringLiteral("Registro bloqueado"))) {
                    r.aceito = false;
                    m_resultado.deixados << textoDeixado(r.titulo.chave);
                    break;
                }
                if (!m_base->travasDaTabela(kTravaTitulo, &emUso, &erro)) {
                    Dialogo().erro(erro);
                    return false;
                }
                if (!emUso.contains(ChaveTravaDuplicata(r.titulo.chave)))
                    break;
            }
        }
        return true;
    }
    QList<ChaveDuplicata> chaves;
    for (const Registro& r : regs)
        chaves << r.titulo.chave;
    QStringList travas;
    const bool ok = TravaTitulosRemessa(*m_base, chaves, &travas, &m_resultado.deixados);
    for (int i = 0; i < travas.size(); ++i) {
        regs[i].trava = travas[i];
        if (travas[i].isEmpty())
            regs[i].aceito = false;
    }
    return ok;
}

bool RemessaCobranca::confereTravas(QList<Registro>& regs, bool* deixou, QString* erro)
{
    *deixou = false;
    if (!m_base->travaTransacional())
        return true;
    QSet<QString> emUso;
    if (!m_base->travasDaTabela(kTravaTitulo, &emUso, erro))
        return false;
    if (emUso.isEmpty())
        return true;
    for (Registro& r : regs)
        if (r.aceito && emUso.contains(ChaveTravaDuplicata(r.titulo.chave))) {
            r.aceito = false;
            m_resultado.deixados << textoDeixado(r.titulo.chave);
            *deixou = true;
        }
    return true;
}

void RemessaCobranca::libera(const QList<Registro>& regs)
{
    if (m_base->travaTransacional())
        return;
    QStringList travas;
    for (const Registro& r : regs)
        travas << r.trava;
    LiberaTitulosRemessa(*m_base, travas);
}

bool RemessaCobranca::executa()
{
    m_resultado = ResultadoRemessa();
    m_ctx = ContextoRemessa();
    m_ctx.DataGravacao = m_dataGravacao;
    const int numero = m_conta.numeroInteiro();
    m_ctx.DataArquivo = Cnab240(numero, m_conta.cnab) ? DataDDMMAAAA(QDate::currentDate()) : DataDDMMAA(m_dataGravacao);
    m_ctx.DiasProtesto = m_conta.ddProt;
    const DadosSessao& s = Sessao();
    const int edicao = s.EdicaoFilial;
    QString erro;

    // The account first: one run per account at a time, so two desks never split its titles
    // nor write the same number's file twice. It also keeps an open registry edit from posting
    // its old number back.
    Tabela banco(*m_base, QStringLiteral("Banco.DB"));
    if (!TravaContaRemessa(banco, m_conta))
        return false;
    etapa("conta");

    m_pessoas.clear();
    QList<Registro> regs;
    QSet<ChaveTitulo> comInstrucao;
    for (const InstrucaoRemessa& ins : m_instrucoes) {
        Registro r;
        PessoaRemessa cliente, sacador;
        if (!leTitulo(ins.chave, &r.titulo, &cliente, &sacador, &erro)) {
            if (!erro.isEmpty()) {
                Dialogo().erro(erro);
                return false;
            }
            Dialogo().mensagem(QStringLiteral("Duplicata nao cadastrada "));
            continue;
        }
        r.liquido = valorLiquido(ins.chave, r.titulo.valor, &erro);
        // Out of range, the record's amount field refuses the title below, naming it.
        if (r.liquido.zeroOuNegativo()) {
            Dialogo().mensagem(QStringLiteral(" Duplicata ja Baixada ") + r.titulo.chave.duplicata);
            continue;
        }
        r.cliente = guardaPessoa(std::move(cliente));
        r.sacador = guardaPessoa(std::move(sacador));
        r.instrucao = &ins;
        comInstrucao.insert(chaveTitulo(ins.chave.codClifor, ins.chave.duplicata, ins.chave.dataEnt));
        regs << std::move(r);
    }

    // The account's titles and the settlements that lower them.
    QHash<ChaveTitulo, Dinheiro> baixado;
    {
        Consulta q(*m_base,
                   QStringLiteral("SELECT b.Cod_Clifor, b.DUPLICATA, b.DATA_ENT, b.VALOR FROM BAIXADPL b "
                                  "JOIN HISTCC h ON h.Cod_Histo = b.Cod_Histo "
                                  "JOIN Duplicat d ON d.Filial = b.Filial AND d.SISTEMA = b.SISTEMA "
                                  "AND d.Cod_Clifor = b.Cod_Clifor AND d.DUPLICATA = b.DUPLICATA AND d.DATA_ENT = b.DATA_ENT "
                                  "WHERE d.Filial = ? AND d.SISTEMA = ? AND d.Cod_Banco = ? AND h.TIPO_HISTO = '1'"),
                   {s.CodigoFilial, s.SistemaAtual, m_conta.codigo});
        if (!q.executa(&erro)) {
            Dialogo().erro(erro);
            return false;
        }
        while (q.proximo())
            baixado[chaveTitulo(q.valor(0).toLongLong(), q.valor(1).toString(), Consulta::dataDe(q.valor(2)))]
                += Dinheiro::deVariant(q.valor(3));
    }
    // The titles alone, then their customers and drawers once each.
    const QString titulosDaConta = QStringLiteral(
        "FROM Duplicat d WHERE d.Filial = ? AND d.SISTEMA = ? AND d.Cod_Banco = ? AND d.DATA_ENT BETWEEN ? AND ? "
        "AND d.DATA_VEN BETWEEN ? AND ?");
    const QVariantList valoresConta{s.CodigoFilial, s.SistemaAtual, m_conta.codigo, m_emiIni, m_emiFim, m_vctoIni, m_vctoFim};
    QSqlQuery q(m_base->conexao());
    q.setForwardOnly(true);
    QString campos = QString::fromLatin1(kCamposTitulo);
    campos.chop(2);
    q.prepare(QStringLiteral("SELECT ") + campos + QLatin1Char(' ') + titulosDaConta + QStringLiteral(" ORDER BY d.DUPLICATA"));
    for (const QVariant& v : valoresConta)
        q.addBindValue(v);
    if (!q.exec()) {
        Dialogo().erro(q.lastError().text());
        return false;
    }
    const bool porCodigo = m_p.ordem == QLatin1String("Codigo");
    const qint64 codIni = *leInteiro(m_p.codigoInicial), codFim = *leInteiro(m_p.codigoFinal);
    const qint64 docIni = *leInteiro(m_p.docInicial), docFim = *leInteiro(m_p.docFinal);
    const QDate hoje = QDate::currentDate();
    std::vector<qint64> codigos;
    while (q.next()) {
        Registro r;
        r.titulo = tituloDe(q, s.CodigoFilial, s.SistemaAtual);
        const TituloRemessa& t = r.titulo;
        const ChaveTitulo k = chaveTitulo(t.chave.codClifor, t.chave.duplicata, t.chave.dataEnt);
        // An instruction for the title in this file is its only record.
        if (comInstrucao.contains(k))
            continue;
        if (porCodigo ? (t.chave.codClifor < codIni || t.chave.codClifor > codFim)
                      : (t.nome < m_p.nomeInicial || t.nome > m_p.nomeFinal))
            continue;
        if (t.tdocCod < docIni || t.tdocCod > docFim)
            continue;
        if (edicao != EdicaoReenviaTudo && t.dtaRemess.isValid() && t.dtaRemess != m_dataGravacao)
            continue;
        if (numero == 748 && t.dataVen < hoje.addDays(7)) {
            Dialogo().mensagem(QStringLiteral("Cliente: %1 / Duplicata: %2 - Com vencimento a menos de 7 dias.")
                                   .arg(t.chave.codClifor).arg(t.chave.duplicata));
            if (edicao != EdicaoSicrediPergunta || !Dialogo().confirma(QStringLiteral("Enviar assim mesmo?")))
                continue;
        }
        r.liquido = t.valor - baixado.value(k);
        // Out of range, the record's amount field refuses the title below, naming it.
        if (r.liquido.zeroOuNegativo()) {
            Dialogo().mensagem(QStringLiteral(" Duplicata ja Baixada ") + t.chave.duplicata);
            continue;
        }
        codigos.push_back(t.chave.codClifor);
        if (t.contratant != 0)
            codigos.push_back(t.contratant);
        regs << std::move(r);
    }
    q.finish();
    if (!lePessoas(std::move(codigos), &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    for (Registro& r : regs)
        if (!r.instrucao) {
            r.cliente = pessoa(r.titulo.chave.codClifor);
            if (r.titulo.contratant != 0)
                r.sacador = pessoa(r.titulo.contratant);
        }
    if (!trava(regs)) {
        libera(regs);
        return false;
    }
    etapa("travado");
    m_conta.nrRemessa = banco.inteiro(QStringLiteral("NR_REMESSA"));
    m_ctx.NumeroRemessa = m_conta.nrRemessa + 1;
    if (numero == 409 && m_ctx.NumeroRemessa > 999)
        m_ctx.NumeroRemessa = 1;

    QStringList linhas;
    if (!monta(regs, &linhas, true, &erro)) {
        libera(regs);
        banco.cancela();
        Dialogo().erro(erro);
        return false;
    }
    const bool ok = grava(regs, linhas);
    // Titles before the account: the next run that takes the account finds them free.
    libera(regs);
    banco.cancela();
    if (!m_resultado.deixados.isEmpty())
        Dialogo().aviso(QStringLiteral("Duplicatas em uso por outro usuário, não enviadas:\n") + m_resultado.deixados.join(QLatin1Char('\n')));
    if (ok)
        Dialogo().mensagem(TextoTotalRemessa(m_resultado.total));
    return ok;
}

XEVA_DECLARA_TABELA(RemessaPendente)
{
    // A remittance file between its temporary name and its own: "G" while its run writes,
    // "C" once the run committed. Rows are per workstation: the temporary is on its disk.
    return DeclaracaoTabela{
        QStringLiteral("RemessaPendente.DB"),
        {
            CText("Token", 32, true),
            CInt("Filial"),
            CInt("Cod_Banco"),
            CText("Estacao", 100),
            CMemo("Arquivo"),
            CMemo("Temporario"),
            CText("Estado", 1),
        },
        {QStringLiteral("Token")},
        {},
    };
}

namespace {
const QString kPendente = QStringLiteral("RemessaPendente.DB");

QString estacao() { return QSysInfo::machineHostName(); }

// A rename or a new file reaches the disk only with its folder.
void sincronizaPasta(const QString& arquivo)
{
    const int fd = ::open(QFile::encodeName(QFileInfo(arquivo).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool executaSozinho(BaseDados& base, const QString& sql, const QVariantList& valores, QString* erro = nullptr)
{
    BaseDados::VezDeEscrever vez(base);
    return base.executa(sql, valores, erro);
}

void apagaPendente(BaseDados& base, const QString& token)
{
    executaSozinho(base, QStringLiteral("DELETE FROM RemessaPendente WHERE Token = ?"), {token});
}

enum class Nome { Tomado, Recusado, Falhou };

// Gives the committed file its name: asks first when a file stands there that the user did not
// agree to replace (`assinatura`: the one agreed to; empty when none was).
Nome daNome(const QString& temporario, const QString& caminho, const QString& assinatura, const QString& exibido)
{
    if (QFileInfo::exists(caminho) && AssinaturaArquivo(caminho) != assinatura && !perguntaRegravar(exibido))
        return Nome::Recusado;
    errno = 0;
    if (std::rename(QFile::encodeName(temporario).constData(), QFile::encodeName(caminho).constData()) != 0) {
        Dialogo().aviso(QStringLiteral("Erro na abertura do Arquivo ") + QString::number(errno) + QStringLiteral("\n")
                        + QDir::toNativeSeparators(temporario));
        return Nome::Falhou;
    }
    sincronizaPasta(caminho);
    return Nome::Tomado;
}

QString textoGuardada(const QString& caminho, const QString& temporario)
{
    return QStringLiteral("O arquivo %1 não foi substituído; a remessa ficou gravada em %2 e será oferecida de novo na "
                          "próxima remessa da conta ou na entrada da empresa.")
        .arg(QDir::toNativeSeparators(caminho), QDir::toNativeSeparators(temporario));
}
}  // namespace

namespace {
const bool registrada = (RegistraEntradaEmpresa([] { ConcluiRemessasPendentes(BaseDados::Norvel()); }), true);
}

void ConcluiRemessasPendentes(BaseDados& base, int filial, int codBanco)
{
    if (!base.aberta() || !base.existeTabela(QStringLiteral("RemessaPendente")))
        return;
    struct Pendente {
        QString token, arquivo, temporario, estado;
        int filial, banco;
    };
    QList<Pendente> pendentes;
    {
        QString sql = QStringLiteral("SELECT Token, Arquivo, Temporario, Estado, Filial, Cod_Banco FROM RemessaPendente WHERE Estacao = ?");
        QVariantList v{estacao()};
        if (codBanco) {
            sql += QStringLiteral(" AND Filial = ? AND Cod_Banco = ?");
            v << filial << codBanco;
        }
        Consulta q(base, sql + QStringLiteral(" ORDER BY Token"), v);
        if (!q.executa())
            return;
        while (q.proximo())
            pendentes.append({q.valor(0).toString(), q.valor(1).toString(), q.valor(2).toString(), q.valor(3).toString(),
                              int(q.valor(4).toLongLong()), int(q.valor(5).toLongLong())});
    }
    for (const Pendente& p : pendentes) {
        // Without the account named, the account's lock tells a run still alive on another
        // session of this desk from one that died.
        Tabela banco(base, QStringLiteral("Banco.DB"));
        if (!codBanco) {
            banco.defineFiltro(QStringLiteral("Filial = ? AND Cod_Banco = ?"), {p.filial, p.banco});
            if (!banco.abre() || (!banco.vazia() && !banco.edita()))
                continue;
        }
        if (p.estado != QLatin1String("C")) {
            // Its run never committed: nothing refers to these bytes.
            QFile::remove(p.temporario);
            apagaPendente(base, p.token);
            continue;
        }
        if (QFileInfo::exists(p.temporario)) {
            const Nome n = daNome(p.temporario, p.arquivo, QString(), p.arquivo);
            if (n == Nome::Recusado)
                Dialogo().aviso(textoGuardada(p.arquivo, p.temporario));
            if (n != Nome::Tomado)
                continue;
            Dialogo().mensagem(QStringLiteral("A remessa interrompida antes de receber seu nome foi concluída: arquivo %1.")
                                   .arg(QDir::toNativeSeparators(p.arquivo)));
        }
        apagaPendente(base, p.token);
    }
}

bool GravaArquivoComOperacao(BaseDados& base, const ContaBanco& conta, const QString& caminho, const QString& assinatura,
                             const std::function<bool(QStringList* linhas, QString* erro)>& dentro, bool* gravada)
{
    if (gravada)
        *gravada = false;
    const QString aviso = QStringLiteral("Erro na abertura do Arquivo ");
    const QString destino = QFileInfo(caminho).absoluteFilePath();
    QString erro;
    if (!base.garanteDeclarada(kPendente, &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    // The temporary is named before it exists, so a run killed at any point leaves a row
    // that says where its bytes are and whether they count.
    const QString token = QUuid::createUuid().toString(QUuid::Id128).left(16).toUpper();
    const QString temporario = destino + QLatin1Char('.') + token + QStringLiteral(".tmp");
    if (!executaSozinho(base,
                        QStringLiteral("INSERT INTO RemessaPendente (Token, Filial, Cod_Banco, Estacao, Arquivo, Temporario, Estado) "
                                       "VALUES (?, ?, ?, ?, ?, ?, 'G')"),
                        {token, conta.filial, conta.codigo, estacao(), destino, temporario}, &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    QFile tmp(temporario);
    errno = 0;
    if (!tmp.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        Dialogo().aviso(aviso + QString::number(errno ? errno : int(tmp.error())));
        apagaPendente(base, token);
        return false;
    }
    PermissoesDeBanco(tmp.handle());
    const auto larga = [&] {
        tmp.close();
        QFile::remove(temporario);
        apagaPendente(base, token);
    };
    GuardaOperacao operacao(base, &erro, GuardaOperacao::Propria);
    if (!operacao.ativa()) {
        larga();
        Dialogo().erro(erro);
        return false;
    }
    const auto falha = [&](const QString& texto) {
        operacao.desfaz();
        larga();
        Dialogo().aviso(texto);
        return false;
    };
    QStringList linhas;
    if (!dentro(&linhas, &erro))
        return falha(erro);
    const QByteArray bytes = BytesRegistros(linhas);
    errno = 0;
    if (tmp.write(bytes) != bytes.size() || !tmp.flush() || ::fsync(tmp.handle()) != 0) {
        const int codigo = errno ? errno : int(tmp.error());
        return falha(QStringLiteral("Erro na Gravacao to Registro ") + QString::number(codigo));
    }
    sincronizaPasta(temporario);
    if (!base.executa(QStringLiteral("UPDATE RemessaPendente SET Estado = 'C' WHERE Token = ?"), {token}, &erro))
        return falha(erro);
    etapa("antesCommit");
    if (!operacao.confirma(&erro)) {
        larga();
        Dialogo().erro(erro);
        return false;
    }
    etapa("commit");
    tmp.close();
    // Committed: the bytes stay on disk and the row names them until the file has its name.
    // Another file that took the name since the question is asked about again.
    const Nome n = daNome(temporario, destino, assinatura, caminho);
    if (n == Nome::Recusado) {
        Dialogo().aviso(textoGuardada(caminho, temporario));
        return true;
    }
    if (n == Nome::Falhou)
        return false;
    apagaPendente(base, token);
    if (gravada)
        *gravada = true;
    etapa("renomeado");
    return true;
}

bool RemessaCobranca::grava(QList<Registro>& regs, QStringList& linhas)
{
    const auto dentro = [&](QStringList* saida, QString* erro) {
        // A title another desk took since the question is left out, as if it had been held then.
        bool deixou = false;
        if (!confereTravas(regs, &deixou, erro))
            return false;
        if (deixou && !monta(regs, &linhas, false, erro))
            return false;
        const bool temTitulos = !m_ctx.TotalRemessa.zero();
        if (temTitulos) {
            const qint64 n = ProximoNumeroRemessa(*m_base, m_conta, erro);
            if (n < 0)
                return false;
            if (n != m_ctx.NumeroRemessa) {
                m_ctx.NumeroRemessa = n;
                if (!monta(regs, &linhas, false, erro))
                    return false;
            }
            m_resultado.numeroGravado = true;
            QSqlQuery carimbo(m_base->conexao());
            carimbo.prepare(QStringLiteral("UPDATE Duplicat SET DTA_REMESS = ?, TDoc_Cod = COALESCE(?, TDoc_Cod), "
                                           "Cod_Banco = COALESCE(?, Cod_Banco) WHERE ") + ChaveDuplicata::condicao());
            const QVariant tdoc = m_conta.tdocCod != 0 ? QVariant(m_conta.tdocCod) : QVariant(QMetaType(QMetaType::Int));
            // The run's values are bound once: a bound value stays for the next execution.
            const QVariant banco(m_conta.codigo), semBanco(QMetaType(QMetaType::Int));
            carimbo.bindValue(0, m_base->paraLigar(m_ctx.DataGravacao));
            carimbo.bindValue(1, tdoc);
            m_resultado.enviados.reserve(regs.size());
            for (const Registro& r : regs) {
                if (!r.aceito)
                    continue;
                carimbo.bindValue(2, r.instrucao ? banco : semBanco);
                const ChaveDuplicata& k = r.titulo.chave;
                carimbo.bindValue(3, k.filial);
                carimbo.bindValue(4, k.sistema);
                carimbo.bindValue(5, k.codClifor);
                carimbo.bindValue(6, k.duplicata);
                carimbo.bindValue(7, m_base->paraLigar(k.dataEnt));
                if (!carimbo.exec()) {
                    DefineErro(erro, carimbo.lastError().text());
                    return false;
                }
                m_resultado.enviados << r.titulo.chave;
            }
        }
        m_resultado.numero = m_ctx.NumeroRemessa;
        m_resultado.total = m_ctx.TotalGravado;
        m_resultado.registros = m_resultado.enviados.size();
        *saida = linhas;
        return true;
    };
    return GravaArquivoComOperacao(*m_base, m_conta, m_arquivo, m_assinatura, dentro, &m_resultado.gravada);
}
