#pragma once
// Expected fixed-width records built from a layout's table: each piece is (width, content), the
// content already aligned; a piece of the wrong width fails at once.

#include <QString>
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

namespace registro_teste {

inline QString registro(std::initializer_list<std::pair<int, QString>> pecas)
{
    QString r;
    for (const auto& [largura, conteudo] : pecas) {
        EXPECT_EQ(conteudo.size(), largura) << conteudo.toStdString();
        r += conteudo;
    }
    return r;
}
inline QString b(int n) { return QString(n, QLatin1Char(' ')); }
inline QString z(int n) { return QString(n, QLatin1Char('0')); }
inline QString e(const char* t, int n) { return QString::fromUtf8(t).leftJustified(n); }
inline QString d(const char* t, int n) { return QString::fromUtf8(t).rightJustified(n); }
inline QString s(const char* t) { return QString::fromUtf8(t); }

}  // namespace registro_teste
