// The data-entry dialogue. The screen keeps fixed rows: the opening questions
// at the top, then one band of rows per level of the data (temperature, ageing
// time, specimen), cleared when the next item of that level begins.
#include "entry/data_entry.h"

#include <cstdint>
#include <string_view>

#include "common/console_input.h"
#include "common/data_file.h"
#include "common/number_text.h"

namespace entry {

namespace {

using common::Field;
using common::Position;
using platform::Console;

// Writes each value to the file the moment its source supplies it, so that
// every accepted answer is on disk before the next is asked for.
class WrittenValues : public common::ValueSource {
 public:
  WrittenValues(common::ValueSource& values, platform::OutputFile& file)
      : values_(values), file_(file) {}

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
    common::printPlain(file_, value, common::Separator::lineEnd);
    file_.flush();
  }

  common::ValueSource& values_;
  platform::OutputFile& file_;
};

// Asks for each value where the walk of the file's value order needs it.
class Dialogue : public common::ValueSource {
 public:
  Dialogue(Console& console, bool destructive) : console_(console), destructive_(destructive) {}

  std::int16_t count(Field field, Position at) override {
    return common::promptedInput<std::int16_t>(console_, countPrompt(field, at));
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
        screen.locate(15, 1);
        return "Enter the end point value ";
      default: return "";
    }
  }

  // The rows from `top` down belong to the item that begins now.
  void newBand(int top) {
    console_.screen().setTextWindow(top, 25);
    console_.screen().clearTextWindow();
  }

  void label(std::string_view format, std::initializer_list<common::Number> values) {
    common::printTemplate(console_.screen(), format, values, common::Separator::none);
  }

  static common::Number index(int i) { return common::int16Number(static_cast<std::int16_t>(i)); }

  Console& console_;
  bool destructive_;
  double temperature_ = 0;  // the temperature being entered, degrees Celsius
  double ageingTime_ = 0;    // the ageing time being entered, hours
};

}  // namespace

void writeDestructiveData(common::ValueSource& values, platform::OutputFile& file) {
  WrittenValues written(values, file);
  common::walkDestructiveData(written);
  file.close();
}

void writeNonDestructiveData(common::ValueSource& values, platform::OutputFile& file) {
  WrittenValues written(values, file);
  common::walkNonDestructiveData(written);
  file.close();
}

void enterDestructiveData(Console& console, platform::OutputFile& file) {
  Dialogue dialogue(console, true);
  writeDestructiveData(dialogue, file);
}

void enterNonDestructiveData(Console& console, platform::OutputFile& file) {
  Dialogue dialogue(console, false);
  writeNonDestructiveData(dialogue, file);
}

void dataEntry(Console& console) {
  platform::Screen& screen = console.screen();
  screen.clear();
  screen.setMode(platform::textMode);
  std::string name = common::askDataFileName(console);
  platform::OutputFile file(name);
  screen.put("Is this a destructive test data set? Y/N");
  screen.endLine();
  if (common::chooseKey(console, "YN") == 'Y') {
    enterDestructiveData(console, file);
  } else {
    enterNonDestructiveData(console, file);
  }
}

}  // namespace entry
