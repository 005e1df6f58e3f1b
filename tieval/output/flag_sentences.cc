// One sentence for each outcome flag, said when the flag is true.
#include "tieval/output/flag_sentences.h"

namespace tieval {

// Pairs each outcome flag with its export key and its sentence, as constant data without logic.
// The limits in the sentences (25 K, 5000 h, 0.6, 1.6) are plain text, so a change to a check has
// to be repeated here by hand. Neighbouring literals are joined as they stand, which is why a
// piece that runs on ends in a space. The header fixes the size at 9: a tenth row would not
// compile, but dropping one would, leaving an empty last entry.
const FlagMeaning flagMeanings[9] = {
    {ResultFlag::tiFarBelowAgeing, "tiFarBelowAgeing",
     "The lowest ageing temperature lies more than 25 K above TI, so TI is extrapolated too "
     "far: the result is qualified."},
    {ResultFlag::shortLongestMeanTime, "shortLongestMeanTime",
     "The longest mean time to end point is shorter than 5000 h: the result is qualified."},
    {ResultFlag::departsFromLinearity, "departsFromLinearity",
     "The F test finds a departure from linearity above its 95 % value; the confidence limit "
     "allows for it."},
    {ResultFlag::highDispersion, "highDispersion",
     "High dispersion: (TI - TC) / HIC lies between 0.6 and 1.6. TI is reported as "
     "TC + 0.6 HIC unless another check qualifies the result."},
    {ResultFlag::excessiveDispersion, "excessiveDispersion",
     "Excessive dispersion: (TI - TC) / HIC is above 1.6: the result is qualified."},
    {ResultFlag::extrapolated, "extrapolated",
     "At one temperature at least the end point lies below the means of the chosen ageing-time "
     "groups, so their line was extrapolated to reach it."},
    {ResultFlag::selectionDepartsAt95, "selectionDepartsAt95",
     "At one temperature at least the F test of the chosen ageing-time groups exceeds its 95 % "
     "value."},
    {ResultFlag::selectionDepartsAt995, "selectionDepartsAt995",
     "At one temperature at least the F of the chosen ageing-time groups exceeds the F(0.995) "
     "table value entered: the result is qualified."},
    {ResultFlag::qualifiedResult, "qualifiedResult",
     "The result is qualified: it is stated as TIg and HICg, not as TI and HIC."},
};

}  // namespace tieval
