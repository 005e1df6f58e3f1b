// The one-page report. The page is laid out top to bottom: heading, report
// lines, warnings, the table, the maximum-likelihood cross-check, the
// figure, the signature lines. The text parts shrink, then lose rows, so
// that the figure keeps a readable size; the cross-check takes only the room
// they leave, at their size, and otherwise says where its values are.
#include "tieval/output/report_page.h"

#include <algorithm>
#include <cmath>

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
using platform::Pen;
using platform::PrintPage;

constexpr double margin = 42;
constexpr double headingHeight = 64;
constexpr double footerHeight = 62;
constexpr double sectionGap = 21;  // a section title and the space above it
constexpr double smallestFigure = 270;
constexpr double largestFigure = 360;

// What the page says, before it is placed.
struct PageText {
  std::vector<std::string> reportLines;
  std::vector<std::string> warnings;
  std::vector<std::string> tableHeader;
  std::vector<std::vector<std::string>> tableRows;
  std::vector<Align> tableAlign;
  std::vector<std::string> crossCheck;  // the fit's values, or why none; nothing when it was not run
  std::string crossCheckNote;           // what they are, shown where there is room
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
                        " °C, adjusted from " + fixedNumber(ws.temperatureIndex, 1) + " °C.");
  }
  if (sentences.empty()) sentences.emplace_back("No check raised a warning: the result is stated as TI (HIC).");
  return sentences;
}

void nonDestructiveTable(const Workspace& ws, PageText& t) {
  t.tableHeader = {"Temperature °C", "Specimens", "Known times", "Mean ln(time/h)",
                   "Std. dev. ln(time/h)", "Mean time h"};
  t.tableAlign = std::vector<Align>(6, Align::right);
  for (long i = 1; i <= ws.groupCount; ++i) {
    const double var = ws.varLogTime(i);
    t.tableRows.push_back({shortNumber(ws.temperatureC(i), 2), std::to_string(ws.specimenCount(i)),
                           std::to_string(ws.knownCount(i)), fixedNumber(ws.meanLogTime(i), 4),
                           var >= 0 ? fixedNumber(std::sqrt(var), 4) : "-",
                           fixedNumber(std::exp(ws.meanLogTime(i)), 0)});
  }
}

void destructiveTable(const Workspace& ws, PageText& t) {
  t.tableHeader = {"Temperature °C", "Groups chosen", "Ageing times h", "Specimens",
                   "F (df)", "Extrapolation", "Mean ln(time/h)"};
  t.tableAlign = {Align::right, Align::right, Align::left, Align::right,
                  Align::right, Align::right, Align::right};
  for (long i = 1; i <= ws.groupCount; ++i) {
    const SelectionRecord& r = ws.selectionRecord(i);
    const SelectedGroups s = selectedGroups(ws, static_cast<int>(i));
    std::string times;
    for (long g = r.firstGroup; g < r.firstGroup + r.groupsIncluded && g <= s.groups.count; ++g) {
      if (g < 1) continue;
      if (!times.empty()) times += ", ";
      times += shortNumber(std::exp(s.groups.groupLogTime(g)), 1);
    }
    t.tableRows.push_back(
        {shortNumber(ws.temperatureC(i), 2),
         std::to_string(r.firstGroup) + " to " + std::to_string(r.firstGroup + r.groupsIncluded - 1),
         times, std::to_string(ws.knownCount(i)),
         fixedNumber(r.selectionF, 3) + " (" + std::to_string(r.selectionDfNum) + ", " +
             std::to_string(r.selectionDfDen) + ")",
         r.extrapolation > 0 ? fixedNumber(r.extrapolation, 4) : "none",
         fixedNumber(ws.meanLogTime(i), 4)});
  }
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

PageText pageText(const Workspace& ws) {
  PageText t;
  try {
    t.reportLines = resultReportLines(ws);
  } catch (const platform::Failure&) {
    // Values the report cannot show; it failed first in a run.
  }
  while (!t.reportLines.empty() && t.reportLines.back().empty()) t.reportLines.pop_back();
  t.warnings = warningSentences(ws);
  if (ws.testKind == TestKind::destructive) {
    destructiveTable(ws, t);
  } else {
    nonDestructiveTable(ws, t);
  }
  crossCheckText(ws, t);
  return t;
}

// "Test data file: REF.DAT   (runs/REF.DAT)", the name once when the path is
// the name itself.
std::string dataFileLine(const ExportInfo& info, const Workspace& ws) {
  std::string line = "Test data file: " + common::validUtf8(info.fileName);
  if (ws.dataFileName != info.fileName) line += "   (" + common::validUtf8(ws.dataFileName) + ")";
  return line;
}

void drawHeading(PrintPage& page, const Workspace& ws, const ExportInfo& info, double width) {
  page.text({margin, margin + 14}, "Thermal endurance evaluation", Font::sansBold, 15, Align::left);
  page.text({margin + width, margin + 14}, info.program, Font::sans, 9, Align::right);
  const std::string kind = ws.testKind == TestKind::destructive ? "destructive test" : "non-destructive test";
  page.text({margin, margin + 32}, dataFileLine(info, ws),
            Font::sans, 9, Align::left);
  page.text({margin, margin + 45},
            "Kind: " + kind + ", " + std::to_string(ws.groupCount) + " ageing temperatures.   " +
                "Date of the analysis: " + info.date,
            Font::sans, 9, Align::left);
  page.line({margin, margin + headingHeight - 10}, {margin + width, margin + headingHeight - 10},
            Pen{0.8});
}

// Words of `text` in lines no wider than `width`.
std::vector<std::string> wrapped(PrintPage& page, const std::string& text, double width,
                                 double size) {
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

// The sizes of the text parts and how many of their lines fit.
struct Fit {
  double size = 8.5;    // points, text
  double lead = 10.5;   // points between baselines
  std::size_t reportLines = 0;
  std::size_t tableRows = 0;
  std::vector<std::string> warningLines;
  std::vector<std::string> crossCheckLines;  // none: no cross-check section
  double textHeight = 0;
};

double heightOf(const Fit& f, bool reportCut, bool tableCut) {
  const auto lines = static_cast<double>(f.reportLines + (reportCut ? 1 : 0) +
                                         f.warningLines.size() + (f.tableRows + 1) +
                                         (tableCut ? 1 : 0));
  return 3 * sectionGap + lines * f.lead + 10;
}

Fit fitText(PrintPage& page, const PageText& t, double width, double room) {
  Fit f;
  for (double size = 8.5; size >= 6; size -= 0.5) {
    f.size = size;
    f.lead = size * 1.25;
    f.warningLines.clear();
    for (const std::string& w : t.warnings) {
      std::vector<std::string> lines = wrapped(page, "– " + w, width - 8, size);
      for (std::size_t n = 0; n < lines.size(); ++n) {
        f.warningLines.push_back(n == 0 ? lines[n] : "   " + lines[n]);  // under the text, not the dash
      }
    }
    f.reportLines = t.reportLines.size();
    f.tableRows = t.tableRows.size();
    if (heightOf(f, false, false) <= room) return f;
  }
  // Still too long: share the lines that fit between the report and the table.
  while (heightOf(f, f.reportLines < t.reportLines.size(), f.tableRows < t.tableRows.size()) > room &&
         (f.reportLines > 8 || f.tableRows > 3)) {
    if (f.tableRows > 3 && (f.tableRows >= f.reportLines || f.reportLines <= 8)) {
      --f.tableRows;
    } else {
      --f.reportLines;
    }
  }
  return f;
}

// The cross-check's lines at the size of the text above them: all of them
// where they fit in the room that text leaves; else its values alone, for
// which the figure yields what it can spare and keep its axis titles; else
// one line saying where they are; nothing where not even that fits.
void fitCrossCheck(PrintPage& page, const PageText& t, double width, double room, Fit& f) {
  if (t.crossCheck.empty()) return;
  const double spare = std::max(0.0, smallestFigure - leastEnduranceFigureHeight(page));
  const double above = heightOf(f, f.reportLines < t.reportLines.size(), f.tableRows < t.tableRows.size());
  auto linesOf = [&](const std::vector<std::string>& sentences) {
    std::vector<std::string> lines;
    for (const std::string& sentence : sentences) {
      for (std::string& line : wrapped(page, sentence, width, f.size)) lines.push_back(std::move(line));
    }
    return lines;
  };
  auto height = [&](const std::vector<std::string>& lines) {
    return sectionGap + static_cast<double>(lines.size()) * f.lead;
  };
  std::vector<std::string> values = linesOf(t.crossCheck);
  std::vector<std::string> all = values;
  if (!t.crossCheckNote.empty()) {
    for (std::string& line : linesOf({t.crossCheckNote})) all.push_back(std::move(line));
  }
  if (above + height(all) <= room) {
    f.crossCheckLines = std::move(all);
  } else if (above + height(values) <= room + spare) {
    f.crossCheckLines = std::move(values);
  } else {
    std::vector<std::string> note =
        linesOf({"It does not fit on this page: every value is in the data export."});
    if (above + height(note) <= room + spare) f.crossCheckLines = std::move(note);
  }
}

double sectionTitle(PrintPage& page, double y, const std::string& title) {
  y += sectionGap;
  page.text({margin, y - 3}, title, Font::sansBold, 10, Align::left);
  return y + 4;
}

double drawReportLines(PrintPage& page, const PageText& t, const Fit& f, const ExportInfo& info,
                       double y) {
  y = sectionTitle(page, y, "Result report");
  for (std::size_t n = 0; n < f.reportLines; ++n) {
    y += f.lead;
    page.text({margin + 6, y}, t.reportLines[n], Font::mono, f.size, Align::left);
  }
  if (f.reportLines < t.reportLines.size()) {
    y += f.lead;
    page.text({margin + 6, y},
              "… " + std::to_string(t.reportLines.size() - f.reportLines) +
                  " more lines: the whole report is in the report file and in the data export (" +
                  common::validUtf8(info.fileName) + ").",
              Font::sans, f.size, Align::left);
  }
  return y;
}

double drawWarnings(PrintPage& page, const Fit& f, double y) {
  y = sectionTitle(page, y, "Checks");
  for (const std::string& line : f.warningLines) {
    y += f.lead;
    page.text({margin + 6, y}, line, Font::sans, f.size, Align::left);
  }
  return y;
}

double drawTable(PrintPage& page, const PageText& t, const Fit& f, double width, double y) {
  y = sectionTitle(page, y, "Ageing temperatures");
  const std::size_t columns = t.tableHeader.size();
  constexpr double leastGap = 8;
  std::vector<double> columnWidth(columns, 0);
  double size = f.size + 0.25, total = 0;
  do {  // the table's own size: as the text, or smaller when the columns are too wide
    size -= 0.25;
    total = 0;
    for (std::size_t c = 0; c < columns; ++c) {
      columnWidth[c] = page.textWidth(t.tableHeader[c], Font::sansBold, size);
      for (std::size_t r = 0; r < f.tableRows; ++r) {
        columnWidth[c] = std::max(columnWidth[c], page.textWidth(t.tableRows[r][c], Font::sans, size));
      }
      total += columnWidth[c];
    }
  } while (size > 4 && total + leastGap * static_cast<double>(columns - 1) > width - 12);
  const double gap =
      columns > 1 ? std::max(leastGap, (width - 12 - total) / static_cast<double>(columns - 1)) : 0;
  auto drawRow = [&](const std::vector<std::string>& cells, Font font) {
    y += f.lead;
    double x = margin + 6;
    for (std::size_t c = 0; c < columns; ++c) {
      const double at = t.tableAlign[c] == Align::right ? x + columnWidth[c] : x;
      page.text({at, y}, cells[c], font, size, t.tableAlign[c]);
      x += columnWidth[c] + gap;
    }
  };
  drawRow(t.tableHeader, Font::sansBold);
  page.line({margin + 6, y + 3}, {margin + width - 6, y + 3}, Pen{0.5});
  y += 2;  // the rows clear of the rule
  for (std::size_t r = 0; r < f.tableRows; ++r) drawRow(t.tableRows[r], Font::sans);
  if (f.tableRows < t.tableRows.size()) {
    y += f.lead;
    page.text({margin + 6, y},
              "… and " + std::to_string(t.tableRows.size() - f.tableRows) +
                  " more temperatures: every value is in the data export.",
              Font::sans, f.size, Align::left);
  }
  return y;
}

double drawCrossCheck(PrintPage& page, const Fit& f, double y) {
  if (f.crossCheckLines.empty()) return y;
  y = sectionTitle(page, y, "Cross-check, not the standard's procedure: maximum-likelihood fit with censoring");
  for (const std::string& line : f.crossCheckLines) {
    y += f.lead;
    page.text({margin + 6, y}, line, Font::sans, f.size, Align::left);
  }
  return y;
}

void drawFooter(PrintPage& page, const ExportInfo& info, double width) {
  const double y = reportPageSize.height - margin - footerHeight + 24;
  const double third = width / 3;
  const char* fields[] = {"Checked by", "Date", "Signature"};
  for (int n = 0; n < 3; ++n) {
    const double x = margin + n * third;
    page.line({x, y}, {x + third - 14, y}, Pen{0.5});
    page.text({x, y + 10}, fields[n], Font::sans, 7.5, Align::left);
  }
  const double bottom = reportPageSize.height - margin;
  page.text({margin, bottom}, common::validUtf8(info.fileName) + ", analysed " + info.date, Font::sans, 7, Align::left);
  page.text({margin + width, bottom}, info.program + " · page 1 of 1", Font::sans, 7, Align::right);
}

}  // namespace

void drawReportPage(PrintPage& page, const Workspace& ws, const ExportInfo& info) {
  const double width = reportPageSize.width - 2 * margin;
  const double body = reportPageSize.height - 2 * margin - headingHeight - footerHeight;
  const PageText text = pageText(ws);
  Fit fit = fitText(page, text, width - 12, body - smallestFigure);
  fitCrossCheck(page, text, width - 12, body - smallestFigure, fit);
  drawHeading(page, ws, info, width);
  double y = margin + headingHeight - 14;
  y = drawReportLines(page, text, fit, info, y);
  y = drawWarnings(page, fit, y);
  y = drawTable(page, text, fit, width, y);
  y = drawCrossCheck(page, fit, y);
  const double figureTop = y + 14;
  const double figureHeight =
      std::min(largestFigure, reportPageSize.height - margin - footerHeight - figureTop);
  drawEnduranceFigure(page, ws, {margin, figureTop, width, figureHeight}, info);
  drawFooter(page, info, width);
}

}  // namespace tieval
