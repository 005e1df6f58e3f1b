// Reading spreadsheet exports with libcsv, fed one byte at a time so that each
// record knows the line it starts on.
#include "entry/csv_table.h"

#include <csv.h>

#include <algorithm>

#include "platform/failure.h"

namespace entry {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

char separatorOf(std::string_view text) {
  bool quoted = false;
  bool begun = false;
  for (char c : text) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\n' || c == '\r') {
      if (begun) break;
      continue;
    }
    begun = true;
    if (c == ';') return ';';
  }
  return ',';
}

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// What the parser's callbacks build up.
struct Collector {
  CsvTable table;
  CsvRecord record;
  int line = 1;             // the line being read
  bool betweenRecords = true;

  void field(const char* text, std::size_t length) {
    record.cells.emplace_back(text == nullptr ? "" : std::string(text, length));
  }

  void endRecord() {
    const bool blank = std::all_of(record.cells.begin(), record.cells.end(),
                                   [](const std::string& cell) { return cell.empty(); });
    if (!blank) table.records.push_back(std::move(record));
    record = CsvRecord{};
    betweenRecords = true;
  }
};

void onField(void* text, std::size_t length, void* data) {
  static_cast<Collector*>(data)->field(static_cast<const char*>(text), length);
}

void onRecordEnd(int, void* data) { static_cast<Collector*>(data)->endRecord(); }

// Frees the parser's buffer on every way out.
struct Parser {
  csv_parser p{};
  Parser() { csv_init(&p, CSV_STRICT | CSV_STRICT_FINI); }
  ~Parser() { csv_free(&p); }
};

}  // namespace

CsvTable readCsvTable(std::string_view text) {
  if (text.starts_with(byteOrderMark)) text.remove_prefix(byteOrderMark.size());
  Collector collector;
  collector.table.separator = separatorOf(text);
  Parser parser;
  csv_set_delim(&parser.p, static_cast<unsigned char>(collector.table.separator));
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (collector.betweenRecords && !isLineEnd(c) && !isBlank(c)) {
      collector.betweenRecords = false;
      collector.record.row = collector.line;
    }
    if (csv_parse(&parser.p, &c, 1, onField, onRecordEnd, &collector) != 1) {
      platform::fail("row " + std::to_string(collector.record.row) +
                     ": a quote inside a cell that is not quoted as a whole");
    }
    // CR LF, a lone LF and a lone CR each end one line.
    if (c == '\n' || (c == '\r' && (at + 1 == text.size() || text[at + 1] != '\n'))) {
      ++collector.line;
    }
  }
  if (csv_fini(&parser.p, onField, onRecordEnd, &collector) != 0) {
    platform::fail("row " + std::to_string(collector.record.row) +
                   ": a quoted cell is not closed before the end of the file");
  }
  return collector.table;
}

}  // namespace entry
