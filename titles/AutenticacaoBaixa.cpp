#include "titles/AutenticacaoBaixa.h"

void ImprimeAutenticacaoBaixa(BaseDados&, const ChaveDuplicata&, int)
{
    // Document printing is not built yet.
}
