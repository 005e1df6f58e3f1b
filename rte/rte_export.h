// Every number of an RTE calculation as JSON, NAME-rte.json beside NAME.rte
// (so that it does not collide with the candidate's own results export).
#pragma once

#include <string>

#include "rte/rte_run.h"

namespace rte {

// The JSON text, two-blank indents, one line per value, in the conventions of
// tieval's data export (camelCase keys; schema, program and date first; the
// schema is in docs/data-export.md):
// {"schema": "rte-calculation", "schemaVersion": 1,
//  "program": {"name": "rte", "version": "1.1.0"},
//  "calculationDate": "2026-12-24T10:30:00", "ate": 180,
//  "reference": {"file": "c:\\.\\REF.int", "fileName": "REF.int", "sha256": "...",
//                "description": {...}, "rteData": {...}, "halvingInterval": 10.54..., ...},
//  "candidate": {...}, "correlation": {...}, "rte": {...}}.
// "description" only for a material with a description file. Numbers read
// back to the same doubles.
std::string rteJson(const RteRun& run, const std::string& dateTime);

// Writes the JSON text anew to `name` (rte_outputs.h), with CR LF line ends
// like every file here.
void rteExport(const RteRun& run, const std::string& name, const std::string& dateTime);

}  // namespace rte
