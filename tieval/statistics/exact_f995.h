// The exact 99.5% point of the F distribution, for the table value that the
// selection dialogue of destructive tests otherwise takes from a printed table.
#pragma once

namespace tieval {

// The upper 0.5% point of F for (numeratorDf, denominatorDf), numerator first
// as tables print it: exactF995(2, 16) = 7.5138..., exactF995(1, 17) =
// 10.3842...; a degree of freedom below 1 is "Illegal function call".
double exactF995(int numeratorDf, int denominatorDf);

}  // namespace tieval
