# The lognormal-Arrhenius model fitted by R's survival package, as a check of
# tieval's own fit made another way: survreg's Newton-Raphson for a, b and
# sigma, refits with the line held through a trial TI (an offset) and uniroot
# for the profile-likelihood limit, and one survreg per temperature.
#
#   Rscript tests/likelihood/censored_fit.R TIMES.csv
#
# TIMES.csv has the columns temperature (degrees Celsius), hours and status
# (1 for a known time to end point, 0 for a specimen censored at that time).
# Prints one "name value" line per result, every number to 17 digits; NA
# where the data give none.
suppressPackageStartupMessages(library(survival))

args <- commandArgs(trailingOnly = TRUE)
d <- read.csv(args[1])
d$x <- 1 / (d$temperature + 273.15)
control <- survreg.control(rel.tolerance = 1e-14, maxiter = 500)
known <- d$status == 1
# survreg's log-likelihood is that of the hours; the fit's is that of ln(hours).
jacobian <- sum(log(d$hours[known]))
put <- function(name, value) {
  text <- if (is.na(value)) "NA" else formatC(value, digits = 17, format = "g")
  cat(name, " ", text, "\n", sep = "")
}

fit <- survreg(Surv(hours, status) ~ x, data = d, dist = "lognormal", control = control)
a <- unname(coef(fit)[1])
b <- unname(coef(fit)[2])
v <- vcov(fit)
l20 <- log(20000)
l10 <- log(10000)
ti <- b / (l20 - a) - 273.15
gradient <- c(b / (l20 - a)^2, 1 / (l20 - a))
tiError <- sqrt(drop(t(gradient) %*% v[1:2, 1:2] %*% gradient))
logLikelihood <- fit$loglik[2] + jacobian
put("a", a)
put("b", b)
put("sigma", fit$scale)
put("aStandardError", sqrt(v[1, 1]))
put("bStandardError", sqrt(v[2, 2]))
put("logSigmaStandardError", sqrt(v[3, 3]))
put("logLikelihood", logLikelihood)
put("TI", ti)
put("HIC", b / (l10 - a) - b / (l20 - a))
put("TIStandardError", tiError)
put("TCWald", ti - qnorm(0.95) * tiError)

# The profile log-likelihood of TI: the best line through (x at TI, ln 20000).
profile <- function(celsius) {
  d$u <- d$x - 1 / (celsius + 273.15)
  d$level <- l20
  held <- survreg(Surv(hours, status) ~ u - 1 + offset(level), data = d,
                  dist = "lognormal", control = control)
  held$loglik[2] + jacobian
}
level <- logLikelihood - qchisq(0.90, 1) / 2
below <- ti - max(tiError, 0.01)
while (profile(below) >= level) below <- ti - 2 * (ti - below)
limit <- uniroot(function(celsius) profile(celsius) - level, c(below, ti), tol = 1e-11)$root
put("TCProfile", limit)

# Each temperature alone.
temperatures <- unique(d$temperature)
for (i in seq_along(temperatures)) {
  g <- d[d$temperature == temperatures[i], ]
  mean <- NA
  sd <- NA
  if (any(g$status == 1) && length(unique(log(g$hours))) > 1) {
    alone <- survreg(Surv(hours, status) ~ 1, data = g, dist = "lognormal", control = control)
    mean <- unname(coef(alone)[1])
    sd <- alone$scale
  }
  put(paste0("temperature.", i, ".mean"), mean)
  put(paste0("temperature.", i, ".sd"), sd)
}
