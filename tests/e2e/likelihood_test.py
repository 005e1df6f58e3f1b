"""The maximum-likelihood fit of NAME.json against R's survival package
(tests/likelihood/censored_fit.R) on generated test data: complete and
censored, with censoring times from the answers file and without them, and
Nelson's motorettes in examples/. Every number of the fit must agree to 1e-6
of itself, the lower limits of TI to 1e-4 K; on complete data a and b must be
the report's least-squares line and sigma^2 = RSS / N."""
import csv
import json
import math
import os
import random
import shutil
import subprocess

from e2e.support import EXAMPLES, TIEVAL, ProgramTest, data_file

RSCRIPT = os.environ.get("RSCRIPT", "Rscript")
R_FIT = os.path.join(os.path.dirname(__file__), "..", "likelihood", "censored_fit.R")
# Any coefficients will do for the standard's procedure: the fit never reads them.
COEFFICIENTS = {"alpha": 0.1, "beta": 0.01, "mu": 0.5, "epsilon": 1.1}
RELATIVE = 1e-6
KELVIN = 1e-4


def generated(seed, censored, given):
    """Temperatures of a lognormal-Arrhenius test, each {celsius, hours,
    specimens, censored_at}: with `censored`, the specimens still ageing at a
    fixed time per temperature are withdrawn then (with `given` the answers
    say when; without, the fit takes the longest known time)."""
    rng = random.Random(seed)
    k = rng.randint(3, 5)
    a, b, sigma = -20 + rng.uniform(-2, 2), 13800 * rng.uniform(0.8, 1.2), rng.uniform(0.08, 0.5)
    temperatures = []
    for i in range(k):
        celsius = 180 + 20 * i
        n = rng.randint(5, 9)
        times = sorted(round(math.exp(a + b / (celsius + 273.15) + rng.gauss(0, sigma))) for _ in range(n))
        withdrawn = None
        if censored:
            # even seeds censor at every temperature, odd ones at every other
            r = rng.randint(2, n - 1) if i % 2 == 0 or seed % 2 == 0 else n
            withdrawn = times[r] - 1 if r < n else None
            times = times[:r]
        temperatures.append({"celsius": celsius, "hours": times, "specimens": n,
                             "censored_at": withdrawn if given else None})
    return temperatures


def as_data_file(temperatures):
    values = [len(temperatures), max(max(t["specimens"], len(t["hours"])) for t in temperatures)]
    for t in temperatures:
        values += [t["celsius"], t["specimens"], len(t["hours"])] + t["hours"]
    return data_file(*values)


def as_answers(temperatures):
    incomplete = []
    for t in temperatures:
        if len(t["hours"]) != t["specimens"]:
            entry = dict(temperature=t["celsius"], **COEFFICIENTS)
            if t["censored_at"] is not None:
                entry["censored_at"] = t["censored_at"]
            incomplete.append(entry)
    return json.dumps({"kind": "non-destructive", "incomplete": incomplete})


def as_table(temperatures, path):
    """The times as R reads them, the censored specimens at their censoring
    time: the one given, else the longest known time."""
    with open(path, "w", newline="") as f:
        out = csv.writer(f)
        out.writerow(["temperature", "hours", "status"])
        for t in temperatures:
            for h in t["hours"]:
                out.writerow([t["celsius"], h, 1])
            at = t["censored_at"] if t["censored_at"] is not None else max(t["hours"])
            for _ in range(t["specimens"] - len(t["hours"])):
                out.writerow([t["celsius"], at, 0])


def reference(table):
    result = subprocess.run([RSCRIPT, R_FIT, table], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            timeout=60, check=True)
    values = {}
    for line in result.stdout.decode().splitlines():
        name, value = line.split()
        values[name] = None if value == "NA" else float(value)
    return values


class LikelihoodTest(ProgramTest):
    def analyse(self, stem, temperatures):
        self.write(stem + ".DAT", as_data_file(temperatures))
        self.write(stem + ".answers.json", as_answers(temperatures).encode())
        status, _ = self.run_program(TIEVAL, b"", "--batch", stem + ".DAT")
        self.assertEqual(0, status)
        return json.loads(self.read(stem + ".json"))

    def assert_agrees(self, fit, r, temperatures):
        self.assertTrue(fit["fitted"], fit["reason"])
        for key in ("a", "b", "sigma", "TI", "HIC", "aStandardError", "bStandardError",
                    "logSigmaStandardError", "TIStandardError", "logLikelihood"):
            with self.subTest(key):
                self.assertLessEqual(abs(fit[key] - r[key]), RELATIVE * abs(r[key]), (fit[key], r[key]))
        for key in ("TCProfile", "TCWald"):
            with self.subTest(key):
                self.assertLessEqual(abs(fit[key] - r[key]), KELVIN, (fit[key], r[key]))
        self.assertEqual(len(temperatures), len(fit["temperatures"]))
        for i, (t, g) in enumerate(zip(temperatures, fit["temperatures"]), 1):
            with self.subTest(temperature=t["celsius"]):
                self.assertEqual(t["specimens"] - len(t["hours"]), g["censored"])
                self.assertEqual(t["censored_at"] is not None, g["censoredAtGiven"])
                for key in ("mean", "sd"):
                    want = r["temperature.%d.%s" % (i, key)]
                    self.assertLessEqual(abs(g[key] - want), RELATIVE * abs(want), (key, g[key], want))

    def test_generated_tests_agree_with_the_survival_package(self):
        cases = [("complete", False, False), ("censored at given times", True, True),
                 ("censored at the longest known times", True, False)]
        for name, censored, given in cases:
            for seed in range(1, 5):
                with self.subTest(name, seed=seed):
                    temperatures = generated(seed, censored, given)
                    stem = "G%d%s%s" % (seed, "C" if censored else "", "G" if given else "")
                    doc = self.analyse(stem, temperatures)
                    as_table(temperatures, self.path(stem + ".csv"))
                    self.assert_agrees(doc["maximumLikelihood"], reference(self.path(stem + ".csv")), temperatures)

    def test_complete_data_give_the_least_squares_line(self):
        for seed in range(1, 5):
            with self.subTest(seed=seed):
                doc = self.analyse("C%d" % seed, generated(seed, False, False))
                fit, line = doc["maximumLikelihood"], doc["regression"]
                self.assertEqual(0, fit["censored"])
                for key in ("a", "b"):
                    self.assertLessEqual(abs(fit[key] - line[key]), 1e-9 * abs(line[key]), key)
                rss = sum((y - line["a"] - line["b"] * t["invTemp"]) ** 2
                          for t in doc["temperatures"] for y in t["logTimes"])
                self.assertLessEqual(abs(fit["sigma"] ** 2 - rss / line["N"]), 1e-9 * rss / line["N"])

    def test_the_motorettes_agree_with_the_survival_package(self):
        shutil.copy(os.path.join(EXAMPLES, "MOTOR.DAT"), self.path("MOTOR.DAT"))
        shutil.copy(os.path.join(EXAMPLES, "MOTOR.answers.json"), self.path("MOTOR.answers.json"))
        status, _ = self.run_program(TIEVAL, b"", "--batch", "MOTOR.DAT")
        self.assertEqual(0, status)
        doc = json.loads(self.read("MOTOR.json"))
        answers = json.loads(self.read("MOTOR.answers.json"))["incomplete"]
        temperatures = [{"celsius": t["temperatureC"], "hours": t["knownTimesHours"],
                         "specimens": t["specimens"], "censored_at": a["censored_at"]}
                        for t, a in zip(doc["temperatures"], answers)]
        as_table(temperatures, self.path("MOTOR.csv"))
        self.assert_agrees(doc["maximumLikelihood"], reference(self.path("MOTOR.csv")), temperatures)

    def test_no_export_leaves_the_fit_out(self):
        temperatures = generated(1, True, True)
        self.write("N.DAT", as_data_file(temperatures))
        self.write("N.answers.json", as_answers(temperatures).encode())
        status, _ = self.run_program(TIEVAL, b"", "--batch", "--no-export", "N.DAT")
        self.assertEqual(0, status)
        self.assertFalse(os.path.exists(self.path("N.json")))

    def test_data_without_a_fit_say_why_and_keep_the_standard_result(self):
        temperatures = generated(2, False, False)
        temperatures[1]["specimens"] = len(temperatures[1]["hours"]) - 1
        doc = self.analyse("E", temperatures)
        fit = doc["maximumLikelihood"]
        self.assertFalse(fit["fitted"])
        self.assertEqual("more known times than specimens at temperature 200", fit["reason"])
        self.assertIsNone(fit["TI"])
        self.assertIsNone(fit["TCProfile"])
        self.assertIsNotNone(doc["characteristics"]["TI"])
