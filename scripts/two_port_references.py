#!/usr/bin/python3
"""Prints the rows of two reference tables of tests/sparam.

The first, of two_port_test.cpp: each row is a two-port where single
precision or the double range is tight: lossless networks, pads, lines with
1e-4 Np of loss and near-unilateral devices. Its S-parameters are computed
here in double precision (Python floats, the doubles the test reads back from
the printed literals) and every reference is worked from those very doubles
with mpmath at 50 digits: K, mu1, mu2, B1, MAG, MSG, the simultaneous match,
the gain circles at half the MAG and the clearance of the stability circles.

The second, of smith_circles_test.cpp: lines with 1e-6 Np of loss, whose K
exceeds 1 by a few parts in 1e12, with K - 1, MAG in dB and the magnitude of
the source match, the figures on which the table, the Smith chart and the
circle chart must agree.

The third, of smith_circles_test.cpp: two-ports whose stability circle has
a denominator |S11|^2 - |Delta|^2 (|S22|^2 for the load plane) that rounds
to exactly 0 in double precision, with a clearance that double precision
puts at or inside the rim: ladders lossy at one end deep in their stopband,
lossy networks matched at one port, and active devices. For each, worked at
50 digits from the very doubles: whether the chart is all stable, or the
point of the circle nearest the chart's centre where it crosses the chart.

The fourth, of two_port_test.cpp: a device whose |S21| / |S12| lies beyond
the double range, with its MSG in dB and its gain circles at MSG and 1 dB
below it.

The fifth, of smith_circles_test.cpp: stability circles and lines as the
circle chart draws them, from the chart's first point of
resources/3v10ma.s2p, devices whose circle has a radius of 300 to 1e12 and
crosses the chart, touches it or misses it, a small circle and a straight
line, each with the point of the circle nearest the chart's centre, the unit
normal there towards the circle's centre and the curvature 1/radius (0 for
the line), worked at 50 digits from the very doubles.

The sixth, of smith_circles_test.cpp: ladders lossy in every element deep in
their stopband, lossless to within the program's rounding test in the load
plane but not exactly, with their MAG in dB and their output gain circles 1,
2 and 3 dB below it, worked at 60 digits from the very doubles.

The seventh, of two_port_test.cpp: two-ports that are not lossless, with
entries of 2^21 and more whose Delta cancels, so that B1 lies within a few
hundred rounding steps of its terms: B1 worked exactly, in fractions, from
the very doubles.

The eighth, of smith_circles_test.cpp: near-lossless two-ports (lossless
ladders whose K double precision made of the rounding of its terms, ladders
with 1e-8 ... 1e-18 of loss deep in their stopband, an ideal line, a through,
a pad and Butterworth low-passes in their stopband with S12 worked from its
own formula), with the texts of their K, B1, MAG, MSG, mu1 and mu2 cells,
whether those are white, their matches and the gain families' label, worked
at 80 digits from the very doubles under the program's display rules.

Needs mpmath (Debian: python3-mpmath).
"""
import cmath
import math
import random
import re

from mpmath import conj, fabs, mp, mpc, mpf, sqrt

mp.dps = 50

def series(z):
    a = z/(z+2); b = 2/(z+2); return [a,b,b,a]
def line(z, theta, alpha=0.0):
    g = complex(alpha, theta)
    ch, sh = cmath.cosh(g), cmath.sinh(g)
    A, B, C, D = ch, z*sh, sh/z, ch
    den = A+B+C+D
    return [(A+B-C-D)/den, 2*(A*D-B*C)/den, 2/den, (-A+B-C+D)/den]
def lc(x, b):
    A = 1+complex(0,x)*complex(0,b); B = complex(0,x); C = complex(0,b); D = 1
    den = A+B+C+D
    return [(A+B-C-D)/den, 2*(A*D-B*C)/den, 2/den, (-A+B-C+D)/den]
def pad(db):
    a = 10**(-db/20); return [0j, complex(a), complex(a), 0j]

cases = [
 ("lossless line, 100 ohms, 63 degrees", line(2.0, 1.1)),
 ("lossless series L, shunt C", lc(1.3, -0.7)),
 ("lossless series capacitor", series(complex(0, -2.5))),
 ("0.001 dB pad", pad(0.001)),
 ("3 dB pad", pad(3.0)),
 ("line with 1e-4 Np, 122 ohms", line(2.441884, 1.384706, 1e-4)),
 ("line with 1e-4 Np, 38 ohms", line(0.761810, 5.152145, 1e-4)),
 ("near-unilateral transistor, |S12 S21| 3e-40",
  [cmath.rect(0.6, -1.2), cmath.rect(1e-40, 0.3), cmath.rect(3.0, 1.3), cmath.rect(0.5, -0.4)]),
 ("isolator, |S12 S21| 1e-200",
  [cmath.rect(0.05, -1.2), cmath.rect(1.1e-200, 0.3), cmath.rect(0.9, 1.3), cmath.rect(0.04, -0.4)]),
 ("ideal amplifier, |S12 S21| 1e-300", [0j, complex(1e-301, 0), complex(10.0, 0), 0j]),
 ("S12 S21 below the double range", [cmath.rect(0.3,0.5), complex(0, 5e-324), complex(0.4, 0), cmath.rect(0.7,-2.0)]),
 ("subnormal S12, K above half the double range", [complex(0.3), complex(1.15e-309), complex(3.0), complex(0.3)]),
]

def mc(z): return mpc(mpf(z.real), mpf(z.imag))
def lit(x):
    # The shortest text that reads back as the same double.
    return repr(float(x))
def clit(z):
    return "{%s, %s}" % (lit(z.real), lit(z.imag))

out = []
for name, s in cases:
    s11, s12, s21, s22 = [mc(complex(v)) for v in s]
    d = s11*s22 - s12*s21
    loop = abs(s12*s21)
    num = 1 - abs(s11)**2 - abs(s22)**2 + abs(d)**2
    K = num/(2*loop)
    mu1 = (1-abs(s11)**2)/(abs(s22 - conj(s11)*d) + loop)
    mu2 = (1-abs(s22)**2)/(abs(s11 - conj(s22)*d) + loop)
    b1 = 1 + abs(s11)**2 - abs(s22)**2 - abs(d)**2
    b2 = 1 + abs(s22)**2 - abs(s11)**2 - abs(d)**2
    msg = abs(s21)/abs(s12)
    lossless = abs(b1) < 1e-12
    # MAG = |S21/S12| / (K + sqrt(K^2 - 1)), the form that keeps its digits
    # as K grows; a lossless network's K lies off 1 only by the rounding of
    # its data, and its MAG is its MSG.
    mag = msg/(K + sqrt(K*K-1)) if K >= 1 else (msg if lossless else None)
    c1 = s11 - d*conj(s22); c2 = s22 - d*conj(s11)
    def match(b, c):
        disc = b*b - 4*abs(c)**2
        if disc < 0 or c == 0: return mpc(0)
        return (b - sqrt(disc))/(2*c)
    ms = match(b1, c1); ml = match(b2, c2)
    top = mag if mag is not None else msg
    G = top/2
    def gc(own, c):
        g = G/abs(s21)**2
        den = 1 + g*(own - abs(d)**2)
        rad = 1 - 2*K*g*loop + (g*loop)**2 if loop != 0 else 1 - g*num
        return g*conj(c)/den, sqrt(rad)/abs(den)
    gin = gc(abs(s11)**2, c1); gout = gc(abs(s22)**2, c2)
    def clear(own, other, c):
        den = own - abs(d)**2
        return fabs(abs(conj(c)/den) - loop/abs(den))
    cin = clear(abs(s11)**2, abs(s22)**2, c1); cout = clear(abs(s22)**2, abs(s11)**2, c2)
    def f(x): return "kBeyondDoubleRange" if x > mpf('1.7976931348623157e308') else mp.nstr(x, 20)
    def cf(z): return "{%s, %s}" % (mp.nstr(z.real, 20), mp.nstr(z.imag, 20))
    row = ('      {"%s",\n       {%s, %s,\n        %s, %s},\n       %s, %s, %s,\n       %s, %s, %s,\n'
           '       %s,\n       %s,\n       %s, %s, %s,\n       %s, %s,\n       %s, %s},') % (
        name, clit(s[0]), clit(s[1]), clit(s[2]), clit(s[3]),
        f(K), f(mu1), f(mu2), f(b1), f(mag) if mag is not None else "0.0", f(msg),
        "std::nullopt" if lossless else cf(ms), "std::nullopt" if lossless else cf(ml),
        f(G), cf(gin[0]), f(gin[1]), cf(gout[0]), f(gout[1]), f(cin), f(cout))
    out.append(row)
# The match columns are optionals: their values are spelled as Complex{...}.
lines = "\n".join(out).split("\n")
for i, l in enumerate(lines):
    if i % 10 in (5, 6) and "nullopt" not in l:
        lines[i] = re.sub(r"\{([^{}]+)\}", r"Complex{\1}", l)
print("\n".join(lines))

# Lines with 1e-6 Np: 7.35 Z0 and 2.172 rad, then lines of random impedance
# and length (a fixed seed, so the rows stay the same).
rng = random.Random(20261216)
lossy = [("7.35 Z0, 2.172 rad", 7.35, 2.172)]
for _ in range(9):
    z = 10 ** rng.uniform(-1, 1); theta = rng.uniform(0.05, 6.25)
    lossy.append(("%.4f Z0, %.4f rad" % (z, theta), float("%.4f" % z), float("%.4f" % theta)))
print()
for name, z, theta in lossy:
    s = line(z, theta, 1e-6)
    s11, s12, s21, s22 = [mc(complex(v)) for v in s]
    d = s11*s22 - s12*s21
    num = 1 - abs(s11)**2 - abs(s22)**2 + abs(d)**2
    K = num/(2*abs(s12*s21))
    b1 = 1 + abs(s11)**2 - abs(s22)**2 - abs(d)**2
    msg = abs(s21)/abs(s12)
    mag = msg/(K + sqrt(K*K-1))
    c1 = s11 - d*conj(s22)
    ms = (b1 - sqrt(b1*b1 - 4*abs(c1)**2))/(2*c1)
    print('      {"line with 1e-6 Np, %s",\n       {%s, %s,\n        %s, %s},\n       %s, %s, %s},' % (
        name, clit(s[0]), clit(s[1]), clit(s[2]), clit(s[3]),
        mp.nstr(K - 1, 6), mp.nstr(10*mp.log10(mag), 8), mp.nstr(abs(ms), 12)))

# Stability circles whose denominator rounds to 0. Double precision is
# emulated exactly: |z|^2 as re*re + im*im, products as (ac - bd, ad + bc).
def norm(z): return z.real*z.real + z.imag*z.imag
def rounds_to_line(s, source):
    s11, s12, s21, s22 = s
    d = s11*s22 - s12*s21
    own = norm(s11) if source else norm(s22)
    if own - norm(d) != 0.0: return False
    other = norm(s22) if source else norm(s11)
    c = s11 - d*s22.conjugate() if source else s22 - d*s11.conjugate()
    return abs(1 - other)/(abs(c) + abs(s12*s21)) <= 1.0
def stability_reference(s, source):
    s11, s12, s21, s22 = [mc(complex(v)) for v in s]
    d = s11*s22 - s12*s21
    den = (abs(s11)**2 if source else abs(s22)**2) - abs(d)**2
    c = conj(s11 - d*conj(s22) if source else s22 - d*conj(s11))/den
    r = abs(s12*s21)/fabs(den)
    t = fabs(abs(c) - r)
    other = abs(s22) if source else abs(s11)
    passive = (1 - abs(s11)**2 - abs(s21)**2 >= 0 and 1 - abs(s12)**2 - abs(s22)**2 >= 0 and
               1 - abs(s11)**2 - abs(s12)**2 - abs(s21)**2 - abs(s22)**2 + abs(d)**2 >= 0)
    if t > 1: return ("stable" if other < 1 else "unstable"), passive, None, r
    return "crosses", passive, c*(1 - r/abs(c)), r
def ladder_chain(elements):
    a, b, c, d = 1+0j, 0j, 0j, 1+0j
    for series, v in elements:
        if series: b += a*v; d += c*v
        else: a += b*v; c += d*v
    den = a+b+c+d
    return [(a+b-c-d)/den, 2/den, 2/den, (-a+b-c+d)/den]
def flipped(s): return [s[3], s[2], s[1], s[0]]
rng = random.Random(20261217)
def lossy_ladder():
    # A low-pass ladder with only its first element lossy, |S21| below 1e-8.
    while True:
        n = rng.randint(3, 9); scale = 10**rng.uniform(0.5, 2); loss = 10**rng.uniform(-12, -9)
        xs = [scale*rng.uniform(0.5, 3) for _ in range(n)]
        s = ladder_chain([(k % 2 == 0, complex(x*loss if k == 0 else 0.0, x)) for k, x in enumerate(xs)])
        if 0 < abs(s[2]) < 1e-8:
            return "%d-element ladder lossy at port {lossy}, |S21| %.1e" % (n, abs(s[2])), s
def matched_lossy():
    # Matched at port 2, |S12| = |S21| = 1/sqrt(2) and |S11| = |S12 S21|.
    x = math.sqrt(0.5)
    s21 = cmath.rect(x, rng.uniform(-3, 3)); s12 = cmath.rect(x, rng.uniform(-3, 3))
    return "lossy, matched at port {other}", [cmath.rect(abs(s12*s21), rng.uniform(-3, 3)), s12, s21, 0j]
def active_device():
    # |S11| = |Delta| to within rounding, K < 1.
    while True:
        s22 = cmath.rect(rng.uniform(0.1, 0.9), rng.uniform(-3, 3))
        s12 = cmath.rect(rng.uniform(0.02, 0.3), rng.uniform(-3, 3)); s21 = cmath.rect(rng.uniform(1, 6), rng.uniform(-3, 3))
        p = s12*s21; u = cmath.rect(1, rng.uniform(-3, 3))
        qa = abs(s22)**2 - 1; qb = -2*(u*s22*p.conjugate()).real; qc = abs(p)**2
        if qb*qb - 4*qa*qc < 0: continue
        a = (-qb - math.sqrt(qb*qb - 4*qa*qc))/(2*qa)
        if a > 0: return "active device", [a*u, s12, s21, s22]
print()
for make, want in ((lossy_ladder, "stable"), (matched_lossy, "stable"), (active_device, "crosses")):
    for source in (True, False):
        while True:
            name, s = make()
            # The load plane's case is the source plane's with the ports
            # exchanged.
            name = name.format(lossy=1 if source else 2, other=2 if source else 1)
            if not source: s = flipped(s)
            if not rounds_to_line(s, source): continue
            region, passive, foot, r = stability_reference(s, source)
            if region == want and passive == (want == "stable"): break
        print('      {"%s, %s plane (circle %s across)",\n       {%s, %s,\n        %s, %s},\n       %s, %s},' % (
            name, "source" if source else "load", mp.nstr(2*r, 2), clit(s[0]), clit(s[1]), clit(s[2]), clit(s[3]),
            "true" if source else "false", "std::nullopt" if foot is None else "Complex{%s, %s}" % (
                mp.nstr(foot.real, 17), mp.nstr(foot.imag, 17))))

# A device whose MSG lies beyond the double range: its gain circles there.
s = [cmath.rect(1.2, math.radians(-30)), cmath.rect(1e-305, math.radians(40)),
     cmath.rect(5000.0, math.radians(75)), cmath.rect(0.5, math.radians(-20))]
s11, s12, s21, s22 = [mc(v) for v in s]
d = s11*s22 - s12*s21
loop = abs(s12*s21)
num = 1 - abs(s11)**2 - abs(s22)**2 + abs(d)**2
msg_db = 10*mp.log10(abs(s21)/abs(s12))
print()
print("// %s, %s, %s, %s" % (clit(s[0]), clit(s[1]), clit(s[2]), clit(s[3])))
print("// MSG %s dB" % mp.nstr(msg_db, 20))
for name, own, c in (("in", abs(s11)**2, s11 - d*conj(s22)), ("out", abs(s22)**2, s22 - d*conj(s11))):
    for below in (0, 1):
        g = mpf(10)**((msg_db - below)/10)/abs(s21)**2
        den = 1 + g*(own - abs(d)**2)
        centre = g*conj(c)/den
        radius = sqrt(1 - g*num + (g*loop)**2)/fabs(den)
        print("// %s, MSG - %d dB: centre {%s, %s}, radius %s" % (
            name, below, mp.nstr(centre.real, 20), mp.nstr(centre.imag, 20), mp.nstr(radius, 20)))

# Stability circles as the circle chart draws them.
def chart_reference(s, source):
    s11, s12, s21, s22 = [mc(complex(v)) for v in s]
    d = s11*s22 - s12*s21
    den = (abs(s11)**2 if source else abs(s22)**2) - abs(d)**2
    cn = s11 - d*conj(s22) if source else s22 - d*conj(s11)
    other = abs(s22)**2 if source else abs(s11)**2
    loop = abs(s12*s21)
    if den == 0:
        normal = conj(cn)/abs(cn)
        return normal*(1 - other)/(abs(cn) + loop), normal, mpf(0)
    c = conj(cn)/den
    r = loop/fabs(den)
    foot = c*(1 - r/abs(c))
    return foot, (c - foot)/abs(c - foot), 1/r
def polar_ma(m, deg): return m*complex(math.cos(deg*math.pi/180), math.sin(deg*math.pi/180))
def crossing(radius, foot, deg):
    # S22 = 0 and S21 = 1: the source circle has its centre along -S11*, at
    # |S11| / (|S12|^2 - |S11|^2), radius |S12| / (|S12|^2 - |S11|^2) and its
    # nearest point at 1 / (|S11| + |S12|) from the chart's centre.
    b = 1/(foot*(2 - foot/radius))
    x = 1/foot - b
    return [cmath.rect(x, math.radians(deg)), complex(b), 1+0j, 0j]
chart_cases = [
    ("3v10ma.s2p at 0.5 GHz", [polar_ma(0.9989, -6.50), polar_ma(0.0096, 86.04), polar_ma(4.1758, 174.83),
                               polar_ma(0.7294, -3.30)]),
    ("straight line Re G = 0.5", [1.5+0j, 0.25+0j, -3+0j, 0.5+0j]),
    ("small circle", [0.5+0.2j, 0.3+0j, 2+0j, 0.4j]),
    ("radius 300, crossing", crossing(300, 0.5, 20)),
    ("radius 3400, crossing", crossing(3400, 0.03, -70)),
    ("radius 1e5, crossing", crossing(1e5, 0.99, 135)),
    ("radius 1e8, crossing", crossing(1e8, 0.4, -160)),
    ("radius 1e12, crossing", crossing(1e12, 0.2, 75)),
    ("radius 3400, touching", crossing(3400, 1.0, 50)),
    ("radius 1e8, missing", crossing(1e8, 1.001, 10)),
    ("|S11| 1 to the last bit, |S12| 1e-20", [0.6+0.8j, 1e-20+0j, 3+0j, 0.5j]),
]
print()
for name, s in chart_cases:
    for source in (True, False):
        if not name.startswith(("3v10ma", "|S11|")) and not source: continue
        foot, normal, k = chart_reference(s, source)
        print('      {"%s, %s plane",\n       {%s, %s,\n        %s, %s},\n       %s, {%s, %s},\n       {%s, %s}, %s},' % (
            name, "source" if source else "load", clit(s[0]), clit(s[1]), clit(s[2]), clit(s[3]),
            "true" if source else "false", mp.nstr(foot.real, 17), mp.nstr(foot.imag, 17),
            mp.nstr(normal.real, 17), mp.nstr(normal.imag, 17), mp.nstr(k, 17)))

# The gain circles of the device with |S11| of 1 to the last bit, whose
# load-plane stability denominator double precision puts at 0: at MSG less
# 1, 2 and 3 dB in the load plane.
s = [0.6+0.8j, 1e-20+0j, 3+0j, 0.5j]
s11, s12, s21, s22 = [mc(v) for v in s]
d = s11*s22 - s12*s21
loop = abs(s12*s21)
num = 1 - abs(s11)**2 - abs(s22)**2 + abs(d)**2
msg_db = 10*mp.log10(abs(s21)/abs(s12))
print()
for below in (1, 2, 3):
    g = mpf(10)**((msg_db - below)/10)/abs(s21)**2
    den = 1 + g*(abs(s22)**2 - abs(d)**2)
    centre = g*conj(s22 - d*conj(s11))/den
    radius = sqrt(1 - g*num + (g*loop)**2)/fabs(den)
    print("      {{%s, %s}, %s}," % (mp.nstr(centre.real, 17), mp.nstr(centre.imag, 17), mp.nstr(radius, 17)))

# Ladders lossy at one end deep in their stopband whose stability
# denominator double precision leaves at rounding but not 0, with the
# circle built from it crossing the chart or calling it all unstable; at 50
# digits each is passive and its chart all stable.
def rounding_circle_region(s, source):
    s11, s12, s21, s22 = s
    d = s11*s22 - s12*s21
    own = norm(s11) if source else norm(s22)
    den = own - norm(d)
    if den == 0.0 or abs(den) > 1e-12: return None
    c = (s11 - d*s22.conjugate() if source else s22 - d*s11.conjugate()).conjugate()/den
    r = abs(s12*s21)/abs(den)
    if abs(abs(c) - r) <= 1.0: return "crosses"
    return "unstable" if abs(s22 if source else s11) >= 1.0 else None
print()
for source in (True, False):
    found = 0
    while found < 2:
        name, s = lossy_ladder()
        name = name.format(lossy=1 if source else 2)
        if not source: s = flipped(s)
        region = rounding_circle_region(s, source)
        if region is None or (found == 1) == (region == "crosses"): continue
        if stability_reference(s, source)[:2] != ("stable", True): continue
        found += 1
        print('      {"%s, %s plane (double precision: %s)",\n       {%s, %s,\n        %s, %s},\n       %s},' % (
            name, "source" if source else "load", region, clit(s[0]), clit(s[1]), clit(s[2]), clit(s[3]),
            "true" if source else "false"))

# Ladders lossy in every element deep in their stopband, whose load plane
# is lossless to within the program's rounding test but not exactly: MAG in
# dB and the output gain circles 1, 2 and 3 dB below it, worked at 60 digits
# from the very doubles.
mp.dps = 60
lossy_stopband = [
    ("ladder, |S21| 2.2e-09",
     [complex(0.99995346979917532, 0.009646669704468076), complex(2.1823855098538393e-09, 2.3604168152930635e-11),
      complex(2.1823855098538393e-09, 2.3604168152930635e-11), complex(-0.99992819433048097, -0.01198357971276664)]),
    ("ladder, |S21| 1.6e-11",
     [complex(0.99981270704177261, 0.019353315935945112), complex(-1.6174847371194803e-11, -7.4003304828566674e-13),
      complex(-1.6174847371194803e-11, -7.4003304828566674e-13), complex(-0.99740293744952524, -0.072023470943412729)]),
    ("ladder, |S21| 2.2e-16",
     [complex(0.99997096390022366, 0.007620456437208576), complex(-2.1908969591923717e-18, 2.2010392063223787e-16),
      complex(-2.1908969591923717e-18, 2.2010392063223787e-16), complex(0.99992452002228116, 0.012286344369865899)]),
]
print()
for name, s in lossy_stopband:
    s11, s12, s21, s22 = [mc(v) for v in s]
    d = s11*s22 - s12*s21
    num = 1 - abs(s11)**2 - abs(s22)**2 + abs(d)**2
    loop = abs(s12*s21)
    K = num/(2*loop)
    top = 10*mp.log10(abs(s21)/abs(s12)/(K + sqrt(K*K - 1)))
    circles = []
    for below in (1, 2, 3):
        g = mpf(10)**((top - below)/10)/abs(s21)**2
        den = 1 + g*(abs(s22)**2 - abs(d)**2)
        centre = g*conj(s22 - d*conj(s11))/den
        radius = sqrt(1 - g*num + (g*loop)**2)/fabs(den)
        circles.append("{{%s, %s}, %s}" % (mp.nstr(centre.real, 17), mp.nstr(centre.imag, 17), mp.nstr(radius, 17)))
    print('      {"%s",\n       {%s, %s,\n        %s, %s},\n       %s,\n       {%s}},' % (
        name, clit(s[0]), clit(s[1]), clit(s[2]), clit(s[3]), mp.nstr(top, 17), ",\n        ".join(circles)))

# Two-ports whose B1 = 1 + |S11|^2 - |S22|^2 - |Delta|^2 is small beside its
# terms but not 0, and not lossless: entries of 2^21 and more whose Delta
# (nearly) cancels, so that double precision leaves B1 within a few hundred
# rounding steps of terms of 2^43 and more. Each worked exactly, in
# fractions, from the very doubles (every product of two doubles is exact
# there), for the B1 table of two_port_test.cpp.
from fractions import Fraction
def exact_b1(s):
    f = [(Fraction(v.real), Fraction(v.imag)) for v in s]
    def mul(a, b): return (a[0]*b[0] - a[1]*b[1], a[0]*b[1] + a[1]*b[0])
    def nrm(a): return a[0]*a[0] + a[1]*a[1]
    p, q = mul(f[0], f[3]), mul(f[1], f[2])
    d = (p[0] - q[0], p[1] - q[1])
    return 1 + nrm(f[0]) - nrm(f[3]) - nrm(d)
b1_rng = random.Random(2097152)
b1_cases = [("all four 2^21", [complex(2.0**21)]*4)]
for scale in (2.0**21, 2.0**26, 2.0**30):
    s11 = cmath.rect(scale*b1_rng.uniform(0.5, 1), b1_rng.uniform(-3, 3))
    s22 = s11*cmath.rect(1, b1_rng.uniform(-3, 3))
    s12 = cmath.rect(scale*b1_rng.uniform(0.5, 1), b1_rng.uniform(-3, 3))
    s21 = s11*s22/s12
    b1_cases.append(("Delta cancelling, entries of %.0e" % scale, [s11, s12, s21, s22]))
print()
for name, s in b1_cases:
    print('      {"%s",\n       {%s, %s, %s, %s},\n       %s},' % (
        name, clit(s[0]), clit(s[1]), clit(s[2]), clit(s[3]), lit(float(exact_b1(s)))))

# Near-lossless two-ports, cell by cell and label by label, for the table of
# smith_circles_test.cpp: lossless ladders whose K double precision made of
# the rounding of its terms, ladders lossy in every element by 1e-8 ... 1e-18
# deep in their stopband, an ideal line, a through, a pad and a Butterworth
# low-pass in its stopband with S12 worked from its own formula
# (2(AD - BC) / (A + B + C + D), not copied from S21). From the very doubles
# at 80 digits: K, B1, MAG, MSG, mu1, mu2, the matches and the gain families' labels
# as the program shows them. Its display rules are written here once more:
# the single-precision tests of K and B1, K's side of 1 where single
# precision shows 1, and B1 taken as 0 within what the entries' own rounding
# (four half steps of each) can move it by.
import struct
mp.dps = 80
def single(x):
    try:
        return struct.unpack('f', struct.pack('f', float(x)))[0]
    except OverflowError:
        return math.copysign(math.inf, float(x))
def fmt2(x):
    t = "%.2f" % float(x)
    return "0.00" if t == "-0.00" else t
def naive_k(s):
    s11, s12, s21, s22 = s
    d = s11*s22 - s12*s21
    num = 1 - norm(s11) - norm(s22) + norm(d)
    return num/(2*abs(s12*s21))
HALF_STEPS = 4 * 2.0**-53
def display_row(s):
    s11, s12, s21, s22 = [mc(complex(v)) for v in s]
    d = s11*s22 - s12*s21
    a11, a12, a21, a22, ad = abs(s11)**2, abs(s12)**2, abs(s21)**2, abs(s22)**2, abs(d)**2
    loop = abs(s12)*abs(s21)
    n = 1 - a11 - a22 + ad
    K = n/(2*loop)
    b1 = 1 + a11 - a22 - ad; b2 = 1 + a22 - a11 - ad
    band = 2*HALF_STEPS*(a11 + a22 + 2*abs(d)*(abs(s11)*abs(s22) + loop))
    b1d = 0 if fabs(b1) <= band else b1
    b2d = 0 if fabs(b2) <= band else b2
    ks = single(K)
    above = ks > 1 or (ks == 1 and n > 0 and n*n - 4*a12*a21 > 0)
    kcell = ("> 1E6" if ks > 1e6 else fmt2(ks), above)
    b1s = single(b1d)
    b1cell = ("> 1E6" if b1s > 1e6 else "< -1E6" if b1s < -1e6 else fmt2(b1d if b1d != 0 else b1), b1s > 0)
    mag = None
    if above and b1s > 0 and n > 0:
        mag = 10*mp.log10(2*a21/(n*(1 + sqrt(max(mpf(0), 1 - 1/(K*K))))))
    magcell = fmt2(mag) if mag is not None else "Undefined"
    msg = 10*mp.log10(abs(s21)/abs(s12))
    m21 = abs(s21)
    msgcell = "< -120" if m21 < mpf('1e-6') else "> 120" if m21 > mpf('1e6') else fmt2(msg)
    def match(b, c):
        if ks < 1: return "Empty"
        if b1s <= 0: return "NoValue"
        if b1d == 0 or b2d == 0: return "Empty"
        disc = n*n - 4*a12*a21
        if disc < 0:
            if -disc > mpf('1e-6')*(n*n + 4*loop*loop): return "Empty"
            disc = mpf(0)
        root = sqrt(disc)
        return 2*conj(c)/(b + root) if b > 0 else (b - root)/(2*c)
    ms = match(b1, s11 - d*conj(s22)); ml = match(b2, s22 - d*conj(s11))
    mu1 = (1 - a11)/(loop + abs(s22 - conj(s11)*d))
    mu2 = (1 - a22)/(loop + abs(s11 - conj(s22)*d))
    # mu is a double, and its cell's test is on that double.
    mucells = tuple((fmt2(mu), float(mu) > 1) for mu in (mu1, mu2))
    if mag is not None: label = "MAG 1= " + fmt2(mag)
    elif b1s > 0: label = "MSG 1= " + fmt2(msg)
    elif b1d == 0: label = "UNDECIDED"
    else: label = "NONE"
    return kcell, b1cell, magcell, msgcell, ms, ml, label, K, mucells
def lossy_ladder_chain(xs, loss):
    return ladder_chain([(k % 2 == 0, complex(x*loss, x)) for k, x in enumerate(xs)])
near = []
rng = random.Random(20261218)
found = 0
while found < 6:
    n = rng.randint(3, 9)
    xs = [rng.choice((-1, 1))*10**rng.uniform(-2, 2) for _ in range(n)]
    s = ladder_chain([(k % 2 == 0, complex(0.0, x)) for k, x in enumerate(xs)])
    kn = naive_k(s); row = display_row(s)
    if abs(kn - float(row[7])) > 1e-3 * max(1.0, abs(float(row[7]))):
        near.append(("lossless %d-element ladder, double K %.6g" % (n, kn), s)); found += 1
for loss in (1e-8, 1e-10, 1e-12, 1e-14, 1e-16, 1e-18):
    while True:
        n = rng.randint(3, 7); scale = 10**rng.uniform(0.5, 2)
        xs = [scale*rng.uniform(0.5, 3) for _ in range(n)]
        s = lossy_ladder_chain(xs, loss)
        if 0 < abs(s[2]) < 1e-6: break
    near.append(("%d-element ladder with %g of loss, |S21| %.1e" % (n, loss, abs(s[2])), s))
theta = cmath.exp(1.1j)
near.append(("ideal line, 63 degrees", [0j, theta, theta, 0j]))
near.append(("through", [0j, 1+0j, 1+0j, 0j]))
a3 = 10**(-3/20)
near.append(("3 dB pad", [0j, complex(a3), complex(a3), 0j]))
def butterworth_chain(order, w):
    g = [2*math.sin((2*k - 1)*math.pi/(2*order)) for k in range(1, order + 1)]
    a, b, c, dd = 1+0j, 0j, 0j, 1+0j
    for k, gk in enumerate(g):
        v = complex(0, w*gk)
        if k % 2 == 1: b += a*v; dd += c*v
        else: a += b*v; c += dd*v
    return a, b, c, dd
for order, w in ((3, 40.0), (5, 12.0), (7, 5.0), (9, 3.0)):
    a, b, c, dd = butterworth_chain(order, w)
    den = a + b + c + dd
    s = [(a + b - c - dd)/den, 2*(a*dd - b*c)/den, 2/den, (-a + b - c + dd)/den]
    near.append(("Butterworth low-pass of order %d at %g times its cut-off, S12 from its formula" % (order, w), s))
print()
def ctext(z):
    if isinstance(z, str): return "{PointKind::%s, {}}" % z
    return "{PointKind::Value, {%s, %s}}" % (mp.nstr(z.real, 17), mp.nstr(z.imag, 17))
for name, s in near:
    kcell, b1cell, magcell, msgcell, ms, ml, label, K, mucells = display_row(s)
    lab = {"UNDECIDED": "kGainCirclesUndecided", "NONE": "kCirclesNotDefined"}.get(label, '"%s"' % label)
    tf = lambda b: "true" if b else "false"
    print('      {"%s",\n       {%s, %s,\n        %s, %s},\n       "%s", %s, "%s", %s, "%s", "%s", "%s", %s, "%s", %s,\n       %s,\n       %s,\n       %s},' % (
        name, clit(s[0]), clit(s[1]), clit(s[2]), clit(s[3]), kcell[0], tf(kcell[1]),
        b1cell[0], tf(b1cell[1]), magcell, msgcell, mucells[0][0], tf(mucells[0][1]), mucells[1][0], tf(mucells[1][1]),
        ctext(ms), ctext(ml), lab))
