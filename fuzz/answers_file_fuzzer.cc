// Arbitrary bytes as an answers file: refused as "Bad answers file: ...", or
// read into answers that, written back as --save-answers writes them, read
// again to the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "tieval/control/answers_file.h"

namespace {

bool same(double a, double b) { return a == b || (a != a && b != b); }

void requireSame(const tieval::Answers& a, const tieval::Answers& b) {
  if (a.incomplete.size() != b.incomplete.size() || a.selections.size() != b.selections.size()) std::abort();
  for (std::size_t n = 0; n < a.incomplete.size(); ++n) {
    const auto &x = a.incomplete[n], &y = b.incomplete[n];
    const tieval::TableCoefficients &p = x.coefficients, &q = y.coefficients;
    if (!same(x.temperature, y.temperature) || !same(p.alpha, q.alpha) || !same(p.beta, q.beta) ||
        !same(p.mu, q.mu) || !same(p.epsilon, q.epsilon)) {
      std::abort();
    }
  }
  for (std::size_t n = 0; n < a.selections.size(); ++n) {
    const auto &x = a.selections[n], &y = b.selections[n];
    if (!same(x.temperature, y.temperature) || x.first != y.first || x.count != y.count ||
        x.tableF995.has_value() != y.tableF995.has_value() ||
        (x.tableF995 && !same(*x.tableF995, *y.tableF995))) {
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  tieval::Answers answers;
  try {
    answers = tieval::answersFromJson(text);
  } catch (const platform::Failure& failure) {
    fuzzing::requireMessage(failure);
    if (!failure.message.starts_with("Bad answers file: ")) std::abort();
    return 0;
  }
  // What is saved always names its kind; without one the lists of both kinds
  // cannot be written, so only a kind's own list goes back.
  if (!answers.kind) {
    answers.kind = answers.selections.empty() ? common::TestKind::nonDestructive : common::TestKind::destructive;
    if (answers.kind == common::TestKind::destructive && !answers.incomplete.empty()) return 0;
  }
  requireSame(answers, tieval::answersFromJson(tieval::answersJson(answers)));
  return 0;
}
