// Every number of an RTE calculation as JSON, NAME-rte.json beside NAME.rte
// (so that it does not collide with the candidate's own results export).
#pragma once

#include <string>

#include "rte/rte_run.h"

namespace rte {

// The JSON text, two-blank indents, one line per value:
// {"program": "rte", "version": "1.1.0", "ate": 180, "reference": {"file": ...,
//  "rte_data": {...}, "halving_interval": 10.54..., ...}, "candidate": {...},
//  "correlation": {...}, "rte": {...}}. Numbers read back to the same doubles.
std::string rteJson(const RteRun& run);

// Writes the JSON text anew to `name` (rte_outputs.h), with CR LF line ends
// like every file here; the text holds no date, so `dateTime` goes unused.
void rteExport(const RteRun& run, const std::string& name, const std::string& dateTime);

}  // namespace rte
