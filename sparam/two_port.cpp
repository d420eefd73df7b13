#include "sparam/two_port.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

namespace rafton::sparam::two_port {

namespace {

// How far below 0 a radicand may lie, relative to the size of its terms, and
// still count as 0. The gain and noise radicands cancel to a few parts in
// 1e16 at a circle of radius 0; the match radicand is read where K passed a
// single-precision test, so it may lie below 0 by a few parts in ten million.
constexpr double kGainRootTolerance = 1e-9;
constexpr double kMatchRootTolerance = 1e-6;
// B and C of the match are sums of terms of the size of 1 + |S11|² + |S22|²
// + |Δ|²; at a few hundred rounding steps of that they are noise, not values.
constexpr double kRoundingLevel = 512.0 * DBL_EPSILON;

// √x for a radicand that may lie below 0 by rounding; empty where it lies
// clearly below.
std::optional<double> RootWithin(double radicand, double scale, double tolerance) {
  if (radicand >= 0.0) return std::sqrt(radicand);
  if (radicand >= -tolerance * scale) return 0.0;
  return std::nullopt;
}

Complex MatchNumerator(const SMatrix2& s, Port port) {
  const Complex d = Delta(s);
  return port == Port::In ? s.s11 - d * std::conj(s.s22) : s.s22 - d * std::conj(s.s11);
}

// Twice the double precision, for the terms of the circles' denominators
// and centres: a value as the unevaluated sum hi + lo. Products are split
// exactly with fused multiply-adds and sums with their rounding errors, so
// that a polynomial in the data keeps its digits where its terms cancel to
// far below their size (|S11|² − |Δ|² of a device with |S22| of 1 to the last
// bit, or of a ladder deep in its stopband).
struct TwinDouble {
  double hi = 0.0;
  double lo = 0.0;
};
TwinDouble TwinSum(double a, double b) {
  const double sum = a + b;
  const double bb = sum - a;
  return {sum, (a - (sum - bb)) + (b - bb)};
}
TwinDouble TwinNormalised(double hi, double lo) {
  const double sum = hi + lo;
  return {sum, lo - (sum - hi)};
}
TwinDouble TwinProduct(double a, double b) {
  const double p = a * b;
  return {p, std::fma(a, b, -p)};
}
TwinDouble operator+(TwinDouble a, TwinDouble b) {
  TwinDouble s = TwinSum(a.hi, b.hi);
  const TwinDouble t = TwinSum(a.lo, b.lo);
  s = TwinNormalised(s.hi, s.lo + t.hi);
  return TwinNormalised(s.hi, s.lo + t.lo);
}
TwinDouble operator-(TwinDouble a) { return {-a.hi, -a.lo}; }
TwinDouble operator-(TwinDouble a, TwinDouble b) { return a + (-b); }
TwinDouble operator*(TwinDouble a, TwinDouble b) {
  const TwinDouble p = TwinProduct(a.hi, b.hi);
  return TwinNormalised(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}
TwinDouble Twin(double v) { return {v, 0.0}; }

struct TwinComplex {
  TwinDouble re;
  TwinDouble im;
};
TwinComplex Twin(Complex v) { return {Twin(v.real()), Twin(v.imag())}; }
TwinComplex operator+(const TwinComplex& a, const TwinComplex& b) { return {a.re + b.re, a.im + b.im}; }
TwinComplex operator*(const TwinComplex& a, const TwinComplex& b) {
  return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}
TwinComplex Conj(const TwinComplex& a) { return {a.re, -a.im}; }
TwinDouble Norm(const TwinComplex& a) { return a.re * a.re + a.im * a.im; }
TwinDouble Norm(Complex a) { return TwinProduct(a.real(), a.real()) + TwinProduct(a.imag(), a.imag()); }
Complex Rounded(const TwinComplex& a) { return {a.re.hi + a.re.lo, a.im.hi + a.im.lo}; }
double Rounded(TwinDouble a) { return a.hi + a.lo; }

// |z| in twice the double precision: the square root of |z|² refined by one
// Newton step, z scaled by a power of 2 (exactly) to a magnitude near 1 so
// that |z|² neither underflows nor overflows.
TwinDouble TwinMagnitude(const TwinComplex& z) {
  const double approx = std::abs(Rounded(z));
  if (!(approx > 0.0) || !std::isfinite(approx)) return Twin(approx);
  const int e = std::ilogb(approx);
  const auto scaled = [e](TwinDouble v) { return TwinDouble{std::scalbn(v.hi, -e), std::scalbn(v.lo, -e)}; };
  const TwinDouble n = Norm(TwinComplex{scaled(z.re), scaled(z.im)});
  const double root = std::sqrt(n.hi);
  const TwinDouble square = TwinProduct(root, root);
  const double step = ((n.hi - square.hi) - square.lo + n.lo) / (2.0 * root);
  const TwinDouble m = TwinNormalised(root, step);
  return {std::scalbn(m.hi, e), std::scalbn(m.lo, e)};
}

// a / b to double precision from operands in twice it, with one correction
// step, so that the quotient is rounded once from its exact value.
double TwinQuotient(TwinDouble a, TwinDouble b) {
  const double q = a.hi / b.hi;
  if (!std::isfinite(q)) return q;
  return q + Rounded(a - b * Twin(q)) / b.hi;
}

bool IsFinite(Complex z) { return std::isfinite(z.real()) && std::isfinite(z.imag()); }

// ---- the data's own values of the terms that cancel ------------------------

// A real number held exactly as a sum of doubles of increasing magnitude that
// do not overlap (Shewchuk's expansions): products split exactly with fused
// multiply-adds, sums with their rounding errors. The Rollett numerator and B
// of a lossless or nearly lossless two-port are polynomials in the data whose
// terms cancel to far below their size; held so, they are the data's own to
// the last bit, whatever the rounding of their terms (a product below about
// 2^-969 keeps only what the subnormal range holds of it).
class Exact {
 public:
  Exact() = default;
  // Only the parts in use are copied: the rest of the room holds nothing.
  Exact(const Exact& f) : count_(f.count_) { std::copy_n(f.parts_.begin(), f.count_, parts_.begin()); }
  Exact& operator=(const Exact& f) {
    count_ = f.count_;
    std::copy_n(f.parts_.begin(), f.count_, parts_.begin());
    return *this;
  }
  explicit Exact(double v) {
    if (v != 0.0) parts_[count_++] = v;
  }
  static Exact Product(double a, double b) {
    Exact r;
    r.AddProduct(a, b);
    return r;
  }
  // Grows the expansion by b in place: each part's sum with the running
  // total leaves its exact error behind it.
  Exact& operator+=(double b) {
    if (count_ == kCapacity) Compress();
    // Only parts beyond the double range keep the room full: they carry no
    // digits, and their sum (an infinity or NaN) stands for them.
    if (count_ == kCapacity) {
      double v = 0.0;
      for (std::size_t i = 0; i < count_; ++i) v += parts_[i];
      parts_[0] = v;
      count_ = 1;
    }
    std::size_t kept = 0;
    double q = b;
    for (std::size_t i = 0; i < count_; ++i) {
      const double part = parts_[i];
      const double sum = q + part;
      const double bb = sum - q;
      const double error = (q - (sum - bb)) + (part - bb);
      if (error != 0.0) parts_[kept++] = error;
      q = sum;
    }
    count_ = kept;
    if (q != 0.0) parts_[count_++] = q;
    return *this;
  }
  Exact& operator+=(const Exact& f) {
    for (std::size_t i = 0; i < f.count_; ++i) *this += f.parts_[i];
    return *this;
  }
  Exact& operator-=(const Exact& f) {
    for (std::size_t i = 0; i < f.count_; ++i) *this += -f.parts_[i];
    return *this;
  }
  // a·b split exactly into its rounded product and that rounding's error.
  void AddProduct(double a, double b) {
    const double p = a * b;
    *this += std::fma(a, b, -p);
    *this += p;
  }
  // Each row compressed as it is added, so that the sum stays as short as
  // the number it holds (a few parts) rather than growing with every row.
  Exact operator*(const Exact& f) const {
    Exact r;
    for (std::size_t j = 0; j < f.count_; ++j) {
      for (std::size_t i = 0; i < count_; ++i) r.AddProduct(parts_[i], f.parts_[j]);
      r.Compress();
    }
    return r;
  }
  Exact operator*(double b) const {
    Exact r;
    for (std::size_t i = 0; i < count_; ++i) r.AddProduct(parts_[i], b);
    return r;
  }
  // Times 2^k, exactly (within the double range).
  Exact Scaled(int k) const {
    Exact r = *this;
    for (std::size_t i = 0; i < r.count_; ++i) r.parts_[i] = std::scalbn(r.parts_[i], k);
    return r;
  }
  // The same number in as few parts as hold it (Shewchuk's compression).
  void Compress() {
    if (count_ < 2) return;
    std::array<double, kCapacity> g{};
    std::size_t bottom = count_ - 1;
    double q = parts_[bottom];
    for (std::size_t i = count_ - 1; i-- > 0;) {
      const double sum = q + parts_[i];
      const double small = parts_[i] - (sum - q);
      if (small != 0.0) {
        g[bottom--] = sum;
        q = small;
      } else {
        q = sum;
      }
    }
    g[bottom] = q;
    const std::size_t top = count_;
    count_ = 0;
    for (std::size_t i = bottom + 1; i < top; ++i) {
      const double sum = g[i] + q;
      const double small = q - (sum - g[i]);
      if (small != 0.0) parts_[count_++] = small;
      q = sum;
    }
    if (q != 0.0) parts_[count_++] = q;
  }
  // The nearest double but for a step: the compressed parts summed from the
  // smallest.
  double Value() const {
    Exact c = *this;
    c.Compress();
    double v = 0.0;
    for (std::size_t i = 0; i < c.count_; ++i) v += c.parts_[i];
    return v;
  }
  bool IsFinite() const {
    return std::all_of(parts_.begin(), parts_.begin() + count_, [](double part) { return std::isfinite(part); });
  }

 private:
  // Room for a few rows of a product before they are compressed. A
  // compressed expansion's parts do not overlap, so any double-range number
  // takes at most 41 of them, and a full expansion is compressed before it
  // grows.
  static constexpr std::size_t kCapacity = 64;
  std::array<double, kCapacity> parts_{};
  std::size_t count_ = 0;
};

Exact ExactNorm(Complex z) {
  Exact n = Exact::Product(z.real(), z.real());
  n += Exact::Product(z.imag(), z.imag());
  return n;
}

// |z| as a mantissa m and an exponent, |z| = m·2^exponent: the components
// scaled by a power of 2 first, so that a magnitude below the normal range
// keeps its digits.
double MagnitudeOf(Complex z, int& exponent) {
  exponent = 0;
  const double largest = std::max(std::abs(z.real()), std::abs(z.imag()));
  if (!(largest > 0.0) || !std::isfinite(largest)) return std::abs(z);
  exponent = std::ilogb(largest);
  return std::abs(Complex(std::scalbn(z.real(), -exponent), std::scalbn(z.imag(), -exponent)));
}

// What an entry's own rounding is, as a part of its magnitude: a double
// stands for any value within half a step of it, and an entry worked out by
// a simulator (a quotient of sums) carries a few such steps. Four half steps
// keep a lossless series element's B1 at 0 and leave B1 = 3.65e-13 beside
// terms of 4 its sign.
constexpr double kEntryRounding = 4.0 * (DBL_EPSILON / 2.0);

// The terms whose parts cancel for a lossless or nearly lossless two-port,
// each as the doubles of S hold it. Entries beyond 2^200 are first scaled,
// exactly, by 2^-e, and every term is given divided by 4^e (the deficit of
// |S12'·S21'|² by 16^e), so that entries up to the double range's edge keep
// their K, B1 and B2 where their squares leave it:
//   n      = N/4^e with N = 1 − |S11|² − |S22|² + |Δ|² (4^-e − |S11'|² − |S22'|² + 4^e|Δ'|²),
//   b1, b2 = B1/4^e, B2/4^e,
//   excess = (N − 2|S12·S21|)/4^e, K − 1 times 2|S12·S21|, from the exact
//            N² − 4|S12|²|S21|² (its sign that of K − 1 where N > 0),
// and the bound of what the entries' own rounding (u = kEntryRounding of
// each) can move B by, to first order, over 4^e:
// 2u(|S11|² + |S22|² + 2|Δ|(|S11||S22| + |S12||S21|)). deltaOverflows where
// 4^e|Δ'|² leaves the double range (N and −B beyond it).
struct DataTerms {
  int e = 0;
  double n = 0.0;
  double b1 = 0.0;
  double b2 = 0.0;
  double excess = 0.0;
  double loop = 0.0;  // |S12'||S21'|
  // |S12'| = m12·2^e12 and |S21'| = m21·2^e21 (MagnitudeOf), for K.
  double m12 = 0.0, m21 = 0.0;
  int e12 = 0, e21 = 0;
  double bBound = 0.0;
  bool deltaOverflows = false;
  bool oneBelowRange = false;  // n, b1 and b2 without the 1
  // A term at the scale of S.
  double Unscaled(double term) const { return std::scalbn(term, 2 * e) + (oneBelowRange ? 1.0 : 0.0); }
};
DataTerms WorkDataTerms(const SMatrix2& s) {
  const double largest = std::max({std::abs(s.s11.real()), std::abs(s.s11.imag()), std::abs(s.s12.real()),
                                   std::abs(s.s12.imag()), std::abs(s.s21.real()), std::abs(s.s21.imag()),
                                   std::abs(s.s22.real()), std::abs(s.s22.imag())});
  DataTerms t;
  t.e = largest > 0x1p200 ? std::ilogb(largest) : 0;
  const int e = t.e;
  const auto scaled = [e](Complex z) { return Complex(std::scalbn(z.real(), -e), std::scalbn(z.imag(), -e)); };
  const Complex s11 = scaled(s.s11), s12 = scaled(s.s12), s21 = scaled(s.s21), s22 = scaled(s.s22);
  Exact dre = Exact::Product(s11.real(), s22.real());
  dre -= Exact::Product(s11.imag(), s22.imag());
  dre -= Exact::Product(s12.real(), s21.real());
  dre += Exact::Product(s12.imag(), s21.imag());
  Exact dim = Exact::Product(s11.real(), s22.imag());
  dim += Exact::Product(s11.imag(), s22.real());
  dim -= Exact::Product(s12.real(), s21.imag());
  dim -= Exact::Product(s12.imag(), s21.real());
  dre.Compress();
  dim.Compress();
  Exact deltaNorm = dre * dre;
  deltaNorm += dim * dim;
  const double deltaMagnitude = std::scalbn(std::sqrt(deltaNorm.Value()), 2 * e);
  deltaNorm = deltaNorm.Scaled(2 * e);
  t.m12 = MagnitudeOf(s12, t.e12);
  t.m21 = MagnitudeOf(s21, t.e21);
  t.loop = std::scalbn(t.m12 * t.m21, t.e12 + t.e21);
  const double m11 = std::abs(s11), m22 = std::abs(s22);
  const Exact n11 = ExactNorm(s11), n22 = ExactNorm(s22);
  t.bBound = 2.0 * kEntryRounding * (m11 * m11 + m22 * m22 + 2.0 * deltaMagnitude * (m11 * m22 + t.loop));
  if (!deltaNorm.IsFinite() || !std::isfinite(deltaMagnitude)) {
    t.deltaOverflows = true;
    t.n = std::numeric_limits<double>::infinity();
    t.b1 = t.b2 = -std::numeric_limits<double>::infinity();
    t.excess = std::numeric_limits<double>::infinity();
    return t;
  }
  // 4^-e, beyond the subnormal range for entries beyond about 2^537: there
  // the 1 is left out and added at the scale of S, where the rest, if not
  // 0, outweighs it by far (its products of entries below 1 are steps of
  // 2^-1074 at least).
  t.oneBelowRange = 2 * e > 1074;
  const Exact one(t.oneBelowRange ? 0.0 : std::scalbn(1.0, -2 * e));
  Exact n = one;
  n -= n11;
  n -= n22;
  n += deltaNorm;
  Exact b1 = one;
  b1 += n11;
  b1 -= n22;
  b1 -= deltaNorm;
  Exact b2 = one;
  b2 += n22;
  b2 -= n11;
  b2 -= deltaNorm;
  t.n = n.Value();
  t.b1 = b1.Value();
  t.b2 = b2.Value();
  // N − 2|S12·S21| = (N² − 4|S12|²|S21|²) / (N + 2|S12·S21|) where N > 0;
  // K is negative, below 1, otherwise.
  if (t.n > 0.0) {
    n.Compress();
    Exact d = n * n;
    d -= (ExactNorm(s12) * ExactNorm(s21)) * 4.0;
    t.excess = d.Value() / (t.n + 2.0 * t.loop);
  } else {
    t.excess = t.n - 2.0 * t.loop;
  }
  return t;
}

// The cells and the match of one point ask for its data's terms several
// times over; a point that needs them (a lossless one) is worked once per
// thread, the entries compared bit for bit.
[[gnu::noinline]] DataTerms DataTermsOf(const SMatrix2& s) {
  thread_local SMatrix2 lastEntries{};
  thread_local DataTerms lastTerms;
  thread_local bool held = false;
  if (held && std::memcmp(&lastEntries, &s, sizeof s) == 0) return lastTerms;
  lastTerms = WorkDataTerms(s);
  lastEntries = s;
  held = true;
  return lastTerms;
}

// The numerator as double precision gives it settles K where the bound of
// its rounding (a few steps of each term, and Δ's own, of a few steps of
// (|S11|² + |S22|²)/2 + |S12·S21|, carried into |Δ|² with 2|Δ| bounded by
// 1 + |Δ|²) leaves it nine digits; anything else is worked from the data.
bool NumeratorSettled(double num, double a11, double a22, double ad, double loop) {
  const double terms = 1.0 + a11 + a22 + ad;
  const double roughDeltaError = 2.0 * DBL_EPSILON * (0.5 * (a11 + a22) + loop);
  const double roughError = 4.0 * DBL_EPSILON * terms + roughDeltaError * (1.0 + ad + roughDeltaError);
  return roughError <= 0x1p-30 * std::abs(num) && std::isfinite(roughError);
}

bool EntriesFinite(const SMatrix2& s) { return IsFinite(s.s11) && IsFinite(s.s12) && IsFinite(s.s21) && IsFinite(s.s22); }

// K = n / (2|S12'||S21'|) from the data's terms: ±infinity where S12 or S21
// is 0 under a numerator that is not, empty for 0/0.
std::optional<double> KOfDataTerms(const DataTerms& t) {
  if (t.deltaOverflows) return std::numeric_limits<double>::infinity();
  if (t.m12 > 0.0 && t.m21 > 0.0) return std::scalbn(t.n / (2.0 * t.m12 * t.m21), -t.e12 - t.e21);
  if (t.n != 0.0) return std::copysign(std::numeric_limits<double>::infinity(), t.n);
  return std::nullopt;
}

// The numerator N and K of S as its doubles hold them: from double
// precision where it settles them, else from the data's terms (N beyond the
// double range is the infinity of its sign, while K, worked at the scale of
// the entries, keeps its value).
struct NumeratorAndK {
  double numerator;
  std::optional<double> k;
};
NumeratorAndK NumeratorAndKOf(const SMatrix2& s, double a11, double a22, double ad, double loop) {
  const double num = 1.0 - a11 - a22 + ad;
  if (NumeratorSettled(num, a11, a22, ad, loop)) {
    if (loop >= 0x1p-960 && std::isfinite(loop)) return {num, num / (2.0 * loop)};
    // No transmission one way: K is the infinity of N's sign.
    if (s.s12 == Complex(0.0, 0.0) || s.s21 == Complex(0.0, 0.0))
      return {num, std::copysign(std::numeric_limits<double>::infinity(), num)};
  }
  if (!EntriesFinite(s)) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return {nan, nan};
  }
  const DataTerms t = DataTermsOf(s);
  return {t.deltaOverflows ? t.n : t.Unscaled(t.n), KOfDataTerms(t)};
}

// B of the port whose reflection is own (B1 for S11, B2 for S22),
// 1 + |own|² − |other|² − |Δ|², as the data hold it, or 0 where it lies
// within what the entries' own rounding can move it by (its side of 0 is
// then not the data's to tell); beyond the double range the infinity of
// its sign (the −|Δ|² of entries beyond about 1e77). value gives the data's
// B even there.
double AuxiliaryFactorOfData(const SMatrix2& s, Port port, bool value) {
  if (!EntriesFinite(s)) return std::numeric_limits<double>::quiet_NaN();
  const DataTerms t = DataTermsOf(s);
  const double b = port == Port::In ? t.b1 : t.b2;
  if (t.deltaOverflows) return b;
  if (!value && !(std::abs(b) > t.bBound)) return 0.0;
  return t.Unscaled(b);
}

// B1 and B2 from |own|², |other|², |Δ|² and |S12·S21| as double precision
// gives them, where the bound of its rounding (a few steps of each term, and
// Δ's own, of a few steps of |S11·S22| + |S12·S21|, carried into |Δ|²) leaves
// it nine digits: far beyond what the entries' rounding can move it by. Any
// other B is worked from the data's own terms.
double AuxiliaryFactor(const SMatrix2& s, Port port, double own, double other, double delta, double loop,
                       bool value = false) {
  const double b = 1.0 + own - other - delta;
  const double terms = 1.0 + own + other + delta;
  // First with |S11·S22| and 2|Δ| bounded by (|S11|² + |S22|²)/2 and
  // 1 + |Δ|², which leaves the square roots to the rare B it does not
  // settle.
  const double roughDeltaError = 2.0 * DBL_EPSILON * (0.5 * (own + other) + loop);
  const double roughError = 4.0 * DBL_EPSILON * terms + roughDeltaError * (1.0 + delta + roughDeltaError);
  if (roughError <= 0x1p-30 * std::abs(b)) return b;
  const double deltaError = 2.0 * DBL_EPSILON * (std::sqrt(own * other) + loop);
  const double error = 4.0 * DBL_EPSILON * terms + deltaError * (2.0 * std::sqrt(delta) + deltaError);
  if (error <= 0x1p-30 * std::abs(b)) return b;
  return AuxiliaryFactorOfData(s, port, value);
}

// The terms of the circles of one plane (own port S11 for the source plane,
// S22 for the load plane), each worked in twice the double precision from
// the data as read:
//   den   = |own|² − |Δ|²,
//   rest  = 1 − |other|²,
//   c     = C = own − Δ·conj(other), and
//   reach = |C| + |S12·S21|, the divisor of the contour's foot,
// and loop = |S12·S21| in double precision. Δ itself is worked in twice the
// precision, its products split exactly, so that it keeps its digits where it
// is small beside them (a ladder deep in its stopband, or entries far beyond
// any device whose products cancel): a form of terms of the fourth power of
// the entries would leave den to the rounding of those terms once |Sij|²
// passes about 1e16. The foot rest / reach of entries as large lies within
// 1/|Sij| of the rim: only their quotient in twice the precision keeps it
// there. Terms beyond the double range are not finite, and the circles built
// on them report an overflow.
struct PlaneTerms {
  TwinDouble den;
  TwinDouble rest;
  Complex c;
  double loop;
  TwinDouble reach;
};
PlaneTerms PlaneTermsOf(const SMatrix2& s, Port port) {
  const Complex own = port == Port::In ? s.s11 : s.s22;
  const Complex other = port == Port::In ? s.s22 : s.s11;
  const TwinComplex delta = Twin(s.s11) * Twin(s.s22) + Twin(-s.s12) * Twin(s.s21);
  const TwinDouble rest = Twin(1.0) - Norm(other);
  const TwinDouble den = Norm(own) - Norm(delta);
  const TwinComplex c = Twin(own) + Twin(-std::conj(other)) * delta;
  const TwinDouble reach = TwinMagnitude(c) + TwinMagnitude(Twin(s.s12) * Twin(s.s21));
  return {den, rest, Rounded(c), std::abs(s.s12 * s.s21), reach};
}

// Whether a plane's terms lie within the double range: entries far beyond
// any device (|Sij|² or |Δ|² beyond it) leave them infinite or not numbers.
bool WithinRange(const PlaneTerms& t) {
  return std::isfinite(Rounded(t.den)) && std::isfinite(Rounded(t.rest)) && std::isfinite(t.c.real()) &&
         std::isfinite(t.c.imag()) && std::isfinite(t.loop) && std::isfinite(Rounded(t.reach));
}

// The unit normal of a plane's circles, conj(C)/|C|; along the real axis
// where C is 0 (the circle is then centred on the origin, and any direction
// is its own).
Complex NormalOf(Complex c) {
  const double m = std::abs(c);
  return m > 0.0 && std::isfinite(m) ? std::conj(c) / m : Complex(1.0, 0.0);
}

// Whether a denominator is that of a lossless two-port and no more than the
// rounding of its data: a stability circle that is the unit circle, a gain
// circle that is the whole plane.
bool LosslessRoundingDenominator(const SMatrix2& s, double den, double scale) {
  return std::abs(den) <= kRoundingLevel * scale && LosslessWithinRounding(s);
}

// A gain level as the normalised gain g = G/|S21|² held in two weights,
// g = weights.g / weights.one with the larger of them 1: every term of a
// gain circle is a sum of the two, so that none of them leaves the double
// range however large g is (a near-unilateral device's MSG can lie beyond
// it) or however small.
struct GainWeights {
  double one;
  double g;
};
GainWeights WeightsOfRatio(double a21, double gainRatio) {
  const double g = gainRatio / a21;
  return g <= 1.0 ? GainWeights{1.0, g} : GainWeights{a21 / gainRatio, 1.0};
}
GainWeights WeightsOfDb(double a21, double levelDb) {
  const double ratio = std::pow(10.0, levelDb / 10.0);
  if (std::isfinite(ratio) && ratio > 0.0) return WeightsOfRatio(a21, ratio);
  // G itself beyond the double range: ln g = ln(10)·level/10 − ln|S21|².
  const double lnG = std::log(10.0) * (levelDb / 10.0) - std::log(a21);
  return lnG <= 0.0 ? GainWeights{1.0, std::exp(lnG)} : GainWeights{std::exp(-lnG), 1.0};
}

// What a gain circle is built on: the plane's terms, the denominator
// 1 + g(|S11|² − |Δ|²) (|S22|² for the load plane) times the weight of 1,
// whether its centre is at infinity (the denominator 0, or a lossless
// two-port's no more than rounding: its circle of MSG is the whole plane),
// and whether the terms lie within the double range.
struct GainCircleBase {
  PlaneTerms terms;
  double den;
  bool atInfinity;
  bool withinRange;
};
GainCircleBase GainCircleBaseOf(const SMatrix2& s, Port port, const GainWeights& w) {
  const PlaneTerms t = PlaneTermsOf(s, port);
  const double den = Rounded(Twin(w.one) + Twin(w.g) * t.den);
  const double own = port == Port::In ? std::norm(s.s11) : std::norm(s.s22);
  const bool lossless = LosslessRoundingDenominator(s, den, w.one + w.g * (own + std::norm(Delta(s))));
  return {t, den, den == 0.0 || lossless, WithinRange(t) && std::isfinite(den)};
}

Complex GainCentreOf(const GainCircleBase& base, const GainWeights& w) {
  return w.g * std::conj(base.terms.c) / base.den;
}

CircleResult GainCircleOf(const SMatrix2& s, Port port, const GainWeights& w) {
  const GainCircleBase base = GainCircleBaseOf(s, port, w);
  if (!base.withinRange) return {std::nullopt, NoCircle::BeyondRange, std::nullopt};
  const PlaneTerms& t = base.terms;
  // 1 − 2K·g|S12·S21| + (g|S12·S21|)² with 2K|S12·S21| as the Rollett
  // numerator (1 − |other|²) − (|own|² − |Δ|²), so that a K beyond the
  // number range (S12·S21 of 0 or underflowed) leaves the radius its limit,
  // the unilateral circle; times the weight of 1 squared.
  const double num = Rounded(t.rest - t.den);
  const double gl = w.g * t.loop;
  double kgl = num * w.g * w.one;
  // Entries whose |own|² and |other|² are each within the double range but
  // not their sum: g·N at the entries' scale, N/4^e times g·4^e.
  if (!std::isfinite(num) && std::isfinite(Rounded(t.rest)) && std::isfinite(Rounded(t.den))) {
    const DataTerms d = DataTermsOf(s);
    kgl = d.n * std::scalbn(w.g, 2 * d.e) * w.one;
  }
  const std::optional<double> root = RootWithin(w.one * w.one - kgl + gl * gl,
                                                w.one * w.one + std::abs(kgl) + gl * gl, kGainRootTolerance);
  if (!root) return {std::nullopt, NoCircle::Unreachable, std::nullopt};
  // The contour: the foot at (g(1 − |other|²) − 1) / (g|C| + root) along
  // conj(C)/|C| (the centre's distance less the radius, signed as the
  // denominator, worked without their difference), the curvature
  // den / root.
  const double reach = w.g * std::abs(t.c) + *root;
  std::optional<Contour> contour;
  if (reach > 0.0 && std::isfinite(reach)) {
    const double foot = Rounded(Twin(w.g) * t.rest - Twin(w.one)) / reach;
    contour = Contour{NormalOf(t.c) * foot, NormalOf(t.c), base.den == 0.0 ? 0.0 : base.den / *root, foot};
  }
  // However small, the denominator is the data's own, worked in twice the
  // precision: a two-port lossless to within the rounding of its data but
  // not exactly (a lossy ladder deep in its stopband) has its circles.
  if (base.den == 0.0) {
    // Only a denominator of 0 with C not 0 leaves a line within reach.
    if (!(std::abs(t.c) > 0.0)) contour.reset();
    return {std::nullopt, NoCircle::AtInfinity, contour};
  }
  return {Circle{GainCentreOf(base, w), *root / std::abs(base.den)}, NoCircle::None, contour};
}

// ln|z| of a magnitude m = |z| as std::abs gives it. Below the normal range
// (or beyond the double range) m keeps only part of its digits, or none: the
// components are then scaled by a power of 2, exactly, to where their
// magnitude is a normal number, and the scale's logarithm added back.
double LogMagnitude(Complex z, double m) {
  if (m >= DBL_MIN && std::isfinite(m)) return std::log(m);
  // Zero, infinite and not-a-number components have no power of 2 to scale
  // by (their ilogb is a sentinel, not an exponent): their logarithm is m's.
  if (!std::isfinite(z.real()) || !std::isfinite(z.imag()) || (z.real() == 0.0 && z.imag() == 0.0))
    return std::log(m);
  const int exponent = std::ilogb(std::max(std::abs(z.real()), std::abs(z.imag())));
  const Complex scaled(std::scalbn(z.real(), -exponent), std::scalbn(z.imag(), -exponent));
  return std::log(std::abs(scaled)) + exponent * std::log(2.0);
}

// μ from the data, where its terms cancel: 1 − |own|² exactly and the rest
// in twice the precision, the quotient rounded once; den is the divisor as
// rounded, for the quotient's limits. Apart from the common case, which it
// would only burden.
[[gnu::noinline]] double GeometricOfData(const SMatrix2& s, Port own, double& num, double& den) {
  const Complex ownS = own == Port::In ? s.s11 : s.s22;
  const Complex otherS = own == Port::In ? s.s22 : s.s11;
  Exact exact(1.0);
  exact -= ExactNorm(ownS);
  const double hi = exact.Value();
  exact += -hi;
  const TwinDouble numT{hi, exact.Value()};
  const TwinComplex deltaT = Twin(s.s11) * Twin(s.s22) + Twin(-s.s12) * Twin(s.s21);
  const TwinComplex cT = Twin(otherS) + Twin(-std::conj(ownS)) * deltaT;
  const TwinDouble denT = TwinMagnitude(Twin(s.s12) * Twin(s.s21)) + TwinMagnitude(cT);
  num = hi;
  den = Rounded(denT);
  return den != 0.0 && std::isfinite(den) ? TwinQuotient(numT, denT) : std::numeric_limits<double>::quiet_NaN();
}

// μ of the port whose reflection is own: (1 − |own|²) / (|S12·S21| + |other − conj(own)·Δ|),
// from |own|², |other|², |Δ|² and |S12·S21|. Where |own| is 1 but for a few parts in 1e6, or
// other − conj(own)·Δ cancels as far (a nearly lossless two-port, whose μ is
// 1 to the last digits, and one deep in its stopband, where both are as small
// as |S21|²), μ is worked from the data: 1 − |own|² exactly, the rest in
// twice the precision, and the quotient rounded once, so that its side of 1
// is the data's.
std::optional<double> GeometricOf(const SMatrix2& s, Port own, double ownNorm, double otherNorm, double deltaNorm,
                                  double loop, Complex delta) {
  const Complex ownS = own == Port::In ? s.s11 : s.s22;
  const Complex otherS = own == Port::In ? s.s22 : s.s11;
  double num = 1.0 - ownNorm;
  const Complex c = otherS - std::conj(ownS) * delta;
  // |c| against |other| + |own||Δ|, in squares: (a + b)² ≤ 2(a² + b²).
  const bool cancels = !(std::norm(c) > 0x1p-39 * (otherNorm + ownNorm * deltaNorm));
  const bool numCancels = !(std::abs(num) > 0x1p-20 * (1.0 + ownNorm));
  double den;
  if ((cancels || numCancels) && EntriesFinite(s) && std::isfinite(ownNorm)) {
    const double mu = GeometricOfData(s, own, num, den);
    if (!std::isnan(mu)) return mu;
  } else {
    den = loop + std::abs(c);
  }
  if (den == 0.0) {
    if (num > 0.0) return std::numeric_limits<double>::infinity();
    return std::nullopt;
  }
  return num / den;
}

// MAG from |S21|², the Rollett numerator and |S12·S21|.
std::optional<double> MaxAvailableGainOf(double a21, double num, double loop) {
  if (a21 == 0.0) return std::nullopt;
  if (!(num > 0.0)) return std::nullopt;
  // 1/K = den/num; K >= 1 puts it in [0, 1].
  const double invK = 2.0 * loop / num;
  const std::optional<double> root = RootWithin((1.0 - invK) * (1.0 + invK), 1.0, kGainRootTolerance);
  if (!root) return std::nullopt;
  return 2.0 * a21 / (num * (1.0 + *root));
}

// MAG in dB, 10·ln(MAG)/ln(10) as the library forms the logarithm, from S
// and the numerator. Where |S21|² lies below the normal range (and keeps only
// part of its digits) it is 10·(ln 2 + 2 ln|S21| − ln(N(1 + √(1 − 1/K²))))
// / ln(10), with ln|S21| from the components scaled by a power of 2.
std::optional<double> MaxAvailableGainDbOf(const SMatrix2& s, double a21, double num, double loop) {
  const std::optional<double> gain = MaxAvailableGainOf(a21, num, loop);
  if (!gain) return std::nullopt;
  const double ln10 = std::log(10.0);
  if (a21 >= 0x1p-969) return 10.0 * (std::log(*gain) / ln10);
  // (1 + √(1 − 1/K²)) = 2a21 / (N·MAG), taken from the ratio's own form.
  const double invK = 2.0 * loop / num;
  const std::optional<double> root = RootWithin((1.0 - invK) * (1.0 + invK), 1.0, kGainRootTolerance);
  const double lnS21 = LogMagnitude(s.s21, std::abs(s.s21));
  return 10.0 * ((std::log(2.0) + 2.0 * lnS21 - std::log(num * (1.0 + root.value_or(0.0)))) / ln10);
}

// The maximum unilateral transducer gain from |S21|², |S11|² and |S22|².
std::optional<double> MaxUnilateralGainOf(double a21, double a11, double a22) {
  const double d1 = 1.0 - a11;
  const double d2 = 1.0 - a22;
  // A factor of 0 leaves the gain without a value: it tends to +infinity on
  // one side and is negative on the other.
  if (a21 == 0.0 || d1 == 0.0 || d2 == 0.0 || (d1 > 0.0) != (d2 > 0.0)) return std::nullopt;
  return a21 / (d1 * d2);
}

// U from S and the Rollett numerator.
std::optional<double> UnilateralPowerGainOf(const SMatrix2& s, double rollettNumerator) {
  const double num = std::norm(s.s21 - s.s12);
  const double den = rollettNumerator - 2.0 * (s.s21 * std::conj(s.s12)).real();
  if (!(num > 0.0) || !(den > 0.0)) return std::nullopt;
  return num / den;
}

}  // namespace

Complex Delta(const SMatrix2& s) { return s.s11 * s.s22 - s.s12 * s.s21; }

namespace {

NumeratorAndK NumeratorAndKOf(const SMatrix2& s) {
  return NumeratorAndKOf(s, std::norm(s.s11), std::norm(s.s22), std::norm(Delta(s)), std::abs(s.s12 * s.s21));
}

}  // namespace

double RollettNumerator(const SMatrix2& s) { return NumeratorAndKOf(s).numerator; }

std::optional<double> RollettK(const SMatrix2& s) { return NumeratorAndKOf(s).k; }

bool KExceedsOne(const SMatrix2& s) {
  if (!EntriesFinite(s)) return false;
  return DataTermsOf(s).excess > 0.0;
}

double B1(const SMatrix2& s) {
  return AuxiliaryFactor(s, Port::In, std::norm(s.s11), std::norm(s.s22), std::norm(Delta(s)), std::abs(s.s12 * s.s21));
}

double B2(const SMatrix2& s) {
  return AuxiliaryFactor(s, Port::Out, std::norm(s.s22), std::norm(s.s11), std::norm(Delta(s)), std::abs(s.s12 * s.s21));
}

double B1Value(const SMatrix2& s) {
  return AuxiliaryFactor(s, Port::In, std::norm(s.s11), std::norm(s.s22), std::norm(Delta(s)), std::abs(s.s12 * s.s21),
                         true);
}

std::optional<double> Mu1(const SMatrix2& s) {
  const Complex d = Delta(s);
  return GeometricOf(s, Port::In, std::norm(s.s11), std::norm(s.s22), std::norm(d), std::abs(s.s12 * s.s21), d);
}

std::optional<double> Mu2(const SMatrix2& s) {
  const Complex d = Delta(s);
  return GeometricOf(s, Port::Out, std::norm(s.s22), std::norm(s.s11), std::norm(d), std::abs(s.s12 * s.s21), d);
}

std::optional<double> MaxAvailableGain(const SMatrix2& s) {
  return MaxAvailableGainOf(std::norm(s.s21), RollettNumerator(s), std::abs(s.s12 * s.s21));
}

std::optional<double> MaxAvailableGainDb(const SMatrix2& s) {
  return MaxAvailableGainDbOf(s, std::norm(s.s21), RollettNumerator(s), std::abs(s.s12 * s.s21));
}

std::optional<double> MaxStableGain(const SMatrix2& s) {
  const double m21 = std::abs(s.s21);
  const double m12 = std::abs(s.s12);
  if (m21 == 0.0 || m12 == 0.0) return std::nullopt;
  return m21 / m12;
}

std::optional<double> MaxStableGainDb(const SMatrix2& s) { return MaxStableGainDb(s, std::abs(s.s12), std::abs(s.s21)); }

std::optional<double> MaxStableGainDb(const SMatrix2& s, double m12, double m21) {
  if (m21 == 0.0 || m12 == 0.0) return std::nullopt;
  const double ln10 = std::log(10.0);
  return 10.0 * (LogMagnitude(s.s21, m21) / ln10 - LogMagnitude(s.s12, m12) / ln10);
}

double TransducerGain(const SMatrix2& s) { return std::norm(s.s21); }

std::optional<double> MaxUnilateralGain(const SMatrix2& s) {
  return MaxUnilateralGainOf(std::norm(s.s21), std::norm(s.s11), std::norm(s.s22));
}

std::optional<double> UnilateralPowerGain(const SMatrix2& s) { return UnilateralPowerGainOf(s, RollettNumerator(s)); }

// |z| for a bound, where a step more of rounding than std::abs's changes
// nothing: the root of |z|² where that square is a normal number far inside
// the double range, std::abs (hypot, several times dearer) elsewhere.
namespace {
double BoundMagnitude(Complex z) {
  const double square = std::norm(z);
  return square >= 0x1p-1000 && square <= 0x1p1000 ? std::sqrt(square) : std::abs(z);
}
}  // namespace

std::optional<Complex> SimultaneousMatch(const SMatrix2& s, Port port) {
  const Complex d = Delta(s);
  const double a11 = std::norm(s.s11), a22 = std::norm(s.s22), ad = std::norm(d);
  // |S12·S21| and the sizes of C's terms below only size the bounds of
  // rounding that decide which form B and C are worked in.
  const double loop = BoundMagnitude(s.s12 * s.s21);
  const bool source = port == Port::In;
  const double own = source ? a11 : a22, other = source ? a22 : a11;
  if (!EntriesFinite(s)) return Complex(std::numeric_limits<double>::quiet_NaN(), 0.0);
  // B as the data hold it. Where B1 or B2 lies within what the entries'
  // rounding can move it by (a lossless two-port, which every source
  // matches as well as any other), the data do not tell |Δ| from 1, and
  // neither port has a match.
  const double b = AuxiliaryFactor(s, port, own, other, ad, loop);
  if (b == 0.0 || AuxiliaryFactor(s, source ? Port::Out : Port::In, other, own, ad, loop) == 0.0) return std::nullopt;
  Complex c = MatchNumerator(s, port);
  const double cTerms =
      BoundMagnitude(source ? s.s11 : s.s22) + std::sqrt(ad) * BoundMagnitude(source ? s.s22 : s.s11);
  // C = own − Δ·conj(other) cancels where the two-port is nearly lossless:
  // then in twice the precision, from the data as read.
  if (!(BoundMagnitude(c) > 0x1p-20 * cTerms)) c = PlaneTermsOf(s, port).c;
  const double cc = 4.0 * std::norm(c);
  const double disc = b * b - cc;
  if (!std::isfinite(disc)) return Complex(std::numeric_limits<double>::quiet_NaN(), 0.0);
  // B² − 4|C|² = N² − 4|S12·S21|² = 4|S12·S21|²(K² − 1): where B² and 4|C|²
  // cancel, from the data's own N² − 4|S12|²|S21|², the same for both ports.
  double radicand = disc;
  double scale = b * b + cc;
  if (!(std::abs(disc) >= 0x1p-9 * scale)) {
    const DataTerms t = DataTermsOf(s);
    radicand = std::scalbn(t.excess * (t.n + 2.0 * t.loop), 4 * t.e);
    scale = std::scalbn(t.n * t.n + 4.0 * t.loop * t.loop, 4 * t.e);
  }
  const std::optional<double> root = RootWithin(radicand, scale, kMatchRootTolerance);
  if (!root) return std::nullopt;
  // For B > 0 the root is taken as 2C* / (B + √...), which has no
  // cancellation and gives 0 for C = 0 (a device matched already).
  if (b > 0.0) return 2.0 * std::conj(c) / (b + *root);
  if (std::norm(c) == 0.0) return Complex(0.0, 0.0);
  return (b - *root) / (2.0 * c);
}

std::optional<Complex> GainCircleCentreDb(const SMatrix2& s, Port port, double levelDb) {
  const double a21 = std::norm(s.s21);
  if (a21 == 0.0 || !std::isfinite(a21)) return std::nullopt;
  const GainWeights w = WeightsOfDb(a21, levelDb);
  const GainCircleBase base = GainCircleBaseOf(s, port, w);
  if (base.atInfinity || !base.withinRange) return std::nullopt;
  return GainCentreOf(base, w);
}

CircleResult GainCircleDb(const SMatrix2& s, Port port, double levelDb) {
  const double a21 = std::norm(s.s21);
  if (a21 == 0.0) return {std::nullopt, NoCircle::AtInfinity, std::nullopt};
  if (!std::isfinite(a21)) return {std::nullopt, NoCircle::BeyondRange, std::nullopt};
  return GainCircleOf(s, port, WeightsOfDb(a21, levelDb));
}

CircleResult StabilityCircle(const SMatrix2& s, Port port) {
  const PlaneTerms t = PlaneTermsOf(s, port);
  if (!WithinRange(t)) return {std::nullopt, NoCircle::BeyondRange, std::nullopt};
  const double den = Rounded(t.den);
  const double own = port == Port::In ? std::norm(s.s11) : std::norm(s.s22);
  if (LosslessRoundingDenominator(s, den, own + std::norm(Delta(s)))) {
    return {Circle{Complex(0.0, 0.0), 1.0}, NoCircle::None, Contour{Complex(-1.0, 0.0), Complex(1.0, 0.0), 1.0, -1.0}};
  }
  // The foot at (1 − |other|²) / (|C| + |S12·S21|) along conj(C)/|C|: the
  // centre's distance less the radius, (|C| − |S12·S21|) / den, without
  // their difference (|C|² − |S12·S21|² = den·(1 − |other|²)).
  std::optional<Contour> contour;
  const double reach = Rounded(t.reach);
  if (reach > 0.0 && std::isfinite(reach)) {
    const Complex normal = NormalOf(t.c);
    const double curvature =
        t.loop > 0.0 ? den / t.loop : std::copysign(std::numeric_limits<double>::infinity(), den);
    const double foot = TwinQuotient(t.rest, t.reach);
    contour = Contour{normal * foot, normal, curvature, foot};
  }
  if (den == 0.0) return {std::nullopt, NoCircle::AtInfinity, contour};
  return {Circle{std::conj(t.c) / den, t.loop / std::abs(den)}, NoCircle::None, contour};
}

bool CircleTermsWithinRange(const SMatrix2& s, Port port) { return WithinRange(PlaneTermsOf(s, port)); }

std::optional<Line> StabilityLine(const SMatrix2& s, Port port) {
  const PlaneTerms t = PlaneTermsOf(s, port);
  const double magnitude = std::abs(t.c);
  if (!(magnitude > 0.0) || !std::isfinite(magnitude)) return std::nullopt;
  const Complex normal = std::conj(t.c) / magnitude;
  return Line{normal * TwinQuotient(t.rest, t.reach), normal};
}

bool LosslessWithinRounding(const SMatrix2& s) {
  const double a11 = std::norm(s.s11), a12 = std::norm(s.s12), a21 = std::norm(s.s21), a22 = std::norm(s.s22);
  const Complex cross = s.s11 * std::conj(s.s12) + s.s21 * std::conj(s.s22);
  const double scale = 1.0 + a11 + a12 + a21 + a22;
  // Entries whose squares leave the double range are no lossless two-port.
  if (!std::isfinite(scale)) return false;
  return std::abs(1.0 - a11 - a21) <= kRoundingLevel * scale && std::abs(1.0 - a12 - a22) <= kRoundingLevel * scale &&
         std::abs(cross) <= kRoundingLevel * scale;
}

bool PassiveWithinRounding(const SMatrix2& s) {
  // I − SᴴS = [[q1, −x], [−conj(x), q2]]; its smaller eigenvalue
  // h − √(((q1 − q2)/2)² + |x|²) with h = (q1 + q2)/2, worked as
  // det / (h + √...) where h is positive, so that it keeps its digits where
  // it is small beside the entries.
  const TwinDouble n11 = Norm(s.s11), n12 = Norm(s.s12), n21 = Norm(s.s21), n22 = Norm(s.s22);
  const double q1 = Rounded(Twin(1.0) - n11 - n21);
  const double q2 = Rounded(Twin(1.0) - n12 - n22);
  const TwinComplex x = Conj(Twin(s.s11)) * Twin(s.s12) + Conj(Twin(s.s21)) * Twin(s.s22);
  const TwinComplex delta = Twin(s.s11) * Twin(s.s22) + Twin(-s.s12) * Twin(s.s21);
  const double det = Rounded(Twin(1.0) - n11 - n12 - n21 - n22 + Norm(delta));
  const double h = 0.5 * q1 + 0.5 * q2;
  const double spread = std::hypot(0.5 * q1 - 0.5 * q2, std::abs(Rounded(x)));
  const double smaller = h > 0.0 ? det / (h + spread) : h - spread;
  const double scale = 1.0 + Rounded(n11 + n12 + n21 + n22);
  if (!std::isfinite(smaller) || !std::isfinite(scale)) return false;
  return smaller >= -kRoundingLevel * scale;
}

CircleResult NoiseCircle(const NoisePoint& noise, double figureRatio) {
  if (noise.rn == 0.0) return {std::nullopt, NoCircle::AtInfinity, std::nullopt};
  const double fmin = std::pow(10.0, noise.nfMinDb / 10.0);
  const double n = (figureRatio - fmin) * std::norm(1.0 + noise.gammaOpt) / (4.0 * noise.rn);
  const double rest = 1.0 - std::norm(noise.gammaOpt);
  const double den = 1.0 + n;
  if (den == 0.0) return {std::nullopt, NoCircle::AtInfinity, std::nullopt};
  const std::optional<double> root = RootWithin(n * n + n * rest, n * n + std::abs(n * rest), kGainRootTolerance);
  if (!root) return {std::nullopt, NoCircle::Unreachable, std::nullopt};
  return {Circle{noise.gammaOpt / den, *root / std::abs(den)}, NoCircle::None, std::nullopt};
}

// ---- the terms a point's quantities share ---------------------------------------

PointTerms TermsOf(const SMatrix2& s) {
  PointTerms t;
  t.s = s;
  t.delta = Delta(s);
  t.a11 = std::norm(s.s11);
  t.a22 = std::norm(s.s22);
  t.a21 = std::norm(s.s21);
  t.ad = std::norm(t.delta);
  t.loop = std::abs(s.s12 * s.s21);
  const NumeratorAndK nk = NumeratorAndKOf(s, t.a11, t.a22, t.ad, t.loop);
  t.numerator = nk.numerator;
  t.k = nk.k;
  t.m12 = std::abs(s.s12);
  t.m21 = std::abs(s.s21);
  return t;
}

std::optional<double> RollettK(const PointTerms& t) { return t.k; }

// (Qualified: a file-local function of S of the same name elsewhere must not
// be found by its argument.)
bool KExceedsOne(const PointTerms& t) { return two_port::KExceedsOne(t.s); }

double B1(const PointTerms& t) { return AuxiliaryFactor(t.s, Port::In, t.a11, t.a22, t.ad, t.loop); }

std::optional<double> Mu1(const PointTerms& t) {
  return GeometricOf(t.s, Port::In, t.a11, t.a22, t.ad, t.loop, t.delta);
}

std::optional<double> Mu2(const PointTerms& t) {
  return GeometricOf(t.s, Port::Out, t.a22, t.a11, t.ad, t.loop, t.delta);
}

std::optional<double> MaxAvailableGain(const PointTerms& t) { return MaxAvailableGainOf(t.a21, t.numerator, t.loop); }

std::optional<double> MaxAvailableGainDb(const PointTerms& t) {
  return MaxAvailableGainDbOf(t.s, t.a21, t.numerator, t.loop);
}

std::optional<double> MaxStableGainDb(const PointTerms& t) { return two_port::MaxStableGainDb(t.s, t.m12, t.m21); }

std::optional<double> MaxUnilateralGain(const PointTerms& t) { return MaxUnilateralGainOf(t.a21, t.a11, t.a22); }

std::optional<double> UnilateralPowerGain(const PointTerms& t) { return UnilateralPowerGainOf(t.s, t.numerator); }

}  // namespace rafton::sparam::two_port
