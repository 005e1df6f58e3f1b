// The data-entry dialogue. The screen keeps fixed rows: the opening questions
// at the top, then one band of rows per level of the data (temperature, ageing
// time, specimen), cleared when the next item of that level begins.
#include "entry/data_entry.h"

#include <algorithm>
#include <cstdint>
#include <span>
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
// asked for again. Once an answer is accepted after a refusal, the screen shows
// it where the first answer was typed, so that the fixed rows stay as they are
// and every band shows what the file holds.
class Dialogue : public common::ValueSource {
 public:
  Dialogue(Console& console, bool destructive, int rowShift)
      : console_(console), destructive_(destructive), rowShift_(rowShift) {
    counts_.destructive = destructive;
  }

  std::int16_t count(Field field, Position at) override {
    common::AnswerPlace place(console_.screen());
    for (bool refused = false;; refused = true) {
      const Question question = countQuestion(field, at);
      auto answer = ask<std::int16_t>(question);
      std::string refusal = common::countRefusal(field, at, answer.value, maxima_, destructive_);
      if (refusal.empty()) {
        if (refused || answer.rejectedBefore) place.settle(question.shown(), answer.line);
        keepMaximum(field, answer.value);
        tally(field, answer.value);
        return answer.value;
      }
      common::printText(console_.screen(), refusal, common::Separator::lineEnd);
    }
  }

  double real(Field field, Position at) override {
    makeRoomFor(field);
    common::AnswerPlace place(console_.screen());
    const Question question = realQuestion(field, at);
    auto answer = ask<double>(question);
    if (answer.rejectedBefore) place.settle(question.shown(), answer.line);
    if (field == Field::temperature) temperature_ = answer.value;
    if (field == Field::ageingTime) ageingTime_ = answer.value;
    return answer.value;
  }

  // What the file holds, counted as the answers are accepted.
  const EnteredCounts& counts() const { return counts_; }

 private:
  // A question: the label the dialogue writes, then the prompt of the input;
  // one of them is empty.
  struct Question {
    std::string label;
    std::string_view prompt;
    std::string shown() const { return label + std::string(prompt); }
  };

  template <class T>
  common::TypedAnswer<T> ask(const Question& question) {
    console_.screen().put(question.label);
    return common::promptedAnswer<T>(console_, question.prompt);
  }

  Question countQuestion(Field field, Position at) {
    switch (field) {
      case Field::temperatureCount: return {"", "Enter the number of test temperatures "};
      case Field::maxPerTemperature:
        return {"", destructive_ ? "Enter the maximum number of ageing times at any temperature "
                                 : "Enter the maximum number of specimens aged at any temperature "};
      case Field::specimenCapacity: return {"", "Enter the maximum number of specimens aged for any time "};
      case Field::ageingTimeCount: return {"", "Enter the number of ageing times "};
      case Field::specimensAged:
        return {label("Enter the number of specimens aged for time ##### at temperature ### ",
                      {common::realNumber(ageingTime_), common::realNumber(temperature_)}),
                ""};
      case Field::specimenCount: return {"", "Enter the number of specimens "};
      case Field::knownCount: return {"", "Enter the number of ageing times known "};
      default: (void)at; return {};
    }
  }

  void keepMaximum(Field field, std::int16_t value) {
    if (field == Field::maxPerTemperature) maxima_.perTemperature = value;
    if (field == Field::specimenCapacity) maxima_.perAgeingTime = value;
  }

  void tally(Field field, std::int16_t value) {
    if (field == Field::temperatureCount) counts_.temperatures = value;
    if (field == Field::ageingTimeCount) counts_.ageingTimes += value;
    if (field == Field::specimensAged) counts_.propertyValues += value;
    if (field == Field::knownCount) counts_.knownTimes += value;
  }

  // Each temperature, ageing time and specimen begins its band of rows; the
  // end point has a row of its own.
  void makeRoomFor(Field field) {
    switch (field) {
      case Field::temperature: newBand(destructive_ ? 8 : 7); break;
      case Field::ageingTime:
      case Field::knownTime: newBand(10); break;
      case Field::propertyValue: newBand(12); break;
      case Field::endPoint: console_.screen().locate(15 + rowShift_, 1); break;
      default: break;
    }
  }

  Question realQuestion(Field field, Position at) {
    switch (field) {
      case Field::temperature: return {label("Enter temperature ## ", {index(at.i)}), ""};
      case Field::ageingTime: return {label("Enter time ##_,###  ", {index(at.i), index(at.j)}), ""};
      case Field::propertyValue:
        return {label("Enter property value for specimen ### ", {index(at.s)}), ""};
      case Field::knownTime: return {label("Enter time ##_,### ", {index(at.i), index(at.j)}), ""};
      case Field::endPoint: return {"", "Enter the end point value "};
      default: return {};
    }
  }

  // The rows from `top` down belong to the item that begins now.
  void newBand(int top) {
    console_.screen().setTextWindow(top + rowShift_, 25);
    console_.screen().clearTextWindow();
  }

  static std::string label(std::string_view format, std::initializer_list<common::Number> values) {
    return common::templateText(format, std::span<const common::Number>(values.begin(), values.size()));
  }

  static common::Number index(int i) { return common::int16Number(static_cast<std::int16_t>(i)); }

  Console& console_;
  bool destructive_;
  int rowShift_;                    // rows the layout lies below its usual place
  common::DeclaredMaxima maxima_;  // the header's maxima, once entered
  EnteredCounts counts_;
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

// "1 temperature", "15 times".
std::string counted(long n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

std::string contentsText(const EnteredCounts& counts) {
  std::string text = counted(counts.temperatures, "temperature", "temperatures");
  if (counts.destructive) {
    return text + ", " + counted(counts.ageingTimes, "ageing time", "ageing times") + ", " +
           counted(counts.propertyValues, "property value", "property values");
  }
  return text + ", " + counted(counts.knownTimes, "time", "times");
}

EnteredCounts enterDestructiveData(Console& console, platform::RecordFile& file, int rowShift) {
  Dialogue dialogue(console, true, rowShift);
  writeDestructiveData(dialogue, file, [&file] { file.commit(); });
  file.close();
  return dialogue.counts();
}

EnteredCounts enterNonDestructiveData(Console& console, platform::RecordFile& file, int rowShift) {
  Dialogue dialogue(console, false, rowShift);
  writeNonDestructiveData(dialogue, file, [&file] { file.commit(); });
  file.close();
  return dialogue.counts();
}

void dataEntry(Console& console) {
  platform::Screen& screen = console.screen();
  screen.clear();
  screen.setMode(platform::textMode);
  std::string name = common::askDataFileName(console);
  std::string backupName = common::siblingName(name, ".BAK");
  platform::RecordFile file(name, backupName);
  int rowShift = 0;
  const std::string keptLine = "The existing file has been kept as " + backupName;
  if (file.keptBackup()) {
    // The rows below move down by the rows the line takes (a long name wraps),
    // though never so far that the bands leave the screen.
    int row = screen.row();
    common::printText(screen, keptLine, common::Separator::lineEnd);
    rowShift = std::min(screen.row() - row, maxRowShift);
  }
  screen.put("Is this a destructive test data set? Y/N");
  screen.endLine();
  const EnteredCounts counts = common::chooseKey(console, "YN") == 'Y'
                                   ? enterDestructiveData(console, file, rowShift)
                                   : enterNonDestructiveData(console, file, rowShift);
  common::printText(screen, platform::shownName(name) + ": " + contentsText(counts),
                    common::Separator::lineEnd);
  if (file.keptBackup()) common::printText(screen, keptLine, common::Separator::lineEnd);
}

}  // namespace entry
