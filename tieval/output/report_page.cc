// The report for print. The pages are laid out top to bottom before any is
// drawn: the heading on every page; then the report lines, the warnings, the
// tables of the temperatures and of what decided the result, the
// maximum-likelihood cross-check and the figure flow down the pages, a part
// that does not fit going on to the next; the lines to sign close the last.
// The text keeps one size on every page, so that nothing is set under 8
// points.
#include "tieval/output/report_page.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "common/utf8_text.h"
#include "figures/figure_axes.h"
#include "platform/failure.h"
#include "tieval/output/endurance_figure.h"
#include "tieval/output/flag_sentences.h"
#include "tieval/output/result_report.h"
#include "tieval/output/selected_groups.h"

namespace tieval {

namespace {

using figures::fixedNumber;
using figures::shortNumber;
using platform::Align;
using platform::Font;
using platform::PagePoint;
using platform::Pen;
using platform::PrintPage;
using Page = ReportLayout::Page;

constexpr double margin = 42;
constexpr double footerHeight = 62;
constexpr double sectionGap = 21;  // a section title and the space above it
constexpr double smallestFigure = 270;
constexpr double largestFigure = 360;
constexpr double textSize = 8.5;   // points, the body's text
constexpr double lead = 10.625;    // points between its baselines
constexpr double leastTableSize = 8;  // a table too wide is set smaller, to this at the least
constexpr double headingSize = 9;  // the heading's lines under its title
constexpr double headingLead = 12;
constexpr double footerSize = 8;

constexpr double pageWidth = reportPageSize.width - 2 * margin;
constexpr double bodyBottom = reportPageSize.height - margin - footerHeight;

// A table as it is shown: a header row, rows, the alignment of each column.
struct Table {
  std::string title;
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;
  std::vector<Align> align;
};

// What the page says, before it is placed.
struct PageText {
  std::vector<std::string> reportLines;
  std::vector<std::string> warnings;
  std::string endPoint;  // the end point of a destructive test, "" otherwise
  std::vector<Table> tables;
  std::vector<std::string> crossCheck;  // the fit's values, or why none; nothing when it was not run
  std::string crossCheckNote;           // what they are
};

std::vector<std::string> warningSentences(const Workspace& ws) {
  std::vector<std::string> sentences;
  for (const FlagMeaning& f : flagMeanings) {
    if (f.flag != ResultFlag::qualifiedResult && isRaised(ws, f.flag)) {
      sentences.emplace_back(f.sentence);
    }
  }
  const ResultOutcome& r = ws.outcome;
  if (r.qualified) sentences.emplace_back(flagMeanings[8].sentence);
  if (r.tiAdjusted) {
    sentences.push_back("TI is reported as " + fixedNumber(r.statedTI, 1) +
                        " °C, adjusted for dispersion from the regression line's " +
                        fixedNumber(ws.temperatureIndex, 1) + " °C.");
  }
  if (sentences.empty()) sentences.emplace_back("No check raised a warning: the result is stated as TI (HIC).");
  return sentences;
}

std::string sourceName(AnswerSource source) {
  switch (source) {
    case AnswerSource::typed: return "typed";
    case AnswerSource::answersFile: return "answers file";
    case AnswerSource::exact: return "exact";
  }
  return "";
}

Table nonDestructiveTable(const Workspace& ws) {
  Table t{"Ageing temperatures",
          {"Temperature °C", "Specimens", "Known times", "Mean ln(time/h)", "Std. dev. ln(time/h)",
           "Mean time h"},
          {},
          std::vector<Align>(6, Align::right)};
  for (long i = 1; i <= ws.groupCount; ++i) {
    const double var = ws.varLogTime(i);
    t.rows.push_back({shortNumber(ws.temperatureC(i), 2), std::to_string(ws.specimenCount(i)),
                      std::to_string(ws.knownCount(i)), fixedNumber(ws.meanLogTime(i), 4),
                      var >= 0 ? fixedNumber(std::sqrt(var), 4) : "-",
                      fixedNumber(std::exp(ws.meanLogTime(i)), 0)});
  }
  return t;
}

// The coefficients typed or read for each incomplete group; none when every
// group is complete.
std::optional<Table> coefficientTable(const Workspace& ws) {
  Table t{"Coefficients of the incomplete groups",
          {"Temperature °C", "Specimens n", "Known times r", "alpha", "beta", "mu", "epsilon", "From"},
          {},
          {Align::right, Align::right, Align::right, Align::right, Align::right, Align::right,
           Align::right, Align::left}};
  for (long i = 1; i <= ws.groupCount && i <= ws.typedCoefficients.upper(); ++i) {
    const std::optional<TableCoefficients>& c = ws.typedCoefficients(i);
    if (!c) continue;
    t.rows.push_back({shortNumber(ws.temperatureC(i), 2), std::to_string(ws.specimenCount(i)),
                      std::to_string(ws.knownCount(i)), shortNumber(c->alpha, 6), shortNumber(c->beta, 6),
                      shortNumber(c->mu, 6), shortNumber(c->epsilon, 6), sourceName(ws.coefficientSource)});
  }
  if (t.rows.empty()) return std::nullopt;
  return t;
}

std::string groupsChosen(const SelectionRecord& r) {
  return std::to_string(r.firstGroup) + " to " + std::to_string(r.firstGroup + r.groupsIncluded - 1);
}

Table destructiveTable(const Workspace& ws) {
  Table t{"Ageing temperatures",
          {"Temperature °C", "Groups chosen", "Ageing times h", "Specimens", "Extrapolation",
           "Mean ln(time/h)"},
          {},
          {Align::right, Align::right, Align::left, Align::right, Align::right, Align::right}};
  for (long i = 1; i <= ws.groupCount; ++i) {
    const SelectionRecord& r = ws.selectionRecord(i);
    const SelectedGroups s = selectedGroups(ws, static_cast<int>(i));
    std::string times;
    for (long g = r.firstGroup; g < r.firstGroup + r.groupsIncluded && g <= s.groups.count; ++g) {
      if (g < 1) continue;
      if (!times.empty()) times += ", ";
      times += shortNumber(std::exp(s.groups.groupLogTime(g)), 1);
    }
    t.rows.push_back({shortNumber(ws.temperatureC(i), 2), groupsChosen(r), times,
                      std::to_string(ws.knownCount(i)),
                      r.extrapolation > 0 ? fixedNumber(r.extrapolation, 4) : "none",
                      fixedNumber(ws.meanLogTime(i), 4)});
  }
  return t;
}

// Each selection's test of linearity and the table value it was held against.
Table selectionTestTable(const Workspace& ws) {
  Table t{"Linearity of the groups chosen",
          {"Temperature °C", "Groups chosen", "F (df)", "F 95 %", "F 99.5 % used", "From"},
          {},
          {Align::right, Align::right, Align::right, Align::right, Align::right, Align::left}};
  for (long i = 1; i <= ws.groupCount; ++i) {
    const SelectionRecord& r = ws.selectionRecord(i);
    t.rows.push_back({shortNumber(ws.temperatureC(i), 2), groupsChosen(r),
                      fixedNumber(r.selectionF, 3) + " (" + std::to_string(r.selectionDfNum) + ", " +
                          std::to_string(r.selectionDfDen) + ")",
                      fixedNumber(r.selectionF95, 4), shortNumber(r.tableF995, 4),
                      sourceName(r.tableF995Source)});
  }
  return t;
}

// "End point: property value 7.51 MPa, 50 % of the initial tensile strength."
std::string endPointLine(const Workspace& ws, const ExportInfo& info) {
  const common::TestDescription d = info.description.value_or(common::TestDescription{});
  std::string line = "End point: property value " + shortNumber(ws.endPointValue, 6) +
                     (d.propertyUnit.empty() ? " (in the data file's unit)" : " " + d.propertyUnit);
  if (!d.endPoint.empty()) line += ", " + d.endPoint;
  return line + ".";
}

// "+2.5", "-0.3", "0.0": a difference with its sign.
std::string signedDifference(double value, int decimals) {
  const std::string text = fixedNumber(value, decimals);
  return value > 0 && text.find_first_not_of("0.") != std::string::npos ? "+" + text : text;
}

// What the fit gives beside the standard's result, or why it gives nothing.
void crossCheckText(const Workspace& ws, PageText& t) {
  const LikelihoodFit& f = ws.likelihoodFit;
  if (!f.computed) return;
  if (!f.fitted) {
    t.crossCheck = {"Not computed: " + f.reason + ". The result above is unaffected."};
    return;
  }
  const std::string profile =
      f.profileLimitFound ? fixedNumber(f.profileLimit, 1) + " °C by the profile likelihood"
                          : "none by the profile likelihood (" + f.profileReason + ")";
  const std::string stated = ws.outcome.qualified ? "TIg" : "TI";  // as the result names it
  t.crossCheck = {"TI_ML = " + fixedNumber(f.temperatureIndex, 1) + " °C, TI_ML - " + stated +
                      " = " + signedDifference(f.temperatureIndex - ws.outcome.statedTI, 1) +
                      " K, HIC_ML = " + fixedNumber(f.halvingInterval, 1) + " K, σ = " +
                      fixedNumber(f.sigma, 4) + " of ln(time/h).",
                  "Lower 95 % limit of TI_ML: " + profile + ", " + fixedNumber(f.waldLimit, 1) +
                      " °C by the Wald formula."};
  t.crossCheckNote =
      "Lognormal times about the line, one σ at every temperature, " + std::to_string(f.knownTimes) +
      " known times and " +
      (f.censored == 0 ? "no specimen censored, so that the line is the regression line"
                       : std::to_string(f.censored) + " specimens censored") +
      "; the thin line in the figure. Every value is in the data export.";
}

PageText pageText(const Workspace& ws, const ExportInfo& info) {
  PageText t;
  try {
    t.reportLines = resultReportLines(ws);
  } catch (const platform::Failure&) {
    // Values the report cannot show; it failed first in a run.
  }
  while (!t.reportLines.empty() && t.reportLines.back().empty()) t.reportLines.pop_back();
  t.warnings = warningSentences(ws);
  if (ws.testKind == TestKind::destructive) {
    t.endPoint = endPointLine(ws, info);
    t.tables.push_back(destructiveTable(ws));
    t.tables.push_back(selectionTestTable(ws));
  } else {
    t.tables.push_back(nonDestructiveTable(ws));
    if (std::optional<Table> c = coefficientTable(ws)) t.tables.push_back(std::move(*c));
  }
  crossCheckText(ws, t);
  return t;
}

// Words of `text` in lines no wider than `width`.
std::vector<std::string> wrapped(PrintPage& page, const std::string& text, double width, double size) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(start, end - start);
    std::string candidate = line.empty() ? word : line + " " + word;
    if (!line.empty() && page.textWidth(candidate, Font::sans, size) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = candidate;
    }
    start = end + 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// The description as the heading shows it, field after field, in lines.
std::vector<std::string> descriptionLines(PrintPage& page, const ExportInfo& info) {
  if (!info.description || common::isEmpty(*info.description)) return {};
  const common::TestDescription& d = *info.description;
  auto joined = [](const std::string& a, const std::string& b) {
    return a.empty() ? b : b.empty() ? a : a + ", " + b;
  };
  const std::pair<const char*, std::string> fields[] = {
      {"Material", common::materialTitle(d)},
      {"Specimen", joined(d.specimenForm, d.specimenDimensions)},
      {"Property", common::propertyAxisTitle(d, "")},
      {"End point", d.endPoint},
      {"Test reference", d.testReference},
      {"Laboratory", d.laboratory},
      {"Operator", d.operatorName},
      {"Ageing equipment", d.ageingEquipment},
      {"Standard", d.standard},
      {"Notes", d.notes},
  };
  std::vector<std::string> lines;
  for (const auto& [label, value] : fields) {
    if (value.empty()) continue;
    for (std::string& line : wrapped(page, std::string(label) + ": " + value, pageWidth, headingSize)) {
      lines.push_back(std::move(line));
    }
  }
  return lines;
}

// The heading's height: its title, three lines, the description, the rule.
double headingHeight(const ReportLayout& layout) {
  return 64 + headingLead + headingLead * static_cast<double>(layout.description.size());
}

// The body's text flowing down the pages: a part asks for its room and goes
// on to a new page where this one lacks it.
class Flow {
 public:
  Flow(double top, PrintPage& measure) : top_(top), y_(top), measure_(measure) { pages_.emplace_back(); }

  // Room for `height` below the cursor; a new page where this one lacks it.
  // Returns whether a page was begun.
  bool room(double height) {
    if (y_ + height <= bodyBottom || y_ == top_) return false;
    pages_.emplace_back();
    y_ = top_;
    return true;
  }
  void title(const std::string& text) {
    room(sectionGap + lead);
    y_ += sectionGap;
    put({margin, y_ - 3}, text, Font::sansBold, 10);
    y_ += 4;
  }
  void line(const std::string& text, Font font = Font::sans, double indent = 6) {
    room(lead);
    y_ += lead;
    put({margin + indent, y_}, text, font, textSize);
  }
  void sentence(const std::string& text, const std::string& mark = "") {
    std::vector<std::string> lines = wrapped(measure_, mark + text, pageWidth - 12 - 8, textSize);
    for (std::size_t n = 0; n < lines.size(); ++n) line(n == 0 || mark.empty() ? lines[n] : "   " + lines[n]);
  }
  void table(const Table& t);
  void figure() {
    if (bodyBottom - (y_ + 14) < smallestFigure) {
      pages_.emplace_back();
      y_ = top_;
    }
    const double figureTop = y_ + 14;
    pages_.back().figure = PageBox{margin, figureTop, pageWidth, std::min(largestFigure, bodyBottom - figureTop)};
  }
  std::vector<Page> pages() && { return std::move(pages_); }

 private:
  void put(PagePoint at, const std::string& text, Font font, double size, Align align = Align::left) {
    pages_.back().texts.push_back({at, text, font, size, align});
  }
  double top_;
  double y_;
  PrintPage& measure_;
  std::vector<Page> pages_;
};

// The table's own size: as the text, or smaller when the columns are too
// wide, to leastTableSize at the least; its header again on a page it
// continues on.
void Flow::table(const Table& t) {
  title(t.title);
  const std::size_t columns = t.header.size();
  constexpr double leastGap = 6;
  const double width = pageWidth - 12;
  std::vector<double> columnWidth(columns, 0);
  double size = textSize + 0.25, total = 0;
  do {
    size -= 0.25;
    total = 0;
    for (std::size_t c = 0; c < columns; ++c) {
      columnWidth[c] = measure_.textWidth(t.header[c], Font::sansBold, size);
      for (const auto& row : t.rows) columnWidth[c] = std::max(columnWidth[c], measure_.textWidth(row[c], Font::sans, size));
      total += columnWidth[c];
    }
  } while (size > leastTableSize && total + leastGap * static_cast<double>(columns - 1) > width);
  const double gap = columns > 1 ? std::max(leastGap, (width - total) / static_cast<double>(columns - 1)) : 0;
  auto row = [&](const std::vector<std::string>& cells, Font font) {
    y_ += lead;
    double x = margin + 6;
    for (std::size_t c = 0; c < columns; ++c) {
      put({t.align[c] == Align::right ? x + columnWidth[c] : x, y_}, cells[c], font, size, t.align[c]);
      x += columnWidth[c] + gap;
    }
  };
  auto header = [&] {
    row(t.header, Font::sansBold);
    pages_.back().rules.push_back({{margin + 6, y_ + 3}, {margin + pageWidth - 6, y_ + 3}, 0.5});
    y_ += 2;  // the rows clear of the rule
  };
  room(3 * lead);
  header();
  for (const auto& cells : t.rows) {
    if (room(lead)) header();
    row(cells, Font::sans);
  }
}

}  // namespace

ReportLayout reportLayout(const Workspace& ws, const ExportInfo& info) {
  std::unique_ptr<PrintPage> measure = platform::measuringPage();
  ReportLayout layout;
  layout.ws = &ws;
  layout.info = &info;
  layout.description = descriptionLines(*measure, info);
  const PageText t = pageText(ws, info);
  Flow flow(margin + headingHeight(layout) - 14, *measure);
  flow.title("Result report");
  for (const std::string& line : t.reportLines) flow.line(line, Font::mono);
  flow.title("Checks");
  for (const std::string& w : t.warnings) flow.sentence(w, "– ");
  if (!t.endPoint.empty()) {
    flow.title("End point");
    flow.sentence(t.endPoint);
  }
  for (const Table& table : t.tables) flow.table(table);
  if (!t.crossCheck.empty()) {
    flow.title("Cross-check, not the standard's procedure: maximum-likelihood fit with censoring");
    for (const std::string& s : t.crossCheck) flow.sentence(s);
    if (!t.crossCheckNote.empty()) flow.sentence(t.crossCheckNote);
  }
  flow.figure();
  layout.pages = std::move(flow).pages();
  return layout;
}

namespace {

// "Test data file: REF.DAT   (runs/REF.DAT), 1 234 bytes", the name once when
// the path is the name itself.
std::string dataFileLine(const ExportInfo& info, const Workspace& ws) {
  std::string line = "Test data file: " + common::validUtf8(info.fileName);
  if (ws.dataFileName != info.fileName) line += "   (" + common::validUtf8(ws.dataFileName) + ")";
  return line + ", " + figures::thousandsApart(std::to_string(info.dataFileSize)) + " bytes";
}

void drawHeading(PrintPage& page, const ReportLayout& layout) {
  const Workspace& ws = *layout.ws;
  const ExportInfo& info = *layout.info;
  page.text({margin, margin + 14}, "Thermal endurance evaluation", Font::sansBold, 15, Align::left);
  page.text({margin + pageWidth, margin + 14}, info.program, Font::sans, headingSize, Align::right);
  const std::string kind = ws.testKind == TestKind::destructive ? "destructive test" : "non-destructive test";
  double y = margin + 32;
  page.text({margin, y}, dataFileLine(info, ws), Font::sans, headingSize, Align::left);
  y += headingLead;
  page.text({margin, y}, "SHA-256 of the data file: " + info.dataSha256, Font::sans, headingSize, Align::left);
  y += headingLead;
  page.text({margin, y},
            "Kind: " + kind + ", " + std::to_string(ws.groupCount) + " ageing temperatures.   " +
                "Date of the analysis: " + info.date,
            Font::sans, headingSize, Align::left);
  for (const std::string& line : layout.description) {
    y += headingLead;
    page.text({margin, y}, line, Font::sans, headingSize, Align::left);
  }
  const double rule = margin + headingHeight(layout) - 10;
  page.line({margin, rule}, {margin + pageWidth, rule}, Pen{0.8});
}

void drawSignatureLines(PrintPage& page) {
  const double y = reportPageSize.height - margin - footerHeight + 24;
  const double third = pageWidth / 3;
  const char* fields[] = {"Checked by", "Date", "Signature"};
  for (int n = 0; n < 3; ++n) {
    const double x = margin + n * third;
    page.line({x, y}, {x + third - 14, y}, Pen{0.5});
    page.text({x, y + 10}, fields[n], Font::sans, footerSize, Align::left);
  }
}

void drawFooter(PrintPage& page, const ExportInfo& info, int number, int pages) {
  const double bottom = reportPageSize.height - margin;
  page.text({margin, bottom}, common::validUtf8(info.fileName) + ", analysed " + info.date, Font::sans,
            footerSize, Align::left);
  page.text({margin + pageWidth, bottom},
            info.program + " · page " + std::to_string(number) + " of " + std::to_string(pages), Font::sans,
            footerSize, Align::right);
}

}  // namespace

void drawReportPage(PrintPage& page, const ReportLayout& layout, int number) {
  const int pages = reportPageCount(layout);
  if (number < 1 || number > pages) return;
  const Page& p = layout.pages[static_cast<std::size_t>(number - 1)];
  drawHeading(page, layout);
  for (const ReportLayout::Text& t : p.texts) page.text(t.at, t.text, t.font, t.size, t.align);
  for (const ReportLayout::Rule& r : p.rules) page.line(r.from, r.to, Pen{r.width});
  if (p.figure) drawEnduranceFigure(page, *layout.ws, *p.figure, *layout.info);
  if (number == pages) drawSignatureLines(page);
  drawFooter(page, *layout.info, number, pages);
}

}  // namespace tieval
