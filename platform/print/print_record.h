// The drawing of documents recorded, and the same documents made again from
// the record: for the print floor (bench/print_floor.cc), which makes the
// documents of a run with the same calls on the same cairo pages and does
// nothing else.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/print/print_page.h"

namespace platform {

// From now on every document that this process (or a child forked later)
// makes is recorded too, into `folder`, under its file name with ".record"
// after it ("REF-graph.svg.record"): its kind, size, pages and document
// information, every call of its drawing in order, and the measures taken on
// measuring pages since the document before it.
void recordDocumentsIn(const std::filesystem::path& folder);

// Makes the document of a record again under its recorded file name, as a
// DOS-style name (platform/files/files.h): the same measures taken first,
// then the same calls on a page of the same kind. "Bad file name" for a file
// that is no record.
void replayDocument(const std::filesystem::path& record);

namespace recording {

// For print_cairo.cc: while documents are recorded, `draw` wrapped so that
// its calls are recorded as they reach the page, the record written once the
// last page is drawn; `draw` itself otherwise.
std::function<void(PrintPage&, int)> recorded(std::string_view dosName, bool svg, PrintSize size,
                                              int pages, const PrintInfo& info,
                                              const std::function<void(PrintPage&, int)>& draw);

// A measuring page wrapped so that its measures are recorded, while
// documents are; the page itself otherwise.
std::unique_ptr<PrintPage> recorded(std::unique_ptr<PrintPage> measuring);

}  // namespace recording

}  // namespace platform
