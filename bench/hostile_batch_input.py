#!/usr/bin/env python3
"""Hostile batch inputs for bench/batch_identical.sh: bad lines, every kind of
size, CRLF line ends, bytes that are no UTF-8, 200 KB lines.
  bench/hostile_batch_input.py OUT_DIR   (writes zone.csv, gt.csv, general.csv)"""
import random
import sys

out = sys.argv[1]
rnd = random.Random(286)

SIZES = [
    "0", "-0", "-1", "1", "3", "3.0", "3.0000001", "2.9999999", "10", "18", "30", "50", "80",
    "120", "250", "315", "400", "500", "500.0001", "499.9999", "630", "1000", "3150", "3150.0",
    "3150.0000001", "3151", "10000", "10001", "1e3", "1E3", "1e-5", "1e400", "-1e400", "1e-400",
    "4.9e-324", ".5", "5.", "+3", "+.5", "-.5", "inf", "INF", "-inf", "infinity", "nan", "NaN",
    "-nan", "0x10", "0x1p4", "1,5", "1.5.5", "1 000", "12abc", "", " ", "\t30\t", " 30 ",
    "00030", "030.500", "0.1", "0.05", "0.000001", "12345678901234567890", "1.23456789012345678",
    "6", "6.5", "1e", "1e+", "e5", "-", "+", ".", "1_000", "٣", "３０", "30\xa0", "1d3",
    "99.99999999999999999", "2.5e2", "2.5E+02", "1e308", "1.7976931348623157e308", "3e-1",
]
LETTERS = ("a b c cd d e ef f fg g h j js k m n p r s t u v x y z za zb zc".split())
GRADES = ["01", "0"] + [str(i) for i in range(1, 19)] + ["19", "00", "001", "1.5", "-1", ""]


def zone():
    letters = rnd.choice(LETTERS)
    if rnd.random() < 0.5:
        letters = letters.upper()
    if rnd.random() < 0.03:
        letters = letters[0].upper() + letters[1:]  # jS, Js
    return letters + rnd.choice(GRADES)


def size():
    if rnd.random() < 0.6:
        return "%.*f" % (rnd.choice([0, 1, 2, 3, 6]), 10 ** rnd.uniform(-1, 3.6))
    return rnd.choice(SIZES)


WEIRD_ZONE = [
    "", "#comment", "designation,size", "Designation,Size", "DESIGNATION", ",30", "h7,", "h7",
    "h7,30,40", "h7 , 30", "  H7/g6 , 30  ", "H7/g6,30", "H7 / g6,30", "g6/H7,30", "H7//g6,30",
    "/g6,30", "H7/,30", "h7x,30", "H7g6,30", "jS6,30", "js6,30", "JS6,30", "h7\t,\t30",
    "\xe9\xe8,30", "h7,\xff30", "\xc3\xa9h7,30", "h\x007,30", "h7;30", "\"h7\",30", "h7,\"30\"",
    "IT7,30", "h 7,30", "h07,30", "H7/g6/f5,30", "h7,30 # note", "   ", "\t", ",", ",,",
    "H7/g6,0", "H7/g6,3150", "H7/g6,3151", "cd9/h9,5", "H01/h01,500", "H01/h01,501",
]


def zone_rows(count):
    rows = []
    for _ in range(count):
        r = rnd.random()
        if r < 0.08:
            rows.append(rnd.choice(WEIRD_ZONE))
        elif r < 0.25:
            rows.append("%s/%s,%s" % (zone().upper(), zone().lower(), size()))
        else:
            sep = rnd.choice([",", ",", ",", " ,", ", ", "\t,"])
            rows.append(zone() + sep + size())
    return rows


KINDS = ["straightness", "flatness", "roundness", "cylindricity", "parallelism",
         "perpendicularity", "angularity", "coaxiality", "symmetry", "circular-runout",
         "total-runout"]
CODES = [str(i) for i in range(-1, 18)] + ["99999", "65536", "32768", "-32769", "+1", "01",
                                           "1.0", "0x1", ""]
GT_GRADES = [str(i) for i in range(-1, 14)] + ["+5", "05", "5.0", "32767", "32768", "65541",
                                               "-32768", "1e1", "", " 5 ", "five"]
GT_SIZES = SIZES + ["500", "500.1", "499", "10000.0", "9999.99", "1e4", "1e5", "3.4e38",
                    "3.5e38", "1e39", "1e-45", "1e-46", "16", "25", "40", "63", "100", "160",
                    "250", "400", "630", "1000", "1600", "2500", "4000", "6300"]


def gt_kind():
    r = rnd.random()
    if r < 0.6:
        k = rnd.choice(KINDS)
        if rnd.random() < 0.1:
            k = k.upper()
        if rnd.random() < 0.05:
            k = k.title()
        return k
    if r < 0.9:
        return rnd.choice(CODES)
    return rnd.choice(["flat", "runout", "circular runout", "total_runout", "\xe9", "", "kind",
                       "straightness ", "Circular-Runout"])


WEIRD_GT = ["", "#c", "kind,grade,size", "KIND,GRADE,SIZE", "flatness,5", "flatness",
            "flatness,5,30,40", "flatness,,30", ",5,30", "flatness,5,", ",,", ",,,",
            "flatness;5;30", "flatness,5,30\xff", "\xfe\xff,5,30", "2,5,30", " 2 , 5 , 30 "]


def gt_rows(count):
    rows = []
    for _ in range(count):
        if rnd.random() < 0.05:
            rows.append(rnd.choice(WEIRD_GT))
            continue
        g = rnd.choice(GT_GRADES) if rnd.random() < 0.3 else str(rnd.randint(0, 12))
        s = rnd.choice(GT_SIZES) if rnd.random() < 0.4 else "%.*f" % (
            rnd.choice([0, 1, 3]), 10 ** rnd.uniform(-1, 4.1))
        rows.append("%s,%s,%s" % (gt_kind(), g, s))
    return rows


GEN_KINDS = ["linear", "broken-edge", "angular", "straightness", "flatness",
             "perpendicularity", "symmetry", "circular-runout", "Linear", "LINEAR", "x", ""]
GEN_CLASSES = list("fmcvHKLFMCVhklx") + ["", "mK", "ff"]


def general_rows(count):
    rows = []
    for _ in range(count):
        if rnd.random() < 0.05:
            rows.append(rnd.choice(WEIRD_GT).replace("flatness,5", "linear,m"))
            continue
        rows.append("%s,%s,%s" % (rnd.choice(GEN_KINDS), rnd.choice(GEN_CLASSES),
                                  size() if rnd.random() < 0.5 else
                                  "%.*f" % (rnd.choice([0, 1, 3]), 10 ** rnd.uniform(-1, 3.7))))
    return rows


def write(name, header, rows):
    with open("%s/%s" % (out, name), "wb") as f:
        f.write(header.encode() + b"\n")
        for i, row in enumerate(rows):
            data = row.encode("latin-1") if all(ord(c) < 256 for c in row) else row.encode()
            end = b"\r\n" if i % 7 == 3 else b"\n"
            f.write(data + end)
            if i == len(rows) // 2:  # a long line in the middle
                f.write(b"h7," + b"3" * 200000 + b"\n")
                f.write(b"H7" * 100000 + b",30\n")
        f.write(rows[0].encode("latin-1", "replace"))  # a last line without its end


write("zone.csv", "designation,size", zone_rows(200000))
write("gt.csv", "kind,grade,size", gt_rows(200000))
write("general.csv", "kind,class,size", general_rows(100000))
