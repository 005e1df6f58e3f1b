// Placeholder until the number text forms land.
#include "common/number_text.h"
