#!/usr/bin/env python3
"""The non-destructive analysis as a vectorised numpy script, for comparison.

    analysis_numpy.py DATAFILE

Reads a complete non-destructive test data file, takes the extended-precision
logarithm of every time to end point, and computes what tieval's report and
RTE data file hold: per-temperature means and variances, the weighted
regression of ln(time) on 1/T, TI, HIC, the chi-squared test of equal
variances, the F test of linearity and the lower 95 % confidence limit of TI.
Writes NAME.rep and NAME.int beside the file. Not a replacement for tieval
(no incomplete groups, no number templates): a like-for-like amount of work in
another language, timed by bench/measure.py.
"""

import sys
from pathlib import Path

import numpy as np


def read_groups(path):
    values = np.array(path.read_bytes().replace(b",", b" ").split(), dtype=np.float64)
    k = int(values[0])
    groups, at = [], 2
    for _ in range(k):
        celsius, known = values[at], int(values[at + 2])
        groups.append((celsius, values[at + 3:at + 3 + known]))
        at += 3 + known
    return groups


def analyse(groups):
    k = len(groups)
    x = np.array([1 / (celsius + 273.15) for celsius, _ in groups], dtype=np.longdouble)
    r = np.array([len(t) for _, t in groups], dtype=np.longdouble)
    logs = [np.log(t.astype(np.longdouble)) for _, t in groups]
    mean = np.array([y.mean() for y in logs])
    var = np.array([y.var(ddof=1) for y in logs])
    n = r.sum()
    xbar, ybar = (r * x).sum() / n, (r * mean).sum() / n
    qxx = (r * (x - xbar) ** 2).sum()
    qxy = (r * (x - xbar) * (mean - ybar)).sum()
    slope = qxy / qxx
    intercept = ybar - slope * xbar
    within = ((r - 1) * var).sum()
    pooled = within / (n - k)
    # Bartlett's chi-squared of equal variances.
    c = 1 + ((1 / (r - 1)).sum() - 1 / (n - k)) / (3 * (k - 1))
    chi = ((n - k) * np.log(pooled) - ((r - 1) * np.log(var)).sum()) / c
    # Departure of the means from the line.
    lack = (r * (mean - (intercept + slope * x)) ** 2).sum() / (k - 2)
    f = lack / pooled
    regression_variance = (within + lack * (k - 2)) / (n - 2)
    x20000 = (np.log(np.longdouble(20000)) - intercept) / slope
    x10000 = (np.log(np.longdouble(10000)) - intercept) / slope
    ti = 1 / x20000 - 273.15
    hic = 1 / x10000 - 273.15 - ti
    # Lower 95 % limit of TI: the x at which the upper limit of y reaches ln 20000.
    t95 = 1.645 + 1.2 / (n - 2)
    spread = t95 * np.sqrt(regression_variance * (1 / n + (x20000 - xbar) ** 2 / qxx))
    tc = 1 / ((np.log(np.longdouble(20000)) + spread - intercept) / slope) - 273.15
    return {"ti": ti, "hic": hic, "tc": tc, "chi": chi, "df": k - 1, "f": f, "fdf": (k - 2, n - k),
            "rte": [xbar, (r * (x - xbar) ** 2).sum() / n, ybar, regression_variance, n, slope,
                    intercept, float(np.exp(mean.max()))]}


def main():
    path = Path(sys.argv[1])
    result = analyse(read_groups(path))
    report = [f"The result is TI (HIC): {result['ti']:5.1f} ({result['hic']:5.1f})", "",
              f"Lower 95% confidence limit of TI {result['tc']:5.1f}",
              f"Chi-Squared (DF) {result['chi']:8.4f} ({result['df']:4d})",
              f"F (nn, nd) {result['f']:7.3f} ({result['fdf'][0]:2d}, {int(result['fdf'][1]):4d})", ""]
    path.with_suffix(".rep").write_text("\r\n".join(report))
    path.with_suffix(".int").write_text("".join(f" {float(v):.15g} \r\n" for v in result["rte"]))
    print(report[0])


if __name__ == "__main__":
    main()
