#!/usr/bin/env python3
"""The RTE results of a pair of RTE data files, computed apart from the program.

    python3 independent.py REFERENCE.int CANDIDATE.int ATE

Plain Python floats and the formulas as the manual page states them; Student's
t is found by bisection on its distribution function, written out here as the
regularized incomplete beta function (continued fraction), so that nothing is
shared with the program's own arithmetic or with Boost.
"""
import math
import sys


def read_rte(name):
    with open(name, newline="") as f:
        values = [line.strip().replace("D", "E") for line in f.read().splitlines() if line.strip()]
    keys = "xbar vx ybar s2 N b a tlong".split()
    return dict(zip(keys, map(float, values)))


def incomplete_beta(a, b, x):
    """I_x(a, b) by the continued fraction (modified Lentz)."""
    if x <= 0:
        return 0.0
    if x >= 1:
        return 1.0
    if x > (a + 1) / (a + b + 2):
        return 1 - incomplete_beta(b, a, 1 - x)
    front = math.exp(math.lgamma(a + b) - math.lgamma(a) - math.lgamma(b)
                     + a * math.log(x) + b * math.log(1 - x)) / a
    tiny = 1e-300
    f, c, d = 1.0, 1.0, 0.0
    for i in range(0, 400):
        m = i // 2
        if i == 0:
            numerator = 1.0
        elif i % 2 == 0:
            numerator = m * (b - m) * x / ((a + 2 * m - 1) * (a + 2 * m))
        else:
            numerator = -((a + m) * (a + b + m) * x) / ((a + 2 * m) * (a + 2 * m + 1))
        d = 1 + numerator * d
        d = tiny if abs(d) < tiny else d
        d = 1 / d
        c = 1 + numerator / c
        c = tiny if abs(c) < tiny else c
        f *= c * d
        if abs(1 - c * d) < 1e-16:
            break
    return front * (f - 1)


def t_cdf(t, df):
    x = df / (df + t * t)
    tail = 0.5 * incomplete_beta(df / 2, 0.5, x)
    return 1 - tail if t > 0 else tail


def t95(df):
    low, high = 0.0, 100.0
    for _ in range(200):
        mid = (low + high) / 2
        if t_cdf(mid, df) < 0.95:
            low = mid
        else:
            high = mid
    return (low + high) / 2


def rte(R, C, ate):
    xR = 1 / (ate + 273.15)
    yc = R["a"] + R["b"] * xR
    tc = math.exp(yc)
    xC = (yc - C["a"]) / C["b"]
    VR = R["s2"] * (1 / R["N"] + (xR - R["xbar"]) ** 2 / (R["N"] * R["vx"]))
    VC = C["s2"] * (1 / C["N"] + (xC - C["xbar"]) ** 2 / (C["N"] * C["vx"]))
    df = int(R["N"] + C["N"] - 4)
    t = t95(df)
    xL = xC + t * math.sqrt((VC + VR) / C["b"] ** 2)
    hic = [M["b"] / (yc - math.log(2) - M["a"]) - M["b"] / (yc - M["a"]) for M in (R, C)]
    return {"tc": tc, "RTE": 1 / xC - 273.15, "RTE_L": 1 / xL - 273.15, "t": t, "df": df,
            "HIC_R": hic[0], "HIC_C": hic[1],
            "factor_R": tc / R["tlong"], "factor_C": tc / C["tlong"]}


if __name__ == "__main__":
    for key, value in rte(read_rte(sys.argv[1]), read_rte(sys.argv[2]), float(sys.argv[3])).items():
        print(key, value)
