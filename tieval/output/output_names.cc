// The table of the outputs, and their names from the test data file's name.
#include "tieval/output/output_names.h"

#include "common/sibling_name.h"
#include "platform/failure.h"
#include "tieval/output/result_exports.h"

namespace tieval {

namespace {

// Keeps one table of output suffixes and builds every output name from it by swapping the suffix
// in for the data file's extension. Four rows are named constants, so the name functions and the
// table share one spelling. The refusal walks the same table and fails at the first row whose name
// falls on the data file.
constexpr OutputFile report{".rep", "the report"};           // resultReport, on every showing
constexpr OutputFile picture{".png", "the graph picture"};   // enduranceGraph, on every showing
constexpr OutputFile rteData{".int", "the RTE data file"};   // rteDataOutput, at the end
constexpr OutputFile answers{".answers.json", "the answers file"};  // the driver, after --save-answers

// Row order matters: exports come out in it, and the first clash picks the refusal's message.
constexpr OutputFile table[] = {
    report,
    picture,
    rteData,
    answers,
    {".json", "the data export", writeDataExport},
    {"-graph.svg", "the graph for print", writeGraphSvg},
    {"-graph.pdf", "the graph for print", writeGraphPdf},
    {"-property.pdf", "the property plots", writePropertyFigures},
    {".pdf", "the PDF report", writeReportPage},
};

}  // namespace

std::span<const OutputFile> outputFiles() { return table; }

std::string outputName(std::string_view dataFileName, const OutputFile& file) {
  return common::siblingName(dataFileName, file.suffix);
}

std::string reportFileName(std::string_view dataFileName) { return outputName(dataFileName, report); }

std::string rteDataFileName(std::string_view dataFileName) { return outputName(dataFileName, rteData); }

std::string pictureFileName(std::string_view dataFileName) { return outputName(dataFileName, picture); }

std::string answersFileName(std::string_view dataFileName) { return outputName(dataFileName, answers); }

void refuseDataFileNamedAsOutput(std::string_view dataFileName, bool exports) {
  for (const OutputFile& file : table) {
    // The first four rows have no writer, so they are checked even without exports: "Y.JSON"
    // passes then, "Y.REP" does not.
    if (file.isExport() && !exports) continue;
    if (common::writtenOver(outputName(dataFileName, file), dataFileName)) {
      platform::fail("Bad file name: " + std::string(file.what) +
                     " would be written over the test data file");
    }
  }
}

}  // namespace tieval
