// The data-entry dialogue. The screen keeps fixed rows: the opening questions
// at the top, then one band of rows per level of the data (temperature, ageing
// time, specimen), cleared when the next item of that level begins.
#include "entry/data_entry.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/console_input.h"
#include "common/count_bounds.h"
#include "common/data_file.h"
#include "common/number_text.h"
#include "common/sibling_name.h"

namespace entry {

namespace {

using common::Field;
using common::Position;
using platform::Console;

constexpr int maxRowShift = 5;  // the end-point row, 15, moved down stays above the last

// Writes each value to the file the moment its source supplies it; the
// dialogue commits each, so that every accepted answer is on disk before the
// next is asked for.
class WrittenValues : public common::ValueSource {
 public:
  WrittenValues(common::ValueSource& values, platform::TextChannel& out,
                const std::function<void()>& written)
      : values_(values), out_(out), written_(written) {}

  std::int16_t count(Field field, Position at) override {
    std::int16_t value = values_.count(field, at);
    write(common::int16Number(value));
    return value;
  }

  double real(Field field, Position at) override {
    double value = values_.real(field, at);
    write(common::realNumber(value));
    return value;
  }

 private:
  void write(common::Number value) {
    common::printPlain(out_, value, common::Separator::lineEnd);
    if (written_) written_();
  }

  common::ValueSource& values_;
  platform::TextChannel& out_;
  const std::function<void()>& written_;
};

// Asks for each value where the walk of the file's value order needs it. A
// count that would make the file unreadable is refused with the reason and
// asked for again.
class Dialogue : public common::ValueSource {
 public:
  Dialogue(Console& console, bool destructive, int rowShift)
      : console_(console), destructive_(destructive), rowShift_(rowShift) {}

  std::int16_t count(Field field, Position at) override {
    for (;;) {
      std::int16_t value = common::promptedInput<std::int16_t>(console_, countPrompt(field, at));
      std::string refusal = common::countRefusal(field, at, value, maxima_, destructive_);
      if (refusal.empty()) {
        keepMaximum(field, value);
        return value;
      }
      common::printText(console_.screen(), refusal, common::Separator::lineEnd);
    }
  }

  double real(Field field, Position at) override {
    double value = common::promptedInput<double>(console_, realPrompt(field, at));
    if (field == Field::temperature) temperature_ = value;
    if (field == Field::ageingTime) ageingTime_ = value;
    return value;
  }

 private:
  std::string_view countPrompt(Field field, Position at) {
    switch (field) {
      case Field::temperatureCount: return "Enter the number of test temperatures ";
      case Field::maxPerTemperature:
        return destructive_ ? "Enter the maximum number of ageing times at any temperature "
                            : "Enter the maximum number of specimens aged at any temperature ";
      case Field::specimenCapacity: return "Enter the maximum number of specimens aged for any time ";
      case Field::ageingTimeCount: return "Enter the number of ageing times ";
      case Field::specimensAged:
        label("Enter the number of specimens aged for time ##### at temperature ### ",
              {common::realNumber(ageingTime_), common::realNumber(temperature_)});
        return "";
      case Field::specimenCount: return "Enter the number of specimens ";
      case Field::knownCount: return "Enter the number of ageing times known ";
      default: (void)at; return "";
    }
  }

  void keepMaximum(Field field, std::int16_t value) {
    if (field == Field::maxPerTemperature) maxima_.perTemperature = value;
    if (field == Field::specimenCapacity) maxima_.perAgeingTime = value;
  }

  std::string_view realPrompt(Field field, Position at) {
    platform::Screen& screen = console_.screen();
    switch (field) {
      case Field::temperature:
        newBand(destructive_ ? 8 : 7);
        label("Enter temperature ## ", {index(at.i)});
        return "";
      case Field::ageingTime:
        newBand(10);
        label("Enter time ##_,###  ", {index(at.i), index(at.j)});
        return "";
      case Field::propertyValue:
        newBand(12);
        label("Enter property value for specimen ### ", {index(at.s)});
        return "";
      case Field::knownTime:
        newBand(10);
        label("Enter time ##_,### ", {index(at.i), index(at.j)});
        return "";
      case Field::endPoint:
        screen.locate(15 + rowShift_, 1);
        return "Enter the end point value ";
      default: return "";
    }
  }

  // The rows from `top` down belong to the item that begins now.
  void newBand(int top) {
    console_.screen().setTextWindow(top + rowShift_, 25);
    console_.screen().clearTextWindow();
  }

  void label(std::string_view format, std::initializer_list<common::Number> values) {
    common::printTemplate(console_.screen(), format, values, common::Separator::none);
  }

  static common::Number index(int i) { return common::int16Number(static_cast<std::int16_t>(i)); }

  Console& console_;
  bool destructive_;
  int rowShift_;                    // rows the layout lies below its usual place
  common::DeclaredMaxima maxima_;  // the header's maxima, once entered
  double temperature_ = 0;  // the temperature being entered, degrees Celsius
  double ageingTime_ = 0;    // the ageing time being entered, hours
};

}  // namespace

void writeDestructiveData(common::ValueSource& values, platform::TextChannel& out,
                          const std::function<void()>& written) {
  WrittenValues writer(values, out, written);
  common::walkDestructiveData(writer);
}

void writeNonDestructiveData(common::ValueSource& values, platform::TextChannel& out,
                             const std::function<void()>& written) {
  WrittenValues writer(values, out, written);
  common::walkNonDestructiveData(writer);
}

void enterDestructiveData(Console& console, platform::RecordFile& file, int rowShift) {
  Dialogue dialogue(console, true, rowShift);
  writeDestructiveData(dialogue, file, [&file] { file.commit(); });
  file.close();
}

void enterNonDestructiveData(Console& console, platform::RecordFile& file, int rowShift) {
  Dialogue dialogue(console, false, rowShift);
  writeNonDestructiveData(dialogue, file, [&file] { file.commit(); });
  file.close();
}

void dataEntry(Console& console) {
  platform::Screen& screen = console.screen();
  screen.clear();
  screen.setMode(platform::textMode);
  std::string name = common::askDataFileName(console);
  std::string backupName = common::siblingName(name, ".BAK");
  platform::RecordFile file(name, backupName);
  int rowShift = 0;
  if (file.keptBackup()) {
    // The rows below move down by the rows the line takes (a long name wraps),
    // though never so far that the bands leave the screen.
    int row = screen.row();
    common::printText(screen, "The existing file has been kept as " + backupName,
                      common::Separator::lineEnd);
    rowShift = std::min(screen.row() - row, maxRowShift);
  }
  screen.put("Is this a destructive test data set? Y/N");
  screen.endLine();
  if (common::chooseKey(console, "YN") == 'Y') {
    enterDestructiveData(console, file, rowShift);
  } else {
    enterNonDestructiveData(console, file, rowShift);
  }
}

}  // namespace entry
