/*
 * Gives a slow reference value of rho for each series of a collection. Each series is divided by
 * its mean width and whitened by an autoregression, and the result is filed by calendar year. Then
 * each series in turn is set against a master built from the others, year by year, by a one-step
 * biweight mean, and the two are compared by rank correlation. The helpers check no input: they
 * expect series that are not empty, have a mean other than 0 and vary.
 */
#pragma once
// The series intercorrelation as dplR gives it, recomputed from its
// definition alone for the tests that hold the program to it.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "dating/prepared_series.h"

// The figure recomputed from its definition alone, step by step and slowly:
// the Yule-Walker equations solved by elimination for every order, the
// biweight and the ranks counted out.
namespace dating_testing {

using Values = std::vector<double>;

inline double mean_of(const Values& v) {
  double sum = 0.0;
  for (double x : v) sum += x;
  return sum / static_cast<double>(v.size());
}

// Solves a x = b by Gaussian elimination with partial pivoting.
inline Values solve(std::vector<Values> a, Values b) {
  // Both arguments are copies, which the elimination overwrites. The matrix must not be singular,
  // as each pivot becomes a divisor.
  const size_t n = b.size();
  for (size_t col = 0; col < n; ++col) {
    size_t pivot = col;
    for (size_t row = col + 1; row < n; ++row) {
      if (std::fabs(a[row][col]) > std::fabs(a[pivot][col])) pivot = row;
    }
    std::swap(a[col], a[pivot]);
    std::swap(b[col], b[pivot]);
    for (size_t row = col + 1; row < n; ++row) {
      const double f = a[row][col] / a[col][col];
      for (size_t k = col; k < n; ++k) a[row][k] -= f * a[col][k];
      b[row] -= f * b[col];
    }
  }
  Values x(n);
  // Back substitution from the last row up. The test comes before the decrement, so the unsigned
  // index ends after row 0 without wrapping.
  for (size_t row = n; row-- > 0;) {
    double s = b[row];
    for (size_t k = row + 1; k < n; ++k) s -= a[row][k] * x[k];
    x[row] = s / a[row][row];
  }
  return x;
}

// Step 2: the residuals plus the mean of the series of order chosen by AIC, each order fitted anew.
inline Values whitened(const Values& y, size_t& order) {
  const size_t n = y.size();
  const double m = mean_of(y);
  // The highest order is 10 log10(n) rounded down, but below n: 100 values allow 20, while 5
  // values would allow 6 and are held to 4.
  const size_t most = std::min<size_t>(n - 1, static_cast<size_t>(std::floor(10.0 * std::log10(double(n)))));
  Values c(most + 1, 0.0);
  for (size_t k = 0; k <= most; ++k) {
    for (size_t t = 0; t + k < n; ++t) c[k] += (y[t] - m) * (y[t + k] - m) / double(n);
  }
  Values best_phi;
  // Order 0 has no coefficients and so no penalty; its variance is c[0] itself.
  double best_aic = std::log(c[0]) * double(n);
  order = 0;
  for (size_t p = 1; p <= most; ++p) {
    std::vector<Values> toeplitz(p, Values(p));
    Values rhs(p);
    for (size_t i = 0; i < p; ++i) {
      // The lag is |i - j|, taken this way round because the indices are unsigned.
      for (size_t j = 0; j < p; ++j) toeplitz[i][j] = c[i > j ? i - j : j - i];
      rhs[i] = c[i + 1];
    }
    const Values phi = solve(toeplitz, rhs);
    double variance = c[0];
    for (size_t j = 0; j < p; ++j) variance -= phi[j] * c[j + 1];
    const double aic = double(n) * std::log(variance) + 2.0 * double(p);
    // The commas keep the three assignments under the one condition. A higher order must be
    // strictly better to replace a lower one.
    if (aic < best_aic) best_aic = aic, best_phi = phi, order = p;
  }
  Values out;
  // The first order values lack a full history and are dropped, so out[0] belongs to y[order]. The
  // caller needs order to put the values back in their years.
  for (size_t t = order; t < n; ++t) {
    double e = y[t] - m;
    for (size_t j = 1; j <= order; ++j) e -= best_phi[j - 1] * (y[t - j] - m);
    out.push_back(e + m);
  }
  return out;
}

inline double median(Values v) {
  std::sort(v.begin(), v.end());
  const size_t h = v.size() / 2;
  return v.size() % 2 ? v[h] : (v[h - 1] + v[h]) / 2.0;
}

inline double one_step_biweight(const Values& v) {
  const double m = median(v);
  Values d;
  for (double x : v) d.push_back(std::fabs(x - m));
  const double s = median(d);
  double weights = 0.0, weighted = 0.0;
  for (double x : v) {
    // The 1e-6 keeps the divisor above 0 when more than half the values are equal. For 1, 2, 3, 4,
    // 100 the median is 3 and s is 1, so the reach is about 9; 100 gets u of about 10.8 and no
    // weight, and the mean is about 2.53.
    const double u = (x - m) / (9.0 * s + 1e-6);
    const double w = std::fabs(u) <= 1.0 ? (1.0 - u * u) * (1.0 - u * u) : 0.0;
    weights += w;
    weighted += w * x;
  }
  return weighted / weights;
}

inline double spearman(const Values& x, const Values& y) {
  auto ranks = [](const Values& v) {
    Values r;
    for (double a : v) {
      double below = 0.0, equal = 0.0;
      // Tied values share the mean of their ranks. equal counts the value itself, so 3, 5, 5, 8
      // get 1, 2.5, 2.5 and 4.
      for (double b : v) below += b < a, equal += b == a;
      r.push_back(below + (equal + 1.0) / 2.0);
    }
    return r;
  };
  const Values a = ranks(x), b = ranks(y);
  const double ma = mean_of(a), mb = mean_of(b);
  double sab = 0.0, saa = 0.0, sbb = 0.0;
  for (size_t i = 0; i < a.size(); ++i) {
    sab += (a[i] - ma) * (b[i] - mb), saa += (a[i] - ma) * (a[i] - ma), sbb += (b[i] - mb) * (b[i] - mb);
  }
  // Plain correlation of the ranks. The sums need no division by n, as it would cancel.
  return sab / std::sqrt(saa * sbb);
}

// Steps 1 to 4 over the series, each series' values by year.
inline std::vector<double> rho_by_definition(const std::vector<dating::ReadValues>& series,
                                             std::vector<size_t>& orders) {
  std::vector<std::map<int64_t, double>> by_year;
  for (const dating::ReadValues& s : series) {
    const double m = mean_of(s.values);
    Values y;
    for (double w : s.values) y.push_back(w / m);
    size_t order = 0;
    const Values v = whitened(y, order);
    // Appended, not replaced: orders lines up with series only if the caller passes it in empty.
    orders.push_back(order);
    std::map<int64_t, double> years;
    // Whitening with order 3 makes a series from 1200 begin at 1203.
    for (size_t i = 0; i < v.size(); ++i) years[s.first_year + int64_t(order + i)] = v[i];
    by_year.push_back(years);
  }
  std::vector<double> rho;
  for (size_t k = 0; k < series.size(); ++k) {
    Values own, master;
    for (const auto& [year, value] : by_year[k]) {
      Values others;
      for (size_t j = 0; j < series.size(); ++j) {
        if (j != k && by_year[j].count(year)) others.push_back(by_year[j].at(year));
      }
      // A year that no other series covers is left out of both lists, which keeps own and master
      // paired year for year.
      if (others.empty()) continue;
      own.push_back(value);
      master.push_back(one_step_biweight(others));
    }
    rho.push_back(spearman(own, master));
  }
  return rho;
}

}  // namespace dating_testing
