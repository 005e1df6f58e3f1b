// Large test data files for the benchmarks: realistic times to end point
// around an Arrhenius line, written value by value the way entry writes them,
// into a scratch directory that drive letters stand for.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "common/data_file.h"
#include "common/number_text.h"
#include "platform/files/files.h"

namespace tieval::bench {

// ln(hours) = a + b / (theta + 273.15): 20000 h at 180 degrees Celsius, about
// 900 h at 240, halving every 12 K or so.
constexpr double lifeIntercept = -16.58;  // a, ln(hours)
constexpr double lifeSlope = 12000;       // b, K
constexpr double lifeSpread = 0.2;        // standard deviation of ln(hours) about the line

inline double meanLife(double celsius) {
  return std::exp(lifeIntercept + lifeSlope / (celsius + 273.15));
}

// Times to end point drawn lognormally about the line, rounded to 0.01 h.
class LifeSampler {
 public:
  explicit LifeSampler(unsigned seed) : random_(seed) {}
  double hours(double celsius) {
    std::normal_distribution<double> spread(std::log(meanLife(celsius)), lifeSpread);
    return std::round(std::exp(spread(random_)) * 100) / 100;
  }
  double gauss(double mean, double deviation) {
    return std::normal_distribution<double>(mean, deviation)(random_);
  }

 private:
  std::mt19937 random_;
};

struct KnownTimes {
  double celsius = 0;
  std::int16_t specimens = 0;  // n; 0: as many as there are known times
  std::vector<double> hours;   // the r known times
};

struct NonDestructiveData {
  std::int16_t maxPerTemperature = 0;  // m; 0: the largest r
  std::vector<KnownTimes> temperatures;
};

struct AgeingGroup {
  double hours = 0;
  std::vector<double> properties;  // one per specimen, user's unit
};

struct AgeingTemperature {
  double celsius = 0;
  std::vector<AgeingGroup> groups;
};

struct DestructiveData {
  std::int16_t maxPerTemperature = 0;  // m; 0: the most ageing times at any temperature
  std::int16_t specimenCapacity = 0;   // cap; 0: the most specimens of any ageing time
  std::vector<AgeingTemperature> temperatures;
  double endPoint = 50;
};

// `count` temperatures from `lowest` upwards `step` apart, `known` times each
// (the first `extra` temperatures one more), all specimens reaching the end point.
inline NonDestructiveData completeData(int count, double lowest, double step, int known,
                                       int extra = 0, unsigned seed = 1) {
  LifeSampler sampler(seed);
  NonDestructiveData data;
  for (int i = 0; i < count; ++i) {
    KnownTimes t;
    t.celsius = lowest + i * step;
    for (int j = 0; j < known + (i < extra ? 1 : 0); ++j) t.hours.push_back(sampler.hours(t.celsius));
    data.temperatures.push_back(t);
  }
  return data;
}

// The most known times a regression can have, nearly all at one
// temperature: 32761 at 240 degrees Celsius and 3 each at 200 and 220.
inline NonDestructiveData oneLargeGroup() {
  NonDestructiveData data = completeData(1, 240, 0, 32761, 0, 2);
  const NonDestructiveData small = completeData(2, 200, 20, 3, 0, 3);
  data.temperatures.insert(data.temperatures.end(), small.temperatures.begin(),
                           small.temperatures.end());
  return data;
}

// The same number spread out: 3000 temperatures 0.02 K apart from 200
// degrees Celsius, 2767 with 11 times and 233 with 10, 32767 in all.
inline NonDestructiveData manyTemperatures() { return completeData(3000, 200, 0.02, 10, 2767, 4); }

// Property values falling by 50 units per decade of ageing time and reaching
// 50 at the temperature's mean life, with a spread of 2 units.
inline AgeingTemperature ageingTemperature(LifeSampler& sampler, double celsius,
                                           const std::vector<double>& lifeShares, int specimens) {
  AgeingTemperature t{celsius, {}};
  const double life = meanLife(celsius);
  for (double share : lifeShares) {
    AgeingGroup g{std::round(life * share * 10) / 10, {}};
    for (int s = 0; s < specimens; ++s) {
      const double value = 50 - 50 * std::log10(share) + sampler.gauss(0, 2);
      g.properties.push_back(std::round(value * 100) / 100);
    }
    t.groups.push_back(g);
  }
  return t;
}

namespace detail {

// Supplies a described data set to the walk of the file's value order and
// writes each value as it goes, as entry does with the user's answers.
class DataWriter : public common::ValueSource {
 public:
  explicit DataWriter(platform::OutputFile& file) : file_(file) {}
  std::int16_t count(common::Field field, common::Position at) override {
    const std::int16_t value = countOf(field, at);
    common::printPlain(file_, common::int16Number(value), common::Separator::lineEnd);
    return value;
  }
  double real(common::Field field, common::Position at) override {
    const double value = realOf(field, at);
    common::printPlain(file_, common::realNumber(value), common::Separator::lineEnd);
    return value;
  }

 protected:
  virtual std::int16_t countOf(common::Field field, common::Position at) = 0;
  virtual double realOf(common::Field field, common::Position at) = 0;
  static std::size_t slot(int position) { return static_cast<std::size_t>(position - 1); }
  static std::int16_t size(std::size_t n) { return static_cast<std::int16_t>(n); }

 private:
  platform::OutputFile& file_;
};

class NonDestructiveWriter : public DataWriter {
 public:
  NonDestructiveWriter(platform::OutputFile& file, const NonDestructiveData& data)
      : DataWriter(file), data_(data) {}

 protected:
  std::int16_t countOf(common::Field field, common::Position at) override {
    using common::Field;
    switch (field) {
      case Field::temperatureCount: return size(data_.temperatures.size());
      case Field::maxPerTemperature: return data_.maxPerTemperature ? data_.maxPerTemperature : most();
      case Field::specimenCount: {
        const KnownTimes& t = data_.temperatures[slot(at.i)];
        return t.specimens ? t.specimens : size(t.hours.size());
      }
      case Field::knownCount: return size(data_.temperatures[slot(at.i)].hours.size());
      default: return 0;
    }
  }
  double realOf(common::Field field, common::Position at) override {
    const KnownTimes& t = data_.temperatures[slot(at.i)];
    return field == common::Field::temperature ? t.celsius : t.hours[slot(at.j)];
  }

 private:
  std::int16_t most() const {
    std::size_t m = 0;
    for (const KnownTimes& t : data_.temperatures) m = std::max(m, t.hours.size());
    return size(m);
  }
  const NonDestructiveData& data_;
};

class DestructiveWriter : public DataWriter {
 public:
  DestructiveWriter(platform::OutputFile& file, const DestructiveData& data)
      : DataWriter(file), data_(data) {
    for (const AgeingTemperature& t : data_.temperatures) {
      groups_ = std::max(groups_, t.groups.size());
      for (const AgeingGroup& g : t.groups) specimens_ = std::max(specimens_, g.properties.size());
    }
  }

 protected:
  std::int16_t countOf(common::Field field, common::Position at) override {
    using common::Field;
    switch (field) {
      case Field::temperatureCount: return size(data_.temperatures.size());
      case Field::maxPerTemperature:
        return data_.maxPerTemperature ? data_.maxPerTemperature : size(groups_);
      case Field::specimenCapacity:
        return data_.specimenCapacity ? data_.specimenCapacity : size(specimens_);
      case Field::ageingTimeCount: return size(data_.temperatures[slot(at.i)].groups.size());
      case Field::specimensAged: return size(group(at).properties.size());
      default: return 0;
    }
  }
  double realOf(common::Field field, common::Position at) override {
    using common::Field;
    switch (field) {
      case Field::temperature: return data_.temperatures[slot(at.i)].celsius;
      case Field::ageingTime: return group(at).hours;
      case Field::propertyValue: return group(at).properties[slot(at.s)];
      default: return data_.endPoint;
    }
  }

 private:
  const AgeingGroup& group(common::Position at) const {
    return data_.temperatures[slot(at.i)].groups[slot(at.j)];
  }
  const DestructiveData& data_;
  std::size_t groups_ = 0;     // most ageing times at any temperature
  std::size_t specimens_ = 0;  // most specimens of any ageing time
};

}  // namespace detail

// Writes the data set under a DOS-style name ("c:\.\BIG.DAT").
inline void writeNonDestructiveFile(const std::string& dosName, const NonDestructiveData& data) {
  platform::OutputFile file(dosName);
  detail::NonDestructiveWriter writer(file, data);
  common::walkNonDestructiveData(writer);
  file.close();
}

inline void writeDestructiveFile(const std::string& dosName, const DestructiveData& data) {
  platform::OutputFile file(dosName);
  detail::DestructiveWriter writer(file, data);
  common::walkDestructiveData(writer);
  file.close();
}

// A fresh directory under the system's temporary one, made the directory that
// drive letters stand for; removed with everything in it at the end.
class ScratchDirectory {
 public:
  ScratchDirectory()
      : path_(std::filesystem::temp_directory_path() /
              ("tie_bench_" + std::to_string(std::random_device{}()))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    platform::setStartDirectory(path_);
  }
  ~ScratchDirectory() {
    platform::setStartDirectory(std::filesystem::current_path());
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace tieval::bench
