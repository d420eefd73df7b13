#!/usr/bin/env python3
"""Computes the program's example Touchstone files into resources/Database/.

example_lna_fet.s2p          a low-noise FET: small-signal equivalent circuit
                             with package parasitics (MA), and its noise
                             parameters from a two-temperature noise model
example_bandpass_2g4.s2p     a 3-pole 0.1 dB Chebyshev LC band-pass filter at
                             2.4 GHz, 10 % bandwidth, inductor Q 80 (DB)
example_patch_antenna.s1p    a patch antenna near 5.8 GHz: a parallel RLC
                             resonator behind a feed inductance (RI)

and the worked examples' files into resources/: the three paths of a band
duplexer (two Chebyshev band-pass filters), FETs with noise blocks at their
bands and biases, an internally matched RFIC stage with feedback, and two
floating differential terminations. Every file
says in its header that it is synthetic.

Plain Python, no packages: every number comes from the circuit models below.
"""
import cmath
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "resources", "Database")
PROGRAM_FOLDER = os.path.join(HERE, "..", "resources")
Z0 = 50.0
T0 = 290.0


# --- 2 x 2 complex matrices as nested lists --------------------------------
def mul(a, b):
    return [[a[i][0] * b[0][j] + a[i][1] * b[1][j] for j in range(2)] for i in range(2)]


def herm(a):
    return [[a[j][i].conjugate() for j in range(2)] for i in range(2)]


def inv(a):
    det = a[0][0] * a[1][1] - a[0][1] * a[1][0]
    return [[a[1][1] / det, -a[0][1] / det], [-a[1][0] / det, a[0][0] / det]]


def add(a, b):
    return [[a[i][j] + b[i][j] for j in range(2)] for i in range(2)]


def s_from_z(z):
    """S = (Z - Z0 I)(Z + Z0 I)^-1 for equal reference impedances."""
    eye = [[Z0, 0j], [0j, Z0]]
    minus = [[z[i][j] - eye[i][j] for j in range(2)] for i in range(2)]
    return mul(minus, inv(add(z, eye)))


def s_from_abcd(m):
    a, b, c, d = m[0][0], m[0][1], m[1][0], m[1][1]
    den = a + b / Z0 + c * Z0 + d
    return [[(a + b / Z0 - c * Z0 - d) / den, 2 * (a * d - b * c) / den],
            [2 / den, (-a + b / Z0 - c * Z0 + d) / den]]


def ma(x):
    return abs(x), math.degrees(cmath.phase(x))


def db(x):
    return 20 * math.log10(abs(x)), math.degrees(cmath.phase(x))


# --- the FET ------------------------------------------------------------------
FET = dict(cgs=0.30e-12, ri=2.5, cgd=0.025e-12, gm=0.065, tau=1.8e-12, rds=220.0,
           cds=0.07e-12, rg=0.8, rs=0.9, rd=1.8, lg=0.25e-9, ls=0.04e-9, ld=0.25e-9,
           tg=300.0, td=2200.0)


def fet(f, p=FET):
    """Z matrix and noise-voltage correlation (in units of 4k, per hertz)."""
    w = 2 * math.pi * f
    dgate = 1 + 1j * w * p["cgs"] * p["ri"]
    y = [[1j * w * p["cgs"] / dgate + 1j * w * p["cgd"], -1j * w * p["cgd"]],
         [p["gm"] * cmath.exp(-1j * w * p["tau"]) / dgate - 1j * w * p["cgd"],
          1 / p["rds"] + 1j * w * (p["cds"] + p["cgd"])]]
    # Short-circuit noise currents of the intrinsic device: the gate
    # resistance at Tg and the drain conductance at Td, uncorrelated.
    a = [-1j * w * p["cgs"] / dgate, -p["gm"] * cmath.exp(-1j * w * p["tau"]) / dgate]
    ty, td = p["tg"] * p["ri"], p["td"] / p["rds"]
    cy = [[ty * a[0] * a[0].conjugate(), ty * a[0] * a[1].conjugate()],
          [ty * a[1] * a[0].conjugate(), ty * a[1] * a[1].conjugate() + td]]
    zi = inv(y)
    cz = mul(mul(zi, cy), herm(zi))
    # Package: series resistances (thermal at T0) and lossless inductances.
    rs, ls = p["rs"], p["ls"]
    zext = [[p["rg"] + rs + 1j * w * (p["lg"] + ls), rs + 1j * w * ls],
            [rs + 1j * w * ls, p["rd"] + rs + 1j * w * (p["ld"] + ls)]]
    cext = [[T0 * (p["rg"] + rs), T0 * rs], [T0 * rs, T0 * (p["rd"] + rs)]]
    return add(zi, zext), add(cz, cext)


def feedback_rfic(f, p, rf, lg):
    """An internally matched amplifier stage: the FET with a feedback
    resistor from drain to gate (thermal at T0) and a series gate inductance.
    The feedback sets both ports near 50 ohms and keeps the stage stable."""
    w = 2 * math.pi * f
    z, cz = fet(f, p)
    y = inv(z)
    cy = mul(mul(y, cz), herm(y))
    g = 1 / rf
    y = add(y, [[g, -g], [-g, g]])
    cy = add(cy, [[T0 * g, -T0 * g], [-T0 * g, T0 * g]])
    z = inv(y)
    cz = mul(mul(z, cy), herm(z))
    return add(z, [[1j * w * lg, 0], [0, 0]]), cz


def noise_parameters(z, cz):
    """Fmin (dB), Gamma_opt and rn from the chain-form noise correlation."""
    a11, a21 = z[0][0] / z[1][0], 1 / z[1][0]
    t = [[1, -a11], [0, -a21]]
    ca = mul(mul(t, cz), herm(t))
    rn = ca[0][0].real / T0
    yc = ca[1][0] / ca[0][0]
    gu = (ca[1][1].real - abs(yc) ** 2 * ca[0][0].real) / T0
    gopt = math.sqrt(gu / rn + yc.real ** 2)
    yopt = complex(gopt, -yc.imag)
    fmin = 1 + 2 * rn * (yc.real + gopt)
    gamma = (1 / Z0 - yopt) / (1 / Z0 + yopt)
    return 10 * math.log10(fmin), gamma, rn / Z0


def write_fet():
    lines = ["! Rafton example: low-noise FET, Vds 2 V, Ids 15 mA (model data)",
             "! S-parameters and noise parameters computed from a small-signal",
             "! equivalent circuit by scripts/make_example_snp.py",
             "# GHz S MA R 50",
             "! freq   |S11|   <S11   |S21|   <S21   |S12|   <S12   |S22|   <S22"]
    for k in range(1, 37):
        f = 0.5 * k
        s = s_from_z(fet(f * 1e9)[0])
        cols = []
        for i, j in ((0, 0), (1, 0), (0, 1), (1, 1)):
            m, a = ma(s[i][j])
            cols.append(f"{m:7.4f} {a:8.2f}")
        lines.append(f"{f:5.1f}  " + "  ".join(cols))
    lines.append("! noise: freq  NFmin(dB)  |Gopt|  <Gopt  rn")
    for k in range(1, 10):
        f = 2.0 * k
        nf, g, rn = noise_parameters(*fet(f * 1e9))
        m, a = ma(g)
        lines.append(f"{f:5.1f}  {nf:6.3f}  {m:6.4f}  {a:8.2f}  {rn:6.4f}")
    return lines


# --- the band-pass filter ----------------------------------------------------------
def write_filter():
    g = [1.0316, 1.1474, 1.0316]  # 3-pole 0.1 dB Chebyshev low-pass prototype
    f0, fbw, q = 2.4e9, 0.10, 80.0
    w0 = 2 * math.pi * f0
    lines = ["! Rafton example: 3-pole Chebyshev LC band-pass, 2.4 GHz, 10 % bandwidth",
             "! 0.1 dB ripple design, inductor Q 80; computed by scripts/make_example_snp.py",
             "# MHz S DB R 50",
             "! freq  dB(S11) <S11  dB(S21) <S21  dB(S12) <S12  dB(S22) <S22"]
    for k in range(241):
        fm = 1800.0 + 5.0 * k
        w = 2 * math.pi * fm * 1e6
        m = [[1, 0j], [0j, 1]]
        for n, gk in enumerate(g):
            if n % 2 == 0:  # shunt parallel resonator
                c = gk / (fbw * w0 * Z0)
                l = 1 / (w0 * w0 * c)
                yl = 1 / (1j * w * l + w0 * l / q)
                m = mul(m, [[1, 0j], [1j * w * c + yl, 1]])
            else:  # series resonator
                l = gk * Z0 / (fbw * w0)
                c = 1 / (w0 * w0 * l)
                zs = 1j * w * l + w0 * l / q + 1 / (1j * w * c)
                m = mul(m, [[1, zs], [0j, 1]])
        s = s_from_abcd(m)
        cols = []
        for i, j in ((0, 0), (1, 0), (0, 1), (1, 1)):
            d, a = db(s[i][j])
            cols.append(f"{d:8.3f} {a:8.2f}")
        lines.append(f"{fm:6.1f}  " + "  ".join(cols))
    return lines


# --- the one-port ---------------------------------------------------------------------
def write_antenna():
    f0, r, qa, lf = 5.8e9, 68.0, 28.0, 0.25e-9
    w0 = 2 * math.pi * f0
    c = qa / (w0 * r)
    l = 1 / (w0 * w0 * c)
    lines = ["! Rafton example: patch antenna near 5.8 GHz (parallel RLC behind the feed)",
             "! computed by scripts/make_example_snp.py",
             "# MHz S RI R 50",
             "! freq   Re(S11)   Im(S11)"]
    for k in range(161):
        fm = 5000.0 + 10.0 * k
        w = 2 * math.pi * fm * 1e6
        z = 1 / (1 / r + 1j * w * c + 1 / (1j * w * l)) + 1j * w * lf
        s11 = (z - Z0) / (z + Z0)
        lines.append(f"{fm:6.1f}  {s11.real:9.6f}  {s11.imag:9.6f}")
    return lines


# --- the worked examples' files (program folder) --------------------------------
SYNTHETIC = "! Synthetic data, computed by scripts/make_example_snp.py; not a measurement."


def bandpass_abcd(w, f0, fbw, q, g):
    """Chain matrix of a shunt-first LC band-pass ladder from prototype g."""
    w0 = 2 * math.pi * f0
    m = [[1, 0j], [0j, 1]]
    for n, gk in enumerate(g):
        if n % 2 == 0:
            c = gk / (fbw * w0 * Z0)
            l = 1 / (w0 * w0 * c)
            m = mul(m, [[1, 0j], [1j * w * c + 1 / (1j * w * l + w0 * l / q), 1]])
        else:
            l = gk * Z0 / (fbw * w0)
            c = 1 / (w0 * w0 * l)
            m = mul(m, [[1, 1j * w * l + w0 * l / q + 1 / (1j * w * c)], [0j, 1]])
    return m


def db_rows(fmhz, s):
    cols = []
    for i, j in ((0, 0), (1, 0), (0, 1), (1, 1)):
        d, a = db(s[i][j])
        cols.append(f"{d:8.3f} {a:8.2f}")
    return f"{fmhz:8.3f}  " + "  ".join(cols)


# 7-pole 0.1 dB Chebyshev prototype for both duplexer filters
DUPLEX_G = [1.1811, 1.4228, 2.0966, 1.5733, 2.0966, 1.4228, 1.1811]
DUPLEX_TX = (1880e6, 0.034, 1500.0)
DUPLEX_RX = (1960e6, 0.033, 1500.0)


def write_duplexer(path):
    titles = {"Rx": "antenna to receive port (1930-1990 MHz pass band)",
              "Tx": "transmit port to antenna (1850-1910 MHz pass band)",
              "Iso": "transmit port to receive port (isolation)"}
    lines = [f"! Rafton example: PCS band duplexer, {titles[path]}",
             "! model: two 7-pole 0.1 dB Chebyshev band-pass filters, resonator Q 1500",
             SYNTHETIC, "# MHz S DB R 50",
             "! freq  dB(S11) <S11  dB(S21) <S21  dB(S12) <S12  dB(S22) <S22"]
    for k in range(801):
        fm = 1750.0 + 0.4375 * k
        w = 2 * math.pi * fm * 1e6
        tx = s_from_abcd(bandpass_abcd(w, *DUPLEX_TX, DUPLEX_G))
        rx = s_from_abcd(bandpass_abcd(w, *DUPLEX_RX, DUPLEX_G))
        if path == "Tx":
            s = tx
        elif path == "Rx":
            s = rx
        else:
            # Both filters from the common antenna node: the leakage path
            # passes the transmit filter's and the receive filter's skirts.
            t = tx[1][0] * rx[1][0]
            s = [[tx[0][0], t], [t, rx[1][1]]]
        lines.append(db_rows(fm, s))
    return lines


def scaled_fet(ids_ma, vds=3.0, **extra):
    """The FET model at a drain current: gm and capacitances follow the bias."""
    p = dict(FET)
    scale = ids_ma / 15.0
    p["gm"] = FET["gm"] * scale ** 0.6
    p["cgs"] = FET["cgs"] * scale ** 0.35
    p["rds"] = FET["rds"] / scale ** 0.5 * (vds / 2.0) ** 0.3
    p["td"] = FET["td"] * (0.8 + 0.2 * scale)
    p.update(extra)
    return p


def wider_fet(p, width, **extra):
    """The same process with `width` times the gate periphery: the
    capacitances and the transconductance grow with it, the resistances fall
    with it; the package (extra: its inductances) is given apart."""
    q = dict(p)
    for key in ("cgs", "cgd", "cds", "gm"):
        q[key] = p[key] * width
    for key in ("rds", "ri", "rg", "rs", "rd"):
        q[key] = p[key] / width
    q.update(extra)
    return q


def write_transistor(title, p, freqs_ghz, noise_ghz, model=fet,
                     described="small-signal FET equivalent circuit with package parasitics"):
    lines = [f"! Rafton example: {title}", f"! model: {described} "
             "and a two-temperature noise model", SYNTHETIC, "# GHz S MA R 50",
             "! freq   |S11|   <S11   |S21|   <S21   |S12|   <S12   |S22|   <S22"]
    for f in freqs_ghz:
        s = s_from_z(model(f * 1e9, p)[0])
        cols = []
        for i, j in ((0, 0), (1, 0), (0, 1), (1, 1)):
            m, a = ma(s[i][j])
            cols.append(f"{m:7.4f} {a:8.2f}")
        lines.append(f"{f:6.3f}  " + "  ".join(cols))
    lines.append("! noise: freq  NFmin(dB)  |Gopt|  <Gopt  rn")
    for f in noise_ghz:
        nf, g, rn = noise_parameters(*model(f * 1e9, p))
        m, a = ma(g)
        lines.append(f"{f:6.3f}  {nf:6.3f}  {m:6.4f}  {a:8.2f}  {rn:6.4f}")
    return lines


def grid(start, stop, step):
    n = int(round((stop - start) / step))
    return [start + step * k for k in range(n + 1)]


def write_series_termination(title, zfun):
    """A floating termination between the two ports: its differential
    impedance is the element itself."""
    lines = [f"! Rafton example: {title}", "! model: the element in series between port 1 and port 2",
             SYNTHETIC, "# MHz S RI R 50", "! freq  Re(S11) Im(S11)  Re(S21) Im(S21)  Re(S12) Im(S12)  Re(S22) Im(S22)"]
    for fm in grid(500.0, 1500.0, 10.0):
        w = 2 * math.pi * fm * 1e6
        s = s_from_abcd([[1, zfun(w)], [0j, 1]])
        cols = [f"{s[i][j].real:9.6f} {s[i][j].imag:9.6f}" for i, j in ((0, 0), (1, 0), (0, 1), (1, 1))]
        lines.append(f"{fm:7.1f}  " + "  ".join(cols))
    return lines


def example_files():
    files = {}
    for path in ("Rx", "Tx", "Iso"):
        files[f"BYLO-2377_Duplexer_{path}.S2P"] = write_duplexer(path)
    # A wide-gate low-noise device: its optimum source impedance is low
    # enough that Gamma opt swings round the chart with frequency (about
    # 0.47 at 64 degrees at 1.8 GHz to 0.43 at 73 degrees at 2 GHz), as a
    # packaged pHEMT's does; the noise block is as fine as the S-parameters'
    # so that a narrow band holds several of its points.
    files["q880R22a.s2p"] = write_transistor(
        "low-noise E-pHEMT, Vds 3 V, Ids 20 mA", wider_fet(scaled_fet(20.0), 4.0, lg=1.0e-9, ls=0.1e-9),
        grid(0.1, 6.0, 0.1), grid(0.5, 6.0, 0.1),
        described="small-signal FET equivalent circuit (four times the gate periphery) with package parasitics")
    # Matched at both ports and stable over its band: its gain and noise
    # circles at 2.4 GHz sit around the chart's centre, well inside the rim.
    files["wyx39117v5.s2p"] = write_transistor(
        "E-pHEMT RFIC amplifier, Vd 5 V, Id 40 mA", scaled_fet(40.0, 5.0, ld=0.4e-9, ls=0.1e-9),
        grid(0.5, 10.0, 0.1), grid(1.0, 10.0, 0.5),
        model=lambda f, p: feedback_rfic(f, p, 300.0, 1.0e-9),
        described="E-pHEMT equivalent circuit with package parasitics, 300 ohm drain-gate feedback and "
                  "1 nH gate inductance,")
    files["3v10ma.s2p"] = write_transistor(
        "discrete FET, Vds 3 V, Ids 10 mA", scaled_fet(10.0, cgd=0.035e-12),
        grid(0.5, 10.0, 0.25), grid(1.0, 10.0, 1.0))
    files["q870K64r.s2p"] = write_transistor(
        "low-noise FET, Vds 2 V, Ids 15 mA", scaled_fet(15.0, 2.0), grid(0.5, 6.0, 0.25), grid(0.5, 6.0, 0.5))
    for ma_ in (5, 10, 20, 40):
        files[f"wyx604t2_3v_{ma_}ma.s2p"] = write_transistor(
            f"amplifier FET at Vd 3 V, Id {ma_} mA", scaled_fet(float(ma_), 3.0), grid(0.1, 6.0, 0.1),
            grid(0.5, 6.0, 0.5))
    files["Diff Zc.s2p"] = write_series_termination(
        "balanced termination, 200 ohms with 3 pF in series with each leg",
        lambda w: 200.0 + 2 / (1j * w * 3e-12))
    files["Diff Za.s2p"] = write_series_termination(
        "series R-C termination, 50 ohms and 5 pF", lambda w: 50.0 + 1 / (1j * w * 5e-12))
    return files


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, lines in (("example_lna_fet.s2p", write_fet()),
                        ("example_bandpass_2g4.s2p", write_filter()),
                        ("example_patch_antenna.s1p", write_antenna())):
        with open(os.path.join(OUT, name), "w", newline="\n") as f:
            f.write("\n".join(lines) + "\n")
    for name, lines in example_files().items():
        with open(os.path.join(PROGRAM_FOLDER, name), "w", newline="\n") as f:
            f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
