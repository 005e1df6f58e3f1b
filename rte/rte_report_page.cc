// The report page, drawn top to bottom: heading, materials, result, checks,
// figure, lines to sign.
#include "rte/rte_report_page.h"

#include <optional>
#include <vector>

#include "common/console_input.h"
#include "common/sibling_name.h"
#include "common/test_description.h"
#include "figures/placed_page.h"
#include "platform/memory_text.h"
#include "rte/rte_figure.h"
#include "rte/rte_report.h"

namespace rte {

namespace {

using platform::Align;
using platform::Font;
using platform::Pen;
using platform::PrintPage;

// Puts one finished calculation on a single printed page and saves it as a PDF. writeRteReportPage
// hands drawRteReportPage to the PDF writer, and that draws the sections in order: each takes the
// height y where the one above ended, draws downwards and returns the height it reached, so a row
// added to one section moves the later ones and the figure down. The heading starts from the top
// margin and the footer from the bottom edge, whatever y is. The result lines come from
// writeRteReport, the same source as the screen and the report file.
constexpr double margin = 40;
constexpr double textSize = 8.5;  // points; nothing on the page is smaller than 8
constexpr double lead = 10.6;     // points between baselines
constexpr double labelColumn = 128;  // points, the table's first column

// The room between the margins: 595.28 - 2 * 40 = 515.28 points.
double width() { return rteReportPageSize.width - 2 * margin; }

// One row of the materials' table: what, the reference's, the candidate's.
struct Row {
  std::string label;
  // Empty when only the candidate gives the field; the cell is then drawn blank. The same holds
  // the other way round.
  std::string reference;
  std::string candidate;
};

std::string valueText(double value) { return common::typedText(value); }

// The eight values of an RTE data file, in its line order.
std::vector<Row> dataRows(const RteRun& run) {
  const RteData& r = run.reference;
  const RteData& c = run.candidate;
  return {
      {"Mean of 1/T (1/K)", valueText(r.meanInvTemp), valueText(c.meanInvTemp)},
      {"Variance of 1/T (1/K\u00b2)", valueText(r.invTempVariance), valueText(c.invTempVariance)},
      {"Mean of ln(time)", valueText(r.grandMeanLogTime), valueText(c.grandMeanLogTime)},
      {"Variance about the line", valueText(r.regressionVariance), valueText(c.regressionVariance)},
      {"Times to end point N", std::to_string(r.totalKnown), std::to_string(c.totalKnown)},
      {"Slope b (K)", valueText(r.regressionSlope), valueText(c.regressionSlope)},
      {"Intercept a", valueText(r.regressionIntercept), valueText(c.regressionIntercept)},
      {"Longest mean time (h)", valueText(r.longestMeanTime), valueText(c.longestMeanTime)},
  };
}

// Every description field either material gives, but the material's own
// (the table's first row names it).
std::vector<Row> descriptionRows(const RteRun& run) {
  std::vector<Row> rows;
  // Takes the place of a description that is absent, so the loop below reads both materials alike.
  // r and c refer to the run's own description or to this local; the rows copy the strings they
  // need, so nothing points here after the return.
  const common::TestDescription none;
  const common::TestDescription& r = run.referenceDescription ? *run.referenceDescription : none;
  const common::TestDescription& c = run.candidateDescription ? *run.candidateDescription : none;
  for (const common::DescriptionField& f : common::descriptionFields()) {
    if (f.group == "material") continue;
    // One material's value is enough for a row; the field is left out only when both are empty.
    if ((r.*f.member).empty() && (c.*f.member).empty()) continue;
    rows.push_back({std::string(f.label), r.*f.member, c.*f.member});
  }
  return rows;
}

// Names first, then the description fields, then the eight values: at least 2 + 8 = 10 rows, each
// one `lead` high, with one more for every field that descriptionRows keeps.
std::vector<Row> materialRows(const RteRun& run) {
  std::vector<Row> rows{{"Material", referenceTitle(run), candidateTitle(run)},
                        {"RTE data file", common::plainFileName(run.referenceName),
                         common::plainFileName(run.candidateName)}};
  for (Row& row : descriptionRows(run)) rows.push_back(std::move(row));
  for (Row& row : dataRows(run)) rows.push_back(std::move(row));
  return rows;
}

// The text cut to `room` points, "…" marking the cut; the whole text is in
// the description file and the export.
std::string fitted(PrintPage& page, const std::string& text, Font font, double room) {
  if (page.textWidth(text, font, textSize) <= room) return text;
  std::string cut = text;
  // The mark is measured together with the text, so that the result fits with its "…" and not only
  // without it. If nothing fits, the mark alone is returned.
  while (!cut.empty() && page.textWidth(cut + "\u2026", font, textSize) > room) {
    cut.pop_back();
    while (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0x80) cut.pop_back();
  }
  return cut + "\u2026";
}

// Takes the height where the section above ended and returns the one from which the caller counts
// its lines. After the heading, y = 78 puts the title's baseline at 94 and returns 97, so a first
// line one `lead` further stands at 107.6.
double sectionTitle(PrintPage& page, double y, const std::string& title) {
  y += 16;
  page.text({margin, y}, title, Font::sansBold, 10, Align::left);
  return y + 3;
}

double drawHeading(PrintPage& page, const std::string& dateTime) {
  const std::string program = std::string("rte ") + TIE_VERSION;
  page.text({margin, margin + 14}, "Relative thermal endurance", Font::sansBold, 15, Align::left);
  page.text({margin + width(), margin + 14}, program, Font::sans, 9, Align::right);
  // The first ten characters are the date; the time of day is left off the page.
  page.text({margin, margin + 30}, "Date of the calculation: " + dateTime.substr(0, 10), Font::sans, 9,
            Align::left);
  page.line({margin, margin + 38}, {margin + width(), margin + 38}, Pen{0.8});
  return margin + 38;
}

double drawMaterials(PrintPage& page, const RteRun& run, double y) {
  y = sectionTitle(page, y, "Materials");
  // What the indent of 6 and the label column leave is halved: (515.28 - 6 - 128) / 2 = 190.64
  // points. The columns then start at 46, 174 and 364.64, and the last one ends at the right
  // margin, 555.28.
  const double column = (width() - 6 - labelColumn) / 2;
  const double left = margin + 6, reference = left + labelColumn, candidate = reference + column;
  y += lead;
  page.text({reference, y}, "Reference", Font::sansBold, textSize, Align::left);
  page.text({candidate, y}, "Candidate", Font::sansBold, textSize, Align::left);
  page.line({left, y + 3}, {margin + width() - 6, y + 3}, Pen{0.5});
  // Extra room for the rule under the column headings: the first row's baseline comes 2 + 10.6 =
  // 12.6 points below theirs, which is 9.6 below the rule.
  y += 2;
  for (const Row& row : materialRows(run)) {
    y += lead;
    // Each cell is cut 8 points short of its column, so that a long text doesn't touch the next
    // one.
    page.text({left, y}, fitted(page, row.label, Font::sans, labelColumn - 8), Font::sans, textSize, Align::left);
    page.text({reference, y}, fitted(page, row.reference, Font::sans, column - 8), Font::sans, textSize,
              Align::left);
    page.text({candidate, y}, fitted(page, row.candidate, Font::sans, column - 8), Font::sans, textSize,
              Align::left);
  }
  y += 4;
  const struct {
    const std::string& file;
    const std::string& digest;
  } digests[] = {{run.referenceName, run.referenceDigest}, {run.candidateName, run.candidateDigest}};
  for (const auto& d : digests) {
    y += lead;
    page.text({left, y}, "SHA-256 of " + common::plainFileName(d.file), Font::sans, textSize, Align::left);
    // Not passed through fitted: a digest cut short could not be compared with the file's. It
    // starts in the reference's column and may run on across the candidate's, which is why each
    // digest has a line of its own.
    page.text({reference, y}, d.digest, Font::mono, 8, Align::left);
  }
  return y;
}

// The report's lines as NAME.rte holds them, but the empty ones.
double drawResult(PrintPage& page, const RteRun& run, double y) {
  y = sectionTitle(page, y, "Result");
  // The report is written to memory by the code that writes the file, then split into lines, so a
  // change of its wording or layout reaches this page by itself. Its warning lines come along too
  // and are said again under "Checks".
  platform::MemoryText text;
  writeRteReport(text, run);
  std::string all = text.text(), line;
  for (std::size_t start = 0; start < all.size();) {
    std::size_t end = all.find('\n', start);
    // A last line without a line end is taken as well; start then moves past the size and the loop
    // ends.
    if (end == std::string::npos) end = all.size();
    line = all.substr(start, end - start);
    start = end + 1;
    if (line.empty()) continue;
    y += lead;
    page.text({margin + 6, y}, fitted(page, line, Font::mono, width() - 12), Font::mono, textSize, Align::left);
  }
  return y;
}

// Every warning in words, and where there is none, that there is none.
std::vector<std::string> checkSentences(const RteRun& run) {
  const RteResult& r = run.result;
  std::vector<std::string> sentences;
  if (r.referenceFarExtrapolated) {
    sentences.push_back("The reference line is extrapolated more than 4 times its longest mean time.");
  }
  if (r.candidateFarExtrapolated) {
    sentences.push_back("The candidate line is extrapolated more than 4 times its longest mean time.");
  }
  // Must stand before the notes on the curves: it asks whether an extrapolation warning was given,
  // and a note already in the list would suppress this sentence. With no warning and one missing
  // curve the section has two sentences, this one and the note.
  if (sentences.empty()) {
    sentences.push_back("Neither line is extrapolated more than 4 times its longest mean time.");
  }
  if (!hasConfidenceCurve(run.reference)) sentences.push_back(missingCurveNote(run.reference, "reference") + ".");
  if (!hasConfidenceCurve(run.candidate)) sentences.push_back(missingCurveNote(run.candidate, "candidate") + ".");
  return sentences;
}

double drawChecks(PrintPage& page, const RteRun& run, double y) {
  y = sectionTitle(page, y, "Checks");
  for (const std::string& sentence : checkSentences(run)) {
    y += lead;
    page.text({margin + 6, y}, fitted(page, "\u2013 " + sentence, Font::sans, width() - 12), Font::sans,
              textSize, Align::left);
  }
  return y;
}

// Takes no y: the signature lines and the last line of text keep their place at the foot of the
// page, at 771.89 and 841.89 - 40 = 801.89 points, however many rows the table has.
void drawFooter(PrintPage& page, const RteRun& run, const std::string& dateTime) {
  const double bottom = rteReportPageSize.height - margin;
  figures::drawSignatureLines(page, margin, width(), bottom - 30);
  page.text({margin, bottom}, common::plainFileName(run.candidateName) + " against " +
                                  common::plainFileName(run.referenceName) + ", calculated " + dateTime.substr(0, 10),
            Font::sans, 8, Align::left);
  // The page number is fixed text and holds as long as writeRteReportPage asks writePdf for one
  // page.
  page.text({margin + width(), bottom}, std::string("rte ") + TIE_VERSION + " \u00b7 page 1 of 1", Font::sans, 8,
            Align::right);
}

}  // namespace

void drawRteReportPage(PrintPage& page, const RteRun& run, const std::string& dateTime) {
  double y = drawHeading(page, dateTime);
  y = drawMaterials(page, run, y);
  y = drawResult(page, run, y);
  y = drawChecks(page, run, y);
  // The figure as on its own page, centred across the width.
  figures::PlacedPage figure(page, {(rteReportPageSize.width - rteFigureSize.width) / 2, y + 6});
  // Drawn through `figure`, which carries the offset, so that drawRteFigure works in the
  // coordinates of its own page.
  drawRteFigure(figure, run, dateTime, std::string("rte ") + TIE_VERSION);
  drawFooter(page, run, dateTime);
}

void writeRteReportPage(const RteRun& run, const std::string& name, const std::string& dateTime) {
  // Returns without a file and without a failure, so the other exports are still written in such a
  // build.
  if (!platform::printFiguresBuilt()) return;
  // The page's number is ignored, as there is only one.
  platform::writePdf(name, rteReportPageSize, 1,
                     [&](PrintPage& page, int) { drawRteReportPage(page, run, dateTime); },
                     {"Relative thermal endurance of " + candidateTitle(run), std::string("rte ") + TIE_VERSION,
                      dateTime});
}

}  // namespace rte
