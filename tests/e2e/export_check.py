"""Checks of the exported files against the report and the RTE data file of
the same run: the numbers of NAME.json must be the doubles that the report's
fields and the RTE file's plain numbers were formed from, and the figures
must be well-formed PDF and SVG files.

    problems = export_problems(files)   # {file name: bytes} of one run; [] when sound
"""
import decimal
import json
import re
import xml.etree.ElementTree as ElementTree

D = decimal.Decimal


def sixteen(value):
    """The double to 16 significant digits, correctly rounded: the digits the
    program's number texts start from."""
    exact = D(value)
    if exact == 0:
        return exact
    return exact.quantize(D(1).scaleb(exact.adjusted() - 15), rounding=decimal.ROUND_HALF_EVEN)


def rounded(value, decimals):
    """The double as a template field with `decimals` decimals shows it."""
    return sixteen(value).quantize(D(1).scaleb(-decimals), rounding=decimal.ROUND_HALF_UP)


def significant(value, digits=15):
    """The double as the plain form shows it: `digits` significant digits."""
    d = sixteen(value)
    if d == 0:
        return d
    return d.quantize(D(1).scaleb(d.adjusted() - digits + 1), rounding=decimal.ROUND_HALF_UP)


def field(text):
    """A template field's text as a number: "%-273.1" -> -273.1."""
    return D(text.strip().lstrip("%"))


def plain(text):
    """A plain-form number: "2.03000772900701D-03" -> Decimal."""
    return D(text.strip().replace("D", "E"))


class Problems(list):
    def same_field(self, what, value, text, decimals):
        if value is None or rounded(value, decimals) != field(text):
            self.append("%s: %r does not give %r" % (what, value, text.strip()))

    def same_plain(self, what, value, text):
        if value is None or significant(value) != plain(text):
            self.append("%s: %r does not give %r" % (what, value, text.strip()))

    def equal(self, what, want, got):
        if want != got:
            self.append("%s: %r, not %r" % (what, got, want))


def check_report(doc, lines, problems):
    result, characteristics, tests = doc["result"], doc["characteristics"], doc["tests"]
    problems.equal("report lines", lines, doc["report"])
    m = re.match(r"The result is (?:TIg = (.+), HICg = (.+)|TI \(HIC\): (.+) \((.+)\))$",
                 lines[0])
    if not m:
        problems.append("result line %r" % lines[0])
        return
    ti, hic = (m.group(1), m.group(2)) if m.group(1) else (m.group(3), m.group(4))
    problems.equal("qualified", bool(m.group(1)), result["qualified"])
    problems.same_field("reported TI", result["TI"], ti, 1)
    problems.same_field("HIC", characteristics["HIC"], hic, 1)
    m = re.match(r"Lower 95% confidence limit of TI (.+)$", lines[2])
    problems.same_field("TC", characteristics["TC"], m.group(1), 1)
    m = re.match(r"Chi-Squared \(DF\) (.+) \((.+)\)$", lines[3])
    problems.same_field("chi-squared", tests["chiSquared"]["value"], m.group(1), 4)
    problems.equal("chi-squared df", int(m.group(2)), tests["chiSquared"]["df"])
    m = re.match(r"F \(nn, nd\) (.+) \((.+),(.+)\)$", lines[4])
    problems.same_field("F", tests["linearityF"]["value"], m.group(1), 3)
    problems.equal("F dfNum", int(m.group(2)), tests["linearityF"]["dfNum"])
    problems.equal("F dfDen", int(m.group(3)), tests["linearityF"]["dfDen"])
    m = re.match(r"Lowest ageing temperature (.+): longest mean time to endpoint (.+)$",
                 lines[5])
    problems.same_field("lowest temperature", characteristics["lowestTemperatureC"], m.group(1), 0)
    problems.same_field("longest mean time", characteristics["longestMeanTimeHours"], m.group(2), 0)
    for line in lines[6:]:
        m = re.match(r"High dispersion: TI adjusted from (.+) to (.+)$", line)
        if m:
            problems.equal("adjusted", True, result["adjusted"])
            problems.same_field("TI", characteristics["TI"], m.group(1), 1)
            problems.same_field("adjusted TI", result["TI"], m.group(2), 1)
    flags = {f["number"]: f["value"] for f in doc["flags"].values()}
    problems.equal("excessive dispersion line", flags[5], "Excessive data dispersion" in lines)
    problems.equal("linearity line", flags[3], "Significant departure from linearity" in lines)
    if doc["testKind"] == "destructive":
        check_destructive_section(doc, lines, problems)


def check_destructive_section(doc, lines, problems):
    start = lines.index("Selected ageing times")
    for t, line in zip(doc["temperatures"], lines[start + 1:]):
        groups = [g for g in t["ageingTimeGroups"] if g["chosen"]]
        texts = line.split()[2:]  # after "Temperature" and the temperature
        problems.equal("selected times at %s" % t["index"], len(groups), len(texts))
        for g, text in zip(groups, texts):
            problems.same_plain("ageing time", g["ageingTimeHours"], text)
    start = lines.index("Linearity tests")
    for t, line in zip(doc["temperatures"], lines[start + 1:]):
        m = re.match(r"Temperature (.+), F \(nn,nd\) (.+?) \((.+?),(.+?)\)"
                     r"(?:Extrapolation  (.+))?$", line)
        if not m:
            problems.append("linearity line %r" % line)
            continue
        s = t["selection"]
        problems.same_field("selection F", s["F"], m.group(2), 3)
        problems.equal("selection dfNum", int(m.group(3)), s["dfNum"])
        problems.equal("selection dfDen", int(m.group(4)), s["dfDen"])
        problems.equal("extrapolated", bool(m.group(5)), s["extrapolated"])
        if m.group(5):
            problems.same_field("extrapolation", s["extrapolation"], m.group(5), 4)


def check_likelihood(doc, problems):
    """The maximum-likelihood fit beside the result: numbers or a reason,
    its difference from the stated TI, and on complete data the report's
    least-squares line."""
    fit = doc["maximumLikelihood"]
    problems.equal("likelihood temperatures", len(doc["temperatures"]), len(fit["temperatures"]))
    if not fit["fitted"]:
        if not fit["reason"] or fit["TI"] is not None:
            problems.append("likelihood fit neither fitted nor said why: %r" % fit["reason"])
        return
    problems.equal("likelihood TI difference", fit["TI"] - doc["result"]["TI"], fit["TIDifference"])
    problems.equal("likelihood known times", doc["regression"]["N"], fit["knownTimes"])
    if fit["censored"] == 0:
        for key in ("a", "b"):
            line = doc["regression"][key]
            if abs(fit[key] - line) > 1e-8 * abs(line):
                problems.append("likelihood %s %r is not the least-squares %r" % (key, fit[key], line))


RTE_ORDER = ["meanInvTemp", "invTempVariance", "grandMeanLogTime", "regressionVariance",
             "totalKnown", "regressionSlope", "regressionIntercept", "longestMeanTime"]


def check_rte(doc, lines, problems):
    problems.equal("RTE line count", 8, len(lines))
    for name, line in zip(RTE_ORDER, lines):
        problems.same_plain("RTE " + name, doc["rteData"][name], line)
    regression = doc["regression"]
    for name, key in [("meanInvTemp", "xbar"), ("grandMeanLogTime", "ybar"),
                      ("invTempVariance", "invTempVariance"),
                      ("regressionVariance", "regressionVariance"), ("totalKnown", "N"),
                      ("regressionSlope", "b"), ("regressionIntercept", "a")]:
        problems.equal("regression " + key, doc["rteData"][name], regression[key])


def check_figure(name, content, problems):
    if name.endswith(".pdf"):
        if not content.startswith(b"%PDF-") or b"%%EOF" not in content[-64:]:
            problems.append(name + " is not a complete PDF file")
    else:
        try:
            root = ElementTree.fromstring(content)
        except ElementTree.ParseError as error:
            problems.append("%s: %s" % (name, error))
            return
        if not root.tag.endswith("svg"):
            problems.append(name + " is not an SVG file")


def text_lines(content):
    return content.decode("latin-1").split("\r\n")[:-1]


def export_problems(files, stem="DATA"):
    """What is wrong with the exports among `files` ({name: bytes}, the files
    beside the data file after one run)."""
    problems = Problems()
    json_name = stem + ".json"
    if json_name not in files:
        if stem + ".rep" in files:
            problems.append("no " + json_name + " beside the report")
        return problems
    doc = json.loads(files[json_name])
    check_report(doc, text_lines(files[stem + ".rep"]), problems)
    check_likelihood(doc, problems)
    if stem + ".int" in files:
        check_rte(doc, text_lines(files[stem + ".int"]), problems)
    for name in (stem + "-graph.svg", stem + "-graph.pdf", stem + "-property.pdf", stem + ".pdf"):
        if name in files:
            check_figure(name, files[name], problems)
    return problems
