// The two loaders walk the file's value order and store each value where the
// workspace keeps it. Counts are checked against the declared maxima before
// anything is stored under them.
#include "tieval/input/data_loading.h"

#include <string>

#include "common/arithmetic.h"
#include "common/count_bounds.h"
#include "common/data_file.h"
#include "platform/failure.h"
#include "platform/files/files.h"

namespace tieval {

namespace {

using common::Field;
using common::Position;

// Reads the values of an open test data file in the order the walk asks for them.
class FileValues : public common::ValueSource {
 public:
  FileValues(platform::InputFile& file, Workspace& ws, bool destructive)
      : ws_(ws), destructive_(destructive),
        reader_([&file](char* into, std::size_t most) { return file.read(into, most); }) {}

 protected:
  // A count that breaks the file's bounds refuses the file, in the words entry
  // refuses it with as it is typed: "Bad test data: Number of known times 4 at
  // temperature 1 exceeds the declared maximum 3".
  std::int16_t readCount(Field field, Position at) {
    std::int16_t value = reader_.readInt16();
    std::string refusal = common::countRefusal(field, at, value, maxima_, destructive_);
    if (!refusal.empty()) platform::fail("Bad test data: " + refusal);
    return value;
  }
  double readReal() { return reader_.readReal(); }

  void storeGroupCount(std::int16_t k) { ws_.groupCount = k; }
  // m, also the bound the nested counts are checked against.
  void storeMaxPerTemperature(std::int16_t m) {
    ws_.maxPerTemperature = m;
    maxima_.perTemperature = m;
  }

  // The arrays both kinds of file fill: per temperature, and per temperature
  // and time.
  void sizeSharedArrays(long k, long m) {
    ws_.temperatureC.redim(k);
    ws_.invTemp.redim(k);
    ws_.knownCount.redim(k);
    ws_.specimenCount.redim(k);
    ws_.ageTime.redim(k, m);
  }

  // invTemp = 1 / (theta + 273.15), the sum held in extended precision.
  void storeTemperature(int i, double temperature) {
    ws_.temperatureC(i) = temperature;
    ws_.invTemp(i) = common::stored(common::quotient(1, temperature + common::kelvinOffset));
  }

  Workspace& ws_;
  common::DeclaredMaxima maxima_;  // the header's maxima, once read

 private:
  bool destructive_;
  common::ValueReader reader_;
};

class DestructiveValues final : public FileValues {
 public:
  DestructiveValues(platform::InputFile& file, Workspace& ws) : FileValues(file, ws, true) {}

  std::int16_t count(Field field, Position at) override {
    std::int16_t value = readCount(field, at);
    switch (field) {
      case Field::temperatureCount: storeGroupCount(value); break;
      case Field::maxPerTemperature: storeMaxPerTemperature(value); break;
      case Field::specimenCapacity:
        capacity_ = value;
        maxima_.perAgeingTime = value;
        sizeArrays();
        break;
      case Field::ageingTimeCount: ws_.ageingTimeCount(at.i) = value; break;
      case Field::specimensAged: ws_.specimensAged.set(at.i, at.j, value); break;
      default: break;
    }
    return value;
  }

  double real(Field field, Position at) override {
    double value = readReal();
    switch (field) {
      case Field::temperature: storeTemperature(at.i, value); break;
      case Field::ageingTime: ws_.ageTime.set(at.i, at.j, value); break;
      case Field::propertyValue: ws_.propertyValue.set(at.i, at.j, at.s, value); break;
      case Field::endPoint: ws_.endPointValue = value; break;
      default: break;
    }
    return value;
  }

 private:
  void sizeArrays() {
    long k = ws_.groupCount, m = ws_.maxPerTemperature;
    sizeSharedArrays(k, m);
    ws_.ageingTimeCount.redim(k);
    ws_.selectionRecord.redim(k);
    ws_.specimensAged.redim(k, m);
    ws_.propertyValue.redim(k, m, capacity_);
    ws_.logTime.redim(k, capacity_ * m);
  }

  long capacity_ = 0;  // specimens per ageing time the file declares at most
};

class NonDestructiveValues final : public FileValues {
 public:
  NonDestructiveValues(platform::InputFile& file, Workspace& ws) : FileValues(file, ws, false) {}

  std::int16_t count(Field field, Position at) override {
    std::int16_t value = readCount(field, at);
    switch (field) {
      case Field::temperatureCount: storeGroupCount(value); break;
      case Field::maxPerTemperature:
        storeMaxPerTemperature(value);
        sizeArrays();
        break;
      case Field::specimenCount: ws_.specimenCount(at.i) = value; break;
      case Field::knownCount:
        ws_.knownCount(at.i) = value;
        if (value > 0) {
          if (ws_.exportsAhead) ws_.ageTime.startRow(at.i, value);
          ws_.logTime.startRow(at.i, value);
        }
        break;
      default: break;
    }
    return value;
  }

  double real(Field field, Position at) override {
    double value = readReal();
    switch (field) {
      case Field::temperature: storeTemperature(at.i, value); break;
      case Field::knownTime:  // (i, j) in turn, j from 1
        if (ws_.exportsAhead) ws_.ageTime.append(value);
        ws_.logTime.append(common::stored(common::naturalLog(value)));
        break;
      default: break;
    }
    return value;
  }

 private:
  void sizeArrays() {
    long k = ws_.groupCount, m = ws_.maxPerTemperature;
    sizeSharedArrays(k, m);
    ws_.logTime.redim(k, m);
  }
};

}  // namespace

void loadDestructiveData(Workspace& ws) {
  platform::InputFile file(ws.dataFileName);
  DestructiveValues values(file, ws);
  common::walkDestructiveData(values);
  file.close();
}

void loadNonDestructiveData(Workspace& ws) {
  platform::InputFile file(ws.dataFileName);
  NonDestructiveValues values(file, ws);
  common::walkNonDestructiveData(values);
  file.close();
}

}  // namespace tieval
